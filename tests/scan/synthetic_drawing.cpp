/*
 * Draws sunspot drawings with known contents and states what a spot finder should report for them.
 * A SyntheticDrawing holds positions on the unit disk and sizes in millimetres;
 * renderSyntheticDrawing turns it into grey pixels, and trueSpotsOf derives the expected centres
 * and areas from the same values. randomDrawing fills such a description from a seed, rejecting
 * placements until spots, groups and numbers keep their distances. All three go through the same
 * upright frame and the same foreshortening rule, so a change to either must reach drawing and
 * truth alike.
 */
#include "tests/scan/synthetic_drawing.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "astro/heliographic_grid.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace macularium::scan {

namespace {

constexpr double degree = std::numbers::pi / 180.0;

using Stroke = std::vector<QPointF>;

// Returns 37 points at steps of 10 degrees; the last falls on the first again, which closes the
// line when it is drawn as a polyline.
Stroke oval(double cx, double cy, double rx, double ry) {
    Stroke points;
    for (int k = 0; k <= 36; ++k) {
        const double a = 2.0 * std::numbers::pi * k / 36.0;
        points.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return points;
}

// Digits as a hand writes them, in a box 0.6 wide and 1 high, y down.
std::vector<Stroke> digitStrokes(QChar digit) {
    // Each inner list is one stroke, drawn without lifting the pencil, so a digit such as 6 or 8
    // needs two.
    switch (digit.unicode()) {
        case '0':
            return {oval(0.3, 0.5, 0.3, 0.5)};
        case '1':
            return {{{0.1, 0.2}, {0.35, 0.0}, {0.35, 1.0}}};
        case '2':
            return {{{0.0, 0.25},
                     {0.1, 0.05},
                     {0.3, 0.0},
                     {0.5, 0.05},
                     {0.6, 0.25},
                     {0.5, 0.45},
                     {0.0, 1.0},
                     {0.6, 1.0}}};
        case '3':
            return {{{0.0, 0.1},
                     {0.3, 0.0},
                     {0.6, 0.15},
                     {0.55, 0.35},
                     {0.25, 0.5},
                     {0.55, 0.6},
                     {0.6, 0.85},
                     {0.3, 1.0},
                     {0.0, 0.9}}};
        case '4':
            return {{{0.45, 1.0}, {0.45, 0.0}, {0.0, 0.7}, {0.6, 0.7}}};
        case '5':
            return {{{0.6, 0.0},
                     {0.05, 0.0},
                     {0.0, 0.45},
                     {0.3, 0.4},
                     {0.6, 0.6},
                     {0.55, 0.9},
                     {0.3, 1.0},
                     {0.0, 0.9}}};
        case '6':
            return {{{0.5, 0.0}, {0.15, 0.3}, {0.0, 0.7}}, oval(0.3, 0.72, 0.3, 0.28)};
        case '7':
            return {{{0.0, 0.0}, {0.6, 0.0}, {0.2, 1.0}}};
        case '8':
            return {oval(0.3, 0.24, 0.25, 0.24), oval(0.3, 0.74, 0.3, 0.26)};
        case '9':
            // The tail starts at (0.6, 0.28), the rightmost point of the oval, so the two strokes
            // join.
            return {oval(0.3, 0.28, 0.3, 0.28), {{0.6, 0.28}, {0.45, 1.0}}};
        default:
            // Any other character has no strokes: nothing is drawn, but it still takes up its
            // place in the row.
            return {};
    }
}

// The height of a written number, mm.
constexpr double numberHeight = 4.0;

QPointF qpoint(const ImagePoint& p) {
    return {p.x, p.y};
}

// The drawing's frame has north up and is not mirrored. diskPointOf must build the same frame, or
// points would not survive the way there and back.
ImagePoint imagePointOf(const SyntheticDrawing& d, const DiskPoint& p) {
    return ScanFrame{d.limb, 0.0, false}.imagePointOf(p);
}

// The spot's ellipse on the image: its axes along and across the radius.
void drawForeshortened(QPainter& painter, const SyntheticDrawing& d, const DiskPoint& at,
                       double radiusMm) {
    const ImagePoint centre = imagePointOf(d, at);
    // The cap at 0.99 keeps the root real for a point on or beyond the limb and the ellipse at
    // least 0.14 of its width. At 0.6 of the radius the factor is 0.8, so a spot of 1 mm radius
    // measures 0.8 mm along the disk's radius and 1 mm across it.
    const double rho = std::min(std::hypot(at.x, at.y), 0.99);
    const double shortening = std::sqrt(1.0 - rho * rho);
    const double r = radiusMm * d.pixelsPerMm;
    painter.save();
    painter.translate(qpoint(centre));
    // Turns the x axis outwards from the disk's centre, so that the shortened semi-axis lies along
    // the radius. QPainter wants degrees, hence the division. At the very centre the direction is
    // arbitrary, but there the factor is 1 and the shape round.
    painter.rotate(std::atan2(centre.y - d.limb.centre.y, centre.x - d.limb.centre.x) / degree);
    painter.drawEllipse(QPointF(0.0, 0.0), r * shortening, r);
    painter.restore();
}

// Must stay the same rule as in drawForeshortened, cap included, because trueSpotsOf uses it to
// predict the area drawn there.
double shorteningAt(const DiskPoint& p) {
    const double rho = std::min(std::hypot(p.x, p.y), 0.99);
    return std::sqrt(1.0 - rho * rho);
}

// A direction on the sphere: x and y are the disk coordinates and z points to the observer, so
// dropping z projects back onto the disk.
struct Vec {
    double x, y, z;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(double s, Vec a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec unit(Vec a) {
    // Divides by the length, so the vector must not be zero; offsetFrom checks for that case
    // before calling it.
    return (1.0 / std::sqrt(dot(a, a))) * a;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The point a small angular offset (radians, along two directions) away from a point on the
// visible hemisphere.
DiskPoint offsetFrom(Vec centre, double along, double across) {
    // The cross product with the line of sight is (-y, x, 0), which vanishes for a centre in the
    // middle of the disk. There the x axis takes its place, since a zero vector has no direction
    // to normalise.
    const Vec e1 =
        unit(cross({0.0, 0.0, 1.0}, centre).x == 0.0 && cross({0.0, 0.0, 1.0}, centre).y == 0.0
                 ? Vec{1.0, 0.0, 0.0}
                 : cross({0.0, 0.0, 1.0}, centre));
    const Vec e2 = cross(centre, e1);
    // Steps in the tangent plane and returns to the sphere by normalising. The tangent makes an
    // offset along one direction alone come out as exactly that angle. Dropping z is right only
    // while the point stays on the near side, which holds for small offsets from the centres used
    // here.
    const Vec v = unit(centre + std::tan(along) * e1 + std::tan(across) * e2);
    return {v.x, v.y};
}

Vec onSphere(const DiskPoint& p) {
    // The maximum stops a point on or just past the limb from giving the root of a negative
    // number; it gets z = 0 instead.
    return {p.x, p.y, std::sqrt(std::max(0.0, 1.0 - p.x * p.x - p.y * p.y))};
}

// The extent of a spot as drawn, mm.
double extentOf(const DrawnSpot& s, double pencil) {
    // The pen runs centred on the ring's radius, so half its width lies outside: a 2 mm ring with
    // a 0.4 mm pencil reaches 2.2 mm.
    return std::max(s.umbra, s.ring + 0.5 * pencil);
}

}  // namespace

GreyImage greyOf(const QImage& image) {
    // Borrows the image's buffer without copying, so the image must stay alive and unchanged while
    // the result is in use.
    return {image.constBits(), image.width(), image.height(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

DiskPoint diskPointOf(const SyntheticDrawing& drawing, const ImagePoint& point) {
    return ScanFrame{drawing.limb, 0.0, false}.diskPointOf(point);
}

QImage renderSyntheticDrawing(const SyntheticDrawing& d) {
    QImage image(d.width, d.height, QImage::Format_Grayscale8);
    image.fill(QColor(d.paper, d.paper, d.paper));
    {
        // The inner block ends the painter's life before the grain is added, so that painting is
        // finished when the pixels are next touched.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pencil = d.pencil * d.pixelsPerMm;
        if (d.grid) {
            painter.setPen(QPen(QColor(d.gridGrey, d.gridGrey, d.gridGrey), 1.0));
            for (const GridLine& line : heliographicGrid(d.orientation)) {
                for (const auto& piece : line.pieces) {
                    // The path starts at the first point and the loop visits it once more, which
                    // adds no length. It needs pieces that are not empty.
                    QPainterPath path(qpoint(imagePointOf(d, piece.front())));
                    for (const DiskPoint& p : piece) {
                        path.lineTo(qpoint(imagePointOf(d, p)));
                    }
                    painter.drawPath(path);
                }
            }
        }
        // These lines take the pen the grid left behind; without a grid it is the painter's
        // default black one.
        for (const auto& [from, to] : d.lines) {
            painter.drawLine(qpoint(imagePointOf(d, from)), qpoint(imagePointOf(d, to)));
        }
        painter.setPen(QPen(Qt::black, 0.3 * d.pixelsPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(qpoint(d.limb.centre), d.limb.radius, d.limb.radius);
        // Spots come after grid, lines and limb, so their ink covers whatever runs beneath them.
        for (const DrawnGroup& group : d.groups) {
            for (const DrawnSpot& spot : group.spots) {
                const QColor ink(spot.grey, spot.grey, spot.grey);
                if (spot.ring > 0.0) {
                    painter.setPen(QPen(ink, pencil));
                    painter.setBrush(Qt::NoBrush);
                    drawForeshortened(painter, d, spot.at, spot.ring);
                }
                if (spot.umbra > 0.0) {
                    // Without a pen the filled ellipse keeps exactly the umbra's radius; an
                    // outline would widen it by half the pen and spoil the expected area.
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(ink);
                    drawForeshortened(painter, d, spot.at, spot.umbra);
                }
            }
            if (group.number.isEmpty()) {
                continue;
            }
            const double height = numberHeight * d.pixelsPerMm;
            painter.setPen(
                QPen(QColor(70, 70, 70), pencil, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            for (qsizetype i = 0; i < group.number.size(); ++i) {
                // Digits advance by 0.9 of the height, a box of 0.6 and a gap of 0.3: at a height
                // of 4 mm that is 2.4 mm and 1.2 mm.
                const QPointF corner(group.numberAt.x + static_cast<double>(i) * 0.9 * height,
                                     group.numberAt.y);
                for (const Stroke& stroke : digitStrokes(group.number[i])) {
                    QPainterPath path(corner + height * stroke.front());
                    for (const QPointF& p : stroke) {
                        path.lineTo(corner + height * p);
                    }
                    painter.drawPath(path);
                }
            }
        }
    }
    // The grain goes on last, so that it affects paper and ink alike.
    addGrain(image, d.noise, d.seed);
    return image;
}

std::vector<FoundSpot> trueSpotsOf(const SyntheticDrawing& drawing, const DrawnGroup& group) {
    std::vector<FoundSpot> spots;
    const double mm2 = drawing.pixelsPerMm * drawing.pixelsPerMm;
    for (const DrawnSpot& s : group.spots) {
        // A ring around an umbra does not count towards the area; an empty ring counts as a full
        // disc out to the outer edge of its line. An umbra of 1 mm at 0.6 of the radius, with 8
        // pixels per mm, gives pi * 0.8 * 64, about 161 square pixels.
        const double radius = s.umbra > 0.0 ? s.umbra : s.ring + 0.5 * drawing.pencil;
        spots.push_back({imagePointOf(drawing, s.at),
                         std::numbers::pi * radius * radius * shorteningAt(s.at) * mm2});
    }
    return spots;
}

SyntheticDrawing randomDrawing(unsigned seed) {
    // All choices come from this one generator in a fixed sequence, so adding or removing a draw
    // changes everything after it for the same seed. The standard fixes the generator's numbers
    // but not those of the distributions, so another standard library may give another drawing.
    std::mt19937 random(seed);
    const auto uniform = [&](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    SyntheticDrawing d;
    d.seed = seed;
    d.pixelsPerMm = 8.0;  // about 200 dpi
    // The radius is 1000 pixels and the centre at most 20 off the middle, so the limb stays at
    // least 80 pixels inside the 2200 pixel image. Braces evaluate from left to right, which keeps
    // the order of the two draws defined.
    d.limb = {{1100.0 + uniform(-20, 20), 1100.0 + uniform(-20, 20)}, 125.0 * d.pixelsPerMm};
    d.width = 2200;
    d.height = 2200;
    d.pencil = uniform(0.3, 0.5);
    d.grid = true;
    d.orientation = {uniform(-0.12, 0.12), uniform(-0.45, 0.45), uniform(0.0, 6.28)};
    d.gridGrey = static_cast<int>(uniform(150, 200));
    const int groupCount = std::uniform_int_distribution<int>(0, 20)(random);
    const double pxPerMm = d.pixelsPerMm;
    // Image pixels of a spot's extent and the gap kept around it.
    const auto apart = [&](const DrawnSpot& a, const DrawnSpot& b, double gapMm) {
        const ImagePoint pa = imagePointOf(d, a.at);
        const ImagePoint pb = imagePointOf(d, b.at);
        // The extents are taken without foreshortening, so near the limb the free space along the
        // radius is wider than the gap asked for.
        return std::hypot(pa.x - pb.x, pa.y - pb.y) >=
               (extentOf(a, d.pencil) + extentOf(b, d.pencil) + gapMm) * pxPerMm;
    };
    for (int g = 0; g < groupCount; ++g) {
        // A group that finds no place in 200 attempts is left out, so groupCount is an upper
        // bound.
        for (int attempt = 0; attempt < 200; ++attempt) {
            // A centre within 0.85 R, uniform on the sphere's visible cap.
            const double z = uniform(std::sqrt(1.0 - 0.85 * 0.85), 1.0);
            const double turn = uniform(0.0, 2.0 * std::numbers::pi);
            // Equal steps in z cut equal areas from a sphere, so z drawn evenly between 0.527 and
            // 1 favours no part of the cap.
            const double across = std::sqrt(1.0 - z * z);
            const Vec centre{across * std::cos(turn), across * std::sin(turn), z};
            const bool farEnough =
                std::all_of(d.groups.begin(), d.groups.end(), [&](const DrawnGroup& other) {
                    // The first spot stands for its whole group; front() is valid because empty
                    // groups are not added to the drawing. The clamp below keeps acos defined when
                    // rounding lifts the product slightly above 1.
                    const Vec o = onSphere(other.spots.front().at);
                    return std::acos(std::clamp(dot(o, centre), -1.0, 1.0)) >= 20.0 * degree;
                });
            if (!farEnough) {
                continue;
            }
            const double u = uniform(0.0, 1.0);
            // Squaring u favours small groups: 0.5 gives 1 + 9 = 10 spots, and only values near 1
            // reach the maximum of 40.
            const int spotCount = 1 + static_cast<int>(39.999 * u * u);
            const bool bipolar = spotCount >= 2 && uniform(0.0, 1.0) < 0.45;
            const double separation = bipolar ? uniform(3.0, 8.0) * degree : 0.0;
            const double direction = uniform(0.0, 2.0 * std::numbers::pi);
            // The group widens with the root of its count, which keeps the crowding alike: 1.4
            // degrees for 4 spots, about 3.3 for 40.
            const double spread = (0.5 + 0.45 * std::sqrt(spotCount)) * degree;
            DrawnGroup group;
            for (int s = 0; s < spotCount; ++s) {
                // A spot without a free place after 60 tries is dropped, so a group may end up
                // with fewer than spotCount.
                for (int tries = 0; tries < 60; ++tries) {
                    // The first spot the leader, the second the follower, the rest about them.
                    const double side = bipolar ? (s == 0   ? 0.5
                                                   : s == 1 ? -0.5
                                                            : uniform(-0.6, 0.6))
                                                : 0.0;
                    // The root spreads spots evenly over the circle's area; a plain uniform radius
                    // would crowd them in the middle. Leader and follower get no scatter and stay
                    // at their ends.
                    const double r =
                        (s < 2 && bipolar) || s == 0 ? 0.0 : spread * std::sqrt(uniform(0, 1));
                    const double a = uniform(0.0, 2.0 * std::numbers::pi);
                    DrawnSpot spot;
                    spot.at = offsetFrom(centre,
                                         side * separation * std::cos(direction) + r * std::cos(a),
                                         side * separation * std::sin(direction) + r * std::sin(a));
                    spot.grey = static_cast<int>(uniform(30, 180));
                    const double kind = uniform(0.0, 1.0);
                    const bool big = s < (bipolar ? 2 : 1);
                    spot.umbra = big ? uniform(0.8, 1.6) : uniform(0.4, 1.1);
                    if (big || kind < 0.15) {
                        // The factor of at least 1.8 and the added pencil width keep paper visible
                        // between umbra and ring. An umbra of 1 mm, a factor of 2 and a pencil of
                        // 0.4 mm give a ring of 2.4 mm, whose inner edge is at 2.2 mm.
                        spot.ring = spot.umbra * uniform(1.8, 3.0) + d.pencil;
                    } else if (kind < 0.25) {
                        spot.ring = uniform(0.8, 2.0);
                        spot.umbra = 0.0;
                    }
                    // Now and then a dot drawn touching the last one.
                    if (kind > 0.93 && !group.spots.empty() && group.spots.back().ring == 0.0 &&
                        spot.ring == 0.0) {
                        const DrawnSpot& last = group.spots.back();
                        // The sum of the radii less 0.1 mm, so that the unshortened dots overlap
                        // slightly: 0.8 and 0.6 mm give 1.3 mm, or 10.4 pixels.
                        const double touch = (last.umbra + spot.umbra - 0.1) * pxPerMm;
                        const ImagePoint from = imagePointOf(d, last.at);
                        spot.at = diskPointOf(
                            d, {from.x + touch * std::cos(a), from.y + touch * std::sin(a)});
                        // The last spot is left out of the check because the new one is meant to
                        // touch it; the others must still keep their gap of 0.5 mm.
                        const bool clear =
                            std::all_of(group.spots.begin(), group.spots.end() - 1,
                                        [&](const DrawnSpot& o) { return apart(o, spot, 0.5); });
                        if (clear && std::hypot(spot.at.x, spot.at.y) < 0.9) {
                            group.spots.push_back(spot);
                            break;
                        }
                        // Goes to the next try with fresh draws. The general check below would
                        // compare the dot with the one it touches and refuse it.
                        continue;
                    }
                    const bool clear =
                        std::all_of(group.spots.begin(), group.spots.end(),
                                    [&](const DrawnSpot& o) { return apart(o, spot, 0.5); });
                    if (clear && std::hypot(spot.at.x, spot.at.y) < 0.9) {
                        group.spots.push_back(spot);
                        break;
                    }
                }
            }
            // Guards the rule that each stored group has a first spot, on which the distance check
            // above relies.
            if (group.spots.empty()) {
                continue;
            }
            const bool separate =
                std::all_of(d.groups.begin(), d.groups.end(), [&](const DrawnGroup& other) {
                    return std::all_of(
                        other.spots.begin(), other.spots.end(), [&](const DrawnSpot& o) {
                            return std::all_of(group.spots.begin(), group.spots.end(),
                                               [&](const DrawnSpot& s) {
                                                   // The check on the centres came before the spots
                                                   // were scattered, and a scattered spot can lie well
                                                   // away from its centre. This one compares actual
                                                   // spots, each with those of every earlier group.
                                                   return centralAngle(o.at, s.at) >= 12.0 * degree;
                                               });
                        });
                });
            if (!separate) {
                continue;
            }
            d.groups.push_back(std::move(group));
            break;
        }
    }
    // Each group's number beside it, where it touches no spot and stays inside the disk.
    const double height = numberHeight * pxPerMm;
    // Runs once all groups are placed, so that a number avoids the spots of later groups as well
    // as earlier ones.
    for (DrawnGroup& group : d.groups) {
        const int number = std::uniform_int_distribution<int>(1, 99)(random);
        const QString text = QString::number(number);
        // The last digit has no gap after it, hence the 0.3 taken off: with a height of 32 pixels
        // one digit is 19.2 wide and two are 48.
        const double width = (0.9 * static_cast<double>(text.size()) - 0.3) * height;
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const DrawnSpot& s : group.spots) {
            const ImagePoint p = imagePointOf(d, s.at);
            const double e = extentOf(s, d.pencil) * pxPerMm;
            left = std::min(left, p.x - e);
            right = std::max(right, p.x + e);
            top = std::min(top, p.y - e);
            bottom = std::max(bottom, p.y + e);
        }
        const double gap = uniform(1.0, 3.0) * pxPerMm;
        // Upper left corners to the right of the group, to its left, below and above, tried in
        // that order; the first that fits is taken.
        const ImagePoint corners[] = {{right + gap, top},
                                      {left - gap - width, top},
                                      {left, bottom + gap},
                                      {left, top - gap - height}};
        for (const ImagePoint& corner : corners) {
            const bool free =
                std::all_of(d.groups.begin(), d.groups.end(), [&](const DrawnGroup& other) {
                    return std::all_of(
                        other.spots.begin(), other.spots.end(), [&](const DrawnSpot& s) {
                            const ImagePoint p = imagePointOf(d, s.at);
                            const double e = (extentOf(s, d.pencil) + 1.0) * pxPerMm;
                            // Box and spot are apart as soon as one of the four sides separates
                            // them. The spot's square carries a margin of 1 mm, which the gap of 1
                            // to 3 mm already grants the group's own spots.
                            return p.x + e < corner.x || p.x - e > corner.x + width ||
                                   p.y + e < corner.y || p.y - e > corner.y + height;
                        });
                });
            const DiskPoint far = diskPointOf(d, {corner.x + width, corner.y + height});
            const DiskPoint near = diskPointOf(d, corner);
            const DiskPoint other1 = diskPointOf(d, {corner.x + width, corner.y});
            const DiskPoint other2 = diskPointOf(d, {corner.x, corner.y + height});
            // A disk is convex, so four corners within 0.93 put the whole box within it.
            const bool inside =
                std::hypot(far.x, far.y) < 0.93 && std::hypot(near.x, near.y) < 0.93 &&
                std::hypot(other1.x, other1.y) < 0.93 && std::hypot(other2.x, other2.y) < 0.93;
            // If no corner passes, number stays empty and the group is drawn without one.
            if (free && inside) {
                group.number = text;
                group.numberAt = corner;
                break;
            }
        }
    }
    return d;
}

}  // namespace macularium::scan
