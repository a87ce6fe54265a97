// The layers read one way. Every project include names its tree (core/, render/, picstore/,
// gui/, cli/, python/) and may only name a tree, or a folder of its own tree, that comes before
// the including file's own: the core's folders in the order util, model, wims, graphs, view,
// export; the program's folders in the order common, graphs, export, view, app.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A place in the layering: the tree and, inside trees that are layered themselves, the rank of
// the folder (lower ranks come first).
struct Layer {
    std::string tree;
    int rank = 0;
};

const std::vector<std::string> kCoreOrder = {"util", "model", "wims", "graphs", "view", "export"};
const std::vector<std::string> kGuiOrder = {"common", "graphs", "export", "view", "app"};

int RankIn(const std::vector<std::string>& order, const std::string& folder) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == folder)
            return static_cast<int>(i);
    return -1;
}

// The layer of a path relative to src/ ("core/view/LogLogPlot.h"); nothing for a path outside
// the layered trees. A file at the top of src/gui (main.cpp) stands above all its folders.
std::optional<Layer> LayerOf(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end())
        return std::nullopt;
    const std::string tree = part->string();
    ++part;
    const bool inFolder = part != relative.end() && std::next(part) != relative.end();
    const std::string folder = inFolder ? part->string() : std::string();
    if (tree == "core")
        return Layer{tree, RankIn(kCoreOrder, folder)};
    if (tree == "gui")
        return Layer{tree,
                     inFolder ? RankIn(kGuiOrder, folder) : static_cast<int>(kGuiOrder.size())};
    if (tree == "render" || tree == "picstore" || tree == "cli" || tree == "python")
        return Layer{tree, 0};
    return std::nullopt;
}

// Which other trees a tree may include. qelvar-cli's commands link only the core; its render
// command is the one program of the folder that draws.
bool TreeMayInclude(const std::string& from, const std::string& to) {
    if (to == "core")
        return from != "picstore";
    if (to == "render")
        return from == "gui" || from == "cli" || from == "picstore";
    if (to == "picstore")
        return from == "gui";
    return false;
}

struct Violation {
    std::string where;
    std::string text;
};

std::vector<Violation> FindViolations(const fs::path& srcRoot) {
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Violation> found;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), srcRoot);
        const std::optional<Layer> from = LayerOf(relative);
        if (!from)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::string where = relative.string() + ":" + std::to_string(number);
            // A header the build generates (core/util/Version.h) names its tree as the others do.
            const std::optional<Layer> to = LayerOf(fs::path(match[1].str()));
            if (!to) {
                found.push_back({where, line + "  (names no tree: write it from src/)"});
                continue;
            }
            const bool sameTree = to->tree == from->tree;
            if ((sameTree && to->rank > from->rank) ||
                (!sameTree && !TreeMayInclude(from->tree, to->tree)))
                found.push_back({where, line});
            if (from->rank < 0 || to->rank < 0)
                found.push_back({where, line + "  (a folder the layer order does not name)"});
        }
    }
    return found;
}

TEST(IncludeLayers, EveryIncludeUnderSrcNamesAnEarlierLayer) {
    for (const Violation& violation : FindViolations(QELVAR_SOURCE_DIR "/src"))
        ADD_FAILURE() << violation.where << ": " << violation.text;
}

TEST(IncludeLayers, AnIncludeAgainstTheOrderIsFound) {
    const qelvar::test::TempDir folder;
    const fs::path& root = folder.Path();
    const auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    write("core/util/Low.h", "#pragma once\n#include \"core/view/High.h\"\n");
    write("core/view/High.h",
          "#pragma once\n#include \"core/util/Low.h\"\n#include \"gui/view/W.h\"\n");
    write("gui/view/W.h",
          "#pragma once\n#include \"gui/app/Top.h\"\n#include \"core/view/High.h\"\n");
    write("gui/app/Top.h", "#pragma once\n#include \"gui/view/W.h\"\n");
    write("cli/Tool.cpp", "#include \"gui/app/Top.h\"\n#include \"core/util/Low.h\"\n");
    std::vector<std::string> where;
    for (const Violation& violation : FindViolations(root))
        where.push_back(violation.where);
    std::sort(where.begin(), where.end());
    EXPECT_EQ(where, (std::vector<std::string>{"cli/Tool.cpp:1", "core/util/Low.h:2",
                                               "core/view/High.h:3", "gui/view/W.h:2"}));
}

} // namespace
