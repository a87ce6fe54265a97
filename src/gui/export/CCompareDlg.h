#pragma once
// "Compare Libraries": two of the open libraries, read whole (with progress, cancellable) and
// compared; the findings in a table that sorts by any column and filters by nuclide and type.
// Double-clicking a row hands its finding to the view, which plots the two graphs in the
// ratio plot. A modeless window: the user can look at the plots while it stays open.

#include "core/export/LibraryDiff.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qelvar {

class LibrarySet;

class CCompareDlg : public QDialog {
    Q_OBJECT
public:
    CCompareDlg(const LibrarySet& libraries, QWidget* parent = nullptr);

    // Called with the two libraries' indices and the finding of a double-clicked row.
    std::function<void(int, int, const DiffFinding&)> m_showFinding;

    // Fills the library choices from the set (the first two libraries chosen when none was).
    void RefreshLibraries();
    // Reads and compares the two chosen libraries; false when cancelled or a library could not
    // be read (the status line says why).
    bool Compare();
    const DiffReport& Report() const { return m_report; }
    // The finding shown in a row of the table (after sorting and filtering), or null.
    const DiffFinding* FindingAt(int row) const;

protected:
    void reject() override;

private:
    void FillTable();
    void ApplyFilter();
    void OnDoubleClicked(int row);

    const LibrarySet& m_libraries;
    QComboBox* m_pLibraryA;
    QComboBox* m_pLibraryB;
    QDoubleSpinBox* m_pThreshold;
    QPushButton* m_pCompare;
    QPushButton* m_pCancel;
    QProgressBar* m_pProgress;
    QLineEdit* m_pNuclideFilter;
    QComboBox* m_pTypeFilter;
    QTableWidget* m_pTable;
    QLabel* m_pStatus;
    DiffReport m_report;
    int m_nLibA = -1, m_nLibB = -1; // the libraries of m_report
    bool m_bReading = false;
    bool m_bCancel = false;
};

} // namespace qelvar
