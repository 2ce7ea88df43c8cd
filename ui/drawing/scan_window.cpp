/*
 * Measures spot groups on a scanned protocol. ScanView paints the scan with its overlays and turns
 * mouse events into image points; ScanWindow keeps the frame (limb, north, mirroring) that turns
 * those points into positions on the disk. Clicks and drags become edits of the shared
 * ObservationDocument, whose changed signal leads back through followDocument to a repaint. A limb
 * that is found or placed by hand goes through northFromMarks, storeSettings and frameChanged in
 * that order, so that the north fits the new limb before both are stored and shown.
 */
#include "ui/drawing/scan_window.hpp"

#include <QActionGroup>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>
#include <variant>

#include "astro/reduction.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "render/scan_image.hpp"
#include "scan/disk_fit.hpp"
#include "scan/opencv_work.hpp"
#include "scan/spot_finder.hpp"
#include "ui/document/observation_document.hpp"
#include "ui/document/observation_edit.hpp"
#include "ui/drawing/spot_proposals.hpp"

namespace macularium::ui {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
const QString caption = QStringLiteral("Měření na skenu");
// A group's marker on screen, with its ring's pen: a click this near it (screen pixels) hits it.
constexpr double markerOnScreen = 8.0;

// Size and modification time, by which restore tells whether the file changed since it was
// measured.
std::optional<ScanFileStamp> stampOfFile(const QString& path) {
    const auto stamp = io::FileStore::stampOf(io::nameBytes(path));
    if (!stamp) {
        return std::nullopt;
    }
    return ScanFileStamp{stamp->size, stamp->modifiedSeconds, stamp->modifiedNanoseconds};
}

QPointF qpoint(const scan::ImagePoint& p) {
    return {p.x, p.y};
}

// Worked out from the group's q and vz each time, so when the limb or the north changes, the
// groups keep their values and their markers move on the scan.
scan::ImagePoint markerOf(const scan::ScanFrame& frame, const SpotGroup& group) {
    return frame.imagePointOf(diskPointOf({group.q.toDouble(), group.vz.toDouble()}));
}

}  // namespace

// The scan, zoomed and panned: the left button acts with the window's tool, the right or middle
// one pans, the wheel zooms about the pointer.
class ScanView final : public QWidget {
 public:
    explicit ScanView(ScanWindow& window) : QWidget(&window), window_(window) {
        // Without tracking, Qt sends move events only while a button is held, and hovering would
        // show no position.
        setMouseTracking(true);
        setMinimumSize(320, 240);
    }

    QSize sizeHint() const override { return {800, 600}; }

    // The inverse of onScreen. With offset (100, 50) and zoom 0.5, the view point (200, 150) is
    // the image point (200, 200).
    scan::ImagePoint imagePointAt(QPointF at) const {
        return {(at.x() - offset_.x()) / zoom_, (at.y() - offset_.y()) / zoom_};
    }

    // The whole scan in the view, also as the window's size changes, until the user zooms or
    // pans.
    void showWhole() {
        const QImage& image = window_.image();
        whole_ = true;
        if (image.isNull()) {
            return;
        }
        // The tighter side decides: a 4000 × 3000 scan in an 800 × 500 view gets min(0.2, 0.167),
        // so the height is filled and about 67 px stay free on the left and on the right.
        zoom_ = std::min(width() / static_cast<double>(image.width()),
                         height() / static_cast<double>(image.height()));
        offset_ = {(width() - zoom_ * image.width()) / 2.0,
                   (height() - zoom_ * image.height()) / 2.0};
        update();
    }

 protected:
    void resizeEvent(QResizeEvent*) override {
        if (whole_) {
            showWhole();
        }
    }

