#pragma once
// The kinds of target a user can hand a writer, each made for real in a test's own folder:
// a regular file with earlier contents, a new name, a symbolic link, a FIFO with a reader, a
// character device made with mknod (a null and a full one; root only), a directory, a
// read-only folder and a full file system (a small tmpfs when root, else a file size limit).
// Rows that cannot be made here say why, and the test skips them.

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qelvar::test {

enum class TargetKind {
    kRegular,
    kNewName,
    kSymlink,
    kFifo,
    kNullDevice,
    kFullDevice,
    kDirectory,
    kReadOnlyFolder,
    kFullDisk,
};

const std::vector<TargetKind>& AllTargetKinds();
const char* TargetKindName(TargetKind kind);

// One target, made in a folder of its own under `dir`; unmounted and released when destroyed.
class OutputTarget {
public:
    // `name` is the target's file name (a picture writer goes by its extension).
    OutputTarget(const TempDir& dir, TargetKind kind, const std::string& name = "out.file");
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Empty when the row can run here, else why not.
    const std::string& Skip() const { return m_strSkip; }
    // The path to hand the writer.
    const std::string& Path() const { return m_strPath; }
    // Whether a write there succeeds, and the system's reason when it does not.
    bool ShouldSucceed() const { return m_strReason.empty(); }
    const std::string& Reason() const { return m_strReason; }

    // True when the full disk is this process's file size limit (not root): a child's messages
    // would be cut by it too, so a test of a child process skips the row.
    bool LimitsThisProcess() const { return m_bSizeLimit; }
    // Call around the write: the full disk of a non-root user is a file size limit of this
    // process, so it must span the write when the write is in this process (a child inherits
    // it too).
    void BeginWrite();
    void EndWrite();

    // After the write: one text for each thing that is wrong. A successful write must have
    // put bytes that `isWhole` accepts in the file (or to the FIFO's reader); a failed one
    // must leave the earlier contents; a node must stay what it was; no temporary file may be
    // left in the folder.
    std::vector<std::string> Verify(const std::function<bool(const std::string&)>& isWhole);
    std::vector<std::string> Verify(const std::string& written) {
        return Verify([&written](const std::string& bytes) { return bytes == written; });
    }

private:
    void StartReader();
    std::string m_strFolder;
    std::string m_strPath;
    std::string m_strFile; // the regular file whose contents show the result, if any
    std::string m_strSkip;
    std::string m_strReason;
    TargetKind m_kind;
    bool m_bMounted = false;
    bool m_bSizeLimit = false;
    std::unique_ptr<FileSizeLimit> m_pLimit;
    std::thread m_reader;
    std::string m_strReceived;
    int m_nEntries = 0; // entries the folder holds before the write
};

// A device that refuses every write as a full disk does, for a child's standard output: one
// made with mknod in `dir` (root), else the system's /dev/full when it is a character device
// (opened, never created); empty when there is neither, and the test skips.
std::string FullDevice(const TempDir& dir);

// The earlier contents of every existing regular target.
inline constexpr const char* kEarlierContents = "the user's earlier file\n";

} // namespace qelvar::test
