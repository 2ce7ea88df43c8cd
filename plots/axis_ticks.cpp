/*
 * Chooses tick positions for a date axis and a round step for a value axis. For dates it walks a
 * table of calendar spacings from fine to coarse, collects the boundaries inside the span, and
 * returns the first list that is neither empty nor over the limit. Dates and instants are
 * converted in UTC both ways, so midnight means the same throughout. The value step is computed
 * directly, without a table of candidates.
 */
#include "plots/axis_ticks.hpp"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace macularium::plots {

namespace {

enum class Unit { Day, Month, Year };

struct Spacing {
    Unit unit;
    int count;
};

// Must stay ordered from fine to coarse, since dateTicks() takes the first that fits. The month
// counts divide 12, so their boundaries fall on the same months in each year.
constexpr Spacing spacings[] = {
    {Unit::Day, 1},    {Unit::Day, 2},    {Unit::Day, 5},    {Unit::Day, 10},  {Unit::Month, 1},
    {Unit::Month, 2},  {Unit::Month, 3},  {Unit::Month, 6},  {Unit::Year, 1},  {Unit::Year, 2},
    {Unit::Year, 5},   {Unit::Year, 10},  {Unit::Year, 20},  {Unit::Year, 50}, {Unit::Year, 100},
    {Unit::Year, 200}, {Unit::Year, 500}, {Unit::Year, 1000}};

double msOf(QDate date) {
    return static_cast<double>(QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch());
}

QDate dateOf(double ms) {
    // Rounded down before the cast, which would cut towards zero: -0.5 ms belongs to 1969-12-31,
    // not to 1970-01-01.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(ms)), QTimeZone::utc())
        .date();
}

// The first boundary of the spacing at or after the date.
QDate firstBoundary(QDate from, Spacing spacing) {
    switch (spacing.unit) {
        case Unit::Day: {
            // Days 1, 1 + n, 1 + 2n, ... of each month; the rest of a month's last days none.
            int day = ((from.day() - 1 + spacing.count - 1) / spacing.count) * spacing.count + 1;
            // A boundary too close to the next month's first day is dropped. With a count of 5,
            // the 24th gives day 26, which stays as 26 + 4 = 30; the 27th gives day 31, and 35 >
            // 31 moves it to the 1st.
            if (day > from.daysInMonth() || (spacing.count > 1 && day + spacing.count - 1 > 31)) {
                return QDate(from.year(), from.month(), 1).addMonths(1);
            }
            return QDate(from.year(), from.month(), day);
        }
        case Unit::Month: {
            QDate month(from.year(), from.month(), 1);
            if (month < from) {
                month = month.addMonths(1);
            }
            while ((month.month() - 1) % spacing.count != 0) {
                month = month.addMonths(1);
            }
            return month;
        }
        case Unit::Year: {
            int year = QDate(from.year(), 1, 1) < from ? from.year() + 1 : from.year();
            // Rounds up to a multiple of the count: 1987 with 20 gives ceil(99.35) * 20 = 2000,
            // while 2000 itself stays.
            year = static_cast<int>(std::ceil(year / static_cast<double>(spacing.count))) *
                   spacing.count;
            return QDate(year, 1, 1);
        }
    }
    return from;
}

// Expects a date that is already a boundary: adding whole months or years then keeps the
// alignment. Days are searched afresh because each month starts again at day 1.
QDate nextBoundary(QDate at, Spacing spacing) {
    switch (spacing.unit) {
        case Unit::Day:
            return firstBoundary(at.addDays(1), spacing);
        case Unit::Month:
            return at.addMonths(spacing.count);
        case Unit::Year:
            return at.addYears(spacing.count);
    }
    return at;
}

QString labelOf(QDate date, Unit unit) {
    switch (unit) {
        case Unit::Day:
            return date.toString(QStringLiteral("d.M.yyyy"));
        case Unit::Month:
            return date.toString(QStringLiteral("M/yyyy"));
        case Unit::Year:
            return date.toString(QStringLiteral("yyyy"));
    }
    return {};
}

std::vector<DateTick> ticksOf(double first, double last, Spacing spacing, int limit) {
    std::vector<DateTick> ticks;
    for (QDate date = firstBoundary(dateOf(first), spacing); date.isValid() && msOf(date) <= last;
         date = nextBoundary(date, spacing)) {
        // The search starts from the whole day that holds first, so its midnight may lie before
        // the span.
        if (msOf(date) < first) {
            continue;
        }
        if (static_cast<int>(ticks.size()) == limit) {
            return {};  // too many
        }
        ticks.push_back({msOf(date), labelOf(date, spacing.unit)});
    }
    return ticks;
}

}  // namespace

std::vector<DateTick> dateTicks(double first, double last, int maxTicks) {
    const int limit = std::max(maxTicks, 1);
    for (const Spacing spacing : spacings) {
        // A spacing far too fine for the span is not even tried.
        const double unitMs = spacing.unit == Unit::Day     ? 86'400'000.0
                              : spacing.unit == Unit::Month ? 28 * 86'400'000.0
                                                            : 365 * 86'400'000.0;
        if ((last - first) / (unitMs * spacing.count) > 2.0 * limit + 2) {
            continue;
        }
        std::vector<DateTick> ticks = ticksOf(first, last, spacing, limit);
        // An empty list means too many ticks or none, and the next coarser spacing is tried. A
        // span between two midnights holds no boundary and ends with no ticks.
        if (!ticks.empty()) {
            return ticks;
        }
    }
    return {};
}

ValueStep valueStep(double span, int parts) {
    if (!(span > 0) || parts < 1) {
        return {1.0, 0};
    }
    const double raw = span / parts;
    const int power = static_cast<int>(std::floor(std::log10(raw)));
    const double unit = std::pow(10.0, power);
    double step = 10 * unit;
    for (const double factor : {1.0, 2.0, 5.0}) {
        // For a span of 0.9 in 6 parts, raw is 0.15 and unit 0.1, so 0.2 is the first step large
        // enough. The tolerance keeps a rounding error in raw from pushing an exact fit to the
        // next step.
        if (factor * unit >= raw * (1 - 1e-9)) {
            step = factor * unit;
            break;
        }
    }
    // A step of 0.2 has a logarithm of about -0.7, rounded down to -1: one decimal. The small
    // addition keeps a power of ten from slipping to one decimal more.
    return {step, std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)))};
}

}  // namespace macularium::plots
