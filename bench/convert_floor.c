/* The least a convert of a "ZOR5" file must do: read the file, walk every record, decode each
 * group's two six-byte reals, write the same bytes to OUT and fdatasync them. The floor that
 * docs/performance.md measures `convert` against. Usage: convert_floor IN OUT */
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { fixedBytes = 95, groupBytes = 24, interSolBytes = 24 };

static double real48(const unsigned char* b) {
    if (b[0] == 0) {
        return 0.0;
    }
    unsigned long long mantissa = b[5] & 0x7FU;
    for (int i = 4; i >= 1; --i) {
        mantissa = (mantissa << 8) | b[i];
    }
    const double magnitude = ldexp((double)(mantissa | (1ULL << 39)), b[0] - 129 - 39);
    return (b[5] & 0x80U) ? -magnitude : magnitude;
}

int main(int argc, char* argv[]) {
    if (argc != 3) {
        fputs("usage: convert_floor IN OUT\n", stderr);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    struct stat info;
    if (!in || fstat(fileno(in), &info) != 0) {
        perror(argv[1]);
        return 2;
    }
    unsigned char* bytes = malloc((size_t)info.st_size + 1);
    const size_t size = fread(bytes, 1, (size_t)info.st_size, in);
    fclose(in);
    double sum = 0.0;
    size_t at = 0;
    long records = 0;
    while (at + fixedBytes <= size) {
        const unsigned groups = bytes[at + 4];
        const unsigned nameLength = bytes[at + 6];
        const size_t end = at + fixedBytes + nameLength + groups * groupBytes + interSolBytes;
        if (memcmp(bytes + at, "ZOR5", 4) != 0 || end > size) {
            break;
        }
        const unsigned char* group = bytes + at + fixedBytes + nameLength;
        for (unsigned g = 0; g < groups; ++g, group += groupBytes) {
            sum += real48(group + 4) + real48(group + 10);
        }
        at = end;
        ++records;
    }
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || write(out, bytes, size) != (ssize_t)size || fdatasync(out) != 0 ||
        close(out) != 0) {
        perror(argv[2]);
        return 2;
    }
    free(bytes);
    /* The sum keeps the decoding from being optimised away. */
    fprintf(stderr, "records: %ld, sum: %g\n", records, sum);
    return 0;
}
