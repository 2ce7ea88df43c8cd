#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/clock.hpp"
#include "core/data_file.hpp"
#include "io/data_file_opening.hpp"
#include "io/file_store.hpp"
#include "tests/file_faults.hpp"

namespace macularium::io {
namespace {

// 200,000 observations of 5 groups each, some 27 MB: large enough that parsing and computing
// take a while, small enough for a unit test.
constexpr std::size_t observations = 200'000;

class DataFileOpeningTest : public testing::Test {
 protected:
    QTemporaryDir folder;
    const SystemClock clock{};
    const FileStore files{};
    QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("velky.zor")));

    // One record of 5 groups written once and repeated: quick to make under the sanitizers too.
    void SetUp() override {
        ObservationList one;
        Observation obs = Observation::create(clock);
        for (std::int16_t g = 1; g <= 5; ++g) {
            SpotGroup group;
            group.number = static_cast<std::uint16_t>(g);
            group.spots = g;
            obs.groups.push_back(group);
        }
        one.append(std::move(obs));
        const std::vector<std::uint8_t> record = writeDataFile(one);
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(record.size() * observations));
        for (std::size_t i = 0; i < observations; ++i) {
            bytes.append(reinterpret_cast<const char*>(record.data()),
                         static_cast<qsizetype>(record.size()));
        }
        test::writeFile(folder.filePath(QStringLiteral("velky.zor")), bytes);
    }
};

// Another thread follows the open as the progress bar does: the fraction never goes back, it
// moves while the file is read (before a byte is parsed), and every stage ends at its end.
TEST_F(DataFileOpeningTest, EveryStageCountsAndTheFractionOnlyGrows) {
    LoadProgress progress;
    std::atomic<bool> done{false};
    std::vector<double> seen;
    std::jthread follower([&] {
        while (!done) {
            seen.push_back(progress.fraction());
        }
    });
    const auto opened = openDataFile(files, path, clock, OrientationSource::Recompute, &progress);
    done = true;
    follower.join();
    ASSERT_TRUE(std::holds_alternative<OpenedDataFile>(opened));
    EXPECT_EQ(std::get<OpenedDataFile>(opened).contents.list.size(), observations);
    const auto size = static_cast<std::size_t>(std::get<OpenedDataFile>(opened).stamp.size);
    EXPECT_EQ(progress.bytes, size);
    EXPECT_EQ(progress.bytesRead, size);
    EXPECT_EQ(progress.bytesParsed, size);
    EXPECT_EQ(progress.total, observations);
    EXPECT_EQ(progress.computed, observations);
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // Reading alone moves the bar.
    LoadProgress reading;
    ASSERT_TRUE(std::holds_alternative<ReadFile>(files.read(path, &reading)));
    EXPECT_EQ(reading.bytesRead, size);
    EXPECT_EQ(reading.bytesParsed, 0U);
    EXPECT_DOUBLE_EQ(reading.fraction(), LoadProgress::readingShare);
}

// The bar's fraction for counts that advance stage by stage, each to its end.
TEST(LoadProgress, FractionGrowsFromNothingToTheWholeStageByStage) {
    LoadProgress progress;
    std::vector<double> seen = {progress.fraction()};
    progress.bytes = 1000;
    seen.push_back(progress.fraction());
    for (const auto& counter : {&progress.bytesRead, &progress.bytesParsed}) {
        for (const std::size_t done : {1U, 500U, 1000U, 1200U}) {  // a file that grew while read
            *counter = done;
            seen.push_back(progress.fraction());
        }
    }
    progress.total = 64;
    seen.push_back(progress.fraction());
    for (const std::size_t done : {0U, 32U, 64U}) {
        progress.computed = done;
        seen.push_back(progress.fraction());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    EXPECT_GT(seen[2], seen[1]);  // the first bytes read move it
}

// A cancel in each stage, once that stage has begun, stops it before its end; what was read is
// then of no use, and the caller throws it away.
// The reading stage is met in a file of 256 MiB without data blocks (read as zeros, quickly, but
// long enough to be seen while it is read).
TEST_F(DataFileOpeningTest, ACancelStopsEveryStageSoon) {
    const QByteArray sparse = QFile::encodeName(folder.filePath(QStringLiteral("ridky.zor")));
    {
        QFile file(QFile::decodeName(sparse));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{256} << 20));
    }
    const struct {
        const char* stage;
        const QByteArray& file;
        std::function<bool(const LoadProgress&)> begun;
        std::function<bool(const LoadProgress&)> unfinished;
        std::size_t mostRead;  // observations in what the open gives back
    } stages[] = {
        {"reading", sparse, [](const LoadProgress& p) { return p.bytesRead > 0; },
         [](const LoadProgress& p) { return p.bytesRead < p.bytes && p.bytesParsed == 0; }, 0},
        {"parsing", path, [](const LoadProgress& p) { return p.bytesParsed > 0; },
         [](const LoadProgress& p) { return p.bytesParsed < p.bytes && p.total == 0; },
         observations - 1},
        {"computing", path, [](const LoadProgress& p) { return p.computed > 0; },
         [](const LoadProgress& p) { return p.computed < p.total; }, observations},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.stage);
        LoadProgress progress;
        std::jthread canceller([&] {
            while (!stage.begun(progress)) {
                std::this_thread::yield();
            }
            progress.cancelled = true;
        });
        const auto opened =
            openDataFile(files, stage.file, clock, OrientationSource::Recompute, &progress);
        canceller.join();
        EXPECT_TRUE(stage.unfinished(progress));
        if (stage.mostRead == 0) {
            ASSERT_TRUE(std::holds_alternative<QString>(opened));
            EXPECT_EQ(std::get<QString>(opened), QStringLiteral("čtení bylo zrušeno"));
        } else {
            ASSERT_TRUE(std::holds_alternative<OpenedDataFile>(opened));
            EXPECT_LE(std::get<OpenedDataFile>(opened).contents.list.size(), stage.mostRead);
        }
    }
}

// Cancelled before it starts, nothing is read, parsed or computed.
TEST_F(DataFileOpeningTest, ACancelBeforeTheStartReadsNothing) {
    LoadProgress progress;
    progress.cancelled = true;
    const auto opened = openDataFile(files, path, clock, OrientationSource::Recompute, &progress);
    EXPECT_EQ(std::get<QString>(opened), QStringLiteral("čtení bylo zrušeno"));
    EXPECT_EQ(progress.bytesRead, 0U);

    const std::vector<std::uint8_t> bytes(200, 0);
    EXPECT_TRUE(readDataFile(bytes, clock, &progress).list.empty());
    EXPECT_TRUE(
        readObservations(bytes, clock, OrientationSource::Recompute, &progress).list.empty());
    EXPECT_EQ(progress.computed, 0U);
}

}  // namespace
}  // namespace macularium::io
