#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace qelvar::test {

TempDir::TempDir() {
    std::random_device random;
    for (;;) {
        m_path =
            std::filesystem::temp_directory_path() / ("qelvar-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(m_path))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
    const std::string path = File(name);
    WriteFileText(path, text);
    return path;
}

} // namespace qelvar::test
