#pragma once
// "Select Reference": one radio button per graph in use, each with the graph's description;
// the chosen one is the reference of the ratio plot. The state is a SelectReferenceModel that
// the view fills before the dialog opens and reads after it closes.

#include "core/view/RatioCommand.h"

#include <QDialog>

#include <array>

class QRadioButton;

namespace qelvar {

class CSelectReferenceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectReferenceDlg(QWidget* parent = nullptr);

    SelectReferenceModel m_model;

    QRadioButton* Radio(int k) const { return m_radios[static_cast<size_t>(k)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnClickRadio(int k);
    void ShowChecks();

    std::array<QRadioButton*, kMaxGraphs> m_radios{};
};

} // namespace qelvar
