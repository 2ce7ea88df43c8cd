// Writes a generated data file of N observations (0 to 20 groups each), the same bytes for the
// same N. Usage: make_archive N OUT
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/sample_chain.hpp"

int main(int argc, char* argv[]) {
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fputs("usage: make_archive N OUT\n", stderr);
        return 2;
    }
    const auto bytes = macularium::bench::generatedFile(count);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 0 : 1;
}
