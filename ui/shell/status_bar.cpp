/*
 * Paints one line of text on a light gray box. Hint and selection are stored separately, so
 * clearing the hint brings back the latest selection, even one set meanwhile.
 */
#include "ui/shell/status_bar.hpp"

#include <QPainter>
#include <QRect>

#include "ui/drawing/painter_canvas.hpp"

namespace macularium::ui {

StatusBar::StatusBar(QWidget* parent) : BorderedChild(parent) {
    setObjectName(QStringLiteral("MyStatusbar"));
    setGeometry(-1, -1, 200, 20);
}

void StatusBar::placeIn(QRect& client) {
    const int bottom = client.bottom() + 1;
    // With a client bottom of 299 the bar covers rows 280 to 301, and the client then ends at 281,
    // overlapping the bar by two rows.
    setGeometry(-1, bottom - 20, client.width() + 2, 22);
    update();
    client.setBottom(client.bottom() - 18);
}

void StatusBar::setHint(const std::optional<QString>& hint) {
    hint_ = hint;
    update();
}

void StatusBar::setSelection(const std::optional<QString>& selection) {
    if (selection != selection_) {
        selection_ = selection;
        update();
    }
}

void StatusBar::paintClient(QPainter& painter) {
    const QColor lightGray(192, 192, 192);
    PainterCanvas canvas(painter);
    canvas.setBackgroundColor(lightGray);
    canvas.setBrush(lightGray);
    canvas.rectangle({1, 1, 200, 20 - 3});
    // A group's line may run past the box.
    if (const auto& text = shownText()) {
        canvas.textOut({2, 2}, *text);
    }
}

}  // namespace macularium::ui
