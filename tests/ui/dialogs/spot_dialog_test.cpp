/*
 * Checks the dialog for one sunspot group. It shows the angle in degrees and VZ in centimetres,
 * while the values behind it are radians and a fraction of the radius: 0.2 of 12.5 cm is shown as
 * 2.5. OK either closes the dialog with a GroupInput or refuses and moves the focus to the field
 * at fault. An invalid typed field is refused silently, whereas an unusable radius, which has no
 * field of its own in these tests, is first explained in a message box.
 */
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/spot_dialog.hpp"

namespace macularium::ui::test {
namespace {

// The result is dereferenced unchecked, so pass only values that Real48 can hold.
Real48 real(double value) {
    return *Real48::fromDouble(value);
}

// Q 45 degrees, VZ a fifth of R = 12.5 cm, group 7 with 5 spots, 2 of them central.
SpotDialogValues group7(Real48 radius = real(12.5)) {
    return {real(45.0 * std::numbers::pi / 180.0), real(0.2), radius, 7, 5, 2};
}

TEST(SpotDialog, ShowsTheGroupInDegreesAndCentimetres) {
    SpotDialog dialog(group7());
    openShown(dialog);
    EXPECT_EQ(fieldTexts(dialog, {103, 104, 105, 106, 107}), QStringLiteral("45.0|2.5|7|5|2|"));
}

TEST(SpotDialog, OkClosesWithTheTypedValuesAndTheStoredOnesOfUntouchedFields) {
    const SpotDialogValues values = group7();
    SpotDialog dialog(values);
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    // The group number wraps at 256: 300 - 256 = 44.
    field(dialog, 105).setText(QStringLiteral("300"));
    field(dialog, 106).setText(QStringLiteral(" 6"));

    clickOk(dialog);

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.confirmed().has_value());
    const GroupInput& group = *dialog.confirmed();
    // Exact equality holds because an untouched field returns its stored value; reading the
    // rounded text "45.0" or "2.5" again could differ in the last bits.
    EXPECT_EQ(group.q, values.q);
    EXPECT_EQ(group.vz, values.vz);
    EXPECT_EQ(group.number, 44);
    EXPECT_EQ(group.spots, 6);
    EXPECT_EQ(group.centralSpots, 2);
}

TEST(SpotDialog, RefusedOkStaysOpenWithTheFocusOnTheFirstInvalidField) {
    SpotDialog dialog(group7());
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    field(dialog, 104).setText(QStringLiteral("13"));  // beyond R, but checked after 107
    field(dialog, 107).setText(QStringLiteral("9"));   // more central spots than spots

    int messages = 0;
    // A message box would block the click on OK, so any that appears is closed and counted.
    const ModalScript closeAnyMessage([&messages](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            ++messages;
            box->reject();
        }
    });
    clickOk(dialog);

    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.confirmed().has_value());
    EXPECT_EQ(dialog.focusWidget(), &field(dialog, 107));
    // The offending text is selected, so typing replaces it.
    EXPECT_EQ(field(dialog, 107).selectedText(), QStringLiteral("9"));
    // Gives a message box opened after the click time to appear and be counted.
    QTest::qWait(20);
    EXPECT_EQ(messages, 0);
}

TEST(SpotDialog, ARadiusThatIsNoLengthIsExplainedThenTheFocusGoesToVz) {
    const SpotDialogValues values = group7(Real48{});
    // Both sets of texts are equal, so no field counts as edited and the refusal comes from the
    // radius alone. Its message is the text the dialog must show.
    const auto refusal = readSpotFields(spotFieldTexts(values), spotFieldTexts(values), values);
    ASSERT_TRUE(std::holds_alternative<InvalidField>(refusal));
    const QString explanation = QString::fromStdString(std::get<InvalidField>(refusal).message);
    ASSERT_FALSE(explanation.isEmpty());

    SpotDialog dialog(values);
    openShown(dialog);
    QString shown;
    QString caption;
    const ModalScript readAndClose([&shown, &caption](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        shown = box.text();
        caption = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
    });
    clickOk(dialog);

    EXPECT_TRUE(readAndClose.acted());
    EXPECT_EQ(shown, explanation);
    EXPECT_EQ(caption, QStringLiteral("Varování"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), &field(dialog, 104));
}

}  // namespace
}  // namespace macularium::ui::test
