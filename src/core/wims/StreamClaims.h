#pragma once
// Streams (FIFOs, character devices, sockets) that this process has begun to read as a
// library or material list. A stream gives its bytes once: reading it again would block, or
// start in the middle of what another read left, so each is read at most once per process.
// The list is the process's own, as the stream is.

#include <string>
#include <sys/stat.h>

namespace qelvar {

// True when the stream `info` describes was read before (nothing is recorded).
bool StreamWasRead(const struct stat& info);
// Records the stream as read; false, with the reason in `error`, when it was read before.
bool ClaimStream(const struct stat& info, std::string& error);

} // namespace qelvar
