#pragma once

#include <string>
#include <variant>

#include "core/observation.hpp"
#include "forms/number_entry.hpp"

namespace macularium {

// Field ids of the spot coordinates dialog.
namespace spot_field {
inline constexpr int q = 103;
inline constexpr int vz = 104;
inline constexpr int number = 105;
inline constexpr int spots = 106;
inline constexpr int centralSpots = 107;
}  // namespace spot_field

// What the spot coordinates dialog is opened with: the group's stored values and the radius.
struct SpotDialogValues {
    Real48 q;       // radians
    Real48 vz;      // fraction of the radius
    Real48 radius;  // cm
    std::uint16_t number = 0;
    std::int16_t spots = 0;
    std::int16_t centralSpots = 0;
};
SpotDialogValues spotDialogValuesOf(const SpotGroup& group, Real48 radius);
// A new group: Q and VZ 0, the next number, no spots.
SpotDialogValues newSpotDialogValues(std::size_t groupCount, Real48 radius);

// The texts of the five fields.
struct SpotFieldTexts {
    std::string q;   // degrees, one decimal
    std::string vz;  // cm, one decimal
    std::string number;
    std::string spots;
    std::string centralSpots;

    friend bool operator==(const SpotFieldTexts&, const SpotFieldTexts&) = default;
};
SpotFieldTexts spotFieldTexts(const SpotDialogValues& values);

// The OK rule, in the order Q (-360..360 degrees), number, spots (at least 1), central spots
// (0..spots), VZ (0..R cm). A field whose text is still the one shown keeps the stored value, so
// that the one-decimal display never replaces a measured value. The group number keeps its low
// byte. VZ is refused, with a message, while the radius is not a positive length.
std::variant<GroupInput, InvalidField> readSpotFields(const SpotFieldTexts& typed,
                                                      const SpotFieldTexts& shown,
                                                      const SpotDialogValues& initial);

}  // namespace macularium
