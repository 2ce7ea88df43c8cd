#include "core/data_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/clock.hpp"

namespace macularium {

namespace {

constexpr std::array<std::uint8_t, 4> zor5Signature = {'Z', 'O', 'R', '5'};
constexpr std::array<std::uint8_t, 4> zor4Signature = {'Z', 'O', 'R', '4'};

constexpr std::size_t fixedRecordBytes = 95;  // a "ZOR5" record without name, groups and counts
constexpr std::size_t groupBlockBytes = 24;
constexpr std::size_t interSolBlockBytes = 24;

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

enum class RecordOutcome { Complete, CutShort, CutBeforeTime, TooManyGroups, NameTooLong };

Generation readSignature(Cursor& in) {
    std::array<std::uint8_t, 4> signature{};
    Cursor probe = in;
    if (probe.take(signature) && (signature == zor5Signature || signature == zor4Signature)) {
        in = probe;
        return signature == zor5Signature ? Generation::Zor5 : Generation::Zor4;
    }
    return Generation::Unmarked;
}

// The file ends inside a signature: fewer than four bytes are left and they begin "ZOR".
bool endsInsideSignature(const Cursor& in) {
    const auto rest = in.rest();
    return rest.size() < zor5Signature.size() &&
           std::equal(rest.begin(), rest.end(), zor5Signature.begin());
}

// The header fields after the observer name, in record order. A repeated field is read into the
// same place each time, so the last copy stays, and a record cut short keeps the first. The date
// and time come first: a record cut before their end is no observation.
bool readDateAndTime(Cursor& in, Observation& obs) {
    const bool marked = obs.generation != Generation::Unmarked;
    TimeRecord& time = obs.time;
    return in.real48(obs.radius) &&
           (!marked || (in.u8(obs.sidcConditions) && in.u8(obs.ispConditions) &&
                        in.u8(obs.ispConditions) && in.skip(1))) &&
           in.u16(obs.date.year) && in.u16(obs.date.month) && in.u16(obs.date.month) &&
           in.i16(time.hour) && in.u16(obs.date.day) && in.u16(obs.date.year) &&
           in.i16(time.hour) && in.u16(time.minute) && in.u16(time.minute);
}

bool readRestOfHeader(Cursor& in, Observation& obs) {
    TimeRecord& time = obs.time;
    return in.i8(time.zoneOffset) && in.u8(time.summerTime) && in.i8(time.zoneOffset) &&
           in.u8(time.summerTime) && in.u8(time.summerTime) && in.skip(1) &&
           in.orientation(obs.ephemNow) && in.orientation(obs.ephemDay0) &&
           in.orientation(obs.ephemDay1);
}

bool readGroup(Cursor& in, Observation& obs) {
    SpotGroup group;
    const bool ok = in.u16(group.number) && in.skip(2) && in.real48(group.q) &&
                    in.real48(group.vz) &&
                    (obs.generation == Generation::Unmarked ||
                     (in.i16(group.spots) && in.i16(group.centralSpots) &&
                      in.i16(group.centralSpots) && in.skip(2)));
    if (ok) {
        obs.groups.push_back(group);
    }
    return ok;
}

bool readInterSol(Cursor& in, Observation& obs) {
    return in.i16(obs.gr) && in.i16(obs.grfp) && in.i16(obs.grfp) && in.i16(obs.grf) &&
           in.i16(obs.grf) && in.i16(obs.efp) && in.i16(obs.efp) && in.i16(obs.ef) &&
           in.i16(obs.ef) && in.i16(obs.ispIndex) && in.i16(obs.ispIndex) && in.skip(2);
}

RecordOutcome readRecord(Cursor& in, Observation& obs) {
    if (endsInsideSignature(in)) {
        return RecordOutcome::CutBeforeTime;
    }
    obs.generation = readSignature(in);
    std::uint8_t groupCount = 0;
    std::uint8_t nameLength = 0;
    if (!in.u8(groupCount)) {
        return RecordOutcome::CutBeforeTime;
    }
    if (groupCount > Observation::maxGroups) {
        return RecordOutcome::TooManyGroups;
    }
    if (!in.skip(1) || !in.u8(nameLength)) {
        return RecordOutcome::CutBeforeTime;
    }
    if (nameLength > ObserverName::maxLength) {
        return RecordOutcome::NameTooLong;
    }
    if (!in.has(nameLength)) {
        return RecordOutcome::CutBeforeTime;
    }
    obs.observer = ObserverName::truncatedFromCp1250(in.bytes(nameLength));
    if (obs.generation == Generation::Unmarked) {
        obs.sidcConditions = static_cast<std::uint8_t>(notEntered);
        obs.ispConditions = static_cast<std::uint8_t>(notEntered);
    }
    if (!readDateAndTime(in, obs)) {
        return RecordOutcome::CutBeforeTime;
    }
    if (!readRestOfHeader(in, obs)) {
        return RecordOutcome::CutShort;
    }
    obs.groups.reserve(groupCount);
    for (std::size_t i = 0; i < groupCount; ++i) {
        if (!readGroup(in, obs)) {
            return RecordOutcome::CutShort;
        }
    }
    if (obs.generation == Generation::Zor5 && !readInterSol(in, obs)) {
        return RecordOutcome::CutShort;
    }
    return RecordOutcome::Complete;
}

class Writer {
 public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t value) { out_.push_back(value); }
    void u16(std::uint16_t value) {
        out_.push_back(static_cast<std::uint8_t>(value & 0xFFU));
        out_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void bytes(std::span<const std::uint8_t> data) {
        out_.insert(out_.end(), data.begin(), data.end());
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
    std::vector<std::uint8_t>& out_;
};

}  // namespace

DataFileContents readDataFile(std::span<const std::uint8_t> bytes, const Clock& clock) {
    DataFileContents contents;
    ObservationList& list = contents.list;
    Cursor in(bytes);
    while (!in.atEnd()) {
        const std::size_t start = in.position();
        Observation obs = Observation::create(clock);
        const RecordOutcome outcome = readRecord(in, obs);
        const std::size_t recordNumber = contents.completeRecords + 1;
        switch (outcome) {
            case RecordOutcome::Complete:
                list.append(std::move(obs));
                ++contents.completeRecords;
                continue;
            case RecordOutcome::CutShort:
                list.append(std::move(obs));
                contents.damage = FileDamage{FileDamage::Kind::CutShort, recordNumber, start};
                break;
            case RecordOutcome::CutBeforeTime:
                contents.damage = FileDamage{FileDamage::Kind::CutBeforeTime, recordNumber, start};
                break;
            case RecordOutcome::TooManyGroups:
                contents.damage = FileDamage{FileDamage::Kind::TooManyGroups, recordNumber, start};
                break;
            case RecordOutcome::NameTooLong:
                contents.damage = FileDamage{FileDamage::Kind::NameTooLong, recordNumber, start};
                break;
        }
        break;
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

std::size_t zor5RecordSize(const Observation& obs) {
    return fixedRecordBytes + obs.observer.length() + groupBlockBytes * obs.groupCount() +
           interSolBlockBytes;
}

void appendZor5Record(const Observation& obs, std::vector<std::uint8_t>& out) {
    Writer w(out);
    const auto name = obs.observer.cp1250();
    w.bytes(zor5Signature);
    w.u8(static_cast<std::uint8_t>(obs.groupCount()));
    w.u8(static_cast<std::uint8_t>(std::bit_cast<std::uint64_t>(obs.ephemNow.b0) & 0xFFU));
    w.u8(static_cast<std::uint8_t>(name.size()));
    w.bytes(name);
    w.bytes(obs.radius.bytes());
    w.u8(obs.sidcConditions);
    w.u8(obs.ispConditions);
    w.u8(obs.ispConditions);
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
    w.u8(name.empty() ? 0 : name[0]);
    w.orientation(obs.ephemNow);
    w.orientation(obs.ephemDay0);
    w.orientation(obs.ephemDay1);
    for (const SpotGroup& group : obs.groups) {
        w.u16(group.number);
        w.bytes(std::span(group.q.bytes()).first(2));
        w.bytes(group.q.bytes());
        w.bytes(group.vz.bytes());
        w.i16(group.spots);
        w.i16(group.centralSpots);
        w.i16(group.centralSpots);
        w.u16(0);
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
    w.u16(0);
}

std::vector<std::uint8_t> writeDataFile(const ObservationList& list) {
    std::vector<std::uint8_t> out;
    std::size_t total = 0;
    for (const Observation& obs : list) {
        total += zor5RecordSize(obs);
    }
    out.reserve(total);
    for (const Observation& obs : list) {
        appendZor5Record(obs, out);
    }
    return out;
}

}  // namespace macularium
