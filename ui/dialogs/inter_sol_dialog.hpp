#pragma once

#include <array>
#include <memory>

#include "evaluation/inter_sol.hpp"
#include "forms/inter_sol_entry.hpp"
#include "ui/dialogs/confirming_dialog.hpp"

class QLineEdit;

namespace Ui {
class InterSolDialog;
}

namespace macularium::ui {

// "INTERSOL": the counts the Inter-Sol Project asks for and its observing conditions.
class InterSolDialog : public ConfirmingDialog<InterSolCounts> {
    Q_OBJECT

 public:
    explicit InterSolDialog(const InterSolCounts& counts, QWidget* parent = nullptr);
    ~InterSolDialog() override;

 private:
    std::variant<InterSolCounts, InvalidField> readFields() const override;

    std::unique_ptr<::Ui::InterSolDialog> ui_;
    std::array<QLineEdit*, interSolFieldIds.size()> fields_{};  // in the order of the ids
};

}  // namespace macularium::ui
