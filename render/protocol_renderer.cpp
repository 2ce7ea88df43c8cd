/*
 * Draws the observation protocol, a page with a header, the solar disk at its true radius with the
 * grid and the measured groups, and a table, and writes it as a PDF. protocolPdf gets the paper
 * from protocolPageLayout; paintProtocol then measures the font, ProtocolLayout::forPage turns the
 * sizes into device units, and renderProtocol lets ProtocolPainter draw the parts through a
 * Canvas. The paper is chosen from reserved millimetres but the text is placed by line heights, so
 * a change to one must be checked against the other. renderGrid does not depend on the page: its
 * caller says where points go.
 */
#include "render/protocol_renderer.hpp"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/heliographic_grid.hpp"
#include "core/decimal_text.hpp"
#include "render/canvas.hpp"
#include "render/drawing_layout.hpp"
#include "render/finished_painting.hpp"
#include "render/painter_canvas.hpp"

namespace macularium::render {

namespace {

// Millimetres of the page. The margins suit common printers; the room round the disk takes the
// marks and their letters; the header and the table have their room reserved whatever they hold.
constexpr double marginMm = 8.0;
// The axis stub with its dot reaches 6.0 + 0.8 = 6.8 mm beyond the limb and has to stay within
// this.
constexpr double markRoomMm = 7.0;
constexpr double headerMm = 22.0;
// forPage puts a blank line and three table rows here, so four line heights have to fit; the
// header's room likewise takes four.
constexpr double tableMm = 24.0;
constexpr double tickMm = 3.0;
constexpr double axisStubMm = 6.0;
constexpr double markerRadiusMm = 1.2;

// Pen widths, mm: the limb and the axis, the equator and the central meridian, the other grid
// lines, the marks and the table.
constexpr double limbPenMm = 0.35;
constexpr double mainGridPenMm = 0.3;
constexpr double gridPenMm = 0.12;
constexpr double markPenMm = 0.25;

constexpr int tableColumns = 21;  // the label column and 20 groups

const QColor black{0, 0, 0};
const QColor white{255, 255, 255};
const QColor hollow{Qt::transparent};

// Smallest first: protocolPageLayout takes the first paper that fits, and protocolRadiusMessage
// names the last as the largest.
const std::array papers{QPageSize::A4, QPageSize::A3};

// The largest radius (mm) a paper takes in portrait.
double largestRadiusMm(QPageSize::PageSizeId paper) {
    // A4 leaves 210 - 16 - 14 = 180 mm across and 297 - 16 - 22 - 24 - 14 = 221 mm down, so the
    // width decides and the radius is at most 90 mm. A3 gives 267 mm across and 133.5 mm.
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    const double across = size.width() - 2.0 * marginMm - 2.0 * markRoomMm;
    const double down = size.height() - 2.0 * marginMm - headerMm - tableMm - 2.0 * markRoomMm;
    return std::min(across, down) / 2.0;
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString degreesText(double radians) {
    return text(oneDecimal(radians * degreesPerRadian)) + QStringLiteral("°");
}

QString centimetres(double value) {
    return QString::number(value, 'f', 2);
}

// Draws the parts of one page. It keeps references only, so the canvas and the layout must outlive
// it. Each part sets the pen width and the brush it needs, as those left by the part before still
// hold; the pen colour comes from renderProtocol and the text colours from header.
class ProtocolPainter {
 public:
    ProtocolPainter(Canvas& canvas, const ProtocolLayout& layout)
        : canvas_(canvas), layout_(layout) {}

    int mm(double millimetres) const { return roundToInt(millimetres * layout_.unitsPerMm); }

    // A point of the disk in units of R, y upwards.
    QPoint onDisk(DiskPoint point) const {
        // Device y grows downwards, so y is subtracted: the point (0, 1) lands on the top of the
        // limb.
        return {layout_.centreX + roundToInt(point.x * layout_.radius),
                layout_.centreY - roundToInt(point.y * layout_.radius)};
    }

    void line(QPoint from, QPoint to) {
        canvas_.moveTo(from);
        canvas_.lineTo(to);
    }

    void header(const Observation& obs) {
        canvas_.setTextColor(black);
        canvas_.setBackgroundColor(white);
        const UtDateTime ut = utDateTime(obs.date, obs.time);
        const QString observer = text(obs.observer.toUtf8());
        // The observer's name is filled in last, so a "%1" typed in it is not taken for a place to
        // fill. An empty name leaves a line to write on.
        canvas_.textOut(
            {0, 0},
            QStringLiteral("Protokol pozorování Slunce   %1  %2:%3 UT   pozorovatel: %4")
                .arg(text(dateText(ut.date)).trimmed())
                .arg(ut.hour)
                .arg(ut.minute, 2, 10, QChar(u'0'))
                .arg(observer.isEmpty() ? QStringLiteral("____________________") : observer));
        canvas_.textOut({0, layout_.lineHeight},
                        QStringLiteral("JD %1   rotace %2   P %3   B0 %4   L0 %5   R %6 cm")
                            .arg(QString::number(obs.julianDate, 'f', 5))
                            .arg(obs.rotation)
                            .arg(degreesText(obs.ephemNow.p), degreesText(obs.ephemNow.b0),
                                 degreesText(obs.ephemNow.l0), centimetres(obs.radius.toDouble())));
        canvas_.textOut({0, 2 * layout_.lineHeight},
                        QStringLiteral("Síť po 10° pro B0 a P okamžiku pozorování; silněji rovník "
                                       "a centrální poledník L0; tečka na severním konci osy "
                                       "rotace."));
    }

    void disk() {
        const int cx = layout_.centreX;
        const int cy = layout_.centreY;
        const int r = layout_.radius;
        canvas_.setPenWidth(mm(limbPenMm));
        canvas_.setBrush(white);
        canvas_.ellipse({cx - r, cy - r, cx + r, cy + r});
    }

    void grid(const SolarOrientation& orientation) {
        renderGrid(
            canvas_, orientation, [this](DiskPoint point) { return onDisk(point); }, mm(gridPenMm),
            mm(mainGridPenMm));
    }

    // The ends of the rotation axis, turned by P, outside the limb; a dot marks the north end.
    void axis(double p) {
        const double r = layout_.radius;
        const double outer = r + mm(axisStubMm);
        // The point at a distance from the centre along the axis, sign 1 for the north end and -1
        // for the south. P is in radians and turns the north end from the top towards the right:
        // at 30° it lies 0.5 of the distance right and 0.87 up.
        const auto at = [&](double distance, double sign) {
            return QPoint(layout_.centreX + roundToInt(sign * std::sin(p) * distance),
                          layout_.centreY - roundToInt(sign * std::cos(p) * distance));
        };
        canvas_.setPenWidth(mm(limbPenMm));
        line(at(r, 1.0), at(outer, 1.0));
        line(at(r, -1.0), at(outer, -1.0));
        const QPoint north = at(outer, 1.0);
        const int dot = mm(0.8);
        canvas_.setBrush(black);
        canvas_.ellipse({north.x() - dot, north.y() - dot, north.x() + dot, north.y() + dot});
    }

    // The sky's directions as the drawing shows them: N up, S down, W left, E right.
    void cardinalMarks() {
        const int cx = layout_.centreX;
        const int cy = layout_.centreY;
        const int r = layout_.radius;
        const int tick = mm(tickMm);
        const int gap = mm(0.5);
        canvas_.setPenWidth(mm(markPenMm));
        line({cx, cy - r}, {cx, cy - r - tick});
        line({cx, cy + r}, {cx, cy + r + tick});
        line({cx - r, cy}, {cx - r - tick, cy});
        line({cx + r, cy}, {cx + r + tick, cy});
        // Text is placed by its upper left corner: N is therefore raised by a whole line and W
        // moved left by a letter's width, while S and E start right at the gap.
        const int halfLetter = layout_.letterWidth / 2;
        const int halfLine = layout_.lineHeight / 2;
        canvas_.textOut({cx - halfLetter, cy - r - tick - gap - layout_.lineHeight},
                        QStringLiteral("N"));
        canvas_.textOut({cx - halfLetter, cy + r + tick + gap}, QStringLiteral("S"));
        canvas_.textOut({cx - r - tick - gap - layout_.letterWidth, cy - halfLine},
                        QStringLiteral("W"));
        canvas_.textOut({cx + r + tick + gap, cy - halfLine}, QStringLiteral("E"));
    }

    // Each group where it was measured, as on the drawing: a ring round the point, its number
    // beside it.
    void markers(const Observation& obs) {
        const int ring = mm(markerRadiusMm);
        canvas_.setPenWidth(mm(mainGridPenMm));
        // The brush left by axis is black and would fill the rings.
        canvas_.setBrush(hollow);
        for (const SpotGroup& group : obs.groups) {
            const double q = group.q.toDouble();
            // vz is the distance from the centre in radii and q the angle from the top towards the
            // right, in radians: vz 0.5 with q a quarter turn lies half a radius right of the
            // centre.
            const double distance = group.vz.toDouble() * layout_.radius;
            const int x = layout_.centreX + roundToInt(std::sin(q) * distance);
            const int y = layout_.centreY - roundToInt(std::cos(q) * distance);
            canvas_.ellipse({x - ring, y - ring, x + ring, y + ring});
            canvas_.textOut({x + ring + mm(0.3), y - ring - layout_.lineHeight},
                            QString::number(group.number));
        }
    }

    // Number, b and l of every group in columns below the disk.
    void table(const Observation& obs) {
        if (obs.groups.empty()) {
            return;
        }
        const int w = layout_.columnWidth;
        const int h = layout_.lineHeight;
        const int top = layout_.tableTop;
        const int pad = mm(0.4);
        const auto row = [&](int index, const QString& label, const auto& value) {
            canvas_.textOut({pad, top + index * h}, label);
            // Groups count from 1 here, so i is also the group's column, after the labels in
            // column 0.
            for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
                canvas_.textOut({static_cast<int>(i) * w + pad, top + index * h},
                                value(obs.group(i)));
            }
        };
        row(0, QStringLiteral("Číslo"),
            [](const SpotGroup& g) { return QString::number(g.number); });
        row(1, QStringLiteral("b"),
            [](const SpotGroup& g) { return text(oneDecimal(g.b.toDouble())); });
        row(2, QStringLiteral("l"),
            [](const SpotGroup& g) { return text(oneDecimal(g.l.toDouble())); });

        // One column more than there are groups, for the labels: three groups end at 4w and take
        // five vertical rules.
        const int right = static_cast<int>(obs.groupCount() + 1) * w;
        canvas_.setPenWidth(mm(markPenMm));
        for (int j = 0; j <= 3; ++j) {
            line({0, top + j * h}, {right, top + j * h});
        }
        for (std::size_t i = 0; i <= obs.groupCount() + 1; ++i) {
            const int x = static_cast<int>(i) * w;
            line({x, top}, {x, top + 3 * h});
        }
    }

 private:
    Canvas& canvas_;
    const ProtocolLayout& layout_;
};

}  // namespace

void renderGrid(Canvas& canvas, const SolarOrientation& orientation,
                const std::function<QPoint(DiskPoint)>& place, int penWidth, int mainPenWidth) {
    const double l0 = orientation.l0 * degreesPerRadian;
    for (const GridLine& gridLine : heliographicGrid(orientation)) {
        // The longitude of the centre has been through radians and back, so it is compared with a
        // tolerance. The remainder drops whole turns: 0° and 360° count as the same meridian.
        const bool emphasised = gridLine.kind == GridLine::Kind::Parallel
                                    ? gridLine.degrees == 0.0
                                    : std::abs(std::remainder(gridLine.degrees - l0, 360.0)) < 1e-9;
        canvas.setPenWidth(emphasised ? mainPenWidth : penWidth);
        // Each piece is a stroke of its own, with no line drawn across the gap to the next. A
        // piece must hold at least one point.
        for (const auto& piece : gridLine.pieces) {
            canvas.moveTo(place(piece.front()));
            for (auto point = piece.begin() + 1; point != piece.end(); ++point) {
                canvas.lineTo(place(*point));
            }
        }
    }
}

std::optional<QPageLayout> protocolPageLayout(double radiusCm) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radiusCm > 0.0)) {
        return std::nullopt;
    }
    // The disk is never scaled to the paper: 9.0 cm still goes on A4, 9.1 cm takes A3, and 13.4 cm
    // gets no layout.
    for (const QPageSize::PageSizeId paper : papers) {
        // A radius stored as a six-byte real lies a few 1e-12 mm off what was typed: 13.35 cm
        // fits where 13.35 cm is the largest.
        constexpr double roundingMm = 1e-6;
        if (radiusCm * 10.0 <= largestRadiusMm(paper) + roundingMm) {
            return QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                               QMarginsF(marginMm, marginMm, marginMm, marginMm),
                               QPageLayout::Millimeter);
        }
    }
    return std::nullopt;
}

