/*
 * Shows six counts as numbers in a row of fields and, on OK, passes their texts in the same order
 * to the Inter-Sol rule.
 */
#include "ui/dialogs/inter_sol_dialog.hpp"

#include "ui_intersol.h"

namespace macularium::ui {

InterSolDialog::InterSolDialog(const InterSolCounts& counts, QWidget* parent)
    : ConfirmingDialog(OnRefusal::FocusField, parent),
      ui_(std::make_unique<::Ui::InterSolDialog>()) {
    ui_->setupUi(this);
    fields_ = {ui_->field103, ui_->field104, ui_->field105,
               ui_->field106, ui_->field107, ui_->field108};

    // Values and fields_ are paired by position: gr goes to field103, conditions to field108.
    const std::array<std::int16_t, interSolFieldIds.size()> values = {
        counts.gr, counts.grfp, counts.grf, counts.efp, counts.ef, counts.conditions};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(QString::number(values[i]));
    }
}

InterSolDialog::~InterSolDialog() = default;

std::variant<InterSolCounts, InvalidField> InterSolDialog::readFields() const {
    // The temporary FieldTexts owns the strings behind the views and lives until the call returns.
    return readInterSolFields(FieldTexts(fields_).views());
}

}  // namespace macularium::ui
