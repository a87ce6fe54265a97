/*
 * Compares two loaded libraries and lists the findings in a table that can be sorted and filtered.
 * Compare() reads both files whole and keeps the result in m_report; FillTable() makes one row per
 * finding, carrying its index in that report, and the filter and the double click return to the
 * finding through FindingAt(). The read runs inside Compare() while events are still handled, so
 * m_bReading bars a second run and m_bCancel carries the wish to stop into the read. The library
 * boxes show the set as of the last RefreshLibraries().
 */
#include "gui/export/CCompareDlg.h"

#include "core/export/DiffFormat.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/WholeLibrary.h"
#include "gui/common/WaitCursor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace qelvar {

namespace {

// The header labels in the constructor follow this order; kColumns, being last, is the number of
// columns.
enum Column { kSize, kKind, kNuclide, kType, kTemperature, kWhere, kColumns };

// Sorts by the number in Qt::UserRole when it has one, else by the text.
class SortItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        // Comparing as numbers puts 9.5 before 10, where text order would put "10" first.
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.isValid() && b.isValid())
            return a.toDouble() < b.toDouble();
        return QTableWidgetItem::operator<(other);
    }
};

QTableWidgetItem* Item(const std::string& text, const QVariant& key = {}) {
    auto* item = new SortItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (key.isValid())
        item->setData(Qt::UserRole, key);
    return item;
}

// Feeds the read's progress into the bar and keeps the window answering, so Cancel works.
class BarProgress : public ReadProgress {
public:
    // The cancel flag is held by reference because it changes while the read is running; a copy
    // would never show the click.
    BarProgress(QProgressBar& bar, int part, const bool& cancel)
        : m_bar(bar), m_nPart(part), m_bCancel(cancel) {}
    bool OnProgress(double fraction) override {
        // Each library fills half of the bar's 1000 steps: the second one (part 1) at fraction 0.5
        // shows 500 + 250 = 750.
        m_bar.setValue(m_nPart * 500 + static_cast<int>(fraction * 500));
        // The Cancel click is delivered in here, so the flag is tested only afterwards; false
        // tells the reader to stop.
        QCoreApplication::processEvents();
        return !m_bCancel;
    }

private:
    QProgressBar& m_bar;
    int m_nPart;
    const bool& m_bCancel;
};

} // namespace

CCompareDlg::CCompareDlg(const LibrarySet& libraries, QWidget* parent)
    : QDialog(parent), m_libraries(libraries) {
    setObjectName(QStringLiteral("CompareLibraries"));
    setWindowTitle(QStringLiteral("Compare Libraries"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pLibraryA = new QComboBox(this);
    m_pLibraryA->setObjectName(QStringLiteral("LibraryA"));
    m_pLibraryB = new QComboBox(this);
    m_pLibraryB->setObjectName(QStringLiteral("LibraryB"));
    m_pThreshold = new QDoubleSpinBox(this);
    m_pThreshold->setObjectName(QStringLiteral("Threshold"));
    m_pThreshold->setDecimals(4);
    m_pThreshold->setRange(0, 1e6);
    m_pThreshold->setValue(0.1);
    m_pThreshold->setSuffix(QStringLiteral(" %"));
    form->addRow(QStringLiteral("Library A (reference):"), m_pLibraryA);
    form->addRow(QStringLiteral("Library B:"), m_pLibraryB);
    form->addRow(QStringLiteral("Threshold:"), m_pThreshold);
    layout->addLayout(form);

    auto* run = new QHBoxLayout;
    m_pCompare = new QPushButton(QStringLiteral("Compare"), this);
    m_pCompare->setObjectName(QStringLiteral("Compare"));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("CancelReading"));
    m_pCancel->setEnabled(false);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("Progress"));
    m_pProgress->setRange(0, 1000);
    run->addWidget(m_pCompare);
    run->addWidget(m_pProgress, 1);
    run->addWidget(m_pCancel);
    layout->addLayout(run);

    auto* filter = new QHBoxLayout;
    m_pNuclideFilter = new QLineEdit(this);
    m_pNuclideFilter->setObjectName(QStringLiteral("NuclideFilter"));
    m_pNuclideFilter->setPlaceholderText(QStringLiteral("nuclide name or NIN"));
    m_pTypeFilter = new QComboBox(this);
    m_pTypeFilter->setObjectName(QStringLiteral("TypeFilter"));
    // ApplyFilter() takes the type from an entry's data, not from its label, so this label can be
    // reworded freely.
    m_pTypeFilter->addItem(QStringLiteral("All types"), QString());
    for (const std::string& name : DiffTypeNames())
        m_pTypeFilter->addItem(QString::fromStdString(name), QString::fromStdString(name));
    filter->addWidget(new QLabel(QStringLiteral("Nuclide:"), this));
    filter->addWidget(m_pNuclideFilter, 1);
    filter->addWidget(new QLabel(QStringLiteral("Type:"), this));
    filter->addWidget(m_pTypeFilter);
    layout->addLayout(filter);

    m_pTable = new QTableWidget(0, kColumns, this);
    m_pTable->setObjectName(QStringLiteral("Findings"));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Difference"), QStringLiteral("Kind"),
                                         QStringLiteral("Nuclide"), QStringLiteral("Type"),
                                         QStringLiteral("T (K)"), QStringLiteral("Where")});
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setMinimumSize(900, 360);
    layout->addWidget(m_pTable, 1);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("Summary"));
    m_pStatus->setWordWrap(true);
    layout->addWidget(m_pStatus);

    connect(m_pCompare, &QPushButton::clicked, this, [this] { Compare(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { m_bCancel = true; });
    connect(m_pNuclideFilter, &QLineEdit::textChanged, this, &CCompareDlg::ApplyFilter);
    connect(m_pTypeFilter, &QComboBox::currentIndexChanged, this, &CCompareDlg::ApplyFilter);
    connect(m_pTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OnDoubleClicked(row); });
    // Comes last because it fills the two boxes created above.
    RefreshLibraries();
}

