/*
 * Checks the dialog for six Inter-Sol counts: the values must appear in fields 103 to 108 in their
 * stored order and come back in the same places after OK. A refused OK keeps the dialog open,
 * confirms nothing and focuses the first field that fails in the dialog's own checking order,
 * which is not the order of the field numbers.
 */
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/inter_sol_dialog.hpp"

namespace macularium::ui::test {
namespace {

class InterSolDialogTest : public testing::Test {
 protected:
    QLineEdit& field(int id) { return test::field(dialog, id); }

    InterSolDialog dialog{InterSolCounts{2, 3, 4, 1, 0, 5}};
};

TEST_F(InterSolDialogTest, ShowsEachCountInItsField) {
    openShown(dialog);
    EXPECT_EQ(fieldTexts(dialog, {103, 104, 105, 106, 107, 108}), QStringLiteral("2|3|4|1|0|5|"));
}

TEST_F(InterSolDialogTest, OkClosesWithEachFieldInItsPlace) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    // A leading dollar sign marks hexadecimal, so $A comes back as 10.
    field(105).setText(QStringLiteral("$A"));

    clickOk(dialog);

    ASSERT_EQ(finished.count(), 1);
    ASSERT_TRUE(dialog.confirmed().has_value());
    EXPECT_EQ(*dialog.confirmed(), (InterSolCounts{2, 3, 10, 1, 0, 5}));
}

TEST_F(InterSolDialogTest, RefusedOkStaysOpenWithTheFocusOnTheFirstInvalidField) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    field(104).setText(QStringLiteral("-1"));  // checked last
    field(108).setText(QStringLiteral("6"));

    clickOk(dialog);

    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(dialog.confirmed().has_value());
    EXPECT_EQ(dialog.focusWidget(), &field(108));

    // With 108 mended, the refusal moves on to 104, which shows that both were invalid and 108 was
    // checked first.
    field(108).setText(QStringLiteral("5"));
    clickOk(dialog);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(dialog.focusWidget(), &field(104));
}

}  // namespace
}  // namespace macularium::ui::test
