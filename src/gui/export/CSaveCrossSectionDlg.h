#pragma once
// "Saving Cross Section Data in a file": one check box per graph in use with the graph's
// description, all marked when the dialog opens; the marks are handed back on OK only.

#include "core/export/SaveCrossSection.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace qelvar {

class CSaveCrossSectionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSaveCrossSectionDlg(QWidget* parent = nullptr);

    SaveSelection& Selection() { return m_selection; }
    // The opening: boxes 1070.. with the descriptions, shown and marked up to the count.
    void Prepare();
    QCheckBox* Box(int i) const { return m_pBoxes[static_cast<size_t>(i)]; }

    void accept() override;

private:
    SaveSelection m_selection;
    std::array<QCheckBox*, kMaxGraphs> m_pBoxes{};
};

} // namespace qelvar
