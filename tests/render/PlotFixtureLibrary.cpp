// plot_fixture_library DIR NAME [GROUPS]: writes the plot fixture library DIR/NAME.lib and
// its material list, for looking at renders by hand and for regenerating golden pictures.

#include "support/PlotLibrary.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plot_fixture_library DIR NAME [GROUPS]\n");
        return 2;
    }
    const int groups = argc > 3 ? std::atoi(argv[3]) : 69;
    if (groups < 10) {
        std::fprintf(stderr, "GROUPS must be at least 10\n");
        return 2;
    }
    std::printf("%s\n", qelvar::test::WritePlotLibrary(argv[1], argv[2], groups).c_str());
    return 0;
}
