/*
 * Builds the pen colour dialog in code and keeps its widgets in step with an AppearanceModel that
 * holds the state being edited. Prepare runs the model's opening step and loads the widgets; after
 * that, clicks go to the model, and Refresh copies back colours, symbol checks, printer widths and
 * the gray swatch. The model reports live changes through the dialog itself, which turns them into
 * the ApplyAppearance signal. The frequency text takes another path: it stays in its field until
 * accept hands it to the model, which decides whether the dialog may close.
 */
#include "gui/graphs/CGraphColorDlg.h"

#include "gui/common/WindowPlacement.h"
#include "gui/graphs/CColorSwatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using qelvar::ColorRef;
using qelvar::kMaxGraphs;

namespace {

// Control numbers of each graph's row, graph 1 first.
constexpr int kDescriptionIds[kMaxGraphs] = {1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090};
constexpr int kSwatchIds[kMaxGraphs] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052};
constexpr int kChangeIds[kMaxGraphs] = {1019, 1024, 1029, 1034, 1039, 1044, 1064, 1069};
constexpr int kSymbolIds[kMaxGraphs] = {1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077};
// Position i ties together a button's label, the width sent to the model on a click and the test
// that checks the button. The loops and button arrays count on exactly three entries.
constexpr int kScreenWidths[3] = {1, 2, 3};
constexpr int kPrintWidths[3] = {2, 4, 6};

// Goes channel by channel, so it does not depend on how ColorRef packs its bytes. The result is
// opaque, since QColor's alpha defaults to 255.
QColor ToQColor(ColorRef color) {
    return QColor(qelvar::RedOf(color), qelvar::GreenOf(color), qelvar::BlueOf(color));
}

QColor Gray(int level) {
    // Keeps the low eight bits, because QColor turns invalid when a channel lies outside 0 to 255.
    // A level of 255 stays 255, while 256 wraps to 0.
    const int g = level & 0xFF;
    return QColor(g, g, g);
}

} // namespace

// The model receives the dialog as its AppearanceView, which works here because the base classes
// are built before the members. Widgets get the dialog or a group box as parent, so Qt deletes
// them with it and the stored pointers need no cleanup.
CGraphColorDlg::CGraphColorDlg(qelvar::Messages& messages, QWidget* parent)
    : QDialog(parent), m_model(*this), m_messages(messages) {
    setObjectName("131");
    setWindowTitle("Change the Pen Color.");
    setFont(QFont("Times New Roman", 12));
    m_chooseColor = [](const QColor& initial, QWidget* owner) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, owner);
        // QColorDialog reports a cancelled choice as an invalid colour; it becomes an empty
        // optional, so a cancel cannot be mistaken for black.
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };

    auto* rows = new QGridLayout;
    auto* symbLabel = new QLabel("Symb", this);
    rows->addWidget(symbLabel, 0, 3, Qt::AlignHCenter);
    for (int k = 0; k < kMaxGraphs; ++k) {
        auto* description = new QLabel(this);
        description->setObjectName(QString::number(kDescriptionIds[k]));
        description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* swatch = new CColorSwatch(false, this);
        swatch->setObjectName(QString::number(kSwatchIds[k]));
        auto* change = new QPushButton("Change", this);
        change->setObjectName(QString::number(kChangeIds[k]));
        // Push buttons in a QDialog are auto-default unless told otherwise; a focused Change
        // button would then take Enter away from OK.
        change->setAutoDefault(false);
        auto* symbol = new QCheckBox(this);
        symbol->setObjectName(QString::number(kSymbolIds[k]));
        // Grid row 0 holds the "Symb" heading, so graph k sits in row k + 1: the first graph, k =
        // 0, is in row 1.
        rows->addWidget(description, k + 1, 0);
        rows->addWidget(swatch, k + 1, 1);
        rows->addWidget(change, k + 1, 2);
        rows->addWidget(symbol, k + 1, 3, Qt::AlignHCenter);
        m_pDescriptions[static_cast<size_t>(k)] = description;
        m_pSwatches[static_cast<size_t>(k)] = swatch;
        m_pChange[static_cast<size_t>(k)] = change;
        m_pSymbols[static_cast<size_t>(k)] = symbol;
        // The row number is captured by value because the loop variable is gone when the click
        // comes. The clicked signal is not emitted by setChecked, so Refresh can set the symbol
        // boxes without calling back into the model.
        connect(change, &QPushButton::clicked, this, [this, k] { OnChange(k); });
        connect(symbol, &QCheckBox::clicked, this, [this, k] { m_model.OnSymbolClicked(k); });
    }
    rows->setColumnStretch(0, 1);
    auto* frequencyLabel = new QLabel("Frequency", this);
    frequencyLabel->setObjectName("1079");
    m_pFrequency = new QLineEdit(this);
    m_pFrequency->setObjectName("1078");
    m_pFrequency->setFixedWidth(40);
    rows->addWidget(frequencyLabel, 1, 4);
    rows->addWidget(m_pFrequency, 2, 4);

    auto* screen = new QGroupBox("Line Width for Display", this);
    auto* screenLayout = new QHBoxLayout(screen);
    auto* printer = new QGroupBox("Line Width for Printer", this);
    auto* printerLayout = new QHBoxLayout(printer);
    auto* screenGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::number(kScreenWidths[i]), screen);
        radio->setObjectName(QString::number(1113 + i));
        screenGroup->addButton(radio);
        screenLayout->addWidget(radio);
        m_pScreen[static_cast<size_t>(i)] = radio;
        connect(radio, &QRadioButton::clicked, this,
                [this, i] { m_model.OnScreenWidth(kScreenWidths[i]); });
        // Plain buttons: the code sets their checks, none checked for any other width.
        auto* print = new QRadioButton(QString::number(kPrintWidths[i]), printer);
        print->setObjectName(QString::number(1116 + i));
        print->setAutoExclusive(false);
        printerLayout->addWidget(print);
        m_pPrinter[static_cast<size_t>(i)] = print;
        // With auto-exclusion off, a click changes the clicked button alone: going from 4 to 6
        // would leave both checked. Refresh therefore sets all three checks again from the model's
        // width.
        connect(print, &QRadioButton::clicked, this, [this, i] {
            m_model.OnPrintWidth(kPrintWidths[i]);
            Refresh();
        });
    }

    auto* grayBox = new QVBoxLayout;
    grayBox->addWidget(new QLabel("Back Ground Gray Level", this));
    m_pGray = new QSlider(Qt::Horizontal, this);
    m_pGray->setObjectName("1096");
    m_pGray->setRange(0, 255);
    m_pGray->setTickInterval(25);
    m_pGray->setTickPosition(QSlider::TicksBelow);
    m_pGraySwatch = new CColorSwatch(true, this);
    m_pGraySwatch->setObjectName("1098");
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(m_pGray, 1);
    sliderRow->addWidget(m_pGraySwatch);
    grayBox->addLayout(sliderRow);
    auto* scale = new QHBoxLayout;
    for (const char* mark : {"0", "2", "4", "6", "8", "10"}) {
        scale->addWidget(new QLabel(mark, this));
        // "10" is the one mark that starts with '1', so it gets no stretch after it. The five
        // stretches lie between the six marks and the last one ends at the right edge.
        if (*mark != '1')
            scale->addStretch();
    }
    grayBox->addLayout(scale);
    // Only a released drag counts; keyboard moves and clicks beside the thumb wait for one.
    connect(m_pGray, &QSlider::sliderReleased, this, [this] {
        // The model handles the position first; the swatch is then filled from m_nGray as the
        // model left it, not from the slider.
        m_model.OnSliderReleased(m_pGray->sliderPosition());
        m_pGraySwatch->FillWhole(Gray(m_model.m_nGray));
    });

    auto* widths = new QHBoxLayout;
    widths->addWidget(screen);
    widths->addWidget(printer);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphColorDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphColorDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(widths);
    layout->addLayout(grayBox);
    layout->addWidget(buttons);
    qelvar::FitCaption(*this);
}

