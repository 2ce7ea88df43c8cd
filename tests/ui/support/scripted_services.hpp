#pragma once

#include "core/observer_table.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui::test {

// What a document or its windows need around them in a test: prompts answered from a script, the
// real file store, a clock fixed at one instant, an empty observers list and a printer that notes.
struct ScriptedServices {
    explicit ScriptedServices(UtcDateTime now) : clock(now) {}

    ScriptedPrompter prompter;
    io::FileStore disk;
    macularium::test::FixedClock clock;
    ObserverTable observers;
    RecordingProtocolPrinter protocols;
    DrawingServices services{prompter, disk, clock, observers, protocols};
};

}  // namespace macularium::ui::test
