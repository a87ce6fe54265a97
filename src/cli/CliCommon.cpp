#include "cli/CliCommon.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/wims/LibrarySet.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace qelvar::cli {

MessageAnswer StderrMessages::Show(const std::string& text, const std::string&, MessageIcon,
                                   MessageButtons buttons) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return buttons == MessageButtons::kYesNo || buttons == MessageButtons::kYesNoCancel
               ? MessageAnswer::kNo
               : MessageAnswer::kOk;
}

std::string CommandInputs(const std::vector<std::string>& args) {
    // Options that take a value; the value is no input file (that of --graph holds lib=).
    static const char* const kValued[] = {"-o",      "--format",    "--rit-plot", "--size",
                                          "--mode",  "--reference", "--vs",       "--group",
                                          "--range", "--at"};
    std::string inputs;
    auto add = [&](const std::string& path) { inputs += (inputs.empty() ? "" : ", ") + path; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--graph" && i + 1 < args.size()) {
            const std::string& spec = args[++i];
            for (size_t at = 0; at < spec.size();) {
                const size_t end = std::min(spec.find(',', at), spec.size());
                if (spec.compare(at, 4, "lib=") == 0)
                    add(spec.substr(at + 4, end - at - 4));
                at = end + 1;
            }
        } else if (std::find(std::begin(kValued), std::end(kValued), arg) != std::end(kValued)) {
            ++i;
        } else if (!arg.empty() && arg[0] != '-') {
            add(arg);
        }
    }
    return inputs.empty() ? std::string("the input") : inputs;
}

int ReportUsageError(const UsageError& error) {
    std::fprintf(stderr, "qelvar-cli: %s\n%s\n", error.text.c_str(), kUsageHint);
    return 2;
}

bool WriteStandardOutput(const std::string& text, std::string& error) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0)
        return true;
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
}

bool PrintToStdout(const std::string& text, const std::string& what) {
    std::string error;
    if (WriteStandardOutput(text, error))
        return true;
    std::fprintf(stderr, "standard output: cannot write %s (%s)\n", what.c_str(), error.c_str());
    return false;
}

std::map<std::string, std::string> ParseSpec(const std::string& spec) {
    std::map<std::string, std::string> keys;
    size_t start = 0;
    while (start <= spec.size()) {
        size_t comma = spec.find(',', start);
        std::string pair =
            spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
            throw UsageError{"malformed graph spec item \"" + pair + "\" (want key=value)"};
        std::string key = pair.substr(0, equals);
        if (!keys.emplace(key, pair.substr(equals + 1)).second)
            throw UsageError{"graph spec key \"" + key + "\" given twice"};
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return keys;
}

namespace {
int ParseIntValue(const std::string& key, const std::string& text) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -2147483647L || value > 2147483647L)
        throw UsageError{key + "=" + text + " is not an integer"};
    return static_cast<int>(value);
}
// "SIGMA@TEMP": a background cross section in barn and a temperature in K.
RitPoint ParseRitPoint(const std::string& key, const std::string& text) {
    const size_t at = text.find('@');
    RitPoint point;
    if (at == std::string::npos || !ParseFiniteFloat(text.substr(0, at), point.fSigma) ||
        !ParseFiniteFloat(text.substr(at + 1), point.fTemp))
        throw UsageError{key + "=" + text + " is not SIGMA@TEMP (barn@K)"};
    return point;
}
} // namespace

GraphSpec ParseGraphSpec(const std::string& spec) {
    GraphSpec graph;
    graph.keys = ParseSpec(spec);
    auto& keys = graph.keys;
    if (!keys.count("lib"))
        throw UsageError{"a graph spec needs lib=PATH"};
    graph.libPath = keys["lib"];
    if (keys.count("nuclide") == keys.count("nin"))
        throw UsageError{"a graph spec needs exactly one of nuclide=NAME and nin=N"};
    if (keys.count("nuclide"))
        graph.choice.nuclideName = keys["nuclide"];
    else
        graph.choice.nin = ParseIntValue("nin", keys["nin"]);
    const ReactionDescriptor* type =
        keys.count("type") ? FindReactionType(std::string_view(keys["type"])) : nullptr;
    if (!type)
        throw UsageError{"a graph spec needs type= one of " + ReactionTypeNameList()};
    graph.choice.reaction = ReactionCode(type->type);
    if (keys.count("temp"))
        graph.choice.temperature = ParseIntValue("temp", keys["temp"]);
    if (keys.count("scatter")) {
        if (keys["scatter"] != "out" && keys["scatter"] != "total")
            throw UsageError{"scatter= takes out or total"};
        graph.choice.outScattering = keys["scatter"] == "out";
    }
    for (const char* key : {"abs", "fis"}) {
        if (!keys.count(key))
            continue;
        (key[0] == 'a' ? graph.choice.absPoint : graph.choice.fisPoint) =
            ParseRitPoint(key, keys[key]);
        graph.choice.bRit = true;
    }
    return graph;
}

int LoadGraphs(const std::vector<GraphSpec>& specs, LibrarySet& libs, GraphSet& graphs,
               int& nGraphs, Messages& messages) {
    int failed = 0;
    for (const GraphSpec& spec : specs) {
        LibraryMessages named(messages, spec.libPath);
        int libIndex = -1;
        for (int i = 0; i < libs.Count(); ++i)
            if (libs.Path(i) == spec.libPath)
                libIndex = i;
        if (libIndex < 0) {
            const int before = libs.Count();
            if (libs.AcceptStartupSelection({spec.libPath}, named) == 0 || libs.Count() == before) {
                ++failed;
                continue;
            }
            libIndex = libs.Count() - 1;
        }
        GraphChoice choice = spec.choice;
        choice.libIndex = libIndex;
        if (LoadGraphIntoSlot(libs, graphs, nGraphs, choice, named) != ReadStatus::kLoaded) {
            ++failed;
            continue;
        }
        // Only now is it known whether the nuclide has both tables.
        const std::string missing =
            MissingRitPoint(choice, graphs.m_ritRecords[static_cast<size_t>(nGraphs)].nFissionFlag);
        if (!missing.empty())
            throw UsageError{"type=" + ReactionTypeName(choice.reaction) + " of " +
                             graphs.m_graphs[static_cast<size_t>(nGraphs)].szName +
                             " uses both resonance tables: give " + missing +
                             "=SIGMA@TEMP as well"};
        ++nGraphs;
    }
    return failed;
}

} // namespace qelvar::cli
