/*
 * Gives GoogleTest short texts for the Qt values that the widget tests compare.
 */
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt values in GoogleTest's messages; found by argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}
inline void PrintTo(QPoint p, std::ostream* out) {
    *out << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(QSize s, std::ostream* out) {
    *out << s.width() << " x " << s.height();
}
// Printed as top left corner and size, not as two corners: a rectangle from (-1, -1) to (600, 31)
// reads "(-1, -1) 602 x 33".
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << '(' << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
// Alpha is left out, so colours that differ only in alpha print alike.
inline void PrintTo(const QColor& c, std::ostream* out) {
    *out << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}
