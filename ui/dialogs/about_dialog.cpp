#include "ui/dialogs/about_dialog.hpp"

#include <QStyle>

#include "ui_about.h"

namespace macularium::ui {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::AboutDialog>()) {
    ui_->setupUi(this);
    // A window without an icon of its own shows the application's, which is the program's icon.
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    ui_->icon->setPixmap(windowIcon().pixmap(size, size));
}

AboutDialog::~AboutDialog() = default;

}  // namespace macularium::ui
