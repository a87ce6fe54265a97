#include "graphs/CGraphBarDlg.h"

#include "graphs/CSpinButtons.h"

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
    const auto field = [this](const char* id, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(id);
        edit->setReadOnly(true);
        edit->setMinimumWidth(width);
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
    m_pBkgSigma = field("1100", 60);
    QPushButton* close = button("Close", "2");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{add, remove, edit, m_pNumber, m_pSpin, m_pLibrary,
                                         m_pNuclide, m_pNin, m_pType, m_pTemp, m_pBkgSigma, close})
        layout->addWidget(widget);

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
    m_pLibrary->setText(QString::fromStdString(m_model.m_strLibrary));
    m_pNuclide->setText(QString::fromStdString(m_model.m_strNuclide));
    m_pNin->setText(QString::fromStdString(m_model.m_strNin));
    m_pType->setText(QString::fromStdString(m_model.m_strType));
    m_pTemp->setText(QString::fromStdString(m_model.m_strTemp));
    m_pBkgSigma->setText(QString::fromStdString(m_model.m_strBkgSigma));
    m_pBkgSigma->setVisible(m_model.m_bBkgSigmaShown);
    m_pSpin->SetRange(m_model.m_nSpinMin, m_model.m_nSpinMax);
    m_pSpin->SetPosition(m_model.m_nSpinPos);
    m_pNumber->setText(QString::fromStdString(m_model.m_strNumber));
}

void CGraphBarDlg::OnGraphAdded(int nGraphs) {
    m_model.OnGraphAdded(nGraphs);
    Refresh();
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
