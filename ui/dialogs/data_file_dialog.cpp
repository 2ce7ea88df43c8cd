#include "ui/dialogs/data_file_dialog.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>

namespace macularium::ui {

namespace {

// The file list's columns as QFileSystemModel numbers them.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

// Qt's file list writes sizes and dates in the system's locale, which is English wherever the
// desktop is: these two columns are written again in the program's locale.
class LocalisedFileList final : public QIdentityProxyModel {
 public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr ||
            (index.column() != sizeColumn && index.column() != dateColumn)) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        if (index.column() == dateColumn) {
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        }
        if (files->isDir(source)) {
            return QIdentityProxyModel::data(index, role);  // a folder shows no size
        }
        return fileSizeText(files->size(source), locale);
    }
};

// "Všechny soubory(*.*)" means every file, as on the system the filters come from.
bool meansEveryFile(const QString& filter) {
    return filter.endsWith(QStringLiteral("(*.*)"));
}

}  // namespace

// The locale's data size format counts every size below a kibibyte in "bajty"; Czech says 1 bajt,
// 2 to 4 bajty and 5 or more bajtů.
QString fileSizeText(qint64 size, const QLocale& locale) {
    constexpr qint64 kibibyte = 1024;
    if (locale.language() != QLocale::Czech || size < 0 || size >= kibibyte) {
        return locale.formattedDataSize(size);
    }
    const QString unit = size == 1                ? QStringLiteral("bajt")
                         : size >= 2 && size <= 4 ? QStringLiteral("bajty")
                                                  : QStringLiteral("bajtů");
    return QStringLiteral("%1 %2").arg(locale.toString(size), unit);
}

DataFileDialog::DataFileDialog(QWidget* owner, const FileDialogSettings& settings, AcceptMode mode)
    : QFileDialog(owner, settings.title,
                  settings.directory.isEmpty() ? QDir::currentPath() : settings.directory),
      defaultSuffix_(settings.defaultSuffix) {
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    if (mode == AcceptOpen) {
        setFileMode(ExistingFile);
    } else {
        setFileMode(AnyFile);
        setOption(DontConfirmOverwrite);  // the window asks itself
    }
    auto* list = new LocalisedFileList(this);
    setProxyModel(list);
    files_ = qobject_cast<QFileSystemModel*>(list->sourceModel());
    connect(this, &QFileDialog::filterSelected, this, &DataFileDialog::applyNameFilter);
    setNameFilters(settings.nameFilters);
    setDefaultSuffix(settings.defaultSuffix);
    // A wildcard name is what the first filter already shows; only a real name is proposed.
    if (!settings.initialName.contains(QLatin1Char('*')) &&
        !settings.initialName.contains(QLatin1Char('?'))) {
        selectFile(settings.initialName);
    }
}

void DataFileDialog::applyNameFilter(const QString& filter) {
    if (files_ != nullptr && meansEveryFile(filter)) {
        files_->setNameFilters({QStringLiteral("*")});
    }
}

void DataFileDialog::accept() {
    setDefaultSuffix(defaultSuffix_);
    if (acceptMode() == AcceptOpen) {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit != nullptr ? edit->text() : QString();
        if (!typed.isEmpty() && QFileInfo(directory(), typed).isFile()) {
            setDefaultSuffix({});
        }
    }
    QFileDialog::accept();
}

}  // namespace macularium::ui
