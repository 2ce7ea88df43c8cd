#include "astro/ephemeris.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/ephemeris_detail.hpp"

namespace macularium {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2.0 * std::numbers::pi;

constexpr double rotationReference = 2450846.0;  // 1/2 February 1998
constexpr std::int16_t referenceRotation = 1932;

SolarOrientation orientationFrom(const detail::SunLongitudes& sun, double l0) {
    const double fromNode = radiansFromDegrees(sun.ecliptic - sun.node);
    SolarOrientation o;
    o.b0 = bisectionArcsine(0.126199 * std::sin(fromNode));  // sin 7.25 degrees
    // -tan 23.5 degrees (a fixed obliquity) and -tan 7.25 degrees
    o.p = std::atan(-0.4348124 * std::cos(radiansFromDegrees(sun.ecliptic))) +
          std::atan(-0.12721661 * std::cos(fromNode));
    o.l0 = l0;
    return o;
}

detail::CentralMeridian centralMeridianOn(double j) {
    return detail::centralMeridianAt(j, detail::sunLongitudesAt(j));
}

// What the day-by-day count makes of the steps into and out of `day`, less what the whole turns
// of the continued L0 say of them: nothing, unless eta lies in the wrong quadrant on one of the
// days, so that its L0 is half a turn off and the count sees a wrap that is none.
std::int64_t miscountAround(double day, const detail::RotationWalk& walk) {
    const bool forward = walk.first <= walk.last;
    const double earliest = std::min(walk.first, walk.last);
    const double latest = std::max(walk.first, walk.last);
    const detail::CentralMeridian onDay = centralMeridianOn(day);
    std::int64_t miscount = 0;
    for (const double earlier : {day - 1.0, day}) {
        const double later = earlier + 1.0;
        if (earlier < earliest || later > latest) {
            continue;
        }
        const detail::CentralMeridian e = earlier == day ? onDay : centralMeridianOn(earlier);
        const detail::CentralMeridian l = later == day ? onDay : centralMeridianOn(later);
        const std::int64_t wraps = e.continuousTurns - l.continuousTurns;
        if (forward) {
            miscount += (l.l0 > e.l0 ? 1 : 0) - wraps;
        } else {
            miscount += wraps - (e.l0 < l.l0 ? 1 : 0);
        }
    }
    return miscount;
}

// Day by day, L0 falls by some 13.2 degrees and rises only where it wraps through 0, so the
// day-by-day count of wraps is the change of the continuous L0 in whole turns between the first
// and the last day of the walk, corrected on the few days where rounding turns eta the wrong way.
// The count is kept in 16 bits.
std::int16_t rotationNumberFrom(double julianDate, const detail::CentralMeridian& atDate) {
    const detail::RotationWalk walk = detail::rotationWalk(julianDate);
    const detail::CentralMeridian atFirst = centralMeridianOn(walk.first);
    const detail::CentralMeridian atLast =
        walk.last == julianDate ? atDate : centralMeridianOn(walk.last);
    std::int64_t number = referenceRotation + atFirst.continuousTurns - atLast.continuousTurns;
    for (const double day : detail::daysNearAQuarter(walk.first, walk.last)) {
        number += miscountAround(day, walk);
    }
    return static_cast<std::int16_t>(number);
}

double longitudeFromNode(double j) {
    const detail::SunLongitudes sun = detail::sunLongitudesAt(j);
    return sun.ecliptic - sun.node;
}

// lambda - K gains 0.952 to 1.019 degrees a day, 0.98561 on average.
constexpr double nodeDegreesPerDay = 0.98561;

// The instant at which lambda - K reaches `degrees`, from a guess a few days off: each step at the
// mean rate cuts the error at least 28-fold.
double instantFromNode(double degrees, double guess) {
    double t = guess;
    for (int i = 0; i < 10; ++i) {
        const double step = (degrees - longitudeFromNode(t)) / nodeDegreesPerDay;
        t += step;
        if (std::fabs(step) < 1e-7) {
            break;
        }
    }
    return t;
}

// The instants at which lambda - K passes the multiples of 90 degrees, over the Julian dates of
// years 0 to 65535. Crossings of the same quarter a year apart differ in the mean anomaly by only
// 0.0033 degrees, so their instants lie on a smooth curve: solved every 256 years and linear in
// between, they are off by at most 256^2/8 * 7.3e-9 = 6e-5 days.
class QuarterCrossings {
 public:
    static constexpr std::int64_t yearsPerAnchor = 256;

