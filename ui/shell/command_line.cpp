#include "ui/shell/command_line.hpp"

#include <QCommandLineParser>

namespace macularium::ui {

ProgramCommandLine parseProgramCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("files"), {});
    ProgramCommandLine line;
    if (!parser.parse(QStringList{QStringLiteral("macularium")} + arguments)) {
        line.action = ProgramCommandLine::Action::Refused;
        const QStringList unknown = parser.unknownOptionNames();
        line.error =
            unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("neznámá volba „%1%2“")
                      .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                           unknown.first());
        return line;
    }
    if (parser.isSet(help)) {
        line.action = ProgramCommandLine::Action::Help;
    } else if (parser.isSet(version)) {
        line.action = ProgramCommandLine::Action::Version;
    }
    line.files = parser.positionalArguments();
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

}  // namespace macularium::ui
