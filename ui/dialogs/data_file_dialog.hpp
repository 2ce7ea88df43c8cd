#pragma once

#include <QFileDialog>

#include "ui/dialogs/prompter.hpp"

class QFileSystemModel;
class QLocale;

namespace macularium::ui {

// A file's size as the file dialogs' list shows it: "485 bajtů", "1,5 KiB".
QString fileSizeText(qint64 size, const QLocale& locale);

// Qt's own file dialog, set up as the data files' open and save dialogs: in Czech throughout (the
// file list's sizes and dates in the Czech locale), "Všechny soubory(*.*)" showing every file,
// also one without an extension, and in the open dialog a typed name that exists as it stands
// taken as it is, before the default suffix is tried.
class DataFileDialog final : public QFileDialog {
    Q_OBJECT

 public:
    DataFileDialog(QWidget* owner, const FileDialogSettings& settings, AcceptMode mode);

 public slots:
    void accept() override;

 private:
    void applyNameFilter(const QString& filter);

    QFileSystemModel* files_ = nullptr;
    QString defaultSuffix_;
};

}  // namespace macularium::ui
