#pragma once
// The document: the graph set and the title shown in the main window's caption. It has no
// content of its own on disk.

#include "core/model/GraphSet.h"

#include <QObject>
#include <QString>

namespace qelvar {

// The frame's caption: "<document title> - Qelvar3.0".
inline constexpr const char* kFrameTitle = "Qelvar3.0";
// The title of a new document.
inline constexpr const char* kNewDocumentTitle = "Qelvar";

class CVemoDoc : public QObject {
    Q_OBJECT
public:
    explicit CVemoDoc(QObject* parent = nullptr);

    const QString& Title() const { return m_strTitle; }
    void SetTitle(const QString& title);

    GraphSet m_graphSet;

signals:
    void titleChanged(const QString& title);

private:
    QString m_strTitle;
};

} // namespace qelvar
