/*
 * Shows three angles for each of two consecutive days in degrees, converted from the radians held
 * in the observation, and reads the six fields back through readYearbookFields. The fields_ array
 * ties widgets, values and ids together by position.
 */
#include "ui/dialogs/yearbook_dialog.hpp"

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "ui_iter.h"

namespace macularium::ui {

namespace {

QString dayStartText(const CalendarDate& date) {
    return QString::fromStdString(dateText(date) + "   0 Hodin SČ");
}

}  // namespace

YearbookDialog::YearbookDialog(const Observation& obs, QWidget* parent)
    : ConfirmingDialog(OnRefusal::FocusField, parent),
      ui_(std::make_unique<::Ui::YearbookDialog>()) {
    ui_->setupUi(this);
    fields_ = {ui_->field300, ui_->field301, ui_->field302,
               ui_->field305, ui_->field306, ui_->field307};

    // A copy, because nextDay advances its argument in place and the observation's own date must
    // stay.
    CalendarDate date = obs.date;
    ui_->label310->setText(dayStartText(date));
    nextDay(date);
    ui_->label315->setText(dayStartText(date));

    // Same order as fields_, since the loop pairs them by index: l0, b0 and p of the first day,
    // then of the next.
    const std::array<double, yearbookFieldIds.size()> radians = {obs.ephemDay0.l0, obs.ephemDay0.b0,
                                                                 obs.ephemDay0.p,  obs.ephemDay1.l0,
                                                                 obs.ephemDay1.b0, obs.ephemDay1.p};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(QString::fromStdString(yearbookText(radians[i] * degreesPerRadian)));
    }
}

YearbookDialog::~YearbookDialog() = default;

std::variant<YearbookValues, InvalidField> YearbookDialog::readFields() const {
    return readYearbookFields(FieldTexts(fields_).views());
}

}  // namespace macularium::ui
