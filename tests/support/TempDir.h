#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards.

#include <filesystem>
#include <string>

namespace qelvar::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Writes `text` into the file `name` of the folder, byte for byte; returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

std::string ReadFileText(const std::string& path);
// Writes `text` to `path` byte for byte, replacing what was there.
void WriteFileText(const std::string& path, const std::string& text);

} // namespace qelvar::test
