#include <QChart>
#include <QDateTime>
#include <QImage>
#include <QTest>
#include <QTimeZone>
#include <QValueAxis>

#include <gtest/gtest.h>

#include "plots/axis_ticks.hpp"
#include "plots/plot_data.hpp"
#include "plots/plot_view.hpp"

namespace macularium::plots {
namespace {

constexpr double msPerDay = 86'400'000.0;
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Days since 1970 as the plots' x.
double day(double d) {
    return d * msPerDay;
}

// Day 10 to 30, y 0 to 100: a red mark at day 20, y 50; a blue line from (12, 10) to (28, 90).
PlotData sample() {
    PlotData plot;
    plot.title = QStringLiteral("zkouška");
    plot.yTitle = QStringLiteral("y");
    plot.yMax = 100.0;
    plot.series = {
        {QStringLiteral("body"),
         red,
         SeriesStyle::Marks,
         {{{day(20), 50}, {day(10), 0}, {day(30), 0}}}},
        {QStringLiteral("čára"), blue, SeriesStyle::Line, {{{day(12), 10}, {day(28), 90}}}},
    };
    return plot;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// Whether a pixel within 2 of the chart's own position of a value has the colour.
bool drawnAt(PlotView& view, QPointF value, QColor colour) {
    const QImage image = view.grab().toImage();
    const QPoint at = view.chart()->mapToPosition(value).toPoint();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && near(image.pixelColor(p), colour)) {
                return true;
            }
        }
    }
    return false;
}

TEST(PlotView, MarksAndLinesLieWhereTheAxesPutTheirValues) {
    PlotView view(sample());
    view.resize(800, 500);
    EXPECT_TRUE(drawnAt(view, {day(20), 50}, red));
    EXPECT_TRUE(drawnAt(view, {day(20), 50}, red));
    EXPECT_FALSE(drawnAt(view, {day(20), 80}, red));
    EXPECT_TRUE(drawnAt(view, {day(12), 10}, blue));
    EXPECT_TRUE(drawnAt(view, {day(24), 70}, blue));  // on the line, between its points
    EXPECT_FALSE(drawnAt(view, {day(24), 20}, blue));
    EXPECT_EQ(view.chart()->axes(Qt::Horizontal).front()->titleText(), "datum (UT)");
    // One legend entry per series.
    EXPECT_EQ(view.chart()->series().size(), 2);
}

TEST(PlotView, ZoomAndPanMoveTheMarksWithTheAxes) {
    PlotView view(sample());
    view.resize(800, 500);
    view.show();
    // The mark stands in the middle, where a zoom leaves it: zoomed, panned, zoomed again.
    const QPointF mark(day(20), 50);
    const QPoint before = view.chart()->mapToPosition(mark).toPoint();
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_TRUE(drawnAt(view, mark, red));
    QTest::keyClick(&view, Qt::Key_Right);
    const QPoint panned = view.chart()->mapToPosition(mark).toPoint();
    EXPECT_LT(panned.x(), before.x());
    EXPECT_TRUE(drawnAt(view, mark, red));
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_LT(view.chart()->mapToPosition(mark).x(), panned.x());
    EXPECT_TRUE(drawnAt(view, mark, red));
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.chart()->mapToPosition(mark).toPoint(), before);
}

TEST(PlotView, DensityShadesCrowdedCellsDarker) {
    PlotData plot;
    plot.yMin = -40;
    plot.yMax = 40;
    std::vector<QPointF> points(500, QPointF(day(20), 17));  // a crowded place
    points.emplace_back(day(15), -23);                       // a single group
    plot.series = {{QStringLiteral("skupiny"), red, SeriesStyle::Density, {points}}};
    PlotView view(std::move(plot));
    view.resize(800, 500);
    const QImage image = view.grab().toImage();
    const auto pixelOf = [&](QPointF value) {
        const QPointF at = view.chart()->mapToPosition(value);
        return image.pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
    };
    const QColor crowded = pixelOf({day(20), 17});
    const QColor single = pixelOf({day(15), -23});
    // Red over white: the fainter the shade, the more green and blue shine through.
    EXPECT_LT(crowded.green(), 20);
    EXPECT_GT(single.green(), 100);
    EXPECT_LT(single.green(), 250);
    EXPECT_GT(single.red(), 240);
}

