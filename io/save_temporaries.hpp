#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <sys/types.h>

#include <optional>

namespace macularium::io {

// The temporary files a save writes before they take the target's name. Each is named
// ".NAME.macularium-PID-XXXXXX" beside its target, so that the process that wrote it can be told
// from the name: a later save into the folder removes those whose process no longer runs.

// A fresh temporary's name for the target (a name in the same folder), with this process's id.
QByteArray temporaryNameFor(const QByteArray& target);

// The process id in a folder entry's name that is a save's temporary; nothing for another name.
std::optional<pid_t> temporaryOwner(QByteArrayView entry);

// Removes the temporaries in the folder (regular files of this user) left by processes that no
// longer run; what cannot be removed stays, no save fails for it.
void removeStaleTemporaries(const QByteArray& folder);

// A temporary of this process while it is being written: while it is held, a signal handler that
// calls removeHeldTemporaries() removes the file. A name is held before the file is created, so
// that no moment is left between the two; a name too long to hold is not held, and left to the
// next save's clean-up.
class HeldTemporary {
 public:
    HeldTemporary() = default;
    ~HeldTemporary() { release(); }
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    void hold(const QByteArray& name);
    // The name is no temporary of this process (any more): it was taken, or the file renamed.
    void release();

 private:
    int slot_ = -1;
};

// Removes every temporary this process holds now. Async-signal-safe: it only reads what
// HeldTemporary wrote before and calls unlink().
void removeHeldTemporaries();

// SIGTERM, SIGINT and SIGHUP remove this process's temporaries and then end it as the signal
// would have.
void removeTemporariesOnSignals();

}  // namespace macularium::io
