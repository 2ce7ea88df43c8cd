/*
 * Runs the render command through runCli and judges it by exit status, standard error and the
 * image written. Status 0 goes with a drawing, 2 with a refusal and 3 with a drawing made from a
 * damaged file. Expected images are not stored: a PNG written to a file becomes the reference for
 * standard output, and a record copied into a file of its own becomes the reference for the same
 * record inside a large archive. The dump command supplies the expected status and warning for
 * damaged archives.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/data_file.hpp"
#include "core/record_layout.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using test::runCli;

const QString sample = QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor");

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::vector<std::uint8_t>& png) {
    // Reads four bytes as a big-endian number: 00 00 01 E0 gives 1 * 256 + 224 = 480. at() throws
    // when the image is too short, so no byte past its end is read.
    const auto word = [&](std::size_t at) {
        return (png.at(at) << 24) | (png.at(at + 1) << 16) | (png.at(at + 2) << 8) | png.at(at + 3);
    };
    // A PNG opens with an 8-byte signature, then the 4-byte length and 4-byte type of the IHDR
    // chunk, so the width starts at byte 16 and the height at byte 20.
    return {word(16), word(20)};
}

TEST(RenderCommand, DrawsTheChosenObservationAsPngOrSvg) {
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("kresba.png"));
    const auto run = runCli({QStringLiteral("render"), sample, QStringLiteral("--index"),
                             QStringLiteral("1"), QStringLiteral("-o"), png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<std::uint8_t> image = test::readBytes(png);
    // Must stop the test here, since the iterators below would run past the end of a shorter
    // image; the height ends at byte 23.
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(std::string(image.begin() + 1, image.begin() + 4), "PNG");
    // 480 x 480 is the size drawn when --size is not given.
    EXPECT_EQ(pngSize(image), std::make_pair(480, 480));

    const QString svg = folder.filePath(QStringLiteral("kresba.svg"));
    const auto sized = runCli({QStringLiteral("render"), sample, QStringLiteral("--size"),
                               QStringLiteral("640x400"), QStringLiteral("-o"), svg});
    EXPECT_EQ(sized.exitCode, 0) << sized.err.toStdString();
    const std::vector<std::uint8_t> text = test::readBytes(svg);
    const std::string document(text.begin(), text.end());
    EXPECT_NE(document.find("viewBox=\"0 0 640 400\""), std::string::npos);
    // The last observation is drawn when no index is given: 1 January 1998, -1:45 UT.
    EXPECT_NE(document.find("<title>Macularium 31.prosinec 1997 23:45 UT</title>"),
              std::string::npos);
}

TEST(RenderCommand, RefusesBadArguments) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("x.png"));
    // In order: no output named, an extension that is not an image format render writes, an index
    // past the sample's three observations, index 0 where counting starts at 1, a width of zero,
    // and a data file that does not exist.
    const QStringList refused[] = {
        {QStringLiteral("render"), sample},
        {QStringLiteral("render"), sample, QStringLiteral("-o"), folder.filePath("x.jpg")},
        {QStringLiteral("render"), sample, QStringLiteral("--index"), QStringLiteral("4"),
         QStringLiteral("-o"), out},
        {QStringLiteral("render"), sample, QStringLiteral("--index"), QStringLiteral("0"),
         QStringLiteral("-o"), out},
        {QStringLiteral("render"), sample, QStringLiteral("--size"), QStringLiteral("0x10"),
         QStringLiteral("-o"), out},
        {QStringLiteral("render"), folder.filePath("neni.zor"), QStringLiteral("-o"), out},
    };
    for (const QStringList& arguments : refused) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("macularium-cli: ")) << run.err.toStdString();
    }
    // Four of the cases name this path, so one check after the loop shows that none of them left a
    // file behind.
    EXPECT_FALSE(QFile::exists(out));
}

// "-o -" writes the image to standard output, in the format --format names; "-" as the data file
// reads it from standard input.
TEST(RenderCommand, StandardOutputTakesTheFormatFromFormat) {
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("kresba.png"));
    // The image in this file is the expected value for the cases below, so nothing further can be
    // judged if writing it fails.
    ASSERT_EQ(runCli({QStringLiteral("render"), sample, QStringLiteral("-o"), png}).exitCode, 0);
    const std::vector<std::uint8_t> file = test::readBytes(png);
    const QByteArray asFile(reinterpret_cast<const char*>(file.data()),
                            static_cast<qsizetype>(file.size()));
    QFile data(sample);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray sampleBytes = data.readAll();

    // outStart is compared as a prefix, and an empty one matches any output; err is compared
    // whole, so a successful run has to leave standard error empty.
    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QByteArray outStart;
        QByteArray err;
    };
    const QString dash = QStringLiteral("-");
    // The second case feeds the sample's bytes through standard input and also shows that the
    // format name is accepted in capitals. An SVG is recognised by its XML declaration alone.
    const Case cases[] = {
        {{sample, "-o", dash, "--format", "png"}, {}, 0, asFile, {}},
        {{dash, "-o", dash, "--format", "PNG"}, sampleBytes, 0, asFile, {}},
        {{sample, "-o", dash, "--format", "svg"}, {}, 0, "<?xml", {}},
        {{sample, "-o", dash},
         {},
         2,
         {},
         "macularium-cli: výstup - (standardní výstup) potřebuje --format png nebo --format svg\n"},
        {{sample, "-o", dash, "--format", "gif"},
         {},
         2,
         {},
         "macularium-cli: --format očekává png nebo svg, ne „gif“\n"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(QStringList{QStringLiteral("render")} + c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(c.outStart)) << c.arguments.join(' ').toStdString();
        // Only the PNG cases carry the whole image as their prefix; equality also rules out extra
        // bytes after it.
        if (c.outStart == asFile) {
            EXPECT_EQ(run.out, asFile);  // the same image as written to a file
        }
        EXPECT_EQ(QString::fromUtf8(run.err), QString::fromUtf8(c.err));
    }
    // A name without an extension is written in the format asked for.
    const QString bare = folder.filePath(QStringLiteral("kresba"));
    EXPECT_EQ(runCli({QStringLiteral("render"), sample, QStringLiteral("--format"),
                      QStringLiteral("png"), QStringLiteral("-o"), bare})
                  .exitCode,
              0);
    const std::vector<std::uint8_t> named = test::readBytes(bare);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(named.data()),
                         static_cast<qsizetype>(named.size())),
              asFile);
}

TEST(RenderCommand, DamagedFileIsDrawnAsReadWithStatus3) {
    QTemporaryDir folder;
    const QString damaged = test::damagedCopy(sample, folder.path());
    const QString out = folder.filePath(QStringLiteral("kresba.png"));
    const auto run = runCli({QStringLiteral("render"), damaged, QStringLiteral("-o"), out});
    // Status 3 reports the damage without holding back the image, unlike status 2, where no file
    // is written.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(QFile::exists(out));
}

// 600 observations of 0 to 20 groups, 156 kB: the reader's pieces of 64 KiB end inside records.
std::vector<std::uint8_t> archiveOfManyPieces() {
    // A fixed clock keeps the current time out of the archive, so its bytes do not change from run
    // to run.
    const test::FixedClock clock({2026, 12, 30, 9, 0});
    ObservationList list;
    for (int i = 0; i < 600; ++i) {
        Observation obs = Observation::create(clock);
        // Days stay within 1 to 28, so they exist in every month; the months count from 0. For i =
        // 30 this gives day 3, year 2020 and month 6, which is July.
        obs.date = {static_cast<std::uint16_t>(1 + i % 28),
                    static_cast<std::uint16_t>(1990 + i % 37), static_cast<std::uint16_t>(i % 12)};
        obs.time.hour = static_cast<std::int16_t>(i % 24);
        const auto pos = list.append(std::move(obs));
        // Observation 20 gets 20 groups and observation 21 none, so the record lengths keep
        // changing. The angle depends on both g and i, which makes drawings of neighbouring
        // observations differ; the distance stays at 0.04 * 19 = 0.76 or less.
        for (int g = 0; g < i % 21; ++g) {
            list.addGroup(pos, *GroupInput::fromDegrees(17.0 * g + i, 0.04 * g,
                                                        static_cast<std::uint16_t>(g + 1), 3, 1));
        }
    }
    return writeDataFile(list);
}

// render and protocol read only the observation they draw, walking the rest of the file by its
// record headers: the drawing is that of the record alone, and the warning, the exit status and
// the count of a damaged file are those of dump, which reads every record.
TEST(RenderCommand, ReadsOnlyTheChosenObservationAsTheWholeFileHasIt) {
    QTemporaryDir folder;
    const std::vector<std::uint8_t> whole = archiveOfManyPieces();
    std::vector<std::size_t> starts;
    // Collects the offset at which each record begins. The damage below is placed by these
    // offsets, so their number has to be right before any is used.
    walkRecords(whole, &starts);
    ASSERT_EQ(starts.size(), 600U);
    // The group count is the byte straight after the record's signature. Only that byte changes,
    // so the file keeps its length.
    const auto damagedAt = [&](std::size_t record, std::uint8_t groups) {
        std::vector<std::uint8_t> bytes = whole;
        bytes[starts[record] + RecordLayout::signatureBytes] = groups;
        return bytes;
    };
    const auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(whole.begin(),
                                         whole.begin() + static_cast<std::ptrdiff_t>(size));
    };
    const std::vector<std::vector<std::uint8_t>> files = {
        whole,
        cut(65536),              // a record cut short right at a piece's end
        cut(65536 + 1),          //
        cut(starts[599] + 30),   // the last record cut before its date and time
        cut(starts[599] + 200),  // the last record cut short
        cut(starts[300] + 2),    // inside a signature
        damagedAt(250, 21),      // too many groups
        damagedAt(0, 200),       // the first record unreadable: no observation
    };
    const QString file = folder.filePath(QStringLiteral("archiv.zor"));
    const QString alone = folder.filePath(QStringLiteral("jeden.zor"));
    // The same two paths are overwritten on every round, so each command has to run before the
    // next file is written.
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(f);
        test::writeBytes(file, files[f]);
        const auto dump = runCli({QStringLiteral("dump"), file});
        // Numbers are checked against the records the walk finds in this variant, not against the
        // 600 of the undamaged archive.
        std::vector<std::size_t> kept;
        walkRecords(files[f], &kept);
        // Covers the first record, one in the middle that only some of the files still hold, the
        // last one found and one past it. 0 stands for leaving --index out.
        for (const std::size_t number :
             {std::size_t{1}, std::size_t{299}, kept.size(), kept.size() + 1, std::size_t{0}}) {
            SCOPED_TRACE(number);
            QStringList arguments = {QStringLiteral("render"),   file,
                                     QStringLiteral("--format"), QStringLiteral("svg"),
                                     QStringLiteral("-o"),       QStringLiteral("-")};
            if (number != 0) {
                arguments << QStringLiteral("--index") << QString::number(number);
            }
            const auto run = runCli(arguments);
            // Without --index the last record found is drawn. In a file with no observation that
            // gives 0, which is refused just like a number past the end.
            const std::size_t chosen = number == 0 ? kept.size() : number;
            if (chosen == 0 || chosen > kept.size()) {
                EXPECT_EQ(run.exitCode, 2);
                // The damage warning comes first and the refusal follows it, so dump's text is
                // only the beginning here. Status 2 takes precedence over the status 3 of a
                // damaged file.
                EXPECT_TRUE(run.err.startsWith(dump.err)) << run.err.toStdString();
                EXPECT_TRUE(run.out.isEmpty());
                continue;
            }
            EXPECT_EQ(run.exitCode, dump.exitCode);
            EXPECT_EQ(run.err, dump.err);
            const std::span bytes(files[f]);
            const std::size_t start = kept[chosen - 1];
            const RecordExtent extent = recordExtent(bytes.subspan(start));
            // A damaged record is copied through to the end of the file, so the copy shows the
            // reader the same bytes after the record's start; a sound one is cut at its own
            // length.
            const std::size_t end = extent.damage ? bytes.size() : start + extent.bytes;
            test::writeBytes(alone, {bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(end)});
            // The copy holds a single record, so no index is needed to choose it. Only the drawing
            // is compared, as status and warning were settled against dump above.
            EXPECT_EQ(run.out,
                      runCli({QStringLiteral("render"), alone, QStringLiteral("--format"),
                              QStringLiteral("svg"), QStringLiteral("-o"), QStringLiteral("-")})
                          .out);
        }
    }
}

}  // namespace
}  // namespace macularium
