#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace macularium::ui {

// The program's command line: the data files to open, and the options asked for.
struct ProgramCommandLine {
    bool help = false;     // -h, --help
    bool version = false;  // -v, --version
    QStringList unknownOptions;
    QList<QByteArray> files;  // as their bytes: a name need not be valid UTF-8
};

// The arguments after the program's name. "--" ends the options, so that a file whose name
// starts with "-" can be named; a lone "-" is a file name.
ProgramCommandLine parseProgramCommandLine(const QList<QByteArray>& arguments);

QString programHelp();
QString programVersion();
// What the program says of an option it does not know, in Czech.
QString unknownOptionMessage(const QString& option);

}  // namespace macularium::ui
