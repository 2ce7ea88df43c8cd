#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "core/observer_table.hpp"

namespace macularium::io {
class FileStore;
}

namespace macularium::ui {

// The observers list as the program starts with it, and what to tell the user when the file
// exists but cannot be read.
struct ObserversAtStart {
    ObserverTable table;
    std::optional<QString> problem;
};

// obsrvs.dat at the path; a missing file leaves "unknow" alone without a word.
ObserversAtStart readObservers(const io::FileStore& files, const QString& path);

// The running program: reads the observers list beside the executable, opens the main frame and
// the files named on the command line, and runs until the frame is closed.
class Application {
 public:
    static constexpr const char* name = "Macularium";

    // files: the names of the data files to open, as the command line gave their bytes.
    int run(const QList<QByteArray>& files);
};

}  // namespace macularium::ui
