#include <QPageSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "astro/heliographic_grid.hpp"
#include "astro/reduction.hpp"
#include "core/decimal_text.hpp"
#include "core/observation.hpp"
#include "render/protocol_renderer.hpp"
#include "tests/render/recording_canvas.hpp"
#include "tests/ui/support/qt_printers.hpp"

namespace macularium::render {
namespace {

using test::RecordingCanvas;

constexpr double rad = std::numbers::pi / 180.0;

// The printable width of A3 at 1200 dpi, with a font 200 units high.
ProtocolLayout a3Layout(double radiusCm, double dpi = 1200.0) {
    return ProtocolLayout::forPage(static_cast<int>(281.0 / 25.4 * dpi), dpi, radiusCm,
                                   static_cast<int>(dpi / 6.0), static_cast<int>(dpi / 8.0));
}

Observation observationWith(double b0, double p, double l0, double radiusCm = 12.5) {
    Observation obs;
    obs.ephemNow = {b0 * rad, p * rad, l0 * rad};
    obs.radius = *Real48::fromDouble(radiusCm);
    return obs;
}

// A group as measured: number, position angle (radians) and distance; reduced later.
SpotGroup measured(std::size_t number, double q, double vz) {
    SpotGroup group;
    group.number = static_cast<std::uint16_t>(number);
    group.q = *Real48::fromDouble(q);
    group.vz = *Real48::fromDouble(vz);
    return group;
}

// A recorded move and the lines that follow it, as points.
using Polyline = std::vector<QPointF>;

QPointF pointOf(const QString& text) {
    const QStringList xy = text.split(u',');
    return {xy[0].toDouble(), xy[1].toDouble()};
}

std::vector<Polyline> polylines(const QStringList& calls) {
    std::vector<Polyline> found;
    for (const QString& call : calls) {
        if (call.startsWith(QStringLiteral("moveTo "))) {
            found.push_back({pointOf(call.mid(7))});
        } else if (call.startsWith(QStringLiteral("lineTo ")) && !found.empty()) {
            found.back().push_back(pointOf(call.mid(7)));
        }
    }
    return found;
}

struct Ellipse {
    int left, top, right, bottom;
    QPointF centre() const { return {(left + right) / 2.0, (top + bottom) / 2.0}; }
};

std::vector<Ellipse> ellipses(const QStringList& calls) {
    std::vector<Ellipse> found;
    for (const QString& call : calls) {
        if (call.startsWith(QStringLiteral("ellipse "))) {
            const QStringList v = call.mid(8).split(u',');
            found.push_back({v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()});
        }
    }
    return found;
}

QStringList render(const ProtocolLayout& layout, const Observation& obs) {
    RecordingCanvas canvas;
    renderProtocol(canvas, layout, obs);
    return canvas.calls;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0.0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

double distanceToLines(QPointF p, const std::vector<Polyline>& lines) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Polyline& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            nearest = std::min(nearest, distanceToSegment(p, line[i - 1], line[i]));
        }
    }
    return nearest;
}

double distanceFromCentre(const ProtocolLayout& layout, QPointF point) {
    return std::hypot(point.x() - layout.centreX, point.y() - layout.centreY);
}

// A parallel (b given) or a meridian (l - L0 given) as the sphere seen from afar shows it,
// sampled every tenth of a degree round the parallel or from pole to pole, each sample with its
// height towards the observer (negative behind the limb).
struct Sample {
    QPointF page;
    double towards;
};
using Curve = std::vector<Sample>;

Curve referenceCurve(const ProtocolLayout& layout, const Observation& obs, bool parallel,
                     double degrees) {
    const double b0 = obs.ephemNow.b0;
    const double p = obs.ephemNow.p;
    Curve curve;
    for (int k = 0; k <= (parallel ? 3600 : 1800); ++k) {
        const double b = (parallel ? degrees : k * 0.1 - 90.0) * rad;
        const double dl = (parallel ? k * 0.1 : degrees) * rad;
        // The point in the Sun's frame: x towards the observer when B0 = 0, y to the west, z north;
        // then tipped by B0 about the west direction.
        const double x = std::cos(b) * std::cos(dl);
        const double y = std::cos(b) * std::sin(dl);
        const double z = std::sin(b);
        const double towards = x * std::cos(b0) + z * std::sin(b0);
        const double north = z * std::cos(b0) - x * std::sin(b0);
        // Turned by P: the axis points P from the top towards the east (right), west is left.
        const double right = north * std::sin(p) - y * std::cos(p);
        const double up = north * std::cos(p) + y * std::sin(p);
        curve.push_back(
            {{layout.centreX + right * layout.radius, layout.centreY - up * layout.radius},
             towards});
    }
    return curve;
}

