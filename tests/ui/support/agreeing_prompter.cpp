/*
 * Answers each prompt at once, without showing a window. Questions get Yes whatever their default,
 * file dialogs return the names set by the test, and the entry dialogs return values built from
 * what they were given or fixed ones. Only the yes/no questions and the messages are counted.
 */
#include "tests/ui/support/agreeing_prompter.hpp"

namespace macularium::ui::test {

Answer AgreeingPrompter::askYesNo(QWidget*, const QString&, const QString&, Answer) {
    ++questions;
    return Answer::Yes;
}

Answer AgreeingPrompter::askYesNoCancel(QWidget*, const QString&, const QString&, Answer) {
    ++questions;
    return Answer::Yes;
}

void AgreeingPrompter::showMessage(QWidget*, const QString&, const QString& text, MessageKind) {
    ++messages;
    lastMessage = text;
}

std::optional<QString> AgreeingPrompter::chooseOpenFile(QWidget*, const FileDialogSettings&) {
    return openName.isEmpty() ? std::nullopt : std::optional(openName);
}

std::optional<QString> AgreeingPrompter::chooseSaveFile(QWidget*, const FileDialogSettings&) {
    return saveName.isEmpty() ? std::nullopt : std::optional(saveName);
}

// Fills the dialog's own texts with three typed values and sends them through readSpotFields,
// together with the untouched texts, so the entry passes the same reading as typed input. A result
// other than a GroupInput becomes a cancel.
std::optional<GroupInput> AgreeingPrompter::editSpot(QWidget*, const SpotDialogValues& values) {
    const SpotFieldTexts texts = spotFieldTexts(values);
    SpotFieldTexts typed = texts;
    typed.vz = "1";
    typed.spots = "3";
    typed.centralSpots = "1";
    const auto result = readSpotFields(typed, texts, values);
    if (const auto* input = std::get_if<GroupInput>(&result)) {
        return *input;
    }
    return std::nullopt;  // no radius to measure against: the user would cancel
}

bool AgreeingPrompter::confirmDeleteSpot(QWidget*) {
    return true;
}

std::optional<HeaderEntry> AgreeingPrompter::editHeader(QWidget*, const Observation& obs,
                                                        const ObserverTable&) {
    const HeaderFieldTexts texts = headerFieldTexts(obs);
    // The same texts serve as typed and as original, as if the user confirmed the dialog without
    // changing a field.
    const auto result = readHeaderFields(texts, texts, obs);
    if (const auto* entry = std::get_if<HeaderEntry>(&result)) {
        return *entry;
    }
    return std::nullopt;
}

std::optional<YearbookValues> AgreeingPrompter::editYearbook(QWidget*, const Observation& obs) {
    // Hands back the observation's own two values, so confirming changes neither.
    return YearbookValues{obs.ephemDay0, obs.ephemDay1};
}

std::optional<InterSolCounts> AgreeingPrompter::editInterSol(QWidget*, const InterSolCounts&) {
    return InterSolCounts{1, 2, 1, 0, 0, 1};
}

void AgreeingPrompter::showAbout(QWidget*) {}

}  // namespace macularium::ui::test
