/*
 * Edits the sessions of one file through positions the caller holds, and notes changes to the data
 * in a single flag. A group index is checked here and a bad one is reported as a GroupEdit value,
 * but positions are used unchecked. Group edits write the measured values only, so reduced
 * positions have to be computed after them.
 */
#include "core/observation_list.hpp"

#include <utility>

namespace macularium {

namespace {

void fill(SpotGroup& group, const GroupInput& input) {
    group.q = input.q;
    group.vz = input.vz;
    group.number = input.number;
    group.spots = input.spots;
    group.centralSpots = input.centralSpots;
}

}  // namespace

ObservationList::Position ObservationList::createObservation(const Clock& clock,
                                                             std::optional<Position> insertAfter) {
    // insertAfter must name a real observation, since std::next cannot step past end().
    const Position where = insertAfter ? std::next(*insertAfter) : chain_.begin();
    return chain_.insert(where, Observation::create(clock));
}

ObservationList::Position ObservationList::append(Observation obs) {
    return chain_.insert(chain_.end(), std::move(obs));
}

ObservationList::Position ObservationList::insert(Position where, Observation obs) {
    return chain_.insert(where, std::move(obs));
}

ObservationList::Position ObservationList::destroyObservation(Position obs) {
    // Removing a session without groups leaves the modified state as it was.
    if (!obs->groups.empty()) {
        dataModified_ = true;
    }
    // Erasing invalidates this position, so current_ falls back to end() rather than dangle.
    if (current_ == obs) {
        current_ = chain_.end();
    }
    return chain_.erase(obs);
}

GroupEdit ObservationList::addGroup(Position obs, const GroupInput& input) {
    dataModified_ = true;
    if (obs->groups.size() >= Observation::maxGroups) {
        return GroupEdit::Full;
    }
    fill(obs->groups.emplace_back(), input);
    return GroupEdit::Done;
}

GroupEdit ObservationList::setGroup(Position obs, std::size_t index, const GroupInput& input) {
    dataModified_ = true;
    if (!obs->hasGroup(index)) {
        return GroupEdit::NoSuchGroup;
    }
    // l, b and rho still belong to the old measurement until the caller reduces the group again.
    fill(obs->group(index), input);
    return GroupEdit::Done;
}

GroupEdit ObservationList::deleteGroup(Position obs, std::size_t index) {
    dataModified_ = true;
    if (!obs->hasGroup(index)) {
        return GroupEdit::NoSuchGroup;
    }
    // Index 3 erases begin() + 2, and the groups behind it move down by one number.
    obs->groups.erase(obs->groups.begin() + static_cast<std::ptrdiff_t>(index - 1));
    return GroupEdit::Done;
}

void ObservationList::setHeader(Position obs, const CalendarDate& date, const TimeRecord& time,
                                Real48 radius, std::uint8_t sidcConditions,
                                std::uint8_t ispConditions) {
    obs->date = date;
    obs->time = time;
    obs->radius = radius;
    obs->sidcConditions = sidcConditions;
    obs->ispConditions = ispConditions;
    dataModified_ = true;
}

}  // namespace macularium
