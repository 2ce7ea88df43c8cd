#pragma once

#include <QString>

namespace macularium::ui {

// The captions of the program's message boxes, and its icon in the resources.
inline const QString errorCaption = QStringLiteral("Chyba");
inline const QString warningCaption = QStringLiteral("Varování");
inline const QString programIconPath = QStringLiteral(":/icons/macularium.svg");

}  // namespace macularium::ui
