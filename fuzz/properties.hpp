#pragma once

// What must hold for any input at all, checked by the fuzz targets on every generated input and by
// the regression test on every committed fixture. Each check returns an empty string when the
// property holds, otherwise a sentence saying what was broken.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/cp1250.hpp"
#include "core/data_file.hpp"
#include "core/observer_table.hpp"
#include "core/record_layout.hpp"
#include "core/utf8.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium::fuzz {

// Dates the fields of a record cut short; any fixed instant will do, the same for every read.
inline const test::FixedClock& fixedClock() {
    static const test::FixedClock clock({2000, 6, 15, 12, 30});
    return clock;
}

// Every byte of a Windows-1250 text survives a decode to UTF-8 and an encode back.
inline bool survivesTheCodec(std::span<const std::uint8_t> cp1250) {
    const auto back = encodeCp1250(decodeCp1250(cp1250));
    return back && std::ranges::equal(*back, cp1250);
}

// The reader stops only as the damage it reports says, consumes exactly the records it calls
// complete, and hands over a chain that the rest of the program can use.
inline std::string checkDataFileReading(std::span<const std::uint8_t> bytes) {
    const DataFileContents contents = readDataFile(bytes, fixedClock());
    const ObservationList& list = contents.list;
    const std::size_t complete = contents.completeRecords;
    if (complete > list.size()) {
        return "more complete records than observations in the chain";
    }
    const bool cutShort = contents.damage && contents.damage->kind == FileDamage::Kind::CutShort;
    if (list.size() != complete + (cutShort ? 1 : 0)) {
        return "the chain holds records beyond the complete ones and the one cut short";
    }
    if (list.dataModified()) {
        return "a freshly read chain is marked modified";
    }
    if (!list.empty() && list.current() != std::prev(list.end())) {
        return "the current observation is not the last record";
    }
    std::size_t consumed = 0;
    std::size_t index = 0;
    for (const Observation& obs : list) {
        if (obs.groupCount() > Observation::maxGroups) {
            return "an observation holds more than 20 groups";
        }
        if (obs.observer.length() > ObserverName::maxLength ||
            !survivesTheCodec(obs.observer.cp1250())) {
            return "an observer name is too long or does not survive the codec";
        }
        if (index++ < complete) {
            consumed += recordBytesInFile(obs);
        }
    }
    if (!contents.damage) {
        return consumed == bytes.size() ? "" : "the complete records do not cover the whole file";
    }
    const FileDamage& damage = *contents.damage;
    if (damage.record != complete + 1 || damage.offset != consumed ||
        damage.offset >= bytes.size()) {
        return "the damage is reported at another record or offset than where the reader stopped";
    }
    if (describeDamage(damage).empty()) {
        return "the damage has no message";
    }
    return "";
}

// Whatever the reader accepts, written and read back, gives the same values (the generation
// aside), and writing that again gives the same bytes.
inline std::string checkDataFileRoundTrip(std::span<const std::uint8_t> bytes) {
    const DataFileContents first = readDataFile(bytes, fixedClock());
    const std::vector<std::uint8_t> written = writeDataFile(first.list);
    std::size_t expectedSize = 0;
    for (const Observation& obs : first.list) {
        expectedSize += writtenRecordBytes(obs);
    }
    if (written.size() != expectedSize) {
        return "the writer's output is not the sum of the record sizes";
    }
    const DataFileContents second = readDataFile(written, fixedClock());
    if (second.damage || second.completeRecords != first.list.size() ||
        second.list.size() != first.list.size()) {
        return "our own output does not read back as complete records";
    }
    auto again = second.list.begin();
    for (Observation before : first.list) {
        before.generation = writtenLayout.generation;
        if (!(before == *again++)) {
            return "an observation changed in a write and read";
        }
    }
    if (writeDataFile(second.list) != written) {
        return "writing the chain read back gives other bytes";
    }
    return "";
}

// The observers list has one entry per line (at most 255, the rest said to be left) after
// "unknow", each valid UTF-8 of at most 19 characters; a line that is no valid UTF-8, read as
// Windows-1250, gives a name the data file can hold.
inline std::string checkObserverTable(std::span<const std::uint8_t> bytes) {
    const ObserverTable table = ObserverTable::parse(bytes);
    auto text = bytes.first(static_cast<std::size_t>(
        std::find(bytes.begin(), bytes.end(), std::uint8_t{0x1A}) - bytes.begin()));
    // A byte order mark is no text of its own.
    constexpr std::array<std::uint8_t, 3> byteOrderMark{0xEF, 0xBB, 0xBF};
    if (text.size() >= byteOrderMark.size() &&
        std::equal(byteOrderMark.begin(), byteOrderMark.end(), text.begin())) {
        text = text.subspan(byteOrderMark.size());
    }
    std::vector<std::span<const std::uint8_t>> lines;
    while (!text.empty()) {
        const auto end = static_cast<std::size_t>(std::ranges::find(text, '\n') - text.begin());
        lines.push_back(text.first(end));
        text = text.subspan(std::min(end + 1, text.size()));
    }
    if (table.observerCount() != std::min(lines.size(), ObserverTable::maxFromFile) ||
        table.cutShort() != (lines.size() > ObserverTable::maxFromFile)) {
        return "the entries do not match the lines before the end of the file";
    }
    if (table.entries().size() != table.observerCount() + 1 ||
        table.entries().front() != defaultObserver().toUtf8()) {
        return "entry 0 is not \"unknow\"";
    }
    for (const std::string& name : table.entries()) {
        const auto characters = decodeUtf8(name);
        if (!characters || characters->size() > ObserverTable::maxLength) {
            return "an entry is too long or not valid UTF-8";
        }
    }
    for (std::size_t i = 0; i < table.observerCount(); ++i) {
        const bool utf8 =
            decodeUtf8({reinterpret_cast<const char*>(lines[i].data()), lines[i].size()})
                .has_value();
        if (!utf8 && !encodeCp1250(table.entries()[i + 1])) {
            return "a Windows-1250 line gave a name outside the code page";
        }
    }
    return "";
}

// For the fuzz targets: a broken property is a finding, reported like a crash.
inline void require(const std::string& broken) {
    if (!broken.empty()) {
        std::fprintf(stderr, "property broken: %s\n", broken.c_str());
        std::abort();
    }
}

}  // namespace macularium::fuzz
