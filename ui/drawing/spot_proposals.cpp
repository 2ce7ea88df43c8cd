/*
 * Turns the spots found on a scan into proposed groups shown in a list, where the observer
 * accepts, rejects, merges or splits them. The found spots pass through the current frame to
 * points of the disk, are clustered by angular distance, and are kept as lists of spots, so
 * positions are worked out again from the frame whenever a row is drawn. Every change of the
 * groups, the frame or the central circle ends in showGroups, which rebuilds the list and emits
 * proposalsChanged. Rows of the list and indices into groups_ are the same numbers, so the two
 * have to change together. Accepting is the one action that writes to the document.
 */
#include "ui/drawing/spot_proposals.hpp"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astro/reduction.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {

namespace {

constexpr double degree = std::numbers::pi / 180.0;
constexpr double defaultDistance = 10.0;  // degrees
// Split, a group is grouped again at this part of the distance, down to the smallest.
constexpr double splitFactor = 0.5;
constexpr double smallestDistance = 0.1;  // degrees

}  // namespace

// The reduction runs on a throwaway observation that carries only the ephemeris and this one
// group, so the real observation stays untouched. The distance goes into vz as a fraction of the
// disk's radius. A value that Real48 cannot hold becomes zero.
SpotGroup reducedAt(const Observation& obs, const DrawingPosition& position) {
    Observation probe;
    probe.ephemNow = obs.ephemNow;
    SpotGroup group;
    group.q = Real48::fromDouble(position.positionAngle).value_or(Real48{});
    group.vz = Real48::fromDouble(position.distance).value_or(Real48{});
    probe.groups.push_back(group);
    // Groups are numbered from 1 here, while the vector read back below counts from 0.
    reduceGroup(probe, 1);
    return probe.groups[0];
}

// Treats the disk as a unit sphere seen from the front, z towards the viewer, and walks round the
// circle in 96 steps of 3.75 degrees. Both t = 0 and the full turn are visited, so a wholly
// visible circle comes back as one closed piece.
std::vector<std::vector<DiskPoint>> circleOnSphere(const DiskPoint& centre, double angle) {
    const double x = centre.x;
    const double y = centre.y;
    // Rounding can put a point on the limb slightly outside the unit circle; the clamp then gives
    // z = 0 instead of the root of a negative number.
    const double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
    // Two directions square to the centre and to each other.
    const double across = std::hypot(x, y);
    // At the middle of the disk the tangent direction is undefined and the division would be by
    // zero, so the x axis stands in. For a centre at (0.6, 0), z is 0.8, e1 is (0, 1, 0) and e2,
    // the cross product of centre and e1, is (-0.8, 0, 0.6).
    const double e1[3] = {across > 1e-9 ? -y / across : 1.0, across > 1e-9 ? x / across : 0.0, 0.0};
    const double e2[3] = {y * e1[2] - z * e1[1], z * e1[0] - x * e1[2], x * e1[1] - y * e1[0]};
    constexpr int steps = 96;
    std::vector<std::vector<DiskPoint>> pieces(1);
    for (int k = 0; k <= steps; ++k) {
        const double t = 2.0 * std::numbers::pi * k / steps;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double px = c * x + s * (std::cos(t) * e1[0] + std::sin(t) * e2[0]);
        const double py = c * y + s * (std::cos(t) * e1[1] + std::sin(t) * e2[1]);
        const double pz = c * z + s * (std::cos(t) * e1[2] + std::sin(t) * e2[2]);
        // Points with negative z lie behind the limb. With the centre at (0.6, 0) and an angle of
        // 60 degrees, z is about 0.4 + 0.52 sin t, so the circle is hidden round t = 270 degrees
        // and comes back as two pieces that meet at the start point.
        if (pz >= 0.0) {
            pieces.back().push_back({px, py});
        } else if (!pieces.back().empty()) {
            // Opened only when the last piece has points, so a run of hidden steps starts one new
            // piece, not one per step.
            pieces.emplace_back();
        }
    }
    // A single point draws no line, and a circle that ends hidden leaves an empty last piece.
    std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
    return pieces;
}