// r of real rows: the running mean and the hemispheres come from the same rows as the marks.
TEST(RPlot, SeriesOfRowsAndTheirRunningMean) {
    std::vector<ObservationRow> rows;
    for (int d = 0; d < 20; ++d) {
        ObservationRow row;
        row.day = 19000 + d;
        row.minute = row.day * 1440 + 600;
        row.counts.r = static_cast<std::int16_t>(10 * d);
        row.counts.rn = static_cast<std::int16_t>(d);
        rows.push_back(row);
    }
    const PlotData plot = rPlot(rows);
    ASSERT_EQ(plot.series.size(), 4u);
    EXPECT_EQ(plot.series[2].name, "r, celý disk");
    EXPECT_EQ(plot.series[2].segments.front().size(), 20u);
    EXPECT_DOUBLE_EQ(plot.series[2].segments.front()[3].y(), 30.0);
    EXPECT_DOUBLE_EQ(plot.series[0].segments.front()[3].y(), 3.0);  // north
    EXPECT_DOUBLE_EQ(plot.series[2].segments.front()[3].x(), plotTime(rows[3].minute));
    // Every day of the 20 sees at least 14 of them: one unbroken line, at noon of each day.
    ASSERT_EQ(plot.series[3].segments.size(), 1u);
    EXPECT_EQ(plot.series[3].segments.front().size(), 20u);
    EXPECT_DOUBLE_EQ(plot.series[3].segments.front()[0].y(), 65.0);  // days 0..13
    EXPECT_DOUBLE_EQ(plot.series[3].segments.front()[0].x(), (19000 + 0.5) * msPerDay);
}

// Both plots of real observations: March 2024, every day at noon, one group of d spots on day d
// (r = 10 + d) at latitude +15 (north) on even days and -25 on odd ones.
TEST(Plots, OfObservationsDrawTheirValuesWhereTheAxesSayTheyAre) {
    std::vector<Observation> month(31);
    std::vector<const Observation*> observations;
    for (std::uint16_t d = 1; d <= 31; ++d) {
        Observation& obs = month[d - 1];
        obs.date = {d, 2024, 2};
        obs.time = {12, 0, 0, 0};
        SpotGroup group;
        group.spots = static_cast<std::int16_t>(d);
        group.b = *Real48::fromDouble(d % 2 == 0 ? 15.0 : -25.0);
        obs.groups = {group};
        observations.push_back(&obs);
    }
    const double noonOfDay20 = plotTime(observationMinute(month[19]));

    PlotView r(plotOf(PlotKind::R, observations));
    r.resize(900, 560);
    EXPECT_TRUE(drawnAt(r, {noonOfDay20, 30}, QColor(40, 40, 40)));  // whole disk: r 30
    EXPECT_TRUE(drawnAt(r, {noonOfDay20, 0}, QColor(210, 60, 40)));  // south: r 0
    // Day 21's group is southern: its north r is 0.
    EXPECT_TRUE(drawnAt(r, {plotTime(observationMinute(month[20])), 0}, QColor(30, 90, 200)));
    // The running mean on day 20: days 7 to 31, r 17 to 41, mean 29.
    EXPECT_TRUE(drawnAt(r, {noonOfDay20, 29}, QColor(20, 150, 60)));
    EXPECT_FALSE(drawnAt(r, {noonOfDay20, 60}, QColor(40, 40, 40)));

    PlotView butterfly(plotOf(PlotKind::Butterfly, observations));
    butterfly.resize(900, 560);
    const QColor groups(150, 30, 30);
    EXPECT_TRUE(drawnAt(butterfly, {noonOfDay20, 15}, groups));
    EXPECT_TRUE(drawnAt(butterfly, {plotTime(observationMinute(month[20])), -25}, groups));
    EXPECT_FALSE(drawnAt(butterfly, {noonOfDay20, -25}, groups));
    EXPECT_EQ(butterfly.chart()->axes(Qt::Vertical).front()->titleText(),
              "heliografická šířka b (°)");
}

