#pragma once

namespace macularium {

// A civil date and time in UT.
struct UtcDateTime {
    int year = 0;
    int month = 1;  // 1 = January
    int day = 1;
    int hour = 0;
    int minute = 0;
};

// Where new observations take their date and time from; tests pass a fixed one.
class Clock {
 public:
    virtual ~Clock() = default;
    virtual UtcDateTime nowUtc() const = 0;
};

class SystemClock final : public Clock {
 public:
    UtcDateTime nowUtc() const override;
};

}  // namespace macularium
