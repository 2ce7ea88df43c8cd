/*
 * Fills five line edits with the texts made from a spot group's values. When the fields are read,
 * readSpotFields gets the typed texts together with the texts first shown and the initial values.
 */
#include "ui/dialogs/spot_dialog.hpp"

#include "ui_souradnice.h"

namespace macularium::ui {

SpotDialog::SpotDialog(const SpotDialogValues& values, QWidget* parent)
    : ConfirmingDialog(OnRefusal::FocusField, parent),
      ui_(std::make_unique<::Ui::SpotDialog>()),
      initial_(values),
      shown_(spotFieldTexts(values)) {
    ui_->setupUi(this);
    ui_->field103->setText(QString::fromStdString(shown_.q));
    ui_->field104->setText(QString::fromStdString(shown_.vz));
    ui_->field105->setText(QString::fromStdString(shown_.number));
    ui_->field106->setText(QString::fromStdString(shown_.spots));
    ui_->field107->setText(QString::fromStdString(shown_.centralSpots));
}

// Defined here because ui_souradnice.h completes the Ui class; the header only declares it, and
// unique_ptr must see the full type to delete it.
SpotDialog::~SpotDialog() = default;

std::variant<GroupInput, InvalidField> SpotDialog::readFields() const {
    const SpotFieldTexts typed = {
        ui_->field103->text().toStdString(), ui_->field104->text().toStdString(),
        ui_->field105->text().toStdString(), ui_->field106->text().toStdString(),
        ui_->field107->text().toStdString()};
    return readSpotFields(typed, shown_, initial_);
}

}  // namespace macularium::ui
