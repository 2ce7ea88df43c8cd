#include <QCommandLineParser>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "io/file_name.hpp"

namespace macularium::cli {

int runConvert(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("IN"),
                                 QStringLiteral("datový soubor kterékoli generace"));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("výsledný soubor ZOR5"));
    const QStringList files = parseCommand(parser, QStringLiteral("convert"), arguments);
    if (files.size() != 2) {
        throw CliError{QStringLiteral("convert očekává dva soubory: convert IN OUT")};
    }
    const LoadedFile loaded = loadDataFile(files[0]);
    // A file of no observation rescues nothing and would empty the output.
    if (loaded.contents.list.empty()) {
        const QString input = files[0] == u'-'
                                  ? QStringLiteral("ze standardního vstupu")
                                  : QStringLiteral("ze souboru %1").arg(io::shownName(files[0]));
        printError(QStringLiteral("%1 nešlo přečíst žádné pozorování; %2 se nezapisuje")
                       .arg(input, io::shownName(files[1])));
        return exitDamaged;
    }
    if (loaded.damaged()) {
        // What could be read goes to another file: over the input it would take the records
        // after the damage with it. Standard input redirected from a file is that file.
        const auto output = io::FileStore::stampOf(io::nameBytes(files[1]));
        if (output && output->device == loaded.stamp.device &&
            output->inode == loaded.stamp.inode) {
            printError(QStringLiteral("%1 je týž soubor jako poškozený vstup, nepřepisuje se; "
                                      "přečtené záznamy uložte do jiného souboru")
                           .arg(io::shownName(files[1])));
            return exitDamaged;
        }
    }
    writeFileAtomically(files[1], writeDataFile(loaded.contents.list));
    return loaded.exitStatus();
}

}  // namespace macularium::cli