void CCompareDlg::RefreshLibraries() {
    for (QComboBox* box : {m_pLibraryA, m_pLibraryB}) {
        // Clearing a box loses its selection, so it is restored by position. On the first call the
        // boxes are empty and this is -1; adding entries then selects the first one.
        const int keep = box->currentIndex();
        box->clear();
        for (int i = 0; i < m_libraries.Count(); ++i)
            box->addItem(QString::fromStdString(m_libraries.Name(i) + "  " + m_libraries.Path(i)));
        if (keep >= 0 && keep < box->count())
            box->setCurrentIndex(keep);
    }
    // Keeps the two choices apart when there are at least two libraries: A at 0 moves B to 1, A at
    // 2 moves B to 0. With a single library both boxes stay on it.
    if (m_pLibraryB->currentIndex() == m_pLibraryA->currentIndex() && m_pLibraryB->count() > 1)
        m_pLibraryB->setCurrentIndex(m_pLibraryA->currentIndex() == 0 ? 1 : 0);
}

bool CCompareDlg::Compare() {
    const int libA = m_pLibraryA->currentIndex(), libB = m_pLibraryB->currentIndex();
    // An index is -1 when its box is empty. The m_bReading test matters because the progress
    // callback handles events, which could start this method again in the middle of a read.
    if (libA < 0 || libB < 0 || m_bReading)
        return false;
    m_bReading = true;
    // Closing the window sets this flag even when nothing is being read; left set, it would stop
    // the next read at its first progress report.
    m_bCancel = false;
    m_pCompare->setEnabled(false);
    m_pCancel->setEnabled(true);
    m_pProgress->setValue(0);
    m_pStatus->setText(QStringLiteral("Reading..."));
    WholeLibrary libraries[2];
    std::string error;
    // Starting as kRead lets the loop begin; a failed or cancelled first library then skips the
    // second.
    WholeReadStatus status = WholeReadStatus::kRead;
    const int indices[2] = {libA, libB};
    for (int k = 0; k < 2 && status == WholeReadStatus::kRead; ++k) {
        BarProgress progress(*m_pProgress, k, m_bCancel);
        status = ReadWholeLibrary(m_libraries.Path(indices[k]), libraries[k], error, &progress);
    }
    // Restored before the status is examined, so success, failure and cancelling all leave the
    // dialog ready for another run.
    m_bReading = false;
    m_pCompare->setEnabled(true);
    m_pCancel->setEnabled(false);
    // Leaving here keeps the previous report, its table and its library indices together,
    // untouched.
    if (status != WholeReadStatus::kRead) {
        m_pProgress->setValue(0);
        m_pStatus->setText(status == WholeReadStatus::kCancelled
                               ? QStringLiteral("Cancelled: nothing was compared.")
                               : QString::fromStdString(error));
        return false;
    }
    DiffOptions options;
    options.thresholdPercent = m_pThreshold->value();
    {
        // The comparison reports no progress, so the wait cursor covers it; the block ends the
        // cursor before the table is filled.
        WaitCursor wait;
        m_report = CompareLibraries(libraries[0], libraries[1], options);
    }
    // Stored with the report because the boxes may be changed afterwards, while a double click
    // must still name the libraries that were compared.
    m_nLibA = libA;
    m_nLibB = libB;
    m_pProgress->setValue(1000);
    FillTable();
    m_pStatus->setText(QString::fromStdString(DiffSummary(m_report)));
    return true;
}

