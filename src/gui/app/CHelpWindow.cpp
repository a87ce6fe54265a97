#include "app/CHelpWindow.h"

#include "app/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qelvar {

namespace {

const QString kContentsPage = QStringLiteral("index.html");
const QString kIndexPage = QStringLiteral("keywords.html");

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_pBrowser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Qelvar Help"));
    setModal(false);
    m_pBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    m_pBrowser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBrowser);
    resize(640, 520);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_pBrowser->documentTitle()); });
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
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!m_pWindow) {
        m_pWindow = new CHelpWindow(ownerWindow);
        m_pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    } else if (m_pWindow->parentWidget() != ownerWindow) {
        // A help window owned by a modal dialog must follow the new owner, or it would be
        // closed with the dialog or blocked by it.
        const Qt::WindowFlags flags = m_pWindow->windowFlags();
        m_pWindow->setParent(ownerWindow, flags);
    }
    m_pWindow->ShowPage(
        m_base.resolved(QUrl(command == HelpCommand::kContents ? kContentsPage : kIndexPage)));
    return true;
}

} // namespace qelvar
