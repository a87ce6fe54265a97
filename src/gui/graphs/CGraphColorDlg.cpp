#include "gui/graphs/CGraphColorDlg.h"

#include "gui/common/ControlNames.h"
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
using namespace qelvar::controls;

namespace {

constexpr int kScreenWidths[3] = {1, 2, 3};
constexpr int kPrintWidths[3] = {2, 4, 6};

QColor ToQColor(ColorRef color) {
    return QColor(qelvar::RedOf(color), qelvar::GreenOf(color), qelvar::BlueOf(color));
}

QColor Gray(int level) {
    const int g = level & 0xFF;
    return QColor(g, g, g);
}

} // namespace

CGraphColorDlg::CGraphColorDlg(qelvar::Messages& messages, QWidget* parent)
    : QDialog(parent), m_model(*this), m_messages(messages) {
    setObjectName(kGraphColorDialog);
    setWindowTitle("Change the Pen Color.");
    setFont(QFont("Times New Roman", 12));
    m_chooseColor = [](const QColor& initial, QWidget* owner) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, owner);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };

    auto* rows = new QGridLayout;
    auto* symbLabel = new QLabel("Symb", this);
    rows->addWidget(symbLabel, 0, 3, Qt::AlignHCenter);
    for (int k = 0; k < kMaxGraphs; ++k) {
        auto* description = new QLabel(this);
        description->setObjectName(kColorDescriptions[k]);
        description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* swatch = new CColorSwatch(false, this);
        swatch->setObjectName(kColorSwatches[k]);
        auto* change = new QPushButton("Change", this);
        change->setObjectName(kColorChange[k]);
        change->setAutoDefault(false);
        auto* symbol = new QCheckBox(this);
        symbol->setObjectName(kColorSymbols[k]);
        rows->addWidget(description, k + 1, 0);
        rows->addWidget(swatch, k + 1, 1);
        rows->addWidget(change, k + 1, 2);
        rows->addWidget(symbol, k + 1, 3, Qt::AlignHCenter);
        m_pDescriptions[static_cast<size_t>(k)] = description;
        m_pSwatches[static_cast<size_t>(k)] = swatch;
        m_pChange[static_cast<size_t>(k)] = change;
        m_pSymbols[static_cast<size_t>(k)] = symbol;
        connect(change, &QPushButton::clicked, this, [this, k] { OnChange(k); });
        connect(symbol, &QCheckBox::clicked, this, [this, k] { m_model.OnSymbolClicked(k); });
    }
    rows->setColumnStretch(0, 1);
    auto* frequencyLabel = new QLabel("Frequency", this);
    frequencyLabel->setObjectName(kColorFrequencyLabel);
    m_pFrequency = new QLineEdit(this);
    m_pFrequency->setObjectName(kColorFrequency);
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
        radio->setObjectName(kColorScreenWidths[i]);
        screenGroup->addButton(radio);
        screenLayout->addWidget(radio);
        m_pScreen[static_cast<size_t>(i)] = radio;
        connect(radio, &QRadioButton::clicked, this,
                [this, i] { m_model.OnScreenWidth(kScreenWidths[i]); });
        // Plain buttons: the code sets their checks, none checked for any other width.
        auto* print = new QRadioButton(QString::number(kPrintWidths[i]), printer);
        print->setObjectName(kColorPrintWidths[i]);
        print->setAutoExclusive(false);
        printerLayout->addWidget(print);
        m_pPrinter[static_cast<size_t>(i)] = print;
        connect(print, &QRadioButton::clicked, this, [this, i] {
            m_model.OnPrintWidth(kPrintWidths[i]);
            Refresh();
        });
    }

    auto* grayBox = new QVBoxLayout;
    grayBox->addWidget(new QLabel("Back Ground Gray Level", this));
    m_pGray = new QSlider(Qt::Horizontal, this);
    m_pGray->setObjectName(kColorGray);
    m_pGray->setRange(0, 255);
    m_pGray->setTickInterval(25);
    m_pGray->setTickPosition(QSlider::TicksBelow);
    m_pGraySwatch = new CColorSwatch(true, this);
    m_pGraySwatch->setObjectName(kColorGraySwatch);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(m_pGray, 1);
    sliderRow->addWidget(m_pGraySwatch);
    grayBox->addLayout(sliderRow);
    auto* scale = new QHBoxLayout;
    for (const char* mark : {"0", "2", "4", "6", "8", "10"}) {
        scale->addWidget(new QLabel(mark, this));
        if (*mark != '1')
            scale->addStretch();
    }
    grayBox->addLayout(scale);
    // Only a released drag counts; keyboard moves and clicks beside the thumb wait for one.
    connect(m_pGray, &QSlider::sliderReleased, this, [this] {
        m_model.OnSliderReleased(m_pGray->sliderPosition());
        m_pGraySwatch->FillWhole(Gray(m_model.m_nGray));
    });

    auto* widths = new QHBoxLayout;
    widths->addWidget(screen);
    widths->addWidget(printer);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(kOk);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphColorDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphColorDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(widths);
    layout->addLayout(grayBox);
    layout->addWidget(buttons);
    qelvar::FitCaption(*this);
}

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
    for (int i = 0; i < 3; ++i)
        m_pScreen[static_cast<size_t>(i)]->setChecked(m_model.m_nScreenLineWidth ==
                                                      kScreenWidths[i]);
    Refresh();
}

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
    std::optional<ColorRef> chosen;
    if (const std::optional<QColor> color = m_chooseColor(initial, this))
        chosen = qelvar::Rgb(color->red(), color->green(), color->blue());
    if (m_model.OnChangeColor(slot, chosen))
        Refresh();
}

void CGraphColorDlg::accept() {
    m_model.m_strSymbolStep = m_pFrequency->text().toStdString();
    if (m_model.OnOk(m_messages))
        QDialog::accept();
}
