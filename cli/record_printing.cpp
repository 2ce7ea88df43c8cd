#include "cli/record_printing.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "astro/ephemeris.hpp"
#include "core/clock.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace macularium::cli {

WalkedFile::WalkedFile(const QString& path) {
    auto read = io::FileStore{}.read(io::nameBytes(path));
    if (const auto* reason = std::get_if<QString>(&read)) {
        throw CliError{unreadableFile(path, *reason)};
    }
    bytes_ = std::move(std::get<io::ReadFile>(read).bytes);
    walk_ = walkRecords(record(0), &starts_);
    warnIfDamaged(path, walk_.damage, walk_.completeRecords);
}

std::span<const std::uint8_t> WalkedFile::record(std::size_t index) const {
    const std::span all(reinterpret_cast<const std::uint8_t*>(bytes_.constData()),
                        static_cast<std::size_t>(bytes_.size()));
    return all.subspan(index < starts_.size() ? starts_[index] : 0);
}

namespace {

// Observations [first, last) of the file as text.
void formatRun(const WalkedFile& file, OrientationSource source, const ObservationFormat& format,
               std::size_t first, std::size_t last, DayOrientations& days, std::string& text) {
    const SystemClock clock;
    for (std::size_t i = first; i < last; ++i) {
        Observation obs = readRecord(file.record(i), clock);
        computeAsRead(obs, source, &days);
        format(obs, i + 1, text);
    }
}

// The runs' texts between the helpers that format them and the thread that prints them in order.
// Run r goes into slot r % n of n slots, which is free once run r - n has been printed.
class RunQueue {
 public:
    RunQueue(std::size_t runs, std::size_t slotCount) : runs_(runs), slots_(slotCount) {}

    // The next run to format and its slot's text to fill, once the slot is free; nothing when
    // every run is taken or the printing stopped.
    std::optional<std::size_t> take() {
        std::unique_lock lock(mutex_);
        if (stopped_ || taken_ == runs_) {
            return std::nullopt;
        }
        const std::size_t run = taken_++;
        changed_.wait(lock, [&] { return stopped_ || run < printed_ + slots_.size(); });
        return stopped_ ? std::nullopt : std::optional(run);
    }
    std::string& textOf(std::size_t run) { return slots_[run % slots_.size()].text; }
    void done(std::size_t run) {
        const std::lock_guard lock(mutex_);
        slots_[run % slots_.size()].ready = true;
        changed_.notify_all();
    }
    // Waits for the run's text; false when the printing stopped.
    bool waitFor(std::size_t run) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || slots_[run % slots_.size()].ready; });
        return !stopped_;
    }
    void printed(std::size_t run) {
        const std::lock_guard lock(mutex_);
        Slot& slot = slots_[run % slots_.size()];
        slot.ready = false;
        slot.text.clear();
        printed_ = run + 1;
        changed_.notify_all();
    }
    // Ends the printing for every thread, with what went wrong in a helper, if anything.
    void stop(std::exception_ptr failure = nullptr) {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        if (!failure_) {
            failure_ = std::move(failure);
        }
        changed_.notify_all();
    }
    std::exception_ptr failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

 private:
    struct Slot {
        std::string text;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t runs_;
    std::vector<Slot> slots_;
    std::size_t taken_ = 0;
    std::size_t printed_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// Each helper may take a stack of 8 MiB and a heap of 64 MiB of address space (glibc gives a
// thread an arena of its own), so under a limit on the address space only as many as fit in what
// is left are started: beyond it every allocation would try again to map an arena, and fail.
std::size_t helpersWithin(std::size_t wanted) {
    constexpr std::size_t perHelper = std::size_t{72} << 20;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    const std::size_t used = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t left = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    return std::min(wanted, left / perHelper);
}

}  // namespace

void printObservations(const WalkedFile& file, OrientationSource source,
                       const ObservationFormat& format, PrintedOutput& out) {
    constexpr std::size_t runLength = 32;
    const std::size_t runs = (file.count() + runLength - 1) / runLength;
    const auto formatted = [&](std::size_t run, DayOrientations& days, std::string& text) {
        const std::size_t first = run * runLength;
        formatRun(file, source, format, first, std::min(file.count(), first + runLength), days,
                  text);
    };
    const std::size_t helpers = helpersWithin(std::min(usableCores(), runs));
    // A slot for each helper and two more, so that a helper finds one free while the next run in
    // file order is being printed.
    RunQueue queue(runs, helpers + 2);
    std::vector<std::jthread> threads;
    // Declared after the threads, so that they are told to stop before they are joined.
    const struct StopOnExit {
        RunQueue& queue;
        ~StopOnExit() { queue.stop(); }
    } stopOnExit{queue};
    for (std::size_t i = 0; helpers > 1 && i < helpers; ++i) {
        try {
            threads.emplace_back([&] {
                try {
                    DayOrientations days;
                    while (const auto run = queue.take()) {
                        formatted(*run, days, queue.textOf(*run));
                        queue.done(*run);
                    }
                } catch (...) {
                    queue.stop(std::current_exception());
                }
            });
        } catch (const std::system_error&) {
            break;  // as many helpers as there are threads to be had
        }
    }
    if (threads.empty()) {
        DayOrientations days;
        std::string text;
        for (std::size_t run = 0; run < runs; ++run) {
            formatted(run, days, text);
            out.print(text);
            text.clear();
        }
        return;
    }
    for (std::size_t run = 0; run < runs && queue.waitFor(run); ++run) {
        out.print(queue.textOf(run));
        queue.printed(run);
    }
    if (const std::exception_ptr failure = queue.failure()) {
        std::rethrow_exception(failure);
    }
}

}  // namespace macularium::cli
