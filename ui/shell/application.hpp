#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "core/observer_table.hpp"

namespace macularium::io {
class FileStore;
}

namespace macularium::ui {

class MainFrame;
class TerminationSignals;

// The observers list as the program starts with it, and what to tell the user about it: why
// the file cannot be read, or which of its names a data file cannot hold.
struct ObserversAtStart {
    ObserverTable table;
    std::optional<QString> problem;
    std::optional<QString> warning;
};

// Where obsrvs.dat is looked for, in this order: beside the executable (a portable copy), in the
// user's data folder, and the sample installed with the program (found from the executable's
// folder, so that any installation prefix works).
QStringList observersListPlaces(const QString& programFolder, const QString& userDataFolder);
// The first of the places that holds a file; empty when none does.
QString findObserversList(const QStringList& places);

// The most of obsrvs.dat that is read: far more than its 255 names take.
inline constexpr std::int64_t observersListLimit = std::int64_t{1} << 20;

// obsrvs.dat at the path, its first mebibyte at most; a missing file leaves "unknow" alone
// without a word, a longer list is read up to the limit with a warning.
ObserversAtStart readObservers(const io::FileStore& files, const QString& path);

// On SIGTERM, SIGHUP or SIGINT every modified window writes its recovery copy, and the event loop
// ends with 128 plus the signal's number, which endedBy then holds.
void endOnTerminationSignals(const TerminationSignals& terminations, MainFrame& frame,
                             std::optional<int>& endedBy);

// The running program: reads the observers list, opens the main frame where it was last and
// the files named on the command line, and runs until the frame is closed.
class Application {
 public:
    // files: the names of the data files to open, as the command line gave their bytes.
    int run(const QList<QByteArray>& files);
};

}  // namespace macularium::ui
