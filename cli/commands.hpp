#pragma once

#include <QStringList>

namespace macularium::cli {

// Each command takes its own arguments (without the command name) and returns the exit status.
int runDump(const QStringList& arguments);
int runConvert(const QStringList& arguments);
int runReport(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runEphemeris(const QStringList& arguments);
int runSeries(const QStringList& arguments);
int runMonthly(const QStringList& arguments);
int runObservers(const QStringList& arguments);
int runFit(const QStringList& arguments);

int runProtocol(const QStringList& arguments);

// render and protocol draw with Qt Gui and so run under an application of their own: the whole
// command line, whose first argument names one of them.
int runPaintingProgram(int& argc, char* argv[]);
// plot draws with Qt Charts, which needs a widget application.
int runPlotProgram(int& argc, char* argv[]);

}  // namespace macularium::cli
