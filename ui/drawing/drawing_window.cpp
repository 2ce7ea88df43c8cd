/*
 * Shows one document's drawing in an MDI subwindow and lets the pointer select and edit its
 * groups. DrawingView receives Qt's paint, resize, mouse and tooltip events; the window turns
 * their points into groups through layout_ and passes the action to document_. Changes come back
 * as signals: changed refreshes title and view, and emptied closes the window without a question.
 * Any other close goes through canClose while data is unsaved.
 */
#include "ui/drawing/drawing_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <utility>

#include "render/drawing_renderer.hpp"
#include "ui/dialogs/captions.hpp"
#include "ui/drawing/scan_window.hpp"

namespace macularium::ui {

// The client area: paints the observation on display and passes the pointer to the window.
class DrawingView final : public QWidget {
 public:
    explicit DrawingView(DrawingWindow& window) : QWidget(&window), window_(window) {
        setFocusPolicy(Qt::StrongFocus);
        // Qt then leaves the background unpainted, which is enough because paintDrawing fills the
        // whole area with white first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

 protected:
    void paintEvent(QPaintEvent*) override {
        // The test comes before current() is dereferenced below.
        if (window_.document_.observations().empty()) {
            return;
        }
        QPainter painter(this);
        render::paintDrawing(painter, size(), window_.layout_,
                             *window_.document_.observations().current(),
                             window_.document_.selectedGroup());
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
            // Returning true without calling QWidget::event keeps Qt's own tooltip handling out of
            // both cases.
            event->ignore();
        }
        return true;
    }

    // Tab and Shift+Tab are the group commands' keys; while those are off the keys do nothing.
    bool focusNextPrevChild(bool) override { return true; }

 private:
    DrawingWindow& window_;
};

DrawingWindow::DrawingWindow(const DrawingServices& services, QWidget* parent)
    : QMdiSubWindow(parent), document_(services) {
    setUp();
}

DrawingWindow::DrawingWindow(const DrawingServices& services, ObservationList observations,
                             const QString& folder, QWidget* parent)
    : QMdiSubWindow(parent), document_(services, std::move(observations), folder) {
    setUp();
}

// Both constructors call this once document_ exists. The view must be in place before showChanges,
// which updates widget(). With WA_DeleteOnClose an accepted close deletes the window and its
// document, so a pointer to either must not be used afterwards.
void DrawingWindow::setUp() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(programIconPath));
    setWidget(new DrawingView(*this));
    // The accelerator table is the only key binding: the system menu's Close keeps no key.
    for (QAction* action : systemMenu()->actions()) {
        action->setShortcuts({});
    }
    document_.setPromptOwner(this);
    connect(&document_, &ObservationDocument::changed, this, &DrawingWindow::showChanges);
    connect(&document_, &ObservationDocument::emptied, this, &DrawingWindow::closeUnasked);
    resize(constructionSize);
    showChanges();
}

QSize DrawingWindow::sizeHint() const {
    const QMdiArea* area = mdiArea();
    // boundedTo takes the smaller width and the smaller height separately, so the window does not
    // ask for more than the area can show.
    return area == nullptr ? constructionSize
                           : constructionSize.boundedTo(area->viewport()->size());
}

bool DrawingWindow::handles(Command command) {
    return command == Command::MeasureScan || ObservationDocument::handles(command);
}

void DrawingWindow::execute(Command command) {
    // The return also applies to an empty list, so this command does not reach the document.
    if (command == Command::MeasureScan) {
        if (!document_.observations().empty()) {
            measureOnScan();
        }
        return;
    }
    document_.execute(command);
}

ScanWindow* DrawingWindow::measureOnScan() {
    // Noted before the window is made, because scanWindow_ is no longer null afterwards. Only a
    // newly made window whose document has no scan path asks for a scan, and it does so once it is
    // on show.
    const bool opened = scanWindow_ == nullptr;
    if (opened) {
        scanWindow_ = new ScanWindow(document_, *this);
    }
    scanWindow_->show();
    scanWindow_->raise();
    scanWindow_->activateWindow();
    if (opened && !document_.scanPath()) {
        scanWindow_->chooseScan();
    }
    return scanWindow_;
}

// The group of the observation on display whose table column is under a client point.
std::optional<std::size_t> DrawingWindow::groupAt(QPoint point) const {
    const auto column = render::tableColumnAt(layout_, point, widget()->height());
    const ObservationList& list = document_.observations();
    // The table puts group i in column i, so the column serves as the group's index. It is left to
    // hasGroup to turn down the label column 0 and columns past the last group.
    if (!column || list.empty() || !list.current()->hasGroup(static_cast<std::size_t>(*column))) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*column);
}

std::optional<QString> DrawingWindow::groupSummaryAt(QPoint point) const {
    const auto group = groupAt(point);
    if (!group) {
        return std::nullopt;
    }
    return render::groupSummary(*document_.observations().current(), *group);
}

void DrawingWindow::setClientSize(QSize size) {
    // Painting and groupAt both read this layout, so a click finds the column that is drawn there
    // after a resize too.
    layout_ = render::DrawingLayout::forClientSize(size.width(), size.height());
    widget()->update();
}

void DrawingWindow::showChanges() {
    // Qt shows a star in place of [*] while the window is marked as modified, and needs that
    // placeholder in the title.
    setWindowTitle(render::drawingCaption(*document_.observations().current()) +
                   QStringLiteral("[*]"));
    setWindowModified(document_.dataModified());
    widget()->update();
}

void DrawingWindow::leftButtonDown(QPoint point) {
    if (const auto group = groupAt(point)) {
        document_.selectGroup(*group);
    }
}

// On the selected group's column it edits the group; on another one, while a group is selected,
// it selects that one.
void DrawingWindow::rightButtonUp(QPoint point) {
    const auto group = groupAt(point);
    if (!group) {
        return;
    }
    // With group 3 selected, a right click on column 3 edits it and one on column 5 selects group
    // 5. With no group selected it does nothing, so a left click has to come first.
    const std::size_t selected = document_.selectedGroup();
    if (*group == selected) {
        document_.editGroup(*group);
    } else if (document_.observations().current()->hasGroup(selected)) {
        document_.selectGroup(*group);
    }
}

bool DrawingWindow::canClose() {
    // The comma operator first brings the window forward and then yields the document's answer;
    // when nothing is unsaved, || skips both.
    return !document_.dataModified() || (comeToFront(), document_.canClose());
}

bool DrawingWindow::mayClose() {
    return !document_.dataModified() || (comeToFront(), document_.mayClose());
}

void DrawingWindow::closeUnasked() {
    // Set before close(), which runs closeEvent at once, where the flag skips the question.
    closingUnasked_ = true;
    close();
}

// A question about unsaved data names no file: the window it is about comes to the front first.
void DrawingWindow::comeToFront() {
    if (QMdiArea* area = mdiArea()) {
        if (isMinimized()) {
            showNormal();
        }
        area->setActiveSubWindow(this);
    }
    raise();
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    if (!closingUnasked_ && !canClose()) {
        // Ignoring the event keeps the window open, and with it the unsaved data.
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace macularium::ui
