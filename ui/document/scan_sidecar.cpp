#include "ui/document/scan_sidecar.hpp"

#include <QList>

#include "astro/calendar.hpp"

namespace macularium::ui {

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

QByteArray sidecarBytes(const ScanPaths& scans) {
    QByteArray bytes;
    for (const auto& [key, path] : scans) {
        // A tab or a line break in a key or a path would break the line apart, and a carriage
        // return at its end would be read as the line's end.
        if (key.contains(u'\t') || key.contains(u'\n') || path.contains(u'\n') ||
            path.endsWith(u'\r') || path.isEmpty()) {
            continue;
        }
        bytes += key.toUtf8() + '\t' + path.toUtf8() + '\n';
    }
    return bytes;
}

ScanPaths readSidecar(const QByteArray& bytes) {
    ScanPaths scans;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype tab = text.indexOf('\t');
        if (tab <= 0 || tab + 1 >= text.size()) {
            continue;
        }
        scans[QString::fromUtf8(text.left(tab))] = QString::fromUtf8(text.mid(tab + 1));
    }
    return scans;
}

}  // namespace macularium::ui
