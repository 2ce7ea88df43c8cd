#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/observer_name.hpp"
#include "core/real48.hpp"

namespace macularium {

class Clock;

// The data-file generation a record was read from; new records are of the current one.
enum class Generation : std::uint8_t { Zor5, Zor4, Unmarked };

// Solar orientation, radians: latitude of the disk centre, position angle of the rotation axis,
// longitude of the central meridian.
struct SolarOrientation {
    double b0 = 0.0;
    double p = 0.0;
    double l0 = 0.0;

    friend bool operator==(const SolarOrientation&, const SolarOrientation&) = default;
};

struct CalendarDate {
    std::uint16_t day = 1;
    std::uint16_t year = 0;
    std::uint16_t month = 0;  // 0 = January

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Time of the observation. The date dialog stores UT, so zoneOffset and summerTime are 0 there;
// older files may carry the zone the time was entered in.
struct TimeRecord {
    std::int16_t hour = 0;  // -1 or -2 mean the evening before the stored date
    std::uint16_t minute = 0;
    std::int8_t zoneOffset = 0;   // hours ahead of UT
    std::uint8_t summerTime = 0;  // 1 when summer time was in force

    friend bool operator==(const TimeRecord&, const TimeRecord&) = default;
};

// One spot group measured on the drawing, with its reduced heliographic position.
struct SpotGroup {
    std::uint16_t number = 0;
    Real48 q;    // position angle on the drawing, radians
    Real48 vz;   // distance from the disk centre as a fraction of the protocol radius
    Real48 l;    // heliographic longitude, degrees
    Real48 b;    // heliographic latitude, degrees
    Real48 rho;  // angular distance from the disk centre seen from the Sun's centre, radians
    std::int16_t spots = 0;
    std::int16_t centralSpots = 0;

    friend bool operator==(const SpotGroup&, const SpotGroup&) = default;
};

// What the observer measured for a group, as it is stored.
struct GroupInput {
    Real48 q;   // position angle, radians
    Real48 vz;  // fraction of the protocol radius
    std::uint16_t number = 0;
    std::int16_t spots = 0;
    std::int16_t centralSpots = 0;

    // The position angle given in degrees; nothing when q or vz cannot be stored.
    static std::optional<GroupInput> fromDegrees(double qDegrees, double vz, std::uint16_t number,
                                                 std::int16_t spots, std::int16_t centralSpots);
};

// Inter-Sol counts and conditions hold this until the observer enters them.
constexpr std::int16_t notEntered = 255;

ObserverName defaultObserver();  // "unknow"
Real48 defaultRadius();          // 12.5 cm

// One observing session.
struct Observation {
    static constexpr std::size_t maxGroups = 20;

    Generation generation = Generation::Zor5;
    SolarOrientation ephemNow;   // at the observing instant
    SolarOrientation ephemDay0;  // at 0 h UT of the date
    SolarOrientation ephemDay1;  // at 0 h UT of the following day
    std::vector<SpotGroup> groups;
    CalendarDate date;
    TimeRecord time;
    ObserverName observer = defaultObserver();
    Real48 radius = defaultRadius();  // protocol radius, cm
    std::uint8_t sidcConditions = 1;
    std::uint8_t ispConditions = 1;
    std::int16_t gr = notEntered;
    std::int16_t grfp = notEntered;
    std::int16_t grf = notEntered;
    std::int16_t efp = notEntered;
    std::int16_t ef = notEntered;
    std::int16_t ispIndex = notEntered;
    std::int16_t rotation = 0;
    double julianDate = 0.0;

    // A new session: the defaults, dated now (UT) by the given clock.
    static Observation create(const Clock& clock);

    std::size_t groupCount() const { return groups.size(); }
    bool hasGroup(std::size_t index) const { return index >= 1 && index <= groups.size(); }
    // index is 1-based; callers check hasGroup first.
    SpotGroup& group(std::size_t index) { return groups[index - 1]; }
    const SpotGroup& group(std::size_t index) const { return groups[index - 1]; }

    friend bool operator==(const Observation&, const Observation&) = default;
};

}  // namespace macularium
