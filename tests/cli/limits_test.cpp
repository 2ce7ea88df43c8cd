// The commands that read or draw an image, under the limits a user's machine may set: too little
// memory (RLIMIT_AS in the tool's own process), a pipe in place of a file, names that are not
// UTF-8, and images whose libraries have something to say.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.hpp"
#include "tests/file_faults.hpp"

namespace macularium {
namespace {

using test::CliConditions;
using test::contentsOf;
using test::runCliBytes;

const QByteArray goodBytes = "the good picture before";
const QByteArray sampleFile = MACULARIUM_TEST_DATA_DIR "/sample.zor";

class CliLimitsTest : public testing::Test {
 protected:
    QByteArray name(const QString& file) const { return QFile::encodeName(folder.filePath(file)); }

    // A grey scan of a protocol's limb, side pixels square, as PNG.
    QByteArray scan(int side) const {
        QImage image(side, side, QImage::Format_Grayscale8);
        image.fill(230);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(20, 20, 20), 4.0));
        painter.drawEllipse(QPointF(side / 2.0 + 3.3, side / 2.0 - 7.1), side * 0.4, side * 0.4);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("sken%1.png").arg(side));
        EXPECT_TRUE(image.save(path));
        return QFile::encodeName(path);
    }

    QTemporaryDir folder;
};

// Each command at memory limits from far too little to enough: it either does its work or says
// "nedostatek paměti" with exit 2 and leaves the old output as it was; it never aborts, crashes,
// hangs or writes an empty picture. `fit` aborted on OpenCV's exception and on a thread that could
// not start, `plot` crashed and hung, `render` wrote a 0-byte PNG.
TEST_F(CliLimitsTest, TooLittleMemoryIsSaidAndNoOutputIsTouched) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limits leave";
#else
    struct Case {
        const char* command;
        std::vector<QByteArray> arguments;  // OUT is the output
        QByteArray signature;               // of the output written
    };
    const QByteArray big = scan(6000);
    const Case cases[] = {
        {"fit", {"fit", big}, "{"},
        {"render png", {"render", sampleFile, "--size", "6000x6000", "-o", "OUT.png"}, "\x89PNG"},
        {"plot butterfly",
         {"plot", sampleFile, "--kind", "butterfly", "--size", "4000x3000", "-o", "OUT.png"},
         "\x89PNG"},
        {"plot r",
         {"plot", sampleFile, "--kind", "r", "--size", "4000x3000", "-o", "OUT.png"},
         "\x89PNG"},
        {"protocol", {"protocol", sampleFile, "-o", "OUT.pdf"}, "%PDF"},
    };
    for (const Case& c : cases) {
        int refused = 0;
        int done = 0;
        for (const rlim_t mebibytes : {130UL, 160UL, 200UL, 260UL, 330UL, 420UL, 2000UL}) {
            std::vector<QByteArray> arguments = c.arguments;
            QByteArray out;
            for (QByteArray& argument : arguments) {
                if (argument.startsWith("OUT")) {
                    out = name(QString::fromLatin1(argument));
                    argument = out;
                    test::writeFile(QFile::decodeName(out), goodBytes);
                }
            }
            CliConditions limited;
            limited.memoryLimit = mebibytes << 20;
            const auto run = runCliBytes(arguments, limited);
            const std::string what = std::string(c.command) + " at " + std::to_string(mebibytes) +
                                     " MiB: " + run.err.toStdString();
            const QByteArray written = out.isEmpty() ? run.out : contentsOf(QFile::decodeName(out));
            if (run.exitCode == 2) {
                ++refused;
                EXPECT_TRUE(run.err.endsWith("nedostatek paměti\n")) << what;
                EXPECT_EQ(written, out.isEmpty() ? QByteArray() : goodBytes) << what;
            } else {
                ++done;
                EXPECT_EQ(run.exitCode, 0) << what;
                EXPECT_TRUE(written.startsWith(c.signature)) << what;
            }
        }
        // Both ways were taken: the limits reach the failure, and the last suffices.
        EXPECT_GT(refused, 0) << c.command;
        EXPECT_GT(done, 0) << c.command;
    }
#endif
}

// A pipe for each input the drawing commands read is refused at once, never waited on.
TEST_F(CliLimitsTest, APipeInPlaceOfAnInputIsRefused) {
    const QByteArray pipe = name("roura");
    ASSERT_EQ(mkfifo(pipe.constData(), 0644), 0);
    const QByteArray out = name("out.png");
    const std::vector<std::vector<QByteArray>> commands = {
        {"fit", pipe},
        {"render", pipe, "-o", out},
        {"protocol", pipe, "-o", name("out.pdf")},
        {"plot", pipe, "--kind", "r", "-o", out},
        {"plot", sampleFile, pipe, "--kind", "butterfly", "-o", out},
    };
    for (const auto& command : commands) {
        const auto run = runCliBytes(command);
        EXPECT_EQ(run.exitCode, 2) << command[0].constData();
        EXPECT_TRUE(run.err.endsWith(pipe + " nelze přečíst: není to obyčejný soubor\n"))
            << run.err.constData();
        EXPECT_FALSE(QFile::exists(QFile::decodeName(out)));
    }
}

