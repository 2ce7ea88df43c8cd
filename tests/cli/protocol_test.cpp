/*
 * Checks the printed observation protocol by running the program and reading its PDF back with
 * poppler's tools. Page size and disk diameter are measured from the drawing itself, converted to
 * SVG, because the disk has to come out at true scale on paper; the wording is checked in the
 * extracted text. The remaining tests cover output to standard output, refused arguments, which
 * end with status 2 and leave no file, and damaged input, which is still printed but ends with
 * status 3. The tools pdftocairo and pdftotext must be installed.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/data_file.hpp"
#include "core/observation_list.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using test::runCli;

// The tests rely on its contents: three observations, the first with R = 12.5 cm.
const QString sample = QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor");

// Uses EXPECT because ASSERT needs a function returning void. After a failure the caller therefore
// goes on with whatever the tool printed, and its own checks fail too.
QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// What the PDF's own drawing commands say, read back through poppler's SVG output: the page
// size and the extent of the disk, the widest curved path, in millimetres.
struct PdfDrawing {
    // Width and height in points of 1/72 inch, as in the SVG's header.
    QSizeF pagePoints;
    // A default QSizeF is -1 by -1, so if no curved path is found the diameter checks fail.
    QSizeF diskMm;
};

// Takes the page size from the svg element, then measures each curved path and keeps the widest,
// on the condition that nothing curved on the page is wider than the disk. The SVG goes into the
// given folder under a fixed name, so a second call there replaces it.
PdfDrawing pdfDrawing(const QString& pdf, const QString& folder) {
    const QString svgPath = folder + QStringLiteral("/protocol.svg");
    runTool(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, svgPath});
    QFile file(svgPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());

    PdfDrawing drawing;
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<svg[^>]* width=\"([0-9.]+)pt\" height=\"([0-9.]+)pt\""))
            .match(svg);
    EXPECT_TRUE(page.hasMatch());
    drawing.pagePoints = {page.captured(1).toDouble(), page.captured(2).toDouble()};

    // Matches only paths with a C, a Bézier curve, in their data and with a matrix after it; the
    // order of the two attributes matters.
    static const QRegularExpression path(
        QStringLiteral("<path [^>]*d=\"([^\"]*C[^\"]*)\"[^>]*transform=\"matrix\\(([^)]*)\\)\""));
    // An inch is 25.4 mm or 72 points, so a disk of 250 mm is about 708.7 points wide.
    constexpr double mmPerPoint = 25.4 / 72.0;
    for (auto it = path.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList matrix = m.captured(2).split(u',');
        // The matrix is a, b, c, d, e, f. The shift e, f does not change an extent, and with b and
        // c zero the width scales by a and the height by d.
        const double a = matrix[0].toDouble();
        const double d = matrix[3].toDouble();
        std::vector<double> numbers;
        // Command letters fail the conversion and are skipped, which leaves x and y in turn. This
        // holds for M, L and C, whose arguments are pairs; a command with a single coordinate
        // would put the pairs out of step.
        for (const QString& token : m.captured(1).split(u' ', Qt::SkipEmptyParts)) {
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                numbers.push_back(value);
            }
        }
        // Starting from opposite infinities lets the first point set all four limits. A path
        // without points gets a width of minus infinity and, with a positive scale, is never
        // chosen.
        double left = std::numeric_limits<double>::infinity();
        double right = -left;
        double top = left;
        double bottom = -left;
        // Control points are counted along with end points. For a circle of quarter arcs that
        // start on the axes they lie on its tangents there, so the extent is still the diameter.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            left = std::min(left, numbers[i]);
            right = std::max(right, numbers[i]);
            top = std::min(top, numbers[i + 1]);
            bottom = std::max(bottom, numbers[i + 1]);
        }
        const QSizeF size((right - left) * a * mmPerPoint, (bottom - top) * d * mmPerPoint);
        if (size.width() > drawing.diskMm.width()) {
            drawing.diskMm = size;
        }
    }
    return drawing;
}

// The run wrote a PDF of one page of that size in points, with a disk of that diameter.
void expectPage(const test::CliRun& run, const QString& pdf, const QString& folder, QSizeF page,
                double diameterMm) {
    // Leaves only this helper on failure; the calling test continues with its later checks.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PdfDrawing drawing = pdfDrawing(pdf, folder);
    // Pages are compared in whole points: A3, 297 by 420 mm, is 841.9 by 1190.6 points and is
    // expected as 842 by 1191.
    EXPECT_EQ(drawing.pagePoints, page);
    // Allows 0.2 mm for rounding of the coordinates. Width and height are checked apart, so a disk
    // stretched in one direction fails as well.
    EXPECT_NEAR(drawing.diskMm.width(), diameterMm, 0.2);
    EXPECT_NEAR(drawing.diskMm.height(), diameterMm, 0.2);
}

// The dash makes pdftotext write to standard output, where runTool collects it.
QString pdfText(const QString& pdf) {
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

// The file gives the radius here, and 12.5 cm must become a disk of 250 mm.
TEST(ProtocolCommand, AnObservationAtTrueScaleOnA3) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("protokol.pdf"));
    const auto run = runCli({QStringLiteral("protocol"), sample, QStringLiteral("--index"),
                             QStringLiteral("1"), QStringLiteral("-o"), out});
    // R = 12.5 cm in the sample: A3 portrait.
    expectPage(run, out, folder.path(), QSizeF(842, 1191), 250.0);
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Protokol pozorování Slunce")));
    // pdftotext reads runs of blanks as one.
    EXPECT_TRUE(text.contains(QStringLiteral("12.duben 1997 9:30 UT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Novák/Ondřejov")));
    EXPECT_TRUE(text.contains(QStringLiteral("Číslo")));
}

// Without a data file the date, time and radius come from the options. The radius is given with a
// decimal comma, 8,5 cm, for a disk of 170 mm, while the printed text has a decimal point.
TEST(ProtocolCommand, ABlankProtocolForAnInstantOnA4) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("prazdny.pdf"));
    const auto run =
        runCli({QStringLiteral("protocol"), QStringLiteral("--date"), QStringLiteral("1992-10-13"),
                QStringLiteral("--time"), QStringLiteral("00:00"), QStringLiteral("--radius"),
                QStringLiteral("8,5"), QStringLiteral("-o"), out});
    expectPage(run, out, folder.path(), QSizeF(595, 842), 170.0);  // A4 portrait
    // The worked example of the ephemeris: 13 October 1992, 0 h.
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains(
        QStringLiteral("JD 2448908.50000 rotace 1861 P 26.3° B0 6.0° L0 238.6° R 8.50 cm")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Číslo")));  // no groups, no table

    // Without --radius the program's default of 12.5 cm needs A3.
    const auto standard =
        runCli({QStringLiteral("protocol"), QStringLiteral("--date"), QStringLiteral("2026-12-30"),
                QStringLiteral("--time"), QStringLiteral("09:15"), QStringLiteral("-o"), out});
    // This run wrote over the first PDF, so the text of the blank protocol had to be read before
    // it.
    expectPage(standard, out, folder.path(), QSizeF(842, 1191), 250.0);
}

// "-" is standard output, as for render; a data file from standard input prints alike.
TEST(ProtocolCommand, ADashWritesThePdfToStandardOutput) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("protokol.pdf"));
    const QString o = QStringLiteral("-o");
    const QString dash = QStringLiteral("-");
    // The same protocol written to a file gives the length that the two runs to standard output
    // are measured against.
    ASSERT_EQ(runCli({QStringLiteral("protocol"), sample, o, out}).exitCode, 0);
    const std::vector<std::uint8_t> file = test::readBytes(out);
    const QByteArray asFile(reinterpret_cast<const char*>(file.data()),
                            static_cast<qsizetype>(file.size()));
    QFile data(sample);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));

    const test::CliRun toStdout = runCli({QStringLiteral("protocol"), sample, o, dash});
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    // Nothing but the PDF may reach the output: no message on standard error, the PDF header as
    // the very first bytes, and the same length as the file.
    EXPECT_TRUE(toStdout.err.isEmpty());
    EXPECT_TRUE(toStdout.out.startsWith("%PDF-"));
    EXPECT_EQ(toStdout.out.size(), asFile.size());
    // The first dash is the data file read from standard input, the one after -o the output.
    const test::CliRun piped = runCli({QStringLiteral("protocol"), dash, o, dash}, data.readAll());
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.out.startsWith("%PDF-"));
    EXPECT_EQ(piped.out.size(), toStdout.out.size());  // the same but for the time it was made
}

TEST(ProtocolCommand, RefusesWhatItCannotPrint) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("x.pdf"));
    const QString date = QStringLiteral("--date");
    const QString time = QStringLiteral("--time");
    const QString day = QStringLiteral("1992-10-13");
    const QString at = QStringLiteral("10:25");
    const QString o = QStringLiteral("-o");

    // A file whose protocol is larger than A3 takes.
    ObservationList large;
    const test::FixedClock clock({2003, 1, 5, 9, 7});
    // Sets the radius of the observation inside the list, so it has to happen before the list is
    // written to the file. 15 cm is above the 13.35 cm that A3 takes.
    large.createObservation(clock)->radius = *Real48::fromDouble(15.0);
    const QString largeFile = folder.filePath(QStringLiteral("velky.zor"));
    test::writeBytes(largeFile, writeDataFile(large));

    // The first cases are wrong combinations of options: no output, a wrong suffix, a date without
    // a time, or a data file mixed with options of the blank protocol. Then come values out of
    // range, such as index 4 of 3 observations or 30 February, and last radii and paths that
    // cannot be used. The largest radius, 13.35 cm, makes a disk of 267 mm and leaves 30 mm of the
    // 297 mm width of A3; 13.4 is just above it.
    const std::pair<QStringList, QString> refused[] = {
        {{QStringLiteral("protocol"), sample}, QStringLiteral("protocol očekává")},
        {{QStringLiteral("protocol"), sample, o, folder.filePath("x.png")},
         QStringLiteral("musí končit .pdf")},
        {{QStringLiteral("protocol"), date, day, o, out}, QStringLiteral("protocol očekává")},
        {{QStringLiteral("protocol"), sample, date, day, time, at, o, out},
         QStringLiteral("protocol očekává")},
        {{QStringLiteral("protocol"), sample, QStringLiteral("--radius"), QStringLiteral("8"), o,
          out},
         QStringLiteral("protocol očekává")},
        {{QStringLiteral("protocol"), QStringLiteral("--index"), QStringLiteral("1"), date, day,
          time, at, o, out},
         QStringLiteral("protocol očekává")},
        {{QStringLiteral("protocol"), sample, QStringLiteral("--index"), QStringLiteral("4"), o,
          out},
         QStringLiteral("--index musí být číslo 1 až 3")},
        {{QStringLiteral("protocol"), date, QStringLiteral("1992-02-30"), time, at, o, out},
         QStringLiteral("datum 1992-02-30 neexistuje")},
        {{QStringLiteral("protocol"), date, QStringLiteral("30.2.1992"), time, at, o, out},
         QStringLiteral("neplatné datum „30.2.1992“")},
        {{QStringLiteral("protocol"), date, day, time, QStringLiteral("24:00"), o, out},
         QStringLiteral("neplatný čas")},
        {{QStringLiteral("protocol"), date, day, time, at, QStringLiteral("--radius"),
          QStringLiteral("dvanáct"), o, out},
         QStringLiteral("--radius očekává")},
        {{QStringLiteral("protocol"), date, day, time, at, QStringLiteral("--radius"),
          QStringLiteral("0"), o, out},
         QStringLiteral("musí být větší než 0 cm")},
        {{QStringLiteral("protocol"), date, day, time, at, QStringLiteral("--radius"),
          QStringLiteral("13.4"), o, out},
         QStringLiteral("Protokol o poloměru R = 13.40 cm se nevejde ani na list A3 (největší "
                        "poloměr je 13.35 cm). Disk se při tisku nezmenšuje.")},
        {{QStringLiteral("protocol"), largeFile, o, out},
         QStringLiteral("R = 15.00 cm se nevejde ani na list A3")},
        {{QStringLiteral("protocol"), folder.filePath(QStringLiteral("neni.zor")), o, out},
         QStringLiteral("neexistuje")},
        {{QStringLiteral("protocol"), sample, o, folder.filePath(QStringLiteral("neni/x.pdf"))},
         QStringLiteral("nelze zapsat: soubor nebo složka neexistuje")},
    };
    for (const auto& [arguments, message] : refused) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // The prefix names the program, and the expected message may stand anywhere after it.
        EXPECT_TRUE(run.err.startsWith("macularium-cli: ")) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(message))
            << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    // Nearly all the cases share this output path, so one check after the loop shows that none of
    // them left a file there.
    EXPECT_FALSE(QFile::exists(out));
}

// Status 3 tells a file that was read only in part from a refusal, which is status 2 and writes
// nothing.
TEST(ProtocolCommand, ADamagedFileIsPrintedAsReadWithStatus3) {
    QTemporaryDir folder;
    const QString damaged = test::damagedCopy(sample, folder.path());
    const QString out = folder.filePath(QStringLiteral("protokol.pdf"));
    const auto run = runCli({QStringLiteral("protocol"), damaged, QStringLiteral("-o"), out});
    EXPECT_EQ(run.exitCode, 3);
    const std::vector<std::uint8_t> pdf = test::readBytes(out);
    // Stops the test on a missing or very short file, so that taking the first five bytes below
    // stays within the vector.
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
}

}  // namespace
}  // namespace macularium