    // Two coordinate systems are used in turn. The scan, grid, limb and proposals are drawn in
    // scan pixels under the translation and scale; after resetTransform the north mark and the
    // group markers are placed with onScreen, so that they keep their size at every zoom.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(70, 70, 70));
        const QImage& image = window_.image();
        if (image.isNull()) {
            painter.setPen(Qt::white);
            painter.drawText(rect(), Qt::AlignCenter,
                             QStringLiteral("Načtěte sken nebo fotografii protokolu."));
            return;
        }
        painter.translate(offset_);
        painter.scale(zoom_, zoom_);
        // Smoothed only when shrunk; enlarged, the scan's single pixels stay distinct.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        // Only the part on screen: a 12,000 px scan pans as smoothly as a small one.
        const QRectF visible =
            painter.transform().inverted().mapRect(QRectF(rect())) & QRectF(image.rect());
        painter.drawImage(visible, image, visible);

        const scan::ScanFrame& frame = window_.frame();
        const Observation& obs = *window_.document().observations().current();
        painter.setRenderHint(QPainter::Antialiasing);
        if (window_.gridShown()) {
            render::paintScanGrid(painter, frame, obs.ephemNow, zoom_);
        }
        QPen limb(QColor(230, 30, 30), 1.5);
        // A cosmetic pen keeps its width in screen pixels; otherwise 1.5 would be scaled too and
        // come out as 0.15 px at zoom 0.1.
        limb.setCosmetic(true);
        painter.setPen(limb);
        painter.setBrush(Qt::NoBrush);
        painter.save();
        painter.translate(qpoint(frame.limb.centre));
        // The painter wants degrees and the frame holds radians. Rotating about the limb's centre
        // lets the ellipse be drawn along the axes at the origin.
        painter.rotate(frame.limb.angle * degreesPerRadian);
        painter.drawEllipse(QPointF(0.0, 0.0), frame.limb.semiMajor, frame.limb.semiMinor);
        painter.restore();
        // The north as set: a stub out of the limb, and what it was set by.
        painter.drawLine(qpoint(frame.imagePointOf({0.0, 1.0})),
                         qpoint(frame.imagePointOf({0.0, 1.12})));
        if (const auto& line = window_.driftLine()) {
            painter.drawLine(qpoint(line->first), qpoint(line->second));
        }
        paintProposals(painter);
        painter.resetTransform();
        if (const auto& mark = window_.northMark()) {
            painter.drawEllipse(onScreen(*mark), 4.0, 4.0);
        }

