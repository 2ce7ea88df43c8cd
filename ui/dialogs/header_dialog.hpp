#pragma once

#include <memory>

#include "core/observer_table.hpp"
#include "forms/header_entry.hpp"
#include "ui/dialogs/confirming_dialog.hpp"

namespace Ui {
class HeaderDialog;
}

namespace macularium::ui {

// "DATUM": the date and time of an observation in its time zone, the protocol radius, the
// observer and the observing conditions; confirmed in UT. A refused OK leaves the focus where it
// is.
class HeaderDialog : public ConfirmingDialog<HeaderEntry> {
    Q_OBJECT

 public:
    HeaderDialog(const Observation& obs, const ObserverTable& observers, QWidget* parent = nullptr);
    ~HeaderDialog() override;

 private:
    std::variant<HeaderEntry, InvalidField> readFields() const override;

    std::unique_ptr<::Ui::HeaderDialog> ui_;
    Observation obs_;
    HeaderFieldTexts shown_;
};

}  // namespace macularium::ui
