#pragma once

#include <QString>

#include <optional>

#include "ui/shell/bordered_child.hpp"

class QRect;

namespace macularium::ui {

// The line across the bottom of the frame: the hint of a toolbar button held down, otherwise the
// selected group of the active drawing window.
class StatusBar final : public BorderedChild {
 public:
    explicit StatusBar(QWidget* parent);

    // Takes its strip off the bottom of the frame's client rectangle.
    void placeIn(QRect& client);

    void setHint(const std::optional<QString>& hint);
    const std::optional<QString>& hint() const { return hint_; }
    void setSelection(const std::optional<QString>& selection);
    // What the line shows: the hint while there is one.
    const std::optional<QString>& shownText() const { return hint_ ? hint_ : selection_; }

 protected:
    void paintClient(QPainter& painter) override;

 private:
    std::optional<QString> hint_;
    std::optional<QString> selection_;
};

}  // namespace macularium::ui
