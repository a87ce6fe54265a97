// qelvar-cli diff A.lib B.lib [--threshold PCT] [--types T,...] [--json]: what changed between
// two libraries, where and by how much. Exit 0 when nothing exceeds the threshold, 1 when
// something does, 2 on a usage error or a library that cannot be read (as diff(1) does).

#include "cli/CliCommon.h"

#include "core/export/DiffFormat.h"
#include "core/model/ReactionType.h"
#include "core/wims/WholeLibrary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qelvar::cli {

namespace {

double ParseThreshold(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0)
        throw UsageError{"--threshold takes a percentage of 0 or more, not \"" + text + "\""};
    return value;
}

std::vector<int> ParseTypes(const std::string& text) {
    std::vector<int> types;
    size_t at = 0;
    for (;;) {
        const size_t comma = text.find(',', at);
        const std::string name = text.substr(at, comma == std::string::npos ? comma : comma - at);
        if (!FindReactionType(name))
            throw UsageError{"--types: \"" + name + "\" is not one of " + ReactionTypeNameList()};
        types.push_back(ReactionTypeFromName(name));
        if (comma == std::string::npos)
            return types;
        at = comma + 1;
    }
}

} // namespace

int RunDiff(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    DiffOptions options;
    bool bJson = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--json")
            bJson = true;
        else if (arg == "--threshold")
            options.thresholdPercent = ParseThreshold(value());
        else if (arg == "--types")
            options.types = ParseTypes(value());
        else if (!arg.empty() && arg[0] == '-')
            throw UsageError{"unknown diff argument \"" + arg + "\""};
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2)
        throw UsageError{"diff takes two library paths"};
    WholeLibrary libraries[2];
    for (int k = 0; k < 2; ++k) {
        std::string error;
        if (ReadWholeLibrary(paths[static_cast<size_t>(k)], libraries[k], error) !=
            WholeReadStatus::kRead) {
            std::fprintf(stderr, "%s\n", NameLibrary(paths[static_cast<size_t>(k)], error).c_str());
            return 2;
        }
        if (!libraries[k].listProblem.empty())
            std::fprintf(
                stderr, "%s; nuclides are matched by identifier only\n",
                NameLibrary(paths[static_cast<size_t>(k)], libraries[k].listProblem).c_str());
    }
    const DiffReport report = CompareLibraries(libraries[0], libraries[1], options);
    if (!PrintToStdout(bJson ? DiffJson(report) : DiffText(report)))
        return 2;
    return report.AnyAbove() ? 1 : 0;
}

} // namespace qelvar::cli
