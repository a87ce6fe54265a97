#include "gui/graphs/CGraphBarDlg.h"

#include "gui/graphs/CSpinButtons.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CGraphBarDlg::CGraphBarDlg(qelvar::GraphSet& graphs, qelvar::Messages& messages, QWidget* parent)
    : QDialog(parent), m_model(graphs, messages, *this) {
    setObjectName("130");
    setWindowTitle("Add, Remove and Edit Graph");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    setFont(QFont("MS Sans Serif", 8));

    const auto button = [this](const char* text, const char* id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(id);
        b->setAutoDefault(false);
        return b;
    };
    // Fixed widths: the bar keeps its width whatever it describes.
    const auto field = [this](const char* id, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(id);
        edit->setReadOnly(true);
        edit->setFixedWidth(width);
        return edit;
    };
    QPushButton* add = button("Add", "1006");
    QPushButton* remove = button("Remove", "1007");
    QPushButton* edit = button("Edit", "1012");
    m_pNumber = new QLineEdit(this);
    m_pNumber->setObjectName("1009");
    m_pNumber->setFixedWidth(28);
    m_pSpin = new CSpinButtons(this);
    m_pSpin->setObjectName("1084");
    m_pSpin->SetBuddy(m_pNumber);
    m_pLibrary = field("1001", 70);
    m_pNuclide = field("1002", 120);
    m_pNin = field("1003", 50);
    m_pType = field("1089", 110);
    m_pTemp = field("1004", 70);
    m_pBkgSigma = field("1100", 70);
    // A hidden background cross section keeps its room.
    QSizePolicy keep = m_pBkgSigma->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pBkgSigma->setSizePolicy(keep);
    QPushButton* close = button("Close", "2");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{add, remove, edit, m_pNumber, m_pSpin, m_pLibrary,
                                         m_pNuclide, m_pNin, m_pType, m_pTemp, m_pBkgSigma, close})
        layout->addWidget(widget);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(add, &QPushButton::clicked, this, [this] {
        TakeNumber();
        m_model.OnAdd();
        Refresh();
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        TakeNumber();
        m_model.OnEdit();
        Refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        TakeNumber();
        m_model.OnRemove();
        Refresh();
    });
    connect(m_pSpin, &CSpinButtons::PositionChanged, this, [this](int position) {
        m_model.OnSpin(position);
        Refresh();
    });
    connect(close, &QPushButton::clicked, this, &CGraphBarDlg::reject);
    connect(m_pNumber, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.OnNumberEdited(text.toStdString());
        Refresh();
    });
}

void CGraphBarDlg::ShowField(QLineEdit* field, const std::string& text) {
    // A text longer than the field shows its start, elided at the end; the whole text is the
    // field's tooltip.
    const QString whole = QString::fromStdString(text);
    const int room = field->width() - 8;
    const QString shown = field->fontMetrics().horizontalAdvance(whole) > room
                              ? field->fontMetrics().elidedText(whole, Qt::ElideRight, room)
                              : whole;
    field->setText(shown);
    field->setCursorPosition(0);
    field->setToolTip(shown == whole ? QString() : whole);
}

void CGraphBarDlg::TakeNumber() {
    m_model.m_strNumber = m_pNumber->text().toStdString();
}

void CGraphBarDlg::PostReloadGraph(int slot) {
    QMetaObject::invokeMethod(
        this, [this, slot] { emit ReloadGraph(slot); }, Qt::QueuedConnection);
}

void CGraphBarDlg::BeginWait() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
void CGraphBarDlg::EndWait() {
    QGuiApplication::restoreOverrideCursor();
}

void CGraphBarDlg::Open(int nGraphs) {
    m_model.m_nGraphs = nGraphs;
    m_model.OnInitDialog();
    Refresh();
    show();
}

void CGraphBarDlg::Refresh() {
    ShowField(m_pLibrary, m_model.m_strLibrary);
    ShowField(m_pNuclide, m_model.m_strNuclide);
    ShowField(m_pNin, m_model.m_strNin);
    ShowField(m_pType, m_model.m_strType);
    ShowField(m_pTemp, m_model.m_strTemp);
    ShowField(m_pBkgSigma, m_model.m_strBkgSigma);
    m_pBkgSigma->setVisible(m_model.m_bBkgSigmaShown);
    m_pSpin->SetRange(m_model.m_nSpinMin, m_model.m_nSpinMax);
    m_pSpin->SetPosition(m_model.m_nSpinPos);
    const QString number = QString::fromStdString(m_model.m_strNumber);
    if (m_pNumber->text() != number) // leaves the user's typing where it is
        m_pNumber->setText(number);
}

void CGraphBarDlg::OnGraphAdded(int nGraphs) {
    m_model.OnGraphAdded(nGraphs);
    Refresh();
    // The keyboard goes to the spin's field, whose arrow keys choose the graph.
    activateWindow();
    m_pNumber->setFocus();
}

void CGraphBarDlg::OnGraphsCleared() {
    m_model.OnGraphsCleared();
    Refresh();
}

void CGraphBarDlg::reject() {
    m_model.OnClosed();
    QDialog::reject();
    QMetaObject::invokeMethod(
        this, [this] { emit Closed(); }, Qt::QueuedConnection);
}
