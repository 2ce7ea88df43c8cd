/*
 * Plays the user from queues that a test fills beforehand. Each call first records a prompt, and
 * some also keep the dialog's settings or values; it then takes the next reply from the queue for
 * its kind. An empty queue fails the test but still returns a harmless reply, so the program under
 * test can go on. Afterwards the test can look through the records.
 */
#include "tests/ui/support/scripted_prompter.hpp"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include "tests/ui/support/qt_printers.hpp"

namespace macularium::ui::test {

namespace {

// The next scripted reply, or the fallback when the script did not expect the question.
template <typename T>
T take(std::deque<T>& script, const QString& what, T fallback) {
    if (script.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << what.toStdString();
        return fallback;
    }
    // The guard pops only after the return value has been copied from the front; popping first
    // would lose the reply.
    const auto popFront = qScopeGuard([&script] { script.pop_front(); });
    return script.front();
}

// Leaves the owner and the default answer unset; nextAnswer fills them in for the yes/no
// questions.
ScriptedPrompter::Prompt promptOf(const QString& what, const QString& caption = {},
                                  const QString& text = {}, MessageKind kind = MessageKind::Plain) {
    ScriptedPrompter::Prompt prompt;
    prompt.what = what;
    prompt.caption = caption;
    prompt.text = text;
    prompt.kind = kind;
    return prompt;
}

}  // namespace

// Returns copies in the order the prompts were made, so later prompts do not disturb the result.
std::vector<ScriptedPrompter::Prompt> ScriptedPrompter::promptsOf(const QString& what) const {
    std::vector<Prompt> found;
    for (const Prompt& prompt : prompts) {
        if (prompt.what == what) {
            found.push_back(prompt);
        }
    }
    return found;
}

// Both kinds of yes/no question come through here and share one queue of answers, so a test lists
// them in the order they are asked, whatever their kind.
Answer ScriptedPrompter::nextAnswer(const QString& what, QWidget* owner, const QString& caption,
                                    const QString& text, Answer defaultAnswer) {
    Prompt prompt = promptOf(what, caption, text);
    prompt.defaultAnswer = defaultAnswer;
    prompt.owner = owner;
    prompts.push_back(prompt);
    // Runs after the prompt is recorded and before the answer is taken. A question raised inside
    // the callback would therefore use up the next answer first. The callback gets the local copy,
    // which stays valid even if prompts grows meanwhile.
    if (onQuestion) {
        onQuestion(prompt);
    }
    return take(answers, what + QStringLiteral(" ") + text, Answer::Cancel);
}

Answer ScriptedPrompter::askYesNo(QWidget* owner, const QString& caption, const QString& text,
                                  Answer defaultAnswer) {
    return nextAnswer(QStringLiteral("yesNo"), owner, caption, text, defaultAnswer);
}

Answer ScriptedPrompter::askYesNoCancel(QWidget* owner, const QString& caption, const QString& text,
                                        Answer defaultAnswer) {
    return nextAnswer(QStringLiteral("yesNoCancel"), owner, caption, text, defaultAnswer);
}

void ScriptedPrompter::showMessage(QWidget*, const QString& caption, const QString& text,
                                   MessageKind kind) {
    // A message needs no reply, so it is only recorded and an unexpected one does not fail by
    // itself.
    prompts.push_back(promptOf(QStringLiteral("message"), caption, text, kind));
}

std::optional<QString> ScriptedPrompter::chooseOpenFile(QWidget*,
                                                        const FileDialogSettings& settings) {
    prompts.push_back(promptOf(QStringLiteral("open"), settings.title));
    fileDialogs.push_back(settings);
    // Open and save dialogs draw from the same queue of names. An empty optional in the queue is a
    // scripted cancel; an empty queue also cancels, but fails the test.
    return take(fileNames, QStringLiteral("open"), std::optional<QString>{});
}

std::optional<QString> ScriptedPrompter::chooseSaveFile(QWidget*,
                                                        const FileDialogSettings& settings) {
    prompts.push_back(promptOf(QStringLiteral("save"), settings.title));
    fileDialogs.push_back(settings);
    return take(fileNames, QStringLiteral("save"), std::optional<QString>{});
}

std::optional<GroupInput> ScriptedPrompter::editSpot(QWidget*, const SpotDialogValues& values) {
    prompts.push_back(promptOf(QStringLiteral("spot")));
    // Keeps the values the dialog was opened with, so a test can check what the user would have
    // seen.
    spotDialogs.push_back(values);
    return take(spots, QStringLiteral("spot"), std::optional<GroupInput>{});
}

bool ScriptedPrompter::confirmDeleteSpot(QWidget*) {
    prompts.push_back(promptOf(QStringLiteral("deleteSpot")));
    // Without a scripted reply the deletion is refused, so the group is not deleted by an
    // unplanned prompt.
    return take(spotDeletions, QStringLiteral("deleteSpot"), false);
}

std::optional<HeaderEntry> ScriptedPrompter::editHeader(QWidget*, const Observation&,
                                                        const ObserverTable&) {
    prompts.push_back(promptOf(QStringLiteral("header")));
    return take(headers, QStringLiteral("header"), std::optional<HeaderEntry>{});
}

std::optional<YearbookValues> ScriptedPrompter::editYearbook(QWidget*, const Observation&) {
    prompts.push_back(promptOf(QStringLiteral("yearbook")));
    return take(yearbooks, QStringLiteral("yearbook"), std::optional<YearbookValues>{});
}

std::optional<InterSolCounts> ScriptedPrompter::editInterSol(QWidget*,
                                                             const InterSolCounts& counts) {
    prompts.push_back(promptOf(QStringLiteral("interSol")));
    interSolDialogs.push_back(counts);
    // The counts passed in are only recorded; the reply comes from the script alone.
    return take(interSols, QStringLiteral("interSol"), std::optional<InterSolCounts>{});
}

void ScriptedPrompter::showAbout(QWidget*) {
    prompts.push_back(promptOf(QStringLiteral("about")));
}

// The open and save dialogs for data files are expected to differ only in their title, so the
// filters, the initial name and the suffix are checked here for both.
void expectDataFileDialog(const FileDialogSettings& dialog, const QString& title) {
    EXPECT_EQ(dialog.title, title);
    EXPECT_EQ(dialog.nameFilters, QStringList({QStringLiteral("MACULARIUM - data(*.zor)"),
                                               QStringLiteral("Všechny soubory(*.*)")}));
    EXPECT_EQ(dialog.initialName, QStringLiteral("*.zor"));
    EXPECT_EQ(dialog.defaultSuffix, QStringLiteral("zor"));
}

}  // namespace macularium::ui::test
