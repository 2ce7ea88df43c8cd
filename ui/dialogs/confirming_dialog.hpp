#pragma once

#include <QDialog>
#include <QShowEvent>

#include <optional>
#include <utility>
#include <variant>

#include "forms/number_entry.hpp"
#include "ui/dialogs/dialog_fields.hpp"

namespace macularium::ui {

// A dialog whose OK is decided by a field rule: it closes with the values the rule confirms, or
// stays open at the field the rule refuses.
template <typename Values>
class ConfirmingDialog : public QDialog {
 public:
    // The values as confirmed; nothing unless the dialog was accepted.
    const std::optional<Values>& confirmed() const { return confirmed_; }

    void accept() override {
        auto outcome = readFields();
        if (auto* values = std::get_if<Values>(&outcome)) {
            confirmed_ = std::move(*values);
            QDialog::accept();
            return;
        }
        refuseField(*this, std::get<InvalidField>(outcome), onRefusal_);
    }

 protected:
    ConfirmingDialog(OnRefusal onRefusal, QWidget* parent)
        : QDialog(parent), onRefusal_(onRefusal) {}

    // The field the focus starts in comes with its text selected, so that typing replaces it.
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!event->spontaneous()) {
            selectFirstField(*this);
        }
    }

    // The rule applied to the texts and selections on the form.
    virtual std::variant<Values, InvalidField> readFields() const = 0;

 private:
    OnRefusal onRefusal_;
    std::optional<Values> confirmed_;
};

}  // namespace macularium::ui
