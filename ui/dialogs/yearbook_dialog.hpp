#pragma once

#include <array>
#include <memory>

#include "forms/yearbook_entry.hpp"
#include "ui/dialogs/confirming_dialog.hpp"

class QLineEdit;

namespace Ui {
class YearbookDialog;
}

namespace macularium::ui {

// "ITER": L0, B0 and P at 0 h UT of the observation's date and of the day after, as a yearbook
// gives them.
class YearbookDialog : public ConfirmingDialog<YearbookValues> {
    Q_OBJECT

 public:
    explicit YearbookDialog(const Observation& obs, QWidget* parent = nullptr);
    ~YearbookDialog() override;

 private:
    std::variant<YearbookValues, InvalidField> readFields() const override;

    std::unique_ptr<::Ui::YearbookDialog> ui_;
    std::array<QLineEdit*, yearbookFieldIds.size()> fields_{};  // in the order of the ids
};

}  // namespace macularium::ui