QString protocolRadiusMessage(double radiusCm) {
    if (!(radiusCm > 0.0)) {
        return QStringLiteral("Protokol nelze vytisknout: poloměr R musí být větší než 0 cm.");
    }
    // The limit is cut down, not rounded, to a tenth of a millimetre, so the message never names a
    // radius that does not fit: 133.5 mm gives 13.35 cm.
    return QStringLiteral(
               "Protokol o poloměru R = %1 cm se nevejde ani na list A3 (největší "
               "poloměr je %2 cm). Disk se při tisku nezmenšuje.")
        .arg(centimetres(radiusCm))
        .arg(centimetres(std::floor(largestRadiusMm(papers.back()) * 10.0) / 100.0));
}

ProtocolLayout ProtocolLayout::forPage(int printableWidth, double dotsPerInch, double radiusCm,
                                       int lineHeight, int letterWidth) {
    ProtocolLayout layout;
    // Device units per millimetre: 1200 dpi gives 47.24, so a radius of 9 cm becomes 4252 units.
    layout.unitsPerMm = dotsPerInch / 25.4;
    layout.radius = roundToInt(radiusCm * 10.0 * layout.unitsPerMm);
    layout.markRoom = roundToInt(markRoomMm * layout.unitsPerMm);
    layout.lineHeight = lineHeight;
    layout.letterWidth = letterWidth;
    layout.centreX = printableWidth / 2;
    // Three header lines and one blank above the marks.
    layout.centreY = 4 * lineHeight + layout.markRoom + layout.radius;
    layout.tableTop = layout.centreY + layout.radius + layout.markRoom + lineHeight;
    // The whole-number division rounds down, so the label column and 20 groups stay within the
    // printable width.
    layout.columnWidth = printableWidth / tableColumns;
    return layout;
}

