/*
 * Runs macularium-cli as a separate process and checks its exit status, standard output and
 * standard error for the dump, convert, report, export, ephemeris and help paths. Most tests build
 * an ObservationList with a fixed clock, serialise it with writeDataFile into a temporary folder,
 * pass that path to runCli and then parse or search the output. Files that convert writes are read
 * back with readDataFile, so the library serves as the check on the tool. The expected statuses
 * are 0 for success, 2 for a refused command or unusable file, and 3 for a damaged file that was
 * partly read. User messages are compared as Czech UTF-8 text.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using test::runCli;

// The clock takes the month from 1, so this is 3 May 1999, 13:05. Records keep the month from 0,
// which is why the dump test expects month 4 while the CSV test expects 1999-05-03. New
// observations take their date and time from here, so changing it breaks those expectations.
const test::FixedClock clock({1999, 5, 3, 13, 5});

// GoogleTest builds a new fixture for each test, so each has its own folder and file names such as
// sample.zor can repeat without clashing.
class CliTest : public ::testing::Test {
 protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Two observations; the second has the observer "Šťastný" and one group.
    QString writeSample(const QString& name) {
        // The second observation is created with the first as its anchor and comes out after it,
        // so observations[0] keeps the defaults and observations[1] carries the edited values.
        // DumpPrintsTheChainAsJson depends on both the order and the values.
        ObservationList list;
        const auto first = list.createObservation(clock);
        const auto second = list.createObservation(clock, first);
        second->observer = *ObserverName::fromUtf8("Šťastný");
        // The hour is deliberately -1, which a record may hold. The dump must print it unchanged,
        // and the last two values must come back as the timeExtra array.
        second->time = {-1, 30, 1, 1};
        // An angle of 90 degrees is dumped in radians as 1.5707963267..., and 0.5 is dumped as vz.
        // The group number 300 does not fit in one byte, so a reader or writer that narrowed it
        // would be caught.
        list.addGroup(second, *GroupInput::fromDegrees(90.0, 0.5, 300, 7, 3));
        const QString file = path(name);
        test::writeBytes(file, writeDataFile(list));
        return file;
    }

    QString writeInterSolSample(const QString& name);

    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so tests
    // need no cleanup of their own.
    QTemporaryDir dir;
};

TEST_F(CliTest, DumpPrintsTheChainAsJson) {
    const auto run = runCli({"dump", writeSample("sample.zor")});
    // This is an assertion and not an expectation because everything below parses the output. The
    // tool's own error text is attached to explain a failure.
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
    // Equal size together with the contains loop makes the key set exact: 24 keys, none missing
    // and none extra. Adding a key to the dump means adding it to this list.
    EXPECT_EQ(first.keys().size(), keys.size());
    for (const QString& key : keys) {
        EXPECT_TRUE(first.contains(key)) << key.toStdString();
    }
    EXPECT_EQ(first.value("generation").toString(), "ZOR5");
    // The default observer name is spelled this way in the data, so the expectation must keep the
    // spelling.
    EXPECT_EQ(first.value("observer").toString(), "unknow");
    EXPECT_EQ(first.value("month").toInt(), 4);
    EXPECT_EQ(first.value("radius").toDouble(), 12.5);
    // 255 marks a value that was not entered. The dump passes the marker through, whereas report
    // and CSV translate it.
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
    // This is matched in the raw text because the parsed checks above do not look at the second
    // observation's groupCount.
    EXPECT_TRUE(run.out.contains("\"groupCount\": 1,"));
}

TEST_F(CliTest, ConvertWritesEveryGenerationAsZor5) {
    // An unmarked record: group count 0, B0 byte, empty name, radius, date and time, ephemerides.
    std::vector<std::uint8_t> unmarked = {0, 0, 0, 0x84, 0, 0, 0, 0, 0x48};
    // Each number becomes a 16-bit word with its low byte first: 1997 is 0x07CD and is pushed as
    // CD, then 07.
    for (const int word : {1997, 3, 3, 9, 12, 1997, 9, 30, 30}) {
        unmarked.push_back(static_cast<std::uint8_t>(word & 0xFF));
        unmarked.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    // The size adds up as 9 leading bytes, 9 words of 2 bytes and 60 zero bytes, 87 in all. The
    // assertion guards this, since a record of another length would test something else.
    unmarked.resize(unmarked.size() + 6 + 54, 0);
    ASSERT_EQ(unmarked.size(), 87U);
    test::writeBytes(path("old.zor"), unmarked);

    const auto run = runCli({"convert", path("old.zor"), path("new.zor")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto converted = test::readBytes(path("new.zor"));
    // The 87-byte input grows to 119 bytes, because the ZOR5 form carries a marker and fields that
    // the unmarked record lacks.
    ASSERT_EQ(converted.size(), 95U + 24U);
    EXPECT_EQ(std::string(converted.begin(), converted.begin() + 4), "ZOR5");
    const auto back = readDataFile(converted, clock);
    ASSERT_EQ(back.list.size(), 1U);
    // The order is day, year, month, with the month counted from 0, so this is 12 April 1997.
    EXPECT_EQ(back.list.head()->date, (CalendarDate{12, 1997, 3}));
    // The unmarked record has no place for the SIDC conditions or the counts, so conversion must
    // fill them with the not-entered marker 255 and not with 0, which would read as a real value.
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
    // The damage is reported in exactly one line on standard error, which leaves standard output
    // as valid JSON for the parse below.
    EXPECT_EQ(dump.err.count('\n'), 1);
    // The record that was cut is still listed with what could be read of it, so the count stays 2
    // and not 1.
    EXPECT_EQ(QJsonDocument::fromJson(dump.out).object().value("observations").toArray().size(), 2);

    const auto convert = runCli({"convert", path("cut.zor"), path("saved.zor")});
    EXPECT_EQ(convert.exitCode, 3);
    // The converted file must itself be readable and hold both observations. Status 3 therefore
    // does not mean that nothing was written.
    EXPECT_EQ(readDataFile(test::readBytes(path("saved.zor")), clock).list.size(), 2U);
}

TEST_F(CliTest, BadArgumentsAndUnreadableFilesExitWithStatus2) {
    const QString sample = writeSample("sample.zor");
    // The list mixes wrong argument counts, unknown commands and options, missing files, folders
    // given as files, devices, and output paths that cannot be created. The valid sample is used
    // wherever the input must not be the cause of the refusal.
    const QList<QStringList> cases = {
        {},
        {"frobnicate"},
        {"dump"},
        {"dump", sample, sample},
        {"dump", "--no-such-option", sample},
        {"dump", path("missing.zor")},
        {"dump", dir.path()},
        {"dump", "/dev/zero"},
        {"report", "/dev/null"},
        {"convert", sample},
        {"convert", path("missing.zor"), path("out.zor")},
        {"convert", sample, path("no/such/folder/out.zor")},
        {"convert", sample, dir.path()},
        {"report"},
        {"report", path("missing.zor")},
        {"export", sample},
        {"export", "--csv"},
        {"dump", "--as-stored"},
    };
    for (const QStringList& arguments : cases) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // Without arguments the tool may print more than one line, so only the exit status and the
        // empty standard output are checked for that case.
        if (!arguments.isEmpty()) {
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    }
    // A missing input must not leave an empty output file behind.
    EXPECT_FALSE(QFile::exists(path("out.zor")));
}

TEST_F(CliTest, DumpRecomputesTheOrientationUnlessAskedForTheStoredOne) {
    // MACULARIUM_TEST_DATA_DIR is a string literal supplied by the build and is joined to the file
    // name at compile time, so it has to be defined with its quotes.
    const QString sample = QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor");
    const auto computed = runCli({"dump", sample});
    ASSERT_EQ(computed.exitCode, 0);
    const QJsonObject first =
        QJsonDocument::fromJson(computed.out).object()["observations"].toArray()[0].toObject();
    // 2450550.5 is the Julian date of 12 April 1997 at 0 h. The observation is at 9:30, which is
    // 570 of the day's 1440 minutes, giving about 2450550.8958.
    EXPECT_DOUBLE_EQ(first["julianDate"].toDouble(), 2450550.5 + 570.0 / 1440.0);
    EXPECT_EQ(first["rotation"].toInt(), 1921);
    EXPECT_NEAR(first["ephemNow"].toObject()["P"].toDouble(), -0.458, 0.001);
    EXPECT_NEAR(first["groups"].toArray()[1].toObject()["b"].toDouble(), -37.03, 0.01);

    const auto stored = runCli({"dump", "--as-stored", sample});
    ASSERT_EQ(stored.exitCode, 0);
    const QJsonObject raw =
        QJsonDocument::fromJson(stored.out).object()["observations"].toArray()[0].toObject();
    // Zero is what the file itself stores here, so an exact comparison is right. Any other number
    // would mean that --as-stored had recomputed it.
    EXPECT_EQ(raw["julianDate"].toDouble(), 0.0);
    EXPECT_EQ(raw["ephemNow"].toObject()["L0"].toDouble(), 0.0);
    // The groups are reduced with the stored orientation, which is all but zero.
    EXPECT_NE(raw["groups"].toArray()[1].toObject()["b"].toDouble(),
              first["groups"].toArray()[1].toObject()["b"].toDouble());
}

TEST_F(CliTest, ReportShowsEachObservationAsTheProgramDoes) {
    const auto run = runCli({"report", QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor")});
    ASSERT_EQ(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    // Each text is searched for together with its line end, so a longer value on the same line
    // would not match. The relative number is ten times the groups plus the spots: 10*3 + 9 = 39
    // for the whole disc and 10*1 + 3 = 13 for the centre.
    for (const char* line :
         {"Pozorování 1 z 3\n", "Datum: 12.duben 1997, 9:30 UT\n", "Pozorovatel: Novák/Ondřejov\n",
          "R protokolu: 12.5 cm\n", "Rotace: 1921\n", "g=3       f=9       r=39\n",
          "gs=1       fs=3       rs=13\n", "grf = 5   efp = 0   ef = 0\n\nKontrola OK!\n",
          "Index ISP: 12\n", "Pozorovatel: Šťastná/Žďár\n",
          // 23:45 UT on 31 December, stored as hour -1 of 1 January
          "Datum: 31.prosinec 1997, 23:45 UT\n",
          "Něco je špatně, mělo by platit: f = grfp+grf+efp+ef\n"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    }
    // The report ends its lines with a bare LF, unlike the CSV export, which uses CR LF.
    EXPECT_FALSE(text.contains(u'\r'));
}

TEST_F(CliTest, ExportWritesRfc4180Csv) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    // A comma and quotation marks in one name exercise both CSV rules: the field is enclosed in
    // quotes, and each inner quote is doubled.
    obs->observer = *ObserverName::fromUtf8("Kraus, \"J\"");
    list.addGroup(obs, *GroupInput::fromDegrees(90.0, 0.5, 3, 7, 2));
    list.addGroup(obs, *GroupInput::fromDegrees(10.0, 0.1, 4, 1, 0));
    test::writeBytes(path("quoted.zor"), writeDataFile(list));

    const auto groups = runCli({"export", path("quoted.zor"), "--csv"});
    ASSERT_EQ(groups.exitCode, 0);
    // Splitting at LF leaves the CR at the end of each row, so the comparisons below include it
    // and thereby check the line ending.
    const QList<QByteArray> rows = groups.out.split('\n');
    ASSERT_EQ(rows.size(), 4);  // header, two groups, and the empty rest after the last CR LF
    EXPECT_EQ(rows[0],
              "observation,date,time_ut,observer,radius_cm,group,q_deg,vz_cm,b_deg,l_deg,spots,"
              "central_spots\r");
    // The distance is exported in centimetres: 0.5 of the 12.5 cm radius is 6.25. The computed b
    // and l that follow are left out of the comparison, and the next check picks up at the spot
    // counts.
    EXPECT_TRUE(rows[1].startsWith("1,1999-05-03,13:05,\"Kraus, \"\"J\"\"\",12.5,3,90,6.25,"));
    EXPECT_TRUE(rows[1].endsWith(",7,2\r")) << rows[1].toStdString();

    const auto sessions = runCli({"export", path("quoted.zor"), "--csv", "--per-observation"});
    ASSERT_EQ(sessions.exitCode, 0);
    const QList<QByteArray> lines = sessions.out.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("observation,date,time_ut,observer,radius_cm,jd,rotation,"));
    EXPECT_EQ(lines[0].count(','), lines[1].count(',') - 1);  // the observer's own comma
    // Both groups count, so g = 2, f = 7 + 1 = 8 and r = 10*2 + 8 = 28.
    EXPECT_TRUE(lines[1].contains(",2,8,28,"));               // g, f, r
}

// Four observations: nothing entered (and the SIDC conditions not either); counts that sum to
// 255; an index that contradicts its counts; one count of 255 among entered ones.
QString CliTest::writeInterSolSample(const QString& name) {
    ObservationList list;
    // The values are 16 bits wide because an index can pass one byte, as the 267 below does.
    const auto enter = [](Observation& obs, std::array<std::int16_t, 6> values,
                          std::uint8_t conditions) {
        obs.gr = values[0];
        obs.grfp = values[1];
        obs.grf = values[2];
        obs.efp = values[3];
        obs.ef = values[4];
        obs.ispIndex = values[5];
        obs.ispConditions = conditions;
    };
    const auto fresh = list.createObservation(clock);
    // Only this observation has its SIDC conditions marked as not entered. The other three keep
    // the default, which the report shows as 1.
    fresh->sidcConditions = 255;
    const auto sum255 = list.createObservation(clock, fresh);
    // The sum 100 + 100 + 55 is exactly 255, the same number as the marker. Since the counts are
    // entered, the index must still be shown as 255.
    enter(*sum255, {100, 100, 55, 0, 0, 255}, 2);
    const auto contradicting = list.createObservation(clock, sum255);
    // The counts add up to 15 while the index says 99, so the report has to print both numbers.
    enter(*contradicting, {3, 4, 5, 2, 1, 99}, 3);
    const auto one255 = list.createObservation(clock, contradicting);
    // Here 3 + 4 + 5 + 255 + 0 = 267, so the index agrees with its counts and 255 must be treated
    // as a real count.
    enter(*one255, {3, 4, 5, 255, 0, 267}, 1);
    const QString file = path(name);
    test::writeBytes(file, writeDataFile(list));
    return file;
}

TEST_F(CliTest, NotEnteredIsOneRuleInReportAndCsv) {
    const QString file = writeInterSolSample("intersol.zor");
    const auto report = runCli({"report", file});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    // The separator takes the newline of the blank line before a heading, so each piece still ends
    // with its own last newline. The endsWith check on the index relies on that.
    const QStringList observations =
        QString::fromUtf8(report.out).split(QString::fromUtf8("\nPozorování "));
    ASSERT_EQ(observations.size(), 4);
    struct Expected {
        const char* conditions;
        const char* counts;
        const char* index;
    };
    const Expected expected[] = {
        {"SIDC: nezadáno, ISP: 1",
         "gr = nezadáno   grfp = nezadáno\ngrf = nezadáno   efp = nezadáno   ef = nezadáno\n",
         "Index ISP: nezadáno\n"},
        {"SIDC: 1, ISP: 2", "gr = 100   grfp = 100\ngrf = 55   efp = 0   ef = 0\n",
         "Index ISP: 255\n"},
        {"SIDC: 1, ISP: 3", "gr = 3   grfp = 4\ngrf = 5   efp = 2   ef = 1\n",
         "Index ISP: 99 (součet počtů: 15)\n"},
        {"SIDC: 1, ISP: 1", "gr = 3   grfp = 4\ngrf = 5   efp = 255   ef = 0\n",
         "Index ISP: 267\n"},
    };
    for (int i = 0; i < 4; ++i) {
        const QString& text = observations[i];
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected[i].conditions))) << i;
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected[i].counts))) << i;
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(expected[i].index))) << i;
    }

    const auto csv = runCli({"export", file, "--csv", "--per-observation"});
    ASSERT_EQ(csv.exitCode, 0);
    const QList<QByteArray> rows = csv.out.split('\n');
    // Six pieces are the header, four observations and the empty rest after the last line end.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[0].endsWith(",gr,grfp,grf,efp,ef,isp_index,sidc_conditions,isp_conditions\r"));
    // In the first row the five counts, the index and the SIDC conditions are seven empty fields,
    // followed by the ISP conditions 1. The third row gives 99 as stored, without the sum that the
    // report adds.
    const char* tails[] = {",0,0,0,,,,,,,,1\r", ",0,0,0,100,100,55,0,0,255,1,2\r",
                           ",0,0,0,3,4,5,2,1,99,1,3\r", ",0,0,0,3,4,5,255,0,267,1,1\r"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(rows[i + 1].endsWith(tails[i])) << rows[i + 1].toStdString();
    }

    // dump shows the file as it is.
    const auto dump = runCli({"dump", file});
    const QJsonArray stored =
        QJsonDocument::fromJson(dump.out).object().value("observations").toArray();
    ASSERT_EQ(stored.size(), 4);
    // The marker stays 255 in the dump, so a reader of the JSON has to apply the not-entered rule
    // itself.
    EXPECT_EQ(stored[0].toObject().value("gr").toInt(), 255);
    EXPECT_EQ(stored[0].toObject().value("sidcConditions").toInt(), 255);
    EXPECT_EQ(stored[2].toObject().value("ispIndex").toInt(), 99);
}

// 40,000 spots of one group are stored as the word 40000 (-25536 as a signed one).
TEST_F(CliTest, SpotCountsOfAGroupAreShownAsUnsignedWords) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    // The arguments are signed, so the words are given as 40000 - 65536 = -25536 and 40001 - 65536
    // = -25535.
    list.addGroup(obs, *GroupInput::fromDegrees(45.0, 0.3, 7, -25536, -25535));
    test::writeBytes(path("many.zor"), writeDataFile(list));

    const auto dump = runCli({"dump", path("many.zor")});
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains("\"spots\": 40000,"));
    EXPECT_TRUE(dump.out.contains("\"centralSpots\": 40001\n"));

    const auto report = runCli({"report", path("many.zor")});
    EXPECT_TRUE(report.out.contains("  40000     40001\n"));
    // The total f must add the unsigned value too; a signed sum would come out as -25536.
    EXPECT_TRUE(report.out.contains("g = 1   f = 40000   gr = nezadáno"));

    const auto csv = runCli({"export", path("many.zor"), "--csv"});
    EXPECT_TRUE(csv.out.endsWith(",40000,40001\r\n")) << csv.out.toStdString();
}

TEST_F(CliTest, EphemerisForOneInstantAndInBulk) {
    // Without a time the command assumes 00:00, as the expected line shows.
    const auto one = runCli({"ephemeris", "1992-10-13"});
    ASSERT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, "1992-10-13 00:00 2448908.50000 26.3312 5.9877 238.6483 1861\n");

    // The input mixes a CR LF ending, an empty line and a last line without a newline. The empty
    // line gives no output, so three instants give three lines.
    const auto batch = runCli({"ephemeris", "--batch"},
                              "1992-10-13 00:00\r\n1998-02-01 12:00\n\n2000-01-01 12:00");
    ASSERT_EQ(batch.exitCode, 0);
    const QList<QByteArray> lines = batch.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Both modes must print the same line for the same instant, so a change of format has to reach
    // both.
    EXPECT_EQ(lines[0], one.out.trimmed());
    EXPECT_TRUE(lines[1].startsWith("1998-02-01 12:00 2450846.00000 "));
    EXPECT_TRUE(lines[1].endsWith(" 1932"));
    EXPECT_TRUE(lines[2].startsWith("2000-01-01 12:00 2451545.00000 "));

    // Two kinds of refusal are kept apart: a well-formed date that the calendar lacks, such as 29
    // February 2001, and text of the wrong shape, such as a one-digit month. The hour 24 is
    // refused as an invalid time.
    const std::pair<QStringList, QString> refused[] = {
        {{"ephemeris"}, "použití: ephemeris RRRR-MM-DD [HH:MM]"},
        {{"ephemeris", "2001-02-29"}, "datum 2001-02-29 neexistuje"},
        {{"ephemeris", "2024-04-31", "10:00"}, "datum 2024-04-31 neexistuje"},
        {{"ephemeris", "1997-4-12"}, "neplatné datum „1997-4-12“ (očekáváno RRRR-MM-DD)"},
        {{"ephemeris", "2000-01-01", "24:00"}, "neplatný čas „24:00“ (očekáváno HH:MM)"},
        {{"ephemeris", "2000-01-01", "7:5"}, "neplatný čas „7:5“"},
        {{"ephemeris", "--batch", "2000-01-01"}, "čte okamžiky ze vstupu"}};
    for (const auto& [arguments, message] : refused) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(message)) << run.err.toStdString();
    }
    // Batch mode prints as it goes, so answers given before a bad line stay on standard output
    // although the exit status is 2.
    const auto badLine = runCli({"ephemeris", "--batch"}, "2000-01-01 12:00\n2000-13-01 00:00\n");
    EXPECT_EQ(badLine.exitCode, 2);
    EXPECT_EQ(badLine.out.count('\n'), 1);  // the line before the bad one
    EXPECT_TRUE(badLine.err.contains("2"));
}

TEST_F(CliTest, EphemerisBatchNamesADateThatDoesNotExist) {
    struct Case {
        const char* input;
        const char* message;
    };
    const Case cases[] = {
        {"2024-04-30 12:00\n\n2024-04-31 10:00\n2024-05-01 00:00\n",
         "řádek 3: datum 2024-04-31 neexistuje"},
        {"2024-04-30 12:00\n2023-02-29 00:00\n", "řádek 2: datum 2023-02-29 neexistuje"},
        {"2024-04-30 12:00\n2023-13-01 00:00\n", "řádek 2: datum 2023-13-01 neexistuje"},
        // Not the shape of an instant: the general message.
        {"2024-04-30 12:00\n2024-04-31 24:00\n",
         "řádek 2: očekáváno „RRRR-MM-DD HH:MM“, ne „2024-04-31 24:00“"},
    };
    for (const Case& c : cases) {
        const auto run = runCli({"ephemeris", "--batch"}, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_EQ(run.out.count('\n'), 1) << c.input;  // the line before the bad one
        // The whole of standard error is compared, so a second message or a missing newline fails
        // the test.
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("macularium-cli: ") + QString::fromUtf8(c.message) + u'\n');
    }
}

// Dates before 1900 count the Gregorian centuries, and the rotation is the day-by-day count.
TEST_F(CliTest, EphemerisOfHistoricalDates) {
    // The first two dates are 149 years apart, which is 149*365 + 36 = 54421 days because 1800 is
    // not a leap year in the Gregorian calendar; the Julian dates below differ by just that.
    // Carrington rotations are counted from 1853, so the year 870 gives a negative number.
    const auto run =
        runCli({"ephemeris", "--batch"}, "1899-06-01 00:00\n1750-06-01 00:00\n0870-04-14 04:56\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("1899-06-01 00:00 2414806.50000 "));
    EXPECT_TRUE(lines[1].startsWith("1750-06-01 00:00 2360385.50000 "));
    EXPECT_TRUE(lines[2].endsWith(" -13170"));
}

// Years beyond the ephemeris command's four digits come from files; their rotation numbers are
// those of the day-by-day count.
TEST_F(CliTest, RotationOfFarDatesInAFile) {
    struct Case {
        CalendarDate date;
        TimeRecord time;
        int rotation;
        double julianDate;
    };
    // The first case is the instant of the historical test above and must give the same rotation.
    // The later two agree with the low 16 bits of the full count: about 532108 - 8*65536 = 7820
    // and 810113 - 12*65536 = 23681. The Julian dates carry the time of day, for instance 11:20 is
    // 680/1440 = 0.4722 after the .5 of midnight.
    const Case cases[] = {
        {{14, 870, 3}, {4, 56, 0, 0}, -13170, 2038924.7055555556},
        {{12, 41590, 0}, {11, 20, 0, 0}, 7820, 16911506.972222224},
        {{31, 62350, 6}, {18, 42, 0, 0}, 23681, 24494141.279166665},
    };
    ObservationList list;
    for (const Case& c : cases) {
        // The observation starts from the clock's defaults, and only the date and time are
        // replaced. Appending keeps the order of the cases, so the index i below pairs each
        // observation with its case.
        Observation obs = Observation::create(clock);
        obs.date = c.date;
        obs.time = c.time;
        list.append(obs);
    }
    test::writeBytes(path("far.zor"), writeDataFile(list));
    const auto dump = runCli({"dump", path("far.zor")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QJsonArray observations =
        QJsonDocument::fromJson(dump.out).object().value("observations").toArray();
    ASSERT_EQ(observations.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject obs = observations[i].toObject();
        EXPECT_EQ(obs.value("rotation").toInt(), cases[i].rotation) << i;
        // Near 24 million, neighbouring doubles are about 4e-9 apart, so 1e-8 allows only a few
        // steps of rounding.
        EXPECT_NEAR(obs.value("julianDate").toDouble(), cases[i].julianDate, 1e-8) << i;
    }
}

TEST_F(CliTest, HelpListsTheCommands) {
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"dump", "convert", "report", "export", "ephemeris"}) {
        EXPECT_TRUE(run.out.contains(command)) << command;
    }
}

TEST_F(CliTest, EachCommandHasItsHelpWithExamplesAndTheToolItsVersion) {
    struct Case {
        QStringList arguments;
        QByteArray firstLine;
    };
    // Help wins over the other arguments: the cases with x.zor and a.zor name files that the test
    // never creates, and they still expect status 0 and no error text.
    const Case cases[] = {
        {{"--version"}, "macularium-cli " MACULARIUM_VERSION},
        {{"-v"}, "macularium-cli " MACULARIUM_VERSION},
        {{"dump", "--help"}, "Použití: macularium-cli dump [--as-stored] FILE"},
        {{"dump", "x.zor", "-h"}, "Použití: macularium-cli dump [--as-stored] FILE"},
        {{"convert", "--help"}, "Použití: macularium-cli convert IN OUT"},
        {{"report", "--help"}, "Použití: macularium-cli report FILE"},
        {{"export", "--help"},
         "Použití: macularium-cli export FILE --csv|--semicolon [--per-observation] [--bom]"},
        {{"ephemeris", "--help"}, "Použití: macularium-cli ephemeris RRRR-MM-DD [HH:MM]"},
        {{"render", "--help"},
         "Použití: macularium-cli render FILE [--index N] [--size ŠxV] [--format png|svg] -o OUT"},
        {{"protocol", "--help"}, "Použití: macularium-cli protocol FILE [--index N] -o OUT.pdf"},
        {{"series", "--help"}, "Použití: macularium-cli series FILE... --csv|--semicolon [--bom]"},
        {{"observers", "--help"},
         "Použití: macularium-cli observers FILE... [--from RRRR-MM] [--to RRRR-MM]"},
        {{"plot", "a.zor", "--help"},
         "Použití: macularium-cli plot FILE... --kind r|butterfly [--size ŠxV] [--format "
         "png|svg]"},
        {{"fit", "--help"}, "Použití: macularium-cli fit IMAGE"},
        {{"monthly", "--help"},
         "Použití: macularium-cli monthly FILE... --month RRRR-MM [--best-of-day]"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        // The complete first line is compared, so any change to a command's options must be
        // repeated in the table above.
        EXPECT_EQ(run.out.split('\n').first(), c.firstLine);
        EXPECT_TRUE(run.err.isEmpty());
        // A single argument is the version request, which has no examples. Two or more mean the
        // help of a command, which must contain some.
        if (c.arguments.size() > 1) {
            EXPECT_TRUE(run.out.contains("Příklad")) << c.arguments.join(' ').toStdString();
        }
    }
}

TEST_F(CliTest, ArgumentFaultsAreToldInCzech) {
    const QString sample = writeSample("sample.zor");
    struct Case {
        QStringList arguments;
        QString message;
    };
    // The faults are an unknown long option, an unknown short one, an option at the end without
    // its value, and a switch given a value it does not take. Each message must point to the help
    // of the command that was used.
    const Case cases[] = {
        {{"dump", "--bogus", sample},
         "neznámá volba „--bogus“ (macularium-cli dump --help vypíše volby)"},
        {{"dump", "-x", sample}, "neznámá volba „-x“ (macularium-cli dump --help vypíše volby)"},
        {{"render", sample, "-o", path("a.png"), "--index"},
         "volbě „--index“ chybí hodnota (macularium-cli render --help vypíše volby)"},
        {{"export", sample, "--csv=yes"},
         "volba „--csv“ nemá hodnotu (macularium-cli export --help vypíše volby)"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        // Comparing the whole text also shows that no English message from the option parser is
        // added to the Czech one.
        EXPECT_EQ(QString::fromUtf8(run.err), "macularium-cli: " + c.message + "\n");
    }
}

}  // namespace
}  // namespace macularium
