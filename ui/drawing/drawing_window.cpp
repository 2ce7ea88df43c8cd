#include "ui/drawing/drawing_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <new>
#include <utility>
#include <variant>

#include "astro/ephemeris.hpp"
#include "astro/reduction.hpp"
#include "astro/spot_entry.hpp"
#include "astro/yearbook.hpp"
#include "core/data_file.hpp"
#include "evaluation/data_check.hpp"
#include "evaluation/drawing_evaluation.hpp"
#include "evaluation/inter_sol.hpp"
#include "io/file_name.hpp"
#include "ui/drawing/drawing_renderer.hpp"
#include "ui/drawing/protocol_renderer.hpp"
#include "ui/drawing/scan_window.hpp"

namespace macularium::ui {

// The client area: paints the observation on display and passes the pointer to the window.
class DrawingView final : public QWidget {
 public:
    explicit DrawingView(DrawingWindow& window) : QWidget(&window), window_(window) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

 protected:
    void paintEvent(QPaintEvent*) override {
        if (window_.list_.empty()) {
            return;
        }
        QPainter painter(this);
        paintDrawing(painter, size(), window_.layout_, *window_.list_.current(),
                     window_.selectedGroup_);
    }

    void resizeEvent(QResizeEvent*) override { window_.setClientSize(size()); }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            window_.leftButtonDown(event->position().toPoint());
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            window_.rightButtonUp(event->position().toPoint());
        }
    }

    // A group's column explains itself: its values in one line.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return QWidget::event(event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const auto summary = window_.groupSummaryAt(help->pos())) {
            QToolTip::showText(help->globalPos(), *summary, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }

    // Tab and Shift+Tab are the group commands' keys; while those are off the keys do nothing.
    bool focusNextPrevChild(bool) override { return true; }

 private:
    DrawingWindow& window_;
};

namespace {

QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

const QString unsavedCaption = QStringLiteral("Chcete ztratit data?");
const QString unsavedText = QStringLiteral("Data nejsou uložena. Chcete je uložit?");
const QString warningCaption = QStringLiteral("Varování");
const QString uncheckedText = QStringLiteral("Zadaná data nejsou zcela v pořádku! Přesto uložit?");
const QString confirmCaption = QStringLiteral("Potvrzení");
const QString changedText =
    QStringLiteral("Soubor %1 byl od načtení změněn jiným programem. Přesto jej přepsat?");

}  // namespace

FileDialogSettings dataFileDialog(const QString& title, const QString& directory) {
    return {title,
            {QStringLiteral("MACULARIUM - data(*.zor)"), QStringLiteral("Všechny soubory(*.*)")},
            QStringLiteral("*.zor"),
            QStringLiteral("zor"),
            directory};
}

DrawingWindow::DrawingWindow(const DrawingServices& services, QWidget* parent)
    : QMdiSubWindow(parent), services_(services) {
    const auto obs = list_.createObservation(services_.clock);
    recomputeObservation(*obs);
    list_.setCurrent(obs);
    list_.setDataModified(true);
    setUp();
}

DrawingWindow::DrawingWindow(const DrawingServices& services, ObservationList observations,
                             const QString& folder, QWidget* parent)
    : QMdiSubWindow(parent), services_(services), list_(std::move(observations)), folder_(folder) {
    list_.setCurrent(std::prev(list_.end()));
    list_.setDataModified(false);
    setUp();
}

void DrawingWindow::setUp() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/macularium.svg")));
    setWidget(new DrawingView(*this));
    // The accelerator table is the only key binding: the system menu's Close keeps no key.
    for (QAction* action : systemMenu()->actions()) {
        action->setShortcuts({});
    }
    resize(constructionSize);
    showChanges();
}

void DrawingWindow::rememberFile(const QByteArray& path, const io::FileStamp& stamp) {
    knownFile_ = KnownFile{io::absoluteName(path), stamp};
    // By the name's bytes, as the dialog gives them back.
    const QFileInfo file(io::argumentText(knownFile_->path));
    folder_ = file.absolutePath();
    proposedName_ = file.fileName();
}

QSize DrawingWindow::sizeHint() const {
    const QMdiArea* area = mdiArea();
    return area == nullptr ? constructionSize
                           : constructionSize.boundedTo(area->viewport()->size());
}

