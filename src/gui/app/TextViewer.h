#pragma once
// Showing a text file to the user without waiting for it: in the desktop's text viewer, or,
// when the desktop has none, in a window of the program's own. Nothing is ever copied to a
// file for it.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace qelvar {

// A read-only text in a window of its own.
class CTextWindow : public QDialog {
    Q_OBJECT
public:
    explicit CTextWindow(QWidget* parent = nullptr);
    void ShowText(const QString& title, const QString& text);
    QPlainTextEdit* Editor() const { return m_pText; }

    // The one window of the run (made on first use).
    static CTextWindow& Instance();

private:
    QPlainTextEdit* m_pText;
};

// Opens `path` through the desktop service (a URL, never a shell command line). False when
// the file does not exist or no viewer could be started.
bool OpenInTextViewer(const QString& path);

// "ReadMe.txt" beside the program, or empty when there is none.
QString FindReadMe();

// The Read Me Text of the welcome window: the file beside the program in the desktop's
// viewer; the program's own window shows it when no viewer can be started, and shows the
// copy compiled into the program when there is no file. False only when there is no text.
bool OpenReadMe();

} // namespace qelvar
