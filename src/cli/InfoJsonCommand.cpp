// qelvar-cli info --json: what info lists, as JSON for scripts (schema in docs/json-schema.md).

#include "cli/CliCommon.h"

#include "core/util/JsonWriter.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitCatalog.h"

#include <cstdio>
#include <type_traits>

namespace qelvar::cli {

namespace {

// The key is written even without a text, with null as its value, so each nuclide object has the
// same keys.
void OptionalString(JsonWriter& json, const char* key, const std::string* text) {
    json.Key(key);
    if (text)
        json.String(*text);
    else
        json.Null();
}

// A list of numbers on one line: reals as JsonWriter::Float, integers as JsonWriter::Int.
template <typename Number>
void NumberArray(JsonWriter& json, const char* key, const std::vector<Number>& values) {
    // The choice between Float and Int is made at compile time, so one template serves the int and
    // the float vectors and each instance contains just the call for its type.
    json.Key(key);
    json.BeginInlineArray();
    for (Number value : values) {
        if constexpr (std::is_floating_point_v<Number>)
            json.Float(value);
        else
            json.Int(value);
    }
    json.EndArray();
}

// `list` is null when the material list could not be read. The nuclides are then still written,
// with null for symbol, class and name, as they are for a nuclide that the list does not hold.
void WriteNuclides(JsonWriter& json, const LibraryCatalog& catalog, const MaterialList* list) {
    json.Key("nuclides");
    json.BeginArray();
    for (const NuclideSummary& nuclide : catalog.nuclides) {
        const NuclideEntry* row = list ? list->FindByNin(nuclide.header.nin) : nullptr;
        json.BeginObject();
        json.Key("nin");
        json.Int(nuclide.header.nin);
        OptionalString(json, "symbol", row ? &row->szSymbol : nullptr);
        OptionalString(json, "class", row ? &row->szClass : nullptr);
        OptionalString(json, "name", row ? &row->szName : nullptr);
        json.Key("nf");
        json.Int(nuclide.header.nf);
        NumberArray(json, "temperatures", nuclide.temps);
        json.EndObject();
    }
    json.EndArray();
}

// No entries give an empty array, not a missing key.
void WriteRitTables(JsonWriter& json, const std::vector<RitCatalogEntry>& entries) {
    json.Key("resonanceTables");
    json.BeginArray();
    for (const RitCatalogEntry& entry : entries) {
        json.BeginObject();
        json.Key("nin");
        json.Int(entry.nin);
        json.Key("table");
        json.String(entry.bFission ? "nu-fission" : "absorption");
        NumberArray(json, "temperatures", entry.temps);
        NumberArray(json, "backgroundCrossSections", entry.sigmas);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

// Reads everything first and writes one whole JSON document afterwards, whatever failed, so a
// script can parse the output and look at "complete" and "errors". Unlike RunInfo it shares no
// cursor: both catalog reads are given the path.
int RunInfoJson(const std::string& path) {
    LibraryCatalog catalog;
    // Starts with one empty slot for ReadLibraryCatalog to write its message into. The slot is
    // dropped again on success, so an empty vector means that nothing failed.
    std::vector<std::string> errors(1);
    const bool complete = ReadLibraryCatalog(path, catalog, errors.back());
    if (complete)
        errors.pop_back();
    MaterialList list;
    const std::string listPath = MaterialListPath(path);
    std::string listError;
    // A missing list adds an error but leaves `complete` alone. If that is the only failure,
    // "read" is false, "errors" holds one text, "complete" is true and the exit status is 0.
    const bool haveList = LoadMaterialList(listPath, list, listError);
    if (!haveList)
        errors.push_back(listError);
    const LibraryHeader& h = catalog.header;
    std::vector<RitCatalogEntry> ritEntries;
    bool ritComplete = true;
    // The tables are looked for only behind a fully read catalog. Otherwise ritComplete stays true
    // and the catalog's error stands alone, not followed by a second one with the same cause.
    if (complete && h.Resonance() > 0) {
        std::string ritError;
        ritComplete = ReadRitCatalog(path, catalog, ritEntries, ritError);
        if (!ritComplete)
            errors.push_back(ritError);
    }

    JsonWriter json;
    json.BeginObject();
    json.Key("schema");
    json.String("qelvar-info/1");
    json.Key("library");
    json.BeginObject();
    json.Key("path");
    json.String(path);
    json.Key("name");
    json.String(ShortLibraryName(path));
    json.EndObject();
    json.Key("materialList");
    json.BeginObject();
    json.Key("path");
    json.String(listPath);
    json.Key("read");
    json.Bool(haveList);
    json.EndObject();
    json.Key("header");
    json.BeginInlineArray();
    for (int value : h.h)
        json.Int(value);
    json.EndArray();
    json.Key("groups");
    json.BeginObject();
    // The order of this list is the order of the keys in the output.
    for (auto [key, value] :
         {std::pair{"total", h.Groups()}, std::pair{"fast", h.Fast()},
          std::pair{"resonance", h.Resonance()}, std::pair{"thermal", h.Thermal()}}) {
        json.Key(key);
        json.Int(value);
    }
    json.EndObject();
    NumberArray(json, "identifiers", h.ids);
    NumberArray(json, "boundaries", h.bounds);
    // Passes null rather than an unread list, which WriteNuclides takes as having no names.
    WriteNuclides(json, catalog, haveList ? &list : nullptr);
    // After a failed table read this writes the entries gathered up to then, and "complete" below
    // is false.
    WriteRitTables(json, ritEntries);
    json.Key("complete");
    json.Bool(complete && ritComplete);
    json.Key("errors");
    json.BeginArray();
    for (const std::string& error : errors)
        json.String(error);
    json.EndArray();
    json.EndObject();

    // Repeated on standard error for a person at the terminal; standard output carries nothing but
    // the JSON.
    for (const std::string& error : errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!PrintToStdout(json.Text()))
        return 1;
    // As info: a missing material list is told, but the library itself was read.
    return complete && ritComplete ? 0 : 1;
}

} // namespace qelvar::cli
