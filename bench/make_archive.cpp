// Writes a generated data file of N observations (0 to 20 groups each), the same bytes for the
// same arguments; OBSERVER and SEED make one observer's file of a network.
// Usage: make_archive N OUT [OBSERVER SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/sample_chain.hpp"

int main(int argc, char* argv[]) {
    const int count = argc == 3 || argc == 5 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fputs("usage: make_archive N OUT [OBSERVER SEED]\n", stderr);
        return 2;
    }
    const auto bytes =
        argc == 5 ? macularium::bench::generatedFile(
                        count, argv[3], static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)))
                  : macularium::bench::generatedFile(count);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 0 : 1;
}
