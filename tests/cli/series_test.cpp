/*
 * Checks the series, monthly and plot commands on the sample file, on a second file built in
 * memory and on a damaged copy. The rows of series are compared with rows derived from the export
 * command, so two separate outputs have to agree; the monthly means are compared with figures
 * worked out by hand. Plots are judged by their size and, for SVG, by the texts they contain.
 * Refusals must give status 2 and damaged input status 3.
 */
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "core/clock.hpp"
#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"

namespace macularium {
namespace {

using test::runCli;

const QString sample = QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor");

// CSV lines as named fields; the sample's fields hold no commas or quotes.
std::vector<std::map<QString, QString>> recordsOf(const QByteArray& csv) {
    // Empty parts are skipped so that the line end closing the output does not turn into a record.
    const QStringList lines =
        QString::fromUtf8(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::vector<std::map<QString, QString>> records;
    // Without this, front() would be called on an empty list when a command printed nothing.
    if (lines.isEmpty()) {
        return records;
    }
    const QStringList names = lines.front().split(u',');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A quoted field could hold a comma, which the plain split below would cut in two; this
        // check reports such data.
        EXPECT_FALSE(lines[i].contains(u'"')) << lines[i].toStdString();
        const QStringList fields = lines[i].split(u',');
        std::map<QString, QString> record;
        // Fields are paired with the header by position: the header "date,g" and the line
        // "1997-04-12,3" give date = 1997-04-12 and g = 3. A line that is too short leaves its
        // last names out of the map, so at() on them throws later.
        for (qsizetype c = 0; c < names.size() && c < fields.size(); ++c) {
            record[names[c]] = fields[c];
        }
        records.push_back(record);
    }
    return records;
}

// What series shows, worked out from export's columns, where what was not entered is empty.
std::map<QString, QString> expectedSeriesRow(const std::map<QString, QString>& e) {
    std::map<QString, QString> row;
    for (const char* same :
         {"date", "time_ut", "observer", "rotation", "sidc_conditions", "isp_conditions", "g", "f",
          "r", "gc", "fc", "rc", "gn", "fn", "rn", "gs", "fs", "rs", "isp_index"}) {
        // These columns have the same name and text in both commands. at() throws if export stops
        // printing one of them, where operator[] would quietly add an empty value.
        row[same] = e.at(same);
    }
    // The check: g = gr + efp + ef and f = grfp + grf + efp + ef; counts never entered fail it.
    const auto count = [&](const char* name) { return e.at(name).toInt(); };
    const int groups = count("gr") + count("efp") + count("ef");
    const int spots = count("grfp") + count("grf") + count("efp") + count("ef");
    // toInt() turns an empty field into 0, so an observation without counts and with g = f = 0
    // would seem to agree; the test for an empty gr prevents that. With gr 2, efp 1, ef 1, grfp 5
    // and grf 3, the row agrees when g = 4 and f = 5 + 3 + 1 + 1 = 10.
    const bool agrees = !e.at("gr").isEmpty() && count("g") == groups && count("f") == spots;
    row["data_check"] = agrees ? "1" : "0";
    return row;
}

TEST(SeriesCommand, AgreesWithThePerObservationExport) {
    const auto series = runCli({QStringLiteral("series"), sample, QStringLiteral("--csv")});
    const auto exported = runCli({QStringLiteral("export"), sample, QStringLiteral("--csv"),
                                  QStringLiteral("--per-observation")});
    ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
    ASSERT_EQ(exported.exitCode, 0);
    // The records are compared as maps, which forget the order of columns, so the order is fixed
    // here by the header line.
    EXPECT_TRUE(series.out.startsWith(
        "date,time_ut,observer,rotation,sidc_conditions,isp_conditions,g,f,r,gc,fc,rc,gn,fn,rn,"
        "gs,fs,rs,isp_index,data_check\r\n"));
    const auto rows = recordsOf(series.out);
    const auto expected = recordsOf(exported.out);
    // Both sizes are settled before the loop, which indexes the two lists with the same i.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(expected.size(), rows.size());  // the sample is in date order
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], expectedSeriesRow(expected[i])) << "observation " << i + 1;
    }
}