bool DrawingWindow::handles(Command command) {
    switch (command) {
        case Command::EditGroup:
        case Command::EditGroupKey:
        case Command::AddGroup:
        case Command::DeleteGroup:
        case Command::NextGroup:
        case Command::PreviousGroup:
        case Command::EditHeader:
        case Command::EditYearbook:
        case Command::EvaluateDrawing:
        case Command::InterSol:
        case Command::CheckData:
        case Command::PrintProtocol:
        case Command::MeasureScan:
        case Command::SaveFile:
        case Command::SaveFileAs:
        case Command::NewObservation:
        case Command::DeleteObservation:
        case Command::PreviousObservation:
        case Command::NextObservation:
            return true;
        default:
            return false;
    }
}

void DrawingWindow::execute(Command command) {
    if (list_.empty()) {
        return;  // the last observation was deleted and the window is closing
    }
    switch (command) {
        case Command::EditGroup:
        case Command::EditGroupKey:
            return editSelectedGroup();
        case Command::AddGroup:
            return addGroup();
        case Command::DeleteGroup:
            return deleteSelectedGroup();
        case Command::NextGroup:
            return selectNextGroup();
        case Command::PreviousGroup:
            return selectPreviousGroup();
        case Command::EditHeader:
            return editHeader();
        case Command::EditYearbook:
            return editYearbook();
        case Command::EvaluateDrawing:
            return evaluateDrawing();
        case Command::InterSol:
            return enterInterSol();
        case Command::CheckData:
            return checkData();
        case Command::PrintProtocol:
            return printProtocol();
        case Command::MeasureScan:
            measureOnScan();
            return;
        case Command::SaveFile:
            save();
            return;
        case Command::SaveFileAs:
            saveAs();
            return;
        case Command::NewObservation:
            return newObservation();
        case Command::DeleteObservation:
            return deleteObservation();
        case Command::PreviousObservation:
            return previousObservation();
        case Command::NextObservation:
            return nextObservation();
        default:
            return;
    }
}

bool DrawingWindow::groupCommandsEnabled() const {
    return !list_.empty() && list_.current()->groupCount() > 0;
}

std::optional<QString> DrawingWindow::selectedGroupSummary() const {
    if (list_.empty() || !list_.current()->hasGroup(selectedGroup_)) {
        return std::nullopt;
    }
    return groupSummary(*list_.current(), selectedGroup_);
}

std::optional<QString> DrawingWindow::groupSummaryAt(QPoint point) const {
    const auto column = tableColumnAt(layout_, point, widget()->height());
    if (!column || list_.empty() || !list_.current()->hasGroup(static_cast<std::size_t>(*column))) {
        return std::nullopt;
    }
    return groupSummary(*list_.current(), static_cast<std::size_t>(*column));
}

void DrawingWindow::setClientSize(QSize size) {
    layout_ = DrawingLayout::forClientSize(size.width(), size.height());
    widget()->update();
}

void DrawingWindow::showChanges() {
    if (!list_.empty()) {
        setWindowTitle(drawingCaption(*list_.current()) + QStringLiteral("[*]"));
        setWindowModified(list_.dataModified());
        widget()->update();
        emit groupCommandsChanged();
    }
    // Also once the last observation is gone, so that views of the chain let go of it before the
    // window closes.
    emit observationsChanged();
}

void DrawingWindow::editGroup(std::size_t index) {
    const auto obs = list_.current();
    const auto input =
        services_.prompter.editSpot(this, spotDialogValuesOf(obs->group(index), obs->radius));
    if (input) {
        storeGroup(list_, obs, index, *input);
        dataCheckPassed_ = false;
    }
    showChanges();
}

void DrawingWindow::editSelectedGroup() {
    if (list_.current()->hasGroup(selectedGroup_)) {
        editGroup(selectedGroup_);
    }
}

void DrawingWindow::addGroup() {
    const auto obs = list_.current();
    enterNewGroup(newSpotDialogValues(obs->groupCount(), obs->radius));
}

void DrawingWindow::addGroupAt(double positionAngle, double distance) {
    const auto obs = list_.current();
    SpotDialogValues values = newSpotDialogValues(obs->groupCount(), obs->radius);
    const auto q = Real48::fromDouble(positionAngle);
    const auto vz = Real48::fromDouble(distance);
    if (!q || !vz) {
        return;
    }
    values.q = *q;
    values.vz = *vz;
    enterNewGroup(values);
}

