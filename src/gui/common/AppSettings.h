#pragma once
// The per-user profile: the recent-file list (4 entries) and the printer settings, in
// QSettings under the organisation "Local AppWizard-Generated Applications".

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

// Printer name, page size, orientation and margins.
void SavePrinterSettings(const QPrinter& printer);
void LoadPrinterSettings(QPrinter& printer);

} // namespace qelvar
