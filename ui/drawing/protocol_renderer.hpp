#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

#include "astro/heliographic_grid.hpp"

#include "core/observation.hpp"

class QPainter;

namespace macularium::ui {

class Canvas;

// The page a protocol of radius R (cm) is printed on: A4 portrait while the disk with its marks,
// the header and the table fit, else A3 portrait; nothing for a radius A3 cannot take or one that
// is not positive. The disk is never scaled.
std::optional<QPageLayout> protocolPageLayout(double radiusCm);

// Why no page takes a protocol of that radius, in Czech.
QString protocolRadiusMessage(double radiusCm);

// Where the parts of a protocol lie in the printable area of its page, in the device's units.
struct ProtocolLayout {
    double unitsPerMm = 0.0;
    int centreX = 0;
    int centreY = 0;
    int radius = 0;      // R itself
    int markRoom = 0;    // around the disk, for the marks and their letters
    int lineHeight = 0;  // of the page's font
    int letterWidth = 0;
    int tableTop = 0;
    int columnWidth = 0;

    // A printable area of the given width at the given resolution, and the font's line height
    // and widest capital.
    static ProtocolLayout forPage(int printableWidth, double dotsPerInch, double radiusCm,
                                  int lineHeight, int letterWidth);
};

// The protocol of an observation: the header, the disk at true size with the N/S/E/W marks and
// the ends of the rotation axis turned by P, the heliographic grid of the observation's
// orientation, and the groups' markers on it with their numbers and their table.
void renderProtocol(Canvas& canvas, const ProtocolLayout& layout, const Observation& obs);

// The heliographic grid of the orientation, every 10 degrees, each point placed on the canvas by
// place; the equator and the central meridian with the wider pen. The protocol and the scan
// measured on screen draw it alike.
void renderGrid(Canvas& canvas, const SolarOrientation& orientation,
                const std::function<QPoint(DiskPoint)>& place, int penWidth, int mainPenWidth);

// The same on a painter of a page laid out by protocolPageLayout (a printer or a PDF writer).
void paintProtocol(QPainter& painter, const Observation& obs);

// The protocol as a PDF document at 1200 dpi; nothing when no page takes its radius.
std::optional<QByteArray> protocolPdf(const Observation& obs);

}  // namespace macularium::ui
