// Writes the demo library and its material list: make_demo_library [FOLDER] (default
// data/demo). The output is the same, byte for byte, on every run.

#include "demo/DemoLibrary.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: make_demo_library [FOLDER]\n");
        return 2;
    }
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
