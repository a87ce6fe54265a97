/*
 * Turns the findings of a library comparison into text and JSON. A finding is either a value
 * finding, with a group, energies, two values and a percentage, or a plain one whose message is
 * its text; IsValueKind decides which, and the formatters rely on it before they use the numbers.
 * DiffLine joins the nuclide, percentage and place into one line, which serves both the text
 * report and the message field of the JSON. The text report lists the findings above the
 * threshold, the JSON holds them all.
 */
#include "core/export/DiffFormat.h"

#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/util/JsonWriter.h"

#include <cctype>
#include <cmath>

namespace qelvar {

namespace {

// A new kind that carries numbers has to be added here, otherwise its lines show just the text and
// its values become null in the JSON.
bool IsValueKind(const DiffFinding& f) {
    return f.kind == "values" || f.kind == "matrix" || f.kind == "resonance-table";
}

// Eta and nubar are plain ratios and counts without a unit. The leading space belongs to the unit,
// so nothing trails the value when there is none.
std::string Unit(const DiffFinding& f) {
    return f.type == "Eta" || f.type == "Nubar" ? "" : " barn";
}

std::string Bounds(float high, float low) {
    return "(" + ShortestFloat(high) + " - " + ShortestFloat(low) + " eV)";
}

std::string Threshold(double percent) {
    return CFormat("%.6g %%", percent);
}

} // namespace

// An identifier of 0 means that the library on that side has none. With 2235 and 0 the result is
// 2235, with 2235 and 8235 it is 2235 / 8235, and a name goes in front with the numbers in
// parentheses.
std::string DiffNuclide(const DiffFinding& f) {
    std::string nins;
    if (f.ninA && f.ninB && f.ninA != f.ninB)
        nins = std::to_string(f.ninA) + " / " + std::to_string(f.ninB);
    else
        nins = std::to_string(f.ninA ? f.ninA : f.ninB);
    return f.name.empty() ? nins : f.name + " (" + nins + ")";
}

// The plus flag keeps the direction of the change visible: 12.3456 gives +12.35 %.
std::string DiffPercent(const DiffFinding& f) {
    return CFormat("%+.4g %%", f.percent);
}

// A value finding reads like: group 5 (9.5 - 4.5 eV): 1.5 / 1.6 barn, with library A's value
// first. A matrix finding names the target group and its energies before the values.
std::string DiffWhere(const DiffFinding& f) {
    if (!IsValueKind(f))
        return f.text;
    std::string where;
    if (f.kind == "resonance-table")
        where = CFormat("resonance group %d ", f.group) + Bounds(f.energyHigh, f.energyLow) +
                " at " + ShortestFloat(f.ritTemperature) + " K, " + ShortestFloat(f.ritSigma) +
                " barn";
    else
        where = CFormat("group %d ", f.group) + Bounds(f.energyHigh, f.energyLow);
    if (f.kind == "matrix")
        where += CFormat(" to group %d ", f.toGroup) + Bounds(f.toEnergyHigh, f.toEnergyLow);
    where += ": " + ShortestFloat(f.valueA) + " / " + ShortestFloat(f.valueB) + Unit(f);
    // The extra text of a value finding goes last in parentheses; for a resonance table it is
    // dropped.
    if (f.kind != "resonance-table" && !f.text.empty())
        where += " (" + f.text + ")";
    return where;
}

// An empty filter lets everything through. The type must match exactly, while the nuclide is
// searched as part of the displayed form without regard to case, so 235 finds U235 (2235) by its
// name or its number.
bool DiffFindingMatches(const DiffFinding& f, const std::string& nuclide, const std::string& type) {
    if (!type.empty() && f.type != type)
        return false;
    if (nuclide.empty())
        return true;
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    return lower(DiffNuclide(f)).find(lower(nuclide)) != std::string::npos;
}

// The reaction types in code order, then the matrix and the two table types, which have no
// reaction code.
std::vector<std::string> DiffTypeNames() {
    std::vector<std::string> names;
    for (int code = 0; code < kReactionTypeCount; ++code)
        names.push_back(ReactionTypeName(code));
    for (const char* name : {kMatrixType, kAbsorptionTableType, kNuFissionTableType})
        names.emplace_back(name);
    return names;
}

std::string DiffLine(const DiffFinding& f) {
    // Findings about a whole library have neither identifier, and the test keeps DiffNuclide from
    // printing a lone 0 for them.
    if (!IsValueKind(f))
        return f.kind + ": " + (f.ninA || f.ninB ? DiffNuclide(f) + ": " : "") +
               (f.type.empty() ? "" : f.type + ", ") + f.text;
    std::string line = DiffPercent(f) + " " + DiffNuclide(f) + " " + f.type;
    // A negative temperature means that none applies; 0 would be printed.
    if (f.temperature >= 0)
        line += CFormat(" %d K", f.temperature);
    return line + ", " + DiffWhere(f);
}

std::string DiffSummary(const DiffReport& r) {
    return r.pathA + " vs " + r.pathB + ": " + std::to_string(r.nIdentical) + " identical, " +
           std::to_string(r.nBelow) + " differing by at most " + Threshold(r.thresholdPercent) +
           ", " + std::to_string(r.nAbove) + " above " + Threshold(r.thresholdPercent) + " (" +
           std::to_string(r.nMatched) + " nuclides in both)";
}

std::string DiffText(const DiffReport& report) {
    std::string out;
    // Findings within the threshold do not get a line; the summary still counts the nIdentical and
    // nBelow comparisons.
    for (const DiffFinding& f : report.findings)
        if (f.bExceeds)
            out += DiffLine(f) + "\n";
    return out + DiffSummary(report) + "\n";
}

// Each finding gets the same set of keys, with null where a field does not apply, so a reader need
// not test whether a key exists.
std::string DiffJson(const DiffReport& report) {
    JsonWriter json;
    json.BeginObject();
    json.Key("schema");
    json.String("qelvar-diff/1");
    json.Key("libraryA");
    json.String(report.pathA);
    json.Key("libraryB");
    json.String(report.pathB);
    json.Key("thresholdPercent");
    json.Float(static_cast<float>(report.thresholdPercent));
    json.Key("summary");
    json.BeginObject();
    json.Key("matchedNuclides");
    json.Int(report.nMatched);
    json.Key("identical");
    json.Int(report.nIdentical);
    json.Key("below");
    json.Int(report.nBelow);
    json.Key("above");
    json.Int(report.nAbove);
    json.EndObject();
    json.Key("findings");
    json.BeginArray();
    // The caller decides presence, because the mark for a missing value differs by field: 0 for
    // identifiers, below 0 for temperatures and groups.
    auto intOrNull = [&](const char* key, int value, bool present) {
        json.Key(key);
        if (present)
            json.Int(value);
        else
            json.Null();
    };
    auto floatOrNull = [&](const char* key, float value, bool present) {
        json.Key(key);
        if (present)
            json.Float(value);
        else
            json.Null();
    };
    for (const DiffFinding& f : report.findings) {
        const bool values = IsValueKind(f);
        json.BeginObject();
        json.Key("kind");
        json.String(f.kind);
        intOrNull("ninA", f.ninA, f.ninA != 0);
        intOrNull("ninB", f.ninB, f.ninB != 0);
        json.Key("name");
        json.String(f.name);
        json.Key("type");
        if (f.type.empty())
            json.Null();
        else
            json.String(f.type);
        intOrNull("temperature", f.temperature, f.temperature >= 0);
        intOrNull("group", f.group, f.group >= 0);
        intOrNull("toGroup", f.toGroup, f.toGroup >= 0);
        // Null and not the stored number for plain findings, so that a default is not taken for a
        // real energy.
        floatOrNull("energyHigh", f.energyHigh, values);
        floatOrNull("energyLow", f.energyLow, values);
        // Depends on the target group and not on the kind, so these two are null together with
        // toGroup.
        floatOrNull("toEnergyHigh", f.toEnergyHigh, f.toGroup >= 0);
        floatOrNull("toEnergyLow", f.toEnergyLow, f.toGroup >= 0);
        const bool table = f.kind == "resonance-table";
        floatOrNull("tableTemperature", f.ritTemperature, table);
        floatOrNull("tableSigma", f.ritSigma, table);
        floatOrNull("valueA", f.valueA, values);
        floatOrNull("valueB", f.valueB, values);
        json.Key("percent");
        // JSON has no way to write infinity or NaN, so such a percentage becomes null; the message
        // below still shows it as text.
        if (values && std::isfinite(f.percent))
            json.Float(static_cast<float>(f.percent));
        else
            json.Null();
        json.Key("exceeds");
        json.Bool(f.bExceeds);
        json.Key("message");
        // The same wording as the text report, so both outputs describe a finding alike.
        json.String(DiffLine(f));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

} // namespace qelvar
