#include "core/data_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/clock.hpp"
#include "core/load_progress.hpp"
#include "core/record_layout.hpp"

namespace macularium {

namespace {

// Reads little-endian fields from a byte range; every read reports whether the bytes were there.
class Cursor {
 public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    bool has(std::size_t count) const { return bytes_.size() - pos_ >= count; }

    bool skip(std::size_t count) {
        if (!has(count)) {
            return false;
        }
        pos_ += count;
        return true;
    }
    bool u8(std::uint8_t& value) {
        if (!has(1)) {
            return false;
        }
        value = bytes_[pos_++];
        return true;
    }
    bool i8(std::int8_t& value) {
        std::uint8_t byte = 0;
        if (!u8(byte)) {
            return false;
        }
        value = static_cast<std::int8_t>(byte);
        return true;
    }
    bool u16(std::uint16_t& value) {
        if (!has(2)) {
            return false;
        }
        value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool i16(std::int16_t& value) {
        std::uint16_t word = 0;
        if (!u16(word)) {
            return false;
        }
        value = static_cast<std::int16_t>(word);
        return true;
    }
    bool real48(Real48& value) {
        Real48::Bytes raw{};
        if (!take(raw)) {
            return false;
        }
        value = Real48::fromBytes(raw);
        return true;
    }
    // The six low-order bytes of a little-endian IEEE double; the two high-order ones are 0.
    bool truncatedDouble(double& value) {
        std::array<std::uint8_t, 6> raw{};
        if (!take(raw)) {
            return false;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = raw.size(); i-- > 0;) {
            bits = (bits << 8) | raw[i];
        }
        value = std::bit_cast<double>(bits);
        return true;
    }
    bool orientation(SolarOrientation& value) {
        return truncatedDouble(value.l0) && truncatedDouble(value.b0) && truncatedDouble(value.p);
    }
    template <std::size_t N>
    bool take(std::array<std::uint8_t, N>& out) {
        if (!has(N)) {
            return false;
        }
        std::memcpy(out.data(), bytes_.data() + pos_, N);
        pos_ += N;
        return true;
    }
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }
    std::span<const std::uint8_t> bytes(std::size_t count) {
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

 private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// The generation whose signature the record begins with; the oldest generation has none.
const RecordLayout& layoutOf(std::span<const std::uint8_t> record) {
    for (const RecordLayout& layout : recordLayouts) {
        if (!layout.signature.empty() && record.size() >= layout.signature.size() &&
            std::ranges::equal(record.first(layout.signature.size()), layout.signature)) {
            return layout;
        }
    }
    return recordLayout(Generation::Unmarked);
}

// The file ends inside a signature: fewer bytes are left than a signature has, and they begin one.
bool endsInsideSignature(std::span<const std::uint8_t> rest) {
    return std::ranges::any_of(recordLayouts, [&rest](const RecordLayout& layout) {
        return !rest.empty() && rest.size() < layout.signature.size() &&
               std::equal(rest.begin(), rest.end(), layout.signature.begin());
    });
}

// The header fields after the observer name, in record order. A repeated field is read into the
// same place each time, so the last copy stays, and a record cut short keeps the first. The date
// and time come first: a record cut before their end is no observation. Skipped: the byte after
// the conditions (gr's low byte).
bool readDateAndTime(Cursor& in, const RecordLayout& layout, Observation& obs) {
    TimeRecord& time = obs.time;
    return in.real48(obs.radius) &&
           (!layout.conditions || (in.u8(obs.sidcConditions) && in.u8(obs.ispConditions) &&
                                   in.u8(obs.ispConditions) && in.skip(1))) &&
           in.u16(obs.date.year) && in.u16(obs.date.month) && in.u16(obs.date.month) &&
           in.i16(time.hour) && in.u16(obs.date.day) && in.u16(obs.date.year) &&
           in.i16(time.hour) && in.u16(time.minute) && in.u16(time.minute);
}

// The bytes of the radius, the conditions, the date and the time: the fields readDateAndTime reads.
constexpr std::size_t dateAndTimeBytes(const RecordLayout& layout) {
    return Real48::Bytes{}.size() + (layout.conditions ? RecordLayout::conditionBytes : 0) +
           9 * sizeof(std::uint16_t);
}

// Skipped: the byte after the summer-time flags (the observer name's first character).
bool readRestOfHeader(Cursor& in, Observation& obs) {
    TimeRecord& time = obs.time;
    return in.i8(time.zoneOffset) && in.u8(time.summerTime) && in.i8(time.zoneOffset) &&
           in.u8(time.summerTime) && in.u8(time.summerTime) && in.skip(1) &&
           in.orientation(obs.ephemNow) && in.orientation(obs.ephemDay0) &&
           in.orientation(obs.ephemDay1);
}

// Skipped: the two bytes before q (q's first two) and the filler closing the spot counts.
bool readGroup(Cursor& in, const RecordLayout& layout, Observation& obs) {
    SpotGroup group;
    const bool ok = in.u16(group.number) && in.skip(2) && in.real48(group.q) &&
                    in.real48(group.vz) &&
                    (!layout.spotCounts || (in.i16(group.spots) && in.i16(group.centralSpots) &&
                                            in.i16(group.centralSpots) && in.skip(2)));
    if (ok) {
        obs.groups.push_back(group);
    }
    return ok;
}

// Six pairs, each a field and the one after it; skipped: the filler closing the last pair.
bool readInterSol(Cursor& in, Observation& obs) {
    return in.i16(obs.gr) && in.i16(obs.grfp) && in.i16(obs.grfp) && in.i16(obs.grf) &&
           in.i16(obs.grf) && in.i16(obs.efp) && in.i16(obs.efp) && in.i16(obs.ef) &&
           in.i16(obs.ef) && in.i16(obs.ispIndex) && in.i16(obs.ispIndex) && in.skip(2);
}

}  // namespace

RecordExtent recordExtent(std::span<const std::uint8_t> rest) {
    using Kind = FileDamage::Kind;
    if (endsInsideSignature(rest)) {
        return {Kind::CutBeforeTime, 0};
    }
    const RecordLayout& layout = layoutOf(rest);
    // The group count, the byte after it (B0's lowest-order byte) and the name's length.
    const std::size_t counts = layout.signature.size();
    if (rest.size() <= counts) {
        return {Kind::CutBeforeTime, 0};
    }
    const std::size_t groupCount = rest[counts];
    if (groupCount > Observation::maxGroups) {
        return {Kind::TooManyGroups, 0};
    }
    if (rest.size() <= counts + 2) {
        return {Kind::CutBeforeTime, 0};
    }
    const std::size_t nameLength = rest[counts + 2];
    if (nameLength > ObserverName::maxLength) {
        return {Kind::NameTooLong, 0};
    }
    if (rest.size() < counts + 3 + nameLength + dateAndTimeBytes(layout)) {
        return {Kind::CutBeforeTime, 0};
    }
    const std::size_t bytes = layout.recordBytes(nameLength, groupCount);
    if (rest.size() < bytes) {
        return {Kind::CutShort, rest.size()};
    }
    return {std::nullopt, bytes};
}

Observation readRecord(std::span<const std::uint8_t> record, const Clock& clock) {
    Observation obs = Observation::create(clock);
    const RecordLayout& layout = layoutOf(record);
    obs.generation = layout.generation;
    Cursor in(record);
    in.skip(layout.signature.size());
    std::uint8_t groupCount = 0;
    std::uint8_t nameLength = 0;
    // Skipped: the byte after the group count (B0's lowest-order byte).
    in.u8(groupCount);
    in.skip(1);
    in.u8(nameLength);
    obs.observer = ObserverName::truncatedFromCp1250(in.bytes(nameLength));
    if (!layout.conditions) {
        obs.sidcConditions = static_cast<std::uint8_t>(notEntered);
        obs.ispConditions = static_cast<std::uint8_t>(notEntered);
    }
    if (!readDateAndTime(in, layout, obs) || !readRestOfHeader(in, obs)) {
        return obs;
    }
    obs.groups.reserve(groupCount);
    for (std::size_t i = 0; i < groupCount; ++i) {
        if (!readGroup(in, layout, obs)) {
            return obs;
        }
    }
    if (layout.interSol) {
        readInterSol(in, obs);
    }
    return obs;
}

bool RecordWalk::step(std::span<const std::uint8_t> rest) {
    const std::size_t start = next;
    const RecordExtent extent = recordExtent(rest);
    if (extent.damage) {
        damage = FileDamage{*extent.damage, completeRecords + 1, start};
        const bool kept = *extent.damage == FileDamage::Kind::CutShort;
        records += kept ? 1 : 0;
        return kept;
    }
    ++records;
    ++completeRecords;
    next = start + extent.bytes;
    return true;
}

RecordWalk walkRecords(std::span<const std::uint8_t> bytes, std::vector<std::size_t>* starts) {
    RecordWalk walk;
    while (!walk.ended(bytes.size())) {
        const std::size_t start = walk.next;
        if (walk.step(bytes.subspan(start)) && starts != nullptr) {
            starts->push_back(start);
        }
    }
    return walk;
}

DataFileContents readDataFile(std::span<const std::uint8_t> bytes, const Clock& clock,
                              LoadProgress* progress) {
    constexpr std::size_t reportEvery = 1024;  // records, some 0.4 MB and a millisecond
    DataFileContents contents;
    ObservationList& list = contents.list;
    std::vector<std::size_t> starts;
    const RecordWalk walk = walkRecords(bytes, &starts);
    contents.completeRecords = walk.completeRecords;
    contents.damage = walk.damage;
    std::size_t parsed = 0;
    for (const std::size_t start : starts) {
        if (progress != nullptr && parsed % reportEvery == 0) {
            progress->bytesParsed = start;
            if (progress->cancelled) {
                break;
            }
        }
        list.append(readRecord(bytes.subspan(start), clock));
        ++parsed;
    }
    if (progress != nullptr) {
        progress->bytesParsed = parsed == starts.size() ? bytes.size() : starts[parsed];
    }
    if (!list.empty()) {
        list.setCurrent(std::prev(list.end()));
    }
    list.setDataModified(false);
    return contents;
}

std::string describeDamage(const FileDamage& damage) {
    std::string what;
    switch (damage.kind) {
        case FileDamage::Kind::TooManyGroups:
            what = " udává více než 20 skupin skvrn a nelze jej přečíst";
            break;
        case FileDamage::Kind::NameTooLong:
            what = " udává jméno pozorovatele delší než 19 znaků a nelze jej přečíst";
            break;
        case FileDamage::Kind::CutShort:
            what = " je neúplný (soubor končí uprostřed záznamu), přečtena je jen jeho část";
            break;
        case FileDamage::Kind::CutBeforeTime:
            what = " je neúplný (soubor končí dřív než datum a čas pozorování) a nelze jej přečíst";
            break;
    }
    return "záznam " + std::to_string(damage.record) + " (od bajtu " +
           std::to_string(damage.offset) + ")" + what;
}

namespace {

// Writes into bytes made ready beforehand, as many as the records take (writtenRecordBytes).
class Writer {
 public:
    explicit Writer(std::uint8_t* out) : out_(out) {}

