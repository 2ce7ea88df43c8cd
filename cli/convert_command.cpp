#include <QCommandLineParser>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"

namespace macularium::cli {

int runConvert(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("IN"),
                                 QStringLiteral("datový soubor kterékoli generace"));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("výsledný soubor ZOR5"));
    if (!parser.parse(QStringList{QStringLiteral("convert")} + arguments)) {
        throw CliError{parser.errorText()};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        throw CliError{QStringLiteral("convert očekává dva soubory: convert IN OUT")};
    }
    const LoadedFile loaded = loadDataFile(files[0]);
    writeFileAtomically(files[1], writeDataFile(loaded.contents.list));
    return loaded.exitStatus();
}

}  // namespace macularium::cli
