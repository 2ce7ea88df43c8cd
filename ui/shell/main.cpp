#include <QApplication>
#include <QByteArray>
#include <QList>

#include <csignal>

#include "ui/shell/application.hpp"

int main(int argc, char* argv[]) {
    // Beyond a file size limit a write fails and the save says so; by default the signal would
    // end the program and take every window's unsaved data with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qtApplication(argc, argv);
    // Qt has taken its own options out of argv; the rest are file names, kept as their bytes.
    QList<QByteArray> files;
    for (int i = 1; i < argc; ++i) {
        files << QByteArray(argv[i]);
    }
    macularium::ui::Application application;
    return application.run(files);
}
