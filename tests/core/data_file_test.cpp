/*
 * Checks the reader and writer of binary observation files against records assembled here byte by
 * byte, so that the reader is not tested on the writer's output alone. A builder and a few append
 * functions produce a record of each of three generations. The tests join, cut or spoil such
 * records, pass the bytes to readDataFile with a fixed clock, and inspect the list, the number of
 * complete records and the damage. Where the format repeats a field, the copies to be skipped get
 * a wrong value, unless a test compares written bytes and needs all copies equal.
 */
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data_file.hpp"
#include "core/record_layout.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record cut short is completed from a new observation, which takes its date and time from this
// clock. They differ from the fixture's 9:30 in 1997, so a value from the wrong source shows up.
const test::FixedClock clock({2026, 12, 30, 10, 0});

// Writes records field by field, as the layout tables give them.
class RecordBuilder {
 public:
    // Adds the characters alone, without length or terminator; a name needs its length byte
    // written first.
    RecordBuilder& text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    RecordBuilder& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    RecordBuilder& u8(unsigned v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first: 1997 is 0x07CD and is stored as CD 07.
    RecordBuilder& u16(int v) {
        const auto w = static_cast<std::uint16_t>(v);
        return u8(w & 0xFFU).u8(w >> 8U);
    }
    // The result of fromDouble is used unchecked, so a fixture may pass only values that six bytes
    // can hold.
    RecordBuilder& real(double v) {
        const auto r = Real48::fromDouble(v);
        return raw(Bytes(r->bytes().begin(), r->bytes().end()));
    }
    // Lowest byte first: 0x0000010203040501 becomes 01 05 04 03 02 01. The top two bytes are
    // dropped, so the value can be rebuilt only when they are zero.
    RecordBuilder& sixLowBytes(std::uint64_t bits) {
        for (int i = 0; i < 6; ++i) {
            u8(static_cast<unsigned>(bits >> (8 * i)) & 0xFFU);
        }
        return *this;
    }
    Bytes bytes;
};

// Field values of one record; the "other" members go into the copies that the reader must skip.
struct RecordFields {
    // The escape ends at E1 because k is no hexadecimal digit; a letter from a to f in its place
    // would be drawn into the escape.
    std::string name = "Nov\xE1k";  // Novák in Windows-1250
    int groups = 2;
    // True gives skipped copies values that no test expects; false repeats the real value, as the
    // writer does.
    bool distinctCopies = true;
};

// With a signature and conditions the header takes 95 bytes plus the name, without both 87 plus
// the name. Offsets in the tests below rest on these sums.
void appendHeader(RecordBuilder& r, const std::string& signature, bool conditions,
                  const RecordFields& f) {
    const bool d = f.distinctCopies;
    if (!signature.empty()) {
        r.text(signature);
    }
    // The byte after the group count carries nothing the reader uses, hence an arbitrary value.
    // The length byte must match the name, or every later field shifts.
    r.u8(static_cast<unsigned>(f.groups))
        .u8(0xAB)
        .u8(static_cast<unsigned>(f.name.size()))
        .text(f.name);
    r.real(12.5);
    if (conditions) {
        // The reader takes 3 and the second 2 as the two conditions. The last byte is the place
        // where the writer puts the low byte of gr.
        r.u8(3).u8(d ? 4 : 2).u8(2).u8(0x77);
    }
    // Where a field is repeated, the last copy counts, giving day 12, month 3, year 1997 and 9:30.
    // Months count from 0, so 3 is April.
    r.u16(d ? 1990 : 1997)  // year
        .u16(d ? 5 : 3)     // month
        .u16(3)             // month again
        .u16(d ? 20 : 9)    // hour
        .u16(12)            // day
        .u16(1997)          // year again
        .u16(9)             // hour again
        .u16(d ? 1 : 30)    // minute
        .u16(30)            // minute again
        .u8(d ? 5 : 1)      // zone offset
        .u8(d ? 6 : 1)      // summer flag
        .u8(1)              // zone offset again
        .u8(d ? 7 : 1)      // summer flag again
        .u8(1)              // summer flag again
        .u8('X');           // first character of the name
    // Nine different bit patterns, so that a swapped triple or a swapped member within one is
    // noticed.
    for (std::uint64_t piece = 1; piece <= 9; ++piece) {
        r.sixLowBytes(0x0000010203040500ULL + piece);  // L0, B0, P of each of the three triples
    }
}

// Values grow with the index: group 2 gets number 12, q 0.5, vz 0.2, 6 spots and 2 central spots.
// A group takes 24 bytes with counts and 16 without.
void appendGroup(RecordBuilder& r, int index, bool withCounts, bool distinct) {
    const double q = 0.25 * index;
    r.u16(10 + index);
    const auto qBytes = Real48::fromDouble(q)->bytes();
    // The first two bytes of q stand once more ahead of the full number. A reader that took them
    // for q would be off by two bytes from here on.
    r.u8(distinct ? 0xEE : qBytes[0]).u8(distinct ? 0xEE : qBytes[1]);
    r.real(q).real(0.1 * index);
    if (withCounts) {
        r.u16(index + 4).u16(distinct ? 99 : index).u16(index).u16(distinct ? 0x5555 : 0);
    }
}

// Twelve words, 24 bytes: gr stands once, the five counts after it each follow a copy to be
// skipped, and a filler word ends the record. The copies run from 90 to 94, so the failing number
// tells which one was read.
void appendInterSol(RecordBuilder& r, bool distinct) {
    const int other = distinct ? 90 : 0;
    r.u16(2)
        .u16(distinct ? other : 3)
        .u16(3)
        .u16(distinct ? other + 1 : 2)
        .u16(2)
        .u16(distinct ? other + 2 : 1)
        .u16(1)
        .u16(distinct ? other + 3 : 1)
        .u16(1)
        .u16(distinct ? other + 4 : 9)
        .u16(9)
        .u16(distinct ? 0x5555 : 0);
}

// With the default fields this is 95 + 5 + 2 * 24 + 24 = 172 bytes.
Bytes zor5Record(const RecordFields& f = {}) {
    RecordBuilder r;
    appendHeader(r, "ZOR5", true, f);
    for (int i = 1; i <= f.groups; ++i) {
        appendGroup(r, i, true, f.distinctCopies);
    }
    appendInterSol(r, f.distinctCopies);
    return r.bytes;
}

// Ends after the groups, so it is 24 bytes shorter than the record above: 148 by default.
Bytes zor4Record(const RecordFields& f = {}) {
    RecordBuilder r;
    appendHeader(r, "ZOR4", true, f);
    for (int i = 1; i <= f.groups; ++i) {
        appendGroup(r, i, true, f.distinctCopies);
    }
    return r.bytes;
}

// Nothing at its start tells the generation, and the first byte is already the group count. The
// default size is 87 + 5 + 2 * 16 = 124 bytes.
Bytes unmarkedRecord(const RecordFields& f = {}) {
    RecordBuilder r;
    appendHeader(r, "", false, f);
    for (int i = 1; i <= f.groups; ++i) {
        appendGroup(r, i, false, f.distinctCopies);
    }
    return r.bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Rebuilds a number from a header piece with its two missing top bytes as zero, which gives a tiny
// but exact double that can be compared for equality.
double sixLowBytesAsDouble(std::uint64_t piece) {
    return std::bit_cast<double>(0x0000010203040500ULL + piece);
}

// Holds for the default fields in all three generations; what differs between them is left to the
// calling test.
void expectCommonFields(const Observation& obs) {
    EXPECT_EQ(obs.observer.toUtf8(), "Novák");
    EXPECT_EQ(obs.radius.toDouble(), 12.5);
    EXPECT_EQ(obs.date, (CalendarDate{12, 1997, 3}));
    EXPECT_EQ(obs.time, (TimeRecord{9, 30, 1, 1}));
    // The file order is L0, B0, P, while the members here take pieces 2, 3 and 1, so L0 comes
    // last.
    EXPECT_EQ(obs.ephemNow, (SolarOrientation{sixLowBytesAsDouble(2), sixLowBytesAsDouble(3),
                                              sixLowBytesAsDouble(1)}));
    EXPECT_EQ(obs.ephemDay0.l0, sixLowBytesAsDouble(4));
    EXPECT_EQ(obs.ephemDay1.p, sixLowBytesAsDouble(9));
    // Asserted, because the lines below reach into group 2.
    ASSERT_EQ(obs.groupCount(), 2U);
    EXPECT_EQ(obs.group(2).number, 12);
    EXPECT_EQ(obs.group(2).q.toDouble(), 0.5);
    // Compared in six-byte form, since 0.2 has no exact binary value and decoding gives a slightly
    // different double.
    EXPECT_EQ(obs.group(2).vz, *Real48::fromDouble(0.2));
    // Reading does not work out the Julian date or the rotation; both stay at zero.
    EXPECT_EQ(obs.julianDate, 0.0);
    EXPECT_EQ(obs.rotation, 0);
}

// The fixture's skipped copies are all wrong here, so taking a first copy instead of the last
// fails at the field concerned.
TEST(DataFile, ReadsTheLastCopyOfEveryRepeatedField) {
    const auto contents = readDataFile(zor5Record(), clock);
    ASSERT_EQ(contents.list.size(), 1U);
    EXPECT_EQ(contents.completeRecords, 1U);
    EXPECT_FALSE(contents.damage.has_value());
    const Observation& obs = *contents.list.head();
    EXPECT_EQ(obs.generation, Generation::Zor5);
    expectCommonFields(obs);
    EXPECT_EQ(obs.sidcConditions, 3);
    EXPECT_EQ(obs.ispConditions, 2);
    EXPECT_EQ(obs.group(1).spots, 5);
    EXPECT_EQ(obs.group(1).centralSpots, 1);
    EXPECT_EQ(obs.group(2).spots, 6);
    EXPECT_EQ(obs.group(2).centralSpots, 2);
    EXPECT_EQ(obs.gr, 2);
    EXPECT_EQ(obs.grfp, 3);
    EXPECT_EQ(obs.grf, 2);
    EXPECT_EQ(obs.efp, 1);
    EXPECT_EQ(obs.ef, 1);
    EXPECT_EQ(obs.ispIndex, 9);
}

TEST(DataFile, ReadsZor4WithoutTheInterSolCounts) {
    const auto contents = readDataFile(zor4Record(), clock);
    ASSERT_EQ(contents.list.size(), 1U);
    const Observation& obs = *contents.list.head();
    EXPECT_EQ(obs.generation, Generation::Zor4);
    expectCommonFields(obs);
    EXPECT_EQ(obs.sidcConditions, 3);
    EXPECT_EQ(obs.ispConditions, 2);
    EXPECT_EQ(obs.group(2).spots, 6);
    // 255 marks a count that the record does not carry, the same value a new observation starts
    // with.
    for (const std::int16_t count : {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispIndex}) {
        EXPECT_EQ(count, 255);
    }
}

TEST(DataFile, ReadsUnmarkedRecordsWithoutConditionsAndCounts) {
    const auto contents = readDataFile(unmarkedRecord(), clock);
    ASSERT_EQ(contents.list.size(), 1U);
    const Observation& obs = *contents.list.head();
    EXPECT_EQ(obs.generation, Generation::Unmarked);
    expectCommonFields(obs);
    EXPECT_EQ(obs.sidcConditions, 255);
    EXPECT_EQ(obs.ispConditions, 255);
    // Missing spot counts read as 0, unlike the missing conditions and InterSol counts, which read
    // as 255.
    for (const SpotGroup& group : obs.groups) {
        EXPECT_EQ(group.spots, 0);
        EXPECT_EQ(group.centralSpots, 0);
    }
    EXPECT_EQ(obs.ispIndex, 255);
}

TEST(DataFile, WritesTheLayoutByteForByte) {
    RecordFields canonical;
    // The writer puts the same value in every copy, so the expected bytes must not hold
    // deliberately wrong ones.
    canonical.distinctCopies = false;
    const Bytes expected = zor5Record(canonical);
    const auto contents = readDataFile(expected, clock);
    Bytes written = writeDataFile(contents.list);
    // The byte after the group count is the lowest byte of B0 as a double, not what the fixture
    // holds; everything else comes back as built.
    ASSERT_EQ(written.size(), expected.size());
    // Piece 2 ends in 0x02, so 2 is expected where the fixture has 0xAB. Each such byte is checked
    // first and then set to the fixture's, which lets the final comparison cover the whole record.
    EXPECT_EQ(written[5], std::bit_cast<std::uint64_t>(sixLowBytesAsDouble(2)) & 0xFFU);
    written[5] = expected[5];
    // The first character of the name and the low byte of gr are written from the record.
    EXPECT_EQ(written[40 + 5], 'N');
    written[40 + 5] = expected[40 + 5];
    // Offset 16 plus the name length is the last of the four condition bytes, 0x77 in the fixture;
    // gr is 2.
    EXPECT_EQ(written[16 + 5], 2);
    written[16 + 5] = expected[16 + 5];
    EXPECT_EQ(written, expected);
}

TEST(DataFile, RecordSizes) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    EXPECT_EQ(writeDataFile(list).size(), 125U);  // 95 + "unknow" + 24
    // The five characters of the name and three groups give 95 + 5 + 3 * 24 + 24 = 196 bytes.
    obs->observer = *ObserverName::fromUtf8("Jan K");
    for (int i = 0; i < 3; ++i) {
        list.addGroup(obs, *GroupInput::fromDegrees(1.0, 0.5, 1, 1, 0));
    }
    EXPECT_EQ(writtenRecordBytes(*obs), 196U);
    EXPECT_EQ(writeDataFile(list).size(), 196U);
}

// The desktop recognises a data file of every generation that has a signature by that signature.
TEST(DataFile, TheDesktopsFileTypeKnowsEverySignature) {
    // The path starts from a directory defined by the build, so the test does not depend on where
    // it is run.
    std::ifstream mime(MACULARIUM_TEST_DATA_DIR
                       "/../../resources/org.macularium.Macularium.mime.xml");
    ASSERT_TRUE(mime.is_open());
    const std::string text((std::istreambuf_iterator<char>(mime)),
                           std::istreambuf_iterator<char>());
    for (const RecordLayout& layout : recordLayouts) {
        if (!layout.signature.empty()) {
            // The search is for this exact text, so another attribute order or spacing in the XML
            // fails the test even if it means the same.
            const std::string match = "<match type=\"string\" offset=\"0\" value=\"" +
                                      std::string(layout.signature) + "\"/>";
            EXPECT_NE(text.find(match), std::string::npos) << layout.signature;
        }
    }
}

// The layout table gives each generation the size of a record encoded here by hand.
TEST(DataFile, TheLayoutTableSizesEveryGeneration) {
    for (const Bytes& record : {zor5Record(), zor4Record(), unmarkedRecord()}) {
        const auto contents = readDataFile(record, clock);
        ASSERT_EQ(contents.completeRecords, 1U);
        // Sizes by the generation the record was read as, 172, 148 and 124 bytes, and not by what
        // it would take when saved.
        EXPECT_EQ(recordBytesInFile(*contents.list.begin()), record.size());
    }
}

TEST(DataFile, EveryGenerationIsSavedAsZor5AndReadsBackTheSame) {
    const Bytes files[] = {zor5Record(), zor4Record(), unmarkedRecord(),
                           concat({zor5Record(), zor4Record(), unmarkedRecord()})};
    for (const Bytes& original : files) {
        const auto first = readDataFile(original, clock);
        const Bytes written = writeDataFile(first.list);
        const auto second = readDataFile(written, clock);
        // Equal lengths are asserted first because the loop checks only b for its end and moves a
        // along with it.
        ASSERT_EQ(second.list.size(), first.list.size());
        ASSERT_FALSE(second.damage.has_value());
        auto a = first.list.begin();
        for (auto b = second.list.begin(); b != second.list.end(); ++a, ++b) {
            // Only the generation may change on saving. Values an older record lacks, such as
            // counts of 255, must come back unchanged.
            Observation expected = *a;
            expected.generation = Generation::Zor5;
            EXPECT_EQ(*b, expected);
        }
        // Saving what was just loaded has to give identical bytes, so repeated saving does not
        // alter a file.
        EXPECT_EQ(writeDataFile(second.list), written);
    }
}

TEST(DataFile, BuildsTheChainInFileOrder) {
    RecordFields one, two, three;
    one.name = "one";
    two.name = "two";
    three.name = "three";
    const auto contents =
        readDataFile(concat({zor5Record(one), zor4Record(two), zor5Record(three)}), clock);
    ASSERT_EQ(contents.list.size(), 3U);
    std::vector<std::string> names;
    for (const Observation& obs : contents.list) {
        names.push_back(obs.observer.toUtf8());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
    // After loading, the last record is the current one, and loading does not count as a
    // modification.
    EXPECT_EQ(contents.list.current()->observer.toUtf8(), "three");
    EXPECT_FALSE(contents.list.dataModified());
}

TEST(DataFile, AnEmptyFileHoldsNoRecords) {
    const auto contents = readDataFile({}, clock);
    EXPECT_TRUE(contents.list.empty());
    EXPECT_FALSE(contents.damage.has_value());
}

// A bad count leaves the length of its record unknown, so the reader cannot find the next one. The
// good third record in two of the cases must therefore not appear in the list.
TEST(DataFile, ImpossibleCountsStopTheReaderAfterTheRecordsBefore) {
    RecordFields manyGroups;
    // One more than the 20 groups an observation can hold.
    manyGroups.groups = 21;
    RecordFields longName;
    longName.name = std::string(20, 'x');
    struct Case {
        Bytes file;
        FileDamage::Kind kind;
    };
    const Case cases[] = {
        {concat({zor5Record(), zor5Record(manyGroups), zor5Record()}),
         FileDamage::Kind::TooManyGroups},
        {concat({zor5Record(), unmarkedRecord(manyGroups)}), FileDamage::Kind::TooManyGroups},
        {concat({zor5Record(), zor4Record(longName), zor5Record()}), FileDamage::Kind::NameTooLong},
    };
    for (const auto& c : cases) {
        const auto contents = readDataFile(c.file, clock);
        EXPECT_EQ(contents.list.size(), 1U);
        EXPECT_EQ(contents.completeRecords, 1U);
        ASSERT_TRUE(contents.damage.has_value());
        EXPECT_EQ(contents.damage->kind, c.kind);
        EXPECT_EQ(contents.damage->record, 2U);
        // The offset is where the damaged record starts, not where the bad byte stands: 172 here,
        // as the record before is whole.
        EXPECT_EQ(contents.damage->offset, zor5Record().size());
        EXPECT_FALSE(describeDamage(*contents.damage).empty());
    }
}

// Tries each cut of a file of three records, from one byte up to one byte less than the whole.
TEST(DataFile, ARecordCutShortIsKeptOnlyOnceItsDateAndTimeWereRead) {
    const Bytes first = zor5Record();
    const Bytes whole = concat({first, zor4Record(), unmarkedRecord()});
    // Where each record starts, and how far into it its last date or time field ends.
    const std::size_t starts[] = {0, first.size(), first.size() + zor4Record().size()};
    // The last copy of the minute ends 35 bytes plus the name into a record with signature and
    // conditions; without those eight bytes it is 27.
    const std::size_t timeEnds[] = {35 + 5, 35 + 5, 27 + 5};
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const auto contents = readDataFile(cut, clock);
        // The third record is at no length complete, as the loop stops short of the full file.
        const std::size_t complete = length < starts[1] ? 0 : length < starts[2] ? 1 : 2;
        const bool boundary = length == starts[1] || length == starts[2];
        // A cut between two records is no damage. In the second record, 39 bytes (length 211) are
        // dropped as CutBeforeTime, while 40 (length 212) add an observation and report CutShort.
        const bool kept = !boundary && length - starts[complete] >= timeEnds[complete];
        EXPECT_EQ(contents.completeRecords, complete) << length;
        EXPECT_EQ(contents.list.size(), kept ? complete + 1 : complete) << length;
        EXPECT_EQ(contents.damage.has_value(), !boundary) << length;
        if (!boundary && contents.damage) {
            EXPECT_EQ(contents.damage->kind,
                      kept ? FileDamage::Kind::CutShort : FileDamage::Kind::CutBeforeTime)
                << length;
            EXPECT_EQ(contents.damage->record, complete + 1) << length;
            EXPECT_EQ(contents.damage->offset, starts[complete]) << length;
        }
    }
    // Cut inside the second group of the first record: the name, the header and group 1 stay.
    const std::size_t insideGroup2 = 95 + 5 + 24 + 10;
    const auto contents = readDataFile(Bytes(first.begin(), first.begin() + insideGroup2), clock);
    const Observation& obs = *contents.list.head();
    EXPECT_EQ(obs.observer.toUtf8(), "Novák");
    EXPECT_EQ(obs.date, (CalendarDate{12, 1997, 3}));
    EXPECT_EQ(obs.groupCount(), 1U);
    EXPECT_EQ(obs.gr, 255);
    // Cut right after the time: the date and time are the record's, the rest a new observation's.
    const auto early = readDataFile(Bytes(first.begin(), first.begin() + 35 + 5), clock);
    ASSERT_EQ(early.list.size(), 1U);
    EXPECT_EQ(early.list.head()->date, (CalendarDate{12, 1997, 3}));
    EXPECT_EQ(early.list.head()->time.hour, 9);
    EXPECT_EQ(early.list.head()->time.minute, 30);
    // The record holds 5 and 1 for the zone offset, but both lie behind the cut, so the new
    // observation's 0 remains.
    EXPECT_EQ(early.list.head()->time.zoneOffset, 0);
    EXPECT_EQ(early.list.head()->groupCount(), 0U);
}

TEST(DataFile, StrayBytesAfterTheRecordsAddNoObservation) {
    // One zero byte, two incomplete signatures, and a group count of 3 with an empty name: all end
    // before a date.
    for (const Bytes& stray : {Bytes{0}, Bytes{'Z', 'O'}, Bytes{3, 0, 0}, Bytes{'Z', 'O', 'R'}}) {
        const auto contents = readDataFile(concat({zor5Record(), stray}), clock);
        EXPECT_EQ(contents.list.size(), 1U) << stray.size();
        ASSERT_TRUE(contents.damage.has_value());
        EXPECT_EQ(contents.damage->kind, FileDamage::Kind::CutBeforeTime);
        // Records are numbered from 1 and bytes from 0, so the stray bytes form record 2 starting
        // at byte 172.
        EXPECT_EQ(describeDamage(*contents.damage),
                  "záznam 2 (od bajtu " + std::to_string(zor5Record().size()) +
                      ") je neúplný (soubor končí dřív než datum a čas pozorování) a nelze jej "
                      "přečíst");
        // Alone, the same bytes are no observation at all.
        const auto alone = readDataFile(stray, clock);
        EXPECT_TRUE(alone.list.empty());
        EXPECT_EQ(alone.completeRecords, 0U);
    }
}

TEST(DataFile, AnUnknownSignatureIsReadAsAnUnmarkedRecord) {
    // The valid record behind the four bytes is not searched for, so the list stays empty.
    const auto contents = readDataFile(concat({{'Z', 'O', 'R', '6'}, zor5Record()}), clock);
    EXPECT_TRUE(contents.list.empty());  // 'Z' is a group count of 90
    ASSERT_TRUE(contents.damage.has_value());
    EXPECT_EQ(contents.damage->kind, FileDamage::Kind::TooManyGroups);
}

}  // namespace
}  // namespace macularium