void DrawingWindow::moveGroup(std::size_t index, double positionAngle, double distance) {
    const auto obs = list_.current();
    const auto q = Real48::fromDouble(positionAngle);
    const auto vz = Real48::fromDouble(distance);
    if (!obs->hasGroup(index) || !q || !vz) {
        return;
    }
    const SpotGroup& group = obs->group(index);
    storeGroup(list_, obs, index, {*q, *vz, group.number, group.spots, group.centralSpots});
    dataCheckPassed_ = false;
    showChanges();
}

void DrawingWindow::enterNewGroup(const SpotDialogValues& values) {
    const auto obs = list_.current();
    if (obs->groupCount() >= Observation::maxGroups) {
        return;
    }
    const auto input = services_.prompter.editSpot(this, values);
    if (input) {
        appendGroup(list_, obs, *input);
    }
    selectedGroup_ = obs->groupCount();
    dataCheckPassed_ = false;
    showChanges();
}

void DrawingWindow::deleteSelectedGroup() {
    const auto obs = list_.current();
    if (!obs->hasGroup(selectedGroup_)) {
        return;
    }
    if (services_.prompter.confirmDeleteSpot(this)) {
        list_.deleteGroup(obs, selectedGroup_);
        dataCheckPassed_ = false;
    }
    selectedGroup_ = std::min(selectedGroup_, obs->groupCount());
    showChanges();
}

void DrawingWindow::selectNextGroup() {
    const std::size_t count = list_.current()->groupCount();
    selectedGroup_ =
        selectedGroup_ + 1 > count ? std::min<std::size_t>(1, count) : selectedGroup_ + 1;
    showChanges();
}

void DrawingWindow::selectPreviousGroup() {
    const std::size_t count = list_.current()->groupCount();
    selectedGroup_ = selectedGroup_ <= 1 || selectedGroup_ > count ? count : selectedGroup_ - 1;
    showChanges();
}

void DrawingWindow::leftButtonDown(QPoint point) {
    const auto column = tableColumnAt(layout_, point, widget()->height());
    if (column && !list_.empty() && list_.current()->hasGroup(static_cast<std::size_t>(*column))) {
        selectedGroup_ = static_cast<std::size_t>(*column);
        showChanges();
    }
}

void DrawingWindow::rightButtonUp(QPoint point) {
    const auto column = tableColumnAt(layout_, point, widget()->height());
    if (!column || *column < 1 || list_.empty()) {
        return;
    }
    const auto index = static_cast<std::size_t>(*column);
    const auto obs = list_.current();
    if (index == selectedGroup_ && obs->hasGroup(index)) {
        editGroup(index);
    } else if (obs->hasGroup(index) && obs->hasGroup(selectedGroup_)) {
        selectedGroup_ = index;
        showChanges();
    }
}

void DrawingWindow::editHeader() {
    const auto obs = list_.current();
    const auto entry = services_.prompter.editHeader(this, *obs, services_.observers);
    if (entry) {
        list_.setHeader(obs, entry->date, entry->time, entry->radius, entry->sidcConditions,
                        entry->ispConditions);
        obs->observer = entry->observer;
        recomputeObservation(*obs);
        dataCheckPassed_ = false;
    }
    showChanges();
}

void DrawingWindow::editYearbook() {
    const auto obs = list_.current();
    const auto values = services_.prompter.editYearbook(this, *obs);
    if (values) {
        interpolateYearbook(*obs, values->dayStart, values->nextDay);
    }
    showChanges();
}

void DrawingWindow::evaluateDrawing() {
    services_.prompter.showMessage(
        this, qtext(evaluationCaption),
        qtext(evaluationReport(macularium::evaluateDrawing(*list_.current()))), MessageKind::Plain);
}

void DrawingWindow::enterInterSol() {
    const auto obs = list_.current();
    const auto counts = services_.prompter.editInterSol(this, interSolCountsOf(*obs));
    if (counts) {
        storeInterSol(*obs, *counts);
        list_.setDataModified(true);
        dataCheckPassed_ = false;
        showChanges();
        services_.prompter.showMessage(this, qtext(ispIndexCaption),
                                       qtext(ispIndexMessage(obs->ispIndex)), MessageKind::Plain);
    }
}

