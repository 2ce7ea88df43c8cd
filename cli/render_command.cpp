#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <new>
#include <optional>
#include <string_view>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "io/file_name.hpp"
#include "ui/drawing/drawing_renderer.hpp"

namespace macularium::cli {

namespace {

constexpr int maxSide = 10000;

QSize sizeOption(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const QSize size =
        match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    if (size.width() < 1 || size.height() < 1 || size.width() > maxSide ||
        size.height() > maxSide) {
        throw CliError{QStringLiteral("--size očekává ŠÍŘKAxVÝŠKA v pixelech, 1 až %1, ne „%2“")
                           .arg(QString::number(maxSide), io::shownName(text))};
    }
    return size;
}

// Whether the image is a PNG (or else an SVG): as --format says, or by the name's extension;
// standard output, "-", has none.
bool imageIsPng(const QString& out, const std::optional<QString>& format) {
    if (format) {
        if (format->compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0 &&
            format->compare(QStringLiteral("svg"), Qt::CaseInsensitive) != 0) {
            throw CliError{QStringLiteral("--format očekává png nebo svg, ne „%1“")
                               .arg(io::shownName(*format))};
        }
        return format->compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
    }
    if (out == u'-') {
        throw CliError{
            QStringLiteral("render -o - (standardní výstup) potřebuje --format png "
                           "nebo --format svg")};
    }
    const bool png = out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    if (!png && !out.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        throw CliError{QStringLiteral("výstup %1 musí končit .png nebo .svg (nebo zadejte "
                                      "--format)")
                           .arg(io::shownName(out))};
    }
    return png;
}

std::vector<std::uint8_t> bytesOf(const QByteArray& data) {
    return {data.begin(), data.end()};
}

// The drawing as the window shows it in a client area of that size, with no group selected.
void paint(QPaintDevice& device, QSize size, const Observation& obs) {
    QPainter painter(&device);
    ui::paintDrawing(painter, size, ui::DrawingLayout::forClientSize(size.width(), size.height()),
                     obs, 0);
}

QByteArray pngOf(QSize size, const Observation& obs) {
    QImage image(size, QImage::Format_RGB32);
    paint(image, size, obs);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray svgOf(QSize size, const Observation& obs) {
    QByteArray data;
    QBuffer buffer(&data);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(ui::drawingCaption(obs));
    paint(svg, size, obs);
    return data;
}

// Qt's notices about the platform (no runtime folder, no display) would break the one-line
// messages of the tool; its critical messages still come through.
QtMessageHandler qtMessages = nullptr;

void dropQtNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qtMessages(type, context, text);
    }
}

int runRender(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor"));
    const QCommandLineOption index = indexOption();
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("velikost obrázku (výchozí 480x480)"),
                                  QStringLiteral("ŠxV"), QStringLiteral("480x480"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("výsledný obrázek .png nebo .svg"),
                                    QStringLiteral("OUT"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("png nebo svg (jinak podle přípony OUT)"),
                                    QStringLiteral("FORMÁT"));
    parser.addOptions({index, size, output, format});
    const QStringList files = parseCommand(parser, QStringLiteral("render"), arguments);
    if (files.size() != 1 || !parser.isSet(output)) {
        throw CliError{
            QStringLiteral("render očekává jeden soubor a výstup: render FILE "
                           "[--index N] [--size ŠxV] [--format png|svg] -o OUT")};
    }
    const QString out = parser.value(output);
    const bool png =
        imageIsPng(out, parser.isSet(format) ? std::optional(parser.value(format)) : std::nullopt);
    const QSize imageSize = sizeOption(parser.value(size));

    const LoadedFile loaded = loadDataFile(files[0]);
    const Observation& obs =
        chosenObservation(loaded.contents.list, files[0],
                          parser.isSet(index) ? std::optional(parser.value(index)) : std::nullopt);
    writeFileAtomically(out, bytesOf(png ? pngOf(imageSize, obs) : svgOf(imageSize, obs)));
    return loaded.exitStatus();
}

}  // namespace

int runPaintingProgram(int& argc, char* argv[]) {
    // Fonts and painting need a GUI application; it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(dropQtNotices);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("macularium-cli"));
    try {
        const QStringList arguments = argumentsOf(argc, argv, 2);
        return std::string_view(argv[1]) == "protocol" ? runProtocol(arguments)
                                                       : runRender(arguments);
    } catch (const CliError& error) {
        printError(error.message);
        return exitUsage;
    } catch (const std::bad_alloc&) {
        printError(QStringLiteral("nedostatek paměti"));
        return exitUsage;
    }
}

}  // namespace macularium::cli
