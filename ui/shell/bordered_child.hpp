#pragma once

#include <QPoint>
#include <QWidget>

class QPainter;

namespace macularium::ui {

// A child window with a one-pixel black border and a light grey client area inside it; the
// toolbar and the status bar are such windows. Client coordinates start inside the border.
class BorderedChild : public QWidget {
 public:
    explicit BorderedChild(QWidget* parent);

 protected:
    static QPoint toClient(QPoint widgetPoint) { return widgetPoint - QPoint(1, 1); }
    virtual void paintClient(QPainter& painter) = 0;

 private:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace macularium::ui