// Date ticks stand at the starts of days, months or years, labelled with the date they stand at,
// as many as the room allows; value steps are round and their labels need no more decimals.
TEST(AxisTicks, DatesAtCalendarBoundariesAndRoundValueSteps) {
    const auto ms = [](int year, int month, int dayOfMonth) {
        return static_cast<double>(
            QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), QTimeZone::utc())
                .toMSecsSinceEpoch());
    };
    const struct {
        double first, last;
        int most;
        std::vector<const char*> labels;
    } dates[] = {
        // A year from 5 November: the first tick is the 1st of December, not the 5th.
        {ms(2022, 11, 5),
         ms(2023, 11, 4),
         7,
         {"1/2023", "3/2023", "5/2023", "7/2023", "9/2023", "11/2023"}},
        {ms(2022, 11, 5), ms(2023, 2, 10), 3, {"12/2022", "1/2023", "2/2023"}},
        {ms(2022, 11, 5) + 3600e3,
         ms(2022, 11, 9),
         10,
         {"6.11.2022", "7.11.2022", "8.11.2022", "9.11.2022"}},
        {ms(2022, 11, 5), ms(2022, 12, 3), 4, {"11.11.2022", "21.11.2022", "1.12.2022"}},
        {ms(1990, 6, 1), ms(2024, 6, 1), 8, {"1995", "2000", "2005", "2010", "2015", "2020"}},
        {ms(1990, 6, 1), ms(2024, 6, 1), 4, {"2000", "2010", "2020"}},
    };
    for (const auto& c : dates) {
        const std::vector<DateTick> ticks = dateTicks(c.first, c.last, c.most);
        std::vector<std::string> labels;
        for (const DateTick& tick : ticks) {
            labels.push_back(tick.label.toStdString());
            const QDateTime at =
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(tick.ms), QTimeZone::utc());
            EXPECT_EQ(at.time(), QTime(0, 0)) << tick.label.toStdString();
            EXPECT_GE(tick.ms, c.first);
            EXPECT_LE(tick.ms, c.last);
        }
        EXPECT_EQ(labels, std::vector<std::string>(c.labels.begin(), c.labels.end()));
    }
    const struct {
        double span;
        int parts;
        double step;
        int decimals;
    } values[] = {{100, 5, 20, 0},   {1e-13, 5, 2e-14, 14}, {7.5, 5, 2, 0},
                  {0.9, 10, 0.1, 1}, {40, 4, 10, 0},        {0.06, 4, 0.02, 2}};
    for (const auto& c : values) {
        const ValueStep step = valueStep(c.span, c.parts);
        EXPECT_NEAR(step.step, c.step, c.step * 1e-9) << c.span;
        EXPECT_EQ(step.decimals, c.decimals) << c.span;
    }
}

// After a zoom into a tiny range around 0 the value labels are rounded to the tick step: none in
// the computer's notation.
TEST(PlotView, ValueLabelsFollowTheTickStepAfterAZoom) {
    PlotView view(sample());
    view.resize(800, 500);
    auto* y = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).front());
    y->setRange(-0.3, 0.3);
    EXPECT_EQ(y->labelFormat(), QStringLiteral("%.1f"));
    EXPECT_NEAR(y->tickInterval(), 0.1, 1e-12);
    EXPECT_EQ(y->tickAnchor(), 0.0);
    y->setRange(0, 100);
    EXPECT_EQ(y->labelFormat(), QStringLiteral("%.0f"));
}

}  // namespace
}  // namespace macularium::plots
