#include <QCommandLineParser>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"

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
    writeFileAtomically(files[1], writeDataFile(loaded.contents.list));
    return loaded.exitStatus();
}

}  // namespace macularium::cli
