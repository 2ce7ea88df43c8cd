/*
 * Declares the Prompter that talks to the user with real windows. Each call blocks until its
 * dialog is closed and returns the result by value, so a caller can read the answer on the next
 * line.
 */
#pragma once

#include "ui/dialogs/prompter.hpp"

namespace macularium::ui {

// The prompter of the running program: Qt's message boxes and file dialogs, and the program's own
// dialogs, each run modally over its owner.
class WidgetPrompter final : public Prompter {
 public:
    Answer askYesNo(QWidget* owner, const QString& caption, const QString& text,
                    Answer defaultAnswer) override;
    Answer askYesNoCancel(QWidget* owner, const QString& caption, const QString& text,
                          Answer defaultAnswer) override;
    void showMessage(QWidget* owner, const QString& caption, const QString& text,
                     MessageKind kind) override;

    // An empty optional means that the user chose no file; the caller then stops without touching
    // its data.
    std::optional<QString> chooseOpenFile(QWidget* owner,
                                          const FileDialogSettings& settings) override;
    std::optional<QString> chooseSaveFile(QWidget* owner,
                                          const FileDialogSettings& settings) override;

    // The editors take the present values as const references and return new ones; storing them is
    // left to the caller, and an empty optional means that nothing is to change.
    std::optional<GroupInput> editSpot(QWidget* owner, const SpotDialogValues& values) override;
    bool confirmDeleteSpot(QWidget* owner) override;
    std::optional<HeaderEntry> editHeader(QWidget* owner, const Observation& obs,
                                          const ObserverTable& observers) override;
    std::optional<YearbookValues> editYearbook(QWidget* owner, const Observation& obs) override;
    std::optional<InterSolCounts> editInterSol(QWidget* owner,
                                               const InterSolCounts& counts) override;
    void showAbout(QWidget* owner) override;
};

}  // namespace macularium::ui
