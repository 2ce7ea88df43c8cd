/*
 * Puts Qt's own texts into Czech by stacking two translators on the application: Qt's qtbase file
 * and, over it, a small table of texts. Qt asks the translator installed last first, so the table
 * is consulted before the file and must pass on whatever it doesn't hold. Both have the
 * application as parent, which deletes them.
 */
#include "ui/dialogs/czech_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace macularium::ui {

namespace {

struct Text {
    const char* context;
    const char* source;
    const char* czech;
};

// What the file dialog shows that Qt 6.4's Czech translation leaves in English.
constexpr Text missingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Složka"},
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QAbstractFileIconProvider", "File", "Soubor"},
    {"QAbstractFileIconProvider", "%1 File", "Soubor %1"},
    {"QAbstractFileIconProvider", "Shortcut", "Zástupce"},
};

class MissingCzechTexts final : public QTranslator {
 public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char*, int) const override {
        for (const Text& text : missingTexts) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0) {
                return QString::fromUtf8(text.czech);
            }
        }
        // A null string sends Qt on to the next translator, here the qtbase file.
        return {};
    }

    // No file is loaded into this translator, so the base class would call it empty and
    // installTranslator would return false.
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installCzechTranslations(QCoreApplication& app) {
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // Qt's own texts, dates and sizes; the program writes its numbers itself, with a point.
    QLocale::setDefault(czech);
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(czech, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The unique_ptr deletes the unused translator; the default locale stays Czech.
        return false;
    }
    return QCoreApplication::installTranslator(translator.release()) &&
           QCoreApplication::installTranslator(new MissingCzechTexts(&app));
}

}  // namespace macularium::ui
