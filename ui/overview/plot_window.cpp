/*
 * Shows a plot with buttons that save it as a PNG or an SVG picture. Either button has view_
 * produce the bytes at that moment, and savePicture passes them to saveAs or, if there are none,
 * shows an error.
 */
#include "ui/overview/plot_window.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

#include "io/file_store.hpp"
#include "ui/dialogs/captions.hpp"
#include "ui/overview/saving.hpp"

namespace macularium::ui {

// The plot is taken by value and moved into the view, so the window does not depend on the
// caller's data. The layout makes the view a child of the window, which deletes it.
PlotWindow::PlotWindow(const DrawingServices& services, plots::PlotData plot, const QString& title,
                       QWidget* owner)
    : QWidget(owner, Qt::Window), services_(services), view_(new plots::PlotView(std::move(plot))) {
    // Closing the window deletes it together with its view, so callers must not keep the pointer
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* png = new QPushButton(QStringLiteral("Uložit &PNG…"));
    auto* svg = new QPushButton(QStringLiteral("Uložit &SVG…"));
    connect(png, &QPushButton::clicked, this, &PlotWindow::savePng);
    connect(svg, &QPushButton::clicked, this, &PlotWindow::saveSvg);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral(
        "Přiblížení: tažení myší, kolečko, + a −; posun: prostřední tlačítko, šipky; "
        "celý graf: pravé tlačítko, Home")));
    buttons->addStretch();
    buttons->addWidget(png);
    buttons->addWidget(svg);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(960, 640);
}

void PlotWindow::savePng() {
    savePicture(QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("png"), view_->png());
}

void PlotWindow::saveSvg() {
    savePicture(QStringLiteral("Obrázek SVG (*.svg)"), QStringLiteral("svg"), view_->svg());
}

// A picture that the memory did not suffice for is said so, and no file is asked for.
void PlotWindow::savePicture(const QString& filter, const QString& suffix,
                             const QByteArray& bytes) {
    // Empty bytes are the only sign of failure the view gives here. ENOMEM serves to fetch the
    // wording of the message; errno is not read.
    if (bytes.isEmpty()) {
        services_.prompter.showMessage(
            this, errorCaption,
            QStringLiteral("Graf nelze uložit: %1").arg(io::czechFileError(ENOMEM)),
            MessageKind::Error);
        return;
    }
    saveAs(this, services_, QStringLiteral("Uložení grafu"), filter, suffix, bytes);
}

}  // namespace macularium::ui
