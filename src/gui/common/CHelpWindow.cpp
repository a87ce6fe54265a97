#include "gui/common/CHelpWindow.h"

#include "gui/common/ProgramFiles.h"
#include "gui/common/WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qelvar {

namespace {

const QString kContentsPage = QStringLiteral("index.html");
const QString kIndexPage = QStringLiteral("keywords.html");
const QString kTitle = QStringLiteral("Qelvar Help");

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_pBrowser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlags(Qt::Window);
    // Belonging to no window, it must not keep the program running once the main window has
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kTitle);
    setModal(false);
    m_pBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    m_pBrowser->setOpenLinks(true);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* back = button(QStringLiteral("Back"), "HelpBack");
    QPushButton* forward = button(QStringLiteral("Forward"), "HelpForward");
    QPushButton* contents = button(QStringLiteral("Contents"), "HelpContents");
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { m_pBrowser->setSource(m_contents); });
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_pBrowser);
    resize(500, 600);
    // Esc closes it as a dialog; Ctrl+W as the desktop's other windows.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = m_pBrowser->documentTitle();
        setWindowTitle(page.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + page);
    });
}

void CHelpWindow::ShowPage(const QUrl& url) {
    m_pBrowser->setSource(url);
    show();
    raise();
    activateWindow();
}

HelpService& HelpService::Instance() {
    static HelpService service;
    return service;
}

void HelpService::SetHelpFolder(const QString& folder) {
    m_strFolder = folder;
    m_bFolderSet = true;
    m_bLoaded = m_bFailed = false;
    m_nLoadAttempts = 0;
}

bool HelpService::Load() {
    if (m_bLoaded)
        return true;
    ++m_nLoadAttempts;
    QString folder = m_strFolder;
    if (!m_bFolderSet) {
        const QString contents = FindProgramFile(QStringLiteral("help/") + kContentsPage);
        folder = contents.isEmpty() ? QString() : QFileInfo(contents).path();
    }
    if (folder.isEmpty()) {
        m_base = QUrl(QStringLiteral("qrc:/help/"));
        if (!QFileInfo::exists(QStringLiteral(":/help/") + kContentsPage))
            return false;
    } else {
        m_base = QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/'));
        if (!QFileInfo::exists(QDir(folder).filePath(kContentsPage)))
            return false;
    }
    m_bLoaded = true;
    return true;
}

bool HelpService::Show(QWidget* owner, HelpCommand command) {
    if (m_bFailed)
        return false;
    if (!Load()) {
        m_bFailed = true;
        return false;
    }
    if (!m_pWindow) {
        m_pWindow = new CHelpWindow;
        m_pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        // First shown at the right of the screen, where the windows of the start-up, which
        // stand in the middle, leave it readable.
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            m_pWindow->move(area.right() - m_pWindow->width() - 24,
                            area.top() + (area.height() - m_pWindow->height()) / 2);
        }
        KeepOnScreen(*m_pWindow, owner);
    }
    m_pWindow->SetContents(m_base.resolved(QUrl(kContentsPage)));
    m_pWindow->ShowPage(
        m_base.resolved(QUrl(command == HelpCommand::kContents ? kContentsPage : kIndexPage)));
    return true;
}

} // namespace qelvar
