#include "ui/shell/toolbar.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QRect>

#include "render/painter_canvas.hpp"

namespace macularium::ui {

namespace {

constexpr int toolbarHeight = 33;

Toolbar::Button button(int number, Command command, const QString& bitmap, const QString& hint) {
    QPixmap picture(QStringLiteral(":/bitmaps/%1.xpm").arg(bitmap));
    const int left = 27 * (number - 1) + 1;
    const int top = 1;
    return {command,
            picture,
            hint,
            false,
            left,
            top,
            left + picture.width() + 2,
            top + picture.height() + 2};
}

}  // namespace

Toolbar::Toolbar(QWidget* parent)
    : BorderedChild(parent),
      buttons_{button(1, Command::OpenFile, QStringLiteral("fileopen"),
                      QStringLiteral("Otevření souboru")),
               button(2, Command::SaveFile, QStringLiteral("filesave"),
                      QStringLiteral("Uložení souboru"))} {
    setObjectName(QStringLiteral("MyToolbar"));
    setGeometry(-1, -1, 200, toolbarHeight);
}

void Toolbar::placeIn(QRect& client) {
    setGeometry(-1, -1, client.width() + 2, toolbarHeight);
    update();
    client.setTop(client.top() + toolbarHeight - 1);
}

void Toolbar::press(QPoint point) {
    // Cells of 30 pixels with a press zone of 3 to 27 in each of the first two.
    const int cell = point.x() / 30;
    const int within = point.x() % 30;
    if (point.x() >= 0 && (cell == 0 || cell == 1) && within >= 3 && within <= 27) {
        const auto index = static_cast<std::size_t>(cell);
        buttons_[index].pressed = true;
        pressed_ = index + 1;
        emit hintChanged(buttons_[index].hint);
    }
    update();
}

void Toolbar::moveTo(QPoint point) {
    if (!pressed_) {
        return;
    }
    Button& held = buttons_[*pressed_ - 1];
    const bool inside = held.left <= point.x() && point.x() <= held.right &&
                        held.top <= point.y() && point.y() <= held.bottom;
    if (!inside) {
        held.pressed = false;
        pressed_.reset();
        emit hintChanged(std::nullopt);
        update();
    }
}

void Toolbar::release() {
    if (!pressed_) {
        return;
    }
    Button& held = buttons_[*pressed_ - 1];
    held.pressed = false;
    pressed_.reset();
    emit commandTriggered(held.command);
    emit hintChanged(std::nullopt);
    update();
}

void Toolbar::paintClient(QPainter& painter) {
    render::PainterCanvas canvas(painter);
    for (const Button& b : buttons_) {
        const QColor topLeft = b.pressed ? Qt::black : Qt::white;
        const QColor bottomRight = b.pressed ? Qt::white : Qt::black;
        canvas.setPen(topLeft);
        canvas.moveTo({b.right, b.top});
        canvas.lineTo({b.left, b.top});
        canvas.lineTo({b.left, b.bottom});
        canvas.setPen(bottomRight);
        canvas.moveTo({b.right, b.top});
        canvas.lineTo({b.right, b.bottom});
        canvas.lineTo({b.left, b.bottom});
        const int offset = b.pressed ? 2 : 1;
        painter.drawPixmap(b.left + offset, b.top + offset, b.picture);
    }
}

void Toolbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        press(toClient(event->position().toPoint()));
    }
}

void Toolbar::mouseMoveEvent(QMouseEvent* event) {
    moveTo(toClient(event->position().toPoint()));
}

void Toolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        release();
    }
}

}  // namespace macularium::ui
