#include "ui/shell/application.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <variant>

#include "core/clock.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/czech_translations.hpp"
#include "ui/dialogs/preview_protocol_printer.hpp"
#include "ui/dialogs/widget_prompter.hpp"
#include "ui/shell/main_frame.hpp"

namespace macularium::ui {

ObserversAtStart readObservers(const io::FileStore& files, const QString& path) {
    if (!QFileInfo::exists(path)) {
        return {};
    }
    const auto read = files.read(io::nameBytes(path));
    if (const auto* reason = std::get_if<QString>(&read)) {
        return {ObserverTable{}, QStringLiteral("Seznam pozorovatelů %1 nelze přečíst: %2")
                                     .arg(io::shownName(path), *reason)};
    }
    const QByteArray& bytes = std::get<io::ReadFile>(read).bytes;
    return {ObserverTable::parse({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())}),
            std::nullopt};
}

int Application::run(const QList<QByteArray>& files) {
    QApplication::setApplicationName(QString::fromUtf8(name));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/macularium.svg")));
    installCzechTranslations(*QCoreApplication::instance());

    const io::FileStore store;
    const SystemClock clock;
    WidgetPrompter prompter;
    PreviewProtocolPrinter protocols;
    const ObserversAtStart observers = readObservers(
        store, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("obsrvs.dat")));

    MainFrame frame(DrawingServices{prompter, store, clock, observers.table, protocols});
    frame.show();
    if (observers.problem) {
        prompter.showMessage(&frame, QStringLiteral("Chyba"), *observers.problem,
                             MessageKind::Error);
    }
    for (const QByteArray& path : files) {
        frame.openPath(path);
    }
    return QApplication::exec();
}

}  // namespace macularium::ui