        painter.setPen(QPen(QColor(0, 150, 0), 2.0));
        // Groups are counted from 1, which leaves 0 free to mean "no group" in groupAt and
        // grabbed_.
        for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
            const QPointF at = onScreen(markerOf(frame, obs.group(i)));
            painter.drawEllipse(at, markerOnScreen - 2.0, markerOnScreen - 2.0);
            painter.drawText(at + QPointF(8.0, -8.0), QString::number(obs.group(i).number));
        }
    }

    // Opens a gesture that mouseReleaseEvent closes: only there is it known whether it was a click
    // or a drag. A group can be grabbed with the Spots tool alone.
    void mousePressEvent(QMouseEvent* event) override {
        pressedAt_ = event->position();
        lastAt_ = pressedAt_;
        dragged_ = false;
        grabbed_ = 0;
        if (event->button() == Qt::LeftButton && window_.tool() == ScanWindow::Tool::Spots) {
            // The reach is meant in screen pixels and groupAt measures in scan pixels: at zoom
            // 0.25, 8 px become 32.
            grabbed_ = window_.groupAt(imagePointAt(pressedAt_), markerOnScreen / zoom_);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF at = event->position();
        const QPointF step = at - lastAt_;
        lastAt_ = at;
        // Up to 3 px across and down together still count as a click, so a small tremble does not
        // move a group. Once set, dragged_ stays set until the next press, even if the pointer
        // comes back.
        if ((at - pressedAt_).manhattanLength() > 3.0) {
            dragged_ = dragged_ || event->buttons() != Qt::NoButton;
        }
        if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
            whole_ = false;
            offset_ += step;
            update();
        } else if ((event->buttons() & Qt::LeftButton) &&
                   window_.tool() == ScanWindow::Tool::MoveDisk) {
            // The limb follows the pointer step by step, each step turned into scan pixels;
            // moveLimb therefore also brings the north and the stored settings up to date during
            // the drag.
            const scan::ImagePoint centre = window_.frame().limb.centre;
            window_.moveLimb({centre.x + step.x() / zoom_, centre.y + step.y() / zoom_});
        }
        window_.hoverAt(imagePointAt(at));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        const scan::ImagePoint at = imagePointAt(event->position());
        // A left drag that began on no group passes both branches and does nothing here; with
        // MoveDisk the move events have already done its work.
        if (grabbed_ != 0 && dragged_) {
            window_.dragGroup(grabbed_, at);
        } else if (!dragged_) {
            window_.clickAt(at, markerOnScreen / zoom_);
        }
        grabbed_ = 0;
    }

    void wheelEvent(QWheelEvent* event) override {
        // Qt reports 120 for one notch of a common wheel, which zooms by 1.25; a finer step of 30
        // zooms by about 1.06.
        const double factor = std::pow(1.25, event->angleDelta().y() / 120.0);
        const double zoom = std::clamp(zoom_ * factor, 0.02, 32.0);
        const QPointF at = event->position();
        // Taken with the old zoom, then put back under the pointer by the new offset. With the
        // pointer at x = 100, offset 0 and zoom going from 1 to 1.25, the offset becomes 100 - 125
        // = -25.
        const scan::ImagePoint fixed = imagePointAt(at);
        zoom_ = zoom;
        whole_ = false;
        offset_ = at - QPointF(fixed.x * zoom_, fixed.y * zoom_);
        update();
    }

 private:
    // The spots found, those of the groups selected in the list stronger; the distance of the
    // grouping round the first of them (or of all), and the central circle once set.
    void paintProposals(QPainter& painter) const {
        const SpotProposals& proposals = window_.proposals();
        const scan::ScanFrame& frame = window_.frame();
        const std::vector<std::size_t> selection = proposals.selected();
        QPen found(QColor(255, 130, 0), 1.5);
        found.setCosmetic(true);
        QPen chosen(QColor(210, 0, 210), 2.5);
        chosen.setCosmetic(true);
        const auto& groups = proposals.groups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const bool isChosen =
                std::find(selection.begin(), selection.end(), g) != selection.end();
            painter.setPen(isChosen ? chosen : found);
            for (const scan::FoundSpot& spot : groups[g].spots) {
                // The radius of a circle with the spot's area, and 3 screen pixels more so that
                // the ring does not cover the spot: 314 px² at zoom 0.5 gives 10 + 6 = 16 scan
                // pixels.
                const double r = std::sqrt(spot.area / std::numbers::pi) + 3.0 / zoom_;
                painter.drawEllipse(qpoint(spot.centre), r, r);
            }
        }
        if (!groups.empty()) {
            // The selection holds indices into groups, so both must come from the same state of
            // the proposals.
            const ProposedGroup& shown = groups[selection.empty() ? 0 : selection.front()];
            const DiskPoint centre = frame.diskPointOf(scan::areaCentroid(shown.spots));
            QPen reach(QColor(210, 0, 210), 1.0, Qt::DashLine);
            reach.setCosmetic(true);
            painter.setPen(reach);
            // The distance is kept in degrees and the circle wants radians. Each piece gets a
            // polyline of its own; one line through them all would also join their ends.
            for (const auto& piece :
                 circleOnSphere(centre, proposals.distance() * std::numbers::pi / 180.0)) {
                QPolygonF line;
                for (const DiskPoint& p : piece) {
                    line << qpoint(frame.imagePointOf(p));
                }
                painter.drawPolyline(line);
            }
        }
        if (const auto central = proposals.centralRadius()) {
            QPen circle(QColor(0, 110, 220), 1.5, Qt::DashLine);
            circle.setCosmetic(true);
            painter.setPen(circle);
            painter.save();
            painter.translate(qpoint(frame.limb.centre));
            painter.rotate(frame.limb.angle * degreesPerRadian);
            // The central radius is a fraction of the limb's, so it scales both half-axes and
            // keeps the limb's shape: 0.5 on 1000 × 980 px gives 500 × 490 px.
            painter.drawEllipse(QPointF(0.0, 0.0), *central * frame.limb.semiMajor,
                                *central * frame.limb.semiMinor);
            painter.restore();
        }
    }

    QPointF onScreen(const scan::ImagePoint& p) const {
        return offset_ + QPointF(p.x * zoom_, p.y * zoom_);
    }

    ScanWindow& window_;
    // Screen pixels per scan pixel; offset_ is where the scan's top left corner lies in the view.
    double zoom_ = 1.0;
    QPointF offset_;
    QPointF pressedAt_;
    QPointF lastAt_;
    bool dragged_ = false;
    bool whole_ = true;
    // The group under the last left press, counted from 1; 0 when there was none.
    std::size_t grabbed_ = 0;
};

