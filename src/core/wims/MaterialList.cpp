/*
 * Reads the material list beside a library and answers lookups from it. WalkRows opens the list,
 * checks its count and hands each row to a callback, which stops the walk by returning true. The
 * loaders use a callback that stores every row; FindNin and the symbol fixers use one that stops
 * at the first match. Problems travel as text in `error`, and the functions given a Messages
 * object show it to the user.
 */
#include "core/wims/MaterialList.h"

#include "core/model/GraphRecord.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/ScanCursor.h"

namespace qelvar {

namespace {

// "1 a b c" and a line end: the shortest row of four fields.
constexpr long long kShortestRow = 8;

// Walks the rows of a list after its count; `visit` returns true to stop. Returns true when
// a row stopped the walk; false at the end (of the file, or of `limit` rows) or on a bad row
// (`error` is then set).
bool WalkRows(const std::string& path, bool limitToCount,
              const std::function<bool(const NuclideEntry&)>& visit, std::string& error) {
    // Callers judge failure by a non-empty `error`, so text left from an earlier call must go
    // first.
    error.clear();
    ScanCursor cursor;
    std::string reason;
    if (!cursor.Open(path, reason)) {
        error = path + ": cannot open the material list (" + reason + ")";
        return false;
    }
    int count = 0;
    int status = cursor.ReadInt(count);
    if (status == ScanCursor::kNoMatch) {
        error = cursor.Describe("the number of rows");
        return false;
    }
    // An empty file ends the walk without an error, as a list of no rows; a failed read at the
    // same place is reported.
    if (status == ScanCursor::kEof) {
        if (!cursor.ReadError().empty())
            error = path + ": cannot read the material list (" + cursor.ReadError() + ")";
        return false;
    }
    if (count < 0) {
        error = cursor.Where() + ": the material list gives " + std::to_string(count) +
                " rows; the count cannot be negative";
        return false;
    }
    NuclideEntry row;
    // Without the limit the loop ends only through a row status other than kOk or a visitor that
    // stops it.
    for (int i = 0; !limitToCount || i < count; ++i) {
        status = ReadMaterialRow(cursor, row, error);
        if (status == ScanCursor::kEof && !cursor.ReadError().empty())
            error = path + ": cannot read the material list (" + cursor.ReadError() + ")";
        // Applies only when the rows ran out before the count. With 80 bytes read at most 10 rows
        // fit, so a count of 1000 is an error, while a count of 9 with fewer rows present is
        // accepted as a short list.
        if (status == ScanCursor::kEof && error.empty() && count > i &&
            static_cast<long long>(count) > cursor.BytesRead() / kShortestRow)
            // Every row takes at least kShortestRow bytes: a count the whole file could not
            // hold is not a short list, it is a damaged one.
            error = path + ": the material list gives " + std::to_string(count) +
                    " rows, more than its " + std::to_string(cursor.BytesRead()) +
                    " bytes can hold";
        // A malformed row has already set `error` in ReadMaterialRow; a plain end of file leaves
        // it empty.
        if (status != ScanCursor::kOk)
            return false;
        if (visit(row))
            return true;
    }
    return false;
}

} // namespace

const NuclideEntry* MaterialList::FindByName(const std::string& name) const {
    for (const NuclideEntry& row : rows)
        if (row.szName == name)
            return &row;
    return nullptr;
}

const NuclideEntry* MaterialList::FindByNin(int nin) const {
    for (const NuclideEntry& row : rows)
        if (row.nNin == nin)
            return &row;
    return nullptr;
}

// The end of the file before the NIN is the normal end of a list and is returned as kEof without a
// message.
int ReadMaterialRow(ScanCursor& cursor, NuclideEntry& row, std::string& error) {
    int status = cursor.ReadInt(row.nNin);
    if (status == ScanCursor::kNoMatch) {
        error = cursor.Describe("the NIN of a material list row");
        return status;
    }
    if (status != ScanCursor::kOk)
        return status;
    for (std::string* field : {&row.szSymbol, &row.szClass, &row.szName}) {
        // Once a NIN was read the other three fields must follow. An end of file here becomes
        // kNoMatch with a message, so that a cut-off row is not taken for the end of the list.
        if (cursor.ReadWord(*field) != ScanCursor::kOk) {
            error = cursor.Where() + ": the material list row of NIN " + std::to_string(row.nNin) +
                    " is incomplete";
            return ScanCursor::kNoMatch;
        }
    }
    return ScanCursor::kOk;
}

namespace {
// The visitor never stops the walk, so the result of WalkRows says nothing here and success is
// read from `error`. Rows stored before a bad one stay in the list.
bool CollectRows(const std::string& path, bool limitToCount, MaterialList& list,
                 std::string& error) {
    list.rows.clear();
    WalkRows(
        path, limitToCount,
        [&](const NuclideEntry& row) {
            list.rows.push_back(row);
            return false;
        },
        error);
    return error.empty();
}
} // namespace

bool LoadMaterialList(const std::string& path, MaterialList& list, std::string& error) {
    return CollectRows(path, true, list, error);
}

bool LoadMaterialListToEnd(const std::string& path, MaterialList& list, std::string& error) {
    return CollectRows(path, false, list, error);
}

int FindNin(const GraphRecord& slot, Messages& messages) {
    int nin = -1;
    std::string error;
    // The match is exact and the first row wins. The walk stays within the count: with a count of
    // 2, a match in the third row is not found here, though FixSymbolByName would reach it.
    bool found = WalkRows(
        MaterialListPath(slot.szLibPath), true,
        [&](const NuclideEntry& row) {
            if (row.szName != slot.szName)
                return false;
            nin = row.nNin;
            return true;
        },
        error);
    if (!error.empty())
        messages.Tell(error);
    if (!found) {
        messages.Tell("NIN is not found ");
        return -1;
    }
    return nin;
}

// The slot's symbol is written only on a match, so a failed search leaves the old one in place.
// Damage after the matching row goes unnoticed, because the walk has stopped by then.
bool FixSymbolByName(GraphRecord& slot, Messages& messages) {
    std::string error;
    bool found = WalkRows(
        MaterialListPath(slot.szLibPath), false,
        [&](const NuclideEntry& row) {
            if (row.szName != slot.szName)
                return false;
            slot.szSymbol = row.szSymbol;
            return true;
        },
        error);
    if (!error.empty())
        messages.Tell(error);
    if (!found)
        messages.Tell(" Not able to set symbol of the nuclide ");
    return found;
}

// Searches the list of `libPath`, not of the slot's own library, and matches by NIN; nothing in
// the slot but the symbol changes.
bool FixSymbolByNin(GraphRecord& slot, const std::string& libPath, int nin, Messages& messages) {
    std::string error;
    bool found = WalkRows(
        MaterialListPath(libPath), false,
        [&](const NuclideEntry& row) {
            if (row.nNin != nin)
                return false;
            slot.szSymbol = row.szSymbol;
            return true;
        },
        error);
    if (!error.empty())
        messages.Tell(error);
    if (!found)
        messages.Tell("EOF occured while fixing symbol");
    return found;
}

} // namespace qelvar
