#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/observation_list.hpp"
#include "forms/spot_entry.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui::test {

// A group as Insert's dialog returns it, Q in degrees.
inline GroupInput groupInput(double qDegrees, double vz, std::uint16_t number,
                             std::int16_t spots = 2, std::int16_t central = 0) {
    return *GroupInput::fromDegrees(qDegrees, vz, number, spots, central);
}

// Selects group n by Tab; no group by stepping to a new observation and back. A document that
// does not get there within one round fails the test instead of looping.
inline void selectByTab(ObservationDocument& doc, std::size_t n) {
    if (n == 0) {
        doc.newObservation();
        for (std::size_t step = 1; step < doc.observations().size(); ++step) {
            doc.previousObservation();
        }
        ASSERT_EQ(doc.observations().current(), doc.observations().head());
        ASSERT_EQ(doc.selectedGroup(), 0u) << "stepping did not clear the selection";
        return;
    }
    for (std::size_t step = 0; step <= Observation::maxGroups && doc.selectedGroup() != n; ++step) {
        doc.selectNextGroup();
    }
    ASSERT_EQ(doc.selectedGroup(), n) << "Tab never reached the group";
}

// What the tests of a document and of its window start from: the scripted services at
// 5 January 2003 9:07 UT and a scratch folder.
class DocumentTest : public testing::Test, public ScriptedServices {
 public:
    DocumentTest() : ScriptedServices({2003, 1, 5, 9, 7}) {}

    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

    // Enters groups on the observation on display through Insert's dialog: group i at
    // Q = 10i degrees and VZ = 0.5, with two spots.
    void addGroups(ObservationDocument& doc, int count) {
        for (int i = 1; i <= count; ++i) {
            prompter.spots.push_back(groupInput(10.0 * i, 0.5, static_cast<std::uint16_t>(i)));
            doc.addGroup();
        }
    }

    // A new document whose observation holds the given number of groups.
    std::unique_ptr<ObservationDocument> documentWithGroups(int count) {
        auto doc = std::make_unique<ObservationDocument>(services);
        addGroups(*doc, count);
        return doc;
    }

    // A file of three observations as read, days 1 to 3 of the month, the middle one with two
    // groups.
    ObservationList threeDays() const {
        ObservationList list;
        for (int i = 0; i < 3; ++i) {
            Observation obs = Observation::create(clock);
            obs.date.day = static_cast<std::uint16_t>(i + 1);
            if (i == 1) {
                obs.groups.resize(2);
            }
            list.append(obs);
        }
        return list;
    }

    // A document of those three observations, read from the scratch folder.
    std::unique_ptr<ObservationDocument> documentOfThree() {
        return std::make_unique<ObservationDocument>(services, threeDays(), folder.path());
    }
};

}  // namespace macularium::ui::test
