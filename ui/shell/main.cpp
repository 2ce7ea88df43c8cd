#include <QApplication>

#include "ui/shell/application.hpp"

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    macularium::ui::Application application;
    return application.run(QCoreApplication::arguments().mid(1));
}