TEST(SeriesCommand, MergesFilesByDate) {
    QTemporaryDir folder;
    ObservationList list;
    const SystemClock clock;
    for (const auto& [day, hour] : {std::pair{12, 12}, std::pair{1, 8}}) {  // out of date order
        // head() is asked for only once the list holds an observation. The clock's date and time
        // are replaced just below, so the current time does not reach the columns compared.
        const auto obs =
            list.createObservation(clock, list.empty() ? std::nullopt : std::optional(list.head()));
        // The month counts from 0, so 3 is April: these two become 1997-04-12 12:00 and 1997-04-01
        // 08:00.
        obs->date = {static_cast<std::uint16_t>(day), 1997, 3};
        obs->time = {static_cast<std::int16_t>(hour), 0, 0, 0};
    }
    const QString other = folder.filePath(QStringLiteral("duben.zor"));
    test::writeBytes(other, writeDataFile(list));
    // The built file comes first although its 12:00 observation belongs between two of the
    // sample's, so simply joining the files would give the wrong order.
    const auto run = runCli({QStringLiteral("series"), other, sample, QStringLiteral("--csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList instants;
    for (const auto& row : recordsOf(run.out)) {
        instants << row.at("date") + " " + row.at("time_ut");
    }
    // Ordering goes by time as well as date, as the two rows of 12 April show. The last row is
    // stored as 1 January 1998 with hour -1 and minute 45, fifteen minutes before midnight, and so
    // is listed under 31 December.
    EXPECT_EQ(instants, (QStringList{"1997-04-01 08:00", "1997-04-12 09:30", "1997-04-12 12:00",
                                     "1997-04-13 10:05", "1997-12-31 23:45"}));

    const QString damaged = test::damagedCopy(sample, folder.path());
    const auto fromDamaged =
        runCli({QStringLiteral("series"), other, damaged, QStringLiteral("--csv")});
    // The status tells of the damage while the rows are still printed: two from the built file and
    // three from the damaged copy.
    EXPECT_EQ(fromDamaged.exitCode, 3);
    // What could be read of the cut last record is listed too.
    EXPECT_EQ(recordsOf(fromDamaged.out).size(), 5u);
}

TEST(MonthlyCommand, MeansOfTheDailyValuesAsTextOrCsv) {
    const QString month = QStringLiteral("--month");
    const auto text = runCli({QStringLiteral("monthly"), sample, month, QStringLiteral("1997-04")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Text is the default form, so naming it must change nothing.
    EXPECT_EQ(runCli({QStringLiteral("monthly"), sample, month, QStringLiteral("1997-04"),
                      QStringLiteral("--text")})
                  .out,
              text.out);
    // The sample's third observation falls in December, which leaves two observing days in April.
    EXPECT_TRUE(text.out.startsWith("Měsíční přehled 1997-04\nPozorovací dny: 2\n"));

    // Worked out from the series: r 39 and 18 on two days, ISP index 12 and 9.
    const auto csv = runCli({QStringLiteral("monthly"), sample, month, QStringLiteral("1997-04"),
                             QStringLiteral("--csv")});
    const QStringList lines = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"));
    // The header, two days, the means and the count of days make five lines; lines[4] below needs
    // all of them.
    ASSERT_GE(lines.size(), 5);
    const QStringList means = lines[3].split(u',');
    ASSERT_EQ(means.size(), 23);
    EXPECT_EQ(means[0], "průměr");
    // (39 + 18) / 2 = 28.5, and for the index in the last column (12 + 9) / 2 = 10.5.
    EXPECT_EQ(means[7], "28.5");
    EXPECT_EQ(means[22], "10.5");
    // The label and the number fill two fields and 21 commas add 21 empty ones, so this line has
    // the same 23 columns as the means.
    EXPECT_EQ(lines[4], "pozorovací dny,2" + QString(21, u','));

    // With --semicolon the fields are parted by semicolons, which leaves the comma free to be the
    // decimal sign: a mean of zero reads 0,0.
    const auto semicolon = runCli({QStringLiteral("monthly"), sample, month,
                                   QStringLiteral("1997-12"), QStringLiteral("--semicolon")});
    const QStringList december = QString::fromUtf8(semicolon.out).split(QStringLiteral("\r\n"));
    ASSERT_GE(december.size(), 3);
    // Conditions of 255 and Inter-Sol counts never entered stay empty, and out of the means.
    EXPECT_EQ(december[1], "1997-12-31;23:45;unknow;;1;0;0;0;0;0;0;0;0;0;0;0;0;;;;;;");
    // With a single observing day the means repeat that day's values. A column without any value
    // has an empty mean, not 0,0, which would read as a measured zero.
    EXPECT_EQ(december[2], "průměr;;;;;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;;;;;;");
}

TEST(NewCommands, RefuseBadArgumentsAndExplainThemselves) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("graf.png"));
    // Each message is a fragment to be found in the error text. A missing or conflicting argument
    // is answered with the command's usage line, a bad value with a sentence about that option.
    // Giving --csv together with --text counts as a conflict, and month 13 and a two-digit year
    // are both bad values.
    const std::pair<QStringList, QString> refused[] = {
        {{"series", sample}, "series FILE... --csv"},
        {{"series", "--csv"}, "series FILE... --csv"},
        {{"monthly", sample}, "monthly FILE... --month"},
        {{"monthly", sample, "--month", "1997-13"}, "--month očekává RRRR-MM"},
        {{"monthly", sample, "--month", "97-04"}, "--month očekává RRRR-MM"},
        {{"monthly", sample, "--month", "1997-04", "--csv", "--text"}, "monthly FILE..."},
        {{"plot", sample, "-o", out}, "plot FILE... --kind r|butterfly"},
        {{"plot", sample, "--kind", "x", "-o", out}, "plot FILE... --kind r|butterfly"},
        {{"plot", sample, "--kind", "r", "-o", folder.filePath("graf.jpg")}, "musí končit"},
        {{"plot", sample, "--kind", "r", "--size", "100x100", "-o", out}, "--size očekává"},
        {{"plot", folder.filePath("neni.zor"), "--kind", "r", "-o", out}, "neexistuje"},
    };
    for (const auto& [arguments, message] : refused) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(message))
            << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        // A refusal leaves standard output empty, so nothing reaches a program reading from it.
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out));
    // Help that was asked for is a success and goes to standard output, while the usage shown on a
    // mistake goes to standard error.
    for (const char* command : {"series", "monthly", "plot"}) {
        const auto help = runCli({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.contains("FILE...")) << command;
    }
    EXPECT_TRUE(runCli({"--help"}).out.contains("monthly FILE... --month RRRR-MM"));
}

TEST(PlotCommand, WritesEitherPlotAsPngOrSvg) {
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("r.png"));
    const auto r = runCli({QStringLiteral("plot"), sample, QStringLiteral("--kind"),
                           QStringLiteral("r"), QStringLiteral("-o"), png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    // 1000 x 600 is the size when --size is not given. A file that could not be loaded gives a
    // null image of size 0 x 0, so this also fails when no PNG was written.
    EXPECT_EQ(image.size(), QSize(1000, 600));

    const QString svg = folder.filePath(QStringLiteral("motyl.svg"));
    const auto butterfly = runCli({QStringLiteral("plot"), sample, QStringLiteral("--kind"),
                                   QStringLiteral("butterfly"), QStringLiteral("--size"),
                                   QStringLiteral("640x400"), QStringLiteral("-o"), svg});
    ASSERT_EQ(butterfly.exitCode, 0) << butterfly.err.toStdString();
    const std::vector<std::uint8_t> bytes = test::readBytes(svg);
    const std::string document(bytes.begin(), bytes.end());
    // The title, the drawing area and the axis label are searched for as text, which shows that
    // the SVG keeps its labels as readable characters.
    EXPECT_NE(document.find("<title>Motýlkový diagram</title>"), std::string::npos);
    EXPECT_NE(document.find("viewBox=\"0 0 640 400\""), std::string::npos);
    EXPECT_NE(document.find("heliografická šířka b (°)"), std::string::npos);

    const QString damaged = test::damagedCopy(sample, folder.path());
    const auto fromDamaged = runCli({QStringLiteral("plot"), damaged, QStringLiteral("--kind"),
                                     QStringLiteral("r"), QStringLiteral("-o"), png});
    EXPECT_EQ(fromDamaged.exitCode, 3);
    EXPECT_EQ(QImage(png).size(), QSize(1000, 600));
}

}  // namespace
}  // namespace macularium
