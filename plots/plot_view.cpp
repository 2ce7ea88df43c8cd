#include "plots/plot_view.hpp"

#include <QBuffer>
#include <QDateTime>
#include <QDateTimeAxis>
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

#include "plots/mark_layer.hpp"

namespace macularium::plots {

namespace {

constexpr double msPerDay = 86'400'000.0;

// The data's first and last instant, a little apart.
std::pair<double, double> timeRange(const PlotData& data) {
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
    const double margin = std::max((last - first) * 0.02, msPerDay);
    return {first - margin, last + margin};
}

QDateTime utc(double ms) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), QTimeZone::utc());
}

// Legend entries: the marks themselves are drawn by the layer.
QAbstractSeries* legendEntry(const PlotSeries& series) {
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
    auto* x = new QDateTimeAxis;
    x->setTitleText(QStringLiteral("datum (UT)"));
    const auto [first, last] = timeRange(plot);
    x->setRange(utc(first), utc(last));
    x->setTickCount(7);
    auto* y = new QValueAxis;
    y->setTitleText(plot.yTitle);
    y->setRange(plot.yMin, plot.yMax);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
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
    layer_ = new MarkLayer(*chart, std::move(plot.series));
    connect(chart, &QChart::plotAreaChanged, this, [this] { layer_->refresh(); });
    connect(x, &QDateTimeAxis::rangeChanged, this, &PlotView::axisRangeChanged);
    connect(y, &QValueAxis::rangeChanged, this, &PlotView::axisRangeChanged);
    axisRangeChanged();
    resize(900, 560);
}

void PlotView::axisRangeChanged() {
    auto* x = qobject_cast<QDateTimeAxis*>(chart()->axes(Qt::Horizontal).value(0));
    const qint64 days = x->min().daysTo(x->max());
    x->setFormat(days > 3 * 365 ? QStringLiteral("yyyy")
                 : days > 90    ? QStringLiteral("M/yyyy")
                                : QStringLiteral("d.M.yyyy"));
    layer_->refresh();
}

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(chart()->title());
    QPainter painter(&generator);
    render(&painter);
    painter.end();
    if (layer_->marksLost()) {
        return {};
    }
    return bytes;
}

void PlotView::wheelEvent(QWheelEvent* event) {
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
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

}  // namespace macularium::plots
