#include "ui/dialogs/delete_spot_dialog.hpp"

#include "ui_delete.h"

namespace macularium::ui {

DeleteSpotDialog::DeleteSpotDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::DeleteSpotDialog>()) {
    ui_->setupUi(this);
    // Enter keeps the group: the focus starts on "&Ne", the default button.
    ui_->button2->setFocus(Qt::OtherFocusReason);
}

DeleteSpotDialog::~DeleteSpotDialog() = default;

}  // namespace macularium::ui
