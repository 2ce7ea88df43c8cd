/*
 * Checks the drawing in two ways. Some tests render an observation into a recording canvas and
 * compare the written calls with coordinates worked out for one fixed client size; where whole
 * runs of calls are compared, a change of drawing order fails as well as a change of place. Others
 * paint into an image and read single pixels. The colours, the caption, the summary text and the
 * font's letters are checked on their own.
 */
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "astro/load.hpp"
#include "tests/core/test_clock.hpp"

#include "core/observation.hpp"
#include "tests/ui/drawing/recording_canvas.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "ui/drawing/drawing_renderer.hpp"
#include "ui/drawing/painter_canvas.hpp"

namespace macularium::ui {
namespace {

using test::RecordingCanvas;

// A client area of 475 x 450: centre (237, 200), disk radius 160, table columns of 22 pixels.
constexpr int clientWidth = 475;
constexpr int clientHeight = 450;

// The value has to fit the six-byte real, because the result is dereferenced unchecked.
Real48 real(double value) {
    return *Real48::fromDouble(value);
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Q is given in degrees and stored in radians; b and l are stored as given, in degrees. VZ is a
// fraction of the disk radius, so 0.5 on a radius of 160 lies 80 pixels from the centre.
SpotGroup group(std::uint16_t number, double qDegrees, double vz, double b, double l) {
    SpotGroup g;
    g.number = number;
    g.q = real(radians(qDegrees));
    g.vz = real(vz);
    g.b = real(b);
    g.l = real(l);
    return g;
}

Observation observation() {
    Observation obs;
    obs.julianDate = 2451545.0;
    obs.rotation = 1957;
    obs.ephemNow = {radians(-3.0), 0.0, radians(238.64)};
    return obs;
}

QStringList render(const Observation& obs, std::size_t selected) {
    RecordingCanvas canvas;
    renderDrawing(canvas, DrawingLayout::forClientSize(clientWidth, clientHeight), obs, selected,
                  clientHeight);
    return canvas.calls;
}

QStringList linesOf(const Observation& obs) {
    RecordingCanvas canvas;
    renderDrawing(canvas, DrawingLayout::forClientSize(clientWidth, clientHeight), obs, 0,
                  clientHeight);
    return canvas.lines();
}

TEST(DrawingRenderer, ObservationWithoutGroupsDrawsDiskBlankColumnAndHeader) {
    const QStringList calls = render(observation(), 0);
    const QStringList head = {
        "pen 0,0,0",
        "brush 255,255,175",
        "ellipse 77,40,397,360",
        "textColor 255,255,255",
        "brush 255,255,255",
        "rectangle 27,405,50,455",
        "background 240,240,240",
        "textColor 0,0,0",
        "text 5,0 O:",
        "text 20,0 unknow",
        "text 5,20 J:",
        "text 20,20 2451545.00",
        "text 5,40 R:",
        "text 20,40 1957",
        "text 5,60 L:",
        "text 20,60 238.6",
        "text 5,80 B:",
        "text 20,80 -3.0",
        "text 5,100 P:",
        "text 20,100 0.0",
    };
    // Each of the 361 ticks is a moveTo and a lineTo, 722 calls in all, which puts the tail at
    // call 20 + 722 = 742.
    ASSERT_GT(calls.size(), head.size() + 722);
    EXPECT_EQ(calls.mid(0, head.size()), head);

    // After the 361 limb ticks: screen axes, rotation axis and equator for P = 0, table frame.
    QStringList tail = {
        "moveTo 45,200",           "lineTo 429,200",
        "moveTo 237,200",          "lineTo 237,24",
        "text 45,192 W",           "text 429,192 E",
        "text 232,376 S",          "text 232,8 N",
        "moveTo 237,392",          "lineTo 237,8",
        "brush 0,255,0",           "background 0,255,0",
        "ellipse 227,382,247,402", "text 232,384 S",
        "ellipse 227,-2,247,18",   "text 233,0 N",
        "moveTo 45,200",           "lineTo 77,200",
        "moveTo 429,200",          "lineTo 397,200",
        "ellipse 35,190,55,210",   "text 41,192 W",
        "ellipse 419,190,439,210", "text 422,192 E",
        "brush 255,255,255",       "background 255,255,255",
        "text 0,405 Číslo",        "text 0,420 b:",
        "text 0,435 l:",
    };
    // Vertical rules from 5 + 22 = 27 to 467: 21 of them, bounding the 20 group columns.
    for (int x = 27; x <= 467; x += 22) {
        tail << QStringLiteral("moveTo %1,405").arg(x) << QStringLiteral("lineTo %1,450").arg(x);
    }
    for (int y : {435, 420, 405}) {
        tail << QStringLiteral("moveTo 0,%1").arg(y) << QStringLiteral("lineTo 467,%1").arg(y);
    }
    EXPECT_EQ(calls.mid(head.size() + 722), tail);
}

TEST(DrawingRenderer, LimbScaleHasATickAtEveryDegreeLongerAtEveryFifth) {
    // The ticks are the first lines drawn, so the index of a line is its degree. The scale starts
    // at the bottom, unlike a group's Q, which starts at the top.
    const QStringList lines = linesOf(observation());
    ASSERT_GE(lines.size(), 361);
    EXPECT_EQ(lines[0], "237,360 237,376");    // 0 degrees: straight down, 1.1 r
    EXPECT_EQ(lines[1], "240,360 240,368");    // 1 degree: dx 3, dy 160, 1.05 r
    EXPECT_EQ(lines[45], "350,313 361,324");   // 45 degrees: dx = dy = 113, 1.1 r = 124
    EXPECT_EQ(lines[90], "397,200 413,200");   // 90 degrees: to the right
    EXPECT_EQ(lines[360], "237,360 237,376");  // 360 degrees: the first tick again
}

TEST(DrawingRenderer, GroupsWithOneSelectedAreDrawnInOrderWithTheirTableColumns) {
    Observation obs = observation();
    // Selection and colour go by position in the list, not by the group's number: selecting 2
    // blackens number 12, and number 255 gets the third colour. Q runs clockwise from the top,
    // with x = 237 + sin Q * VZ * 160 and y = 200 - cos Q * VZ * 160, so Q 180 with VZ 1 is
    // centred on (237, 360).
    obs.groups = {group(1, 90.0, 0.015625, 12.25, 300.75), group(12, 90.0, 0.046875, -5.0, 0.0),
                  group(255, 180.0, 1.0, 0.0, 90.0)};
    const QStringList calls = render(obs, 2);
    const QStringList groups = {
        // sin 90 * 0.015625 * 160 = 2.5 rounds to 2, 7.5 to 8; 12.25 and 300.75 to even tenths
        "brush 150,66,45",          "background 150,66,45",
        "ellipse 234,195,244,205",  "rectangle 27,405,49,450",
        "text 27,405  1",           "text 27,420 12.2",
        "text 27,435 300.8",        "brush 0,0,0",
        "background 0,0,0",         "ellipse 240,195,250,205",
        "rectangle 49,405,71,450",  "text 49,405 12",
        "text 49,420 -5.0",         "text 49,435 0.0",
        "brush 250,110,75",         "background 250,110,75",
        "ellipse 232,355,242,365",  "rectangle 71,405,93,450",
        "text 71,405 255",          "text 71,420 0.0",
        "text 71,435 90.0",         "brush 255,255,255",
        "rectangle 93,405,116,455",
    };
    // The first four calls set the pen and brush, draw the disk and set the text colour; the
    // groups follow at once.
    EXPECT_EQ(calls.mid(4, groups.size()), groups);
}

TEST(DrawingRenderer, SelectionOutsideTheGroupsHighlightsNothing) {
    Observation obs = observation();
    obs.groups = {group(1, 0.0, 0.5, 0.0, 0.0), group(2, 0.0, 0.5, 0.0, 0.0)};
    const QStringList calls = render(obs, 3);
    // Black is the brush of a selected group, so its absence means that no group was highlighted;
    // the selection 3 lies one past the two groups.
    EXPECT_EQ(calls.indexOf("brush 0,0,0"), -1);
}

TEST(DrawingRenderer, TwentyGroupsFillTheTable) {
    Observation obs = observation();
    for (std::uint16_t i = 1; i <= 20; ++i) {
        obs.groups.push_back(group(i, 18.0 * i, 0.5, 0.0, 0.0));
    }
    const QStringList calls = render(obs, 0);
    // Column 20 starts at 5 + 20 * 22 = 445. The blank column follows as number 21 even when the
    // table is full, a pixel wider and 5 pixels lower than a group's column.
    EXPECT_NE(calls.indexOf("rectangle 445,405,467,450"), -1);  // column 20
    EXPECT_NE(calls.indexOf("brush 76,228,74"), -1);            // colour of group 20
    EXPECT_NE(calls.indexOf("rectangle 467,405,490,455"), -1);  // blank column 21
    EXPECT_NE(calls.indexOf("text 445,405 20"), -1);
}

TEST(DrawingRenderer, GroupColoursFollowTheTable) {
    // Red, green and blue rise by 50, 22 and 15 from row to row and wrap at 256: red goes from 250
    // in the third row to 300 - 256 = 44 in the fourth.
    const int expected[20][3] = {
        {150, 66, 45},   {200, 88, 60},   {250, 110, 75},  {44, 132, 90},  {94, 154, 105},
        {144, 176, 120}, {194, 198, 135}, {244, 220, 150}, {38, 242, 165}, {88, 8, 180},
        {138, 30, 195},  {188, 52, 210},  {238, 74, 225},  {32, 96, 240},  {82, 118, 255},
        {132, 140, 14},  {182, 162, 29},  {232, 184, 44},  {26, 206, 59},  {76, 228, 74},
    };
    for (std::size_t i = 1; i <= 20; ++i) {
        const auto& c = expected[i - 1];
        EXPECT_EQ(groupColour(i), QColor(c[0], c[1], c[2])) << "group " << i;
    }
}

TEST(DrawingRenderer, RotationAxisAndEquatorTurnWithP) {
    Observation obs = observation();
    obs.ephemNow.p = radians(26.0);
    // sin 26 * 192 = 84.17 and cos 26 * 192 = 172.57: ax = -84, ay = 173.
    const QStringList lines = linesOf(obs);
    // The axis runs from S at (237 - 84, 200 + 173) to N at (237 + 84, 200 - 173). The equator
    // stands at a right angle to it: it starts at (237 - 173, 200 - 84) and stops at the limb,
    // where 160 * cos 26 = 144 and 160 * sin 26 = 70 give (93, 130).
    const QStringList expected = {"153,373 321,27", "64,116 93,130", "410,284 381,270"};
    ASSERT_GE(lines.size(), 366);
    // Index 363 skips the 361 ticks and the two screen axes.
    EXPECT_EQ(lines.mid(363, 3), expected);
    const QStringList calls = render(obs, 0);
    EXPECT_NE(calls.indexOf("ellipse 143,363,163,383"), -1);  // S
    EXPECT_NE(calls.indexOf("text 148,365 S"), -1);
    EXPECT_NE(calls.indexOf("ellipse 311,17,331,37"), -1);  // N
    EXPECT_NE(calls.indexOf("text 317,19 N"), -1);
}

// Every coordinate of the calls: the numbers of the first field after the operation's name.
std::vector<long long> coordinatesOf(const QStringList& calls) {
    std::vector<long long> found;
    for (const QString& call : calls) {
        const QStringList fields = call.split(u' ');
        static const QStringList drawing = {"ellipse", "rectangle", "moveTo", "lineTo", "text"};
        // Pens, brushes and colours carry numbers too, but they are not places and are passed
        // over. For a text only the point is read, since the written text comes in later fields.
        if (fields.size() > 1 && drawing.contains(fields[0])) {
            for (const QString& number : fields[1].split(u',')) {
                found.push_back(number.toLongLong());
            }
        }
    }
    return found;
}

struct OutOfRange {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the cases call
    // Real48::max() themselves instead of using the local value.
    void (*spoil)(Observation& obs);
};

// Values a damaged file can hold: the group is drawn far off the disk or the axis not at all, but
// no coordinate overflows (a sanitizer build stops at the first signed overflow or bad cast).
TEST(DrawingRenderer, ValuesFarOutOfRangeGiveCoordinatesWithinTheLimit) {
    const double huge = Real48::max();
    const OutOfRange cases[] = {
        {"VZ at the six-byte real's maximum",
         [](Observation& o) { o.groups[0].vz = *Real48::fromDouble(Real48::max()); }},
        {"VZ of -1e30", [](Observation& o) { o.groups[0].vz = real(-1e30); }},
        {"P of 1e300", [](Observation& o) { o.ephemNow.p = 1e300; }},
        {"P not a number",
         [](Observation& o) { o.ephemNow.p = std::numeric_limits<double>::quiet_NaN(); }},
        {"P infinite",
         [](Observation& o) { o.ephemNow.p = std::numeric_limits<double>::infinity(); }},
    };
    ASSERT_GT(huge, 1e38);
    for (const OutOfRange& c : cases) {
        Observation obs = observation();
        obs.groups = {group(1, 45.0, 0.5, 10.0, 20.0)};
        c.spoil(obs);
        for (const long long value : coordinatesOf(render(obs, 1))) {
            // The limit applies to the offset from the centre, so the centre itself and the
            // marker's half width come on top: 237 + 5 is within the 475 allowed here.
            ASSERT_LE(std::llabs(value), coordinateLimit + clientWidth) << c.name;
        }
    }
}

TEST(DrawingRenderer, TheDamagedRecordOfTheFixtureIsDrawnWithinTheLimit) {
    QFile file(QStringLiteral(MACULARIUM_TEST_DATA_DIR "/regressions/group_vz_out_of_range.zor"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const DataFileContents contents =
        readObservations({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size())},
                         macularium::test::FixedClock({2000, 1, 1, 12, 0}));
    ASSERT_EQ(contents.list.size(), 1u);
    const Observation& obs = *contents.list.head();
    ASSERT_GT(obs.group(1).vz.toDouble() * 160, 1e38);  // far beyond any int
    const QStringList calls = render(obs, 1);
    // Q is 0.5 rad: right of and above the centre (237, 200), both at the limit.
    constexpr int x = 237 + coordinateLimit;
    // Screen rows grow downwards, so a place above the centre is a subtraction.
    constexpr int y = 200 - coordinateLimit;
    EXPECT_NE(calls.indexOf(QStringLiteral("ellipse %1,%2,%3,%4")
                                .arg(QString::number(x - 5), QString::number(y - 5),
                                     QString::number(x + 5), QString::number(y + 5))),
              -1);
    for (const long long value : coordinatesOf(calls)) {
        ASSERT_LE(std::llabs(value), coordinateLimit + clientWidth);
    }
}

TEST(DrawingCaption, ShowsTheUtDateAndTime) {
    Observation obs;
    // The fields of a date are day, year and month counted from zero: month 8 below is September.
    obs.date = {5, 2003, 0};
    obs.time.hour = 9;
    obs.time.minute = 7;
    EXPECT_EQ(drawingCaption(obs), QStringLiteral("Macularium  5.leden 2003  9: 7 UT"));
    obs.date = {1, 2003, 0};
    // An hour of -1 belongs to the day before: with minute 30, the first of January becomes 31
    // December 2002, 23:30.
    obs.time.hour = -1;
    obs.time.minute = 30;
    EXPECT_EQ(drawingCaption(obs), QStringLiteral("Macularium 31.prosinec 2002 23:30 UT"));
    obs.date = {12, 1997, 8};
    obs.time.hour = 14;
    EXPECT_EQ(drawingCaption(obs), QStringLiteral("Macularium 12.zaří 1997 14:30 UT"));
}

TEST(GroupSummary, ShowsEveryValueOfTheTableAndTheDialogInOneLine) {
    Observation obs;
    obs.radius = real(12.4);
    // These values sit at the edges of rounding: 359.96 shows as 360.0 and is not taken back to 0,
    // and -0.04 shows as 0.0 without a minus sign. The summary gives VZ in centimetres, 0.5 * 12.4
    // = 6.2.
    obs.groups = {group(3, 45.0, 0.5, 12.3, 240.1), group(17, 359.96, 0.0, -0.04, 359.99)};
    obs.groups[0].spots = 5;
    obs.groups[0].centralSpots = 2;
    EXPECT_EQ(
        groupSummary(obs, 1),
        QStringLiteral("Skupina 3: Q 45.0°, VZ 6.2 cm, b 12.3°, l 240.1°, skvrn 5, v centru 2"));
    EXPECT_EQ(
        groupSummary(obs, 2),
        QStringLiteral("Skupina 17: Q 360.0°, VZ 0.0 cm, b 0.0°, l 360.0°, skvrn 0, v centru 0"));
}

QImage paintImage(const Observation& obs, std::size_t selected) {
    // A new image has undefined contents and is not filled here, so the white found beside the
    // disk has to come from paintDrawing.
    QImage image(clientWidth, clientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    paintDrawing(painter, image.size(), DrawingLayout::forClientSize(clientWidth, clientHeight),
                 obs, selected);
    return image;
}

TEST(DrawingPixels, DiskGroupAndSelectionColours) {
    Observation obs = observation();
    obs.groups = {group(1, 45.0, 0.5, 0.0, 0.0)};  // marker centred on (294, 143)
    const QImage plain = paintImage(obs, 0);
    EXPECT_EQ(plain.pixelColor(150, 250), QColor(255, 255, 175));
    EXPECT_EQ(plain.pixelColor(20, 300), QColor(255, 255, 255));
    EXPECT_EQ(plain.pixelColor(294, 143), QColor(150, 66, 45));
    EXPECT_EQ(plain.pixelColor(289, 143), QColor(0, 0, 0));  // the marker's outline
    const QImage selected = paintImage(obs, 1);
    EXPECT_EQ(selected.pixelColor(294, 143), QColor(0, 0, 0));
}

// A white image with what the function drew on it through a painter canvas.
template <typename Draw>
QImage drawnImage(QSize size, Draw draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    draw(canvas);
    // Painting has to end before the image is returned, so that the painter no longer holds it.
    painter.end();
    return image;
}

TEST(PainterCanvas, BoxesLeaveOutTheirRightAndBottomEdgesAndLinesTheirEndPoint) {
    const QImage image = drawnImage({30, 30}, [](Canvas& canvas) {
        canvas.setBrush(QColor(255, 0, 0));
        // The box ends at 7 and 6, so its last pixels are column 6 and row 5. No pen was set: the
        // black outline is the canvas's default.
        canvas.rectangle({2, 2, 7, 6});
        canvas.ellipse({10, 2, 20, 12});
        canvas.moveTo({2, 20});
        canvas.lineTo({8, 20});
    });
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(6, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(4, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(7, 4), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(4, 6), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(15, 11), QColor(0, 0, 0));  // the ellipse's bottom
    EXPECT_EQ(image.pixelColor(15, 12), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(19, 7), QColor(0, 0, 0));  // and its right side
    EXPECT_EQ(image.pixelColor(20, 7), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(7, 20), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(8, 20), QColor(255, 255, 255));
}

TEST(PainterCanvas, TextHasAnOpaqueBackground) {
    const QImage image = drawnImage({60, 30}, [](Canvas& canvas) {
        canvas.setBackgroundColor(QColor(0, 255, 0));
        // The dot's ink sits low in its cell, so the pixel at (0, 0) can take the green only from
        // the background. Row 29 lies below the cell and stays white.
        canvas.textOut({0, 0}, QStringLiteral("."));
    });
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(0, 29), QColor(255, 255, 255));
}

TEST(DrawingFont, HasEveryCzechLetter) {
    // A raw font stands for one physical font, so a letter that Qt would borrow from a fallback
    // font counts as lacking.
    const QRawFont font = QRawFont::fromFont(QFont());
    for (const QChar c : QStringLiteral("ČčĎďĚěŇňŘřŠšŤťŮůŽžÁáÉéÍíÓóÚúÝý")) {
        EXPECT_TRUE(font.supportsCharacter(c)) << static_cast<int>(c.unicode());
    }
}

}  // namespace
}  // namespace macularium::ui
