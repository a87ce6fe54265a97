#pragma once
// The libraries chosen during the run, in selection order; the set only grows.

#include <string>
#include <vector>

namespace qelvar {

class Messages;

// Asks the user for files; false when the choice was cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Library files to open, several at once.
    virtual bool ChooseLibraries(std::vector<std::string>& paths) = 0;
    // The name of a file to write: `initialName` stands in the name field, `defaultSuffix` is
    // added to a name typed without one, and replacing an existing file is confirmed first.
    // A chooser that cannot ask answers as if cancelled.
    virtual bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                                std::string& path) {
        (void)initialName;
        (void)defaultSuffix;
        (void)path;
        return false;
    }
};

// The file name after the last '/', less its last four characters, in upper case:
// "/data/iaea.lib" gives "IAEA".
std::string ShortLibraryName(const std::string& path);

// The library path with every ".lib" replaced by ".lst" (case-sensitive).
std::string MaterialListPath(const std::string& libPath);

bool FileIsReadable(const std::string& path);

// What became of one library the user asked to add: its short name, and either its size or,
// when it was not added, why (the message the user was shown, short).
struct LibraryAddResult {
    std::string strName;
    bool bAdded = false;
    int nNuclides = 0;
    int nGroups = 0;
    std::string strWhyNot;
};

// The status bar's line after an add: "PU238X2 added: 2 nuclides, 69 groups", or
// "PU238X2 not added: already included"; several results joined by "; ". Empty for none.
std::string LibraryAddText(const std::vector<LibraryAddResult>& results);

class LibrarySet {
public:
    static constexpr int kMaxLibraries = 16;

    int Count() const { return static_cast<int>(m_libPaths.size()); }
    const std::string& Path(int index) const { return m_libPaths[static_cast<size_t>(index)]; }
    const std::string& Name(int index) const { return m_libNames[static_cast<size_t>(index)]; }
    // Index of the library with this short name, or -1.
    int IndexOfName(const std::string& shortName) const;

    // Start-up selection: takes each path whose material list exists, in order, telling the
    // user about each one that has none. Returns the number taken.
    int AcceptStartupSelection(const std::vector<std::string>& paths, Messages& messages);

    // Add Library: asks for files and appends those that are new and have a material list.
    // Returns the new count (unchanged when the choice was cancelled). With `results`, what
    // became of each chosen file, in the order chosen (nothing when cancelled).
    int OnAddLibrary(FileChooser& chooser, Messages& messages,
                     std::vector<LibraryAddResult>* results = nullptr);

    std::vector<std::string> m_libNames;
    std::vector<std::string> m_libPaths;
    std::string m_strLibFolder; // folder of the first library, with its trailing '/'

private:
    // `bTellSize`: read the header for the result's nuclide and group counts (what the user is
    // told after an add); the start-up paths and qelvar-cli do not read it.
    LibraryAddResult Append(const std::string& path, bool refuseDuplicate, bool bTellSize,
                            Messages& messages);
};

} // namespace qelvar
