#include "evaluation/data_check.hpp"

#include "evaluation/report_text.hpp"

namespace macularium {

DataCheck checkData(const Observation& obs) {
    const auto g = static_cast<std::uint16_t>(obs.groupCount());
    std::uint16_t f = 0;
    for (const SpotGroup& group : obs.groups) {
        f = static_cast<std::uint16_t>(f + static_cast<std::uint16_t>(group.spots));
    }
    const std::int16_t groupsExpected = add16(add16(obs.gr, obs.efp), obs.ef);
    const std::int16_t spotsExpected = add16(add16(add16(obs.grfp, obs.grf), obs.efp), obs.ef);

    DataCheck check;
    check.report = "g = " + std::to_string(g) + "   f = " + std::to_string(f) +
                   "   gr = " + std::to_string(obs.gr) + "   grfp = " + std::to_string(obs.grfp) +
                   "\r" + "grf = " + std::to_string(obs.grf) +
                   "   efp = " + std::to_string(obs.efp) + "   ef = " + std::to_string(obs.ef) +
                   "\r\r";
    const bool groupsAgree = g == static_cast<std::uint16_t>(groupsExpected);
    const bool spotsAgree = f == static_cast<std::uint16_t>(spotsExpected);
    if (groupsAgree && spotsAgree) {
        check.report += "Kontrola OK!";
        check.passed = true;
        return check;
    }
    if (!groupsAgree) {
        check.report += "Něco je špatně, mělo by platit: g = gr+efp+ef\r";
    }
    if (!spotsAgree) {
        check.report += "Něco je špatně, mělo by platit: f = grfp+grf+efp+ef\r";
    }
    return check;
}

}  // namespace macularium
