/*
 * Runs the command line program on two small data files and compares its tables, series and error
 * messages with values worked out by hand. The fixture writes both files into a temporary folder
 * before each test, so a test starts from the same observations and can add reference files beside
 * them. Output then goes through one helper that checks the exit code and cuts the text into
 * lines, while tests of refusals and of CSV dialects start the program themselves to look at the
 * raw streams. The numbers in the fixture feed nearly every expected row, so changing one means
 * recalculating the rest.
 */
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/evaluation/series_fixture.hpp"

namespace macularium {
namespace {

using test::runCli;

// a.zor: P r 20 on 1 March 2024 and 30 on the 2nd; "=1+2;x" r 10 (conditions 2) and r 15
// (conditions 1) on the 1st. b.zor: "unknow" r 24 on the 2nd.
class NetworkCommands : public ::testing::Test {
 protected:
    // Each observation holds one group, so r is 10 plus the number of spots: 10 spots give 20, 14
    // give 24, none gives 10. The name with "=" and ";" is there to test both formula guarding and
    // field separation.
    void SetUp() override {
        const auto at = [](const char* who, int day, int hour, std::uint8_t sidc,
                           std::int16_t spots) {
            Observation obs = test::observationAt(2024, 3, static_cast<std::uint16_t>(day),
                                                  static_cast<std::int16_t>(hour), 0, {spots});
            obs.observer = *ObserverName::fromUtf8(who);
            obs.sidcConditions = sidc;
            return obs;
        };
        write("a.zor", {at("P", 1, 9, 1, 10), at("P", 2, 9, 1, 20), at("=1+2;x", 1, 8, 2, 0),
                        at("=1+2;x", 1, 10, 1, 5)});
        write("b.zor", {at("unknow", 2, 9, 1, 14)});
    }

