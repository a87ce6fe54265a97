/*
 * Shows a GraphSelectModel in combo boxes, text fields and two table groups, and sends the user's
 * input back to it. A pick from a list runs a model handler through OnChoice, after which Refresh
 * redraws the controls from the model, since one choice can change other lists or what is visible.
 * Typing takes a lighter path: the text is stored in the model without a redraw. Prepare has to
 * run before the dialog is shown, and accept reads the controls once more before the model decides
 * whether the dialog may close.
 */
#include "gui/graphs/CGraphSelectDlg.h"

#include "gui/common/ControlNames.h"
#include "gui/common/WaitCursor.h"
#include "gui/common/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using qelvar::ComboList;
using namespace qelvar::controls;

namespace {

// Makes a combo box match a model list. The items are replaced only if they differ from those
// shown, so an unchanged list is not torn down at each refresh.
void ShowList(QComboBox* combo, const ComboList& list) {
    QStringList items;
    for (const std::string& item : list.items)
        items << QString::fromStdString(item);
    QStringList current;
    for (int i = 0; i < combo->count(); ++i)
        current << combo->itemText(i);
    if (current != items) {
        combo->clear();
        combo->addItems(items);
    }
    // The index goes first because selecting an item in an editable box overwrites its edit text.
    // With nSelected -1 and strEdit "300", the box ends up with no item selected and "300" in its
    // field; in the other order the text would be lost.
    combo->setCurrentIndex(list.nSelected);
    if (combo->isEditable())
        combo->setEditText(QString::fromStdString(list.strEdit));
}

QLabel* Label(const char* text, const char* id, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(id);
    return label;
}

} // namespace

