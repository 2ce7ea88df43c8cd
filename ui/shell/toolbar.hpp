#pragma once

#include <QPixmap>
#include <QString>

#include <array>
#include <optional>

#include "ui/document/command.hpp"
#include "ui/shell/bordered_child.hpp"

class QRect;

namespace macularium::ui {

// The strip across the top of the frame with the buttons "FileOpen" and "FileSave". A button
// pressed shows its hint in the status bar and sends its command when released over the toolbar.
class Toolbar final : public BorderedChild {
    Q_OBJECT

 public:
    struct Button {
        Command command;
        QPixmap picture;  // 23 x 23
        QString hint;
        bool pressed = false;
        int left, top, right, bottom;  // client coordinates, edges included
    };

    explicit Toolbar(QWidget* parent);

    // Takes its strip off the top of the frame's client rectangle.
    void placeIn(QRect& client);

    // The pointer, in client coordinates.
    void press(QPoint point);
    void moveTo(QPoint point);
    void release();

    const std::array<Button, 2>& buttons() const { return buttons_; }
    // 1 or 2 while a button is held down.
    std::optional<std::size_t> pressedButton() const { return pressed_; }

 signals:
    void commandTriggered(Command command);
    // The hint of the button being pressed; nothing when none is.
    void hintChanged(const std::optional<QString>& hint);

 protected:
    void paintClient(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

 private:
    std::array<Button, 2> buttons_;
    std::optional<std::size_t> pressed_;
};

}  // namespace macularium::ui
