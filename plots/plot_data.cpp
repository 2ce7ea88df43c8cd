/*
 * Turns observations into the titles, vertical range and series of two plots: the number r over
 * time with its running mean, and the latitudes of spot groups over time. plotOf() picks the plot
 * and, for r, first reduces the observations to rows, which supply both the marks and the daily
 * means behind the line. Minutes and day numbers are both scaled to milliseconds, so marks and
 * line share one time axis.
 */
#include "plots/plot_data.hpp"

#include <algorithm>
#include <cmath>

namespace macularium::plots {

namespace {

constexpr double msPerMinute = 60'000.0;
constexpr double msPerDay = 86'400'000.0;

std::vector<QPointF> pointsOf(std::span<const ObservationRow> rows, Count count) {
    std::vector<QPointF> points;
    points.reserve(rows.size());
    for (const ObservationRow& row : rows) {
        // Precondition: countOf() holds a value for the requested count in each row.
        points.emplace_back(plotTime(row.minute), *countOf(row, count));
    }
    return points;
}

// The running mean at noon of its days, a new segment wherever an observing day in between has
// no mean.
std::vector<std::vector<QPointF>> meanSegments(std::span<const DailyValue> daily,
                                               std::span<const DailyValue> mean) {
    std::vector<std::vector<QPointF>> segments;
    std::size_t dayIndex = 0;
    std::size_t previous = 0;
    for (const DailyValue& value : mean) {
        // Needs both lists in the same day order and each mean's day among the daily values; the
        // index only moves forward.
        while (daily[dayIndex].day != value.day) {
            ++dayIndex;
        }
        // Neighbours are counted in observing days: with daily values on days 10, 11 and 15, means
        // on 11 and 15 are joined, but means on 10 and 15 alone are split. The empty test also
        // covers a first mean at index 1, which would otherwise seem to follow the initial 0.
        if (segments.empty() || dayIndex != previous + 1) {
            segments.emplace_back();
        }
        segments.back().emplace_back((static_cast<double>(value.day) + 0.5) * msPerDay,
                                     value.value);
        previous = dayIndex;
    }
    return segments;
}

}  // namespace

double plotTime(std::int64_t minute) {
    return static_cast<double>(minute) * msPerMinute;
}

PlotData rPlot(std::span<const ObservationRow> rows) {
    PlotData plot;
    plot.title = QStringLiteral("Relativní číslo r");
    plot.yTitle = QStringLiteral("r = 10g + f");
    // The starting value gives the axis a height even without rows; a highest r of 100 gives a top
    // of 105.
    int highest = 10;
    for (const ObservationRow& row : rows) {
        highest = std::max<int>(highest, row.counts.r);
    }
    plot.yMax = highest * 1.05;
    const std::vector<DailyValue> daily = dailyMeans(rows, Count::R);
    const std::vector<DailyValue> mean = runningMean(daily);
    // The whole disk over its hemispheres, the mean over all.
    plot.series = {
        {QStringLiteral("r, severní polokoule"),
         QColor(30, 90, 200),
         SeriesStyle::Marks,
         {pointsOf(rows, Count::Rn)}},
        {QStringLiteral("r, jižní polokoule"),
         QColor(210, 60, 40),
         SeriesStyle::Marks,
         {pointsOf(rows, Count::Rs)}},
        {QStringLiteral("r, celý disk"),
         QColor(40, 40, 40),
         SeriesStyle::Marks,
         {pointsOf(rows, Count::R)}},
        {QStringLiteral("klouzavý průměr r (27 dní)"), QColor(20, 150, 60), SeriesStyle::Line,
         meanSegments(daily, mean)},
    };
    return plot;
}

PlotData butterflyPlot(std::span<const Observation* const> observations) {
    PlotData plot;
    plot.title = QStringLiteral("Motýlkový diagram");
    plot.yTitle = QStringLiteral("heliografická šířka b (°)");
    double extent = 40.0;
    std::vector<QPointF> points;
    for (const Observation* obs : observations) {
        const double x = plotTime(observationMinute(*obs));
        for (const SpotGroup& group : obs->groups) {
            const double b = group.b.toDouble();
            // A NaN fails this comparison too, so it reaches neither the points nor the extent.
            if (std::abs(b) <= 90.0) {
                points.emplace_back(x, b);
                extent = std::max(extent, std::abs(b));
            }
        }
    }
    // Symmetric, to keep the equator in the middle: at least 40 degrees each way, and 52 if a
    // group lies at -52.
    plot.yMin = -extent;
    plot.yMax = extent;
    plot.series = {{QStringLiteral("skupiny"),
                    QColor(150, 30, 30),
                    SeriesStyle::Density,
                    {std::move(points)}}};
    return plot;
}

PlotData plotOf(PlotKind kind, std::span<const Observation* const> observationsInDateOrder) {
    if (kind == PlotKind::Butterfly) {
        return butterflyPlot(observationsInDateOrder);
    }
    return rPlot(rowsOf(observationsInDateOrder));
}

}  // namespace macularium::plots
