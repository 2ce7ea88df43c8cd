#include "ui/overview/saving.hpp"

#include "ui/drawing/file_store.hpp"

namespace macularium::ui {

void saveAs(QWidget* owner, const DrawingServices& services, const QString& title,
            const QString& filter, const QString& suffix, const QByteArray& bytes) {
    const auto path = services.prompter.chooseSaveFile(
        owner, {title, {filter}, QStringLiteral("*.") + suffix, suffix, QString()});
    if (!path) {
        return;
    }
    if (const auto error = services.files.save(*path, bytes)) {
        services.prompter.showMessage(
            owner, QStringLiteral("Chyba"),
            QStringLiteral("Soubor %1 nelze uložit: %2").arg(*path, *error), MessageKind::Error);
    }
}

}  // namespace macularium::ui
