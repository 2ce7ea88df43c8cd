/*
 * Writes an observation protocol as a PDF, either for an observation in a data file or as a blank
 * form for a given instant. runProtocol decides from the options which of the two is meant and
 * refuses mixtures. Both ways end in one Observation, which is rendered and then written, so the
 * rendering does not depend on where the observation came from.
 */
#include <QCommandLineParser>

#include <cmath>
#include <optional>
#include <utility>

#include "astro/load.hpp"
#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/instant_text.hpp"
#include "io/file_name.hpp"
#include "render/protocol_renderer.hpp"

namespace macularium::cli {

namespace {

constexpr char usageText[] =
    "protocol očekává soubor nebo okamžik a výstup: protocol FILE [--index N] -o OUT.pdf nebo "
    "protocol --date RRRR-MM-DD --time HH:MM [--radius CM] -o OUT.pdf";

// A blank protocol for an instant: its orientation and rotation, no observer, no groups.
Observation blankObservation(const QCommandLineParser& parser, const QCommandLineOption& date,
                             const QCommandLineOption& time, const QCommandLineOption& radius) {
    const Instant at = instantArgument(parser.value(date), parser.value(time));
    Observation obs;
    obs.date = at.date;
    obs.time.hour = static_cast<std::int16_t>(at.hour);
    obs.time.minute = static_cast<std::uint16_t>(at.minute);
    obs.observer = ObserverName{};
    if (parser.isSet(radius)) {
        QString typed = parser.value(radius);
        bool valid = false;
        const double cm = typed.replace(u',', u'.').toDouble(&valid);
        const auto stored = valid && std::isfinite(cm) ? Real48::fromDouble(cm) : std::nullopt;
        if (!stored) {
            throw CliError{QStringLiteral("--radius očekává poloměr v cm, ne „%1“")
                               .arg(io::shownName(parser.value(radius)))};
        }
        obs.radius = *stored;
    }
    // Comes last because it works from the date, time and radius set above.
    recomputeObservation(obs);
    return obs;
}

}  // namespace

int runProtocol(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor"),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption index = indexOption();
    const QCommandLineOption date(QStringLiteral("date"),
                                  QStringLiteral("datum prázdného protokolu (UT)"),
                                  QStringLiteral("RRRR-MM-DD"));
    const QCommandLineOption time(QStringLiteral("time"),
                                  QStringLiteral("čas prázdného protokolu (UT)"),
                                  QStringLiteral("HH:MM"));
    const QCommandLineOption radius(QStringLiteral("radius"),
                                    QStringLiteral("poloměr prázdného protokolu v cm "
                                                   "(výchozí 12.5)"),
                                    QStringLiteral("CM"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("výsledný protokol .pdf"),
                                    QStringLiteral("OUT"));
    parser.addOptions({index, date, time, radius, output});
    const QStringList files = parseCommand(parser, QStringLiteral("protocol"), arguments);
    // Any one of the three options asks for a blank protocol, even an incomplete one. "FILE
    // --radius 12" therefore fits neither form: blank rules out fromFile, and the file rules out
    // blankComplete. Likewise --radius without --date and --time is refused rather than ignored.
    const bool blank = parser.isSet(date) || parser.isSet(time) || parser.isSet(radius);
    const bool fromFile = files.size() == 1 && !blank;
    const bool blankComplete =
        files.isEmpty() && parser.isSet(date) && parser.isSet(time) && !parser.isSet(index);
    if ((!fromFile && !blankComplete) || !parser.isSet(output)) {
        throw CliError{QString::fromUtf8(usageText)};
    }
    const QString out = parser.value(output);
    // "-" is exempt from the suffix rule; ".PDF" passes as well as ".pdf".
    if (out != u'-' && !out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        throw CliError{QStringLiteral("výstup %1 musí končit .pdf").arg(io::shownName(out))};
    }

    int status = exitOk;
    Observation obs;
    if (fromFile) {
        OneObservation one = loadOneObservation(
            files[0], parser.isSet(index) ? std::optional(parser.value(index)) : std::nullopt);
        // Only the observation is moved out; the status is still taken from the loaded record, so
        // a warning about the file reaches the exit status although the PDF is written.
        obs = std::move(one.obs);
        status = one.exitStatus;
    } else {
        obs = blankObservation(parser, date, time, radius);
    }
    const auto pdf = render::protocolPdf(obs);
    // No PDF means the radius was not accepted, and the message names it. The throw comes before
    // the output is written.
    if (!pdf) {
        throw CliError{render::protocolRadiusMessage(obs.radius.toDouble())};
    }
    writeFileAtomically(out, {pdf->begin(), pdf->end()});
    return status;
}

}  // namespace macularium::cli
