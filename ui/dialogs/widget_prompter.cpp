/*
 * Puts the document's questions to the user through modal Qt dialogs and turns what was clicked or
 * typed into plain return values. The two question methods share ask, the two file choosers share
 * chooseFile, and the value editors go through confirmedBy, which differs only in the dialog type
 * and its inputs. Each dialog lives on the stack for one call, so nothing is kept between calls.
 */
#include "ui/dialogs/widget_prompter.hpp"

#include <QAbstractButton>
#include <QMessageBox>

#include "ui/dialogs/about_dialog.hpp"
#include "ui/dialogs/data_file_dialog.hpp"
#include "ui/dialogs/delete_spot_dialog.hpp"
#include "ui/dialogs/header_dialog.hpp"
#include "ui/dialogs/inter_sol_dialog.hpp"
#include "ui/dialogs/spot_dialog.hpp"
#include "ui/dialogs/yearbook_dialog.hpp"

namespace macularium::ui {

namespace {

// The reports break their lines with a carriage return alone.
QString withLineBreaks(QString text) {
    // The pairs go first: if lone carriage returns were replaced before them, each "\r\n" would
    // become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Cancel leaves the switch and shares the final return, so the function gives a button even for a
// value outside the enumeration.
QMessageBox::StandardButton buttonOf(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            break;
    }
    return QMessageBox::Cancel;
}

Answer ask(QWidget* owner, const QString& caption, const QString& text,
           QMessageBox::StandardButtons buttons, Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, caption, withLineBreaks(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(buttonOf(defaultAnswer));
    // Both callers ask for Yes and No, so these two buttons exist; Cancel is there only for
    // askYesNoCancel and needs the null test below.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    if (auto* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QStringLiteral("&Zrušit"));
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        // In a box with a Cancel button, Escape and the window's close button arrive here too, so
        // closing such a box is not taken for No.
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:  // also Escape or the window's close button in a box without Cancel
            return Answer::No;
    }
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

// Qt's own dialog rather than the desktop's: the same on every desktop, in Czech with Qt's
// translations, and it keeps the default suffix and the filters as given.
std::optional<QString> chooseFile(QWidget* owner, const FileDialogSettings& settings,
                                  QFileDialog::AcceptMode mode) {
    DataFileDialog dialog(owner, settings, mode);
    // An accepted dialog with nothing selected counts as cancelled, which also keeps constFirst()
    // below off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// Runs one of the program's dialogs over its owner; what it confirmed, nothing when cancelled.
template <typename Dialog, typename... Inputs>
auto confirmedBy(QWidget* owner, const Inputs&... inputs) {
    // The owner goes last because these dialogs take their parent as the final constructor
    // argument.
    Dialog dialog(inputs..., owner);
    dialog.exec();
    // The result of exec() is not needed, as confirmed() is itself empty after a cancel. It also
    // sets the return type: SpotDialog gives std::optional<GroupInput>.
    return dialog.confirmed();
}

}  // namespace

Answer WidgetPrompter::askYesNo(QWidget* owner, const QString& caption, const QString& text,
                                Answer defaultAnswer) {
    return ask(owner, caption, text, QMessageBox::Yes | QMessageBox::No, defaultAnswer);
}

Answer WidgetPrompter::askYesNoCancel(QWidget* owner, const QString& caption, const QString& text,
                                      Answer defaultAnswer) {
    return ask(owner, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               defaultAnswer);
}

void WidgetPrompter::showMessage(QWidget* owner, const QString& caption, const QString& text,
                                 MessageKind kind) {
    // With OK as the only button there is no answer to read, so closing the box in whatever way is
    // the same.
    QMessageBox box(iconOf(kind), caption, withLineBreaks(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> WidgetPrompter::chooseOpenFile(QWidget* owner,
                                                      const FileDialogSettings& settings) {
    return chooseFile(owner, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> WidgetPrompter::chooseSaveFile(QWidget* owner,
                                                      const FileDialogSettings& settings) {
    return chooseFile(owner, settings, QFileDialog::AcceptSave);
}

std::optional<GroupInput> WidgetPrompter::editSpot(QWidget* owner, const SpotDialogValues& values) {
    return confirmedBy<SpotDialog>(owner, values);
}

bool WidgetPrompter::confirmDeleteSpot(QWidget* owner) {
    DeleteSpotDialog dialog(owner);
    // This dialog has no values to hand back, so the code from exec() is the whole answer; closing
    // it counts as a refusal.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<HeaderEntry> WidgetPrompter::editHeader(QWidget* owner, const Observation& obs,
                                                      const ObserverTable& observers) {
    return confirmedBy<HeaderDialog>(owner, obs, observers);
}

std::optional<YearbookValues> WidgetPrompter::editYearbook(QWidget* owner, const Observation& obs) {
    return confirmedBy<YearbookDialog>(owner, obs);
}

std::optional<InterSolCounts> WidgetPrompter::editInterSol(QWidget* owner,
                                                           const InterSolCounts& counts) {
    return confirmedBy<InterSolDialog>(owner, counts);
}

void WidgetPrompter::showAbout(QWidget* owner) {
    AboutDialog dialog(owner);
    dialog.exec();
}

}  // namespace macularium::ui
