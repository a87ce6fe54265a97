#pragma once
// Writing a file whole or not at all: the bytes go to a new file beside the target, are
// flushed to the disk and only then renamed over the target. A full disk, a write error or a
// crash leaves the earlier file as it was, and never a half-written one in its place.

#include <string>

namespace qelvar {

// Writes `bytes` to `path` (created, or replaced). A link is followed, so the file it points
// to is replaced and the link stays; a file that is replaced keeps its permissions, a new one
// gets those the process's umask gives. False with the system's reason in `error` (for
// example "No such file or directory"); the temporary file is then removed.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace qelvar
