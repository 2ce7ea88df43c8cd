/*
 * Prints one protocol through the preview printer and inspects the print preview that opens. Since
 * print() blocks while the preview is up, a ModalScript is set up beforehand to act inside it: it
 * copies the title, document name, page setup, page count and a count of dark pixels into locals,
 * then closes the preview. The expectations run on those locals once print() has returned.
 */
#include <QImage>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

#include "core/observation.hpp"
#include "render/protocol_renderer.hpp"
#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/preview_protocol_printer.hpp"

namespace macularium::ui::test {
namespace {

TEST(PreviewProtocolPrinter, ShowsTheProtocolOnItsPageInThePrintPreview) {
    Observation obs;
    obs.date = {13, 1992, 9};
    const QPageLayout page = *render::protocolPageLayout(obs.radius.toDouble());  // 12.5 cm: A3

    QString title;
    // Paper and orientation start at values other than the expected ones, so they cannot pass
    // unless the script has read them.
    QPageSize::PageSizeId paper = QPageSize::Custom;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QString docName;
    int pages = 0;
    int drawn = 0;
    const ModalScript look([&](QWidget& modal) {
        auto& preview = dynamic_cast<QPrintPreviewDialog&>(modal);
        title = preview.windowTitle();
        docName = preview.printer()->docName();
        paper = preview.printer()->pageLayout().pageSize().id();
        orientation = preview.printer()->pageLayout().orientation();
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        // Lays the pages out now, so that the count and the grabbed picture do not depend on a
        // later repaint.
        widget->updatePreview();
        pages = widget->pageCount();
        // The middle of the page shown, where the grid lies over the disk.
        const QImage shown = widget->grab().toImage();
        for (int y = shown.height() * 3 / 10; y < shown.height() / 2; ++y) {
            for (int x = shown.width() * 4 / 10; x < shown.width() * 6 / 10; ++x) {
                // Darker than grey 200 of 255 counts as drawn; a blank white page would give 0.
                drawn += qGray(shown.pixel(x, y)) < 200 ? 1 : 0;
            }
        }
        preview.reject();
    });
    PreviewProtocolPrinter printer;
    printer.print(nullptr, obs, page, QStringLiteral("Protokol – den 1997-04-12"));

    EXPECT_TRUE(look.acted());
    EXPECT_EQ(title, QStringLiteral("Protokol – náhled tisku"));
    EXPECT_EQ(docName, QStringLiteral("Protokol – den 1997-04-12"));
    EXPECT_EQ(paper, QPageSize::A3);
    EXPECT_EQ(orientation, QPageLayout::Portrait);
    EXPECT_EQ(pages, 1);
    EXPECT_GT(drawn, 100);
}

}  // namespace
}  // namespace macularium::ui::test
