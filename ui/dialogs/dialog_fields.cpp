/*
 * Links field ids to the controls on a form and places the focus in them. A refused OK shows its
 * message first and moves the focus only once that box is closed; a dialog being shown gets its
 * focus from the tab order. Both paths end by selecting the control's text.
 */
#include "ui/dialogs/dialog_fields.hpp"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/dialogs/captions.hpp"

namespace macularium::ui {

QString fieldName(int id) {
    return QStringLiteral("field%1").arg(id);
}

namespace {

// Only an editable combo box has a line edit, hence the test before lineEdit() is used; other
// kinds of control are left as they are.
void selectText(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) {
        spin->selectAll();
    }
}

}  // namespace

void selectFirstField(QWidget& dialog) {
    QWidget* first = dialog.focusWidget();
    if (first == nullptr) {
        for (QWidget* next = dialog.nextInFocusChain(); next != &dialog;
             next = next->nextInFocusChain()) {
            // The focus chain is a ring that leads back to the dialog, so the loop ends even if no
            // control qualifies.
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() &&
                next->isVisibleTo(&dialog)) {
                first = next;
                break;
            }
        }
    }
    if (first == nullptr) {
        return;
    }
    first->setFocus(Qt::OtherFocusReason);
    selectText(*first);
}

void refuseField(QWidget& dialog, const InvalidField& field, OnRefusal focus) {
    if (!field.message.empty()) {
        QMessageBox box(QMessageBox::Warning, warningCaption, QString::fromStdString(field.message),
                        QMessageBox::Ok, &dialog);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    if (focus == OnRefusal::KeepFocus) {
        return;
    }
    // Id 207, for example, finds the control named "field207"; an id with no control leaves the
    // focus alone.
    auto* control = dialog.findChild<QWidget*>(fieldName(field.id));
    if (control == nullptr) {
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
    selectText(*control);
}

}  // namespace macularium::ui
