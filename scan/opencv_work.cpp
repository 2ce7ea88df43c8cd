#include "scan/opencv_work.hpp"

#include <opencv2/core.hpp>

#include <new>

namespace macularium::scan {

void runOpenCvWork(const std::function<void()>& work) {
    // OpenCV's parallel loops then run in the caller's thread and never start the pool's.
    static const bool oneThread = [] {
        cv::setNumThreads(0);
        return true;
    }();
    static_cast<void>(oneThread);
    try {
        work();
    } catch (const cv::Exception&) {
        throw std::bad_alloc();
    }
}

}  // namespace macularium::scan
