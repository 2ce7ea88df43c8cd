/*
 * Converts the stored values of a spot group to dialog texts and back. Stored q is in radians and
 * vz is a fraction of the radius; the dialog shows degrees and centimetres. readSpotFields
 * compares the typed texts with those first shown, keeps the stored value where the text is
 * unchanged, and returns the first field that fails. The number of spots must be read before the
 * central spots, and the radius checked before vz, since each limits the other.
 */
#include "forms/spot_entry.hpp"

#include "astro/angles.hpp"
#include "core/decimal_text.hpp"

namespace macularium {

namespace {

// Kept as six-byte reals in the dialog, as the stored values are.
double qDegreesOf(Real48 q) {
    // A product that the six-byte format cannot hold counts as 0.
    return Real48::fromDouble(q.toDouble() * degreesPerRadian).value_or(Real48{}).toDouble();
}

double vzCentimetresOf(const SpotDialogValues& v) {
    return Real48::fromDouble(v.vz.toDouble() * v.radius.toDouble()).value_or(Real48{}).toDouble();
}

}  // namespace

SpotDialogValues spotDialogValuesOf(const SpotGroup& group, Real48 radius) {
    return {group.q, group.vz, radius, group.number, group.spots, group.centralSpots};
}

// The new group gets the next number after the existing ones. Its 0 spots are below the limit in
// readSpotFields, so the dialog is not accepted until a count is typed.
SpotDialogValues newSpotDialogValues(std::size_t groupCount, Real48 radius) {
    return {Real48{}, Real48{}, radius, static_cast<std::uint16_t>(groupCount + 1), 0, 0};
}

SpotFieldTexts spotFieldTexts(const SpotDialogValues& v) {
    return {oneDecimal(qDegreesOf(v.q)), oneDecimal(vzCentimetresOf(v)), std::to_string(v.number),
            std::to_string(v.spots), std::to_string(v.centralSpots)};
}

std::variant<GroupInput, InvalidField> readSpotFields(const SpotFieldTexts& typed,
                                                      const SpotFieldTexts& shown,
                                                      const SpotDialogValues& initial) {
    GroupInput input;

    // The text has only one decimal, so reading it back would lose digits of the stored value. The
    // limits are tested all the same.
    if (typed.q == shown.q) {
        input.q = initial.q;
        const double degrees = qDegreesOf(initial.q);
        if (degrees < -360.0 || degrees > 360.0) {
            return InvalidField{spot_field::q};
        }
    } else {
        const auto degrees = readReal48Field(typed.q);
        // The 0 only stands in for a failed reading, which the test below refuses through degrees.
        const double value = degrees ? degrees->toDouble() : 0.0;
        const auto q = Real48::fromDouble(value / degreesPerRadian);
        if (!degrees || value < -360.0 || value > 360.0 || !q) {
            return InvalidField{spot_field::q};
        }
        input.q = *q;
    }

    const auto number = readIntegerField(typed.number);
    if (!number) {
        return InvalidField{spot_field::number};
    }
    // Only the low byte is kept: 300 becomes 44.
    input.number = static_cast<std::uint16_t>(*number & 0xFFU);

    const auto spots = readIntegerField(typed.spots);
    // Read as signed, 40000 becomes -25536 and is refused.
    input.spots = static_cast<std::int16_t>(spots.value_or(0));
    if (!spots || input.spots < 1) {
        return InvalidField{spot_field::spots};
    }
    const auto central = readIntegerField(typed.centralSpots);
    input.centralSpots = static_cast<std::int16_t>(central.value_or(0));
    if (!central || input.centralSpots < 0 || input.centralSpots > input.spots) {
        return InvalidField{spot_field::centralSpots};
    }

    const double radius = initial.radius.toDouble();
    // The radius is the divisor and the upper limit for vz. It is not a field of this dialog, so
    // the message says where to enter it.
    if (!(radius > 0.0)) {
        return InvalidField{spot_field::vz,
                            "Poloměr protokolu R musí být kladný. Nejprve jej zadejte v dialogu "
                            "„Datum“ (menu Slunce)."};
    }
    if (typed.vz == shown.vz) {
        input.vz = initial.vz;
        // The stored value is a fraction, so its limits are 0 and 1 rather than 0 and the radius.
        const double fraction = initial.vz.toDouble();
        if (fraction < 0.0 || fraction > 1.0) {
            return InvalidField{spot_field::vz};
        }
    } else {
        const auto vz = readReal48Field(typed.vz);
        const double centimetres = vz ? vz->toDouble() : 0.0;
        if (!vz || centimetres < 0.0 || centimetres > radius) {
            return InvalidField{spot_field::vz};
        }
        // The limits above keep the quotient from 0 to 1: 5 cm at a radius of 10 is stored as 0.5.
        input.vz = *Real48::fromDouble(centimetres / radius);
    }
    return input;
}

}  // namespace macularium
