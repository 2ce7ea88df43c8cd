#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/observer_table.hpp"

namespace macularium::ui {

class FileStore;

// The observers list as the program starts with it, and what to tell the user when the file
// exists but cannot be read.
struct ObserversAtStart {
    ObserverTable table;
    std::optional<QString> problem;
};

// obsrvs.dat at the path; a missing file leaves "unknow" alone without a word.
ObserversAtStart readObservers(const FileStore& files, const QString& path);

// The running program: reads the observers list beside the executable, opens the main frame and
// the files named on the command line, and runs until the frame is closed.
class Application {
 public:
    static constexpr const char* name = "Macularium";

    // arguments: the data files to open.
    int run(const QStringList& arguments);
};

}  // namespace macularium::ui
