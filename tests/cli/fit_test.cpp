#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>
#include <random>

#include "tests/cli/cli_runner.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace macularium {
namespace {

using test::runCli;

struct FittedDisk {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    double quality = 0.0;
    double major = 0.0;
    double minor = 0.0;
    double angle = 0.0;
};

FittedDisk fitByCli(const QString& image) {
    const test::CliRun run = runCli({QStringLiteral("fit"), image});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json.keys(), (QStringList{"angle", "axes", "centre", "quality", "radius"}));
    const QJsonArray centre = json.value("centre").toArray();
    EXPECT_EQ(centre.size(), 2);
    const QJsonArray axes = json.value("axes").toArray();
    EXPECT_EQ(axes.size(), 2);
    return {centre.at(0).toDouble(),         centre.at(1).toDouble(),
            json.value("radius").toDouble(), json.value("quality").toDouble(),
            axes.at(0).toDouble(),           axes.at(1).toDouble(),
            json.value("angle").toDouble()};
}

TEST(FitCommand, PrintsTheDiskOfAScanInEachFormat) {
    QTemporaryDir dir;
    scan::SyntheticScan s;
    s.width = 1500;
    s.height = 1300;
    s.frame = {{{760.4, 640.8}, 520.3}, 0.4, false};
    s.noise = 6.0;
    const QImage image = scan::renderSyntheticScan(s);
    struct Case {
        const char* suffix;
        double tolerance;  // JPEG's blocks move the limb a little
    };
    for (const Case& c : {Case{"png", 0.5}, Case{"tif", 0.5}, Case{"jpg", 0.5}}) {
        const QString path = dir.filePath(QStringLiteral("scan.") + c.suffix);
        ASSERT_TRUE(image.save(path)) << c.suffix;
        const FittedDisk fit = fitByCli(path);
        EXPECT_NEAR(fit.x, 760.4, c.tolerance) << c.suffix;
        EXPECT_NEAR(fit.y, 640.8, c.tolerance) << c.suffix;
        EXPECT_NEAR(fit.radius, 520.3, c.tolerance) << c.suffix;
        EXPECT_GT(fit.quality, 0.6) << c.suffix;
        EXPECT_LE(fit.quality, 1.0) << c.suffix;
    }
}

// A scan stretched by 3 % along an axis turned 62 degrees: the ellipse, its semi-axes major first,
// the radius their mean, the angle in degrees; a limb that is neither shape is refused (exit 4).
TEST(FitCommand, PrintsTheEllipseOfAStretchedScanAndRefusesAnEgg) {
    QTemporaryDir dir;
    scan::SyntheticScan s;
    s.width = 1500;
    s.height = 1400;
    s.frame = {scan::Ellipse({752.6, 701.3}, 530.0, 530.0 / 1.03, 62.0 * std::numbers::pi / 180.0),
               0.3, false};
    s.noise = 8.0;
    const QString path = dir.filePath(QStringLiteral("stretched.jpg"));
    ASSERT_TRUE(scan::renderSyntheticScan(s).save(path));
    const test::CliRun run = runCli({QStringLiteral("fit"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonArray axes = json.value("axes").toArray();
    ASSERT_EQ(axes.size(), 2);
    EXPECT_NEAR(axes.at(0).toDouble(), 530.0, 0.5);
    EXPECT_NEAR(axes.at(1).toDouble(), 530.0 / 1.03, 0.5);
    EXPECT_NEAR(json.value("radius").toDouble(),
                0.5 * (axes.at(0).toDouble() + axes.at(1).toDouble()), 1e-9);
    EXPECT_NEAR(json.value("angle").toDouble(), 62.0, 1.0);
    EXPECT_NEAR(json.value("centre").toArray().at(0).toDouble(), 752.6, 0.5);
    EXPECT_NEAR(json.value("centre").toArray().at(1).toDouble(), 701.3, 0.5);
    EXPECT_GT(json.value("quality").toDouble(), 0.6);

    const QString eggPath = dir.filePath(QStringLiteral("egg.png"));
    ASSERT_TRUE(scan::renderEgg(1400, 500.0, 0.9).save(eggPath));
    const test::CliRun refused = runCli({QStringLiteral("fit"), eggPath});
    EXPECT_EQ(refused.exitCode, 4) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());
}

// Blank pages show no disk: exit 4. The large one, a 6,000 px square in colour, takes 144 MB,
// more than Qt allocates for an image unless told otherwise, and is read all the same.
TEST(FitCommand, RefusesWhatIsNoScan) {
    QTemporaryDir dir;
    for (const QSize size : {QSize(800, 600), QSize(6000, 6000)}) {
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(QColor(235, 230, 225));
        const QString blankPath = dir.filePath(QStringLiteral("blank.png"));
        ASSERT_TRUE(blank.save(blankPath));
        const test::CliRun none = runCli({QStringLiteral("fit"), blankPath});
        EXPECT_EQ(none.exitCode, 4) << size.width() << " " << none.err.toStdString();
        EXPECT_TRUE(none.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(none.err).contains(QStringLiteral("není kotouč protokolu")))
            << none.err.toStdString();
    }

    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(QImage(12001, 2, QImage::Format_Grayscale8).save(wide));
    const QString text = dir.filePath(QStringLiteral("text.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image\n");
    }
    struct Case {
        QStringList arguments;
        QString message;
    };
    for (const Case& c : {Case{{"fit", wide}, QStringLiteral("nejvýše 12000 bodů")},
                          Case{{"fit", text}, QStringLiteral("nelze přečíst jako obrázek")},
                          Case{{"fit", dir.filePath("missing.png")}, QStringLiteral("nelze")},
                          Case{{"fit"}, QStringLiteral("jeden obrázek")}}) {
        const test::CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.message)) << run.err.toStdString();
    }
}

