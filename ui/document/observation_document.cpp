/*
 * Holds a chain of observations with one on display, runs the editing commands on it and saves the
 * chain to a data file. An edit asks the prompter for values, copies the observation, changes the
 * chain, marks it modified and pushes both states on the undo stack; undo and redo come back
 * through putBack and then showStackState. Saving first wants a passed data check or the user's
 * consent, then guards against overwriting a damaged file or one changed by another program. Three
 * things must stay in step: the modified mark, the stack's clean index and the stamp of the known
 * file.
 */
#include "ui/document/observation_document.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <new>
#include <utility>
#include <variant>

#include "astro/load.hpp"
#include "astro/reduction.hpp"
#include "astro/yearbook.hpp"
#include "core/clock.hpp"
#include "core/data_file.hpp"
#include "evaluation/data_check.hpp"
#include "evaluation/drawing_evaluation.hpp"
#include "evaluation/inter_sol.hpp"
#include "forms/spot_entry.hpp"
#include "io/file_name.hpp"
#include "render/drawing_renderer.hpp"
#include "render/protocol_renderer.hpp"
#include "ui/dialogs/captions.hpp"

namespace macularium::ui {

namespace {

QString qtext(std::string_view utf8) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

const QString unsavedCaption = QStringLiteral("Chcete ztratit data?");
const QString unsavedText = QStringLiteral("Data nejsou uložena. Chcete je uložit?");
const QString uncheckedText = QStringLiteral("Zadaná data nejsou zcela v pořádku! Přesto uložit?");
const QString confirmCaption = QStringLiteral("Potvrzení");
const QString changedText =
    QStringLiteral("Soubor %1 byl od načtení změněn jiným programem. Přesto jej přepsat?");
const QString damagedText = QStringLiteral(
    "Soubor %1 je poškozený a načetla se jen jeho část (%2 z %3 bajtů). Uložením se nenačtená "
    "část ztratí. Přesto přepsat?");
const QString keptText = QStringLiteral("Poškozený soubor zůstal zachován vedle nového jako %1.");

// The name without its ".zor", as the names made from it end in ".zor" again.
QString stemOf(const QString& fileName) {
    // Four characters are the length of ".zor", so "a.zor" and "a.ZOR" both give "a", while
    // "a.dat" stays whole.
    return fileName.endsWith(QStringLiteral(".zor"), Qt::CaseInsensitive) ? fileName.chopped(4)
                                                                          : fileName;
}

// The local date of the clock's instant, as RRRRMMDD.
QString dateStamp(const Clock& clock) {
    const UtcDateTime now = clock.nowUtc();
    const QDateTime utc(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute),
                        QTimeZone::utc());
    // The conversion comes before the date is taken, as the local day can differ: 23:30 UTC is
    // already the next day one hour to the east.
    return utc.toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
}

// Where Save as proposes to put what was read of a damaged file: beside it, a name not taken.
QString freeNameBeside(const QFileInfo& damaged) {
    const QString stem = stemOf(damaged.fileName()) + QStringLiteral("-cast");
    QString name = stem + QStringLiteral(".zor");
    // Counting starts at 2 because the plain name is the first: for "a.zor" the tries are
    // "a-cast.zor", "a-cast-2.zor", "a-cast-3.zor".
    for (int n = 2; damaged.dir().exists(name); ++n) {
        name = QStringLiteral("%1-%2.zor").arg(stem, QString::number(n));
    }
    return name;
}

}  // namespace

FileDialogSettings dataFileDialog(const QString& title, const QString& directory) {
    return {title,
            {QStringLiteral("MACULARIUM - data(*.zor)"), QStringLiteral("Všechny soubory(*.*)")},
            QStringLiteral("*.zor"),
            QStringLiteral("zor"),
            directory};
}

// A new document starts with one observation already in the chain and counts as modified, so
// closing it at once still asks about saving.
ObservationDocument::ObservationDocument(const DrawingServices& services) : services_(services) {
    connect(&undoStack_, &QUndoStack::indexChanged, this, &ObservationDocument::showStackState);
    const auto obs = list_.createObservation(services_.clock);
    recomputeObservation(*obs);
    list_.setCurrent(obs);
    list_.setDataModified(true);
    undoStack_.resetClean();  // no file holds it yet
}