void CCompareDlg::FillTable() {
    // With sorting on, setting an item in the sorted column can move its row at once, and the
    // remaining cells would land in another row.
    m_pTable->setSortingEnabled(false);
    m_pTable->setRowCount(static_cast<int>(m_report.findings.size()));
    for (size_t i = 0; i < m_report.findings.size(); ++i) {
        const DiffFinding& f = m_report.findings[i];
        const int row = static_cast<int>(i);
        // Only these kinds carry a percentage. The others show "-" and get HUGE_VAL as their sort
        // key; a finding of -12.5 percent gets 12.5, so the sign does not affect the order.
        const bool sized = f.kind == "values" || f.kind == "matrix" || f.kind == "resonance-table";
        // Structural findings sort above every difference.
        const double size = sized ? std::fabs(f.percent) : HUGE_VAL;
        QTableWidgetItem* first = Item(sized ? DiffPercent(f) : std::string("-"), size);
        // Sorting moves rows away from the report's order, so the first cell remembers which
        // finding it shows.
        first->setData(Qt::UserRole + 1, static_cast<int>(i));
        m_pTable->setItem(row, kSize, first);
        m_pTable->setItem(row, kKind, Item(f.kind));
        m_pTable->setItem(row, kNuclide, Item(DiffNuclide(f)));
        m_pTable->setItem(row, kType, Item(f.type));
        // A negative temperature shows as an empty cell; its key of -1 sorts it below every
        // temperature from 0 up.
        m_pTable->setItem(row, kTemperature,
                          f.temperature >= 0 ? Item(std::to_string(f.temperature), f.temperature)
                                             : Item("", -1));
        m_pTable->setItem(row, kWhere, Item(DiffWhere(f)));
    }
    m_pTable->setSortingEnabled(true);
    m_pTable->sortItems(kSize, Qt::DescendingOrder);
    m_pTable->resizeColumnsToContents();
    // The new rows have not been filtered yet, so the current filter texts are applied to them
    // here.
    ApplyFilter();
}

// The pointer leads into m_report and holds only until the next comparison replaces it. Null means
// that the row has no first cell or that its index lies outside the report.
const DiffFinding* CCompareDlg::FindingAt(int row) const {
    const QTableWidgetItem* item = m_pTable->item(row, kSize);
    if (!item)
        return nullptr;
    const int index = item->data(Qt::UserRole + 1).toInt();
    return index >= 0 && static_cast<size_t>(index) < m_report.findings.size()
               ? &m_report.findings[static_cast<size_t>(index)]
               : nullptr;
}

void CCompareDlg::ApplyFilter() {
    const std::string nuclide = m_pNuclideFilter->text().trimmed().toStdString();
    const std::string type = m_pTypeFilter->currentData().toString().toStdString();
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        const DiffFinding* f = FindingAt(row);
        // Rows are hidden, not removed, so loosening the filter brings them back without another
        // comparison.
        m_pTable->setRowHidden(row, !f || !DiffFindingMatches(*f, nuclide, type));
    }
}

void CCompareDlg::OnDoubleClicked(int row) {
    const DiffFinding* f = FindingAt(row);
    // Without a callback in m_showFinding a double click does nothing.
    if (f && m_showFinding)
        m_showFinding(m_nLibA, m_nLibB, *f);
}

void CCompareDlg::reject() {
    // Closing while reading cancels the read; the window closes once it has stopped.
    m_bCancel = true;
    QDialog::reject();
}

} // namespace qelvar
