#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/dialogs/prompter.hpp"

namespace macularium::ui::test {

// Answers every question from a script and records what was asked. A question the script has no
// answer for fails the test and is answered with Cancel (or nothing).
class ScriptedPrompter final : public Prompter {
 public:
    // One question or message, in the order they came.
    struct Prompt {
        QString what;  // "yesNo", "yesNoCancel", "message", "open", "save", "spot", "deleteSpot",
                       // "header", "yearbook", "interSol", "about"
        QString caption;
        QString text;
        MessageKind kind = MessageKind::Plain;
        std::optional<Answer> defaultAnswer;  // of a question
        QWidget* owner = nullptr;
    };

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<GroupInput>> spots;
    std::deque<bool> spotDeletions;
    std::deque<std::optional<HeaderEntry>> headers;
    std::deque<std::optional<YearbookValues>> yearbooks;
    std::deque<std::optional<InterSolCounts>> interSols;

    std::vector<Prompt> prompts;
    // Called with every question as it is asked, while its owner waits for the answer.
    std::function<void(const Prompt&)> onQuestion;
    std::vector<FileDialogSettings> fileDialogs;
    std::vector<SpotDialogValues> spotDialogs;
    std::vector<InterSolCounts> interSolDialogs;

    // The prompts of one kind, oldest first.
    std::vector<Prompt> promptsOf(const QString& what) const;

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

 private:
    Answer nextAnswer(const QString& what, QWidget* owner, const QString& caption,
                      const QString& text, Answer defaultAnswer);
};

// The settings of the data files' open and save dialogs, with the given title.
void expectDataFileDialog(const FileDialogSettings& dialog, const QString& title);

}  // namespace macularium::ui::test