ScanWindow::ScanWindow(ObservationDocument& document, QWidget& owner)
    : QMainWindow(&owner, Qt::Tool), document_(document) {
    // The window deletes itself when it is closed, so whoever keeps a pointer to it needs one that
    // notices, such as the drawing window's QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("%1 – %2").arg(caption, document_.shownFileName()));
    view_ = new ScanView(*this);
    setCentralWidget(view_);
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);

    QToolBar* tools = addToolBar(caption);
    tools->setMovable(false);
    tools->addAction(QStringLiteral("Načíst sken…"), this, &ScanWindow::chooseScan);
    tools->addAction(QStringLiteral("Najít kotouč"), this, &ScanWindow::fitLimb);
    tools->addAction(QStringLiteral("Najít skvrny"), this, &ScanWindow::findSpots);
    tools->addAction(QStringLiteral("Celý sken"), view_, &ScanView::showWhole);
    tools->addSeparator();
    auto* exclusive = new QActionGroup(this);
    // setTool uses the enumerator's value as the index into toolActions_, so this list must keep
    // the order of Tool's enumerators.
    const std::pair<Tool, QString> toolNames[] = {
        {Tool::Spots, QStringLiteral("Skvrny")},
        {Tool::MoveDisk, QStringLiteral("Posunout kotouč")},
        {Tool::LimbPoints, QStringLiteral("Body okraje")},
        {Tool::NorthMark, QStringLiteral("Severní značka")},
        {Tool::DriftLine, QStringLiteral("Čára V–Z")},
        {Tool::CentralCircle, QStringLiteral("Centrální kruh")},
    };
    for (const auto& [tool, name] : toolNames) {
        QAction* action = tools->addAction(name);
        action->setCheckable(true);
        exclusive->addAction(action);
        // triggered is sent for the user's choice but not for setChecked, so setTool can check the
        // action without being called again.
        connect(action, &QAction::triggered, this, [this, t = tool] { setTool(t); });
        toolActions_.push_back(action);
    }
    toolActions_.front()->setChecked(true);
    tools->addSeparator();
    mirrorAction_ = tools->addAction(QStringLiteral("Zrcadlit"));
    mirrorAction_->setCheckable(true);
    connect(mirrorAction_, &QAction::toggled, this, &ScanWindow::setMirrored);
    gridAction_ = tools->addAction(QStringLiteral("Síť"));
    gridAction_->setCheckable(true);
    // Checked before the connection is made, so setGridShown does not run during construction.
    gridAction_->setChecked(true);
    connect(gridAction_, &QAction::toggled, this, &ScanWindow::setGridShown);
    tools->addSeparator();
    // The document's edits, undone and redone as in its drawing window's menu; the buttons keep
    // short names, their tips name the edit.
    const auto [undo, redo] = createUndoActions(document_.undoStack(), this);
    undo->setIconText(QStringLiteral("Zpět"));
    redo->setIconText(QStringLiteral("Znovu"));
    tools->addAction(undo);
    tools->addAction(redo);
    undoActions_ = {undo, redo};

    proposals_ = new SpotProposals(document_, *this);
    proposalsDock_ = new QDockWidget(QStringLiteral("Navržené skupiny"), this);
    proposalsDock_->setObjectName(QStringLiteral("proposals"));
    proposalsDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    proposalsDock_->setWidget(proposals_);
    addDockWidget(Qt::RightDockWidgetArea, proposalsDock_);
    proposalsDock_->hide();
    // update is overloaded; the cast picks the form without arguments.
    connect(proposals_, &SpotProposals::proposalsChanged, view_,
            static_cast<void (QWidget::*)()>(&QWidget::update));

    connect(&document_, &ObservationDocument::changed, this, &ScanWindow::followDocument);
    resize(sizeHint());
    // Comes last because it may load a scan at once, which uses the view, the status line, the
    // mirror action and the proposals created above.
    followDocument();
}

