#include "ui/dialogs/preview_protocol_printer.hpp"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "render/drawing_renderer.hpp"
#include "render/protocol_renderer.hpp"

namespace macularium::ui {

void PreviewProtocolPrinter::print(QWidget* owner, const Observation& obs, const QPageLayout& page,
                                   const QString& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page);
    printer.setDocName(name);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Protokol – náhled tisku"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&obs](QPrinter* target) {
                         QPainter painter(target);
                         render::paintProtocol(painter, obs);
                     });
    preview.exec();
}

}  // namespace macularium::ui
