/*
 * A clock that returns the instant it was built with on every call.
 */
#pragma once

#include "core/clock.hpp"

namespace macularium::test {

class FixedClock final : public Clock {
 public:
    explicit FixedClock(UtcDateTime now) : now_(now) {}
    UtcDateTime nowUtc() const override { return now_; }

 private:
    UtcDateTime now_;
};

}  // namespace macularium::test
