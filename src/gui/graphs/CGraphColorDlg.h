#pragma once
// "Change the Pen Color.": colour, symbols and description of each graph, symbol frequency,
// display and printer line widths and the background gray. The changes that the plot follows
// at once are emitted as ApplyAppearance while the dialog is open.

#include "core/graphs/AppearanceModel.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class CColorSwatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

class CGraphColorDlg : public QDialog, private qelvar::AppearanceView {
    Q_OBJECT
public:
    CGraphColorDlg(qelvar::Messages& messages, QWidget* parent = nullptr);

    qelvar::AppearanceModel& Model() { return m_model; }
    // The system colour chooser; tests put their own in its place.
    std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> m_chooseColor;
    // The opening, after the view has prepared the model.
    void Prepare();
    void accept() override;

signals:
    void ApplyAppearance();

private:
    void SendApplyAppearance() override { emit ApplyAppearance(); }
    void Refresh();
    void OnChange(int slot);

    qelvar::AppearanceModel m_model;
    qelvar::Messages& m_messages;
    std::array<QLabel*, qelvar::kMaxGraphs> m_pDescriptions{};
    std::array<CColorSwatch*, qelvar::kMaxGraphs> m_pSwatches{};
    std::array<QPushButton*, qelvar::kMaxGraphs> m_pChange{};
    std::array<QCheckBox*, qelvar::kMaxGraphs> m_pSymbols{};
    std::array<QRadioButton*, 3> m_pScreen{};
    std::array<QRadioButton*, 3> m_pPrinter{};
    QLineEdit* m_pFrequency;
    QSlider* m_pGray;
    CColorSwatch* m_pGraySwatch;
};