// Names that are not UTF-8 reach the file system byte for byte: plot wrote under a mangled name
// and exited 0, fit could not find its image.
TEST_F(CliLimitsTest, PlotAndFitTakeNamesByTheirBytes) {
    const QByteArray out = QFile::encodeName(folder.path()) + "/graf\xFF%1.png";
    const QByteArray image = QFile::encodeName(folder.path()) + "/sken\xE9.png";
    const test::RemovedAtEnd removed({out, image});
    ASSERT_EQ(link(scan(800).constData(), image.constData()), 0);

    const auto plot = runCliBytes({"plot", sampleFile, "--kind", "r", "-o", out});
    EXPECT_EQ(plot.exitCode, 0) << plot.err.constData();
    struct stat status {};
    ASSERT_EQ(stat(out.constData(), &status), 0);
    EXPECT_GT(status.st_size, 1000);

    const auto fit = runCliBytes({"fit", image});
    EXPECT_EQ(fit.exitCode, 0) << fit.err.constData();
    EXPECT_TRUE(fit.out.contains("\"radius\"")) << fit.out.constData();
    const auto missing = runCliBytes({"fit", QFile::encodeName(folder.path()) + "/chyb\xED.png"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(
        missing.err.endsWith("/chyb\\xED.png nelze přečíst: soubor nebo složka "
                             "neexistuje\n"))
        << missing.err.constData();
}

QByteArray chunk(const char* type, const QByteArray& data, bool rightChecksum) {
    QByteArray bytes(4, '\0');
    qToBigEndian(static_cast<quint32>(data.size()), bytes.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(rightChecksum ? 0U : 1234U, crc.data());
    return bytes + body + crc;
}

// A TIFF of 64 x 64 grey pixels with two tags libtiff does not know.
QByteArray tiffWithUnknownTags() {
    struct Tag {
        quint16 tag;
        quint16 type;  // 3 short, 4 long
        quint32 value;
    };
    constexpr quint32 side = 64;
    const std::vector<Tag> tags = {{256, 3, side}, {257, 3, side}, {258, 3, 8},
                                   {259, 3, 1},    {262, 3, 1},    {273, 4, 0},
                                   {277, 3, 1},    {278, 3, side}, {279, 4, side * side},
                                   {40000, 4, 5},  {65000, 3, 7}};
    const auto dataOffset = static_cast<quint32>(8 + 2 + tags.size() * 12 + 4);
    QByteArray bytes("II*\0", 4);
    const auto put = [&bytes](auto value) {
        QByteArray field(sizeof value, '\0');
        qToLittleEndian(value, field.data());
        bytes += field;
    };
    put(quint32{8});
    put(static_cast<quint16>(tags.size()));
    for (const Tag& t : tags) {
        put(t.tag);
        put(t.type);
        put(quint32{1});
        if (t.type == 3) {
            put(static_cast<quint16>(t.value));
            put(quint16{0});
        } else {
            put(t.tag == 273 ? dataOffset : t.value);
        }
    }
    put(quint32{0});
    return bytes + QByteArray(side * side, '\xC8');
}

// What libpng and libtiff say of an odd file is theirs: standard error holds the tool's own line,
// or nothing.
TEST_F(CliLimitsTest, TheImageLibrariesKeepTheirMessages) {
    QByteArray png = contentsOf(QFile::decodeName(scan(400)));
    const qsizetype afterHeader = 8 + 25;
    png.insert(afterHeader, chunk("tEXt", QByteArray("Comment\0x", 9), false) +
                                chunk("iCCP", QByteArray("p\0\0garbage", 10), true));
    test::writeFile(folder.filePath("odd.png"), png);
    test::writeFile(folder.filePath("odd.tif"), tiffWithUnknownTags());
    test::writeFile(folder.filePath("broken.png"), png.left(png.size() / 2));
    struct Case {
        const char* file;
        int exitCode;
        QByteArray err;
    };
    for (const Case& c : {Case{"odd.png", 0, ""}, Case{"odd.tif", 4, "není kotouč protokolu\n"},
                          Case{"broken.png", 2, "nelze načíst"}}) {
        const auto run = runCliBytes({"fit", name(c.file)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << ": " << run.err.constData();
        EXPECT_EQ(run.err.count('\n'), c.err.isEmpty() ? 0 : 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.constData();
        EXPECT_FALSE(run.err.contains("libpng")) << run.err.constData();
        EXPECT_FALSE(run.err.contains("TIFF")) << run.err.constData();
    }
}

}  // namespace
}  // namespace macularium
