#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>

#include "core/observation.hpp"

namespace macularium {

class Clock;

// Outcome of a group edit.
enum class GroupEdit {
    Done,
    NoSuchGroup,  // the index is not one of 1..groupCount
    Full,         // the observation already holds 20 groups
};

// The chain of observing sessions of one data file, with the observation on display and the
// file's modified state. Positions stay valid while their observation lives.
class ObservationList {
 public:
    using Chain = std::list<Observation>;
    using Position = Chain::iterator;
    using ConstPosition = Chain::const_iterator;

    // A new observation with the defaults, dated by the clock. Without insertAfter it becomes the
    // head; otherwise it goes directly behind insertAfter. The modified state is left alone.
    Position createObservation(const Clock& clock, std::optional<Position> insertAfter = {});
    // Links an observation read from a file at the end of the chain.
    Position append(Observation obs);
    // Links an observation directly before where (an observation taken out and put back).
    Position insert(Position where, Observation obs);
    // Releases obs and its groups and returns the position that followed it. The current
    // observation must be moved off obs by the caller first.
    Position destroyObservation(Position obs);

    // Group edits of Set group, Add group and Delete group; each marks the data modified, whether
    // it changed anything or not. The reduction is the caller's.
    GroupEdit addGroup(Position obs, const GroupInput& input);
    GroupEdit setGroup(Position obs, std::size_t index, const GroupInput& input);
    GroupEdit deleteGroup(Position obs, std::size_t index);
    void setHeader(Position obs, const CalendarDate& date, const TimeRecord& time, Real48 radius,
                   std::uint8_t sidcConditions, std::uint8_t ispConditions);

    bool empty() const { return chain_.empty(); }
    std::size_t size() const { return chain_.size(); }
    Position head() { return chain_.begin(); }
    ConstPosition head() const { return chain_.begin(); }
    Position begin() { return chain_.begin(); }
    Position end() { return chain_.end(); }
    ConstPosition begin() const { return chain_.begin(); }
    ConstPosition end() const { return chain_.end(); }

    Position current() { return current_; }
    ConstPosition current() const { return current_; }
    void setCurrent(Position obs) { current_ = obs; }

    bool dataModified() const { return dataModified_; }
    void setDataModified(bool modified) { dataModified_ = modified; }

 private:
    Chain chain_;
    Position current_ = chain_.end();
    bool dataModified_ = false;
};

}  // namespace macularium
