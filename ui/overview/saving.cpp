/*
 * Takes one save from the question to its outcome: a path from the prompter, the bytes handed to
 * the file store, and an error box when the store answers with a reason.
 */
#include "ui/overview/saving.hpp"

#include <variant>

#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace macularium::ui {

void saveAs(QWidget* owner, const DrawingServices& services, const QString& title,
            const QString& filter, const QString& suffix, const QByteArray& bytes) {
    const auto path = services.prompter.chooseSaveFile(
        owner, {title, {filter}, QStringLiteral("*.") + suffix, suffix, QString()});
    // Without a path the save ends silently, before anything is written.
    if (!path) {
        return;
    }
    const auto saved = services.files.save(io::nameBytes(*path), bytes);
    if (const auto* reason = std::get_if<QString>(&saved)) {
        services.prompter.showMessage(
            owner, QStringLiteral("Chyba"),
            QStringLiteral("Soubor %1 nelze uložit: %2").arg(io::shownName(*path), *reason),
            MessageKind::Error);
    }
}

}  // namespace macularium::ui
