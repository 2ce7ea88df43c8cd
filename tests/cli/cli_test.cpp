#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using test::runCli;

const test::FixedClock clock({1999, 5, 3, 13, 5});

class CliTest : public ::testing::Test {
 protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Two observations; the second has the observer "Šťastný" and one group.
    QString writeSample(const QString& name) {
        ObservationList list;
        const auto first = list.createObservation(clock);
        const auto second = list.createObservation(clock, first);
        second->observer = *ObserverName::fromUtf8("Šťastný");
        second->time = {-1, 30, 1, 1};
        list.addGroup(second, *GroupInput::fromDegrees(90.0, 0.5, 300, 7, 3));
        const QString file = path(name);
        test::writeBytes(file, writeDataFile(list));
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(CliTest, DumpPrintsTheChainAsJson) {
    const auto run = runCli({"dump", writeSample("sample.zor")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    const QJsonArray observations = doc.object().value("observations").toArray();
    ASSERT_EQ(observations.size(), 2);

    const QJsonObject first = observations[0].toObject();
    const QStringList keys = {"generation",
                              "groupCount",
                              "day",
                              "year",
                              "month",
                              "hour",
                              "minute",
                              "timeExtra",
                              "observer",
                              "radius",
                              "sidcConditions",
                              "ispConditions",
                              "gr",
                              "grfp",
                              "grf",
                              "efp",
                              "ef",
                              "ispIndex",
                              "rotation",
                              "julianDate",
                              "ephemNow",
                              "ephemDay0",
                              "ephemDay1",
                              "groups"};
    EXPECT_EQ(first.keys().size(), keys.size());
    for (const QString& key : keys) {
        EXPECT_TRUE(first.contains(key)) << key.toStdString();
    }
    EXPECT_EQ(first.value("generation").toString(), "ZOR5");
    EXPECT_EQ(first.value("observer").toString(), "unknow");
    EXPECT_EQ(first.value("month").toInt(), 4);
    EXPECT_EQ(first.value("radius").toDouble(), 12.5);
    EXPECT_EQ(first.value("ispIndex").toInt(), 255);
    EXPECT_TRUE(first.value("ephemNow").toObject().contains("B0"));

    const QJsonObject second = observations[1].toObject();
    EXPECT_EQ(second.value("observer").toString(), QString::fromUtf8("Šťastný"));
    EXPECT_EQ(second.value("hour").toInt(), -1);
    EXPECT_EQ(second.value("timeExtra").toArray(), (QJsonArray{1, 1}));
    const QJsonObject group = second.value("groups").toArray()[0].toObject();
    EXPECT_EQ(group.value("number").toInt(), 300);
    EXPECT_EQ(group.value("spots").toInt(), 7);
    EXPECT_EQ(group.value("centralSpots").toInt(), 3);
    EXPECT_EQ(group.value("vz").toDouble(), 0.5);
    // The position angle is written with 17 significant digits.
    EXPECT_TRUE(run.out.contains("\"q\": 1.5707963267"));
    EXPECT_TRUE(run.out.contains("\"groupCount\": 1,"));
}

TEST_F(CliTest, ConvertWritesEveryGenerationAsZor5) {
    // An unmarked record: group count 0, B0 byte, empty name, radius, date and time, ephemerides.
    std::vector<std::uint8_t> unmarked = {0, 0, 0, 0x84, 0, 0, 0, 0, 0x48};
    for (const int word : {1997, 3, 3, 9, 12, 1997, 9, 30, 30}) {
        unmarked.push_back(static_cast<std::uint8_t>(word & 0xFF));
        unmarked.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    unmarked.resize(unmarked.size() + 6 + 54, 0);
    ASSERT_EQ(unmarked.size(), 87U);
    test::writeBytes(path("old.zor"), unmarked);

    const auto run = runCli({"convert", path("old.zor"), path("new.zor")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto converted = test::readBytes(path("new.zor"));
    ASSERT_EQ(converted.size(), 95U + 24U);
    EXPECT_EQ(std::string(converted.begin(), converted.begin() + 4), "ZOR5");
    const auto back = readDataFile(converted, clock);
    ASSERT_EQ(back.list.size(), 1U);
    EXPECT_EQ(back.list.head()->date, (CalendarDate{12, 1997, 3}));
    EXPECT_EQ(back.list.head()->sidcConditions, 255);
    EXPECT_EQ(back.list.head()->gr, 255);
}

TEST_F(CliTest, ADamagedFileGivesWhatCouldBeReadAndExitStatus3) {
    const QString sample = writeSample("sample.zor");
    auto bytes = test::readBytes(sample);
    bytes.resize(bytes.size() - 30);  // cut inside the second record
    test::writeBytes(path("cut.zor"), bytes);

    const auto dump = runCli({"dump", path("cut.zor")});
    EXPECT_EQ(dump.exitCode, 3);
    EXPECT_EQ(dump.err.count('\n'), 1);
    EXPECT_EQ(QJsonDocument::fromJson(dump.out).object().value("observations").toArray().size(), 2);

    const auto convert = runCli({"convert", path("cut.zor"), path("saved.zor")});
    EXPECT_EQ(convert.exitCode, 3);
    EXPECT_EQ(readDataFile(test::readBytes(path("saved.zor")), clock).list.size(), 2U);
}

TEST_F(CliTest, BadArgumentsAndUnreadableFilesExitWithStatus2) {
    const QString sample = writeSample("sample.zor");
    const QList<QStringList> cases = {
        {},
        {"frobnicate"},
        {"dump"},
        {"dump", sample, sample},
        {"dump", "--no-such-option", sample},
        {"dump", path("missing.zor")},
        {"dump", dir.path()},
        {"convert", sample},
        {"convert", path("missing.zor"), path("out.zor")},
        {"convert", sample, path("no/such/folder/out.zor")},
        {"convert", sample, dir.path()},
    };
    for (const QStringList& arguments : cases) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        if (!arguments.isEmpty()) {
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("out.zor")));
}

TEST_F(CliTest, HelpListsTheCommands) {
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("dump"));
    EXPECT_TRUE(run.out.contains("convert"));
}

}  // namespace
}  // namespace macularium
