/*
 * Checks that keys typed right after a dialog opens replace the default of its first field, and
 * that Return confirms the result. Each table row gives a dialog with known defaults, the keys and
 * the value to be stored, and one loop takes the rows through the same steps. The typed digits
 * differ from the default, so digits added to it instead of replacing it would show up in the
 * stored value.
 */
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/header_dialog.hpp"
#include "ui/dialogs/inter_sol_dialog.hpp"
#include "ui/dialogs/spot_dialog.hpp"
#include "ui/dialogs/yearbook_dialog.hpp"

namespace macularium::ui::test {
namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

Real48 real(double value) {
    // The result is dereferenced unchecked, so pass only values that Real48 can hold.
    return *Real48::fromDouble(value);
}

// 12 April 1997 at 8:30 UT with the yearbook's values of that day.
Observation april12() {
    Observation obs;
    // Day, year, then the month counted from zero: 3 stands for April.
    obs.date = {12, 1997, 3};
    obs.time = {8, 30, 0, 0};
    obs.observer = *ObserverName::fromUtf8("Novák");
    // The angles are kept in radians: 55.2 degrees become about 0.963.
    obs.ephemDay0 = {-5.9 / degreesPerRadian, -26.3 / degreesPerRadian, 55.2 / degreesPerRadian};
    obs.ephemDay1 = {-5.8 / degreesPerRadian, -26.2 / degreesPerRadian, 42.0 / degreesPerRadian};
    return obs;
}

// The value a confirmed dialog stores from its first field, as digits.
template <typename Dialog, typename Read>
QString storedBy(const QDialog& dialog, Read read) {
    // The cast throws if a row pairs a reader with the wrong dialog. A dialog that wasn't
    // confirmed gives "nothing", which matches no expected value, so the row fails without reading
    // an empty result.
    const auto& confirmed = dynamic_cast<const Dialog&>(dialog).confirmed();
    return confirmed ? QString::number(read(*confirmed)) : QStringLiteral("nothing");
}

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;
    const char* typed;
    std::function<QString(const QDialog&)> stored;
    QString expected;
};

TEST(DialogFirstField, TypingReplacesTheDefaultOfTheFieldTheFocusStartsIn) {
    const DialogCase cases[] = {
        {"Přidej skvrnu: group 3, 7 typed",
         [] {
             return std::make_unique<SpotDialog>(
                 SpotDialogValues{real(0.5), real(0.3), real(12.5), 3, 1, 0});
         },
         "7",
         [](const QDialog& d) { return storedBy<SpotDialog>(d, [](auto& g) { return g.number; }); },
         QStringLiteral("7")},
        {"Přidej skvrnu: group 2, 200 typed",
         [] {
             // Several digits show that only the first key replaces the default: 2 must become
             // 200, neither 2200 nor just the last 0.
             return std::make_unique<SpotDialog>(
                 SpotDialogValues{real(0.5), real(0.3), real(12.5), 2, 1, 0});
         },
         "200",
         [](const QDialog& d) { return storedBy<SpotDialog>(d, [](auto& g) { return g.number; }); },
         QStringLiteral("200")},
        {"Datum: day 12, 9 typed",
         [] { return std::make_unique<HeaderDialog>(april12(), ObserverTable{}); }, "9",
         [](const QDialog& d) {
             return storedBy<HeaderDialog>(d, [](auto& h) { return h.date.day; });
         },
         QStringLiteral("9")},
        {"Iterace hodnot: L 55.2, 100 typed",
         [] { return std::make_unique<YearbookDialog>(april12()); }, "100",
         [](const QDialog& d) {
             // Converted back to degrees and rounded, so that the tiny error of the way through
             // radians can't spoil the comparison with 100.
             return storedBy<YearbookDialog>(
                 d, [](auto& y) { return std::lround(y.dayStart.l0 * degreesPerRadian); });
         },
         QStringLiteral("100")},
        {"Inter-Sol Project: 2 groups, 7 typed",
         [] {
             return std::make_unique<InterSolDialog>(InterSolCounts{2, 3, 4, 1, 0, 5});
         },
         "7",
         [](const QDialog& d) { return storedBy<InterSolDialog>(d, [](auto& c) { return c.gr; }); },
         QStringLiteral("7")},
    };
    for (const DialogCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<QDialog> dialog = row.open();
        openShown(*dialog);
        // Qt reports a focus widget only while one of the application's windows is active, which
        // showing the dialog alone doesn't guarantee on every platform.
        QApplication::setActiveWindow(dialog.get());
        QWidget* focused = QApplication::focusWidget();
        // Asserted, since the lines below dereference the pointer; a failure here ends the whole
        // test, later rows included.
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->window(), dialog.get());

        // Nothing is clicked or selected first: the default is replaced only if the dialog itself
        // opened with that text selected.
        QTest::keyClicks(focused, QString::fromUtf8(row.typed));
        QTest::keyClick(focused, Qt::Key_Return);

        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The closed dialog can still be read, as the row's unique_ptr owns it until the end of
        // the turn.
        EXPECT_EQ(row.stored(*dialog), row.expected);
    }
}

}  // namespace
}  // namespace macularium::ui::test
