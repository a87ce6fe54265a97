#pragma once
// The program's own read-only window on a text, for a desktop without a text viewer of its
// own: a window of its own, never modal, that neither keeps the program running nor blocks
// the window that asked. It deletes itself when closed.

#include <QPlainTextEdit>

namespace qelvar {

class CTextFileWindow : public QPlainTextEdit {
    Q_OBJECT
public:
    // Shows the file's text, or the reason it cannot be read; `parent` only places the window.
    explicit CTextFileWindow(const QString& path, QWidget* parent = nullptr);
    // Shows `text` under the title `title`.
    CTextFileWindow(const QString& title, const QString& text, QWidget* parent);

private:
    void Init(const QString& title);
};

} // namespace qelvar
