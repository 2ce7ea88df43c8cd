#include "plots/mark_layer.hpp"

#include <QChart>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <new>

namespace macularium::plots {

namespace {

constexpr int markCell = 4;     // pixels per side of a mark
constexpr int densityCell = 2;  // pixels per side of a density cell

// Plot values to positions in the plot area.
struct Mapping {
    QRectF area;
    double xMin, xScale, yMax, yScale;

    QPointF operator()(QPointF p) const {
        return {area.left() + (p.x() - xMin) * xScale, area.top() + (yMax - p.y()) * yScale};
    }
};

Mapping mappingOf(const QChart& chart, const QRectF& area) {
    const auto* x = qobject_cast<const QValueAxis*>(chart.axes(Qt::Horizontal).value(0));
    const auto* y = qobject_cast<const QValueAxis*>(chart.axes(Qt::Vertical).value(0));
    const double xMin = x->min();
    const double xMax = x->max();
    return {area, xMin, area.width() / std::max(xMax - xMin, 1.0), y->max(),
            area.height() / std::max(y->max() - y->min(), 1e-9)};
}

// Points per cell of an image laid at origin.
std::vector<int> cellCounts(const std::vector<QPointF>& points, const Mapping& map, QPointF origin,
                            int cell, int columns, int rows) {
    std::vector<int> counts(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (const QPointF& point : points) {
        const QPointF at = map(point) - origin;
        // A pixel beyond the edges still belongs to the area: r = 0 lies on the bottom axis.
        if (!(at.x() >= -1 && at.y() >= -1 && at.x() <= map.area.width() + 1 &&
              at.y() <= map.area.height() + 1)) {
            continue;
        }
        const auto column = std::clamp(static_cast<int>(at.x()) / cell, 0, columns - 1);
        const auto row = std::clamp(static_cast<int>(at.y()) / cell, 0, rows - 1);
        ++counts[static_cast<std::size_t>(row * columns + column)];
    }
    return counts;
}

void paintCells(QImage& image, const PlotSeries& series, const Mapping& map, QPointF origin) {
    const int cell = series.style == SeriesStyle::Density ? densityCell : markCell;
    const int columns = (image.width() + cell - 1) / cell;
    const int rows = (image.height() + cell - 1) / cell;
    const std::vector<int> counts =
        cellCounts(series.segments.front(), map, origin, cell, columns, rows);
    const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int count = counts[static_cast<std::size_t>(row * columns + column)];
            if (count == 0) {
                continue;
            }
            QColor colour = series.color;
            if (series.style == SeriesStyle::Density) {
                // A logarithmic shade, so that single groups stay visible beside crowded cells.
                const double share = std::log1p(count) / std::log1p(most);
                colour.setAlphaF(static_cast<float>(0.25 + 0.75 * share));
            }
            painter.fillRect(column * cell, row * cell, cell, cell, colour);
        }
    }
}

}  // namespace

MarkLayer::MarkLayer(QChart& chart, std::vector<PlotSeries> series)
    : QGraphicsItem(&chart), chart_(chart), series_(std::move(series)) {
    setZValue(4);  // above the grid and the axes, below the legend
    refresh();
}

QRectF MarkLayer::boundingRect() const {
    return area_;
}

void MarkLayer::refresh() {
    prepareGeometryChange();
    area_ = chart_.plotArea();
    update();
}

void MarkLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    marksLost_ = false;
    const QSize size = area_.size().toSize();
    if (size.isEmpty()) {
        return;
    }
    // Out of memory, the marks are left out (nothing may escape into Qt's painting of the
    // scene), and whoever saves the picture learns that it is not whole.
    try {
        paintMarks(*painter, size);
        paintLines(*painter);
    } catch (const std::bad_alloc&) {
        marksLost_ = true;
    }
}

void MarkLayer::paintMarks(QPainter& painter, QSize size) const {
    // On whole pixels: an image drawn between them would be blended into its neighbours.
    const QPointF origin = area_.topLeft().toPoint();
    const Mapping map = mappingOf(chart_, area_);
    QImage marks(size, QImage::Format_ARGB32_Premultiplied);
    if (marks.isNull()) {
        throw std::bad_alloc();
    }
    marks.fill(Qt::transparent);
    bool anyMarks = false;
    for (const PlotSeries& series : series_) {
        if (series.style != SeriesStyle::Line && !series.segments.empty()) {
            paintCells(marks, series, map, origin);
            anyMarks = true;
        }
    }
    if (anyMarks) {
        painter.drawImage(origin, marks);
    }
}

void MarkLayer::paintLines(QPainter& painter) const {
    const Mapping map = mappingOf(chart_, area_);
    painter.save();
    painter.setClipRect(area_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlotSeries& series : series_) {
        if (series.style != SeriesStyle::Line) {
            continue;
        }
        painter.setPen(QPen(series.color, 2));
        for (const std::vector<QPointF>& segment : series.segments) {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(segment.size()));
            for (const QPointF& point : segment) {
                line << map(point);
            }
            painter.drawPolyline(line);
        }
    }
    painter.restore();
}

}  // namespace macularium::plots
