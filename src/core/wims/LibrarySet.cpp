/*
 * Keeps the list of open WIMS-D libraries and tells the user why a library was refused. Both ways
 * in, the start-up paths and the file chooser, pass through Append, which checks a path and then
 * stores it with its short name. The short name identifies a library in messages and duplicate
 * checks, and the material list path is derived from the library path.
 */
#include "core/wims/LibrarySet.h"

#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/ScanCursor.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qelvar {

std::string ShortLibraryName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name shorter than four characters becomes empty; the test also keeps the unsigned
    // subtraction from wrapping round.
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string MaterialListPath(const std::string& libPath) {
    std::string path = libPath;
    // Both suffixes have four characters, so the search resumes right after the replaced text.
    for (size_t at = path.find(".lib"); at != std::string::npos; at = path.find(".lib", at + 4))
        path.replace(at, 4, ".lst");
    return path;
}

bool FileIsReadable(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

// Start-up selection does not refuse duplicates, so a short name may occur twice; the lowest index
// is then returned.
int LibrarySet::IndexOfName(const std::string& shortName) const {
    for (int i = 0; i < Count(); ++i)
        if (Name(i) == shortName)
            return i;
    return -1;
}

std::string LibraryAddText(const std::vector<LibraryAddResult>& results) {
    std::string text;
    for (const LibraryAddResult& result : results) {
        if (!text.empty())
            text += "; ";
        text += result.strName;
        // The group count stays 0 when the size was not asked for, the path is a stream or the
        // header was refused; the text is then just " added".
        if (!result.bAdded)
            text += " not added: " + result.strWhyNot;
        else if (result.nGroups > 0)
            text += CFormat(" added: %d nuclide%s, %d groups", result.nNuclides,
                            result.nNuclides == 1 ? "" : "s", result.nGroups);
        else
            text += " added";
    }
    return text;
}

LibraryAddResult LibrarySet::Append(const std::string& path, bool refuseDuplicate, bool bTellSize,
                                    Messages& messages) {
    LibraryAddResult result;
    result.strName = ShortLibraryName(path);
    const std::string& name = result.strName;
    // Tells the user the long message and puts the short reason in the result, whose bAdded stays
    // false. Nothing has been stored at any point where this is called.
    const auto refuse = [&](const std::string& message, const std::string& whyNot) {
        messages.Tell(message);
        result.strWhyNot = whyNot;
        return result;
    };
    // Short names are compared, not paths, so libraries of the same file name in two folders count
    // as duplicates.
    if (refuseDuplicate && IndexOfName(name) >= 0)
        return refuse(name + " already included", "already included");
    // A library that cannot be opened is told as such, not as a missing material list. A
    // stream (a FIFO) is only asked whether it may be read: opening it would take the bytes
    // that the graph's read needs, so its size is not told.
    struct stat node {};
    if (::stat(path.c_str(), &node) == 0 && !S_ISREG(node.st_mode) && !S_ISDIR(node.st_mode)) {
        if (::access(path.c_str(), R_OK) != 0)
            return refuse(path + ": cannot open the library (" + std::strerror(errno) + ")",
                          "cannot be opened");
    } else {
        // The open is itself a check and happens even when no size is wanted. A path that stat
        // cannot reach also comes here, so that OpenLibrary supplies the reason.
        ScanCursor library;
        std::string error;
        if (!OpenLibrary(library, path, error))
            return refuse(error, "cannot be opened");
        // Its size, for the user's confirmation; a header the reader refuses is told when a
        // graph is read from it, as before.
        LibraryHeader header;
        // Not passed on: a header that cannot be read leaves both counts at 0 and the library is
        // still added.
        std::string headerError;
        if (bTellSize &&
            ReadLibraryHeader(library, header, false, headerError) == ScanResult::kOk) {
            result.nNuclides = header.Nuclides();
            result.nGroups = header.Groups();
        }
        library.Close();
    }
    if (!FileIsReadable(MaterialListPath(path)))
        return refuse(" Material List file is not found for " + name + " ",
                      "no material list (.lst) beside it");
    if (Count() >= kMaxLibraries)
        return refuse(CFormat("At most %d libraries can be open: %s is not added", kMaxLibraries,
                              name.c_str()),
                      CFormat("at most %d libraries can be open", kMaxLibraries));
    // Paths and names are parallel vectors sharing one index, so they must grow together.
    m_libPaths.push_back(path);
    m_libNames.push_back(name);
    // Cuts the short name and its four-character suffix off the end: "/data/iaea.lib" has 14
    // characters, 4 + 4 go, and "/data/" remains.
    if (Count() == 1)
        m_strLibFolder = path.substr(0, path.size() - std::min(path.size(), name.size() + 4));
    result.bAdded = true;
    return result;
}

int LibrarySet::AcceptStartupSelection(const std::vector<std::string>& paths, Messages& messages) {
    int taken = 0;
    for (const std::string& path : paths)
        taken += Append(path, false, false, messages).bAdded ? 1 : 0;
    return taken;
}

int LibrarySet::OnAddLibrary(FileChooser& chooser, Messages& messages,
                             std::vector<LibraryAddResult>* results) {
    std::vector<std::string> paths;
    if (!chooser.ChooseLibraries(paths))
        return Count();
    for (const std::string& path : paths) {
        // Each path is appended before the next is checked, so a repeat within one selection is
        // refused too. The header is read only when the caller collects results.
        LibraryAddResult result = Append(path, true, results != nullptr, messages);
        if (results)
            results->push_back(std::move(result));
    }
    return Count();
}

} // namespace qelvar
