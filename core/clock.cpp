/*
 * Reads the system clock as a UTC civil date and time, cut to the whole minute.
 */
#include "core/clock.hpp"

#include <chrono>

namespace macularium {

UtcDateTime SystemClock::nowUtc() const {
    using namespace std::chrono;
    // Floor rounds towards the past, so 10:59:59 gives 10:59, not 11:00.
    const auto now = floor<minutes>(system_clock::now());
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count())};
}

}  // namespace macularium
