#include "support/OutputTargets.h"

#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qelvar::test {

namespace fs = std::filesystem;

namespace {

int CountEntries(const std::string& folder) {
    int n = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}

bool MountTmpfs(const std::string& folder, const char* options) {
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
}

// Fills the file system of `folder` to the last byte.
void FillUp(const std::string& folder) {
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

} // namespace

std::string FullDevice(const TempDir& dir) {
    const std::string made = dir.File("full-device");
    if (::mknod(made.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        return made;
    struct stat node {};
    return ::stat("/dev/full", &node) == 0 && S_ISCHR(node.st_mode) ? "/dev/full" : "";
}

const std::vector<TargetKind>& AllTargetKinds() {
    static const std::vector<TargetKind> kinds = {
        TargetKind::kRegular,   TargetKind::kNewName,        TargetKind::kSymlink,
        TargetKind::kFifo,      TargetKind::kNullDevice,     TargetKind::kFullDevice,
        TargetKind::kDirectory, TargetKind::kReadOnlyFolder, TargetKind::kFullDisk,
    };
    return kinds;
}

const char* TargetKindName(TargetKind kind) {
    switch (kind) {
    case TargetKind::kRegular:
        return "regular file";
    case TargetKind::kNewName:
        return "new name";
    case TargetKind::kSymlink:
        return "symbolic link";
    case TargetKind::kFifo:
        return "FIFO with a reader";
    case TargetKind::kNullDevice:
        return "null device made with mknod";
    case TargetKind::kFullDevice:
        return "full device made with mknod";
    case TargetKind::kDirectory:
        return "directory";
    case TargetKind::kReadOnlyFolder:
        return "read-only folder";
    case TargetKind::kFullDisk:
        return "full file system";
    }
    return "?";
}

OutputTarget::OutputTarget(const TempDir& dir, TargetKind kind, const std::string& fileName)
    : m_kind(kind) {
    m_strFolder = dir.File("target-" + std::to_string(static_cast<int>(kind)) + "-" + fileName);
    fs::create_directory(m_strFolder);
    const bool root = ::geteuid() == 0;
    const std::string name = m_strFolder + "/" + fileName;
    m_strPath = name;
    switch (kind) {
    case TargetKind::kRegular:
        WriteFileText(name, kEarlierContents);
        m_strFile = name;
        break;
    case TargetKind::kNewName:
        m_strFile = name;
        break;
    case TargetKind::kSymlink:
        WriteFileText(m_strFolder + "/real-" + fileName, kEarlierContents);
        fs::create_symlink("real-" + fileName, name);
        m_strFile = m_strFolder + "/real-" + fileName;
        break;
    case TargetKind::kFifo:
        if (::mkfifo(name.c_str(), 0600) != 0)
            m_strSkip = std::string("mkfifo: ") + std::strerror(errno);
        else
            StartReader();
        break;
    case TargetKind::kNullDevice:
    case TargetKind::kFullDevice:
        if (::mknod(name.c_str(), S_IFCHR | 0666,
                    makedev(1, kind == TargetKind::kNullDevice ? 3 : 7)) != 0)
            m_strSkip = std::string("mknod needs root: ") + std::strerror(errno);
        if (kind == TargetKind::kFullDevice)
            m_strReason = std::strerror(ENOSPC);
        break;
    case TargetKind::kDirectory:
        fs::create_directory(name);
        m_strReason = std::strerror(EISDIR);
        break;
    case TargetKind::kReadOnlyFolder:
        if (root) {
            // Root may write into any folder; only a read-only mount refuses it.
            m_bMounted = MountTmpfs(m_strFolder, "size=64k");
            if (!m_bMounted) {
                m_strSkip = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
                break;
            }
            WriteFileText(name, kEarlierContents);
            if (::mount("tmpfs", m_strFolder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                        "size=64k") != 0)
                m_strSkip = std::string("cannot remount read-only: ") + std::strerror(errno);
            m_strReason = std::strerror(EROFS);
        } else {
            WriteFileText(name, kEarlierContents);
            ::chmod(m_strFolder.c_str(), 0555);
            m_strReason = std::strerror(EACCES);
        }
        m_strFile = name;
        break;
    case TargetKind::kFullDisk:
        if (root && (m_bMounted = MountTmpfs(m_strFolder, "size=64k"))) {
            WriteFileText(name, kEarlierContents);
            FillUp(m_strFolder);
            m_strReason = std::strerror(ENOSPC);
        } else {
            WriteFileText(name, kEarlierContents);
            m_bSizeLimit = true;
            m_strReason = std::strerror(EFBIG);
        }
        m_strFile = name;
        break;
    }
    m_nEntries = CountEntries(m_strFolder);
}

OutputTarget::~OutputTarget() {
    m_pLimit.reset();
    if (m_reader.joinable()) {
        // A writer that never came: open the other end so that the reader sees the end.
        const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        m_reader.join();
    }
    if (m_bMounted)
        ::umount2(m_strFolder.c_str(), MNT_DETACH);
    ::chmod(m_strFolder.c_str(), 0755);
}

void OutputTarget::StartReader() {
    m_reader = std::thread([this] {
        const int fd = ::open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        char buffer[65536];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            m_strReceived.append(buffer, static_cast<size_t>(got));
        ::close(fd);
    });
}

void OutputTarget::BeginWrite() {
    // Room for the messages of a child process, far too little for any picture or data file
    // of the tests.
    if (m_bSizeLimit)
        m_pLimit = std::make_unique<FileSizeLimit>(4096);
}

void OutputTarget::EndWrite() {
    m_pLimit.reset();
}

std::vector<std::string>
OutputTarget::Verify(const std::function<bool(const std::string&)>& isWhole) {
    std::vector<std::string> faults;
    if (m_reader.joinable()) {
        m_reader.join();
        if (ShouldSucceed() && !isWhole(m_strReceived))
            faults.push_back("the FIFO's reader got " + std::to_string(m_strReceived.size()) +
                             " bytes, not the whole output");
    }
    struct stat node {};
    if (::lstat(m_strPath.c_str(), &node) != 0) {
        if (m_kind != TargetKind::kNewName || ShouldSucceed())
            faults.push_back("the target is gone");
    } else {
        const bool kindKept =
            m_kind == TargetKind::kFifo ? S_ISFIFO(node.st_mode)
            : m_kind == TargetKind::kNullDevice || m_kind == TargetKind::kFullDevice
                ? S_ISCHR(node.st_mode)
            : m_kind == TargetKind::kSymlink   ? S_ISLNK(node.st_mode)
            : m_kind == TargetKind::kDirectory ? S_ISDIR(node.st_mode)
                                               : S_ISREG(node.st_mode);
        if (!kindKept)
            faults.push_back("the target is no longer what it was");
    }
    if (!m_strFile.empty() && fs::exists(m_strFile)) {
        const std::string now = ReadFileText(m_strFile);
        if (ShouldSucceed() ? !isWhole(now) : now != kEarlierContents)
            faults.push_back("the file holds " + std::to_string(now.size()) + " bytes, not " +
                             (ShouldSucceed() ? "the whole output" : "the earlier contents"));
    }
    const int extra = m_kind == TargetKind::kNewName && ShouldSucceed() ? 1 : 0;
    if (CountEntries(m_strFolder) != m_nEntries + extra)
        faults.push_back("the folder holds " + std::to_string(CountEntries(m_strFolder)) +
                         " entries, not " + std::to_string(m_nEntries + extra) +
                         " (a temporary file left?)");
    return faults;
}

} // namespace qelvar::test
