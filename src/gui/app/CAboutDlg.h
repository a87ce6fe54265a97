#pragma once
// The About box: icon, logo, name, release date and OK.

#include <QDialog>

namespace qelvar {

inline constexpr const char* kReleaseDate = "Released December 2026";

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace qelvar
