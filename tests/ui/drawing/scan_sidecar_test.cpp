/*
 * Checks that the scan settings kept beside a data file survive writing and reading, and that the
 * reader copes with older and damaged lists. The text holds one line for each scan: the
 * observation's key, the path, then named fields, parted by tabs. One test sends a list through a
 * real file in a temporary folder and compares both the settings and the exact first line; the
 * others feed hand-written bytes to the reader or odd entries to the writer.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>
#include <variant>

#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "ui/document/scan_sidecar.hpp"

namespace macularium::ui {
namespace {

// Pixels are kept to 1e-4 px, angles to 1e-6 degrees.
void expectSameSettings(const ScanSettings& read, const ScanSettings& written) {
    EXPECT_EQ(read.path, written.path);
    EXPECT_EQ(read.file, written.file);
    ASSERT_EQ(read.limb.has_value(), written.limb.has_value());
    if (written.limb) {
        EXPECT_NEAR(read.limb->centre.x, written.limb->centre.x, 1e-4);
        EXPECT_NEAR(read.limb->centre.y, written.limb->centre.y, 1e-4);
        EXPECT_NEAR(read.limb->semiMajor, written.limb->semiMajor, 1e-4);
        EXPECT_NEAR(read.limb->semiMinor, written.limb->semiMinor, 1e-4);
        // The limb's angle is held in radians but written in degrees with four decimals: 0.75
        // becomes 42.9718, good to about 1e-6 radians. Hence the wider tolerance than for north,
        // which has six decimals.
        EXPECT_NEAR(read.limb->angle, written.limb->angle, 1e-5);
    }
    EXPECT_EQ(read.limbByHand, written.limbByHand);
    EXPECT_NEAR(read.northAngle, written.northAngle, 1e-7);
    // Compared exactly, which works because the marks and drift points used here are whole, half
    // or quarter pixels and survive four decimals.
    EXPECT_EQ(read.northMark, written.northMark);
    EXPECT_EQ(read.driftLine, written.driftLine);
    EXPECT_EQ(read.mirrored, written.mirrored);
}

TEST(ScanSidecar, RoundTripsThroughTheFileStore) {
    macularium::test::FixedClock clock{{2003, 1, 5, 9, 7}};
    Observation morning = Observation::create(clock);
    morning.observer = *ObserverName::fromUtf8("Jiří Šťastný");
    // Same observer and day, another minute: the key carries the time to the minute, so the two
    // scans stay apart.
    Observation later = morning;
    later.time.minute = 41;
    EXPECT_EQ(scanKeyOf(morning), QStringLiteral("2003-01-05 09:07 Jiří Šťastný"));
    EXPECT_NE(scanKeyOf(morning), scanKeyOf(later));

    // One scan with everything set on it, one as an older list holds it (a path only).
    ScanSettings set{QStringLiteral("skeny/5. ledna.png"),
                     ScanFileStamp{1234567, 1767100000, 123456789},
                     scan::Ellipse({690.25, 655.5}, 530.125, 521.0625, 0.75),
                     false,
                     -0.25,
                     scan::ImagePoint{700.5, 120.25},
                     std::nullopt,
                     true};
    // Between this scan and the first, the file stamp, the north mark and the drift line are each
    // seen both set and unset.
    ScanSettings byHand = set;
    byHand.path = QStringLiteral("../archiv/odpoledne.tif");
    byHand.limb = scan::Ellipse({100.5, 200.25}, 80.0);
    byHand.limbByHand = true;
    byHand.northMark.reset();
    byHand.driftLine = {{10.5, 50.0}, {90.25, 52.5}};
    byHand.mirrored = false;
    byHand.file.reset();
    ScanSettings pathOnly;
    pathOnly.path = QStringLiteral("jen cesta.jpg");
    Observation evening = later;
    evening.time.hour = 17;
    const ScanList scans{
        {scanKeyOf(morning), set}, {scanKeyOf(later), byHand}, {scanKeyOf(evening), pathOnly}};
    QTemporaryDir dir;
    const QByteArray data = dir.filePath(QStringLiteral("leden.zor")).toUtf8();
    EXPECT_EQ(sidecarPathOf(data), data + ".scans");
    const io::FileStore store;
    ASSERT_TRUE(std::holds_alternative<io::FileStamp>(
        store.save(sidecarPathOf(data), sidecarBytes(scans))));
    const auto read = store.read(sidecarPathOf(data));
    ASSERT_TRUE(std::holds_alternative<io::ReadFile>(read));
    const QByteArray bytes = std::get<io::ReadFile>(read).bytes;
    const ScanList back = readSidecar(bytes);
    ASSERT_EQ(back.size(), scans.size());
    for (const auto& [key, written] : scans) {
        ASSERT_TRUE(back.contains(key)) << key.toStdString();
        expectSameSettings(back.at(key), written);
    }
    // The first two fields as an older list has them, the new ones after them.
    EXPECT_TRUE(bytes.startsWith(
        (scanKeyOf(morning) + QStringLiteral("\tskeny/5. ledna.png\tfile=1234567,1767100000,"
                                             "123456789\tlimb=fit,690.2500,655.5000,530.1250,"
                                             "521.0625,42.9718\tnorth=-14.323945\tmark=700.5000,"
                                             "120.2500\tmirror=1\n"))
            .toUtf8()))
        << bytes.toStdString();
}

// An older list, key and path only, reads as scans with nothing set on them; fields this program
// does not know, or that do not read whole, are left out and the rest of the line kept.
TEST(ScanSidecar, ReadsTheOlderFormAndSkipsDamagedFields) {
    // The second line ends in a carriage return and a line feed; the carriage return must not
    // become part of the path.
    const ScanList old = readSidecar(
        "2003-01-05 09:07 Novák\tsken.png\n"
        "2003-01-06 10:00 Novák\tdruhý.tif\r\n");
    ASSERT_EQ(old.size(), 2u);
    const ScanSettings& first = old.at(QStringLiteral("2003-01-05 09:07 Novák"));
    EXPECT_EQ(first.path, QStringLiteral("sken.png"));
    EXPECT_FALSE(first.limb.has_value());
    EXPECT_FALSE(first.file.has_value());
    EXPECT_EQ(first.northAngle, 0.0);
    EXPECT_FALSE(first.mirrored);
    EXPECT_EQ(old.at(QStringLiteral("2003-01-06 10:00 Novák")).path, QStringLiteral("druhý.tif"));

    // A limb needs a known kind, such as fit or hand, and five numbers. On the first line each
    // field after the path fails except the last: too few numbers, an unknown kind, a negative
    // file value, a north that is not a number, a letter, three drift numbers where two points
    // need four, and an unknown name. The mirror field behind them still counts.
    const ScanList damaged = readSidecar(
        "k\ts.png\tlimb=fit,1,2,3\tlimb=oval,1,2,3,4,5\tfile=-5,1,2\tnorth=nan\t"
        "mark=1,x\tdrift=1,2,3\tfuture=7\tmirror=1\n"
        "l\tt.png\tlimb=hand,10,20,30,40,10\tlimb=fit,1,2,-3,-4,0\tlimb=fit,1,2,3,4,180\n"
        "m\tu.png\tlimb=hand,10,20,40,30,179.5\tfile=10,20,30\tnorth=90\tmark=5,6\n");
    ASSERT_EQ(damaged.size(), 3u);
    const ScanSettings& k = damaged.at(QStringLiteral("k"));
    EXPECT_EQ(k.path, QStringLiteral("s.png"));
    EXPECT_FALSE(k.limb.has_value());
    EXPECT_FALSE(k.file.has_value());
    EXPECT_EQ(k.northAngle, 0.0);
    EXPECT_FALSE(k.northMark.has_value());
    EXPECT_FALSE(k.driftLine.has_value());
    EXPECT_TRUE(k.mirrored);
    // All three limbs of this line fail: the second axis above the first, negative axes, and an
    // angle of 180 degrees. The next line's 179.5 is accepted, just below that bound.
    EXPECT_FALSE(damaged.at(QStringLiteral("l")).limb.has_value());  // minor above major
    const ScanSettings& m = damaged.at(QStringLiteral("m"));
    ASSERT_TRUE(m.limb.has_value());
    EXPECT_TRUE(m.limbByHand);
    EXPECT_DOUBLE_EQ(m.limb->semiMajor, 40.0);
    EXPECT_NEAR(m.limb->angle, 179.5 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_EQ(m.file, (ScanFileStamp{10, 20, 30}));
    EXPECT_NEAR(m.northAngle, std::numbers::pi / 2, 1e-12);
    ASSERT_TRUE(m.northMark.has_value());
    EXPECT_EQ(m.northMark->x, 5.0);
}

TEST(ScanSidecar, LeavesOutWhatNoLineCanHold) {
    const auto onlyPath = [](const char* path) {
        ScanSettings settings;
        settings.path = QString::fromUtf8(path);
        return settings;
    };
    const ScanList odd{{QStringLiteral("a\tb"), onlyPath("x.png")},
                       {QStringLiteral("c"), onlyPath("two\nlines.png")},
                       {QStringLiteral("d"), onlyPath("")},
                       {QStringLiteral("e"), onlyPath("e.png")},
                       {QStringLiteral("g"), onlyPath("tab\there.png")}};
    // Only entry e is left: a tab in the key, a tab or line break in the path, or an empty path
    // would break the line format. north and mirror are written even when nothing was set, while
    // the unset limb, file, mark and drift line leave no field.
    EXPECT_EQ(sidecarBytes(odd), QByteArray("e\te.png\tnorth=0.000000\tmirror=0\n"));
    // Skipped are a line without a tab, one with an empty key, one with an empty path, and a last
    // one of bytes that are not UTF-8 and hold no tab.
    EXPECT_EQ(readSidecar("no tab\n\tno key\nno path\t\r\nf\tf.jpg\r\n\xff\xfe"),
              (ScanList{{QStringLiteral("f"), onlyPath("f.jpg")}}));
}

}  // namespace
}  // namespace macularium::ui
