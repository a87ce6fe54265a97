#pragma once
// The program's help: its own HTML pages in a help window with Back, Forward and Contents and
// the caption "Qelvar Help - <page title>". The window belongs to no other window, so that it
// stays open and usable when the window that asked for it closes or a file chooser is up. The
// pages are taken from a "help" folder beside the program when there is one, else from the
// resources. Help that cannot be shown fails silently, and after one failure no further
// attempt is made.

#include <QDialog>
#include <QPointer>
#include <QUrl>

class QTextBrowser;

namespace qelvar {

enum class HelpCommand { kContents, kIndex };

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    void ShowPage(const QUrl& url);
    QTextBrowser* Browser() const { return m_pBrowser; }
    // The page the Contents button shows.
    void SetContents(const QUrl& url) { m_contents = url; }

private:
    QTextBrowser* m_pBrowser;
    QUrl m_contents;
};

class HelpService {
public:
    // The one help of the application.
    static HelpService& Instance();

    // Shows the contents or the index with `owner`'s window as owner. False (and nothing
    // shown) when the help cannot be shown, now or since an earlier failure.
    bool Show(QWidget* owner, HelpCommand command);

    // Where the pages come from; an empty folder means the resources. For tests.
    void SetHelpFolder(const QString& folder);
    bool HasFailed() const { return m_bFailed; }
    int LoadAttempts() const { return m_nLoadAttempts; }
    CHelpWindow* Window() const { return m_pWindow; }

private:
    bool Load();

    QString m_strFolder;
    bool m_bFolderSet = false;
    bool m_bLoaded = false;
    bool m_bFailed = false;
    int m_nLoadAttempts = 0;
    QUrl m_base;
    QPointer<CHelpWindow> m_pWindow;
};

} // namespace qelvar
