#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <optional>

#include "core/observation_list.hpp"
#include "render/drawing_layout.hpp"
#include "ui/document/observation_document.hpp"

class QCloseEvent;

namespace macularium::ui {

class ScanWindow;

// The window of one data file: the view of its document. It paints the observation on display
// with its groups, passes the pointer and keys on as the document's commands, shows the caption
// with the modified mark, and asks about unsaved data before it closes.
class DrawingWindow : public QMdiSubWindow {
    Q_OBJECT

 public:
    // A new data file with one new observation; it counts as modified.
    explicit DrawingWindow(const DrawingServices& services, QWidget* parent = nullptr);
    // The observations of a file that was read, the last one on display. folder is where the
    // file came from, and where Save as starts.
    DrawingWindow(const DrawingServices& services, ObservationList observations,
                  const QString& folder, QWidget* parent = nullptr);

    ObservationDocument& document() { return document_; }
    const ObservationDocument& document() const { return document_; }

    // Whether execute() acts on the command: the document's commands and the window's own.
    static bool handles(Command command);
    void execute(Command command);

    // The measuring window of the observation's scan, opened or brought to the front; it asks
    // for a scan when the observation has none yet.
    ScanWindow* measureOnScan();

    // The pointer on the group table, at a point of the client area.
    void leftButtonDown(QPoint point);
    void rightButtonUp(QPoint point);

    // Brings the window to the front and asks about unsaved data; whether the window may close.
    bool canClose();
    // The same question, but "Ne" leaves the data as it is until the window closes.
    bool mayClose();
    // Closes the window without a question: its question was asked already.
    void closeUnasked();

    const render::DrawingLayout& layout() const { return layout_; }
    // The group whose table column is under a client point, in one line.
    std::optional<QString> groupSummaryAt(QPoint point) const;

    // The construction size, or the area's where that is smaller: the area's cascade gives it to
    // every window.
    QSize sizeHint() const override;

 protected:
    void closeEvent(QCloseEvent* event) override;

 private:
    friend class DrawingView;

    static constexpr QSize constructionSize{480, 480};

    void setUp();
    void setClientSize(QSize size);
    void showChanges();
    void comeToFront();
    std::optional<std::size_t> groupAt(QPoint point) const;

    ObservationDocument document_;
    render::DrawingLayout layout_;
    bool closingUnasked_ = false;
    QPointer<ScanWindow> scanWindow_;
};

}  // namespace macularium::ui
