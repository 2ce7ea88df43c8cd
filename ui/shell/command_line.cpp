/*
 * Sorts the program's arguments into options and file names and supplies the Czech texts printed
 * for them. The parser only records what it finds; printing, exit codes and the choice between
 * help and version are left to main(). It is run twice there, before and after Qt removes its own
 * options.
 */
#include "ui/shell/command_line.hpp"

namespace macularium::ui {

// By hand rather than with QCommandLineParser, which takes QStrings: the file names stay bytes.
ProgramCommandLine parseProgramCommandLine(const QList<QByteArray>& arguments) {
    ProgramCommandLine line;
    bool optionsEnded = false;
    for (const QByteArray& argument : arguments) {
        // A lone "-" and whatever follows "--" must be caught first, or the branches below would
        // take them for options.
        if (optionsEnded || argument == "-" || !argument.startsWith('-')) {
            line.files << argument;
        } else if (argument == "--") {
            // The first "--" is dropped; a second one is a file name, as optionsEnded is set by
            // then.
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            line.help = true;
        } else if (argument == "-v" || argument == "--version") {
            line.version = true;
        } else {
            // On the first run Qt's own options land here too, so main() looks at this list only
            // after the second.
            line.unknownOptions << QString::fromLocal8Bit(argument);
        }
    }
    return line;
}

QString programHelp() {
    return QStringLiteral(
        "Použití: macularium [VOLBA] [SOUBOR.zor]...\n"
        "\n"
        "Macularium – program pro zpracování kreseb sluneční fotosféry. Otevře okno\n"
        "programu a v něm datové soubory uvedené na příkazové řádce.\n"
        "\n"
        "Volby:\n"
        "  -h, --help     vypíše tuto nápovědu a skončí\n"
        "  -v, --version  vypíše verzi programu a skončí\n"
        "  --             další argumenty jsou jména souborů, i když začínají „-“\n"
        "\n"
        "Seznam pozorovatelů obsrvs.dat se hledá nejprve vedle programu, potom\n"
        "v ~/.local/share/macularium/ a nakonec ve vzorovém seznamu instalovaném\n"
        "s programem (PREFIX/share/macularium/). Může být v kódování UTF-8 nebo\n"
        "Windows-1250.\n"
        "\n"
        "Příklady:\n"
        "  macularium                 otevře prázdné okno programu\n"
        "  macularium pozorovani.zor  otevře soubor pozorovani.zor\n"
        "  macularium -- -stary.zor   otevře soubor, jehož jméno začíná „-“\n"
        "\n"
        "Dávkové zpracování datových souborů bez okna: macularium-cli --help.\n");
}

QString programVersion() {
    return QStringLiteral("macularium " MACULARIUM_VERSION "\n");
}

QString unknownOptionMessage(const QString& option) {
    return QStringLiteral("macularium: neznámá volba „%1“ (macularium --help vypíše volby)\n")
        .arg(option);
}

}  // namespace macularium::ui
