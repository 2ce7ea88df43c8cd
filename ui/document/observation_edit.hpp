#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <optional>
#include <utility>

#include "core/observation.hpp"

class QUndoStack;

namespace macularium::ui {

class ObservationDocument;

// Which observation is on display, by its place in the chain (from 0), and which of its groups
// is selected.
struct DocumentView {
    std::size_t place = 0;
    std::size_t selectedGroup = 0;
};

// The observation at a place of the chain as an edit found it and as it left it; nothing before
// an observation that was added, nothing after one that was deleted.
struct ObservationChange {
    std::size_t place = 0;
    std::optional<Observation> before;
    std::optional<Observation> after;
};

// One edit of a document on its undo stack. It is pushed once the edit is made; undo and redo put
// back the observation it changed and what was on display then.
class ObservationEdit final : public QUndoCommand {
 public:
    ObservationEdit(ObservationDocument& document, const QString& text, bool marksFile,
                    ObservationChange change, DocumentView viewBefore, DocumentView viewAfter);

    void undo() override;
    void redo() override;

    // Whether the edit marks the file modified: every edit but the yearbook interpolation.
    bool marksFile() const { return marksFile_; }

 private:
    ObservationDocument& document_;
    bool marksFile_;
    ObservationChange change_;
    DocumentView viewBefore_;
    DocumentView viewAfter_;
    bool made_ = true;  // the edit itself was made before the stack asks to redo it
};

// The texts of the items that undo and redo the edit named ("přidání skupiny 7"), or none.
QString undoItemText(const QString& edit);
QString redoItemText(const QString& edit);
// Their keys: Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z.
QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

// The two items for a window that edits the document, with their keys, following its stack.
std::pair<QAction*, QAction*> createUndoActions(QUndoStack& stack, QObject* parent);

}  // namespace macularium::ui
