#include "render/image_threads.hpp"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <system_error>
#include <thread>

namespace macularium::render {

namespace {

// Whether the system gives one more thread now: the pool cannot tell, it only waits.
bool threadCanStart() {
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

bool startImageThreads() {
    constexpr int patience = 5000;  // ms for the started thread to run
    static std::atomic<bool> running = false;
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(1);
    if (running) {
        return true;
    }
    if (!threadCanStart() || !pool.tryStart([] { running = true; })) {
        return false;
    }
    QDeadlineTimer deadline(patience);
    while (!running && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
    return running;
}

}  // namespace macularium::render
