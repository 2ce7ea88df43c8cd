#include "ui/dialogs/preview_protocol_printer.hpp"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/drawing/drawing_renderer.hpp"
#include "ui/drawing/protocol_renderer.hpp"

namespace macularium::ui {

void PreviewProtocolPrinter::print(QWidget* owner, const Observation& obs,
                                   const QPageLayout& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page);
    printer.setDocName(QStringLiteral("Protokol – ") + drawingCaption(obs));
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Protokol – náhled tisku"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&obs](QPrinter* target) {
                         QPainter painter(target);
                         paintProtocol(painter, obs);
                     });
    preview.exec();
}

}  // namespace macularium::ui
