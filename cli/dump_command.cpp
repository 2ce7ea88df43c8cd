#include <QCommandLineParser>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/json_writer.hpp"

namespace macularium::cli {

namespace {

const char* generationName(Generation generation) {
    switch (generation) {
        case Generation::Zor5:
            return "ZOR5";
        case Generation::Zor4:
            return "ZOR4";
        case Generation::Unmarked:
            return "unmarked";
    }
    return "";
}

void writeOrientation(JsonWriter& json, const char* name, const SolarOrientation& value) {
    json.key(name);
    json.beginObject();
    json.key("B0");
    json.value(value.b0);
    json.key("P");
    json.value(value.p);
    json.key("L0");
    json.value(value.l0);
    json.endObject();
}

void writeGroup(JsonWriter& json, const SpotGroup& group) {
    json.beginObject();
    json.key("number");
    json.value(group.number);
    json.key("q");
    json.value(group.q.toDouble());
    json.key("vz");
    json.value(group.vz.toDouble());
    json.key("l");
    json.value(group.l.toDouble());
    json.key("b");
    json.value(group.b.toDouble());
    json.key("rho");
    json.value(group.rho.toDouble());
    json.key("spots");
    json.value(group.spots);
    json.key("centralSpots");
    json.value(group.centralSpots);
    json.endObject();
}

void writeObservation(JsonWriter& json, const Observation& obs) {
    json.beginObject();
    json.key("generation");
    json.value(generationName(obs.generation));
    json.key("groupCount");
    json.value(static_cast<int>(obs.groupCount()));
    json.key("day");
    json.value(obs.date.day);
    json.key("year");
    json.value(obs.date.year);
    json.key("month");
    json.value(obs.date.month);
    json.key("hour");
    json.value(obs.time.hour);
    json.key("minute");
    json.value(obs.time.minute);
    json.key("timeExtra");
    json.beginArray();
    json.value(obs.time.zoneOffset);
    json.value(obs.time.summerTime);
    json.endArray();
    json.key("observer");
    json.value(obs.observer.toUtf8());
    json.key("radius");
    json.value(obs.radius.toDouble());
    json.key("sidcConditions");
    json.value(obs.sidcConditions);
    json.key("ispConditions");
    json.value(obs.ispConditions);
    json.key("gr");
    json.value(obs.gr);
    json.key("grfp");
    json.value(obs.grfp);
    json.key("grf");
    json.value(obs.grf);
    json.key("efp");
    json.value(obs.efp);
    json.key("ef");
    json.value(obs.ef);
    json.key("ispIndex");
    json.value(obs.ispIndex);
    json.key("rotation");
    json.value(obs.rotation);
    json.key("julianDate");
    json.value(obs.julianDate);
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
    if (!parser.parse(QStringList{QStringLiteral("dump")} + arguments)) {
        throw CliError{parser.errorText()};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        throw CliError{QStringLiteral("dump očekává právě jeden soubor: dump [--as-stored] FILE")};
    }
    const LoadedFile loaded =
        loadDataFile(files.front(), parser.isSet(asStored) ? OrientationSource::AsStored
                                                           : OrientationSource::Recompute);

    JsonWriter json;
    json.beginObject();
    json.key("observations");
    json.beginArray();
    for (const Observation& obs : loaded.contents.list) {
        writeObservation(json, obs);
    }
    json.endArray();
    json.endObject();
    writeStdout(json.text());
    return loaded.exitStatus();
}

}  // namespace macularium::cli
