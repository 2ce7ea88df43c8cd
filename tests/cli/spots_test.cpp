/*
 * Draws an artificial protocol with known spots, runs the spots command on the saved image and
 * reads the JSON it prints. The fixture prepares the image anew for each test; the tests then vary
 * the direction of north, the mirroring and the grouping distance, and compare the groups found
 * with the positions drawn. Bad options give status 2, and an image without a disk gives status 4.
 */
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include "tests/cli/cli_runner.hpp"
#include "tests/scan/synthetic_drawing.hpp"

namespace macularium {
namespace {

using test::runCli;

double angleApart(double a, double b) {
    // remainder() folds the difference into -180 to 180, so angles on both sides of north come out
    // close: 359 and 1 differ by 358, which folds to -2 and gives 2.
    return std::abs(std::remainder(a - b, 360.0));
}

class SpotsCommand : public testing::Test {
 protected:
    // Two dots right of the centre with a number beside them, a ringed spot left of it.
    SpotsCommand() {
        drawing.groups = {{{{{0.5, 0.0}, 0.8, 0.0, 60}, {{0.53, 0.02}, 0.8, 0.0, 60}},
                           QStringLiteral("69"),
                           {700.0, 470.0}},
                          {{{{-0.5, 0.0}, 1.0, 2.5, 90}}, QString(), {}}};
        // ASSERT_TRUE returns from the function it stands in and cannot be used in a constructor,
        // so a failed save is recorded with EXPECT_TRUE.
        EXPECT_TRUE(scan::renderSyntheticDrawing(drawing).save(path));
    }

    // dir has to stay declared before path, whose initialiser calls it; members are initialised in
    // the order of their declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("kresba.png"));
    scan::SyntheticDrawing drawing;
};

TEST_F(SpotsCommand, PrintsTheGroupsWithTheirPositionsAsNorthAndMirroringSay) {
    struct Case {
        QStringList options;
        double right;  // Q of the group right of the centre, degrees
    };
    // North is subtracted from the angle and mirroring reverses its sign: 90 - 90 = 0, -90 is 270,
    // and -(90 - 90) is 0 again.
    for (const Case& c : {Case{{}, 90.0}, Case{{"--north", "90"}, 0.0}, Case{{"--mirror"}, 270.0},
                          Case{{"--north", "90", "--mirror"}, 0.0}}) {
        const test::CliRun run = runCli(QStringList{QStringLiteral("spots"), path} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // keys() returns the names sorted, so the expected lists are alphabetical whatever order
        // the JSON was printed in.
        EXPECT_EQ(json.keys(), (QStringList{"disk", "groups"}));
        EXPECT_EQ(json.value("disk").toObject().keys(),
                  (QStringList{"angle", "axes", "centre", "quality", "radius"}));
        const QJsonArray groups = json.value("groups").toArray();
        ASSERT_EQ(groups.size(), 2) << c.options.join(' ').toStdString();
        for (const QJsonValue& value : groups) {
            const QJsonObject group = value.toObject();
            EXPECT_EQ(group.keys(), (QStringList{"members", "q_deg", "spots", "vz"}));
            const QJsonArray members = group.value("members").toArray();
            EXPECT_EQ(group.value("spots").toInt(), members.size());
            // The x of the first member tells the two groups apart, so the test does not depend on
            // the order in which they are listed.
            const bool right = members.at(0).toArray().at(0).toDouble() > 450.0;
            // The number written beside the dots must not be counted as a spot, so the right group
            // has exactly two members.
            EXPECT_EQ(members.size(), right ? 2 : 1);
            // The left group lies opposite, at 270 + 180 = 450 in the mirrored case, which
            // angleApart folds back to 90. The middle of the two dots is slightly off the axis, by
            // about 0.01 / 0.515 or 1.1 degrees, which the limit of 1.5 allows for.
            EXPECT_LT(
                angleApart(group.value("q_deg").toDouble(), right ? c.right : c.right + 180.0), 1.5)
                << c.options.join(' ').toStdString();
            EXPECT_NEAR(group.value("vz").toDouble(), right ? 0.515 : 0.5, 0.01);
            EXPECT_EQ(members.at(0).toArray().size(), 3);
        }
    }
}

TEST_F(SpotsCommand, TheDistanceJoinsOrSeparatesGroups) {
    // Returns the number of groups found when spots closer than the given distance are joined.
    const auto groupsAt = [&](const char* distance) {
        const test::CliRun run =
            runCli({QStringLiteral("spots"), path, QStringLiteral("--distance"), distance});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object().value("groups").toArray().size();
    };
    EXPECT_EQ(groupsAt("10"), 2);
    EXPECT_EQ(groupsAt("70"), 1);   // the groups lie 60 degrees apart
    EXPECT_EQ(groupsAt("0.5"), 3);  // the two dots about 2 degrees apart
}

TEST_F(SpotsCommand, RefusesBadOptionsAndAnImageWithoutADisk) {
    // Zero, a word, an angle above 180, a "nan" that would parse as a number, and an option
    // without its value.
    for (const QStringList& bad : {QStringList{"--distance", "0"}, QStringList{"--distance", "x"},
                                   QStringList{"--distance", "181"}, QStringList{"--north", "nan"},
                                   QStringList{"--north"}}) {
        const test::CliRun run = runCli(QStringList{QStringLiteral("spots"), path} + bad);
        EXPECT_EQ(run.exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // An evenly grey image loads without trouble but shows no disk, so it gets a status of its
    // own, apart from that of bad arguments.
    QImage blank(600, 500, QImage::Format_Grayscale8);
    blank.fill(240);
    const QString blankPath = dir.filePath(QStringLiteral("prazdny.png"));
    ASSERT_TRUE(blank.save(blankPath));
    const test::CliRun none = runCli({QStringLiteral("spots"), blankPath});
    EXPECT_EQ(none.exitCode, 4);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(none.err).contains(QStringLiteral("není kotouč protokolu")));
}

}  // namespace
}  // namespace macularium