// Whether every point of the line lies on the visible part of the curve, to 1.5 units. Seen
// edge-on (B0 = 0) the hidden half of a parallel lies over the visible one.
bool runsAlong(const Polyline& line, const Curve& curve) {
    return std::all_of(line.begin(), line.end(), [&](QPointF point) {
        for (std::size_t i = 1; i < curve.size(); ++i) {
            if (std::max(curve[i - 1].towards, curve[i].towards) >= -0.01 &&
                distanceToSegment(point, curve[i - 1].page, curve[i].page) <= 1.5) {
                return true;
            }
        }
        return false;
    });
}

// The grid as drawn: every polyline inside the disk is a visible piece of a parallel or a
// meridian. Keys are b, and l - L0 from 0 to 350, each with its pieces.
struct DrawnGrid {
    std::map<int, std::vector<Polyline>> parallels;
    std::map<int, std::vector<Polyline>> meridians;
};

DrawnGrid drawnGrid(const ProtocolLayout& layout, const Observation& obs,
                    const QStringList& calls) {
    struct Candidate {
        bool parallel;
        int degrees;
        Curve curve;
    };
    std::vector<Candidate> candidates;
    for (int b = -80; b <= 80; b += 10) {
        candidates.push_back({true, b, referenceCurve(layout, obs, true, b)});
    }
    for (int l = 0; l < 360; l += 10) {
        candidates.push_back({false, l, referenceCurve(layout, obs, false, l)});
    }
    DrawnGrid grid;
    for (const Polyline& line : polylines(calls)) {
        const bool inside = std::all_of(line.begin(), line.end(), [&](QPointF point) {
            return distanceFromCentre(layout, point) <= layout.radius + 1.5;
        });
        if (!inside) {
            continue;  // the marks, the axis ends and the table lie outside the disk
        }
        const auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const Candidate& c) { return runsAlong(line, c.curve); });
        if (found == candidates.end()) {
            ADD_FAILURE() << "a line inside the disk that is no grid line, from "
                          << line.front().x() << "," << line.front().y();
            continue;
        }
        (found->parallel ? grid.parallels : grid.meridians)[found->degrees].push_back(line);
    }
    return grid;
}

TEST(ProtocolPage, A4WhileTheDiskFitsThenA3ThenNothing) {
    const std::pair<double, std::optional<QPageSize::PageSizeId>> cases[] = {
        {2.0, QPageSize::A4},         {9.0, QPageSize::A4},   {9.05, QPageSize::A3},
        {12.5, QPageSize::A3},        {13.35, QPageSize::A3}, {13.36, std::nullopt},
        {25.0, std::nullopt},         {0.0, std::nullopt},    {-3.0, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& [radius, paper] : cases) {
        const auto layout = protocolPageLayout(radius);
        ASSERT_EQ(layout.has_value(), paper.has_value()) << radius;
        if (layout) {
            EXPECT_EQ(layout->pageSize().id(), *paper) << radius;
            EXPECT_EQ(layout->orientation(), QPageLayout::Portrait);
            // The disk with its marks fits between the margins.
            const QRectF printable = layout->paintRect(QPageLayout::Millimeter);
            EXPECT_LE(2.0 * radius * 10.0 + 14.0, printable.width() + 1e-9) << radius;
        }
    }
    // 13.35 cm as a data file stores it lies a few 1e-13 cm above the largest radius.
    const auto stored = protocolPageLayout(Real48::fromDouble(13.35)->toDouble());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->pageSize().id(), QPageSize::A3);
    EXPECT_EQ(protocolRadiusMessage(14.0),
              QStringLiteral("Protokol o poloměru R = 14.00 cm se nevejde ani na list A3 "
                             "(největší poloměr je 13.35 cm). Disk se při tisku nezmenšuje."));
    EXPECT_EQ(protocolRadiusMessage(0.0),
              QStringLiteral("Protokol nelze vytisknout: poloměr R musí být větší než 0 cm."));
}

TEST(ProtocolPage, TheDiskHasTheObservationsRadiusInDeviceUnitsOverTheResolution) {
    const std::pair<double, double> cases[] = {
        {12.5, 1200.0}, {9.0, 600.0}, {13.3, 300.0}, {4.0, 1200.0}};
    for (const auto& [radius, dpi] : cases) {
        const ProtocolLayout layout = a3Layout(radius, dpi);
        const QStringList calls = render(layout, observationWith(7.25, -26.0, 200.0, radius));
        // The first ellipse is the disk: centred on the layout's centre.
        const Ellipse disk = ellipses(calls).front();
        EXPECT_EQ(disk.centre(), QPointF(layout.centreX, layout.centreY));
        const double mmPerUnit = 25.4 / dpi;
        EXPECT_NEAR((disk.right - disk.left) * mmPerUnit, 20.0 * radius, 0.2) << radius;
        EXPECT_NEAR((disk.bottom - disk.top) * mmPerUnit, 20.0 * radius, 0.2) << radius;
        // Every grid point lies on the disk or inside it.
        for (const Polyline& line : polylines(calls)) {
            for (const QPointF point : line) {
                if (distanceFromCentre(layout, point) < layout.radius + 1.5) {
                    continue;
                }
                EXPECT_TRUE(distanceFromCentre(layout, line.front()) >= layout.radius - 1.5)
                    << "a line reaching out of the disk starts at its limb or outside";
            }
        }
    }
}