void ScanWindow::chooseScan() {
    const auto path = document_.prompter().chooseOpenFile(
        this, {QStringLiteral("Sken protokolu"),
               {QStringLiteral("Skeny a fotografie (*.png *.jpg *.jpeg *.tif *.tiff)"),
                QStringLiteral("Všechny soubory(*.*)")},
               QString(),
               QString(),
               document_.folder()});
    if (path) {
        loadScan(*path);
    }
}

// Nothing of the window's state is touched until the new scan has been read; on failure the reason
// is shown and the method returns false.
bool ScanWindow::loadScan(const QString& path) {
    auto read = render::readScanImage(document_.files(), io::nameBytes(path));
    if (const auto* reason = std::get_if<QString>(&read)) {
        document_.prompter().showMessage(this, caption, *reason, MessageKind::Error);
        return false;
    }
    image_ = std::move(std::get<QImage>(read));
    imagePath_ = QFileInfo(path).absoluteFilePath();
    // followDocument loads any path that differs from followed_, so this is set before
    // storeSettings hands the path to the document.
    followed_ = imagePath_;
    frame_ = {};
    limbPoints_.clear();
    driftStart_.reset();
    // The earlier proposals are measured in the old scan's pixels and mean nothing on the new one.
    proposals_->propose({}, frame_);
    limbByHand_ = false;
    northMark_.reset();
    driftLine_.reset();
    file_ = stampOfFile(path);
    const auto saved = document_.scanSettings();
    // Saved settings count only for this same path. Without them, or when they hold no limb, the
    // disk is searched for; restore may also run that search itself.
    if (!saved || saved->path != imagePath_ ||
        !restore(*saved, io::shownName(io::nameBytes(path)))) {
        fitLimb();
    }
    mirrorAction_->setChecked(frame_.mirrored);
    // fitLimb stores only a limb it has found, so this call also records a scan on which the
    // search failed.
    storeSettings();
    view_->showWhole();
    return true;
}

