#include "core/util/FileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qelvar {

namespace {

// Temporary files in progress, for the signal handler: fixed buffers, because a handler may
// neither allocate nor follow a pointer that another thread frees. A path too long for a
// slot, or a write beyond the slots, is simply not cleaned up by a signal.
constexpr int kSlots = 16;
constexpr size_t kSlotPath = 4096;
char g_tempPaths[kSlots][kSlotPath];
std::atomic<bool> g_inUse[kSlots];
std::atomic<bool> g_claimed[kSlots];

extern "C" void RemoveTemporariesAndDie(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (g_inUse[i].load())
            ::unlink(g_tempPaths[i]);
    // The handler was only put where the default action was: take it again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
                old.sa_handler != SIG_DFL)
                continue; // ignored, or handled by the program itself
            struct sigaction cleanup {};
            cleanup.sa_handler = RemoveTemporariesAndDie;
            sigemptyset(&cleanup.sa_mask);
            ::sigaction(signal, &cleanup, nullptr);
        }
    });
}

int ClaimSlot(const std::string& path) {
    if (path.size() >= kSlotPath)
        return -1;
    InstallSignalCleanup();
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_claimed[i].compare_exchange_strong(expected, true))
            continue;
        std::memcpy(g_tempPaths[i], path.c_str(), path.size() + 1);
        g_inUse[i].store(true);
        return i;
    }
    return -1;
}

void ReleaseSlot(int& slot) {
    if (slot < 0)
        return;
    g_inUse[slot].store(false);
    g_claimed[slot].store(false);
    slot = -1;
}

// The descriptor a path names when it is one of the process's own, else -1.
int OwnDescriptor(const std::string& path) {
    if (path == "-" || path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const size_t length = std::strlen(prefix);
        if (path.compare(0, length, prefix) != 0 || path.size() == length ||
            path.size() > length + 9)
            continue;
        int fd = 0;
        for (size_t i = length; i < path.size(); ++i) {
            if (path[i] < '0' || path[i] > '9')
                return -1;
            fd = fd * 10 + (path[i] - '0');
        }
        return fd;
    }
    return -1;
}

// The file a link points to, so that replacing it leaves the link in place.
std::filesystem::path LinkTarget(const std::string& path) {
    std::error_code ec;
    std::filesystem::path target(path);
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// A new file beside `target`, created exclusively with the mode 0666 less the umask.
int CreateTemporary(const std::filesystem::path& target, std::string& tempPath) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string stem = "." + target.filename().string() + ".tmp" + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folder / (stem + "-" + std::to_string(attempt))).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A socket node is reached by connecting to it; open() cannot.
int ConnectSocket(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

} // namespace

FileWriter::~FileWriter() {
    Abandon();
}

bool FileWriter::Open(const std::string& path, std::string& error) {
    Abandon();
    m_nFailure = 0;
    m_strTarget.clear();
    m_bReplaces = false;
    if (const int own = OwnDescriptor(path); own >= 0) {
        // What the process wrote there through stdio comes first.
        std::fflush(own == STDOUT_FILENO ? stdout : own == STDERR_FILENO ? stderr : nullptr);
        m_fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    const std::filesystem::path target = LinkTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device, FIFO or socket: replacing it would destroy the node.
        m_fd = S_ISSOCK(existing.st_mode) ? ConnectSocket(target.string())
                                          : ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    m_fd = CreateTemporary(target, m_strTemp);
    if (m_fd < 0) {
        error = std::strerror(errno);
        m_strTemp.clear();
        return false;
    }
    m_nSlot = ClaimSlot(m_strTemp);
    m_strTarget = target.string();
    m_bReplaces = exists;
    m_nMode = existing.st_mode & 07777;
    m_nUid = existing.st_uid;
    m_nGid = existing.st_gid;
    return true;
}

bool FileWriter::Write(const void* data, size_t size) {
    if (m_fd < 0 && m_nFailure == 0)
        m_nFailure = EBADF;
    if (m_nFailure != 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_nFailure = written == 0 ? EIO : errno;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string FileWriter::FailureText() const {
    return m_nFailure == 0 ? std::string() : std::string(std::strerror(m_nFailure));
}

bool FileWriter::Commit(std::string& error) {
    if (m_fd < 0) {
        error = std::strerror(m_nFailure != 0 ? m_nFailure : EBADF);
        return false;
    }
    const bool temporary = !m_strTarget.empty();
    auto fail = [&](int reason) {
        if (m_nFailure == 0)
            m_nFailure = reason;
    };
    if (temporary && m_nFailure == 0 && m_bReplaces) {
        if (::fchmod(m_fd, static_cast<mode_t>(m_nMode)) != 0)
            fail(errno);
        // Only a privileged process can give the file back to another owner; not an error.
        [[maybe_unused]] const int owned =
            ::fchown(m_fd, static_cast<uid_t>(m_nUid), static_cast<gid_t>(m_nGid));
    }
    if (temporary && m_nFailure == 0 && ::fsync(m_fd) != 0)
        fail(errno);
    if (::close(m_fd) != 0)
        fail(errno);
    m_fd = -1;
    if (temporary && m_nFailure == 0 && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        fail(errno);
    if (temporary && m_nFailure != 0)
        ::unlink(m_strTemp.c_str());
    ReleaseSlot(m_nSlot);
    m_strTemp.clear();
    m_strTarget.clear();
    if (m_nFailure != 0) {
        error = std::strerror(m_nFailure);
        return false;
    }
    return true;
}

void FileWriter::Abandon() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_strTemp.empty())
        ::unlink(m_strTemp.c_str());
    ReleaseSlot(m_nSlot);
    m_strTemp.clear();
    m_strTarget.clear();
}

bool WouldReplaceFile(const std::string& path) {
    if (OwnDescriptor(path) >= 0)
        return false;
    struct stat existing {};
    return ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    FileWriter writer;
    if (!writer.Open(path, error))
        return false;
    writer.Write(bytes);
    return writer.Commit(error);
}

} // namespace qelvar
