// The core builds and runs without a display: no file under src/core may include Qt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(CoreIsQtFree, NoFileUnderSrcCoreIncludesAQtHeader) {
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]|qt))");
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(QELVAR_SOURCE_DIR "/src/core")) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, qtInclude))
                << entry.path().string() << ":" << number << ": " << line;
    }
    EXPECT_GT(files, 0);
}
