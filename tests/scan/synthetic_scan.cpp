/*
 * Paints test images into eight-bit grey images: a protocol on its sheet, and an egg-shaped limb.
 * The protocol is built up from back to front, so that later strokes cover earlier ones. Disk
 * points go through the frame's own mapping, while the sheet and the limb's ellipse are placed by
 * turning the painter about the centre. Grain comes last, written straight into the pixels once
 * painting has ended.
 */
#include "tests/scan/synthetic_scan.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <random>

namespace macularium::scan {

namespace {

QPointF at(const ScanFrame& frame, const DiskPoint& point) {
    const ImagePoint p = frame.imagePointOf(point);
    return {p.x, p.y};
}

}  // namespace

QImage renderSyntheticScan(const SyntheticScan& scan) {
    QImage image(scan.width, scan.height, QImage::Format_Grayscale8);
    image.fill(QColor(scan.background, scan.background, scan.background));
    {
        // The painter lives only in this block, so that it has let go of the image before addGrain
        // writes to the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const Ellipse& limb = scan.frame.limb;
        const double r = limb.radius();
        const QPointF centre(scan.frame.limb.centre.x, scan.frame.limb.centre.y);
        // The sheet, somewhat larger than the disk with its marks, turned with the drawing.
        painter.save();
        painter.translate(centre);
        // The frame's angles are in radians, QPainter::rotate takes degrees.
        painter.rotate(scan.frame.northAngle * 180.0 / 3.14159265358979323846);
        // The sheet reaches further down than up: for r = 600 it runs from 780 px above the centre
        // to 1140 px below it, before the turn.
        painter.fillRect(QRectF(-1.3 * r, -1.3 * r, 2.6 * r, 3.2 * r),
                         QColor(scan.paper, scan.paper, scan.paper));
        painter.restore();

        // A third of the limb's pen, but at least one pixel: a limb pen of 6 gives 2, one of 2
        // still gives 1.
        painter.setPen(QPen(QColor(150, 150, 150), std::max(1.0, scan.limbPen / 3.0)));
        for (const GridLine& line : heliographicGrid(scan.orientation)) {
            for (const auto& piece : line.pieces) {
                QPainterPath path(at(scan.frame, piece.front()));
                for (const DiskPoint& p : piece) {
                    path.lineTo(at(scan.frame, p));
                }
                painter.drawPath(path);
            }
        }
        painter.setPen(QPen(Qt::black, scan.limbPen));
        painter.setBrush(Qt::NoBrush);
        painter.save();
        painter.translate(centre);
        painter.rotate(limb.angle * 180.0 / 3.14159265358979323846);
        painter.drawEllipse(QPointF(0.0, 0.0), limb.semiMajor, limb.semiMinor);
        painter.restore();
        // The north end of the axis: a stub out of the limb and a dot.
        painter.drawLine(at(scan.frame, {0.0, 1.0}), at(scan.frame, {0.0, 1.08}));
        painter.setBrush(Qt::black);
        // The limb's pen still outlines the filled dots and adds half its width: for r = 600 and a
        // pen of 3 this one reaches 6 + 1.5 = 7.5 px from its centre.
        painter.drawEllipse(at(scan.frame, {0.0, 1.08}), 0.01 * r, 0.01 * r);
        for (const DiskPoint& spot : scan.spots) {
            painter.drawEllipse(at(scan.frame, spot), 0.006 * r, 0.006 * r);
        }
    }
    addGrain(image, scan.noise, 12345);
    return image;
}

void addGrain(QImage& image, double noise, unsigned seed) {
    if (noise <= 0.0) {
        return;
    }
    std::mt19937 random(seed);
    std::normal_distribution<double> grain(0.0, noise);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Clamped before the cast, since a value beyond 255 doesn't fit a uchar; the cast then
            // drops the fraction. A pixel of 250 with grain 7.3 becomes 255, with grain -2.4 it
            // becomes 247.
            row[x] = static_cast<uchar>(std::clamp(row[x] + grain(random), 0.0, 255.0));
        }
    }
}

QImage renderEgg(int side, double radius, double lowerFlattening) {
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3.0));
    const double middle = side / 2.0;
    const QRectF upper(middle - radius, middle - radius, 2.0 * radius, 2.0 * radius);
    const double lower = radius * lowerFlattening;
    QPainterPath egg;
    egg.arcMoveTo(upper, 0.0);
    egg.arcTo(upper, 0.0, 180.0);
    // Qt counts arc angles counterclockwise from the right. The upper arc ends at the left, where
    // this one starts and runs through the bottom back to the right, so the outline closes without
    // a step.
    egg.arcTo(QRectF(middle - radius, middle - lower, 2.0 * radius, 2.0 * lower), 180.0, 180.0);
    painter.drawPath(egg);
    painter.end();
    return image;
}

}  // namespace macularium::scan