    // Takes the vector by value so that its observations can be moved into the list without
    // touching the caller's data.
    void write(const QString& name, std::vector<Observation> observations) {
        ObservationList list;
        for (Observation& obs : observations) {
            list.append(std::move(obs));
        }
        test::writeBytes(path(name), writeDataFile(list));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // CSV ends its lines with CR LF, the default here; text tables and the --silso layout need
    // "\n" passed as the end.
    QStringList lines(const QStringList& arguments, const char* end = "\r\n") {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList all = QString::fromUtf8(run.out).split(QString::fromLatin1(end));
        // A terminated last line leaves one empty piece after the split. Taking it off also proves
        // that the output ended with the expected line end; a null and an empty QString compare
        // equal.
        EXPECT_EQ(all.takeLast(), QString());
        return all;
    }

    // Removed with everything in it when the fixture is destroyed, after each test.
    QTemporaryDir dir;
};

// k is the pilot's r divided by the observer's on their common days: 20/15 = 1.333 on the 1st and
// 30/24 = 1.250 on the 2nd. The 15 shows that only the second of the two observations of "=1+2;x"
// counts. Rows without a month are the totals.
TEST_F(NetworkCommands, ObserversTableWithKAgainstThePilot) {
    const QStringList files = {path("a.zor"), path("b.zor")};
    EXPECT_EQ(
        lines(QStringList{"observers"} + files + QStringList{"--pilot", "P", "--csv"}),
        (QStringList{
            "month,observer,days,g,f,r,common,k,total", "2024-03,'=1+2;x,1,1.0,5.0,15.0,1,1.333,",
            "2024-03,P,2,1.0,15.0,25.0,2,1.000,", "2024-03,unknow (b.zor),1,1.0,14.0,24.0,1,1.250,",
            ",'=1+2;x,1,1.0,5.0,15.0,1,1.333,ano", ",P,2,1.0,15.0,25.0,2,1.000,ano",
            ",unknow (b.zor),1,1.0,14.0,24.0,1,1.250,ano"}));
    // All observations are from March, so a range ending in February leaves the header alone.
    // Without a pilot or a reference the columns common and k are absent as well.
    EXPECT_EQ(
        lines(QStringList{"observers"} + files + QStringList{"--semicolon", "--to", "2024-02"}),
        QStringList{"month;observer;days;g;f;r;total"});
    const QStringList text = lines(QStringList{"observers"} + files, "\n");
    ASSERT_EQ(text.size(), 9);
    EXPECT_EQ(text[0], "Pozorovatelé 2024-03 až 2024-03");
    EXPECT_EQ(text[3], "2024-03  =1+2;x             1  1.0   5.0  15.0");

    // A published series: 30 on the 1st, none on the 2nd.
    QFile reference(path("daily.csv"));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.write(
        "2024;03;01;2024.165;  30;  1.0;   5;0\r\n"
        "2024;03;02;2024.168;  -1; -1.0;   0;0\r\n");
    // Closing writes out the buffered rows before the program opens the file.
    reference.close();
    const QStringList k = lines(QStringList{"observers"} + files +
                                QStringList{"--reference", reference.fileName(), "--semicolon"});
    // Only the 1st has a reference value, so P has one common day and k = 30/20 = 1.5, though the
    // means still cover both days. The semicolon dialect prints decimal commas.
    EXPECT_EQ(k[2], "2024-03;P;2;1,0;15,0;25,0;1;1,500;");
    // This observer has only the 2nd, where the reference has none: no common day, and k stays
    // empty instead of becoming zero.
    EXPECT_EQ(k[3], "2024-03;unknow (b.zor);1;1,0;14,0;24,0;0;;");
}

TEST_F(NetworkCommands, SeriesOfTheNetworkAsCsvAndInThePublishedLayout) {
    const QStringList files = {"series", path("a.zor"), path("b.zor")};
    // Means over observers: (20 + 15) / 2 = 17.5 and (30 + 24) / 2 = 27.0.
    EXPECT_EQ(lines(files + QStringList{"--daily", "--best-of-day"}),
              (QStringList{"date,observers,r", "2024-03-01,2,17.5", "2024-03-02,2,27.0"}));
    // Every observation of the day without --best-of-day.
    EXPECT_EQ(lines(files + QStringList{"--daily", "--semicolon"}),
              (QStringList{"date;observers;r", "2024-03-01;2;15,0", "2024-03-02;2;27,0"}));
    // A pilot brings the one-a-day choice with it, hence 17.5 without --best-of-day. Scaled by k,
    // 15 * 1.333 gives 20 and 24 * 1.25 gives 30, so both daily means meet the pilot's own values.
    EXPECT_EQ(
        lines(files + QStringList{"--daily", "--pilot", "P"}),
        (QStringList{"date,observers,r,r_k", "2024-03-01,2,17.5,20.0", "2024-03-02,2,27.0,30.0"}));
    // The mean of the daily values is (17.5 + 27.0) / 2 = 22.25, a tie that prints as 22.2. The
    // smoothed column is empty for this single month.
    EXPECT_EQ(lines(files + QStringList{"--monthly", "--best-of-day"}),
              (QStringList{"month,days,mean,smoothed", "2024-03,2,22.2,"}));
    EXPECT_EQ(lines(files + QStringList{"--yearly", "--best-of-day"}),
              (QStringList{"year,days,mean", "2024,2,22.2"}));
    // The date as a fraction is the middle of the day: 1 March is day 61 of 366, and 60.5 / 366 =
    // 0.165. The deviation divides by n: 20 and 15 lie 2.5 from their mean. This layout has no
    // header and keeps the decimal point.
    EXPECT_EQ(
        lines(files + QStringList{"--daily", "--best-of-day", "--silso"}, "\n"),
        (QStringList{"2024;03;01;2024.165;17.5;2.5;2;0", "2024;03;02;2024.168;27.0;3.0;2;0"}));
    // The scaled days are 20 and 30, so the mean is 25.0 and the deviation 5.0. Mid-March is (60 +
    // 15.5) / 366 = 0.206 of the year.
    EXPECT_EQ(lines(files + QStringList{"--monthly", "--pilot", "P", "--silso"}, "\n"),
              QStringList{"2024;03;2024.206;25.0;5.0;2;0"});
}

TEST_F(NetworkCommands, MonthlyBestOfDayListsTheObservationsTaken) {
    const QStringList rows = lines(
        {"monthly", path("a.zor"), path("b.zor"), "--month", "2024-03", "--best-of-day", "--csv"});
    ASSERT_EQ(rows.size(), 7);
    // 22 commas make 23 fields in each row, header included; no field here may contain a comma of
    // its own.
    for (const QString& row : rows) {
        EXPECT_EQ(row.count(u','), 22) << row.toStdString();
    }
    EXPECT_TRUE(rows[1].startsWith("2024-03-01,09:00,P,1,"));
    // Of the two observations on the 1st the one at 10:00 with conditions 1 is listed, and the one
    // at 8:00 with conditions 2 is left out.
    EXPECT_TRUE(rows[2].startsWith("2024-03-01,10:00,'=1+2;x,1,"));
    EXPECT_TRUE(rows[4].startsWith("2024-03-02,09:00,unknow (b.zor),1,"));
    const QStringList text =
        lines({"monthly", path("a.zor"), "--month", "2024-03", "--best-of-day"}, "\n");
    EXPECT_EQ(text[1], "Jedno pozorování za pozorovatele a den");
}

TEST_F(NetworkCommands, RefusesWhatItCannotUse) {
    QFile monthlyFile(path("monthly.csv"));
    ASSERT_TRUE(monthlyFile.open(QIODevice::WriteOnly));
    monthlyFile.write("1749;01;1749.042;  96.7; -1.0;   -1;1\n");
    monthlyFile.close();
    QFile huge(path("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over 64 MiB, the smallest size that must be refused; resizing avoids writing the
    // data.
    ASSERT_TRUE(huge.resize((std::int64_t{64} << 20) + 1));  // sparse
    huge.close();
    const QString a = path("a.zor");
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // The message is a part of the expected error text, enough to tell which check refused the
    // arguments. Status 2 and empty standard output are required in each case, so a refusal must
    // come before anything is printed.
    const std::vector<Case> cases = {
        {{"observers", a, "--pilot", "Q"}, "pilotní pozorovatel „Q“ v souborech není"},
        {{"observers", a, "--reference", monthlyFile.fileName()},
         "7 polí místo 8: to je měsíční řada, potřeba je denní"},
        {{"observers", a, "--reference", dir.path()}, "referenční řadu"},
        {{"series", a, "--daily", "--reference", huge.fileName()},
         "soubor má 67108865 bajtů, otevřít lze nejvýše 67108864 bajtů"},
        {{"observers", a, "--pilot", "P", "--reference", monthlyFile.fileName()},
         "--pilot a --reference nelze zadat zároveň"},
        {{"observers", a, "--from", "2024-13"}, "--from očekává RRRR-MM"},
        {{"observers", a, "--text", "--bom"}, "--bom platí jen pro výstup CSV"},
        {{"series", a, "--yearly", "--silso"}, "--silso má jen denní a měsíční řadu"},
        {{"series", a, "--csv", "--pilot", "P"}, "--pilot patří k řadě"},
        {{"series", a, "--daily", "--monthly"}, "použití: series"},
        {{"export", a, "--csv", "--semicolon"}, "použití: export"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.message)))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.message;
    }
}

// Every CSV output read back by Python's csv module in its dialect: the header's number of fields
// in every row, the guarded observer, the byte order mark with --bom.
TEST_F(NetworkCommands, EveryCsvDialectRoundTripsThroughPython) {
    const QString a = path("a.zor");
    const QString b = path("b.zor");
    const std::vector<QStringList> commands = {
        {"export", a, "--csv"},
        {"export", a, "--semicolon"},
        {"export", a, "--semicolon", "--per-observation", "--bom"},
        {"series", a, b, "--csv", "--bom"},
        {"series", a, b, "--semicolon"},
        {"series", a, b, "--monthly", "--semicolon", "--bom"},
        {"observers", a, b, "--csv"},
        {"observers", a, b, "--semicolon", "--pilot", "P", "--bom"},
        {"monthly", a, b, "--month", "2024-03", "--semicolon"},
        {"monthly", a, b, "--month", "2024-03", "--csv", "--bom"},
    };
    // Prints six numbers: rows, distinct row widths, guarded names, fields starting with "=", byte
    // order mark, and CR LF at the end. The raw string passes the backslashes on to Python
    // unchanged, and newline='' keeps the line ends for the csv module to judge.
    const QString script = QStringLiteral(R"(
import csv, io, sys
data = sys.stdin.buffer.read()
bom = data.startswith(b'\xef\xbb\xbf')
text = data.decode('utf-8-sig')
rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[1]))
widths = {len(r) for r in rows}
guarded = sum(1 for r in rows for f in r if f == "'=1+2;x")
bare = sum(1 for r in rows for f in r if f.startswith('=') )
print(len(rows), len(widths), guarded, bare, int(bom), int(text.endswith('\r\n')))
)");
    for (const QStringList& command : commands) {
        const auto run = runCli(command);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), script,
                      command.contains(QStringLiteral("--semicolon")) ? QStringLiteral(";")
                                                                      : QStringLiteral(",")});
        python.write(run.out);
        // The script reads its input to the end, so it would not finish while this channel stayed
        // open.
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished());
        const QStringList counts = QString::fromUtf8(python.readAllStandardOutput()).split(u' ');
        const std::string what = command.join(u' ').toStdString();
        ASSERT_EQ(counts.size(), 6) << what;
        EXPECT_GE(counts[0].toInt(), 2) << what;
        EXPECT_EQ(counts[1], "1") << what;  // one width for all rows
        // The monthly series has no observer column. The test looks for the whole argument
        // "--monthly", so the command "monthly", which does list observers, is still checked.
        if (!command.contains(QStringLiteral("--monthly"))) {
            EXPECT_GE(counts[2].toInt(), 1) << what;  // the observer, guarded
        }
        EXPECT_EQ(counts[3], "0") << what;
        EXPECT_EQ(counts[4], command.contains(QStringLiteral("--bom")) ? "1" : "0") << what;
        // The last number carries the line end of Python's print, hence the trimming.
        EXPECT_EQ(counts[5].trimmed(), "1") << what;
    }
}

}  // namespace
}  // namespace macularium
