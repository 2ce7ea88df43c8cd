/*
 * Shows a protocol in Qt's print preview and returns once the preview is closed. The preview emits
 * paintRequested whenever it needs the pages, and the handler draws the protocol on the printer it
 * is given. A failed allocation is only noted there and reported afterwards.
 */
#include "ui/dialogs/preview_protocol_printer.hpp"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cerrno>
#include <new>

#include "io/file_store.hpp"
#include "render/drawing_renderer.hpp"
#include "render/finished_painting.hpp"
#include "render/protocol_renderer.hpp"
#include "ui/dialogs/captions.hpp"
#include "ui/dialogs/widget_prompter.hpp"

namespace macularium::ui {

void PreviewProtocolPrinter::print(QWidget* owner, const Observation& obs, const QPageLayout& page,
                                   const QString& name) {
    // Declared before the preview, which keeps a pointer to it and so must be destroyed first.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page);
    printer.setDocName(name);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Protokol – náhled tisku"));
    // Nothing may escape into Qt's event loop: a page the memory did not suffice for is said so
    // once the preview is closed, and the windows keep their data.
    bool outOfMemory = false;
    // Capturing by reference works because the preview, and the connection with it, ends within
    // this function.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&obs, &outOfMemory](QPrinter* target) {
                         try {
                             render::paintFinished(*target, [&obs](QPainter& painter) {
                                 render::paintProtocol(painter, obs);
                             });
                         } catch (const std::bad_alloc&) {
                             outOfMemory = true;
                         }
                     });
    preview.exec();
    // The flag is not reset by a later successful drawing, and several failures still give one
    // message.
    if (outOfMemory) {
        WidgetPrompter().showMessage(
            owner, errorCaption,
            QStringLiteral("Protokol nelze vykreslit: %1").arg(io::czechFileError(ENOMEM)),
            MessageKind::Error);
    }
}

}  // namespace macularium::ui
