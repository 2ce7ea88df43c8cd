#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "astro/header_entry.hpp"
#include "astro/spot_entry.hpp"
#include "astro/yearbook.hpp"
#include "core/observation.hpp"
#include "core/observer_table.hpp"
#include "evaluation/inter_sol.hpp"

class QWidget;

namespace macularium::ui {

enum class Answer { Yes, No, Cancel };

enum class MessageKind {
    Plain,    // no icon: the evaluation reports
    Warning,  // something the user should know, nothing was lost
    Error,    // an operation failed
};

struct FileDialogSettings {
    QString title;
    QStringList nameFilters;  // "MACULARIUM - data(*.zor)", "Všechny soubory(*.*)"
    QString initialName;      // "*.zor"
    QString defaultSuffix;    // "zor"
    QString directory;        // where the dialog opens; empty: the current directory
};

// Everything a command asks the user goes through here: the real program shows Qt's boxes and
// the program's dialogs, tests answer from a script. Each dialog returns the confirmed values, or
// nothing when the user cancels.
class Prompter {
 public:
    virtual ~Prompter() = default;

    // defaultAnswer is the button Enter presses: No for a question that deletes or overwrites.
    virtual Answer askYesNo(QWidget* owner, const QString& caption, const QString& text,
                            Answer defaultAnswer) = 0;
    virtual Answer askYesNoCancel(QWidget* owner, const QString& caption, const QString& text,
                                  Answer defaultAnswer) = 0;
    // A text with carriage returns shows them as line breaks.
    virtual void showMessage(QWidget* owner, const QString& caption, const QString& text,
                             MessageKind kind) = 0;

    virtual std::optional<QString> chooseOpenFile(QWidget* owner,
                                                  const FileDialogSettings& settings) = 0;
    virtual std::optional<QString> chooseSaveFile(QWidget* owner,
                                                  const FileDialogSettings& settings) = 0;

    // "SOURADNICE": the group's values as stored, and the radius.
    virtual std::optional<GroupInput> editSpot(QWidget* owner, const SpotDialogValues& values) = 0;
    // "DELETE": true for "Ano".
    virtual bool confirmDeleteSpot(QWidget* owner) = 0;
    // "DATUM": the observation's header; the observer box offers the table's names.
    virtual std::optional<HeaderEntry> editHeader(QWidget* owner, const Observation& obs,
                                                  const ObserverTable& observers) = 0;
    // "ITER": the observation's date and its day-start and next-day orientations.
    virtual std::optional<YearbookValues> editYearbook(QWidget* owner, const Observation& obs) = 0;
    // "INTERSOL": the observation's counts and ISP conditions.
    virtual std::optional<InterSolCounts> editInterSol(QWidget* owner,
                                                       const InterSolCounts& counts) = 0;
    // "ABOUT".
    virtual void showAbout(QWidget* owner) = 0;
};

}  // namespace macularium::ui
