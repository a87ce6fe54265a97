#pragma once
// The one way the program writes a file, whatever the target is:
//   - a regular file or a new name: the bytes go to a temporary file beside the target
//     (".NAME.tmp<pid>-<n>"), every write is checked, the file is flushed to the disk and only
//     then renamed over the target. A full disk, a write error, a signal or a crash leaves the
//     earlier file as it was, never a half-written one in its place. A replaced file keeps its
//     permissions (and, where the process may, its owner); a new one gets those the umask
//     gives. A file with other hard links is replaced too: the other names keep the earlier
//     contents.
//   - a symbolic link is followed: the file it points to is written as above, the link stays.
//   - an existing character device, FIFO or socket is written in place (a FIFO's reader gets
//     the bytes, /dev/full says "No space left on device"): the node stays what it was.
//   - "-", "/dev/stdout", "/dev/stderr", "/dev/fd/N" and "/proc/self/fd/N" are the process's
//     own descriptors, written in place (so `-o >(cmd)` reaches the command).
//   - a directory is refused ("Is a directory").
// While a temporary file exists, SIGINT, SIGTERM and SIGHUP remove it before the process ends
// (where the process has not set its own handlers for them).

#include <cstddef>
#include <string>
#include <string_view>

namespace qelvar {

class FileWriter {
public:
    FileWriter() = default;
    // A write that was not committed is abandoned.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Opens the target for writing; false with the system's reason in `error`.
    bool Open(const std::string& path, std::string& error);
    // Appends bytes. The first failure is kept (Commit reports it) and later writes do nothing;
    // false once a write has failed.
    bool Write(const void* data, size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Finishes the write: flushed, closed and renamed into place. False with the reason of the
    // first failure in `error`; the earlier file is then intact and no temporary file is left.
    bool Commit(std::string& error);
    // Gives the write up: the temporary file is removed, the target untouched.
    void Abandon();

    bool IsOpen() const { return m_fd >= 0; }
    bool HasFailed() const { return m_nFailure != 0; }
    // The reason of the first failure, empty while there is none.
    std::string FailureText() const;

private:
    int m_fd = -1;
    int m_nFailure = 0;       // errno of the first failure
    std::string m_strTarget;  // what the temporary file is renamed to; empty: in place
    std::string m_strTemp;    // the temporary file
    int m_nSlot = -1;         // its entry in the signal-time cleanup list, or -1
    bool m_bReplaces = false; // an existing file is replaced: keep its mode and owner
    unsigned m_nMode = 0;
    unsigned m_nUid = 0, m_nGid = 0;
};

// True when `path` names an existing regular file (through links) that a write would replace;
// false for a new name, a device, a pipe or one of the process's own descriptors.
bool WouldReplaceFile(const std::string& path);

// Writes `bytes` to `path` by the contract above; false with the system's reason in `error`
// (for example "No such file or directory").
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace qelvar