// False only when no limb was saved, which leaves the search to loadScan. Otherwise the saved
// frame and marks are taken over first, and a changed file then decides whether the disk is
// searched for again.
bool ScanWindow::restore(const ScanSettings& saved, const QString& shownName) {
    if (!saved.limb) {
        return false;
    }
    frame_ = {*saved.limb, saved.northAngle, saved.mirrored};
    limbByHand_ = saved.limbByHand;
    northMark_ = saved.northMark;
    driftLine_ = saved.driftLine;
    if (saved.file == file_) {
        setStatus(QStringLiteral("Kotouč a sever obnoveny, jak byly nastaveny"));
        view_->update();
        return true;
    }
    const QString changed =
        QStringLiteral("Sken %1 se od posledního měření změnil (velikost nebo čas).")
            .arg(shownName);
    // A limb found by the program can be found again, but one set by hand would be lost, so the
    // user is asked; any answer but Yes keeps it.
    if (limbByHand_ &&
        document_.prompter().askYesNo(
            this, caption,
            changed + QStringLiteral(" Okraj kotouče byl zadán ručně: najít jej na skenu znovu?"),
            Answer::No) != Answer::Yes) {
        view_->update();
        return true;
    }
    if (!limbByHand_) {
        document_.prompter().showMessage(this, caption,
                                         changed + QStringLiteral(" Kotouč se proto hledá znovu."),
                                         MessageKind::Plain);
    }
    // The saved frame is already in place: if the search fails, the old limb remains, and if it
    // succeeds, the saved marks give the north for the new limb.
    fitLimb();
    return true;
}

bool ScanWindow::fitLimb() {
    if (image_.isNull()) {
        return false;
    }
    std::optional<scan::DiskFit> fit;
    try {
        // Two failures are told apart: no disk leaves fit empty, while lack of memory arrives as
        // std::bad_alloc.
        scan::runOpenCvWork([&] { fit = scan::fitDisk(render::greyPixels(image_)); });
    } catch (const std::bad_alloc&) {
        // The scan stays, with the limb where it was: it can be placed by hand.
        document_.prompter().showMessage(
            this, caption,
            QStringLiteral("Kotouč na skenu nelze hledat: %1").arg(io::czechFileError(ENOMEM)),
            MessageKind::Error);
        return false;
    }
    if (!fit) {
        // A limb set before stays for the user to correct; a new scan starts from its middle.
        if (frame_.limb.semiMajor == 0.0) {
            // For example, a 4000 × 3000 scan starts with a circle of radius 1200 about (2000,
            // 1500).
            frame_.limb = scan::Ellipse({image_.width() / 2.0, image_.height() / 2.0},
                                        0.4 * std::min(image_.width(), image_.height()));
        }
        document_.prompter().showMessage(
            this, caption,
            QStringLiteral("Na skenu se nenašel kotouč protokolu, nebo jeho okraji neodpovídá "
                           "kruh ani elipsa. Označte jeho okraj nejméně třemi body (nástroj "
                           "„Body okraje“) nebo jej posuňte."),
            MessageKind::Warning);
        // Choosing the tool also drops limb points collected before, so the marking starts afresh.
        setTool(Tool::LimbPoints);
        frameChanged();
        return false;
    }
    frame_.limb = fit->limb;
    limbByHand_ = false;
    northFromMarks();
    storeSettings();
    frameChanged();
    const scan::Ellipse& limb = fit->limb;
    QString shape = QStringLiteral("poloměr %1 px").arg(limb.radius(), 0, 'f', 1);
    if (!limb.isCircle()) {
        shape = QStringLiteral("elipsa %1 × %2 px, sklon %3°")
                    .arg(limb.semiMajor, 0, 'f', 1)
                    .arg(limb.semiMinor, 0, 'f', 1)
                    .arg(limb.angle * degreesPerRadian, 0, 'f', 1);
    }
    setStatus(QStringLiteral("Kotouč: střed %1, %2 px, %3, kvalita %4")
                  .arg(limb.centre.x, 0, 'f', 1)
                  .arg(limb.centre.y, 0, 'f', 1)
                  .arg(shape)
                  .arg(fit->quality, 0, 'f', 2));
    return true;
}

