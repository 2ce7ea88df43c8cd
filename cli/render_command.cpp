/*
 * Renders the drawing of one observation to a PNG or SVG image. Both formats share paint(), so
 * they show the same layout and differ only in the device painted on. Each is built whole in
 * memory and handed over as bytes, so a failed rendering does not reach the output file.
 * runPaintingProgram provides the GUI application for this command and for protocol, and picks
 * between them.
 */
#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <new>
#include <optional>
#include <string_view>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "io/file_name.hpp"
#include "render/drawing_renderer.hpp"
#include "render/finished_painting.hpp"

namespace macularium::cli {

namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray& data) {
    return {data.begin(), data.end()};
}

// The drawing as the window shows it in a client area of that size, with no group selected.
void paint(QPaintDevice& device, QSize size, const Observation& obs) {
    render::paintFinished(device, [size, &obs](QPainter& painter) {
        render::paintDrawing(painter, size,
                             render::DrawingLayout::forClientSize(size.width(), size.height()), obs,
                             0);
    });
}

QByteArray pngOf(QSize size, const Observation& obs) {
    QImage image(size, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null instead of throwing, so a huge --size shows
    // up here. The pixels of a new image are uninitialised until paint() fills them.
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    paint(image, size, obs);
    QByteArray data;
    // The buffer writes straight into data and keeps a pointer to it. Declared after data, it is
    // destroyed first.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Only the memory can fail a PNG written into memory.
    if (!image.save(&buffer, "PNG")) {
        throw std::bad_alloc();
    }
    return data;
}

QByteArray svgOf(QSize size, const Observation& obs) {
    QByteArray data;
    QBuffer buffer(&data);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size, view box and title must be set before painting starts, as QSvgGenerator refuses to
    // change size and view box while it is generating. A view box equal to the size makes one
    // drawing unit one pixel, as in the PNG.
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(render::drawingCaption(obs));
    paint(svg, size, obs);
    // The generator returns no error from writing, so empty output is taken as the sign of
    // failure. The test has to follow paint(), since the document is written during painting.
    if (data.isEmpty()) {
        throw std::bad_alloc();
    }
    return data;
}

int runRender(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor"));
    const QCommandLineOption index = indexOption();
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("velikost obrázku (výchozí 480x480)"),
                                  QStringLiteral("ŠxV"), QStringLiteral("480x480"));
    const QCommandLineOption output = imageOutputOption();
    const QCommandLineOption format = imageFormatOption();
    parser.addOptions({index, size, output, format});
    const QStringList files = parseCommand(parser, QStringLiteral("render"), arguments);
    if (files.size() != 1 || !parser.isSet(output)) {
        throw CliError{
            QStringLiteral("render očekává jeden soubor a výstup: render FILE "
                           "[--index N] [--size ŠxV] [--format png|svg] -o OUT")};
    }
    const QString out = parser.value(output);
    const bool png =
        isPngOutput(out, parser.isSet(format) ? std::optional(parser.value(format)) : std::nullopt);
    const QSize imageSize = sizeOption(parser.value(size), QSize(1, 1));

    const OneObservation one = loadOneObservation(
        files[0], parser.isSet(index) ? std::optional(parser.value(index)) : std::nullopt);
    // The image is made before writeFileAtomically is entered, and only in the format asked for.
    writeFileAtomically(out, bytesOf(png ? pngOf(imageSize, one.obs) : svgOf(imageSize, one.obs)));
    return one.exitStatus;
}

}  // namespace

int runPaintingProgram(int& argc, char* argv[]) {
    // Fonts and painting need a GUI application; it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietQtNotices();
    return runGuarded(argc, argv, 2, [&argc, argv](const QStringList& arguments) {
        QGuiApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("macularium-cli"));
        requireImageThreads();
        // main() calls this for two commands, so whatever is not protocol is render.
        return std::string_view(argv[1]) == "protocol" ? runProtocol(arguments)
                                                       : runRender(arguments);
    });
}

}  // namespace macularium::cli
