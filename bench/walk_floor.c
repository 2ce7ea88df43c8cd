/* The least a walk of a data file's records must do: read the file in pieces of 64 KiB and step
 * from record to record by the headers alone (the signature, the group count and the name's
 * length give the record's length), keeping nothing. The floor that docs/performance.md measures
 * `render` and `protocol` of the last observation against: the command on a one-record file plus
 * this walk. Usage: walk_floor FILE */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { piece = 1 << 16, longest = 618 };

/* The record's length from its first bytes, 0 where the walk stops. */
static size_t recordBytes(const unsigned char* at, size_t left) {
    size_t signature = 0, conditions = 0, spotCounts = 0, interSol = 0;
    if (left >= 4 && memcmp(at, "ZOR5", 4) == 0) {
        signature = 4, conditions = 4, spotCounts = 8, interSol = 24;
    } else if (left >= 4 && memcmp(at, "ZOR4", 4) == 0) {
        signature = 4, conditions = 4, spotCounts = 8;
    }
    if (left < signature + 3) {
        return 0;
    }
    const size_t groups = at[signature], name = at[signature + 2];
    const size_t bytes = signature + 87 + name + conditions + groups * (16 + spotCounts) + interSol;
    return groups > 20 || name > 19 || bytes > left ? 0 : bytes;
}

int main(int argc, char* argv[]) {
    if (argc != 2) {
        fputs("usage: walk_floor FILE\n", stderr);
        return 2;
    }
    const int in = open(argv[1], O_RDONLY);
    if (in < 0) {
        perror(argv[1]);
        return 2;
    }
    static unsigned char window[piece + longest];
    size_t have = 0, records = 0;
    int atEnd = 0;
    while (!atEnd) {
        const ssize_t count = read(in, window + have, piece);
        if (count < 0) {
            perror(argv[1]);
            return 2;
        }
        atEnd = count == 0;
        have += (size_t)count;
        size_t at = 0, bytes = 0;
        while ((atEnd || have - at >= longest) && (bytes = recordBytes(window + at, have - at))) {
            at += bytes;
            ++records;
        }
        if (atEnd || (have - at >= longest && bytes == 0)) {
            break; /* the end, or damage */
        }
        memmove(window, window + at, have - at);
        have -= at;
    }
    close(in);
    fprintf(stderr, "records: %zu\n", records);
    return 0;
}