// Searches within the current limb, so the result depends on the limb being right. The spots go to
// the proposals; this method adds no group to the document.
void ScanWindow::findSpots() {
    if (image_.isNull()) {
        return;
    }
    std::vector<scan::FoundSpot> spots;
    try {
        scan::runOpenCvWork(
            [&] { spots = scan::findSpots(render::greyPixels(image_), frame_.limb); });
    } catch (const std::bad_alloc&) {
        document_.prompter().showMessage(
            this, caption, QStringLiteral("Na hledání skvrn na tomto skenu nestačí paměť."),
            MessageKind::Error);
        return;
    }
    setStatus(spots.empty() ? QStringLiteral("V kotouči se nenašly žádné skvrny.")
                            : QStringLiteral("Nalezené skvrny: %1").arg(spots.size()));
    // The vector is moved away here, so the status above had to read its size first.
    proposals_->propose(std::move(spots), frame_);
    proposalsDock_->show();
}

void ScanWindow::frameChanged() {
    proposals_->setFrame(frame_);
    view_->update();
}

// Unfinished input does not survive a choice of tool: the limb points and the first end of a drift
// line are dropped, also when the same tool is chosen again.
void ScanWindow::setTool(Tool tool) {
    tool_ = tool;
    limbPoints_.clear();
    driftStart_.reset();
    toolActions_[static_cast<std::size_t>(tool)]->setChecked(true);
}

void ScanWindow::setMirrored(bool mirrored) {
    frame_.mirrored = mirrored;
    // The action's toggled signal calls this method. Setting a state the action already has sends
    // no signal, so the two do not call each other without end.
    mirrorAction_->setChecked(mirrored);
    storeSettings();
    frameChanged();
}

void ScanWindow::setGridShown(bool shown) {
    gridShown_ = shown;
    gridAction_->setChecked(shown);
    view_->update();
}

// Moves the centre and keeps the half-axes and tilt. The limb counts as set by hand from now on,
// which makes restore ask before it searches again.
void ScanWindow::moveLimb(const scan::ImagePoint& centre) {
    frame_.limb.centre = centre;
    limbByHand_ = true;
    northFromMarks();
    storeSettings();
    frameChanged();
}

// Both arguments are in scan pixels. NorthMark, DriftLine and CentralCircle return to Spots once
// their input is complete, while LimbPoints stays so that more points can be added.
void ScanWindow::clickAt(const scan::ImagePoint& point, double markerReach) {
    if (image_.isNull()) {
        return;
    }
    switch (tool_) {
        case Tool::Spots: {
            if (const std::size_t group = groupAt(point, markerReach); group != 0) {
                // The command carries no group number, so the group has to be selected before it
                // is executed.
                document_.selectGroup(group);
                document_.execute(Command::EditGroup);
                return;
            }
            const DrawingPosition position = frame_.positionOf(point);
            // The distance is in disk radii, so 1.0 is the limb, and a click beyond it adds
            // nothing.
            if (position.distance <= 1.0) {
                document_.addGroupAt(position.positionAngle, position.distance);
            }
            return;
        }
        case Tool::MoveDisk:
            return;
        case Tool::LimbPoints:
            limbPoints_.push_back(point);
            // Nothing comes back until the points give a circle; after that each further click
            // fits all the collected points anew.
            if (const auto circle = scan::circleThrough(limbPoints_)) {
                frame_.limb = *circle;
                limbByHand_ = true;
                northFromMarks();
                storeSettings();
                frameChanged();
            }
            return;
        case Tool::NorthMark:
            northMark_ = point;
            // The north mark and the drift line replace each other, so the north has one source at
            // a time.
            driftLine_.reset();
            northFromMarks();
            storeSettings();
            setTool(Tool::Spots);
            frameChanged();
            return;
        case Tool::CentralCircle: {
            const double radius = frame_.positionOf(point).distance;
            // A click outside the limb takes the central circle away.
            proposals_->setCentralRadius(radius <= 1.0 ? std::optional(radius) : std::nullopt);
            setTool(Tool::Spots);
            return;
        }
        case Tool::DriftLine:
            // The first click only keeps the starting point; the second completes the line, and
            // setTool then clears the start for the next one.
            if (!driftStart_) {
                driftStart_ = point;
                return;
            }
            driftLine_ = {*driftStart_, point};
            northMark_.reset();
            northFromMarks();
            storeSettings();
            setTool(Tool::Spots);
            frameChanged();
            return;
    }
}

