#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <span>
#include <vector>

#include "evaluation/observation_series.hpp"

namespace macularium::plots {

// How a series is drawn: a mark per occupied cell of the pixel grid, cells shaded by how many
// points fall in them, or lines through the points of each segment.
enum class SeriesStyle { Marks, Density, Line };

// x in milliseconds since 1970-01-01 0 h UT, y the value.
struct PlotSeries {
    QString name;
    QColor color;
    SeriesStyle style = SeriesStyle::Marks;
    std::vector<std::vector<QPointF>> segments;  // marks and density use one segment
};

struct PlotData {
    QString title;
    QString yTitle;
    double yMin = 0.0;
    double yMax = 1.0;
    std::vector<PlotSeries> series;
};

enum class PlotKind { R, Butterfly };

// r of each observation, its northern and southern parts and the 27-day running mean of the
// daily means of r; rows in date order.
PlotData rPlot(std::span<const ObservationRow> rows);
// The latitude of every group against the date.
PlotData butterflyPlot(std::span<const Observation* const> observations);

PlotData plotOf(PlotKind kind, std::span<const Observation* const> observationsInDateOrder);

// The instant of a row as the plots' x.
double plotTime(std::int64_t minute);

}  // namespace macularium::plots
