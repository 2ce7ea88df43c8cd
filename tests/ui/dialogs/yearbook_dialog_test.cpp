/*
 * Checks the dialog for the yearbook values at the start of the observation day and of the next
 * day. The observation holds them in radians while the fields show degrees, so the tests compare
 * texts on the way in and radians on the way out. OK fills confirmed() when the fields are valid;
 * otherwise the dialog stays open with the focus on the first invalid field.
 */
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numbers>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/yearbook_dialog.hpp"

namespace macularium::ui::test {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

// 31 December 1997, the next day in another year; six different values in degrees.
Observation newYearsEve() {
    Observation obs;
    obs.date = {31, 1997, 11};
    // The order here is b0, p, l0, while the fields run l0, b0, p: 300 to 302 for this day, 305 to
    // 307 for the next.
    obs.ephemDay0 = {-2.95 * radiansPerDegree, 2.4 * radiansPerDegree,
                     238.6483232 * radiansPerDegree};
    obs.ephemDay1 = {-3.06 * radiansPerDegree, 1.92 * radiansPerDegree,
                     225.4653 * radiansPerDegree};
    return obs;
}

class YearbookDialogTest : public testing::Test {
 protected:
    QLineEdit& field(int id) { return test::field(dialog, id); }

    Observation obs = newYearsEve();
    YearbookDialog dialog{obs};
};

TEST_F(YearbookDialogTest, ShowsBothDaysWithTheirValuesInDegrees) {
    openShown(dialog);
    EXPECT_EQ(shownText(dialog, QStringLiteral("label310")),
              QStringLiteral("31.prosinec 1997   0 Hodin SČ"));
    // The day after 31 December rolls over the month and the year; a one-digit day is padded with
    // a space.
    EXPECT_EQ(shownText(dialog, QStringLiteral("label315")),
              QStringLiteral(" 1.leden 1998   0 Hodin SČ"));
    // Each text is ten characters long, sign and point included, so 238.6483232 loses its last
    // digit.
    EXPECT_EQ(fieldTexts(dialog, {300, 301, 302, 305, 306, 307}),
              QStringLiteral("238.648323|-2.9500000|2.40000000|225.465300|-3.0600000|1.92000000|"));
}

TEST_F(YearbookDialogTest, OkClosesWithEachFieldInItsPlaceInRadians) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    // A decimal comma is read like a point, giving 7.3 degrees.
    field(306).setText(QStringLiteral("7,3"));

    clickOk(dialog);

    ASSERT_EQ(finished.count(), 1);
    ASSERT_TRUE(dialog.confirmed().has_value());
    const YearbookValues& values = *dialog.confirmed();
    // Untouched fields may come back cut to the digits shown, at worst six decimals of a degree,
    // hence this tolerance in radians.
    constexpr double shownCut = 1e-6 * radiansPerDegree;
    EXPECT_NEAR(values.dayStart.l0, obs.ephemDay0.l0, shownCut);
    EXPECT_NEAR(values.dayStart.b0, obs.ephemDay0.b0, shownCut);
    EXPECT_NEAR(values.dayStart.p, obs.ephemDay0.p, shownCut);
    EXPECT_NEAR(values.nextDay.l0, obs.ephemDay1.l0, shownCut);
    EXPECT_DOUBLE_EQ(values.nextDay.b0, 7.3 * radiansPerDegree);
    EXPECT_NEAR(values.nextDay.p, obs.ephemDay1.p, shownCut);
}

TEST_F(YearbookDialogTest, RefusedOkStaysOpenWithTheFocusOnTheFirstInvalidField) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    // Just above the 7.3 that is accepted in the same field by the test before.
    field(306).setText(QStringLiteral("7.31"));
    field(302).clear();

    clickOk(dialog);

    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(dialog.confirmed().has_value());
    EXPECT_EQ(dialog.focusWidget(), &field(302));

    // With 302 mended, the next refusal reaches 306, so the fields are checked in that order.
    field(302).setText(QStringLiteral("2.4"));
    clickOk(dialog);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(dialog.focusWidget(), &field(306));
}

}  // namespace
}  // namespace macularium::ui::test