void ScanWindow::dragGroup(std::size_t index, const scan::ImagePoint& to) {
    const DrawingPosition position = frame_.positionOf(to);
    // A group dropped outside the limb stays where it was.
    if (position.distance <= 1.0) {
        document_.moveGroup(index, position.positionAngle, position.distance);
    }
}

void ScanWindow::hoverAt(const scan::ImagePoint& point) {
    if (image_.isNull()) {
        return;
    }
    const DrawingPosition position = frame_.positionOf(point);
    if (position.distance > 1.0) {
        setStatus(QStringLiteral("Mimo kotouč"));
        return;
    }
    // The reduction of a group at this place, as storing one would compute it.
    const Observation& obs = *document_.observations().current();
    const SpotGroup group = reducedAt(obs, position);
    // Angles are turned from radians to degrees, and the distance from disk radii to centimetres
    // on the protocol: 0.4 with a radius of 12.5 cm shows as 5.00 cm.
    setStatus(QStringLiteral("Q %1°   VZ %2 cm   b %3°   l %4°")
                  .arg(position.positionAngle * degreesPerRadian, 0, 'f', 1)
                  .arg(position.distance * obs.radius.toDouble(), 0, 'f', 2)
                  .arg(group.b.toDouble(), 0, 'f', 1)
                  .arg(group.l.toDouble(), 0, 'f', 1));
}

// The nearest group within the distance, or 0. The limit shrinks with each hit: with a reach of
// 32, markers 20 and 12 away give the second. Because of <=, the later of two equally near groups
// wins, which is the one painted on top.
std::size_t ScanWindow::groupAt(const scan::ImagePoint& point, double distance) const {
    const Observation& obs = *document_.observations().current();
    std::size_t nearest = 0;
    double nearestDistance = distance;
    for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
        const scan::ImagePoint at = markerOf(frame_, obs.group(i));
        const double apart = std::hypot(at.x - point.x, at.y - point.y);
        if (apart <= nearestDistance) {
            nearest = i;
            nearestDistance = apart;
        }
    }
    return nearest;
}

QString ScanWindow::statusText() const {
    return status_->text();
}

void ScanWindow::followDocument() {
    if (document_.observations().empty()) {
        return;
    }
    setWindowTitle(QStringLiteral("%1 – %2").arg(caption, document_.shownFileName()));
    // Only another observation's scan is loaded: one that cannot be read is said once.
    const std::optional<QString> path = document_.scanPath();
    if (path != followed_) {
        followed_ = path;
        // Cleared before loading, so that an observation without a readable scan does not show the
        // previous one's; the null image also makes clicks, hovering and searches do nothing.
        image_ = {};
        imagePath_.clear();
        if (path) {
            loadScan(*path);
        }
    }
    // Another observation or its groups: b and l, and the room left, as they now are.
    frameChanged();
}

void ScanWindow::setStatus(const QString& text) {
    status_->setText(text);
}

// Run after the limb or a mark changes, because the angle is worked out from the mark within the
// current frame. With neither mark the angle stays as it was.
void ScanWindow::northFromMarks() {
    if (northMark_) {
        frame_.northAngle = frame_.northAngleTowards(*northMark_);
    } else if (driftLine_) {
        frame_.northAngle = frame_.northAngleAcross(driftLine_->first, driftLine_->second);
    }
}

void ScanWindow::storeSettings() {
    // Without an image there is no measured frame to keep, and storing would put an empty path in
    // place of the observation's settings.
    if (image_.isNull() || document_.observations().empty()) {
        return;
    }
    document_.setScanSettings({imagePath_, file_, frame_.limb, limbByHand_, frame_.northAngle,
                               northMark_, driftLine_, frame_.mirrored});
}

}  // namespace macularium::ui