    QuarterCrossings()
        : firstDate_(julianDate({1, 0, 0}, std::numeric_limits<std::int16_t>::min())),
          lastDate_(julianDate({31, 65535, 11}, std::numeric_limits<std::int16_t>::max())),
          first_(static_cast<std::int64_t>(std::floor(longitudeFromNode(firstDate_) / 90.0)) - 1),
          last_(static_cast<std::int64_t>(std::ceil(longitudeFromNode(lastDate_) / 90.0)) + 1) {
        const std::int64_t rows = (last_ - first_) / 4 / yearsPerAnchor + 2;
        anchors_.reserve(static_cast<std::size_t>(rows * 4));
        double guess =
            firstDate_ + (90.0 * static_cast<double>(first_) - longitudeFromNode(firstDate_)) /
                             nodeDegreesPerDay;
        for (std::int64_t row = 0; row < rows; ++row) {
            for (std::int64_t quarter = 0; quarter < 4; ++quarter) {
                const std::int64_t n = first_ + 4 * yearsPerAnchor * row + quarter;
                if (row > 0) {
                    guess =
                        anchors_[anchors_.size() - 4] + 360.0 * yearsPerAnchor / nodeDegreesPerDay;
                }
                anchors_.push_back(instantFromNode(90.0 * static_cast<double>(n), guess));
                guess = anchors_.back() + 90.0 / nodeDegreesPerDay;
            }
        }
        daysPerCrossing_ = (anchors_[anchors_.size() - 4] - anchors_[0]) /
                           static_cast<double>(4 * yearsPerAnchor * (rows - 1));
    }

    double firstDate() const { return firstDate_; }
    double lastDate() const { return lastDate_; }
    std::int64_t first() const { return first_; }
    std::int64_t last() const { return last_; }

    // The crossing nearest to instant j, give or take one: the instants keep within a few days of
    // evenly spaced ones.
    std::int64_t near(double j) const {
        return first_ +
               static_cast<std::int64_t>(std::floor((j - anchors_[0]) / daysPerCrossing_ + 0.5));
    }

    // Calls visit(instant) for those of the crossings n = from, from + 4, ... up to `to` (the
    // crossings of one quarter of the circle, a year apart; first() <= from, to <= last()) whose
    // instant lies within `tolerance` of origin + a whole number of days.
    template <typename Visit>
    void forEachNearADay(std::int64_t from, std::int64_t to, double origin, double tolerance,
                         Visit visit) const {
        const std::int64_t quarter = (from - first_) % 4;
        const std::int64_t lastYear = (to - first_ - quarter) / 4;
        for (std::int64_t year = (from - first_) / 4; year <= lastYear;) {
            const std::int64_t row = year / yearsPerAnchor;
            const double before = anchors_[static_cast<std::size_t>(4 * row + quarter)];
            const double after = anchors_[static_cast<std::size_t>(4 * row + 4 + quarter)];
            const double perYear = (after - before) / static_cast<double>(yearsPerAnchor);
            const std::int64_t rowEnd = std::min((row + 1) * yearsPerAnchor, lastYear + 1);
            const double start =
                before + perYear * static_cast<double>(year - row * yearsPerAnchor);
            // The instant's time of day after origin's, carried from year to year as a fraction
            // of 2^64 that wraps at whole days.
            const double offset = start - origin;
            std::uint64_t phase = dayFraction(offset - std::floor(offset));
            const std::uint64_t perYearPhase = dayFraction(perYear - std::floor(perYear));
            const std::uint64_t near = dayFraction(tolerance);
            for (std::int64_t along = 0; year < rowEnd; ++year, ++along, phase += perYearPhase) {
                if (phase + near < 2 * near) {
                    visit(start + perYear * static_cast<double>(along));
                }
            }
        }
    }

 private:
    // A fraction of a day in [0, 1) as a multiple of 2^-64 days.
    static std::uint64_t dayFraction(double fraction) {
        return static_cast<std::uint64_t>(fraction * 0x1p63) << 1;
    }

    double firstDate_;
    double lastDate_;
    std::int64_t first_;
    std::int64_t last_;
    std::vector<double> anchors_;
    double daysPerCrossing_ = 0.0;
};

const QuarterCrossings& quarterCrossings() {
    static const QuarterCrossings crossings;
    return crossings;
}

}  // namespace

