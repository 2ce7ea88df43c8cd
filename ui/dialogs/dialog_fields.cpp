#include "ui/dialogs/dialog_fields.hpp"

#include <QLineEdit>
#include <QMessageBox>

namespace macularium::ui {

QString fieldName(int id) {
    return QStringLiteral("field%1").arg(id);
}

void refuseField(QWidget& dialog, const InvalidField& field, OnRefusal focus) {
    if (!field.message.empty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Varování"),
                        QString::fromStdString(field.message), QMessageBox::Ok, &dialog);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    if (focus == OnRefusal::KeepFocus) {
        return;
    }
    auto* control = dialog.findChild<QWidget*>(fieldName(field.id));
    if (control == nullptr) {
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
}

}  // namespace macularium::ui
