#pragma once

namespace macularium::render {

// Starts the one thread that Qt shares its image conversions and scaling out to, before anything
// is drawn, and keeps it for the life of the process: Qt waits forever for a thread of its pool
// that could not start, so no drawing may leave it one to start. One, not one per core: every
// further thread takes its stack and its share of memory whether or not a large image comes.
// False when it could not start, or was started by the pool and did not run: then nothing may be
// drawn, and the process must end without waiting for the pool (std::_Exit).
bool startImageThreads();

}  // namespace macularium::render
