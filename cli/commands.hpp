#pragma once

#include <QStringList>

namespace macularium::cli {

// Each command takes its own arguments (without the command name) and returns the exit status.
int runDump(const QStringList& arguments);
int runConvert(const QStringList& arguments);
int runReport(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runEphemeris(const QStringList& arguments);

// render draws with Qt Gui and so runs under an application of its own: the whole command line.
int runRenderProgram(int& argc, char* argv[]);

}  // namespace macularium::cli