SpotProposals::SpotProposals(ObservationDocument& document, QWidget& parent)
    : QWidget(&parent), document_(document) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    distance_ = new QDoubleSpinBox(this);
    distance_->setRange(1.0, 90.0);
    distance_->setDecimals(1);
    distance_->setSingleStep(1.0);
    distance_->setSuffix(QStringLiteral("°"));
    distance_->setValue(defaultDistance);
    distance_->setToolTip(
        QStringLiteral("Největší úhlová vzdálenost sousedních skvrn jedné skupiny na Slunci"));
    form->addRow(QStringLiteral("&Vzdálenost skvrn:"), distance_);
    layout->addLayout(form);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list_, 1);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    layout->addWidget(note_);
    auto* grid = new QGridLayout;
    const std::pair<QString, void (SpotProposals::*)()> actions[] = {
        {QStringLiteral("&Přijmout"), &SpotProposals::acceptSelected},
        {QStringLiteral("&Zamítnout"), &SpotProposals::rejectSelected},
        {QStringLiteral("&Sloučit"), &SpotProposals::mergeSelected},
        {QStringLiteral("&Rozdělit"), &SpotProposals::splitSelected},
    };
    int place = 0;
    for (const auto& [name, act] : actions) {
        auto* button = new QPushButton(name, this);
        connect(button, &QPushButton::clicked, this, act);
        grid->addWidget(button, place / 2, place % 2);
        buttons_.push_back(button);
        ++place;
    }
    layout->addLayout(grid);
    // Connected after the default value is set, so construction does not trigger a regrouping.
    connect(distance_, &QDoubleSpinBox::valueChanged, this, [this] { regroup(); });
    connect(list_, &QListWidget::itemSelectionChanged, this, &SpotProposals::proposalsChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SpotProposals::acceptSelected);
    showGroups({});
}

void SpotProposals::propose(std::vector<scan::FoundSpot> spots, const scan::ScanFrame& frame) {
    found_ = std::move(spots);
    frame_ = frame;
    regroup();
}

// Only the placing changes: the groups keep their spots, including merges and splits made by hand,
// and the selection is read before the list is rebuilt.
void SpotProposals::setFrame(const scan::ScanFrame& frame) {
    frame_ = frame;
    showGroups(selected());
}

// The spin box holds the value within 1 to 90 degrees, and its change signal does the regrouping;
// setting the value it already has leaves the groups alone.
void SpotProposals::setDistance(double degrees) {
    distance_->setValue(degrees);
}

double SpotProposals::distance() const {
    return distance_->value();
}

void SpotProposals::setCentralRadius(std::optional<double> fraction) {
    centralRadius_ = fraction;
    showGroups(selected());
}

std::vector<ProposedGroup> SpotProposals::grouped(const std::vector<scan::FoundSpot>& spots,
                                                  double degrees) const {
    std::vector<DiskPoint> points;
    points.reserve(spots.size());
    for (const scan::FoundSpot& spot : spots) {
        points.push_back(frame_.diskPointOf(spot.centre));
    }
    std::vector<ProposedGroup> groups;
    // The clusters hold indices into points, which has the order of spots, so the same index finds
    // the spot itself.
    for (const auto& cluster : scan::clusterByLinkage(points, degrees * degree)) {
        ProposedGroup group;
        for (const std::size_t i : cluster) {
            group.spots.push_back(spots[i]);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Starts from all the found spots, so merges, splits and rejections made since are dropped, and
// the selection with them.
void SpotProposals::regroup() {
    groups_ = grouped(found_, distance());
    showGroups({});
}

DrawingPosition SpotProposals::positionOf(const ProposedGroup& group) const {
    return frame_.positionOf(scan::areaCentroid(group.spots));
}

int SpotProposals::centralCount(const ProposedGroup& group) const {
    if (!centralRadius_) {
        return 0;
    }
    // Each spot is judged by its own centre, not the group's, and one exactly on the circle counts
    // as inside. Both sides are fractions of the disk's radius.
    return static_cast<int>(
        std::count_if(group.spots.begin(), group.spots.end(), [&](const scan::FoundSpot& spot) {
            return frame_.positionOf(spot.centre).distance <= *centralRadius_;
        }));
}

QString SpotProposals::rowText(std::size_t row) const {
    const ProposedGroup& group = groups_[row];
    const DrawingPosition position = positionOf(group);
    const Observation& obs = *document_.observations().current();
    const SpotGroup reduced = reducedAt(obs, position);
    return QStringLiteral("Q %1°  VZ %2 cm  b %3°  l %4°\nskvrn %5, centrálních %6")
        .arg(position.positionAngle / degree, 0, 'f', 1)
        .arg(position.distance * obs.radius.toDouble(), 0, 'f', 2)
        .arg(reduced.b.toDouble(), 0, 'f', 1)
        .arg(reduced.l.toDouble(), 0, 'f', 1)
        .arg(group.spots.size())
        .arg(centralCount(group));
}

QString SpotProposals::noteText() const {
    return note_->text();
}

void SpotProposals::showGroups(const std::vector<std::size_t>& selection) {
    {
        // Clearing and selecting would emit a selection change for a half-filled list; listeners
        // get the one signal at the end instead.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (std::size_t row = 0; row < groups_.size(); ++row) {
            list_->addItem(QStringLiteral("%1. %2").arg(row + 1).arg(rowText(row)));
        }
        for (const std::size_t row : selection) {
            if (row < groups_.size()) {
                list_->item(static_cast<int>(row))->setSelected(true);
            }
        }
    }
    const std::size_t held =
        document_.observations().empty() ? 0 : document_.observations().current()->groupCount();
    // The subtraction is unsigned, so the count held is capped first; a full observation gives 0
    // instead of wrapping to a huge number.
    const std::size_t room = Observation::maxGroups - std::min(held, Observation::maxGroups);
    if (groups_.size() > room) {
        note_->setText(QStringLiteral("Navržené skupiny: %1; pozorování pojme ještě %2 "
                                      "(nejvýše %3 skupin).")
                           .arg(groups_.size())
                           .arg(room)
                           .arg(Observation::maxGroups));
    } else if (!groups_.empty()) {
        note_->setText(QStringLiteral("Navržené skupiny: %1.").arg(groups_.size()));
    } else {
        note_->clear();
    }
    // The buttons depend on there being groups, not on a selection, so each action has to cope
    // with nothing selected.
    for (QPushButton* button : buttons_) {
        button->setEnabled(!groups_.empty());
    }
    emit proposalsChanged();
}

// Walks the list from the top, so the rows come out ascending, which mergeSelected relies on.
std::vector<std::size_t> SpotProposals::selected() const {
    std::vector<std::size_t> rows;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected()) {
            rows.push_back(static_cast<std::size_t>(row));
        }
    }
    return rows;
}

