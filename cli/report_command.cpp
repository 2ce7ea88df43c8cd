/*
 * Prints a readable report on every observation of one data file. runReport walks the file and
 * gives printObservations a function that formats one observation, which builds its text from the
 * stored fields, the group table, the evaluation of the drawing and the check of the data. The
 * texts may be made on several threads at once, so the functions here build and return strings and
 * keep no shared state.
 */
#include <QCommandLineParser>

#include <string>

#include "astro/calendar.hpp"
#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/observation_text.hpp"
#include "cli/record_printing.hpp"
#include "core/decimal_text.hpp"
#include "evaluation/data_check.hpp"
#include "evaluation/drawing_evaluation.hpp"
#include "evaluation/inter_sol.hpp"
#include "io/file_name.hpp"

namespace macularium::cli {

namespace {

// Text as wide as the column or wider is returned whole, so a large number shifts its row instead
// of losing digits. The width counts bytes, which equals characters for the numbers passed here.
std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Carriage returns as the message boxes break the lines.
std::string asLines(const std::string& report) {
    std::string text;
    for (const char c : report) {
        text.push_back(c == '\r' ? '\n' : c);
    }
    // Ends the text with exactly one added line break if it has none, so the next heading starts
    // on its own line. Empty text stays empty.
    if (!text.empty() && text.back() != '\n') {
        text.push_back('\n');
    }
    return text;
}

constexpr const char* notEnteredText = "nezadáno";

std::string conditionsText(std::uint8_t conditions) {
    return conditions == notEntered ? std::string(notEnteredText) : std::to_string(conditions);
}

// Not entered, as stored, or as stored with the sum of the counts it should be.
std::string ispIndexText(const Observation& obs) {
    if (!interSolEntered(obs)) {
        return notEnteredText;
    }
    const std::int16_t sum = interSolSum(interSolCountsOf(obs));
    std::string text = std::to_string(obs.ispIndex);
    // With 12 stored and counts that add up to 14, the text is "12 (součet počtů: 14)"; equal
    // values show the number alone.
    if (obs.ispIndex != sum) {
        text += " (součet počtů: " + std::to_string(sum) + ")";
    }
    return text;
}

std::string groupTable(const Observation& obs) {
    if (obs.groups.empty()) {
        return "Skupiny: žádné\n";
    }
    const double radius = obs.radius.toDouble();
    std::string text = "Skupiny:\n";
    // The headings follow the column widths of the rows below, 6, 8, 8, 8, 8, 7 and 10, so a
    // change of one needs a change of the other.
    text += " Číslo      Q°   VZ cm       b       l  skvrn  v centru\n";
    for (const SpotGroup& g : obs.groups) {
        // q is kept in radians and shown in degrees, while b and l are printed as stored. vz is a
        // fraction of the protocol's radius: 0.5 at 12.5 cm is 6.25 cm before rounding. A spot
        // count of -1 appears as 65535, through shownSpots.
        text += rightAligned(std::to_string(g.number), 6) +
                rightAligned(oneDecimal(g.q.toDouble() * degreesPerRadian), 8) +
                rightAligned(oneDecimal(g.vz.toDouble() * radius), 8) +
                rightAligned(oneDecimal(g.b.toDouble()), 8) +
                rightAligned(oneDecimal(g.l.toDouble()), 8) +
                rightAligned(std::to_string(shownSpots(g.spots)), 7) +
                rightAligned(std::to_string(shownSpots(g.centralSpots)), 10) + "\n";
    }
    return text;
}

std::string observationReport(const Observation& obs, std::size_t index, std::size_t count) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    std::string text = "Pozorování " + std::to_string(index) + " z " + std::to_string(count) + "\n";
    text += "Datum: " + dateText(ut.date) + ", " + std::to_string(ut.hour) + ":" +
            (ut.minute < 10 ? "0" : "") + std::to_string(ut.minute) + " UT\n";
    // A name may hold control characters, even a terminal's escapes: they are shown, not sent.
    text += "Pozorovatel: " + obs.observer.shownUtf8() + "\n";
    text += "R protokolu: " + oneDecimal(obs.radius.toDouble()) + " cm\n";
    text += "Pozorovací podmínky - SIDC: " + conditionsText(obs.sidcConditions) +
            ", ISP: " + conditionsText(obs.ispConditions) + "\n";
    // Five decimals of a day are steps of 0.864 s, fine enough to tell minutes apart.
    text += "Juliánské datum: " + fixed(obs.julianDate, 5) + "\n";
    text += "Rotace: " + std::to_string(obs.rotation) + "\n";
    text += "P: " + fixed(obs.ephemNow.p * degreesPerRadian, 2) +
            "°   B0: " + fixed(obs.ephemNow.b0 * degreesPerRadian, 2) +
            "°   L0: " + fixed(obs.ephemNow.l0 * degreesPerRadian, 2) + "°\n";
    text += groupTable(obs);
    text += "Vyhodnocení kresby:\n" + asLines(evaluationReport(evaluateDrawing(obs)));
    text += "Kontrola údajů:\n" + asLines(checkData(obs, notEnteredText).report);
    text += "Index ISP: " + ispIndexText(obs) + "\n";
    return text;
}

}  // namespace

int runReport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor .zor"));
    const QStringList files = parseCommand(parser, QStringLiteral("report"), arguments);
    if (files.size() != 1) {
        throw CliError{QStringLiteral("report očekává právě jeden soubor: report FILE")};
    }
    const WalkedFile file(files.front());
    const std::size_t count = file.count();
    PrintedOutput out;
    printObservations(
        file, OrientationSource::Recompute,
        [count](const Observation& obs, std::size_t number, std::string& text) {
            if (number > 1) {
                text += "\n";
            }
            text += observationReport(obs, number, count);
        },
        out);
    out.flush();
    // A damaged file still has its walked observations printed; the damage shows in the exit
    // status.
    return file.exitStatus();
}

}  // namespace macularium::cli
