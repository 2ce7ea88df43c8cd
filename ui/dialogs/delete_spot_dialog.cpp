#include "ui/dialogs/delete_spot_dialog.hpp"

#include "ui_delete.h"

namespace macularium::ui {

DeleteSpotDialog::DeleteSpotDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::DeleteSpotDialog>()) {
    ui_->setupUi(this);
}

DeleteSpotDialog::~DeleteSpotDialog() = default;

}  // namespace macularium::ui
