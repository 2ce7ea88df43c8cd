/*
 * Picks the command named by the first argument and hands the arguments on to it. Signals and
 * standard streams are set up first, then help and version are answered without creating a Qt
 * application. The painting commands branch off next, since they make their own application
 * object; the remaining commands are found in a table and run through runGuarded under a
 * QCoreApplication. What the chosen branch returns is the exit status of the process.
 */
#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>

#include "cli/cli_support.hpp"
#include "cli/command_help.hpp"
#include "cli/commands.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "io/save_temporaries.hpp"

namespace {

void print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// "COMMAND --help" or "-h" among the command's options (not after "--").
bool asksForHelp(int argc, char* argv[]) {
    // Starts at 2, past the program name and the command. In "fit -- --help" the scan stops at
    // "--", so the last word counts as an argument of the command.
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            return false;
        }
        if (argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace macularium::cli;
    // Beyond a file size limit a write fails and the command says so, instead of the signal
    // ending it without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    macularium::io::holdStandardStreams();
    // An interrupted save leaves no temporary behind.
    macularium::io::removeTemporariesOnSignals();
    // Help and version need no application object, nor a display for render.
    if (argc > 1) {
        const std::string_view first = argv[1];
        if (first == "--help" || first == "-h" || first == "help") {
            print(stdout, toolHelp());
            return exitOk;
        }
        if (first == "--version" || first == "-v") {
            print(stdout, "macularium-cli " MACULARIUM_VERSION "\n");
            return exitOk;
        }
        // Both conditions matter: a name without help text goes on to the lookup below, even with
        // --help after it.
        if (const auto help = commandHelp(first); help && asksForHelp(argc, argv)) {
            print(stdout, *help);
            return exitOk;
        }
    }
    // Has to come before the QCoreApplication below: Qt allows one application object at a time,
    // and these programs construct a QGuiApplication or QApplication of their own.
    if (argc > 1 &&
        (std::string_view(argv[1]) == "render" || std::string_view(argv[1]) == "protocol")) {
        return runPaintingProgram(argc, argv);
    }
    if (argc > 1 && std::string_view(argv[1]) == "plot") {
        return runPlotProgram(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("macularium-cli"));

    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("dump"), runDump},           {QStringLiteral("convert"), runConvert},
        {QStringLiteral("report"), runReport},       {QStringLiteral("export"), runExport},
        {QStringLiteral("ephemeris"), runEphemeris}, {QStringLiteral("series"), runSeries},
        {QStringLiteral("monthly"), runMonthly},     {QStringLiteral("fit"), runFit},
        {QStringLiteral("observers"), runObservers},
    };

    // Tested before argv[1] is read. A bare call is a usage error, so the help goes to stderr
    // here.
    if (argc < 2) {
        print(stderr, toolHelp());
        return exitUsage;
    }
    const QString command = macularium::io::argumentText(argv[1]);
    const auto found = commands.find(command);
    if (found == commands.end()) {
        printError(QStringLiteral("neznámý příkaz „%1“ (macularium-cli --help vypíše příkazy)")
                       .arg(macularium::io::shownName(command)));
        return exitUsage;
    }
    return runGuarded(argc, argv, 2, found->second);
}
