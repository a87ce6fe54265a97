#pragma once
// A read that runs out of memory (a huge but well-formed library under a memory limit) ends
// with one message and leaves the program running: every entry point of the readers catches
// std::bad_alloc and says so with this text.

#include <string>

namespace qelvar {

inline std::string NotEnoughMemoryText(const std::string& path) {
    return "not enough memory to read " + path;
}

} // namespace qelvar