CGraphSelectDlg::CGraphSelectDlg(qelvar::GraphSelectModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(kGraphSelectDialog);
    setWindowTitle("Lib, Nuclide, Cross Section ");
    setFont(QFont("Times New Roman", 12));

    // Each of these five boxes is bound for good to its list in the model, which is why the model
    // must outlive the dialog.
    m_pLibrary = MakeList(kSelectLibrary, true, m_model.m_library);
    m_pNuclide = MakeList(kSelectNuclide, true, m_model.m_nuclide);
    m_pNin = MakeList(kSelectNin, true, m_model.m_nin);
    m_pType = MakeList(kSelectType, true, m_model.m_type);
    m_pTemp = MakeList(kSelectTemp, true, m_model.m_temp);
    auto* addLibrary = new QPushButton("Add Library", this);
    addLibrary->setObjectName(kSelectAddLibrary);
    // Keeps Enter for the dialog's default button even while Add Library has the focus.
    addLibrary->setAutoDefault(false);
    m_pTypeLabel = Label("Type of Nuclear Data", kSelectTypeLabel, this);

    auto* upper = new QGridLayout;
    upper->addWidget(new QLabel("Library", this), 0, 0);
    upper->addWidget(m_pLibrary, 0, 1);
    upper->addWidget(addLibrary, 0, 2);
    upper->addWidget(new QLabel("Nuclide", this), 1, 0);
    upper->addWidget(m_pNuclide, 1, 1);
    upper->addWidget(new QLabel("NIN", this), 2, 0);
    upper->addWidget(m_pNin, 2, 1);
    upper->addWidget(m_pTypeLabel, 3, 0);
    upper->addWidget(m_pType, 3, 1);
    upper->addWidget(new QLabel("Temp", this), 4, 0);
    upper->addWidget(m_pTemp, 4, 1);

    m_pRitTable = new QCheckBox("Res. Int. Table", this);
    m_pRitTable->setObjectName(kSelectRitTable);
    m_pAbsGroup = new QGroupBox("Absorption", this);
    m_pAbsGroup->setObjectName(kSelectAbsGroup);
    m_pFisGroup = new QGroupBox("Fission", this);
    m_pFisGroup->setObjectName(kSelectFisGroup);
    MakeTableGroup(m_pAbsGroup, kSelectAbsSigmaLabel, kSelectAbsTempLabel, kSelectAbsSigma,
                   kSelectAbsTemp, kSelectAbsSigmas, kSelectAbsTemps);
    MakeTableGroup(m_pFisGroup, kSelectFisSigmaLabel, kSelectFisTempLabel, kSelectFisSigma,
                   kSelectFisTemp, kSelectFisSigmas, kSelectFisTemps);
    // MakeTableGroup returns the box and not the fields inside it, so they are looked up by object
    // name. The names here must be the ones passed above; findChild returns null for a name it
    // does not find, and the connections below use these pointers unchecked.
    m_pAbsSigma = m_pAbsGroup->findChild<QLineEdit*>(kSelectAbsSigma);
    m_pAbsTemp = m_pAbsGroup->findChild<QLineEdit*>(kSelectAbsTemp);
    m_pAbsSigmas = m_pAbsGroup->findChild<QComboBox*>(kSelectAbsSigmas);
    m_pAbsTemps = m_pAbsGroup->findChild<QComboBox*>(kSelectAbsTemps);
    m_pFisSigma = m_pFisGroup->findChild<QLineEdit*>(kSelectFisSigma);
    m_pFisTemp = m_pFisGroup->findChild<QLineEdit*>(kSelectFisTemp);
    m_pFisSigmas = m_pFisGroup->findChild<QComboBox*>(kSelectFisSigmas);
    m_pFisTemps = m_pFisGroup->findChild<QComboBox*>(kSelectFisTemps);

    // The table groups stand one below the other across the whole width, so that showing one
    // never widens the dialog.
    auto* groups = new QVBoxLayout;
    groups->addWidget(m_pAbsGroup);
    groups->addWidget(m_pFisGroup);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(kOk);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(kCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(m_pRitTable);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    qelvar::FitCaption(*this);
    // One width for every run, the widest content's; the height always fits what is shown, so
    // hidden groups leave no empty area (the top edge stays where it is).
    layout->addSpacerItem(new QSpacerItem(layout->sizeHint().width() -
                                              layout->contentsMargins().left() -
                                              layout->contentsMargins().right(),
                                          0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // Ties the window to its size hint: the user cannot resize it, and its height follows the
    // groups shown. The spacer holds the width, measured here before Refresh has hidden anything.
    // It leaves out the side margins because the layout adds them again: a hint of 400 with
    // margins of 9 gives a spacer of 382.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    using M = qelvar::GraphSelectModel;
    // GCC 12 with the sanitizers takes the member function pointer's call, inlined into the
    // slot object, for a read of something uninitialized: a false positive, silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    const auto onActivated = [this](QComboBox* combo, void (M::*handler)(int)) {
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, handler](int index) { OnChoice([&] { (m_model.*handler)(index); }); });
    };
#pragma GCC diagnostic pop
    onActivated(m_pLibrary, &M::OnLibraryChanged);
    onActivated(m_pNuclide, &M::OnNuclideChanged);
    onActivated(m_pNin, &M::OnNinChanged);
    onActivated(m_pType, &M::OnTypeChanged);
    onActivated(m_pAbsTemps, &M::OnAbsTempChosen);
    onActivated(m_pAbsSigmas, &M::OnAbsSigmaChosen);
    onActivated(m_pFisTemps, &M::OnFisTempChosen);
    onActivated(m_pFisSigmas, &M::OnFisSigmaChosen);
    onActivated(m_pTemp, &M::OnTempChosen);
    // A second listener besides the one from MakeList, which runs first and stores the text in
    // strEdit. There is no Refresh here, so the field is not rewritten under the user's cursor.
    connect(m_pTemp->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& typed) { m_model.OnTempEdited(typed.toStdString()); });
    // Writes typed text straight into a model string through a pointer, so these strings must stay
    // at the same address while the dialog lives. The textEdited signal is not emitted by setText,
    // so Refresh does not write back through it.
    const auto onEdited = [this](QLineEdit* edit, std::string* text) {
        connect(edit, &QLineEdit::textEdited, this,
                [text](const QString& typed) { *text = typed.toStdString(); });
    };
    onEdited(m_pAbsTemp, &m_model.m_strAbsTempEdit);
    onEdited(m_pAbsSigma, &m_model.m_strAbsSigmaEdit);
    onEdited(m_pFisTemp, &m_model.m_strFisTempEdit);
    onEdited(m_pFisSigma, &m_model.m_strFisSigmaEdit);
    connect(m_pRitTable, &QCheckBox::clicked, this,
            [this](bool checked) { OnChoice([&] { m_model.OnRitTableClicked(checked); }); });
    connect(addLibrary, &QPushButton::clicked, this, [this] {
        // Called directly and not through OnChoice, so no wait cursor is up while the user works
        // in the add-library dialog. Refresh then shows the lists as the model left them.
        m_model.OnAddLibrary();
        Refresh();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphSelectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphSelectDlg::reject);
}

// Creates a combo box tied to one model list: typed text and picked items both end up in
// list.strEdit. The list is captured by reference, so it has to be an object that outlives the
// box, not a temporary.
QComboBox* CGraphSelectDlg::MakeList(const char* id, bool bEditable, ComboList& list) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(id);
    combo->setEditable(bEditable);
    // The model keeps the display order; typed text stays typed text.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(14);
    // A combo box that is not editable has no line edit, and lineEdit() would return null.
    if (bEditable)
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [&list](const QString& typed) { list.strEdit = typed.toStdString(); });
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo, &list](int) {
        if (!m_bRefreshing)
            list.strEdit = combo->currentText().toStdString();
    });
    return combo;
}

