# Included before any library when MACULARIUM_FUZZ is on. libFuzzer sees the coverage only of code
# that clang compiled with -fsanitize=fuzzer-no-link, so every library the targets link is built so,
# with the sanitizers that turn a silent fault into a crash the fuzzer reports.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MACULARIUM_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++-14")
endif()

add_compile_options(
    -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer
    -D_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined)
