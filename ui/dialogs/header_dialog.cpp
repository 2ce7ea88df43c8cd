/*
 * Shows an observation's header as texts and list selections, and hands them back to the header
 * rule on OK. The constructor fills the lists, then the fields; the inherited accept() calls
 * readFields(), which gathers the form again. The texts first shown and a copy of the observation
 * are kept, because the rule takes both along with the current texts.
 */
#include "ui/dialogs/header_dialog.hpp"

#include "astro/calendar.hpp"
#include "ui_datum.h"

namespace macularium::ui {

HeaderDialog::HeaderDialog(const Observation& obs, const ObserverTable& observers, QWidget* parent)
    : ConfirmingDialog(OnRefusal::KeepFocus, parent),
      ui_(std::make_unique<::Ui::HeaderDialog>()),
      obs_(obs),
      shown_(headerFieldTexts(obs)) {
    ui_->setupUi(this);
    // The lists are filled before any selection is made, since an index set on an empty combo box
    // selects nothing.
    for (const std::string_view zone : timeZoneNames()) {
        ui_->field207->addItem(QString::fromUtf8(zone));
    }
    for (const std::string_view month : monthNames()) {
        ui_->field200->addItem(QString::fromUtf8(month));
    }
    for (const std::string& name : observers.entries()) {
        ui_->field231->addItem(QString::fromStdString(name));
    }
    // Inline completion would turn a typed prefix of a listed name into that name.
    ui_->field231->setCompleter(nullptr);

    ui_->field200->setCurrentIndex(shown_.month);
    ui_->field201->setText(QString::fromStdString(shown_.day));
    ui_->field202->setText(QString::fromStdString(shown_.year));
    ui_->field203->setText(QString::fromStdString(shown_.hour));
    ui_->field204->setText(QString::fromStdString(shown_.minute));
    ui_->field205->setText(QString::fromStdString(shown_.sidcConditions));
    ui_->field206->setText(QString::fromStdString(shown_.ispConditions));
    ui_->field230->setText(QString::fromStdString(shown_.radius));
    // Adding the first name to the empty list makes it the current text, so the observation's
    // observer is set afterwards; the name need not be in the list.
    ui_->field231->setEditText(QString::fromStdString(shown_.observer));
    ui_->field207->setCurrentIndex(shown_.zone);
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
HeaderDialog::~HeaderDialog() = default;

std::variant<HeaderEntry, InvalidField> HeaderDialog::readFields() const {
    HeaderFieldTexts texts;
    texts.day = ui_->field201->text().toStdString();
    texts.month = ui_->field200->currentIndex();
    texts.year = ui_->field202->text().toStdString();
    texts.hour = ui_->field203->text().toStdString();
    texts.minute = ui_->field204->text().toStdString();
    texts.radius = ui_->field230->text().toStdString();
    texts.zone = ui_->field207->currentIndex();
    texts.observer = ui_->field231->currentText().toStdString();
    texts.sidcConditions = ui_->field205->text().toStdString();
    texts.ispConditions = ui_->field206->text().toStdString();
    // Month and zone go to the rule as list positions counted from 0, or -1 with nothing selected.
    return readHeaderFields(texts, shown_, obs_);
}

}  // namespace macularium::ui
