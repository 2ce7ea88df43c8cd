/*
 * Puts an edit of one observation on the undo stack and builds the menu items that step through
 * it. An edit holds whole observations, as found and as left, and hands the document the one to
 * show again. The document changes first and pushes the edit afterwards, so the redo with which
 * QUndoStack::push begins must do nothing. The items follow the stack through its signals.
 */
#include "ui/document/observation_edit.hpp"

#include <QUndoStack>

#include "ui/document/observation_document.hpp"

namespace macularium::ui {

ObservationEdit::ObservationEdit(ObservationDocument& document, const QString& text, bool marksFile,
                                 ObservationChange change, DocumentView viewBefore,
                                 DocumentView viewAfter)
    : QUndoCommand(text),
      document_(document),
      marksFile_(marksFile),
      change_(std::move(change)),
      viewBefore_(viewBefore),
      viewAfter_(viewAfter) {}

void ObservationEdit::undo() {
    // The state being left is the one after the edit: undoing an addition passes true and no
    // observation, so the place is taken out; undoing a deletion passes false and the observation
    // to put in.
    document_.putBack(change_.place, change_.after.has_value(), change_.before, viewBefore_);
}

void ObservationEdit::redo() {
    // The exchange clears the flag on the first call, so each later redo reaches putBack.
    if (std::exchange(made_, false)) {
        return;
    }
    document_.putBack(change_.place, change_.before.has_value(), change_.after, viewAfter_);
}

QString undoItemText(const QString& edit) {
    return edit.isEmpty() ? QStringLiteral("&Zpět") : QStringLiteral("&Zpět: %1").arg(edit);
}

QString redoItemText(const QString& edit) {
    return edit.isEmpty() ? QStringLiteral("Z&novu") : QStringLiteral("Z&novu: %1").arg(edit);
}

QList<QKeySequence> undoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}

namespace {

// An item of the stack that undoes or redoes, offered while it can, its text naming the edit.
template <typename Can, typename CanChanged, typename Text, typename TextChanged>
QAction* followingAction(QUndoStack& stack, QObject* parent, void (QUndoStack::*act)(), Can can,
                         CanChanged canChanged, Text text, TextChanged textChanged,
                         QString (*itemText)(const QString&), const QList<QKeySequence>& keys) {
    auto* action = new QAction(parent);
    const auto name = [action, itemText](const QString& edit) {
        action->setText(itemText(edit));
        action->setToolTip(QString(action->text()).remove(u'&'));
    };
    // Set by hand once, since the stack signals only later changes.
    name((stack.*text)());
    action->setShortcuts(keys);
    action->setEnabled((stack.*can)());
    QObject::connect(action, &QAction::triggered, &stack, act);
    QObject::connect(&stack, canChanged, action, &QAction::setEnabled);
    // With the action as context, the connection ends when the action is destroyed, so the lambda
    // never uses a dead pointer.
    QObject::connect(&stack, textChanged, action, name);
    return action;
}

}  // namespace

std::pair<QAction*, QAction*> createUndoActions(QUndoStack& stack, QObject* parent) {
    return {followingAction(stack, parent, &QUndoStack::undo, &QUndoStack::canUndo,
                            &QUndoStack::canUndoChanged, &QUndoStack::undoText,
                            &QUndoStack::undoTextChanged, undoItemText, undoKeys()),
            followingAction(stack, parent, &QUndoStack::redo, &QUndoStack::canRedo,
                            &QUndoStack::canRedoChanged, &QUndoStack::redoText,
                            &QUndoStack::redoTextChanged, redoItemText, redoKeys())};
}

}  // namespace macularium::ui
