#pragma once

class QCoreApplication;

namespace macularium::ui {

// Qt's own Czech texts (file dialogs, message boxes, standard buttons, edit menus) for the whole
// application, whatever the system language, with the few that Qt's translation lacks, and the
// Czech locale as Qt's default; false when the translations are not installed.
bool installCzechTranslations(QCoreApplication& app);

}  // namespace macularium::ui
