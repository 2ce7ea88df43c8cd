#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/observation.hpp"

namespace macularium {

// What sets the generations of a data file apart. A record of the newest generation holds every
// part, field by field as data_file.cpp reads and writes them; an older generation is that record
// less the parts its row says it lacks. The reader, the writer and the fuzz properties take the
// differences from this table alone. A new generation is a new first row (the writer writes the
// first row's generation) and, if it brings a new part, a new column read and written where the
// others are. The desktop's file type (resources/*.mime.xml) knows the files by their signatures.
struct RecordLayout {
    // Bytes of the parts, whatever the generation.
    static constexpr std::size_t signatureBytes = 4;
    static constexpr std::size_t headerBytes = 87;  // the fixed fields, without name and conditions
    static constexpr std::size_t conditionBytes = 4;
    static constexpr std::size_t groupBytes = 16;     // number, q's first two bytes, q, vz
    static constexpr std::size_t spotCountBytes = 8;  // per group
    static constexpr std::size_t interSolBytes = 24;

    Generation generation;
    std::string_view name;       // as the command line reports it
    std::string_view signature;  // the record's first four bytes; empty: it has none
    bool conditions;  // after the radius: SIDC conditions, ISP conditions twice, gr's low byte
    bool spotCounts;  // each group block ends in spots, centralSpots twice and a filler
    bool interSol;    // the record ends in the Inter-Sol block

    constexpr std::size_t groupBlockBytes() const {
        return groupBytes + (spotCounts ? spotCountBytes : 0);
    }
    // The bytes of a complete record with a name of nameLength bytes and groupCount groups.
    constexpr std::size_t recordBytes(std::size_t nameLength, std::size_t groupCount) const {
        return signature.size() + headerBytes + nameLength + (conditions ? conditionBytes : 0) +
               groupBlockBytes() * groupCount + (interSol ? interSolBytes : 0);
    }
};

inline constexpr std::array<RecordLayout, 3> recordLayouts{{
    {.generation = Generation::Zor5,
     .name = "ZOR5",
     .signature = "ZOR5",
     .conditions = true,
     .spotCounts = true,
     .interSol = true},
    {.generation = Generation::Zor4,
     .name = "ZOR4",
     .signature = "ZOR4",
     .conditions = true,
     .spotCounts = true,
     .interSol = false},
    {.generation = Generation::Unmarked,
     .name = "unmarked",
     .signature = "",
     .conditions = false,
     .spotCounts = false,
     .interSol = false},
}};

// A signature is four bytes or none: the reader tells the oldest generation by its first four.
static_assert(std::ranges::all_of(recordLayouts, [](const RecordLayout& layout) {
    return layout.signature.empty() || layout.signature.size() == RecordLayout::signatureBytes;
}));

// Every record is written in the newest generation, whatever generation it was read from.
inline constexpr const RecordLayout& writtenLayout = recordLayouts.front();
static_assert(writtenLayout.conditions && writtenLayout.spotCounts && writtenLayout.interSol,
              "the writer writes every part of a record");
static_assert(writtenLayout.recordBytes(6, 0) == 125 && writtenLayout.recordBytes(5, 3) == 196);

constexpr const RecordLayout& recordLayout(Generation generation) {
    for (const RecordLayout& layout : recordLayouts) {
        if (layout.generation == generation) {
            return layout;
        }
    }
    return writtenLayout;
}

// The longest record of any generation: its length is known from its first bytes and this many.
inline constexpr std::size_t longestRecordBytes = [] {
    std::size_t longest = 0;
    for (const RecordLayout& layout : recordLayouts) {
        longest =
            std::max(longest, layout.recordBytes(ObserverName::maxLength, Observation::maxGroups));
    }
    return longest;
}();
static_assert(longestRecordBytes == 618);

// The bytes the record of this observation takes in a file of its own generation.
inline std::size_t recordBytesInFile(const Observation& obs) {
    return recordLayout(obs.generation).recordBytes(obs.observer.length(), obs.groupCount());
}

}  // namespace macularium