// OnInitDialog has to come first, since row visibility, texts and widths are read from the model
// after it. Setting the slider and the checks from code emits neither sliderReleased nor clicked,
// so loading the widgets is not taken for an edit.
void CGraphColorDlg::Prepare() {
    m_model.OnInitDialog();
    for (int k = 0; k < kMaxGraphs; ++k) {
        const bool shown = m_model.RowShown(k);
        m_pDescriptions[static_cast<size_t>(k)]->setVisible(shown);
        m_pSwatches[static_cast<size_t>(k)]->setVisible(shown);
        m_pChange[static_cast<size_t>(k)]->setVisible(shown);
        m_pSymbols[static_cast<size_t>(k)]->setVisible(shown);
        if (shown)
            m_pDescriptions[static_cast<size_t>(k)]->setText(
                QString::fromStdString(m_model.m_strGraph[static_cast<size_t>(k)]));
    }
    m_pFrequency->setText(QString::fromStdString(m_model.m_strSymbolStep));
    m_pGray->setValue(m_model.m_nGray);
    // The screen buttons are exclusive, so unchecking the checked one has no effect by itself.
    // Going from 1 to 3, the false for "1" is ignored and the true for "3" then clears it.
    for (int i = 0; i < 3; ++i)
        m_pScreen[static_cast<size_t>(i)]->setChecked(m_model.m_nScreenLineWidth ==
                                                      kScreenWidths[i]);
    Refresh();
}

// Leaves the frequency field and the slider alone, so text typed but not yet accepted survives a
// colour or printer width change.
void CGraphColorDlg::Refresh() {
    for (int k = 0; k < kMaxGraphs; ++k) {
        m_pSwatches[static_cast<size_t>(k)]->SetColor(
            ToQColor(m_model.m_crGraph[static_cast<size_t>(k)]));
        m_pSymbols[static_cast<size_t>(k)]->setChecked(m_model.m_bSymbols[static_cast<size_t>(k)]);
    }
    for (int i = 0; i < 3; ++i)
        m_pPrinter[static_cast<size_t>(i)]->setChecked(m_model.PrintWidthChecked(kPrintWidths[i]));
    m_pGraySwatch->SetColor(Gray(m_model.m_nGray));
}

void CGraphColorDlg::OnChange(int slot) {
    const QColor initial = ToQColor(m_model.m_crGraph[static_cast<size_t>(slot)]);
    // Stays empty when the chooser is cancelled. The model is called in that case too, and its
    // answer decides whether the widgets are redrawn.
    std::optional<ColorRef> chosen;
    if (const std::optional<QColor> color = m_chooseColor(initial, this))
        chosen = qelvar::Rgb(color->red(), color->green(), color->blue());
    if (m_model.OnChangeColor(slot, chosen))
        Refresh();
}

void CGraphColorDlg::accept() {
    // The typed text must reach the model before OnOk looks at it. If OnOk returns false, the
    // dialog stays open with its fields as the user left them.
    m_model.m_strSymbolStep = m_pFrequency->text().toStdString();
    if (m_model.OnOk(m_messages))
        QDialog::accept();
}
