#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "tests/ui/support/qt_printers.hpp"

class QDialog;
class QLineEdit;
class QWidget;

namespace macularium::ui::test {

// A control of a form by its object name; a missing one fails the test that asked for it.
template <typename Widget>
Widget& child(const QObject& parent, const QString& name) {
    auto* found = parent.findChild<Widget*>(name);
    if (found == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return *found;
}

// The edit field of a form with that id.
QLineEdit& field(const QWidget& dialog, int id);

// The texts of the edit fields with those ids, each followed by "|".
QString fieldTexts(const QWidget& dialog, std::initializer_list<int> ids);

// A mouse click on the dialog's OK button.
void clickOk(QWidget& dialog);

// What a label, button, line edit or combo box shows.
QString shownText(const QObject& parent, const QString& name);

// The fields and buttons a dialog reaches with Tab, in that order, from its first one.
QStringList tabOrder(const QWidget& dialog);

// Shows a dialog without a modal loop of its own, as the tests drive it.
void openShown(QDialog& dialog);

// Acts on the modal window that the code under test opens next, from inside its event loop.
// Whatever is still modal after a few seconds is rejected, so that no test can hang.
class ModalScript {
 public:
    explicit ModalScript(std::function<void(QWidget&)> act);
    ~ModalScript();

    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool acted() const { return acted_; }

 private:
    QTimer act_;
    QTimer safety_;
    bool acted_ = false;
};

}  // namespace macularium::ui::test
