#pragma once
// The material list (.lst) beside each library: a row count, then rows "NIN symbol class name".

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qelvar {

class Messages;
class ScanCursor;
struct GraphRecord;

struct NuclideEntry {
    int nNin = 0;
    std::string szSymbol;
    std::string szClass;
    std::string szName;
};

// Lookups by identifier and by name take O(1): an index of the first row of each, built once
// per read of the list (and at the first lookup after rows were appended).
struct MaterialList {
    std::vector<NuclideEntry> rows;
    const NuclideEntry* FindByName(const std::string& name) const;
    const NuclideEntry* FindByNin(int nin) const;
    // Builds the index afresh: after the rows were read, or changed in place.
    void Reindex() const;

private:
    void Index() const;
    mutable size_t m_nIndexed = 0;
    mutable std::unordered_map<int, size_t> m_byNin;
    mutable std::unordered_map<std::string, size_t> m_byName;
};

// Reads one row; kOk, kEof, or kNoMatch when the row is not "%d %s %s %s" (`error` then says
// where).
int ReadMaterialRow(ScanCursor& cursor, NuclideEntry& row, std::string& error);

// Reads the count and at most that many rows. False with `error` (file and line) when the file
// cannot be opened or a row is malformed; a list shorter than its count is accepted.
bool LoadMaterialList(const std::string& path, MaterialList& list, std::string& error);

// Reads the count and then every row to the end of the file (the count does not limit them).
// False with `error` (file and line) when the file cannot be opened or a row is malformed; the
// rows before it are kept.
bool LoadMaterialListToEnd(const std::string& path, MaterialList& list, std::string& error);

// What FindNin returns when it finds no NIN: no library holds a nuclide -1, and the reader
// given it fails without a message of its own (FindNin has told why).
inline constexpr int kNinNotFound = -1;

// The NIN of the row whose name is the slot's szName, from the list of the slot's library
// (at most `count` rows). kNinNotFound after one message: "NIN is not found " when no row
// has the name, or the list's own error (file and reason) when it cannot be read.
int FindNin(const GraphRecord& slot, Messages& messages);

// Copies the symbol of the row whose name is the slot's szName into szSymbol; rows are read to
// the end of the file. False after " Not able to set symbol of the nuclide " when none matches.
bool FixSymbolByName(GraphRecord& slot, Messages& messages);

// Copies the symbol of the row with this NIN in the material list of library `libPath` (rows to
// the end of the file); false after "EOF occured while fixing symbol" when none matches.
bool FixSymbolByNin(GraphRecord& slot, const std::string& libPath, int nin, Messages& messages);

} // namespace qelvar
