#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/observation_list.hpp"

namespace macularium {

class Clock;
struct LoadProgress;

// Why the reader stopped before the end of a file.
struct FileDamage {
    enum class Kind {
        TooManyGroups,  // a group count above 20; the record is dropped
        NameTooLong,    // an observer name longer than 19 characters; the record is dropped
        CutShort,       // the file ends inside a record after its date and time; the record is
                        // kept with what was read
        CutBeforeTime,  // the file ends inside a record before its date and time were read (a
                        // stray fragment); the record is dropped
    };
    Kind kind = Kind::CutShort;
    std::size_t record = 0;  // 1-based number of the damaged record
    std::size_t offset = 0;  // where that record starts in the file
};

struct DataFileContents {
    // In file order; the last record is the current observation. The data is not modified.
    ObservationList list;
    std::size_t completeRecords = 0;
    std::optional<FileDamage> damage;
};

// What a record's first bytes say of it, from its start to the end of the file: its length, or
// the damage that ends the file there (after a record cut short, bytes is what is left of it).
struct RecordExtent {
    std::optional<FileDamage::Kind> damage;
    std::size_t bytes = 0;
};
RecordExtent recordExtent(std::span<const std::uint8_t> rest);

// The fields of one record, from its start, as far as the bytes hold them (recordExtent says the
// record is whole or cut short); the clock dates the fields that are missing.
Observation readRecord(std::span<const std::uint8_t> record, const Clock& clock);

// A file walked record by record through the headers alone, nothing parsed: each step looks at
// the bytes from `next` on (at least longestRecordBytes of them, or all that are left).
struct RecordWalk {
    std::size_t next = 0;             // where the next record starts
    std::size_t records = 0;          // the observations a reading keeps, a record cut short too
    std::size_t completeRecords = 0;  // of those, the whole ones
    std::optional<FileDamage> damage;

    bool ended(std::size_t fileSize) const { return damage.has_value() || next >= fileSize; }
    // One record further; true when a record the reading keeps starts at the old `next`.
    bool step(std::span<const std::uint8_t> rest);
};
// The whole walk of a file held in memory; the starts of the kept records are added to starts.
RecordWalk walkRecords(std::span<const std::uint8_t> bytes,
                       std::vector<std::size_t>* starts = nullptr);

// Reads the records of a data file of any generation. The orientation values are the ones the
// file holds and the groups are not reduced: that is the caller's part. The clock dates the fields
// of a record cut short that could not be read, as in a new observation.
// With progress, the bytes parsed are counted as it goes, and once it is cancelled the reading
// stops soon, with the records read so far.
DataFileContents readDataFile(std::span<const std::uint8_t> bytes, const Clock& clock,
                              LoadProgress* progress = nullptr);

// In Czech, for a sentence about the file: which record is damaged and how
// ("záznam 3 (od bajtu 250) je neúplný ...").
std::string describeDamage(const FileDamage& damage);

// The chain as records of the written generation (record_layout.hpp), from the head.
std::vector<std::uint8_t> writeDataFile(const ObservationList& list);
// The bytes the writer gives this observation's record.
std::size_t writtenRecordBytes(const Observation& obs);

}  // namespace macularium
