#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "scan/scan_frame.hpp"
#include "ui/document/scan_sidecar.hpp"

class QAction;
class QDockWidget;
class QLabel;

namespace macularium::ui {

class ObservationDocument;
class ScanView;
class SpotProposals;

// "Měření na skenu": the scan of a document's observation on display with its fitted limb, the
// day's grid and the groups entered; a click in the disk enters a group there. A tool window of
// the document's view, which owns it, so it closes with it.
class ScanWindow final : public QMainWindow {
    Q_OBJECT

 public:
    // What a click on the scan does.
    enum class Tool { Spots, MoveDisk, LimbPoints, NorthMark, DriftLine, CentralCircle };

    ScanWindow(ObservationDocument& document, QWidget& owner);

    // Asks for a scan of the current observation and loads it.
    void chooseScan();
    // Loads the scan; false, after saying why, when it cannot be read. What was set on it for the
    // observation before comes back as it was, unless the file changed since (its size or time):
    // then its limb is fitted again and the user told, a limb set by hand only when the user
    // agrees. A scan with nothing set is fitted.
    bool loadScan(const QString& path);
    // The limb found again on the scan; false, after saying so, when no disk is found.
    bool fitLimb();
    void setTool(Tool tool);
    void setMirrored(bool mirrored);
    void setGridShown(bool shown);
    void moveLimb(const scan::ImagePoint& centre);
    // "Najít skvrny": the spots drawn inside the limb, proposed as groups in the list beside the
    // scan.
    void findSpots();

    // A click, a drag and the pointer's rest on the scan, in image pixels. With the spots tool a
    // click within markerReach (image pixels) of a group's marker edits that group, the nearest
    // one; elsewhere in the disk it enters a new group.
    void clickAt(const scan::ImagePoint& point, double markerReach = 8.0);
    void dragGroup(std::size_t index, const scan::ImagePoint& to);
    void hoverAt(const scan::ImagePoint& point);

    // The group whose marker is nearest a point within the distance (image pixels); 0 for none.
    std::size_t groupAt(const scan::ImagePoint& point, double distance) const;

    const QImage& image() const { return image_; }
    const scan::ScanFrame& frame() const { return frame_; }
    bool limbByHand() const { return limbByHand_; }
    const std::optional<scan::ImagePoint>& northMark() const { return northMark_; }
    const std::optional<std::pair<scan::ImagePoint, scan::ImagePoint>>& driftLine() const {
        return driftLine_;
    }
    Tool tool() const { return tool_; }
    bool gridShown() const { return gridShown_; }
    QString statusText() const;
    ObservationDocument& document() const { return document_; }
    SpotProposals& proposals() const { return *proposals_; }
    // The items that undo and redo the document's edits.
    QAction& undoAction() const { return *undoActions_.first; }
    QAction& redoAction() const { return *undoActions_.second; }

    // The document's observation on display changed: its scan, its groups or its orientation.
    void followDocument();

 private:
    void setStatus(const QString& text);
    // The limb, the north or the mirroring changed.
    void frameChanged();
    // What is set on the scan, given back after it was read again; whether it was.
    bool restore(const ScanSettings& saved, const QString& shownName);
    // The north again from the mark or the drift line it was set by, after the limb changed.
    void northFromMarks();
    // What is set on the scan, kept in the document for the list beside the data file.
    void storeSettings();

    ObservationDocument& document_;
    ScanView* view_ = nullptr;
    QLabel* status_ = nullptr;
    SpotProposals* proposals_ = nullptr;
    QDockWidget* proposalsDock_ = nullptr;
    QAction* mirrorAction_ = nullptr;
    QAction* gridAction_ = nullptr;
    std::vector<QAction*> toolActions_;
    std::pair<QAction*, QAction*> undoActions_;  // "Zpět" and "Znovu"
    QImage image_;
    QString imagePath_;
    std::optional<QString> followed_;  // the observation's scan as last followed
    scan::ScanFrame frame_;
    Tool tool_ = Tool::Spots;
    bool gridShown_ = true;
    std::vector<scan::ImagePoint> limbPoints_;
    std::optional<scan::ImagePoint> driftStart_;
    bool limbByHand_ = false;
    std::optional<scan::ImagePoint> northMark_;
    std::optional<std::pair<scan::ImagePoint, scan::ImagePoint>> driftLine_;
    std::optional<ScanFileStamp> file_;
};

}  // namespace macularium::ui
