#include "gui/common/CWelcomeDlg.h"

#include "core/util/Messages.h"
#include "core/util/Version.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/ControlNames.h"
#include "gui/common/PicturePixmap.h"
#include "gui/common/TextViewer.h"
#include "gui/common/WindowPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelvar {

int CWelcomeDlg::s_nFrame = 0;

namespace {

const char* const kInstructions[] = {
    "After closing this Dialog Box, a File-Open-DialogBox titled",
    "\" Select Your WIMS Library \" will appear. Browse and select",
    "your WIMS Library files. Multiple selection of Library files is ",
    "also possible.",
    "For each Library file selected, a material list file is required",
    "to get the IDNumber, Symbol and Name for each nuclide.",
    "Material list files are provided with this software package for each ",
    "WIMS-D Library file. Make sure this material  list files are",
    "stored in the same folder where the WIMS-D Library files are",
    "stored",
    "For contact information, Please see the Help topics or Readme.txt",
};

QPixmap FramePixmap(int number) {
    return PicturePixmap(QStringLiteral(":/welcome/frame%1.svg").arg(number));
}

QPushButton* AddButton(QHBoxLayout& row, const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

} // namespace

CWelcomeDlg::CWelcomeDlg(Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_pPicture(new QLabel(this)) {
    setObjectName(controls::kWelcomeDialog);
    setWindowTitle(
        QStringLiteral("Welcome to use Qelvar Ver. %1 ...").arg(QLatin1String(kShortVersion)));
    setFont(QFont(QStringLiteral("Times New Roman"), 14));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo144"));
    logo->setPixmap(PicturePixmap(QStringLiteral(":/icons/logo.svg")));
    m_pPicture->setObjectName(controls::kWelcomePicture);
    m_pPicture->setPixmap(FramePixmap(m_nShownFrame));
    m_pPicture->setFixedSize(120, 100);

    auto* version = new QLabel(QStringLiteral("Qelvar Ver. ") + QLatin1String(kShortVersion), this);
    version->setFrameStyle(QFrame::Box | QFrame::Plain);
    version->setAlignment(Qt::AlignCenter);
    version->setMargin(4);

    QStringList lines;
    for (const char* line : kInstructions)
        lines << QString::fromLatin1(line);
    auto* instructions = new QLabel(lines.join(QLatin1Char('\n')), this);
    instructions->setObjectName(QStringLiteral("Instructions"));
    instructions->setTextFormat(Qt::PlainText);

    auto* left = new QVBoxLayout;
    left->addWidget(logo);
    left->addWidget(m_pPicture, 0, Qt::AlignHCenter);
    left->addWidget(version);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(12);
    top->addWidget(instructions, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = AddButton(*buttons, "OK", controls::kWelcomeOk, this);
    ok->setDefault(true);
    QPushButton* readMe = AddButton(*buttons, "Read Me Text...", controls::kWelcomeReadMe, this);
    QPushButton* help = AddButton(*buttons, "Help", controls::kWelcomeHelp, this);
    QPushButton* quit = AddButton(*buttons, "Quit", controls::kWelcomeQuit, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(readMe, &QPushButton::clicked, this, &CWelcomeDlg::reject);
    connect(help, &QPushButton::clicked, this, &CWelcomeDlg::helpRequested);
    connect(quit, &QPushButton::clicked, this, &CWelcomeDlg::OnQuit);
    m_timer.setInterval(kFramePeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CWelcomeDlg::OnTimer);
    connect(this, &QDialog::finished, this, [this] {
        m_timer.stop();
        m_bOpened = false;
    });
}

void CWelcomeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bOpened)
        return;
    m_bOpened = true;
    for (int i = 0; i < kFrameCount; ++i)
        m_frames[static_cast<size_t>(i)] = FramePixmap(kFrameNumbers[static_cast<size_t>(i)]);
    m_timer.start();
}

void CWelcomeDlg::OnTimer() {
    m_nShownFrame = kFrameNumbers[static_cast<size_t>(s_nFrame)];
    const QPixmap& frame = m_frames[static_cast<size_t>(s_nFrame)];
    m_pPicture->setPixmap(frame.isNull() ? FramePixmap(m_nShownFrame) : frame);
    s_nFrame = (s_nFrame + 1) % kFrameCount;
}

void CWelcomeDlg::OnQuit() {
    if (m_messages.Show("Do You Really Want to Quit", "Confirmation for Quit", MessageIcon::kNone,
                        MessageButtons::kYesNoCancel) != MessageAnswer::kYes)
        return;
    m_bQuit = true;
    accept();
}

void CWelcomeDlg::reject() {
    emit readMeRequested();
}

void CWelcomeDlg::closeEvent(QCloseEvent* event) {
    m_timer.stop();
    event->ignore();
    reject();
}

bool CWelcomeDlg::Run(QWidget* parent, Messages& messages) {
    // Before the main window is shown the welcome stands in the middle of the screen. It is
    // modal to its owner only, so that the help and read-me windows it opens stay usable.
    CWelcomeDlg dialog(messages, ShownOwner(parent));
    dialog.setWindowModality(Qt::WindowModal);
    connect(&dialog, &CWelcomeDlg::readMeRequested, &dialog, [] { OpenReadMe(); });
    connect(&dialog, &CWelcomeDlg::helpRequested, &dialog,
            [&dialog] { HelpService::Instance().Show(&dialog, HelpCommand::kContents); });
    dialog.exec();
    return dialog.QuitConfirmed();
}

} // namespace qelvar
