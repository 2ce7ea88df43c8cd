#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "ui/document/scan_sidecar.hpp"

namespace macularium::ui {
namespace {

TEST(ScanSidecar, RoundTripsThroughTheFileStore) {
    macularium::test::FixedClock clock{{2003, 1, 5, 9, 7}};
    Observation morning = Observation::create(clock);
    morning.observer = *ObserverName::fromUtf8("Jiří Šťastný");
    Observation later = morning;
    later.time.minute = 41;
    EXPECT_EQ(scanKeyOf(morning), QStringLiteral("2003-01-05 09:07 Jiří Šťastný"));
    EXPECT_NE(scanKeyOf(morning), scanKeyOf(later));

    const ScanPaths scans{{scanKeyOf(morning), QStringLiteral("skeny/5. ledna.png")},
                          {scanKeyOf(later), QStringLiteral("../archiv/odpoledne.tif")}};
    QTemporaryDir dir;
    const QByteArray data = dir.filePath(QStringLiteral("leden.zor")).toUtf8();
    EXPECT_EQ(sidecarPathOf(data), data + ".scans");
    const io::FileStore store;
    ASSERT_TRUE(std::holds_alternative<io::FileStamp>(
        store.save(sidecarPathOf(data), sidecarBytes(scans))));
    const auto read = store.read(sidecarPathOf(data));
    ASSERT_TRUE(std::holds_alternative<io::ReadFile>(read));
    EXPECT_EQ(readSidecar(std::get<io::ReadFile>(read).bytes), scans);
}

TEST(ScanSidecar, LeavesOutWhatNoLineCanHold) {
    const ScanPaths odd{{QStringLiteral("a\tb"), QStringLiteral("x.png")},
                        {QStringLiteral("c"), QStringLiteral("two\nlines.png")},
                        {QStringLiteral("d"), QString()},
                        {QStringLiteral("g"), QStringLiteral("g.png\r")},
                        {QStringLiteral("e"), QStringLiteral("e.png")}};
    EXPECT_EQ(sidecarBytes(odd), QByteArray("e\te.png\n"));
    EXPECT_EQ(readSidecar("no tab\n\tno key\nno path\t\r\nf\tf.jpg\r\n\xff\xfe"),
              (ScanPaths{{QStringLiteral("f"), QStringLiteral("f.jpg")}}));
}

}  // namespace
}  // namespace macularium::ui
