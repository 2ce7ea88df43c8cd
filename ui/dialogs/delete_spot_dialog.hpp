#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DeleteSpotDialog;
}

namespace macularium::ui {

// "DELETE": asks before the selected spot group is deleted; accepted means "Ano", and Enter
// alone answers "Ne".
class DeleteSpotDialog : public QDialog {
    Q_OBJECT

 public:
    explicit DeleteSpotDialog(QWidget* parent = nullptr);
    ~DeleteSpotDialog() override;

 private:
    std::unique_ptr<::Ui::DeleteSpotDialog> ui_;
};

}  // namespace macularium::ui