void SpotProposals::select(const std::vector<std::size_t>& rows) {
    showGroups(rows);
}

// Groups are stored in list order until the document refuses one; that group and the later ones
// stay proposed and selected. With rows 0, 2 and 3 of four selected and row 2 refused, only row 0
// leaves, and the selection becomes the new rows 1 and 2.
void SpotProposals::acceptSelected() {
    std::vector<std::size_t> rows = selected();
    std::vector<bool> stored(groups_.size(), false);
    for (const std::size_t row : rows) {
        const ProposedGroup& group = groups_[row];
        const DrawingPosition position = positionOf(group);
        const auto count = static_cast<std::int16_t>(
            std::min<std::size_t>(group.spots.size(), std::numeric_limits<std::int16_t>::max()));
        if (!document_.addFoundGroup(position.positionAngle, position.distance, count,
                                     static_cast<std::int16_t>(centralCount(group)))) {
            break;
        }
        stored[row] = true;
    }
    std::vector<ProposedGroup> left;
    std::vector<std::size_t> stillSelected;
    // The groups are moved out only after the storing loop, so the row numbers taken at the start
    // hold throughout it.
    for (std::size_t row = 0; row < groups_.size(); ++row) {
        if (!stored[row]) {
            if (std::find(rows.begin(), rows.end(), row) != rows.end()) {
                stillSelected.push_back(left.size());
            }
            left.push_back(std::move(groups_[row]));
        }
    }
    groups_ = std::move(left);
    showGroups(stillSelected);
}

void SpotProposals::rejectSelected() {
    const std::vector<std::size_t> rows = selected();
    std::vector<ProposedGroup> left;
    for (std::size_t row = 0; row < groups_.size(); ++row) {
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
            left.push_back(std::move(groups_[row]));
        }
    }
    groups_ = std::move(left);
    showGroups({});
}

void SpotProposals::mergeSelected() {
    const std::vector<std::size_t> rows = selected();
    if (rows.size() < 2) {
        return;
    }
    ProposedGroup& into = groups_[rows.front()];
    // Runs from the last selected row back to the second, so an erase never shifts a row still to
    // be handled or the target in front of them. For rows 1, 3 and 4, row 4 is taken in and
    // erased, then row 3, and row 1 holds all the spots.
    for (auto row = rows.rbegin(); row + 1 != rows.rend(); ++row) {
        ProposedGroup& from = groups_[*row];
        into.spots.insert(into.spots.end(), from.spots.begin(), from.spots.end());
        groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(*row));
    }
    showGroups({rows.front()});
}

void SpotProposals::splitSelected() {
    const std::vector<std::size_t> rows = selected();
    std::vector<ProposedGroup> result;
    std::vector<std::size_t> parts;
    for (std::size_t row = 0; row < groups_.size(); ++row) {
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
            result.push_back(std::move(groups_[row]));
            continue;
        }
        // Grouped again at ever smaller distances until it falls apart.
        std::vector<ProposedGroup> pieces;
        // From a distance of 10 degrees the tries are 5, 2.5, 1.25 and so on down to about 0.16;
        // the first that gives more than one piece wins, so the group is cut no finer than needed.
        for (double d = splitFactor * distance(); d >= smallestDistance; d *= splitFactor) {
            pieces = grouped(groups_[row].spots, d);
            if (pieces.size() > 1) {
                break;
            }
        }
        // A single spot, or spots too close together for the smallest try, stays one group and
        // stays selected.
        if (pieces.size() <= 1) {
            parts.push_back(result.size());
            result.push_back(std::move(groups_[row]));
            continue;
        }
        for (ProposedGroup& piece : pieces) {
            // The index is taken before the push, so it names the piece's row in the new list; all
            // pieces end up selected and can be merged straight back.
            parts.push_back(result.size());
            result.push_back(std::move(piece));
        }
    }
    groups_ = std::move(result);
    showGroups(parts);
}

}  // namespace macularium::ui
