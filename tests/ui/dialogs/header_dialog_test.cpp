/*
 * Drives the observation header dialog through its widgets and checks both what it shows and what
 * it hands back. The fixture builds a fresh dialog per test from one stored observation and a
 * table of two observers; a test then shows it, edits fields by numeric id and confirms. A valid
 * entry closes the dialog and fills confirmed(), an invalid one leaves it open with nothing
 * confirmed. Hours are stored in UT but shown and typed in the selected zone, so the tests cross
 * that conversion both ways.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/cp1250.hpp"
#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/header_dialog.hpp"

namespace macularium::ui::test {
namespace {

// 12 April 1997, 14:05 UT recorded in summer time.
Observation aprilEvening() {
    Observation obs;
    // Day, year, month, with months counted from 0, so 3 is April and equals its index in the
    // month list.
    obs.date = {12, 1997, 3};
    // With both trailing values set, the stored hour 14 is shown as 16 with SELČ selected.
    obs.time = {14, 5, 1, 1};
    obs.observer = *ObserverName::fromUtf8("Novák/Ondřejov");
    obs.sidcConditions = 3;
    obs.ispConditions = 2;
    return obs;
}

// obsrvs.dat naming two observers.
ObserverTable twoObservers() {
    // The bytes are Windows-1250, one quoted name and place per CRLF line; the dialog lists them
    // joined as name/place.
    return ObserverTable::parse(
        *encodeCp1250("\"Novák\" \"Ondřejov\"\r\n\"Čermák\" \"Praha\"\r\n"));
}

class HeaderDialogTest : public testing::Test {
 protected:
    // The qualification is needed because this member hides the free function of the same name.
    QLineEdit& field(int id) { return test::field(dialog, id); }
    QComboBox& list(int id) { return child<QComboBox>(dialog, QStringLiteral("field%1").arg(id)); }

    // Must stay above the dialog: members are initialised in declaration order and the dialog is
    // built from this one.
    Observation obs = aprilEvening();
    HeaderDialog dialog{obs, twoObservers()};
};

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) {
        items.append(box.itemText(i));
    }
    return items;
}

TEST_F(HeaderDialogTest, ShowsTheHeaderInTheZoneItWasEnteredIn) {
    openShown(dialog);
    EXPECT_EQ(field(201).text(), QStringLiteral("12"));
    EXPECT_EQ(itemsOf(list(200)).join(QLatin1Char(',')),
              QStringLiteral("leden,únor,březen,duben,květen,červen,červenec,srpen,zaří,říjen,"
                             "listopad,prosinec"));
    EXPECT_EQ(list(200).currentIndex(), 3);
    EXPECT_EQ(field(202).text(), QStringLiteral("1997"));
    EXPECT_EQ(field(203).text(), QStringLiteral("16"));
    EXPECT_EQ(field(204).text(), QStringLiteral("5"));
    // The fixture sets no radius, so 12.5 is what a new Observation holds.
    EXPECT_EQ(field(230).text(), QStringLiteral("12.5"));
    EXPECT_EQ(itemsOf(list(207)).join(QLatin1Char(',')), QStringLiteral("UT,SEČ,SELČ"));
    EXPECT_EQ(list(207).currentIndex(), 2);
    EXPECT_TRUE(list(231).isEditable());
    EXPECT_EQ(itemsOf(list(231)).join(QLatin1Char(',')),
              QStringLiteral("unknow,Novák/Ondřejov,Čermák/Praha"));
    EXPECT_EQ(list(231).currentText(), QStringLiteral("Novák/Ondřejov"));
    EXPECT_EQ(field(205).text(), QStringLiteral("3"));
    EXPECT_EQ(field(206).text(), QStringLiteral("2"));
}

TEST_F(HeaderDialogTest, OkClosesWithTheHeaderInUtAndTheNameAsTyped) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    // The hour is typed before the zone changes, so the 13 UT expected below (14 - 1) also shows
    // that switching zones leaves the typed text alone.
    field(203).setText(QStringLiteral("14"));
    list(207).setCurrentIndex(1);  // "SEČ"
    // Typed key by key: a prefix of a listed name stays a prefix.
    QLineEdit& name = *list(231).lineEdit();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    name.setFocus();
    name.clear();
    for (const QChar letter : QStringLiteral("Čer")) {
        // The letter travels in the event's text, which is what the line edit inserts, so the key
        // code does not matter.
        QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_unknown, QString(letter), {});
    }

    clickOk(dialog);

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.confirmed().has_value());
    const HeaderEntry& entry = *dialog.confirmed();
    EXPECT_EQ(entry.date, (CalendarDate{12, 1997, 3}));
    // The hour comes back in UT with both trailing values cleared, although SEČ was selected.
    EXPECT_EQ(entry.time, (TimeRecord{13, 5, 0, 0}));
    EXPECT_EQ(entry.radius, obs.radius);
    EXPECT_EQ(entry.observer.toUtf8(), "Čer");
    EXPECT_EQ(entry.sidcConditions, 3);
    EXPECT_EQ(entry.ispConditions, 2);
}

TEST_F(HeaderDialogTest, RefusedOkStaysOpenAndLeavesTheFocusWhereItWasUntilTheFieldIsMended) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    openShown(dialog);
    field(201).setText(QStringLiteral("31"));  // April has 30 days
    field(203).setFocus();

    // The bad day is in field 201, but the focus must stay on the hour field, where Return was
    // pressed.
    QTest::keyClick(&field(203), Qt::Key_Return);  // the default button

    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.confirmed().has_value());
    EXPECT_EQ(dialog.focusWidget(), &field(203));

    field(201).setText(QStringLiteral("30"));
    QTest::keyClick(&field(203), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(dialog.confirmed().has_value());
}

}  // namespace
}  // namespace macularium::ui::test
