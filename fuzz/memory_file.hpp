#pragma once

// One file in memory for every input of a target, rewritten each time and named through /proc
// like any path: the fuzzed bytes reach the code through the file store as a regular file.

#include <QByteArray>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"

namespace macularium::fuzz {

// The name of a regular file that holds the bytes.
inline QByteArray memoryFileOf(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz_input", 0);
    if (fd < 0) {
        require("no file in memory");
    }
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        require("the input could not be written to the file in memory");
    }
    return QByteArray("/proc/self/fd/") + QByteArray::number(fd);
}

}  // namespace macularium::fuzz
