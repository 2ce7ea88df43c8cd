/*
 * Shows a prepared plot in a chart view and turns the view into PNG or SVG bytes. The constructor
 * builds a date axis and a value axis, gives the chart one pointless series per plot series for
 * the legend, and hands the real points to a MarkLayer. Zooming, scrolling and resizing change the
 * axis ranges or the plot area, whose signals lead to axisRangeChanged, which rebuilds the ticks
 * and refreshes the layer. The input handlers therefore only have to act on the chart.
 */
#include "plots/plot_view.hpp"

#include <QBuffer>
#include <QCategoryAxis>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimeZone>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

#include "plots/axis_ticks.hpp"
#include "plots/mark_layer.hpp"

namespace macularium::plots {

namespace {

constexpr double msPerDay = 86'400'000.0;

// The data's first and last instant, a little apart.
std::pair<double, double> timeRange(const PlotData& data) {
    // The start values are reversed, so first stays above last when the series hold no point.
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const PlotSeries& series : data.series) {
        for (const auto& segment : series.segments) {
            for (const QPointF& point : segment) {
                first = std::min(first, point.x());
                last = std::max(last, point.x());
            }
        }
    }
    if (first > last) {
        const double today = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
        return {today - 15 * msPerDay, today + 15 * msPerDay};
    }
    // Two percent on each side, but at least a day: 1000 days get 20 more at either end, and a
    // single instant becomes a range two days wide instead of an empty one.
    const double margin = std::max((last - first) * 0.02, msPerDay);
    return {first - margin, last + margin};
}

// Legend entries: the marks themselves are drawn by the layer.
QAbstractSeries* legendEntry(const PlotSeries& series) {
    // The entry gets a name and a colour but no points, so the chart draws nothing for it in the
    // plot area; Density shares the square of Marks.
    if (series.style == SeriesStyle::Line) {
        auto* line = new QLineSeries;
        line->setPen(QPen(series.color, 2));
        line->setName(series.name);
        return line;
    }
    auto* marks = new QScatterSeries;
    marks->setColor(series.color);
    marks->setBorderColor(series.color);
    marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    marks->setMarkerSize(8);
    marks->setName(series.name);
    return marks;
}

}  // namespace

PlotView::PlotView(PlotData plot, QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart;
    chart->setTitle(plot.title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Milliseconds since 1970 UT, labelled at the calendar's boundaries.
    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("datum (UT)"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const auto [first, last] = timeRange(plot);
    x->setRange(first, last);
    auto* y = new QValueAxis;
    y->setTitleText(plot.yTitle);
    y->setRange(plot.yMin, plot.yMax);
    y->applyNiceNumbers();
    // Ticks at multiples of a round step, whatever the zoom.
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const PlotSeries& series : plot.series) {
        QAbstractSeries* entry = legendEntry(series);
        chart->addSeries(entry);
        entry->attachAxis(x);
        entry->attachAxis(y);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    // The layer takes the points over, so timeRange and the legend loop, which read plot.series,
    // must come first. axisRangeChanged uses chart() and layer_, so both must be set before the
    // connections and the direct call that makes the first ticks.
    layer_ = new MarkLayer(*chart, std::move(plot.series));
    connect(chart, &QChart::plotAreaChanged, this, &PlotView::axisRangeChanged);
    connect(x, &QValueAxis::rangeChanged, this, &PlotView::axisRangeChanged);
    connect(y, &QValueAxis::rangeChanged, this, &PlotView::axisRangeChanged);
    axisRangeChanged();
    resize(900, 560);
}

// The ticks follow the range shown and the room for their labels.
void PlotView::axisRangeChanged() {
    constexpr double pixelsPerDateLabel = 90;
    constexpr double pixelsPerValueLabel = 40;
    const QRectF area = chart()->plotArea();
    auto* x = qobject_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
    // QCategoryAxis appends a category only if its label is new and its value lies above the last
    // one, so the old ticks must all go first.
    for (const QString& label : x->categoriesLabels()) {
        x->remove(label);
    }
    x->setStartValue(x->min());
    // An area 800 pixels wide asks for 8 date labels (800 / 90, cut down); one not laid out yet
    // still asks for two.
    const auto dateLabels = static_cast<int>(std::max(2.0, area.width() / pixelsPerDateLabel));
    for (const DateTick& tick : dateTicks(x->min(), x->max(), dateLabels)) {
        x->append(tick.label, tick.ms);
    }
    auto* y = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    const auto valueLabels = static_cast<int>(std::max(2.0, area.height() / pixelsPerValueLabel));
    const ValueStep step = valueStep(y->max() - y->min(), std::min(valueLabels, 10));
    y->setTickInterval(step.step);
    y->setLabelFormat(QStringLiteral("%.%1f").arg(step.decimals));
    layer_->refresh();
}

// The layer is asked about lost marks only after the grab has painted. An image that could not be
// made or saved gives empty bytes too.
QByteArray PlotView::png() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = grab().toImage();
    if (image.isNull() || layer_->marksLost() || !image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

QByteArray PlotView::svg() {
    // A view never shown lays its chart out at its size when it is first grabbed, as for PNG.
    grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(chart()->title());
    QPainter painter(&generator);
    render(&painter);
    // The generator completes the document when the painter ends, so the bytes are read only
    // afterwards.
    painter.end();
    if (layer_->marksLost()) {
        return {};
    }
    return bytes;
}

void PlotView::wheelEvent(QWheelEvent* event) {
    // Only the sign of the turn counts. The factors are inverse (1.25 × 0.8 = 1), so a step back
    // undoes a step in.
    chart()->zoom(event->angleDelta().y() > 0 ? 1.25 : 0.8);
    event->accept();
}

void PlotView::keyPressEvent(QKeyEvent* event) {
    constexpr qreal step = 40;  // pixels per arrow key
    switch (event->key()) {
        case Qt::Key_Plus:
            return chart()->zoom(1.25);
        case Qt::Key_Minus:
            return chart()->zoom(0.8);
        case Qt::Key_Home:
            return chart()->zoomReset();
        case Qt::Key_Left:
            return chart()->scroll(-step, 0);
        case Qt::Key_Right:
            return chart()->scroll(step, 0);
        case Qt::Key_Up:
            return chart()->scroll(0, step);
        case Qt::Key_Down:
            return chart()->scroll(0, -step);
        default:
            QChartView::keyPressEvent(event);
    }
}

void PlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panFrom_ = event->position().toPoint();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        chart()->zoomReset();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (panFrom_) {
        const QPoint at = event->position().toPoint();
        const QPoint moved = at - *panFrom_;
        // The content follows the pointer: a drag 10 pixels right and 5 down scrolls by (-10, 5),
        // since screen y grows downwards and the chart's upwards. panFrom_ then moves on, because
        // each event scrolls only by its own distance.
        chart()->scroll(-moved.x(), moved.y());
        panFrom_ = at;
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panFrom_.reset();
        event->accept();
        return;
    }
    // With a rubber band set, QChartView zooms out on this release, which would spoil the reset
    // done on the press.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

}  // namespace macularium::plots
