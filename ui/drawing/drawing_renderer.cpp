/*
 * Draws one observation onto a Canvas in layers, in the order fixed by renderDrawing, each painted
 * over those before it. The helpers share the canvas's pen, brush and colours and do not restore
 * them, so some rely on what an earlier one has set. paintDrawing runs the same steps on a
 * QPainter, and the last three functions describe an observation or a group in a short text.
 * Angles arrive in radians and are shown in degrees.
 */
#include "ui/drawing/drawing_renderer.hpp"

#include <QPainter>

#include <cmath>
#include <numbers>

#include "astro/calendar.hpp"
#include "core/number_entry.hpp"
#include "ui/drawing/canvas.hpp"
#include "ui/drawing/painter_canvas.hpp"

namespace macularium::ui {

namespace {

const QColor black{0, 0, 0};
const QColor white{255, 255, 255};
const QColor diskFill{255, 255, 175};
const QColor headerBackground{240, 240, 240};
const QColor axisMarks{0, 255, 0};

// Columns of the group table: the label column, 20 groups; rows of 15 pixels.
constexpr int tableColumns = 21;
constexpr int rowHeight = 15;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString degreesText(double radians) {
    return text(oneDecimal(radians * 180.0 / std::numbers::pi));
}

QPoint at(int x, int y) {
    return {x, y};
}

void line(Canvas& canvas, QPoint from, QPoint to) {
    canvas.moveTo(from);
    canvas.lineTo(to);
}

// A circle of radius 10 with its letter.
void axisMark(Canvas& canvas, QPoint centre, QPoint letterAt, const QString& letter) {
    canvas.ellipse({centre.x() - 10, centre.y() - 10, centre.x() + 10, centre.y() + 10});
    canvas.textOut(letterAt, letter);
}

// Needs the white text colour set by renderDrawing, but sets brush and background itself for each
// group, so that the text blends into its cell. Group i is drawn in column i, which lets a column
// found by tableColumnAt serve as a group index.
void drawGroups(Canvas& canvas, const DrawingLayout& layout, const Observation& obs,
                std::size_t selectedGroup, int height) {
    const int cx = layout.centreX;
    const int cy = layout.centreY;
    const int r = layout.diskRadius;
    const int w = layout.columnWidth;
    for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
        const SpotGroup& group = obs.group(i);
        const QColor colour = i == selectedGroup ? black : groupColour(i);
        canvas.setBrush(colour);
        canvas.setBackgroundColor(colour);

        const double q = group.q.toDouble();
        // vz is a fraction of the disk's radius, and q an angle from the top, turning to the
        // right. With the centre at 320,215, radius 172, q of 90 degrees and vz 0.5, the distance
        // is 86 and the spot's centre 406,215.
        const double distance = group.vz.toDouble() * r;
        const int x = cx + roundToInt(std::sin(q) * distance);
        const int y = cy - roundToInt(std::cos(q) * distance);
        canvas.ellipse({x - 5, y - 5, x + 5, y + 5});

        const int left = w * static_cast<int>(i) + 5;
        canvas.rectangle({left, height - tableHeight, left + w, height});
        canvas.textOut(at(left, height - 45), QStringLiteral("%1").arg(group.number, 2));
        canvas.textOut(at(left, height - 30), text(oneDecimal(group.b.toDouble())));
        canvas.textOut(at(left, height - 15), text(oneDecimal(group.l.toDouble())));
    }
    // Fills the column after the last group with white; without groups that is column 1. The extra
    // pixel on the right takes in the next grid line, and the bottom edge falls below the client
    // area, out of sight.
    const int blank = w * static_cast<int>(obs.groupCount() + 1) + 5;
    canvas.setBrush(white);
    canvas.rectangle({blank, height - tableHeight, blank + w + 1, height + 5});
}

void drawHeader(Canvas& canvas, const Observation& obs) {
    canvas.setBackgroundColor(headerBackground);
    canvas.setTextColor(black);
    const auto row = [&](int y, const QString& label, const QString& value) {
        canvas.textOut(at(5, y), label);
        canvas.textOut(at(20, y), value);
    };
    row(0, QStringLiteral("O:"), text(obs.observer.toUtf8()));
    // left cuts instead of rounding: 2452644.87986111 is shown as 2452644.87.
    row(20, QStringLiteral("J:"), QString::number(obs.julianDate, 'f', 8).left(10));
    row(40, QStringLiteral("R:"), QString::number(obs.rotation));
    row(60, QStringLiteral("L:"), degreesText(obs.ephemNow.l0));
    row(80, QStringLiteral("B:"), degreesText(obs.ephemNow.b0));
    row(100, QStringLiteral("P:"), degreesText(obs.ephemNow.p));
}

// A tick at every degree of the limb, longer at every fifth.
void drawLimbScale(Canvas& canvas, const DrawingLayout& layout) {
    const int cx = layout.centreX;
    const int cy = layout.centreY;
    // k 0 is at the bottom, since dy is added to a y that grows downwards, and k 360 repeats that
    // tick.
    for (int k = 0; k <= 360; ++k) {
        const double a = k * std::numbers::pi / 180.0;
        const int dx = roundToInt(std::sin(a) * layout.diskRadius);
        const int dy = roundToInt(std::cos(a) * layout.diskRadius);
        const double length = k % 5 == 0 ? 1.1 : 1.05;
        // With radius 172 the tick at k 0 runs from 172 to 189 below the centre, while the one at
        // k 1 ends at 181.
        line(canvas, at(cx + dx, cy + dy),
             at(cx + roundToInt(length * dx), cy + roundToInt(length * dy)));
    }
}

// The upright line ends at 1.1 radii, short of the N at 1.2, and none runs below the centre. The
// letters stand on the background colour left by drawHeader.
void drawScreenAxes(Canvas& canvas, const DrawingLayout& layout) {
    const int cx = layout.centreX;
    const int cy = layout.centreY;
    const int across = roundToInt(1.2 * layout.diskRadius);
    const int up = roundToInt(1.1 * layout.diskRadius);
    line(canvas, at(cx - across, cy), at(cx + across, cy));
    line(canvas, at(cx, cy), at(cx, cy - up));
    canvas.textOut(at(cx - across, cy - 8), QStringLiteral("W"));
    canvas.textOut(at(cx + across, cy - 8), QStringLiteral("E"));
    canvas.textOut(at(cx - 5, cy + up), QStringLiteral("S"));
    canvas.textOut(at(cx - 5, cy - across), QStringLiteral("N"));
}

// The rotation axis turned by P with its poles, and the equator's ends at right angles to it.
void drawSolarAxes(Canvas& canvas, const DrawingLayout& layout, double p) {
    const int cx = layout.centreX;
    const int cy = layout.centreY;
    const double r = layout.diskRadius;
    // (ax, ay) leads to the south end, as y grows downwards, and its opposite to the north. With p
    // 0 and radius 172 it is (0, 206); a small positive p swings N towards the screen's E.
    const int ax = roundToInt(std::sin(-p) * 1.2 * r);
    const int ay = roundToInt(std::cos(-p) * 1.2 * r);
    line(canvas, at(cx + ax, cy + ay), at(cx - ax, cy - ay));

    canvas.setBrush(axisMarks);
    canvas.setBackgroundColor(axisMarks);
    axisMark(canvas, at(cx + ax, cy + ay), at(cx + ax - 5, cy + ay - 8), QStringLiteral("S"));
    axisMark(canvas, at(cx - ax, cy - ay), at(cx - ax - 4, cy - ay - 8), QStringLiteral("N"));

    // (-ay, ax) is the axis turned by a quarter. Dividing by 1.2 leads back to the limb, 206 to
    // 172, so the equator is drawn only outside the disk. The marks come after the lines and cover
    // their outer ends.
    line(canvas, at(cx - ay, cy + ax), at(cx - roundToInt(ay / 1.2), cy + roundToInt(ax / 1.2)));
    line(canvas, at(cx + ay, cy - ax), at(cx + roundToInt(ay / 1.2), cy - roundToInt(ax / 1.2)));
    axisMark(canvas, at(cx - ay, cy + ax), at(cx - ay - 4, cy + ax - 8), QStringLiteral("W"));
    axisMark(canvas, at(cx + ay, cy - ax), at(cx + ay - 7, cy - ax - 8), QStringLiteral("E"));
}

// Runs last, so the grid lies over the groups' cells; its text is black because drawHeader left it
// so. The offsets 45, 30 and 15 are the tops of the three rows and must change together with
// rowHeight and tableHeight.
void drawTableFrame(Canvas& canvas, const DrawingLayout& layout, int height) {
    canvas.setBrush(white);
    canvas.setBackgroundColor(white);
    canvas.textOut(at(0, height - 45), QStringLiteral("Číslo"));
    canvas.textOut(at(0, height - 30), QStringLiteral("b:"));
    canvas.textOut(at(0, height - 15), QStringLiteral("l:"));

    const int w = layout.columnWidth;
    for (int i = 1; i <= tableColumns; ++i) {
        line(canvas, at(w * i + 5, height - tableHeight), at(w * i + 5, height));
    }
    for (int j = 1; j <= 3; ++j) {
        line(canvas, at(0, height - rowHeight * j),
             at(tableColumns * w + 5, height - rowHeight * j));
    }
}

}  // namespace

