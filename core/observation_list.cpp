#include "core/observation_list.hpp"

#include <numbers>

namespace macularium {

namespace {

struct EncodedGroupInput {
    Real48 q;
    Real48 vz;
};

std::optional<EncodedGroupInput> encodeInput(double qDegrees, double vz) {
    const auto q = Real48::fromDouble(qDegrees * std::numbers::pi / 180.0);
    const auto fraction = Real48::fromDouble(vz);
    if (!q || !fraction) {
        return std::nullopt;
    }
    return EncodedGroupInput{*q, *fraction};
}

void fill(SpotGroup& group, const EncodedGroupInput& input, std::uint16_t number,
          std::int16_t spots, std::int16_t centralSpots) {
    group.q = input.q;
    group.vz = input.vz;
    group.number = number;
    group.spots = spots;
    group.centralSpots = centralSpots;
}

}  // namespace

ObservationList::Position ObservationList::createObservation(const Clock& clock,
                                                             std::optional<Position> insertAfter) {
    const Position where = insertAfter ? std::next(*insertAfter) : chain_.begin();
    return chain_.insert(where, Observation::create(clock));
}

ObservationList::Position ObservationList::append(Observation obs) {
    return chain_.insert(chain_.end(), std::move(obs));
}

ObservationList::Position ObservationList::destroyObservation(Position obs) {
    if (!obs->groups.empty()) {
        dataModified_ = true;
    }
    if (current_ == obs) {
        current_ = chain_.end();
    }
    return chain_.erase(obs);
}

GroupEdit ObservationList::addGroup(Position obs, double qDegrees, double vz, std::uint16_t number,
                                    std::int16_t spots, std::int16_t centralSpots) {
    dataModified_ = true;
    if (obs->groups.size() >= Observation::maxGroups) {
        return GroupEdit::Full;
    }
    const auto input = encodeInput(qDegrees, vz);
    if (!input) {
        return GroupEdit::ValueOutOfRange;
    }
    fill(obs->groups.emplace_back(), *input, number, spots, centralSpots);
    return GroupEdit::Done;
}

GroupEdit ObservationList::setGroup(Position obs, std::size_t index, double qDegrees, double vz,
                                    std::uint16_t number, std::int16_t spots,
                                    std::int16_t centralSpots) {
    dataModified_ = true;
    if (!obs->hasGroup(index)) {
        return GroupEdit::NoSuchGroup;
    }
    const auto input = encodeInput(qDegrees, vz);
    if (!input) {
        return GroupEdit::ValueOutOfRange;
    }
    fill(obs->group(index), *input, number, spots, centralSpots);
    return GroupEdit::Done;
}

GroupEdit ObservationList::deleteGroup(Position obs, std::size_t index) {
    dataModified_ = true;
    if (!obs->hasGroup(index)) {
        return GroupEdit::NoSuchGroup;
    }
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
