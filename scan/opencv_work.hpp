#pragma once

#include <functional>

namespace macularium::scan {

// Runs work that calls OpenCV (the fit, the finders on a scan) on the calling thread, with
// OpenCV's failures turned into std::bad_alloc: OpenCV throws its own exception when memory runs
// out, and its pool of threads ends the whole process when a thread cannot start. The work of a
// scan takes no measurably longer on one thread.
void runOpenCvWork(const std::function<void()>& work);

}  // namespace macularium::scan
