#pragma once
// The program's own read-only window on a text file, for a desktop without a text viewer of
// its own. It deletes itself when closed.

#include <QPlainTextEdit>

namespace qelvar {

class CTextFileWindow : public QPlainTextEdit {
    Q_OBJECT
public:
    // Shows the file's text, or the reason it cannot be read; `parent` only places the window.
    explicit CTextFileWindow(const QString& path, QWidget* parent = nullptr);
};

} // namespace qelvar
