// Writes the demo library and its material list:
//   make_demo_library [FOLDER]                      the demo library (default data/demo); the
//                                                   same bytes on every run
//   make_demo_library --large LIB NUCLIDES          a large 172-group library for benchmarks
//   make_demo_library --large LIB --megabytes MB    the same, of at least MB million bytes
//   make_demo_library --large-non-finite LIB ...    the same with NaN and infinite values

#include "demo/DemoLibrary.h"
#include "demo/LargeLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: make_demo_library [FOLDER]\n"
                 "       make_demo_library --large[-non-finite] LIB NUCLIDES|--megabytes MB\n");
    return 2;
}

int WriteLarge(int argc, char** argv) {
    const std::string path = argv[2];
    const bool bySize = argc == 5 && std::strcmp(argv[3], "--megabytes") == 0;
    const double amount = std::atof(argv[argc - 1]);
    if ((argc != 4 && !bySize) || !(amount >= 1))
        return Usage();
    const int nuclides =
        bySize ? qelvar::demo::LargeLibraryNuclides(amount) : static_cast<int>(amount);
    std::string error;
    const bool nonFinite = std::strcmp(argv[1], "--large-non-finite") == 0;
    if (!qelvar::demo::WriteLargeLibrary(path, nuclides, error, nonFinite)) {
        std::fprintf(stderr, "make_demo_library: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s: %d nuclides\n", path.c_str(), nuclides);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 &&
        (std::strcmp(argv[1], "--large") == 0 || std::strcmp(argv[1], "--large-non-finite") == 0))
        return argc >= 4 ? WriteLarge(argc, argv) : Usage();
    if (argc > 2)
        return Usage();
    const std::string folder = argc == 2 ? argv[1] : "data/demo";
    std::string error;
    if (!qelvar::demo::WriteDemoLibrary(folder, error)) {
        std::fprintf(stderr, "make_demo_library: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s/%s and %s/%s\n", folder.c_str(), qelvar::demo::kDemoLibraryFile,
                folder.c_str(), qelvar::demo::kDemoListFile);
    return 0;
}
