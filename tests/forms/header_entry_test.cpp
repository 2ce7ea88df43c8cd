/*
 * Checks the round trip between an observation and the texts of its header dialog.
 * headerFieldTexts turns the record into texts, a test edits a copy of them, and readHeaderFields
 * gives back either a HeaderEntry or the id of the first refused field. Reading takes both the
 * typed and the shown texts, because a field left alone must keep its stored value and not the
 * rounded one on display. Times are typed in the chosen zone and stored in UT.
 */
#include <gtest/gtest.h>

#include "astro/calendar.hpp"
#include "forms/header_entry.hpp"

namespace macularium {
namespace {

// 12 April 1997, 9:30 UT: the month counts from 0. The radius has a second decimal that the dialog
// doesn't show, so a test can tell a kept 12.34 from a reread 12.3.
Observation sample() {
    Observation obs;
    obs.date = {12, 1997, 3};
    obs.time = {9, 30, 0, 0};
    obs.radius = *Real48::fromDouble(12.34);
    return obs;
}

// Plays one use of the dialog: show, edit, confirm. The edit works on a copy, so that the texts
// first shown stay available for comparison; an edit that does nothing stands for confirming at
// once.
std::variant<HeaderEntry, InvalidField> confirm(const Observation& obs,
                                                void (*edit)(HeaderFieldTexts&)) {
    const HeaderFieldTexts shown = headerFieldTexts(obs);
    HeaderFieldTexts typed = shown;
    edit(typed);
    return readHeaderFields(typed, shown, obs);
}

// The two zeros at the end of the sample's time mean UT, which is zone 0 in the list; index 2 is
// summer time.
TEST(HeaderEntry, SetUpShowsTheRecordedZone) {
    const HeaderFieldTexts texts = headerFieldTexts(sample());
    EXPECT_EQ(texts.day, "12");
    EXPECT_EQ(texts.month, 3);
    EXPECT_EQ(texts.year, "1997");
    EXPECT_EQ(texts.hour, "9");
    EXPECT_EQ(texts.minute, "30");
    EXPECT_EQ(texts.radius, "12.3");
    EXPECT_EQ(texts.zone, 0);
    EXPECT_EQ(texts.observer, "unknow");
    EXPECT_EQ(texts.sidcConditions, "1");
    EXPECT_EQ(timeZoneNames()[2], "SELČ");
}

TEST(HeaderEntry, ConfirmingUnchangedKeepsEverything) {
    const Observation obs = sample();
    const auto result = confirm(obs, [](HeaderFieldTexts&) {});
    ASSERT_TRUE(std::holds_alternative<HeaderEntry>(result));
    const auto& entry = std::get<HeaderEntry>(result);
    EXPECT_EQ(entry.date, obs.date);
    EXPECT_EQ(entry.time, obs.time);
    EXPECT_EQ(entry.radius, obs.radius);  // not the 12.3 shown
    EXPECT_EQ(entry.observer, obs.observer);
}

// Each case edits the valid sample and names the field that must be refused. A day that the month
// can never have is the day's fault (30 Feb gives 201), but 29 Feb in a common year is the year's
// (202). With two bad fields the earlier check wins: year before hour, day before radius.
TEST(HeaderEntry, FieldRules) {
    struct Case {
        const char* what;
        void (*edit)(HeaderFieldTexts&);
        int field;  // 0: accepted
    };
    // Some odd values are accepted on purpose of the rules: minute 75 and SIDC -1 pass, while hour
    // 24 and SIDC 0 don't. 1e39 is a valid number but too large for the six-byte radius.
    const Case cases[] = {
        {"29 Feb 2000", [](auto& t) { t.day = "29", t.month = 1, t.year = "2000"; }, 0},
        {"29 Feb 2004", [](auto& t) { t.day = "29", t.month = 1, t.year = "2004"; }, 0},
        {"29 Feb 1900", [](auto& t) { t.day = "29", t.month = 1, t.year = "1900"; }, 202},
        {"29 Feb 2001", [](auto& t) { t.day = "29", t.month = 1, t.year = "2001"; }, 202},
        {"30 Feb", [](auto& t) { t.day = "30", t.month = 1; }, 201},
        {"31 Apr", [](auto& t) { t.day = "31", t.month = 3; }, 201},
        {"31 Dec", [](auto& t) { t.day = "31", t.month = 11; }, 0},
        {"day 0", [](auto& t) { t.day = "0"; }, 201},
        {"day 32", [](auto& t) { t.day = "32"; }, 201},
        {"day -1", [](auto& t) { t.day = "-1"; }, 201},
        {"no month", [](auto& t) { t.month = -1; }, 200},
        {"hour 24", [](auto& t) { t.hour = "24"; }, 203},
        {"hour -1", [](auto& t) { t.hour = "-1"; }, 203},
        {"minute 75", [](auto& t) { t.minute = "75"; }, 0},
        {"minute empty", [](auto& t) { t.minute = ""; }, 204},
        {"SIDC 0", [](auto& t) { t.sidcConditions = "0"; }, 205},
        {"SIDC 6", [](auto& t) { t.sidcConditions = "6"; }, 205},
        {"SIDC 5", [](auto& t) { t.sidcConditions = "5"; }, 0},
        {"SIDC -1", [](auto& t) { t.sidcConditions = "-1"; }, 0},
        {"ISP 0", [](auto& t) { t.ispConditions = "0"; }, 206},
        {"R 0", [](auto& t) { t.radius = "0"; }, 230},
        {"R -3", [](auto& t) { t.radius = "-3"; }, 230},
        {"R 1e39", [](auto& t) { t.radius = "1e39"; }, 230},
        {"R nan", [](auto& t) { t.radius = "nan"; }, 230},
        {"observer Cyrillic", [](auto& t) { t.observer = "Жуков"; }, 231},
        {"observer long", [](auto& t) { t.observer = std::string(25, 'x'); }, 0},
        {"year and hour", [](auto& t) { t.year = "x", t.hour = "x"; }, 202},
        {"day and R", [](auto& t) { t.day = "x", t.radius = "x"; }, 201},
    };
    for (const auto& c : cases) {
        const auto result = confirm(sample(), c.edit);
        if (c.field == 0) {
            EXPECT_TRUE(std::holds_alternative<HeaderEntry>(result)) << c.what;
        } else {
            // ASSERT and not EXPECT, since std::get below would throw on the other alternative.
            ASSERT_TRUE(std::holds_alternative<InvalidField>(result)) << c.what;
            EXPECT_EQ(std::get<InvalidField>(result).id, c.field) << c.what;
            // Only the observer's refusal explains itself: its reason is not in the text.
            EXPECT_EQ(std::get<InvalidField>(result).message.empty(), c.field != 231) << c.what;
        }
    }
}

// 14:05 in zone 2, which is two hours ahead, becomes 12:05 UT with both zone marks 0. SIDC -1 is
// stored as its low byte, 255, and an observer of 25 characters is cut to 19 without a refusal.
TEST(HeaderEntry, TypedValuesAreStoredInUt) {
    const auto result = confirm(sample(), [](auto& t) {
        t.hour = "14", t.minute = "05", t.zone = 2, t.radius = "12,5", t.sidcConditions = "-1";
        t.observer = std::string(25, 'x');
    });
    ASSERT_TRUE(std::holds_alternative<HeaderEntry>(result));
    const auto& entry = std::get<HeaderEntry>(result);
    EXPECT_EQ(entry.time, (TimeRecord{12, 5, 0, 0}));
    EXPECT_EQ(entry.radius.toDouble(), 12.5);
    EXPECT_EQ(entry.sidcConditions, 255);
    EXPECT_EQ(entry.observer.toUtf8(), std::string(19, 'x'));

    // The zone chosen at entry isn't kept: reopening shows 12:05 in UT, with the minute as "5" and
    // no leading zero.
    Observation stored = sample();
    stored.time = entry.time;
    const HeaderFieldTexts reopened = headerFieldTexts(stored);
    EXPECT_EQ(reopened.hour, "12");
    EXPECT_EQ(reopened.minute, "5");
    EXPECT_EQ(reopened.zone, 0);
}

// Stored hours can lie outside the day, and the dialog must then show the neighbouring date. Hour
// -1 with minute 30 is 30 minutes before midnight, so the 12th shows as the 11th, 23:30. With the
// zone marks 1, 0 an hour is added: 23:30 on the 12th shows as 0:30 on the 13th. Marks 1, 1 add
// two hours, so 22:00 on 31 December shows as midnight on the 1st.
TEST(HeaderEntry, ConfirmingUnchangedKeepsTheInstant) {
    struct Case {
        CalendarDate date;
        TimeRecord time;
        const char* shownDay;
        const char* shownHour;
    };
    const Case cases[] = {
        {{12, 1997, 3}, {-1, 30, 0, 0}, "11", "23"},  // 0:30 SEČ entered on the 12th
        {{1, 1998, 0}, {-2, 10, 0, 0}, "31", "22"},
        {{12, 1997, 3}, {23, 30, 1, 0}, "13", "0"},  // recorded in SEČ: past local midnight
        {{31, 1997, 11}, {22, 0, 1, 1}, "1", "0"},
        {{12, 1997, 3}, {10, 0, 1, 1}, "12", "12"},
    };
    for (const auto& c : cases) {
        Observation obs = sample();
        obs.date = c.date;
        obs.time = c.time;
        const HeaderFieldTexts shown = headerFieldTexts(obs);
        EXPECT_EQ(shown.day, c.shownDay);
        EXPECT_EQ(shown.hour, c.shownHour);
        const auto result = readHeaderFields(shown, shown, obs);
        ASSERT_TRUE(std::holds_alternative<HeaderEntry>(result));
        const auto& entry = std::get<HeaderEntry>(result);
        // Compares instants and not fields, because one instant can be written in two ways: -1:30
        // on the 12th is 23:30 on the 11th.
        EXPECT_DOUBLE_EQ(julianDate(entry.date, minutesOfDay(entry.time)),
                         julianDate(c.date, minutesOfDay(c.time)))
            << c.shownDay << " " << c.shownHour;
    }
}

}  // namespace
}  // namespace macularium
