#include "io/save_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>

namespace macularium::io {

namespace {

constexpr QByteArrayView marker = ".macularium-";
constexpr int randomLetters = 6;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The temporaries being written, for a signal handler to remove: a slot is free, being filled, or
// holds a name.
enum SlotState : int { freeSlot, fillingSlot, heldSlot };
struct Slot {
    std::atomic<int> state{freeSlot};
    std::array<char, PATH_MAX> name{};
};
// One a thread saving at the same time; more are left to the clean-up.
std::array<Slot, 8> heldSlots;
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

QByteArray temporaryNameFor(const QByteArray& target) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    const qsizetype slash = target.lastIndexOf('/');
    // Short enough that the name stays within the 255 bytes a folder entry may have.
    const QByteArray base = target.mid(slash + 1).left(200);
    QByteArray name = target.left(slash + 1) + '.' + base + marker.toByteArray() +
                      QByteArray::number(::getpid()) + '-';
    for (int i = 0; i < randomLetters; ++i) {
        name += letters[pick(random)];
    }
    return name;
}

std::optional<pid_t> temporaryOwner(QByteArrayView entry) {
    const qsizetype at = entry.lastIndexOf(marker);
    if (!entry.startsWith('.') || at <= 1) {
        return std::nullopt;
    }
    const QByteArrayView rest = entry.sliced(at + marker.size());
    const qsizetype dash = rest.indexOf('-');
    if (dash < 1 || dash > 9 || rest.size() != dash + 1 + randomLetters) {
        return std::nullopt;
    }
    pid_t pid = 0;
    for (const char c : rest.first(dash)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.sliced(dash + 1)) {
        if (!isLetterOrDigit(c)) {
            return std::nullopt;
        }
    }
    return pid > 0 ? std::optional(pid) : std::nullopt;
}

void removeStaleTemporaries(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* entries = ::fdopendir(fd);
    if (entries == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const auto owner = temporaryOwner(QByteArrayView(entry->d_name));
        // Only a process that is gone: kill() says EPERM for one that runs under another user.
        if (!owner || *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat status {};
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

void HeldTemporary::hold(const QByteArray& name) {
    release();
    if (name.size() >= PATH_MAX) {
        return;
    }
    for (std::size_t i = 0; i < heldSlots.size(); ++i) {
        int expected = freeSlot;
        if (heldSlots[i].state.compare_exchange_strong(expected, fillingSlot)) {
            std::memcpy(heldSlots[i].name.data(), name.constData(),
                        static_cast<std::size_t>(name.size()) + 1);
            heldSlots[i].state.store(heldSlot);
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

void HeldTemporary::release() {
    if (slot_ >= 0) {
        heldSlots[static_cast<std::size_t>(slot_)].state.store(freeSlot);
        slot_ = -1;
    }
}

void removeHeldTemporaries() {
    for (Slot& slot : heldSlots) {
        if (slot.state.load() == heldSlot) {
            ::unlink(slot.name.data());
        }
    }
}

namespace {

void removeAndEnd(int signal) {
    const int saved = errno;
    removeHeldTemporaries();
    // The signal, blocked while this runs, then ends the process as it would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = saved;
}

}  // namespace

void removeTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        // A signal ignored from the start (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

}  // namespace macularium::io