ObservationDocument::ObservationDocument(const DrawingServices& services,
                                         ObservationList observations, const QString& folder)
    : services_(services), list_(std::move(observations)), folder_(folder) {
    // The chain must hold at least one observation, because std::prev of the end needs an element.
    // The last one is put on display, and the untouched undo stack counts as clean, in step with
    // the mark cleared below.
    list_.setCurrent(std::prev(list_.end()));
    list_.setDataModified(false);
    connect(&undoStack_, &QUndoStack::indexChanged, this, &ObservationDocument::showStackState);
}

void ObservationDocument::rememberFile(const QByteArray& path, const io::FileStamp& stamp) {
    // The path is made absolute so that later comparisons do not depend on the working directory.
    // The stamp is what changedByAnotherProgram compares the file on disk with before the next
    // save.
    knownFile_ = KnownFile{io::absoluteName(path), stamp};
    // By the name's bytes, as the dialog gives them back.
    const QFileInfo file(io::argumentText(knownFile_->path));
    folder_ = file.absolutePath();
    proposedName_ = file.fileName();
}

QString protocolDocumentName(const QString& fileName, const Observation& obs) {
    // A dot at the very start is not taken for an extension. The name "a.b.zor" loses ".zor" and
    // its other dot becomes a space; with year 2024, month 4 and day 7 the result is "Protokol – a
    // b 2024-05-07", as months count from 0.
    const qsizetype extension = fileName.lastIndexOf(u'.');
    QString base = extension > 0 ? fileName.left(extension) : fileName;
    base.replace(u'.', u' ');
    return QStringLiteral("Protokol – %1 %2-%3-%4")
        .arg(base, QString::number(obs.date.year))
        .arg(obs.date.month + 1, 2, 10, QChar(u'0'))
        .arg(obs.date.day, 2, 10, QChar(u'0'));
}

QString ObservationDocument::shownFileName() const {
    if (!knownFile_) {
        return QStringLiteral("nová data");
    }
    const QByteArray& path = knownFile_->path;
    return io::shownName(path.mid(path.lastIndexOf('/') + 1));
}

void ObservationDocument::rememberDamage(const io::FileStamp& stamp, std::int64_t damagedFrom) {
    // Device and inode identify the file under whatever name it is reached later; the two byte
    // counts fill in the question asked before it is overwritten.
    damagedFile_ = DamagedFile{stamp.device, stamp.inode, damagedFrom, stamp.size};
}

void ObservationDocument::markModified() {
    list_.setDataModified(true);
    undoStack_.resetClean();  // no file holds this data: undoing every later edit keeps the mark
    showChanges();
}

