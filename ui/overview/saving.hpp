#pragma once

#include <QByteArray>
#include <QString>

#include "ui/drawing/drawing_window.hpp"

class QWidget;

namespace macularium::ui {

// Asks where to save and saves there, saying why when it fails. filter: "Obrázek PNG (*.png)".
void saveAs(QWidget* owner, const DrawingServices& services, const QString& title,
            const QString& filter, const QString& suffix, const QByteArray& bytes);

}  // namespace macularium::ui