QColor groupColour(std::size_t index) {
    const auto i = static_cast<int>(index);
    // The remainders keep each part within 0 to 255: group 1 gets 150,66,45, and group 4, whose
    // red would be 300, gets 44,132,90.
    return {(50 * i + 100) % 256, (22 * i + 44) % 256, (15 * i + 30) % 256};
}

void renderDrawing(Canvas& canvas, const DrawingLayout& layout, const Observation& obs,
                   std::size_t selectedGroup, int clientHeight) {
    canvas.setPen(black);
    const int r = layout.diskRadius;
    canvas.setBrush(diskFill);
    canvas.ellipse(
        {layout.centreX - r, layout.centreY - r, layout.centreX + r, layout.centreY + r});
    canvas.setTextColor(white);

    drawGroups(canvas, layout, obs, selectedGroup, clientHeight);
    drawHeader(canvas, obs);
    drawLimbScale(canvas, layout);
    drawScreenAxes(canvas, layout);
    drawSolarAxes(canvas, layout, obs.ephemNow.p);
    drawTableFrame(canvas, layout, clientHeight);
}

void paintDrawing(QPainter& painter, QSize clientSize, const DrawingLayout& layout,
                  const Observation& obs, std::size_t selectedGroup) {
    // The layers do not cover the whole area, so without this fill old pixels would show between
    // them.
    painter.fillRect(QRect(QPoint(0, 0), clientSize), Qt::white);
    PainterCanvas canvas(painter);
    renderDrawing(canvas, layout, obs, selectedGroup, clientSize.height());
}

QString groupSummary(const Observation& obs, std::size_t index) {
    // The index is not checked here; the caller passes one that exists. vz becomes a length
    // through the observation's radius: 0.5 of 12 cm is 6 cm.
    const SpotGroup& group = obs.group(index);
    return QStringLiteral("Skupina %1: Q %2°, VZ %3 cm, b %4°, l %5°, skvrn %6, v centru %7")
        .arg(QString::number(group.number), degreesText(group.q.toDouble()),
             text(oneDecimal(group.vz.toDouble() * obs.radius.toDouble())),
             text(oneDecimal(group.b.toDouble())), text(oneDecimal(group.l.toDouble())),
             QString::number(group.spots), QString::number(group.centralSpots));
}

QString observationMoment(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    const auto twoWide = [](int value) { return QStringLiteral("%1").arg(value, 2); };
    return QStringLiteral("%1 %2:%3 UT")
        .arg(text(dateText(ut.date)), twoWide(ut.hour), twoWide(ut.minute));
}

QString drawingCaption(const Observation& obs) {
    return QStringLiteral("Macularium ") + observationMoment(obs);
}

}  // namespace macularium::ui
