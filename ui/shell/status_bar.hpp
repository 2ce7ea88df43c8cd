#pragma once

#include <QString>

#include <optional>

#include "ui/shell/bordered_child.hpp"

class QRect;

namespace macularium::ui {

// The line across the bottom of the frame that shows the hint of a toolbar button held down.
class StatusBar final : public BorderedChild {
 public:
    explicit StatusBar(QWidget* parent);

    // Takes its strip off the bottom of the frame's client rectangle.
    void placeIn(QRect& client);

    void setHint(const std::optional<QString>& hint);
    const std::optional<QString>& hint() const { return hint_; }

 protected:
    void paintClient(QPainter& painter) override;

 private:
    std::optional<QString> hint_;
};

}  // namespace macularium::ui
