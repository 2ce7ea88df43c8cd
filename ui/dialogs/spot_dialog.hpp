#pragma once

#include <memory>

#include "forms/spot_entry.hpp"
#include "ui/dialogs/confirming_dialog.hpp"

namespace Ui {
class SpotDialog;
}

namespace macularium::ui {

// "SOURADNICE": a spot group's position angle Q, distance VZ, number and spot counts.
class SpotDialog : public ConfirmingDialog<GroupInput> {
    Q_OBJECT

 public:
    explicit SpotDialog(const SpotDialogValues& values, QWidget* parent = nullptr);
    ~SpotDialog() override;

 private:
    std::variant<GroupInput, InvalidField> readFields() const override;

    std::unique_ptr<::Ui::SpotDialog> ui_;
    SpotDialogValues initial_;
    SpotFieldTexts shown_;
};

}  // namespace macularium::ui