void DrawingWindow::checkData() {
    const DataCheck check = macularium::checkData(*list_.current());
    services_.prompter.showMessage(this, qtext(dataCheckCaption), qtext(check.report),
                                   MessageKind::Plain);
    if (check.passed) {
        dataCheckPassed_ = true;
    }
}

void DrawingWindow::printProtocol() {
    const Observation& obs = *list_.current();
    const double radius = obs.radius.toDouble();
    const auto page = protocolPageLayout(radius);
    if (!page) {
        services_.prompter.showMessage(this, QStringLiteral("Protokol"),
                                       protocolRadiusMessage(radius), MessageKind::Warning);
        return;
    }
    services_.protocols.print(this, obs, *page);
}

ScanWindow* DrawingWindow::measureOnScan() {
    const bool opened = scanWindow_ == nullptr;
    if (opened) {
        scanWindow_ = new ScanWindow(*this);
    }
    scanWindow_->show();
    scanWindow_->raise();
    scanWindow_->activateWindow();
    if (opened && !scanPath()) {
        scanWindow_->chooseScan();
    }
    return scanWindow_;
}

std::optional<QString> DrawingWindow::scanPath() const {
    const auto found = scans_.find(scanKeyOf(*list_.current()));
    return found == scans_.end() ? std::nullopt : std::optional(found->second);
}

void DrawingWindow::setScanPath(const QString& path) {
    scans_[scanKeyOf(*list_.current())] = QFileInfo(path).absoluteFilePath();
}

void DrawingWindow::readScans(const QByteArray& dataFile) {
    const auto read = services_.files.read(sidecarPathOf(dataFile));
    if (const auto* file = std::get_if<io::ReadFile>(&read)) {
        const QDir folder = QFileInfo(io::argumentText(io::absoluteName(dataFile))).absoluteDir();
        for (const auto& [key, path] : readSidecar(file->bytes)) {
            scans_[key] = QDir::cleanPath(folder.absoluteFilePath(path));
        }
    }
}

bool DrawingWindow::confirmUncheckedData() {
    if (!dataCheckPassed_) {
        checkData();
    }
    return dataCheckPassed_ || services_.prompter.askYesNo(this, warningCaption, uncheckedText,
                                                           Answer::Yes) == Answer::Yes;
}

bool DrawingWindow::save() {
    if (fileName_.isEmpty() || fileName_ == "*.zor") {
        return saveAs();
    }
    return confirmUncheckedData() && writeTo(fileName_);
}

bool DrawingWindow::saveAs() {
    if (!confirmUncheckedData()) {
        return false;
    }
    FileDialogSettings dialog = dataFileDialog(QStringLiteral("Uložení dat"), folder_);
    if (!proposedName_.isEmpty()) {
        dialog.initialName = proposedName_;
    }
    const auto name = services_.prompter.chooseSaveFile(this, dialog);
    if (!name) {
        return false;
    }
    const QByteArray path = io::nameBytes(*name);
    // Only a file is offered for overwriting: saving onto a folder or a device fails and says why.
    if (io::isRegularFile(path) &&
        services_.prompter.askYesNoCancel(this, QStringLiteral("Varování! Přepsat soubor?"),
                                          QStringLiteral("Soubor již existuje! Chcete jej "
                                                         "přepsat?"),
                                          Answer::No) != Answer::Yes) {
        return false;
    }
    if (!writeTo(path)) {
        return false;
    }
    fileName_ = path;  // folder and name to offer next were taken when it was written
    return true;
}

// The file this window knows, now different: another program wrote or replaced it. A file that
// is gone is no loss.
bool DrawingWindow::changedByAnotherProgram(const QByteArray& path) const {
    const auto now = io::FileStore::stampOf(path);
    if (!knownFile_ || !now) {
        return false;
    }
    const io::FileStamp& then = knownFile_->stamp;
    const bool sameFile = io::absoluteName(path) == knownFile_->path ||
                          (now->device == then.device && now->inode == then.inode);
    return sameFile && *now != then;
}

