/*
 * Shows the built-in help pages in a single text browser, which is brought to the front again for
 * each topic asked for.
 */
#include "ui/shell/help_window.hpp"

#include <QIcon>
#include <QShortcut>

#include "ui/dialogs/captions.hpp"

namespace macularium::ui {

HelpWindow::HelpWindow() {
    setWindowTitle(QStringLiteral("Macularium – nápověda"));
    setWindowIcon(QIcon(programIconPath));
    setOpenExternalLinks(false);
    resize(620, 560);
    // Esc closes the help, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Contents leaves the switch for the last return, which thus also serves as the page for a value
// outside the enumeration.
QUrl HelpWindow::pageOf(HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Keys:
            return QUrl(QStringLiteral("qrc:/help/klavesnice.html"));
        case HelpTopic::UsingHelp:
            return QUrl(QStringLiteral("qrc:/help/napoveda.html"));
        case HelpTopic::Contents:
            break;
    }
    return QUrl(QStringLiteral("qrc:/help/obsah.html"));
}

void HelpWindow::showTopic(HelpTopic topic) {
    setSource(pageOf(topic));
    // show() does nothing for a window already visible, perhaps behind the frame; the next two
    // calls bring it forward.
    show();
    raise();
    activateWindow();
}

}  // namespace macularium::ui