// Must list the same commands as the switch in execute: one missing here is reported as not
// handled, and one missing there does nothing.
bool ObservationDocument::handles(Command command) {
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

void ObservationDocument::execute(Command command) {
    if (list_.empty()) {
        return;  // the last observation was deleted and the window is closing
    }
    // From here on the chain is not empty, and the handlers rely on that when they use
    // list_.current() without a test.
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

bool ObservationDocument::groupCommandsEnabled() const {
    return !list_.empty() && list_.current()->groupCount() > 0;
}

std::optional<QString> ObservationDocument::selectedGroupSummary() const {
    // Groups count from 1 and a selection of 0 means none, so there is a summary only when the
    // index belongs to a group.
    if (list_.empty() || !list_.current()->hasGroup(selectedGroup_)) {
        return std::nullopt;
    }
    return render::groupSummary(*list_.current(), selectedGroup_);
}

void ObservationDocument::showChanges() {
    // The signal changed is sent only while there is an observation on display to be read.
    if (!list_.empty()) {
        emit changed();
    }
    // Also once the last observation is gone, so that views of the chain let go of it before the
    // window closes.
    emit observationsChanged();
}

void ObservationDocument::editGroup(std::size_t index) {
    const auto obs = list_.current();
    const auto input =
        services_.prompter.editSpot(owner_, spotDialogValuesOf(obs->group(index), obs->radius));
    if (input) {
        // Copy and view are taken after the dialog is confirmed but before the store, as undo
        // needs the state from before the edit. The other edits follow the same order: copy,
        // change, mark, record, show.
        Observation before = *obs;
        const DocumentView shown = view();
        storeGroup(list_, obs, index, *input);
        edited();
        recordEdit(QStringLiteral("úprava skupiny %1").arg(obs->group(index).number),
                   std::move(before), shown);
    }
    showChanges();
}

void ObservationDocument::editSelectedGroup() {
    if (list_.current()->hasGroup(selectedGroup_)) {
        editGroup(selectedGroup_);
    }
}

void ObservationDocument::addGroup() {
    const auto obs = list_.current();
    enterNewGroup(newSpotDialogValues(obs->groupCount(), obs->radius));
}

void ObservationDocument::addGroupAt(double positionAngle, double distance) {
    const auto obs = list_.current();
    SpotDialogValues values = newSpotDialogValues(obs->groupCount(), obs->radius);
    const auto q = Real48::fromDouble(positionAngle);
    const auto vz = Real48::fromDouble(distance);
    // A number that Real48 cannot hold ends the call before the dialog opens, and nothing has
    // changed yet.
    if (!q || !vz) {
        return;
    }
    values.q = *q;
    values.vz = *vz;
    enterNewGroup(values);
}

void ObservationDocument::moveGroup(std::size_t index, double positionAngle, double distance) {
    const auto obs = list_.current();
    const auto q = Real48::fromDouble(positionAngle);
    const auto vz = Real48::fromDouble(distance);
    if (!obs->hasGroup(index) || !q || !vz) {
        return;
    }
    Observation before = *obs;
    const DocumentView shown = view();
    const SpotGroup& group = obs->group(index);
    // Only the position is new; number and spot counts are passed on from the group itself, so a
    // move cannot alter them.
    storeGroup(list_, obs, index, {*q, *vz, group.number, group.spots, group.centralSpots});
    edited();
    recordEdit(QStringLiteral("posun skupiny %1").arg(group.number), std::move(before), shown);
    showChanges();
}

void ObservationDocument::enterNewGroup(const SpotDialogValues& values) {
    const auto obs = list_.current();
    // The limit is tested before the dialog, so the user does not fill in a group that could not
    // be stored.
    if (obs->groupCount() >= Observation::maxGroups) {
        return;
    }
    const auto input = services_.prompter.editSpot(owner_, values);
    if (input) {
        storeNewGroup(*input);
        return;
    }
    // After a cancel the last group becomes the selected one, or none when the count is 0. The
    // data check has to run again, but the file is not marked as modified here.
    selectedGroup_ = obs->groupCount();
    dataCheckPassed_ = false;
    showChanges();
}

void ObservationDocument::storeNewGroup(const GroupInput& input) {
    const auto obs = list_.current();
    Observation before = *obs;
    const DocumentView shown = view();
    appendGroup(list_, obs, input);
    // The new group is the last, so its index equals the new count: after three groups it is 4.
    // This must be set before recordEdit, which takes the current view as the one that belongs to
    // the state after the edit.
    selectedGroup_ = obs->groupCount();
    dataCheckPassed_ = false;
    recordEdit(QStringLiteral("přidání skupiny %1").arg(input.number), std::move(before), shown);
    showChanges();
}

bool ObservationDocument::addFoundGroup(double positionAngle, double distance, std::int16_t spots,
                                        std::int16_t centralSpots) {
    const auto obs = list_.current();
    const auto q = Real48::fromDouble(positionAngle);
    const auto vz = Real48::fromDouble(distance);
    // The caller learns from false that nothing was added, either because the observation is full
    // or because a coordinate does not fit Real48. No dialog is opened on this path.
    if (obs->groupCount() >= Observation::maxGroups || !q || !vz) {
        return false;
    }
    const SpotDialogValues values = newSpotDialogValues(obs->groupCount(), obs->radius);
    storeNewGroup({*q, *vz, values.number, spots, centralSpots});
    return true;
}

void ObservationDocument::deleteSelectedGroup() {
    const auto obs = list_.current();
    if (!obs->hasGroup(selectedGroup_)) {
        return;
    }
    // Stays empty when the user declines, which is how the code below knows whether there is a
    // deletion to record.
    std::optional<Observation> before;
    const DocumentView shown = view();
    if (services_.prompter.confirmDeleteSpot(owner_)) {
        before = *obs;
        list_.deleteGroup(obs, selectedGroup_);
        edited();
    }
    // The index now belongs to the following group, or to the new last one: with three groups,
    // deleting the first leaves 1 selected, deleting the third selects 2, and deleting a sole
    // group gives 0. It is adjusted before recordEdit so that redo gets a valid selection.
    selectedGroup_ = std::min(selectedGroup_, obs->groupCount());
    if (before) {
        // The number is read from the copy, as the group is no longer in the observation.
        const std::uint16_t number = before->group(shown.selectedGroup).number;
        recordEdit(QStringLiteral("smazání skupiny %1").arg(number), std::move(*before), shown);
    }
    showChanges();
}

void ObservationDocument::selectNextGroup() {
    const std::size_t count = list_.current()->groupCount();
    // Goes round at the end: with three groups 0 leads to 1, 2 to 3 and 3 back to 1. Without
    // groups the minimum of 1 and 0 keeps the selection at 0.
    selectedGroup_ =
        selectedGroup_ + 1 > count ? std::min<std::size_t>(1, count) : selectedGroup_ + 1;
    showChanges();
}

void ObservationDocument::selectPreviousGroup() {
    const std::size_t count = list_.current()->groupCount();
    // The reverse round: with three groups 3 leads to 2 and 1 back to 3. No selection, or one
    // beyond the count, leads to the last group, which is 0 when there are none.
    selectedGroup_ = selectedGroup_ <= 1 || selectedGroup_ > count ? count : selectedGroup_ - 1;
    showChanges();
}

void ObservationDocument::selectGroup(std::size_t index) {
    // An index that belongs to no group is ignored, and the present selection stays.
    if (!list_.empty() && list_.current()->hasGroup(index)) {
        selectedGroup_ = index;
        showChanges();
    }
}

void ObservationDocument::editHeader() {
    const auto obs = list_.current();
    const auto entry = services_.prompter.editHeader(owner_, *obs, services_.observers);
    if (entry) {
        Observation before = *obs;
        const DocumentView shown = view();
        list_.setHeader(obs, entry->date, entry->time, entry->radius, entry->sidcConditions,
                        entry->ispConditions);
        obs->observer = entry->observer;
        // Runs once the whole new header is in place and before recordEdit copies the observation,
        // so the state kept for redo already holds the recomputed values.
        recomputeObservation(*obs);
        edited();
        recordEdit(QStringLiteral("změna data a podmínek"), std::move(before), shown);
    }
    showChanges();
}

void ObservationDocument::editYearbook() {
    const auto obs = list_.current();
    const auto values = services_.prompter.editYearbook(owner_, *obs);
    if (values) {
        Observation before = *obs;
        const DocumentView shown = view();
        // There is no call of edited() after this, so neither the modified mark nor a passed data
        // check is touched.
        interpolateYearbook(*obs, values->dayStart, values->nextDay);
        // The values from the yearbook are not part of the file: they leave its mark as it was.
        recordEdit(QStringLiteral("hodnoty z ročenky"), std::move(before), shown, false);
    }
    showChanges();
}

void ObservationDocument::evaluateDrawing() {
    // The namespace is spelled out because inside this class the plain name would find the member
    // function of the same name.
    services_.prompter.showMessage(
        owner_, qtext(evaluationCaption),
        qtext(evaluationReport(macularium::evaluateDrawing(*list_.current()))), MessageKind::Plain);
}

void ObservationDocument::enterInterSol() {
    const auto obs = list_.current();
    const auto counts = services_.prompter.editInterSol(owner_, interSolCountsOf(*obs));
    if (counts) {
        Observation before = *obs;
        const DocumentView shown = view();
        storeInterSol(*obs, *counts);
        edited();
        recordEdit(QStringLiteral("zadání počtů Inter-Sol"), std::move(before), shown);
        // The views are brought up to date before the message, which blocks until the user closes
        // it.
        showChanges();
        services_.prompter.showMessage(owner_, qtext(ispIndexCaption),
                                       qtext(ispIndexMessage(obs->ispIndex)), MessageKind::Plain);
    }
}

void ObservationDocument::checkData() {
    const DataCheck check = macularium::checkData(*list_.current());
    services_.prompter.showMessage(owner_, qtext(dataCheckCaption), qtext(check.report),
                                   MessageKind::Plain);
    // The flag is only raised here. Edits lower it through edited(), and a failed check leaves it
    // as it is.
    if (check.passed) {
        dataCheckPassed_ = true;
    }
}

void ObservationDocument::printProtocol() {
    const Observation& obs = *list_.current();
    const double radius = obs.radius.toDouble();
    // Without a layout for this radius the user gets a warning made from the radius, and the print
    // service is not called.
    const auto page = render::protocolPageLayout(radius);
    if (!page) {
        services_.prompter.showMessage(owner_, QStringLiteral("Protokol"),
                                       render::protocolRadiusMessage(radius), MessageKind::Warning);
        return;
    }
    services_.protocols.print(owner_, obs, *page, protocolDocumentName(shownFileName(), obs));
}

std::optional<QString> ObservationDocument::scanPath() const {
    // The scan is found by a key made from the observation and not by its place in the chain, so
    // adding or deleting other observations does not shift it.
    const auto found = scans_.find(scanKeyOf(*list_.current()));
    return found == scans_.end() ? std::nullopt : std::optional(found->second.path);
}

std::optional<ScanSettings> ObservationDocument::scanSettings() const {
    const auto found = scans_.find(scanKeyOf(*list_.current()));
    return found == scans_.end() ? std::nullopt : std::optional(found->second);
}

void ObservationDocument::setScanSettings(ScanSettings settings) {
    // Kept absolute in memory; saveScansBeside makes the path relative to the data file's folder
    // when it writes the list.
    settings.path = QFileInfo(settings.path).absoluteFilePath();
    scans_[scanKeyOf(*list_.current())] = std::move(settings);
}

void ObservationDocument::readScans(const QByteArray& dataFile) {
    const auto read = services_.files.read(sidecarPathOf(dataFile));
    // If the list beside the data cannot be read, the scans known so far stay and no message
    // appears, since the data itself does not depend on it.
    if (const auto* file = std::get_if<io::ReadFile>(&read)) {
        const QDir folder = QFileInfo(io::argumentText(io::absoluteName(dataFile))).absoluteDir();
        for (auto& [key, scan] : readSidecar(file->bytes)) {
            // Resolved against the data file's folder: "../b/s.png" beside "/d/a/x.zor" becomes
            // "/d/b/s.png". A path that is already absolute stays so.
            scan.path = QDir::cleanPath(folder.absoluteFilePath(scan.path));
            scans_[key] = std::move(scan);
        }
    }
}

bool ObservationDocument::confirmUncheckedData() {
    // The check is repeated unless it passed and nothing has lowered the flag since. When it
    // fails, its report is shown first and the question whether to save anyway follows.
    if (!dataCheckPassed_) {
        checkData();
    }
    return dataCheckPassed_ || services_.prompter.askYesNo(owner_, warningCaption, uncheckedText,
                                                           Answer::Yes) == Answer::Yes;
}

bool ObservationDocument::save() {
    // Without a real name, or with the bare file pattern in its place, there is nothing to write
    // to and the user has to choose.
    if (fileName_.isEmpty() || fileName_ == "*.zor") {
        return saveAs();
    }
    return confirmUncheckedData() && writeTo(fileName_, false);
}

bool ObservationDocument::saveAs() {
    return confirmUncheckedData() && chooseNameAndWrite(folder_, proposedName_);
}

// Kept apart from saveAs so that writeTo can come back here for another name without running the
// data check a second time.
bool ObservationDocument::chooseNameAndWrite(const QString& folder, const QString& proposal) {
    FileDialogSettings dialog = dataFileDialog(QStringLiteral("Uložení dat"), folder);
    if (!proposal.isEmpty()) {
        dialog.initialName = proposal;
    }
    const auto name = services_.prompter.chooseSaveFile(owner_, dialog);
    if (!name) {
        return false;
    }
    const QByteArray path = io::nameBytes(*name);
    // Only a file is offered for overwriting: saving onto a folder or a device fails and says why.
    if (io::isRegularFile(path) &&
        services_.prompter.askYesNoCancel(owner_, QStringLiteral("Varování! Přepsat soubor?"),
                                          QStringLiteral("Soubor již existuje! Chcete jej "
                                                         "přepsat?"),
                                          Answer::No) != Answer::Yes) {
        return false;
    }
    return writeTo(path, true);
}

// The file this document knows, now different: another program wrote or replaced it. A file that
// is gone is no loss.
bool ObservationDocument::changedByAnotherProgram(const QByteArray& path) const {
    const auto now = io::FileStore::stampOf(path);
    if (!knownFile_ || !now) {
        return false;
    }
    const io::FileStamp& then = knownFile_->stamp;
    // Either match is enough: the path finds a file that was replaced and has a new inode, and
    // device with inode finds the same file under another name or through a link.
    const bool sameFile = io::absoluteName(path) == knownFile_->path ||
                          (now->device == then.device && now->inode == then.inode);
    return sameFile && *now != then;
}

// By the file itself, whatever name or link leads to it.
bool ObservationDocument::isDamagedFile(const QByteArray& path) const {
    const auto now = io::FileStore::stampOf(path);
    return damagedFile_ && now && now->device == damagedFile_->device &&
           now->inode == damagedFile_->inode;
}

// Over the damaged file: it is kept beside as NAME.poskozeny-RRRRMMDD.zor, or the first of
// NAME.poskozeny-RRRRMMDD-2.zor, -3 ... that is free, and the user is told where.
std::variant<io::FileStamp, QString> ObservationDocument::writeKeepingDamaged(
    const QByteArray& path, QByteArrayView bytes) {
    const QString date = dateStamp(services_.clock);
    const auto keptName = [&date](const QByteArray& file, int attempt) {
        // The directory part, with its slash, is kept as bytes and only the last component is
        // rebuilt, so the damaged file stays in its folder.
        const qsizetype slash = file.lastIndexOf('/');
        const QString stem = stemOf(io::argumentText(file.mid(slash + 1)));
        // Attempt 0 has no suffix, attempt 1 gives "-2" and attempt 2 gives "-3".
        const QString suffix = attempt == 0 ? QString() : QStringLiteral("-%1").arg(attempt + 1);
        return file.left(slash + 1) +
               io::nameBytes(QStringLiteral("%1.poskozeny-%2%3.zor").arg(stem, date, suffix));
    };
    auto saved = services_.files.saveKeepingOld(path, bytes, keptName);
    if (auto* reason = std::get_if<QString>(&saved)) {
        return *reason;
    }
    const io::KeptSave& kept = std::get<io::KeptSave>(saved);
    // Forgotten only after a successful save; after a failure the file still counts as damaged and
    // the next attempt asks again.
    damagedFile_.reset();
    services_.prompter.showMessage(owner_, warningCaption, keptText.arg(io::shownName(kept.keptAs)),
                                   MessageKind::Warning);
    return kept.stamp;
}

// Asks whatever must be asked, builds the bytes, writes them, and only after success updates the
// marks. A false result means that the data is not saved, which mayClose relies on to keep the
// window open. The flag chosen says that the name comes from the file dialog and is to become the
// document's own.
bool ObservationDocument::writeTo(const QByteArray& path, bool chosen) {
    const QString shown = io::shownName(path);
    // Settled once before writing, as the same answer picks both the question and the way of
    // saving, and writeKeepingDamaged clears the record it rests on.
    const bool overDamaged = isDamagedFile(path);
    if (overDamaged &&
        services_.prompter.askYesNo(owner_, warningCaption,
                                    damagedText.arg(shown, QString::number(damagedFile_->readBytes),
                                                    QString::number(damagedFile_->size)),
                                    Answer::No) != Answer::Yes) {
        const QFileInfo damaged(io::argumentText(io::absoluteName(path)));
        // Declining does not end the save: the user is offered a free name beside the damaged
        // file, and the choice passes through writeTo again with all its questions.
        return chooseNameAndWrite(damaged.absolutePath(), freeNameBeside(damaged));
    }
    if (changedByAnotherProgram(path) &&
        services_.prompter.askYesNo(owner_, warningCaption, changedText.arg(shown), Answer::No) !=
            Answer::Yes) {
        return false;
    }
    std::variant<io::FileStamp, QString> saved;
    try {
        // The whole file is built in memory before the file store is called, so running out of
        // memory while building it leaves the file on disk untouched.
        const std::vector<std::uint8_t> bytes = writeDataFile(list_);
        const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
        saved = overDamaged ? writeKeepingDamaged(path, view) : services_.files.save(path, view);
    } catch (const std::bad_alloc&) {
        saved = io::czechFileError(ENOMEM);  // the window keeps its data and stays modified
    }
    if (const auto* reason = std::get_if<QString>(&saved)) {
        services_.prompter.showMessage(
            owner_, errorCaption, QStringLiteral("Soubor %1 nelze uložit: %2").arg(shown, *reason),
            MessageKind::Error);
        return false;
    }
    // The fresh stamp is taken over at once, otherwise the next save would take this program's own
    // writing for a change by another.
    rememberFile(path, std::get<io::FileStamp>(saved));
    list_.setDataModified(false);
    // Makes the present stack position the one that differsFromSave measures from, in step with
    // the mark cleared above.
    undoStack_.setClean();
    showChanges();
    // Comes after the bookkeeping and has no result: if the list of scans cannot be written the
    // user is told, but the data still counts as saved.
    saveScansBeside(path);
    if (chosen) {
        fileName_ = path;  // folder and name to offer next were taken when it was written
        emit savedTo(path);
    }
    return true;
}

// The scans' paths beside the data, relative to its folder; the data is saved already.
void ObservationDocument::saveScansBeside(const QByteArray& path) {
    if (scans_.empty()) {
        return;
    }
    const QDir folder = QFileInfo(io::argumentText(io::absoluteName(path))).absoluteDir();
    // A copy is made relative, so the absolute paths in scans_ remain usable while the document is
    // open.
    ScanList relative = scans_;
    for (auto& [key, scan] : relative) {
        scan.path = folder.relativeFilePath(scan.path);
    }
    const QByteArray sidecar = sidecarPathOf(path);
    const auto saved = services_.files.save(sidecar, sidecarBytes(relative));
    if (const auto* reason = std::get_if<QString>(&saved)) {
        services_.prompter.showMessage(
            owner_, errorCaption,
            QStringLiteral("Seznam skenů %1 nelze uložit: %2").arg(io::shownName(sidecar), *reason),
            MessageKind::Warning);
    }
}

bool ObservationDocument::canClose() {
    if (!mayClose()) {
        return false;
    }
    // Cleared after a "No" as well, so that a second request to close does not ask the same
    // question again.
    list_.setDataModified(false);
    return true;
}

bool ObservationDocument::mayClose() {
    if (!list_.dataModified()) {
        return true;
    }
    // "Ano" saves: it is the answer that loses nothing.
    switch (services_.prompter.askYesNoCancel(owner_, unsavedCaption, unsavedText, Answer::Yes)) {
        case Answer::Yes:
            // A save that was cancelled or failed gives false, and the document stays open with
            // its data.
            return save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
    }
    return false;
}

// The one rule of what marks the file modified: every edit of the observation on display.
void ObservationDocument::edited() {
    list_.setDataModified(true);
    dataCheckPassed_ = false;
}

// Another observation on display: no group of it is selected yet.
void ObservationDocument::showObservation(ObservationList::Position obs) {
    list_.setCurrent(obs);
    selectedGroup_ = 0;
    dataCheckPassed_ = false;
    showChanges();
}

DocumentView ObservationDocument::view() const {
    // The place is a number counted from 0 and not an iterator, because the undo stack keeps it
    // while observations are destroyed and inserted again.
    return {static_cast<std::size_t>(std::distance(list_.begin(), list_.current())),
            selectedGroup_};
}

void ObservationDocument::recordEdit(const QString& text, Observation before,
                                     DocumentView viewBefore, bool marksFile) {
    const std::size_t place = view().place;
    // The state after the edit is copied from the chain at this moment, so the change must be
    // complete before recordEdit is called.
    record(text, marksFile, {place, std::move(before), *list_.current()}, viewBefore);
}

// Takes any change of the chain: a missing state before stands for an added observation, a missing
// state after for a deleted one. The current view is stored as the later one, so the display must
// already be where redo should return to.
void ObservationDocument::record(const QString& text, bool marksFile, ObservationChange change,
                                 DocumentView viewBefore) {
    undoStack_.push(
        new ObservationEdit(*this, text, marksFile, std::move(change), viewBefore, view()));
}

void ObservationDocument::putBack(std::size_t place, bool present,
                                  const std::optional<Observation>& observation,
                                  const DocumentView& shown) {
    // When an observation is to be inserted, place may equal the size of the chain; the position
    // is then the end, and the insertion appends.
    const auto at = std::next(list_.begin(), static_cast<std::ptrdiff_t>(place));
    if (present && observation) {
        *at = *observation;
    } else if (present) {
        // There is an observation at this place but the wanted state has none, as when an addition
        // is undone.
        list_.destroyObservation(at);
    } else if (observation) {
        // The reverse case, such as undoing a deletion: the observation goes back in front of
        // whatever now stands at its place.
        list_.insert(at, *observation);
    }
    // The subtraction needs a chain that is not empty. That holds because the first observation of
    // a document is not recorded on the stack, and deleting the last one clears the stack.
    const std::size_t onDisplay = std::min(shown.place, list_.size() - 1);
    list_.setCurrent(std::next(list_.begin(), static_cast<std::ptrdiff_t>(onDisplay)));
    selectedGroup_ = std::min(shown.selectedGroup, list_.current()->groupCount());
    // Tells showStackState that the coming index change stems from undo or redo and not from a
    // pushed edit.
    putBack_ = true;
}

// The stack moves its index once its commands ran: only then is it known how far the state is
// from the last save.
void ObservationDocument::showStackState(int stackIndex) {
    // Reads the flag and lowers it in one step, so that the next pushed edit is not mistaken for
    // an undo.
    if (!std::exchange(putBack_, false)) {
        return;  // an edit was pushed: it showed itself
    }
    list_.setDataModified(differsFromSave(stackIndex));
    dataCheckPassed_ = false;
    showChanges();
}

bool ObservationDocument::differsFromSave(int stackIndex) const {
    const int clean = undoStack_.cleanIndex();
    // A negative index means that no position on the stack matches a file, so the data differs
    // wherever the stack stands.
    if (clean < 0) {
        return true;
    }
    // Looks at the commands between the save and the present position, in either direction: with
    // the save at 2 and the stack at 5 these are 2, 3 and 4, with the stack at 0 they are 0 and 1.
    // If none of them marks the file, the data equals what was saved.
    for (int i = std::min(clean, stackIndex); i < std::max(clean, stackIndex); ++i) {
        const auto* edit = dynamic_cast<const ObservationEdit*>(undoStack_.command(i));
        // A command of another type cannot say whether it touches the file, so it counts as a
        // change.
        if (edit == nullptr || edit->marksFile()) {
            return true;
        }
    }
    return false;
}

void ObservationDocument::newObservation() {
    const DocumentView shown = view();
    const auto obs = list_.createObservation(services_.clock, std::prev(list_.end()));
    recomputeObservation(*obs);
    list_.setDataModified(true);
    showObservation(obs);
    // Recorded after showObservation, so view() already gives the place of the new observation,
    // while shown still holds the view that undo returns to.
    record(QStringLiteral("přidání pozorování"), true, {view().place, std::nullopt, *obs}, shown);
}

void ObservationDocument::deleteObservation() {
    const QString question = QStringLiteral("Chcete opravdu smazat pozorování %1?")
                                 .arg(render::observationMoment(*list_.current()));
    if (services_.prompter.askYesNo(owner_, confirmCaption, question, Answer::No) != Answer::Yes) {
        return;
    }
    const DocumentView shown = view();
    const auto doomed = list_.current();
    // Copied before the destruction, because undo and the text of the command need the observation
    // afterwards.
    Observation removed = *doomed;
    const auto next = std::next(doomed);
    // Chosen while the doomed position is still valid. The following observation comes next on
    // display, or the previous one if the last was deleted: of three, deleting the second shows
    // the third, deleting the third shows the second. The end stands for a chain that becomes
    // empty.
    const auto successor = next != list_.end()      ? next
                           : doomed == list_.head() ? list_.end()
                                                    : std::prev(doomed);
    list_.destroyObservation(doomed);
    list_.setDataModified(true);
    if (list_.empty()) {
        undoStack_.clear();  // the window closes with its last observation
        // The views are told before emptied goes out, so they have let go of the chain by the time
        // a receiver acts on it.
        showChanges();
        emit emptied();
        return;
    }
    showObservation(successor);
    const QString text = QStringLiteral("smazání pozorování %1")
                             .arg(render::observationMoment(removed).simplified());
    // The place is the one the deleted observation had, which is where undo inserts it again.
    record(text, true, {shown.place, std::move(removed), std::nullopt}, shown);
}

void ObservationDocument::previousObservation() {
    const auto obs = list_.current();
    // Stops at the first observation, and nextObservation stops at the last; unlike the group
    // selection, the observations do not go round.
    if (obs != list_.head()) {
        showObservation(std::prev(obs));
    }
}

void ObservationDocument::showObservationAt(std::size_t index) {
    if (index >= list_.size()) {
        return;
    }
    const auto obs = std::next(list_.begin(), static_cast<std::ptrdiff_t>(index));
    // Choosing the observation already on display does nothing, since showObservation would drop
    // the selected group and the passed data check.
    if (obs != list_.current()) {
        showObservation(obs);
    }
}

void ObservationDocument::nextObservation() {
    const auto next = std::next(list_.current());
    if (next != list_.end()) {
        showObservation(next);
    }
}

}  // namespace macularium::ui