// Lays out one resonance table group in two columns, sigma left and temperature right, with label,
// text field and list from top to bottom. The fields and lists are handed over by their object
// names alone; the constructor finds and connects them.
QWidget* CGraphSelectDlg::MakeTableGroup(QGroupBox* box, const char* sigmaLabel,
                                         const char* tempLabel, const char* sigmaEdit,
                                         const char* tempEdit, const char* sigmaList,
                                         const char* tempList) {
    auto* grid = new QGridLayout(box);
    grid->addWidget(Label("Bkg. Sigma", sigmaLabel, box), 0, 0);
    grid->addWidget(Label("Res. Int. Tab. Temp", tempLabel, box), 0, 1);
    auto* sigma = new QLineEdit(box);
    sigma->setObjectName(sigmaEdit);
    auto* temp = new QLineEdit(box);
    temp->setObjectName(tempEdit);
    grid->addWidget(sigma, 1, 0);
    grid->addWidget(temp, 1, 1);
    // Pairs each list with its column, so the sigma list lands in column 0 under the sigma field
    // and the temperature list in column 1.
    for (auto [id, column] : {std::pair{sigmaList, 0}, {tempList, 1}}) {
        auto* list = new QComboBox(box);
        list->setObjectName(id);
        grid->addWidget(list, 2, column);
    }
    return box;
}

// The common path for choices that can change other controls. Calls made while Refresh is filling
// the controls are ignored, since the values then come from the model itself.
void CGraphSelectDlg::OnChoice(const std::function<void()>& choice) {
    if (m_bRefreshing)
        return;
    {
        // The inner block limits the wait cursor to the model's work; it is gone before the
        // controls are redrawn.
        qelvar::WaitCursor wait;
        choice();
    }
    Refresh();
}

// The model's opening comes first because it settles the caption and lists shown afterwards. The
// title set in the constructor is replaced here.
void CGraphSelectDlg::Prepare() {
    {
        qelvar::WaitCursor wait;
        m_model.OnInitDialog();
    }
    setWindowTitle(QString::fromStdString(m_model.m_strCaption));
    Refresh();
}

void CGraphSelectDlg::Refresh() {
    // Tells OnChoice and the slot in MakeList that the changes below are not the user's. It has to
    // be cleared on the way out, or later choices would be ignored, so take care with an early
    // return.
    m_bRefreshing = true;
    ShowList(m_pLibrary, m_model.m_library);
    ShowList(m_pNuclide, m_model.m_nuclide);
    ShowList(m_pNin, m_model.m_nin);
    ShowList(m_pType, m_model.m_type);
    ShowList(m_pTemp, m_model.m_temp);
    ShowList(m_pAbsSigmas, m_model.m_absSigmas);
    ShowList(m_pAbsTemps, m_model.m_absTemps);
    ShowList(m_pFisSigmas, m_model.m_fisSigmas);
    ShowList(m_pFisTemps, m_model.m_fisTemps);
    m_pAbsTemp->setText(QString::fromStdString(m_model.m_strAbsTempEdit));
    m_pAbsSigma->setText(QString::fromStdString(m_model.m_strAbsSigmaEdit));
    m_pFisTemp->setText(QString::fromStdString(m_model.m_strFisTempEdit));
    m_pFisSigma->setText(QString::fromStdString(m_model.m_strFisSigmaEdit));
    m_pRitTable->setChecked(m_model.m_bRitChecked);
    m_pType->setVisible(m_model.m_bTypeShown);
    m_pTypeLabel->setVisible(m_model.m_bTypeShown);
    m_pRitTable->setVisible(m_model.m_bRitCheckShown);
    m_pAbsGroup->setVisible(m_model.m_bAbsGroupShown);
    m_pFisGroup->setVisible(m_model.m_bFisGroupShown);
    m_bRefreshing = false;
}

void CGraphSelectDlg::accept() {
    // Starts from the model's own edits and then overwrites the fields named below with what the
    // controls hold. For an editable box, currentText is the text in its field, so a typed value
    // that matches no list item is passed on too.
    qelvar::SelectionEdits edits = m_model.ShownEdits();
    // What the controls hold now, typed text included.
    edits.library = m_pLibrary->currentText().toStdString();
    edits.nuclide = m_pNuclide->currentText().toStdString();
    edits.nin = m_pNin->currentText().toStdString();
    edits.type = m_pType->currentText().toStdString();
    edits.temp = m_pTemp->currentText().toStdString();
    edits.bRitTable = m_pRitTable->isChecked();
    edits.absTemp = m_pAbsTemp->text().toStdString();
    edits.absSigma = m_pAbsSigma->text().toStdString();
    edits.fisTemp = m_pFisTemp->text().toStdString();
    edits.fisSigma = m_pFisSigma->text().toStdString();
    // On false the dialog stays open, and as nothing is refreshed here, the user's entries remain
    // in place for correction.
    if (m_model.OnOk(edits))
        QDialog::accept();
}