bool DrawingWindow::writeTo(const QByteArray& path) {
    const QString shown = io::shownName(path);
    if (changedByAnotherProgram(path) &&
        services_.prompter.askYesNo(this, warningCaption, changedText.arg(shown), Answer::No) !=
            Answer::Yes) {
        return false;
    }
    std::variant<io::FileStamp, QString> saved;
    try {
        const std::vector<std::uint8_t> bytes = writeDataFile(list_);
        saved = services_.files.save(
            path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    } catch (const std::bad_alloc&) {
        saved = io::czechFileError(ENOMEM);  // the window keeps its data and stays modified
    }
    if (const auto* reason = std::get_if<QString>(&saved)) {
        services_.prompter.showMessage(
            this, QStringLiteral("Chyba"),
            QStringLiteral("Soubor %1 nelze uložit: %2").arg(shown, *reason), MessageKind::Error);
        return false;
    }
    rememberFile(path, std::get<io::FileStamp>(saved));
    list_.setDataModified(false);
    showChanges();
    saveScansBeside(path);
    emit savedTo(path);
    return true;
}

// The scans' paths beside the data, relative to its folder; the data is saved already.
void DrawingWindow::saveScansBeside(const QByteArray& path) {
    if (scans_.empty()) {
        return;
    }
    const QDir folder = QFileInfo(io::argumentText(io::absoluteName(path))).absoluteDir();
    ScanPaths relative;
    for (const auto& [key, scan] : scans_) {
        relative[key] = folder.relativeFilePath(scan);
    }
    const QByteArray sidecar = sidecarPathOf(path);
    const auto saved = services_.files.save(sidecar, sidecarBytes(relative));
    if (const auto* reason = std::get_if<QString>(&saved)) {
        services_.prompter.showMessage(
            this, QStringLiteral("Chyba"),
            QStringLiteral("Seznam skenů %1 nelze uložit: %2").arg(io::shownName(sidecar), *reason),
            MessageKind::Warning);
    }
}

bool DrawingWindow::canClose() {
    if (!list_.dataModified()) {
        return true;
    }
    // The question names no file: the window it is about comes to the front first.
    if (QMdiArea* area = mdiArea()) {
        if (isMinimized()) {
            showNormal();
        }
        area->setActiveSubWindow(this);
    }
    raise();
    // "Ano" saves: it is the answer that loses nothing.
    switch (services_.prompter.askYesNoCancel(this, unsavedCaption, unsavedText, Answer::Yes)) {
        case Answer::Yes:
            save();
            break;
        case Answer::No:
            list_.setDataModified(false);
            break;
        case Answer::Cancel:
            return false;
    }
    return !list_.dataModified();
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    if (!closingUnasked_ && !canClose()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

// Another observation on display: no group of it is selected yet.
void DrawingWindow::showObservation(ObservationList::Position obs) {
    list_.setCurrent(obs);
    selectedGroup_ = 0;
    dataCheckPassed_ = false;
    showChanges();
}

void DrawingWindow::newObservation() {
    const auto obs = list_.createObservation(services_.clock, std::prev(list_.end()));
    recomputeObservation(*obs);
    list_.setDataModified(true);
    showObservation(obs);
}

void DrawingWindow::deleteObservation() {
    const QString question = QStringLiteral("Chcete opravdu smazat pozorování %1?")
                                 .arg(observationMoment(*list_.current()));
    if (services_.prompter.askYesNo(this, confirmCaption, question, Answer::No) != Answer::Yes) {
        return;
    }
    const auto doomed = list_.current();
    const auto next = std::next(doomed);
    const auto successor = next != list_.end()      ? next
                           : doomed == list_.head() ? list_.end()
                                                    : std::prev(doomed);
    list_.destroyObservation(doomed);
    list_.setDataModified(true);
    if (list_.empty()) {
        showChanges();
        closingUnasked_ = true;
        close();
        return;
    }
    showObservation(successor);
}

void DrawingWindow::previousObservation() {
    const auto obs = list_.current();
    if (obs != list_.head()) {
        showObservation(std::prev(obs));
    }
}

void DrawingWindow::showObservationAt(std::size_t index) {
    if (index >= list_.size()) {
        return;
    }
    const auto obs = std::next(list_.begin(), static_cast<std::ptrdiff_t>(index));
    if (obs != list_.current()) {
        showObservation(obs);
    }
}

void DrawingWindow::nextObservation() {
    const auto next = std::next(list_.current());
    if (next != list_.end()) {
        showObservation(next);
    }
}

}  // namespace macularium::ui
