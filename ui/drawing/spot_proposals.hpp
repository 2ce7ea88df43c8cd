#pragma once

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

#include "core/observation.hpp"
#include "scan/scan_frame.hpp"
#include "scan/spot_finder.hpp"

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace macularium::ui {

class ObservationDocument;

// The group an observation would hold at a place: its b and l computed as storing it would.
SpotGroup reducedAt(const Observation& obs, const DrawingPosition& position);

// The circle on the solar sphere of the angle (radians) round a point of the disk: its visible
// pieces as points of the disk.
std::vector<std::vector<DiskPoint>> circleOnSphere(const DiskPoint& centre, double angle);

// A group proposed from the spots found on a scan.
struct ProposedGroup {
    std::vector<scan::FoundSpot> spots;
};

// The list beside the scan of the groups proposed from the spots found on it: the observer
// accepts, rejects, merges or splits them; the accepted ones become the observation's groups, as
// Insert stores and numbers them, up to the number it holds.
class SpotProposals final : public QWidget {
    Q_OBJECT

 public:
    SpotProposals(ObservationDocument& document, QWidget& parent);

    // The spots found on the scan, grouped at the distance set, placed by the frame.
    void propose(std::vector<scan::FoundSpot> spots, const scan::ScanFrame& frame);
    // The limb, north or mirroring changed: the same groups at their new Q and VZ.
    void setFrame(const scan::ScanFrame& frame);
    // The greatest central angle between neighbours of a group, degrees: the found spots grouped
    // again.
    void setDistance(double degrees);
    double distance() const;
    // The central circle, concentric with the disk, as a fraction of its radius; nothing until
    // the observer sets one.
    void setCentralRadius(std::optional<double> fraction);
    std::optional<double> centralRadius() const { return centralRadius_; }

    const std::vector<ProposedGroup>& groups() const { return groups_; }
    std::vector<std::size_t> selected() const;
    void select(const std::vector<std::size_t>& rows);
    QString rowText(std::size_t row) const;
    QString noteText() const;

    // Q and VZ of a group's centroid of its spots' areas, and its spots in the central circle.
    DrawingPosition positionOf(const ProposedGroup& group) const;
    int centralCount(const ProposedGroup& group) const;

    void acceptSelected();
    void rejectSelected();
    void mergeSelected();
    void splitSelected();

 signals:
    void proposalsChanged();

 private:
    void regroup();
    void showGroups(const std::vector<std::size_t>& selection);
    std::vector<ProposedGroup> grouped(const std::vector<scan::FoundSpot>& spots,
                                       double degrees) const;

    ObservationDocument& document_;
    QDoubleSpinBox* distance_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<QPushButton*> buttons_;
    scan::ScanFrame frame_;
    std::vector<scan::FoundSpot> found_;
    std::vector<ProposedGroup> groups_;
    std::optional<double> centralRadius_;
};

}  // namespace macularium::ui