TEST(FitCommand, UsageTextListsIt) {
    const test::CliRun run = runCli({QStringLiteral("--help")});
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("fit IMAGE")));
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("spots IMAGE")));
    EXPECT_TRUE(
        QString::fromUtf8(run.out).contains(QStringLiteral("4 fit nebo spots nenašel kotouč")));
}

cv::Mat matOf(QImage& image) {
    return {image.height(), image.width(), CV_8UC1, image.bits(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

// The printed protocol as a phone photographs it: turned, seen slightly askew, out of focus, lit
// from one side, with sensor noise. Its fit must land where the warp took the printed limb; the
// picture with the fit drawn on it is left in the test's build folder to be looked at.
TEST(FitCommand, FindsTheLimbOfAPhotographedProtocol) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("protocol.pdf"));
    const test::CliRun printed =
        runCli({QStringLiteral("protocol"), QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor"),
                QStringLiteral("-o"), pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    ASSERT_EQ(raster.exitCode(), 0);
    const QString pagePath = dir.filePath(QStringLiteral("page.png"));
    const FittedDisk flat = fitByCli(pagePath);
    // 150 dpi: the printed R in pixels.
    EXPECT_GT(flat.quality, 0.5);
    // The meridians that meet the limb at the poles bend it there by a fraction of a pixel: the
    // printed disk stays a circle.
    EXPECT_EQ(flat.major, flat.radius);
    EXPECT_EQ(flat.minor, flat.radius);
    EXPECT_EQ(flat.angle, 0.0);

    QImage page = QImage(pagePath).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    const cv::Mat source = matOf(page);
    const float w = static_cast<float>(source.cols);
    const float h = static_cast<float>(source.rows);
    const cv::Point2f corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const cv::Point2f seen[] = {{0.02f * w, 0.01f * h},
                                {0.985f * w, 0.025f * h},
                                {0.995f * w, 0.985f * h},
                                {0.005f * w, 0.995f * h}};
    const cv::Mat tilt = cv::getPerspectiveTransform(corners, seen);
    cv::Mat turn = cv::getRotationMatrix2D({0.5f * w, 0.5f * h}, 7.0, 1.0);
    turn.push_back(cv::Mat((cv::Mat_<double>(1, 3) << 0.0, 0.0, 1.0)));
    const cv::Mat warp = turn * tilt;
    cv::Mat photo;
    cv::warpPerspective(source, photo, warp, source.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar(90));
    cv::GaussianBlur(photo, photo, {0, 0}, 1.2);
    cv::Mat light(photo.size(), CV_32F);
    for (int y = 0; y < light.rows; ++y) {
        for (int x = 0; x < light.cols; ++x) {
            light.at<float>(y, x) = 0.55f + 0.45f * static_cast<float>(x) / w;
        }
    }
    cv::Mat lit;
    photo.convertTo(lit, CV_32F);
    lit = lit.mul(light);
    cv::Mat grain(photo.size(), CV_32F);
    cv::randn(grain, 0.0, 9.0);
    lit += grain;
    lit.convertTo(photo, CV_8U);
    QImage photoImage(photo.data, photo.cols, photo.rows, static_cast<qsizetype>(photo.step),
                      QImage::Format_Grayscale8);
    const QString photoPath = dir.filePath(QStringLiteral("photographed_protocol.png"));
    ASSERT_TRUE(photoImage.save(photoPath));

    const FittedDisk fit = fitByCli(photoPath);
    // Where the warp took the printed limb (OpenCV counts from pixel centres): the middle of it
    // and its mean distance from there. Seen askew the limb is no longer quite a circle.
    std::vector<cv::Point2f> limb;
    for (int k = 0; k < 360; ++k) {
        const double a = k * 3.14159265358979323846 / 180.0;
        limb.emplace_back(static_cast<float>(flat.x - 0.5 + flat.radius * std::cos(a)),
                          static_cast<float>(flat.y - 0.5 + flat.radius * std::sin(a)));
    }
    cv::perspectiveTransform(limb, limb, warp);
    cv::Point2d centre(0.5, 0.5);
    for (const cv::Point2f& p : limb) {
        centre += cv::Point2d(p.x, p.y) / 360.0;
    }
    double radius = 0.0;
    for (const cv::Point2f& p : limb) {
        radius += std::hypot(p.x - centre.x + 0.5, p.y - centre.y + 0.5) / 360.0;
    }
    // The askew limb is fitted to about half a percent of R; its quality at 1 px is low.
    EXPECT_NEAR(fit.x, centre.x, 0.006 * radius);
    EXPECT_NEAR(fit.y, centre.y, 0.006 * radius);
    EXPECT_NEAR(fit.radius, radius, 0.01 * radius);
    EXPECT_GT(fit.quality, 0.1);

    QImage look = photoImage.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&look);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1.5));
    painter.drawEllipse(QPointF(fit.x, fit.y), fit.radius, fit.radius);
    painter.drawLine(QPointF(fit.x - 10, fit.y), QPointF(fit.x + 10, fit.y));
    painter.drawLine(QPointF(fit.x, fit.y - 10), QPointF(fit.x, fit.y + 10));
    painter.end();
    EXPECT_TRUE(
        look.save(QStringLiteral(MACULARIUM_TEST_OUTPUT_DIR "/photographed_protocol_fit.png")));
}

}  // namespace
}  // namespace macularium
