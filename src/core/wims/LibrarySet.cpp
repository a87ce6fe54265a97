#include "core/wims/LibrarySet.h"

#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/ScanCursor.h"

#include <unistd.h>

namespace qelvar {

std::string ShortLibraryName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string MaterialListPath(const std::string& libPath) {
    std::string path = libPath;
    for (size_t at = path.find(".lib"); at != std::string::npos; at = path.find(".lib", at + 4))
        path.replace(at, 4, ".lst");
    return path;
}

bool FileIsReadable(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

int LibrarySet::IndexOfName(const std::string& shortName) const {
    for (int i = 0; i < Count(); ++i)
        if (Name(i) == shortName)
            return i;
    return -1;
}

bool LibrarySet::Append(const std::string& path, bool refuseDuplicate, Messages& messages) {
    const std::string name = ShortLibraryName(path);
    if (refuseDuplicate && IndexOfName(name) >= 0) {
        messages.Tell(name + " already included");
        return false;
    }
    // A library that cannot be opened is told as such, not as a missing material list.
    ScanCursor library;
    std::string error;
    if (!OpenLibrary(library, path, error)) {
        messages.Tell(error);
        return false;
    }
    library.Close();
    if (!FileIsReadable(MaterialListPath(path))) {
        messages.Tell(" Material List file is not found for " + name + " ");
        return false;
    }
    if (Count() >= kMaxLibraries) {
        messages.Tell(CFormat("At most %d libraries can be open: %s is not added", kMaxLibraries,
                              name.c_str()));
        return false;
    }
    m_libPaths.push_back(path);
    m_libNames.push_back(name);
    if (Count() == 1)
        m_strLibFolder = path.substr(0, path.size() - std::min(path.size(), name.size() + 4));
    return true;
}

int LibrarySet::AcceptStartupSelection(const std::vector<std::string>& paths, Messages& messages) {
    int taken = 0;
    for (const std::string& path : paths)
        taken += Append(path, false, messages) ? 1 : 0;
    return taken;
}

int LibrarySet::OnAddLibrary(FileChooser& chooser, Messages& messages) {
    std::vector<std::string> paths;
    if (!chooser.ChooseLibraries(paths))
        return Count();
    for (const std::string& path : paths)
        Append(path, true, messages);
    return Count();
}

} // namespace qelvar