namespace detail {

SunLongitudes sunLongitudesAt(double j) {
    const double d = j - 2451545.0;
    const double meanLongitude = 0.9856474 * d + 280.4664485;
    const double meanAnomaly = radiansFromDegrees(0.9856003 * d + 357.5277233);
    SunLongitudes sun;
    sun.ecliptic =
        meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.02 * std::sin(2.0 * meanAnomaly);
    sun.node = (j - 2396757.5) * 0.013958 / 365.25 + 73.667;
    return sun;
}

double etaInQuadrant(double eta, double degreesFromNode) {
    double a = degreesFromNode + 180.0;
    a = a - 360.0 * std::trunc(a / 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    double e = degreesFromRadians(eta);
    if (eta < 0.0) {
        e += 360.0;
    }
    return std::fabs(e - a) > 180.0 ? eta + pi : eta;
}

CentralMeridian centralMeridianAt(double j, const SunLongitudes& sun) {
    const double fromNode = radiansFromDegrees(sun.ecliptic - sun.node);
    // cos 7.25 degrees; the tangent is formed as sine over cosine
    const double eta = etaInQuadrant(
        std::atan(0.9920049 * (std::sin(fromNode) / std::cos(fromNode))), sun.ecliptic - sun.node);
    // 360/25.38 = 14.18439716 degrees a day from the epoch JD 2398220
    const double unreduced = eta - radiansFromDegrees((j - 2398220.0) * 14.18439716);
    const double turns = std::trunc(unreduced / twoPi);
    CentralMeridian cm;
    cm.l0 = unreduced - twoPi * turns;
    cm.continuousTurns = static_cast<std::int64_t>(turns);
    if (cm.l0 < 0.0) {
        cm.l0 += twoPi;
        cm.continuousTurns -= 1;
    }
    // eta lies within a few tenths of a degree of the longitude from the node turned by half a
    // circle, up to whole turns; counting those makes the continued L0 free of eta's jumps.
    cm.continuousTurns += static_cast<std::int64_t>(std::nearbyint((fromNode + pi - eta) / twoPi));
    return cm;
}

RotationWalk rotationWalk(double j) {
    // The sums and differences below are exact: every day of the walk is a double of the same
    // time of day.
    const double first = rotationReference + (j - std::trunc(j));
    const double days = std::floor(std::fabs(j - first));
    return {first, first <= j ? first + days : first - days};
}

std::vector<double> daysNearAQuarter(double from, double to) {
    // eta and lambda - K + 180 part by only 0.8 % of the distance from the quarter, so a wrong
    // quadrant needs that distance within 125 times the rounding of the angles: some 3e-6 degrees
    // (0.3 s) in the year 65535. 17 s leave room for every approximation of the crossings.
    constexpr double nearQuarter = 2e-4;
    const QuarterCrossings& crossings = quarterCrossings();
    const double earliest = std::min(from, to);
    const double latest = std::max(from, to);
    std::vector<double> days;
    if (latest < crossings.firstDate() || earliest > crossings.lastDate()) {
        return days;
    }
    const std::int64_t firstCrossing =
        std::max(crossings.first(), crossings.near(std::max(earliest, crossings.firstDate())) - 2);
    const std::int64_t lastCrossing =
        std::min(crossings.last(), crossings.near(std::min(latest, crossings.lastDate())) + 2);
    for (std::int64_t quarter = 0; quarter < 4 && firstCrossing + quarter <= lastCrossing;
         ++quarter) {
        crossings.forEachNearADay(firstCrossing + quarter, lastCrossing, earliest, nearQuarter,
                                  [&](double instant) {
                                      const double day = earliest + std::round(instant - earliest);
                                      if (day >= earliest && day <= latest) {
                                          days.push_back(day);
                                      }
                                  });
    }
    return days;
}

}  // namespace detail

SolarOrientation orientationAt(double julianDate) {
    const detail::SunLongitudes sun = detail::sunLongitudesAt(julianDate);
    return orientationFrom(sun, detail::centralMeridianAt(julianDate, sun).l0);
}

std::int16_t rotationNumber(double julianDate) {
    return rotationNumberFrom(julianDate, centralMeridianOn(julianDate));
}

SolarOrientation DayOrientations::at(const CalendarDate& date) {
    constexpr std::size_t mostDates = std::size_t{1} << 14;
    const std::uint64_t key = (std::uint64_t{date.year} << 32) | (std::uint64_t{date.month} << 16) |
                              std::uint64_t{date.day};
    if (const auto known = known_.find(key); known != known_.end()) {
        return known->second;
    }
    if (known_.size() >= mostDates) {
        known_.clear();
    }
    return known_.emplace(key, orientationAt(julianDate(date, 0))).first->second;
}

namespace {

// The rest of the ephemeris from the central meridian at the observing instant.
detail::CentralMeridian orientationsOf(Observation& obs, DayOrientations* days) {
    const auto atMidnight = [days](const CalendarDate& date) {
        return days != nullptr ? days->at(date) : orientationAt(julianDate(date, 0));
    };
    obs.julianDate = julianDate(obs.date, minutesOfDay(obs.time));
    const detail::SunLongitudes sun = detail::sunLongitudesAt(obs.julianDate);
    const detail::CentralMeridian now = detail::centralMeridianAt(obs.julianDate, sun);
    obs.ephemNow = orientationFrom(sun, now.l0);
    obs.ephemDay0 = atMidnight(obs.date);
    CalendarDate following = obs.date;
    nextDay(following);
    obs.ephemDay1 = atMidnight(following);
    return now;
}

}  // namespace

void computeOrientations(Observation& obs, DayOrientations* days) {
    orientationsOf(obs, days);
}

void computeEphemeris(Observation& obs, DayOrientations* days) {
    const detail::CentralMeridian now = orientationsOf(obs, days);
    obs.rotation = rotationNumberFrom(obs.julianDate, now);
}

}  // namespace macularium
