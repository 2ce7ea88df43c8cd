#pragma once

#include <QString>

#include "ui/dialogs/prompter.hpp"

namespace macularium::ui::test {

// Says yes to every question and confirms every dialog with a valid entry: for runs that go
// through every command without a script.
class AgreeingPrompter final : public Prompter {
 public:
    QString openName;  // what the open dialog returns; empty: the user cancels it
    QString saveName;  // what the save dialog returns; empty: the user cancels it
    int messages = 0;
    int questions = 0;
    QString lastMessage;

    Answer askYesNo(QWidget* owner, const QString& caption, const QString& text,
                    Answer defaultAnswer) override;
    Answer askYesNoCancel(QWidget* owner, const QString& caption, const QString& text,
                          Answer defaultAnswer) override;
    void showMessage(QWidget* owner, const QString& caption, const QString& text,
                     MessageKind kind) override;
    std::optional<QString> chooseOpenFile(QWidget* owner,
                                          const FileDialogSettings& settings) override;
    std::optional<QString> chooseSaveFile(QWidget* owner,
                                          const FileDialogSettings& settings) override;
    std::optional<GroupInput> editSpot(QWidget* owner, const SpotDialogValues& values) override;
    bool confirmDeleteSpot(QWidget* owner) override;
    std::optional<HeaderEntry> editHeader(QWidget* owner, const Observation& obs,
                                          const ObserverTable& observers) override;
    std::optional<YearbookValues> editYearbook(QWidget* owner, const Observation& obs) override;
    std::optional<InterSolCounts> editInterSol(QWidget* owner,
                                               const InterSolCounts& counts) override;
    void showAbout(QWidget* owner) override;
};

}  // namespace macularium::ui::test
