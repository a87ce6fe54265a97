#pragma once
// The per-user profile: the recent-file list (4 entries), the printer settings and the folder
// last used by each kind of file window, in QSettings under the organisation "Local
// AppWizard-Generated Applications".

#include <QStringList>

class QPrinter;

namespace qelvar {

inline constexpr const char* kSettingsOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Qelvar";
inline constexpr int kRecentFileCount = 4;

// Sets the organisation and application names that every QSettings of the program uses.
void SetSettingsNames();

QStringList LoadRecentFiles();
// Puts `path` first, drops a duplicate and keeps at most kRecentFileCount entries.
void AddRecentFile(const QString& path);

// The kinds of file a file window asks for; each opens where the last one of its kind was
// chosen, across runs.
enum class FolderKind { kLibrary, kDataFile, kPicture, kPrintFile };

// The folder where the last file of `kind` was chosen, while it still exists; else the working
// folder.
QString LastFolder(FolderKind kind);
// Remembers the folder of `filePath` for `kind`.
void RememberFolder(FolderKind kind, const QString& filePath);

// Printer name, page size, orientation and margins.
void SavePrinterSettings(const QPrinter& printer);
void LoadPrinterSettings(QPrinter& printer);

} // namespace qelvar
