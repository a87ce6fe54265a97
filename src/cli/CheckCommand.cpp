// qelvar-cli check LIB [--json]: what a user should know about a library before trusting a plot
// of it, with file and line. Exit 0 when clean, 1 with findings.

#include "cli/CliCommon.h"

#include "core/util/JsonWriter.h"
#include "core/wims/LibraryCheck.h"
#include "core/wims/LibrarySet.h"

namespace qelvar::cli {

namespace {

std::string FormatText(const std::string& libPath, const CheckReport& report) {
    std::string out;
    for (const CheckFinding& finding : report.findings) {
        out += finding.file;
        if (finding.line > 0)
            out += ", line " + std::to_string(finding.line);
        out += ": " + finding.kind + ": " + finding.text + "\n";
    }
    long long unlisted = 0;
    std::string kinds;
    for (const auto& [kind, count] : report.unlisted) {
        unlisted += count;
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    }
    out += libPath + ": ";
    if (report.Clean())
        return out + "no findings\n";
    const size_t total = report.findings.size() + static_cast<size_t>(unlisted);
    out += std::to_string(total) + (total == 1 ? " finding" : " findings");
    if (unlisted > 0)
        out += " (not listed: " + kinds + ")";
    return out + "\n";
}

std::string FormatJson(const std::string& libPath, const CheckReport& report) {
    JsonWriter json;
    json.BeginObject();
    json.Key("schema");
    json.String("qelvar-check/1");
    json.Key("library");
    json.String(libPath);
    json.Key("materialList");
    json.String(MaterialListPath(libPath));
    json.Key("clean");
    json.Bool(report.Clean());
    json.Key("findings");
    json.BeginArray();
    for (const CheckFinding& finding : report.findings) {
        json.BeginObject();
        json.Key("kind");
        json.String(finding.kind);
        json.Key("file");
        json.String(finding.file);
        json.Key("line");
        if (finding.line > 0)
            json.Int(finding.line);
        else
            json.Null();
        json.Key("message");
        json.String(finding.text);
        json.EndObject();
    }
    json.EndArray();
    json.Key("unlisted");
    json.BeginObject();
    for (const auto& [kind, count] : report.unlisted) {
        json.Key(kind);
        json.Int(count);
    }
    json.EndObject();
    json.EndObject();
    return json.Text();
}

} // namespace

int RunCheck(const std::vector<std::string>& args) {
    std::string libPath;
    bool bJson = false;
    for (const std::string& arg : args) {
        if (arg == "--json")
            bJson = true;
        else if (!arg.empty() && arg[0] == '-')
            throw UsageError{"unknown check argument \"" + arg + "\""};
        else if (libPath.empty())
            libPath = arg;
        else
            throw UsageError{"check takes one library path"};
    }
    if (libPath.empty())
        throw UsageError{"check needs a library path"};
    const CheckReport report = CheckLibrary(libPath);
    if (!PrintToStdout(bJson ? FormatJson(libPath, report) : FormatText(libPath, report)))
        return 1;
    return report.Clean() ? 0 : 1;
}

} // namespace qelvar::cli