    void u8(std::uint8_t value) { *out_++ = value; }
    void u16(std::uint16_t value) {
        out_[0] = static_cast<std::uint8_t>(value & 0xFFU);
        out_[1] = static_cast<std::uint8_t>(value >> 8);
        out_ += 2;
    }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void bytes(std::span<const std::uint8_t> data) {
        std::memcpy(out_, data.data(), data.size());
        out_ += data.size();
    }
    void text(std::string_view ascii) {
        std::memcpy(out_, ascii.data(), ascii.size());
        out_ += ascii.size();
    }
    void truncatedDouble(double value) {
        auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 6; ++i) {
            u8(static_cast<std::uint8_t>(bits & 0xFFU));
            bits >>= 8;
        }
    }
    void orientation(const SolarOrientation& value) {
        truncatedDouble(value.l0);
        truncatedDouble(value.b0);
        truncatedDouble(value.p);
    }

 private:
    std::uint8_t* out_;
};

// One record in the written generation. The bytes no reader uses hold what they always held, as
// the comments say, so that a file saved twice is the same file.
void appendRecord(const Observation& obs, Writer& w) {
    const auto name = obs.observer.cp1250();
    w.text(writtenLayout.signature);
    w.u8(static_cast<std::uint8_t>(obs.groupCount()));
    // Ignored: the lowest-order byte of ephemNow's B0 as a double.
    w.u8(static_cast<std::uint8_t>(std::bit_cast<std::uint64_t>(obs.ephemNow.b0) & 0xFFU));
    w.u8(static_cast<std::uint8_t>(name.size()));
    w.bytes(name);
    w.bytes(obs.radius.bytes());
    w.u8(obs.sidcConditions);
    w.u8(obs.ispConditions);
    w.u8(obs.ispConditions);
    // Ignored: the low byte of gr.
    w.u8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(obs.gr) & 0xFFU));
    w.u16(obs.date.year);
    w.u16(obs.date.month);
    w.u16(obs.date.month);
    w.i16(obs.time.hour);
    w.u16(obs.date.day);
    w.u16(obs.date.year);
    w.i16(obs.time.hour);
    w.u16(obs.time.minute);
    w.u16(obs.time.minute);
    const auto zone = static_cast<std::uint8_t>(obs.time.zoneOffset);
    w.u8(zone);
    w.u8(obs.time.summerTime);
    w.u8(zone);
    w.u8(obs.time.summerTime);
    w.u8(obs.time.summerTime);
    // Ignored: the observer name's first character, 0 for an empty name.
    w.u8(name.empty() ? 0 : name[0]);
    w.orientation(obs.ephemNow);
    w.orientation(obs.ephemDay0);
    w.orientation(obs.ephemDay1);
    for (const SpotGroup& group : obs.groups) {
        w.u16(group.number);
        // Ignored: the first two bytes of q.
        w.bytes(std::span(group.q.bytes()).first(2));
        w.bytes(group.q.bytes());
        w.bytes(group.vz.bytes());
        w.i16(group.spots);
        w.i16(group.centralSpots);
        w.i16(group.centralSpots);
        w.u16(0);  // ignored: filler
    }
    w.i16(obs.gr);
    w.i16(obs.grfp);
    w.i16(obs.grfp);
    w.i16(obs.grf);
    w.i16(obs.grf);
    w.i16(obs.efp);
    w.i16(obs.efp);
    w.i16(obs.ef);
    w.i16(obs.ef);
    w.i16(obs.ispIndex);
    w.i16(obs.ispIndex);
    w.u16(0);  // ignored: filler
}

}  // namespace

std::size_t writtenRecordBytes(const Observation& obs) {
    return writtenLayout.recordBytes(obs.observer.length(), obs.groupCount());
}

std::vector<std::uint8_t> writeDataFile(const ObservationList& list) {
    std::size_t total = 0;
    for (const Observation& obs : list) {
        total += writtenRecordBytes(obs);
    }
    std::vector<std::uint8_t> out(total);
    Writer w(out.data());
    for (const Observation& obs : list) {
        appendRecord(obs, w);
    }
    return out;
}

}  // namespace macularium