// The order matters: header sets the text colours that later parts rely on, and the disk is filled
// with white, so it must be drawn before the grid and the markers it would otherwise cover.
void renderProtocol(Canvas& canvas, const ProtocolLayout& layout, const Observation& obs) {
    ProtocolPainter page(canvas, layout);
    canvas.setPen(black);
    page.header(obs);
    page.disk();
    page.grid(obs.ephemNow);
    page.axis(obs.ephemNow.p);
    page.cardinalMarks();
    page.markers(obs);
    page.table(obs);
}

void paintProtocol(QPainter& painter, const Observation& obs) {
    // The font is set before its metrics are taken, as the line height and letter width place all
    // the text. For a PDF writer the device's width leaves out the margins, so the layout's x = 0
    // is the left margin's edge.
    QFont font = painter.font();
    font.setPointSizeF(8.0);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QPaintDevice& device = *painter.device();
    const ProtocolLayout layout =
        ProtocolLayout::forPage(device.width(), device.logicalDpiX(), obs.radius.toDouble(),
                                metrics.height(), metrics.horizontalAdvance(u'W'));
    PainterCanvas canvas(painter);
    renderProtocol(canvas, layout, obs);
}

std::optional<QByteArray> protocolPdf(const Observation& obs) {
    // A radius that no paper takes gives no PDF; protocolRadiusMessage has the words for it.
    const auto pageLayout = protocolPageLayout(obs.radius.toDouble());
    if (!pageLayout) {
        return std::nullopt;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's life before the data is returned.
        QPdfWriter writer(&buffer);
        // The resolution has to be set before painting begins, as forPage reads it from the
        // device. It makes the thinnest pen, 0.12 mm, about 5.7 units wide, so rounding to whole
        // units changes it little.
        writer.setResolution(1200);
        writer.setPageLayout(*pageLayout);
        writer.setCreator(QStringLiteral("Macularium"));
        writer.setTitle(QStringLiteral("Protokol pozorování Slunce"));
        paintFinished(writer, [&obs](QPainter& painter) { paintProtocol(painter, obs); });
    }
    return data;
}

}  // namespace macularium::render