struct GridCase {
    double b0;
    double p;
    std::size_t meridians;  // seen at all
};

TEST(ProtocolPage, TheGridOfTheDayForEitherB0AndP) {
    // With B0 = 0 only the meridians within 90 degrees of L0 show; tipped by B0 = 7.25 every
    // meridian reaches the visible pole.
    const GridCase cases[] = {{0.0, 0.0, 17}, {7.25, 0.0, 36}, {0.0, -26.0, 17}, {7.25, -26.0, 36}};
    const ProtocolLayout layout = a3Layout(12.5);
    for (const GridCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "B0 " << c.b0 << " P " << c.p);
        const Observation obs = observationWith(c.b0, c.p, 123.4);
        const DrawnGrid grid = drawnGrid(layout, obs, render(layout, obs));
        EXPECT_EQ(grid.parallels.size(), 17u);
        EXPECT_EQ(grid.parallels.begin()->first, -80);
        EXPECT_EQ(grid.parallels.rbegin()->first, 80);
        EXPECT_EQ(grid.meridians.size(), c.meridians);
        ASSERT_TRUE(grid.meridians.contains(0));

        // The central meridian is the straight image of the axis, at the position angle P.
        const QPointF up(std::sin(c.p * rad), -std::cos(c.p * rad));
        for (const Polyline& piece : grid.meridians.at(0)) {
            for (const QPointF point : piece) {
                const QPointF d = point - QPointF(layout.centreX, layout.centreY);
                EXPECT_LE(std::abs(d.x() * up.y() - d.y() * up.x()), 1.0);
            }
        }
        // The north pole: where the meridians meet, R cos B0 from the centre along the axis;
        // with B0 = 0 it is on the limb.
        const QPointF pole =
            QPointF(layout.centreX, layout.centreY) + layout.radius * std::cos(c.b0 * rad) * up;
        for (const auto& [l, pieces] : grid.meridians) {
            EXPECT_LE(distanceToLines(pole, pieces), 1.5) << l;
        }
        // The equator crosses the central meridian B0 below the centre, as sin B0 of R.
        const QPointF crossing =
            QPointF(layout.centreX, layout.centreY) - layout.radius * std::sin(c.b0 * rad) * up;
        EXPECT_LE(distanceToLines(crossing, grid.parallels.at(0)), 1.0);
        if (c.b0 == 0.0) {
            // Edge-on, the equator is the diameter at right angles to the axis.
            for (const QPointF point : grid.parallels.at(0).front()) {
                const QPointF d = point - QPointF(layout.centreX, layout.centreY);
                EXPECT_LE(std::abs(d.x() * up.x() + d.y() * up.y()), 1.0);
            }
        }
    }
}

