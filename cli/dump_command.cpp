/*
 * Prints the observations of one data file as a single JSON document on standard output. The frame
 * around the array and each observation come from separate JsonWriter objects, and their texts
 * join because each writer is first brought to the state in which the previous text ended.
 * printObservations walks the file and calls back per observation; the frame is closed after the
 * walk, and the walked file supplies the exit status.
 */
#include <QCommandLineParser>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/observation_text.hpp"
#include "cli/record_printing.hpp"
#include "core/record_layout.hpp"

namespace macularium::cli {

namespace {

void writeOrientation(JsonWriter& json, const char* name, const SolarOrientation& value) {
    json.key(name);
    json.beginObject();
    json.member("B0", value.b0);
    json.member("P", value.p);
    json.member("L0", value.l0);
    json.endObject();
}

// Values go out in the units they are held in: q in radians and vz as a fraction of the drawing's
// radius, whereas export turns them into degrees and centimetres.
void writeGroup(JsonWriter& json, const SpotGroup& group) {
    json.beginObject();
    json.member("number", group.number);
    json.member("q", group.q.toDouble());
    json.member("vz", group.vz.toDouble());
    json.member("l", group.l.toDouble());
    json.member("b", group.b.toDouble());
    json.member("rho", group.rho.toDouble());
    json.member("spots", shownSpots(group.spots));
    json.member("centralSpots", shownSpots(group.centralSpots));
    json.endObject();
}

void writeObservation(JsonWriter& json, const Observation& obs) {
    json.beginObject();
    json.member("generation", recordLayout(obs.generation).name);
    json.member("groupCount", static_cast<int>(obs.groupCount()));
    json.member("day", obs.date.day);
    json.member("year", obs.date.year);
    json.member("month", obs.date.month);
    json.member("hour", obs.time.hour);
    json.member("minute", obs.time.minute);
    // A pair told apart by position alone: the zone offset first, then summer time.
    json.key("timeExtra");
    json.beginArray();
    json.value(obs.time.zoneOffset);
    json.value(obs.time.summerTime);
    json.endArray();
    json.member("observer", obs.observer.toUtf8());
    json.member("radius", obs.radius.toDouble());
    json.member("sidcConditions", obs.sidcConditions);
    json.member("ispConditions", obs.ispConditions);
    json.member("gr", obs.gr);
    json.member("grfp", obs.grfp);
    json.member("grf", obs.grf);
    json.member("efp", obs.efp);
    json.member("ef", obs.ef);
    json.member("ispIndex", obs.ispIndex);
    json.member("rotation", obs.rotation);
    json.member("julianDate", obs.julianDate);
    writeOrientation(json, "ephemNow", obs.ephemNow);
    writeOrientation(json, "ephemDay0", obs.ephemDay0);
    writeOrientation(json, "ephemDay1", obs.ephemDay1);
    json.key("groups");
    json.beginArray();
    for (const SpotGroup& group : obs.groups) {
        writeGroup(json, group);
    }
    json.endArray();
    json.endObject();
}

}  // namespace

int runDump(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor .zor"));
    const QCommandLineOption asStored(
        QStringLiteral("as-stored"),
        QStringLiteral("orientace tak, jak je v souboru (bez přepočtu z data a času)"));
    parser.addOption(asStored);
    const QStringList files = parseCommand(parser, QStringLiteral("dump"), arguments);
    if (files.size() != 1) {
        throw CliError{QStringLiteral("dump očekává právě jeden soubor: dump [--as-stored] FILE")};
    }
    const WalkedFile file(files.front());
    PrintedOutput out;
    JsonWriter json;
    json.beginObject();
    json.key("observations");
    json.beginArray();
    // The opening has to be out before the walk prints the first observation; clearing the text
    // keeps it from being printed again with the closing brackets.
    out.print(json.text());
    json.clearText();
    printObservations(
        file, parser.isSet(asStored) ? OrientationSource::AsStored : OrientationSource::Recompute,
        [](const Observation& obs, std::size_t number, std::string& text) {
            // Each observation by a writer of its own, opened where the others leave off.
            JsonWriter piece;
            // Repeating the frame's opening gives this writer the same nesting depth, so its
            // indentation matches; the opening itself is then dropped from its text.
            piece.beginObject();
            piece.key("observations");
            piece.beginArray();
            // Observation 1 follows the bracket directly; from number 2 on the array counts as
            // already filled, so the piece starts with a comma.
            if (number > 1) {
                piece.holdsValues();
            }
            piece.clearText();
            writeObservation(piece, obs);
            text += piece.text();
        },
        out);
    // The frame's own writer saw none of the observations. Marked as filled, the array closes with
    // its bracket on a new line; with a count of 0 it stays "[]".
    if (file.count() > 0) {
        json.holdsValues();
    }
    json.endArray();
    json.endObject();
    out.print(json.text());
    out.flush();
    return file.exitStatus();
}

}  // namespace macularium::cli
