#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <string_view>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace {

constexpr char usage[] =
    "Použití: macularium-cli PŘÍKAZ [VOLBY] ...\n"
    "\n"
    "Příkazy:\n"
    "  dump [--as-stored] FILE\n"
    "                     pozorování souboru jako JSON (s --as-stored orientace tak,\n"
    "                     jak je uložena v souboru)\n"
    "  convert IN OUT     přepíše soubor kterékoli generace jako ZOR5\n"
    "  report FILE        přehled pozorování: hlavička, skupiny, vyhodnocení, kontrola\n"
    "  export FILE --csv [--per-observation]\n"
    "                     skupiny (nebo pozorování) jako CSV\n"
    "  ephemeris RRRR-MM-DD [HH:MM]\n"
    "                     JD, P, B0, L0 a rotace pro okamžik v UT\n"
    "  ephemeris --batch  totéž pro řádky „RRRR-MM-DD HH:MM“ ze vstupu\n"
    "  render FILE [--index N] [--size ŠxV] -o OUT.png|OUT.svg\n"
    "                     kresba pozorování jako obrázek (výchozí poslední, 480x480)\n"
    "  series FILE... --csv\n"
    "                     pozorování všech souborů podle data, sloupce přehledu pozorování\n"
    "  plot FILE... --kind r|butterfly [--size ŠxV] -o OUT.png|OUT.svg\n"
    "                     graf r s klouzavým průměrem nebo motýlkový diagram (1000x600)\n"
    "  monthly FILE... --month RRRR-MM [--csv|--semicolon|--text]\n"
    "                     měsíční přehled s počtem pozorovacích dní a průměry\n"
    "  fit IMAGE          kotouč protokolu na skenu PNG, JPEG nebo TIFF jako JSON:\n"
    "                     střed a poloměr v bodech obrázku, kvalita 0 až 1\n"
    "\n"
    "PŘÍKAZ --help vypíše volby series, plot a monthly.\n"
    "\n"
    "Návratové kódy: 0 úspěch, 2 chybný argument nebo soubor nelze číst či zapsat,\n"
    "3 poškozený soubor (použije se, co šlo přečíst), 4 fit nenašel kotouč.\n";

}  // namespace

int main(int argc, char* argv[]) {
    using namespace macularium::cli;
    // Beyond a file size limit a write fails and the command says so, instead of the signal
    // ending it without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    macularium::io::holdStandardStreams();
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
    };

    QStringList arguments = argumentsOf(argc, argv, 1);
    if (arguments.isEmpty()) {
        std::fputs(usage, stderr);
        return exitUsage;
    }
    const QString command = arguments.takeFirst();
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") ||
        command == QStringLiteral("help")) {
        std::fputs(usage, stdout);
        return exitOk;
    }
    const auto found = commands.find(command);
    if (found == commands.end()) {
        printError(QStringLiteral("neznámý příkaz „%1“ (macularium-cli --help vypíše příkazy)")
                       .arg(macularium::io::shownName(command)));
        return exitUsage;
    }
    try {
        return found->second(arguments);
    } catch (const CliError& error) {
        printError(error.message);
        return exitUsage;
    } catch (const std::bad_alloc&) {
        printError(QStringLiteral("nedostatek paměti"));
        return exitUsage;
    }
}
