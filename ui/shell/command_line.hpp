#pragma once

#include <QString>
#include <QStringList>

namespace macularium::ui {

// What the program's command line asks for: the window with the data files named, or a text.
struct ProgramCommandLine {
    enum class Action { Run, Help, Version, Refused };
    Action action = Action::Run;
    QStringList files;
    QString error;  // for Refused, in Czech
};

// The arguments without the program's name. "--" ends the options, so that a file whose name
// starts with "-" can be named.
ProgramCommandLine parseProgramCommandLine(const QStringList& arguments);

QString programHelp();
QString programVersion();

}  // namespace macularium::ui