TEST(ProtocolPage, AGroupsMarkerLiesOnItsOwnParallelAndMeridian) {
    const ProtocolLayout layout = a3Layout(12.5);
    const double unitsPerTenthMm = layout.unitsPerMm / 10.0;
    Observation obs = observationWith(7.25, -26.0, 200.0);
    // Where grid lines cross: on both sides of the central meridian, near the limb, and more than
    // 90 degrees from it near the north pole, which B0 tips towards us.
    const std::pair<double, double> crossings[] = {
        {20.0, 230.0}, {-30.0, 140.0}, {0.0, 200.0}, {60.0, 290.0}, {-10.0, 120.0}, {80.0, 330.0},
    };
    for (const auto& [b, l] : crossings) {
        const auto position = drawingPositionOf(obs.ephemNow, b, l);
        ASSERT_TRUE(position) << b << " " << l;
        const DrawingPosition at = *position;
        obs.groups.push_back(measured(obs.groups.size() + 1, at.positionAngle, at.distance));
        reduceGroup(obs, obs.groups.size());
    }
    // And where an observer measured, off the grid's lines.
    for (const auto& [qDegrees, vz] : {std::pair{33.3, 0.41}, {171.0, 0.93}, {-40.0, 0.998}}) {
        obs.groups.push_back(measured(obs.groups.size() + 1, qDegrees * rad, vz));
        reduceGroup(obs, obs.groups.size());
    }

    const QStringList calls = render(layout, obs);
    const DrawnGrid grid = drawnGrid(layout, obs, calls);
    const int ring = static_cast<int>(std::lround(1.2 * layout.unitsPerMm));
    std::vector<QPointF> markers;
    for (const Ellipse& e : ellipses(calls)) {
        if (e.right - e.left == 2 * ring) {
            markers.push_back(e.centre());
        }
    }
    ASSERT_EQ(markers.size(), obs.groupCount());

    for (std::size_t i = 0; i < std::size(crossings); ++i) {
        const auto [b, l] = crossings[i];
        const int fromMeridian = (static_cast<int>(l) - 200 + 360) % 360;
        EXPECT_LE(distanceToLines(markers[i], grid.parallels.at(static_cast<int>(b))),
                  unitsPerTenthMm)
            << b << " " << l;
        EXPECT_LE(distanceToLines(markers[i], grid.meridians.at(fromMeridian)), unitsPerTenthMm)
            << b << " " << l;
    }
    // Every group against the lines of its own stored b and l, in the page's units.
    const auto onPage = [&](const GridLine& line) {
        std::vector<Polyline> pieces;
        for (const auto& piece : line.pieces) {
            Polyline& drawn = pieces.emplace_back();
            for (const DiskPoint point : piece) {
                drawn.push_back({layout.centreX + point.x * layout.radius,
                                 layout.centreY - point.y * layout.radius});
            }
        }
        return pieces;
    };
    for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
        const SpotGroup& g = obs.group(i);
        EXPECT_LE(distanceToLines(markers[i - 1], onPage(parallelOf(obs.ephemNow, g.b.toDouble()))),
                  unitsPerTenthMm)
            << i;
        EXPECT_LE(distanceToLines(markers[i - 1], onPage(meridianOf(obs.ephemNow, g.l.toDouble()))),
                  unitsPerTenthMm)
            << i;
    }
}

TEST(ProtocolPage, HeaderAndTableCarryTheObservationsValues) {
    Observation obs = observationWith(5.988, 26.33, 238.66);
    obs.date = {13, 1992, 9};
    obs.time = {10, 25, 0, 0};
    obs.julianDate = 2448908.934027778;
    obs.rotation = 1859;
    obs.observer = *ObserverName::fromUtf8("Novák");
    obs.groups = {measured(7, 0.5, 0.5), measured(12, 2.0, 0.25)};
    reduceAll(obs);
    const ProtocolLayout layout = a3Layout(12.5);
    const QStringList calls = render(layout, obs);
    const QString line = QString::number(layout.lineHeight);
    EXPECT_TRUE(calls.contains(
        "text 0,0 Protokol pozorování Slunce   13.říjen 1992  10:25 UT   pozorovatel: Novák"));
    EXPECT_TRUE(calls.contains("text 0," + line +
                               " JD 2448908.93403   rotace 1859   P 26.3°   B0 6.0°   L0 238.7°"
                               "   R 12.50 cm"));
    const int w = layout.columnWidth;
    const int pad = static_cast<int>(std::lround(0.4 * layout.unitsPerMm));
    const int top = layout.tableTop;
    const int h = layout.lineHeight;
    const QString expectedTexts[] = {
        QStringLiteral("text %1,%2 Číslo").arg(pad).arg(top),
        QStringLiteral("text %1,%2 7").arg(w + pad).arg(top),
        QStringLiteral("text %1,%2 12").arg(2 * w + pad).arg(top),
        QStringLiteral("text %1,%2 %3")
            .arg(w + pad)
            .arg(top + h)
            .arg(QString::fromStdString(oneDecimal(obs.group(1).b.toDouble()))),
        QStringLiteral("text %1,%2 %3")
            .arg(2 * w + pad)
            .arg(top + 2 * h)
            .arg(QString::fromStdString(oneDecimal(obs.group(2).l.toDouble()))),
    };
    for (const QString& expected : expectedTexts) {
        EXPECT_TRUE(calls.contains(expected)) << expected.toStdString();
    }
    // The table lies below the disk and its marks.
    EXPECT_GT(top, layout.centreY + layout.radius + layout.markRoom);

    // Without groups: neither markers nor a table, and a line to write the observer's name on.
    Observation blank = observationWith(5.988, 26.33, 238.65);
    blank.observer = ObserverName{};
    const QStringList blankCalls = render(layout, blank);
    EXPECT_EQ(ellipses(blankCalls).size(), 2u);  // the disk and the dot at the north end
    EXPECT_FALSE(blankCalls.filter(QStringLiteral("Číslo")).size());
    EXPECT_EQ(blankCalls.filter(QStringLiteral("pozorovatel: ____")).size(), 1);
}

}  // namespace
}  // namespace macularium::render
