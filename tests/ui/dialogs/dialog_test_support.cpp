/*
 * Finds, reads and operates the controls of dialogs for the tests, looking them up by object name
 * through child(), which throws when there is none. A test can show a dialog with openShown and
 * work on it directly. Where the code under test runs a modal loop itself, the test creates a
 * ModalScript beforehand, whose timers then fire inside that loop.
 */
#include "tests/ui/dialogs/dialog_test_support.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace macularium::ui::test {

namespace {

constexpr int safetyMilliseconds = 5000;

bool isFieldOrButton(const QWidget& widget) {
    return widget.objectName().startsWith(QStringLiteral("field")) ||
           widget.objectName().startsWith(QStringLiteral("button"));
}

}  // namespace

QLineEdit& field(const QWidget& dialog, int id) {
    return child<QLineEdit>(dialog, QStringLiteral("field%1").arg(id));
}

QString fieldTexts(const QWidget& dialog, std::initializer_list<int> ids) {
    QString texts;
    for (const int id : ids) {
        // The mark after each text keeps empty fields visible: "12" and an empty field give
        // "12||".
        texts += field(dialog, id).text() + QLatin1Char('|');
    }
    return texts;
}

void clickOk(QWidget& dialog) {
    QTest::mouseClick(&child<QPushButton>(dialog, QStringLiteral("button1")), Qt::LeftButton);
}

QString shownText(const QObject& parent, const QString& name) {
    auto& control = child<QWidget>(parent, name);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        return combo->currentText();
    }
    throw std::runtime_error("no text shown by " + name.toStdString());
}

QStringList tabOrder(const QWidget& dialog) {
    QStringList order;
    // Qt's focus chain is a ring, so the walk ends when it comes back to the dialog. It also
    // passes labels and containers, which the name and the focus policy sort out.
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog;
         widget = widget->nextInFocusChain()) {
        if (isFieldOrButton(*widget) && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            order.append(widget->objectName());
        }
    }
    return order;
}

void openShown(QDialog& dialog) {
    // open() returns at once, whereas exec() would block the test until the dialog is closed.
    dialog.open();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        throw std::runtime_error("dialog not shown");
    }
}

ModalScript::ModalScript(std::function<void(QWidget&)> act) {
    act_.setSingleShot(true);
    // A zero interval fires at the next turn of an event loop. Create the script right before the
    // call that opens the window; if events are processed earlier, it finds no modal window and
    // fails the test.
    act_.setInterval(0);
    QObject::connect(&act_, &QTimer::timeout, [this, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal window to act on";
            return;
        }
        // Set before the action runs, so acted() says that a window was found, not that the action
        // finished.
        acted_ = true;
        act(*modal);
    });
    // This timer repeats, so dialogs stacked on each other are rejected one per interval.
    safety_.setInterval(safetyMilliseconds);
    QObject::connect(&safety_, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "modal window still open: " << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    act_.start();
    safety_.start();
}

ModalScript::~ModalScript() = default;

}  // namespace macularium::ui::test
