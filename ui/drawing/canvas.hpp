#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

namespace macularium::ui {

// A bounding box in the drawing's terms: left and top belong to it, right and bottom do not.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

// The drawing operations the renderer is written in, with the conventions of the graphics
// interface it comes from: an ellipse or rectangle covers left..right-1 and top..bottom-1, outlined
// with the pen and filled with the brush; a line runs from the current position to the point and
// leaves the point itself out; text has its top-left corner at the point and an opaque background
// of the background colour. A new canvas draws with a black pen one unit wide, a white brush,
// black text on white.
class Canvas {
 public:
    virtual ~Canvas() = default;

    virtual void setPen(const QColor& colour) = 0;  // solid
    virtual void setPenWidth(int units) = 0;        // a printed page's lines are wider than one dot
    virtual void setBrush(const QColor& colour) = 0;
    virtual void setTextColor(const QColor& colour) = 0;
    virtual void setBackgroundColor(const QColor& colour) = 0;

    virtual void ellipse(const Box& box) = 0;
    virtual void rectangle(const Box& box) = 0;
    virtual void moveTo(QPoint point) = 0;
    virtual void lineTo(QPoint point) = 0;
    virtual void textOut(QPoint topLeft, const QString& text) = 0;
};

}  // namespace macularium::ui
