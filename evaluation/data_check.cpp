/*
 * Counts the groups and spots of a drawing, compares them with sums of the stored Inter-Sol counts
 * and writes the numbers and the verdict as Czech text. The one-argument form passes an empty
 * text, which makes the second form print the counts as stored.
 */
#include "evaluation/data_check.hpp"

#include "evaluation/inter_sol.hpp"
#include "evaluation/report_text.hpp"

namespace macularium {

DataCheck checkData(const Observation& obs) {
    return checkData(obs, {});
}

DataCheck checkData(const Observation& obs, std::string_view notEnteredText) {
    const auto g = static_cast<std::uint16_t>(obs.groupCount());
    std::uint16_t f = 0;
    for (const SpotGroup& group : obs.groups) {
        f = static_cast<std::uint16_t>(f + static_cast<std::uint16_t>(group.spots));
    }
    // Counts not yet entered take part as they are: five times 255 asks for 765 groups and 1020
    // spots.
    const std::int16_t groupsExpected = add16(add16(obs.gr, obs.efp), obs.ef);
    const std::int16_t spotsExpected = add16(add16(add16(obs.grfp, obs.grf), obs.efp), obs.ef);

    const bool written = notEnteredText.empty() || interSolEntered(obs);
    const auto count = [&](std::int16_t value) {
        return written ? std::to_string(value) : std::string(notEnteredText);
    };
    DataCheck check;
    check.report = "g = " + std::to_string(g) + "   f = " + std::to_string(f) +
                   "   gr = " + count(obs.gr) + "   grfp = " + count(obs.grfp) + "\r" +
                   "grf = " + count(obs.grf) + "   efp = " + count(obs.efp) +
                   "   ef = " + count(obs.ef) + "\r\r";
    // The sum is compared as an unsigned word like g: a sum of -1 stands for 65535.
    const bool groupsAgree = g == static_cast<std::uint16_t>(groupsExpected);
    const bool spotsAgree = f == static_cast<std::uint16_t>(spotsExpected);
    if (groupsAgree && spotsAgree) {
        check.report += "Kontrola OK!";
        check.passed = true;
        return check;
    }
    // Both complaints can appear in one report.
    if (!groupsAgree) {
        check.report += "Něco je špatně, mělo by platit: g = gr+efp+ef\r";
    }
    if (!spotsAgree) {
        check.report += "Něco je špatně, mělo by platit: f = grfp+grf+efp+ef\r";
    }
    return check;
}

}  // namespace macularium
