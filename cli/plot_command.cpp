/*
 * Draws a chart of one or more data files and writes it as a PNG or SVG image. runPlotProgram sets
 * up Qt for drawing without a display and calls runPlot under runGuarded. runPlot checks the
 * options before it loads the files, and writes the output last, so a failure on the way leaves
 * the output untouched.
 */
#include <QApplication>
#include <QCommandLineParser>

#include <new>
#include <optional>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "plots/plot_view.hpp"

namespace macularium::cli {

namespace {

int runPlot(const QStringList& arguments) {
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("druh grafu: r nebo butterfly"),
                                  QStringLiteral("DRUH"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("velikost obrázku (výchozí 1000x600)"),
                                  QStringLiteral("ŠxV"), QStringLiteral("1000x600"));
    const QCommandLineOption output = imageOutputOption();
    const QCommandLineOption format = imageFormatOption();
    parser.addOptions({kind, size, output, format});
    const QStringList files = parseCommand(parser, QStringLiteral("plot"), arguments);
    // --kind has no default, so leaving it out gives an empty name, which fails both comparisons
    // below and ends in the usage message.
    const QString kindName = parser.value(kind);
    if (files.isEmpty() || !parser.isSet(output) ||
        (kindName != QStringLiteral("r") && kindName != QStringLiteral("butterfly"))) {
        throw CliError{QStringLiteral(
            "použití: plot FILE... --kind r|butterfly [--size ŠxV] [--format png|svg] -o OUT")};
    }
    const QString out = parser.value(output);
    const bool png =
        isPngOutput(out, parser.isSet(format) ? std::optional(parser.value(format)) : std::nullopt);
    // Smaller than this leaves no room for the axes and the legend.
    const QSize imageSize = sizeOption(parser.value(size), QSize(200, 150));
    const LoadedFiles loaded = loadDataFiles(files);
    plots::PlotView view(plots::plotOf(
        kindName == QStringLiteral("r") ? plots::PlotKind::R : plots::PlotKind::Butterfly,
        loaded.inDateOrder));
    view.resize(imageSize);
    const QByteArray image = png ? view.png() : view.svg();
    // An empty image is reported as lack of memory, before the output file is touched.
    if (image.isEmpty()) {
        throw std::bad_alloc();
    }
    writeFileAtomically(out, {image.begin(), image.end()});
    return loaded.exitStatus();
}

}  // namespace

int runPlotProgram(int& argc, char* argv[]) {
    // Qt Charts draws through Qt Widgets; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietQtNotices();
    return runGuarded(argc, argv, 2, [&argc, argv](const QStringList& arguments) {
        // Built inside the guarded call, so it outlives the PlotView, a widget that needs a
        // QApplication. Qt keeps the reference to argc, which is why argc is passed down by
        // reference from main rather than copied.
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("macularium-cli"));
        requireImageThreads();
        return runPlot(arguments);
    });
}

}  // namespace macularium::cli
