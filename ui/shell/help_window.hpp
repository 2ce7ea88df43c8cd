#pragma once

#include <QTextBrowser>

namespace macularium::ui {

enum class HelpTopic {
    Contents,   // "&Pomoc!"
    Keys,       // "&Ovládání"
    UsingHelp,  // "Po&užítí nápovědy"
};

// The program's own help pages, in a window of their own.
class HelpWindow final : public QTextBrowser {
 public:
    HelpWindow();

    void showTopic(HelpTopic topic);
    static QUrl pageOf(HelpTopic topic);
};

}  // namespace macularium::ui
