/*
 * Turns the settings of measured scans into lines of text and back. sidecarBytes writes one line
 * for each entry of the map it can keep on one line; readSidecar splits such lines and hands every
 * field after the first two to readField, which fills one ScanSettings with the help of the small
 * parsers above it. Angles are radians in memory and degrees in the text. A new setting needs both
 * a field in sidecarBytes and a branch in readField, since unknown names are skipped without a
 * word.
 */
#include "ui/document/scan_sidecar.hpp"

#include <QList>

#include <cmath>
#include <numbers>
#include <vector>

#include "astro/calendar.hpp"

namespace macularium::ui {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// QByteArray::number writes a decimal point whatever the locale, which leaves the comma free as
// separator: 1.5 and 20 become "1.5000,20.0000".
QByteArray numbers(std::initializer_list<double> values) {
    QByteArrayList texts;
    for (const double value : values) {
        texts.push_back(QByteArray::number(value, 'f', 4));
    }
    return texts.join(',');
}

// Comma-separated finite numbers, exactly as many as wanted; nothing otherwise.
std::optional<std::vector<double>> numbersOf(const QByteArray& text, std::size_t count) {
    const QByteArrayList parts = text.split(',');
    if (static_cast<std::size_t>(parts.size()) != count) {
        return std::nullopt;
    }
    std::vector<double> values;
    for (const QByteArray& part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    return values;
}

std::optional<ScanFileStamp> stampOf(const QByteArray& text) {
    const QByteArrayList parts = text.split(',');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    bool sizeOk = false;
    bool secondsOk = false;
    bool nanosOk = false;
    const ScanFileStamp stamp{parts[0].toLongLong(&sizeOk), parts[1].toLongLong(&secondsOk),
                              parts[2].toLong(&nanosOk)};
    // The seconds may be negative, while the nanoseconds must be a fraction of one second, 0 to
    // 999999999.
    if (!sizeOk || !secondsOk || !nanosOk || stamp.size < 0 || stamp.modifiedNanoseconds < 0 ||
        stamp.modifiedNanoseconds >= 1'000'000'000) {
        return std::nullopt;
    }
    return stamp;
}

// "fit,CX,CY,A,B,ANGLE" or "hand,…": the semi-axes positive, the major first, the angle in
// degrees.
void readLimb(const QByteArray& text, ScanSettings& settings) {
    const qsizetype comma = text.indexOf(',');
    const QByteArray how = text.left(comma);
    if (comma < 0 || (how != "fit" && how != "hand")) {
        return;
    }
    const auto values = numbersOf(text.mid(comma + 1), 5);
    if (!values) {
        return;
    }
    const auto& v = *values;
    // v holds CX, CY, A, B and ANGLE in that order. "fit,100,120,50,48,90" passes: 48 is above 0,
    // 50 is not below 48, 90 is below 180, and the angle becomes pi/2. Equal axes, a circle, pass
    // too. limb and limbByHand are set together after all the tests, so a refused field changes
    // neither.
    if (!(v[3] > 0.0) || v[2] < v[3] || v[4] < 0.0 || v[4] >= 180.0) {
        return;
    }
    settings.limb = scan::Ellipse({v[0], v[1]}, v[2], v[3], v[4] / degreesPerRadian);
    settings.limbByHand = how == "hand";
}

void readField(const QByteArray& field, ScanSettings& settings) {
    const qsizetype equals = field.indexOf('=');
    // Catches both a field without "=", where indexOf gives -1, and one with an empty name.
    if (equals <= 0) {
        return;
    }
    const QByteArray name = field.left(equals);
    const QByteArray value = field.mid(equals + 1);
    if (name == "file") {
        // A stamp that does not parse is stored as nothing, so it also clears one set by an
        // earlier field of the line.
        settings.file = stampOf(value);
    } else if (name == "limb") {
        readLimb(value, settings);
    } else if (name == "north") {
        if (const auto angle = numbersOf(value, 1)) {
            // Brings the angle into -180 to 180 degrees: 450 is stored as 90 degrees and 270 as
            // -90, both in radians.
            settings.northAngle =
                std::remainder((*angle)[0] / degreesPerRadian, 2.0 * std::numbers::pi);
        }
    } else if (name == "mark") {
        if (const auto v = numbersOf(value, 2)) {
            settings.northMark = scan::ImagePoint{(*v)[0], (*v)[1]};
        }
    } else if (name == "drift") {
        if (const auto v = numbersOf(value, 4)) {
            settings.driftLine = {{(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}};
        }
    } else if (name == "mirror") {
        settings.mirrored = value == "1";
    }
}

}  // namespace

// Zero-padded parts from the year down make the map's key order the order of time for four-digit
// years. The date counts its months from 0, hence the added 1. The observer goes in last, so that
// a "%1" in a name is not taken for a place still to be filled.
QString scanKeyOf(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    return QStringLiteral("%1-%2-%3 %4:%5 %6")
        .arg(ut.date.year, 4, 10, QChar(u'0'))
        .arg(ut.date.month + 1, 2, 10, QChar(u'0'))
        .arg(ut.date.day, 2, 10, QChar(u'0'))
        .arg(ut.hour, 2, 10, QChar(u'0'))
        .arg(ut.minute, 2, 10, QChar(u'0'))
        .arg(QString::fromStdString(obs.observer.toUtf8()));
}

QByteArray sidecarPathOf(const QByteArray& dataFile) {
    return dataFile + ".scans";
}

QByteArray sidecarBytes(const ScanList& scans) {
    QByteArray bytes;
    for (const auto& [key, scan] : scans) {
        // A tab or a line break in a key or a path would break the line apart.
        if (key.contains(u'\t') || key.contains(u'\n') || scan.path.contains(u'\t') ||
            scan.path.contains(u'\n') || scan.path.isEmpty()) {
            continue;
        }
        QByteArrayList fields{key.toUtf8(), scan.path.toUtf8()};
        if (scan.file) {
            fields.push_back("file=" + QByteArray::number(scan.file->size) + ',' +
                             QByteArray::number(scan.file->modifiedSeconds) + ',' +
                             QByteArray::number(scan.file->modifiedNanoseconds));
        }
        if (const auto& limb = scan.limb) {
            fields.push_back(QByteArray("limb=") + (scan.limbByHand ? "hand," : "fit,") +
                             numbers({limb->centre.x, limb->centre.y, limb->semiMajor,
                                      limb->semiMinor, limb->angle * degreesPerRadian}));
        }
        // North and mirroring are written for every scan that gets a line, the other settings only
        // when they are set.
        fields.push_back("north=" + QByteArray::number(scan.northAngle * degreesPerRadian, 'f', 6));
        if (const auto& mark = scan.northMark) {
            fields.push_back("mark=" + numbers({mark->x, mark->y}));
        }
        if (const auto& line = scan.driftLine) {
            fields.push_back(
                "drift=" + numbers({line->first.x, line->first.y, line->second.x, line->second.y}));
        }
        fields.push_back(QByteArray("mirror=") + (scan.mirrored ? "1" : "0"));
        bytes += fields.join('\t') + '\n';
    }
    return bytes;
}

ScanList readSidecar(const QByteArray& bytes) {
    ScanList scans;
    for (const QByteArray& line : bytes.split('\n')) {
        // Without this, the last field of a line ending in CR LF would keep the CR, and a mirror
        // value of "1" would no longer match.
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        const QByteArrayList fields = text.split('\t');
        if (fields.size() < 2 || fields[0].isEmpty() || fields[1].isEmpty()) {
            continue;
        }
        ScanSettings settings;
        settings.path = QString::fromUtf8(fields[1]);
        for (qsizetype i = 2; i < fields.size(); ++i) {
            readField(fields[i], settings);
        }
        // When a key occurs twice, the later line replaces the earlier one whole.
        scans[QString::fromUtf8(fields[0])] = std::move(settings);
    }
    return scans;
}

}  // namespace macularium::ui
