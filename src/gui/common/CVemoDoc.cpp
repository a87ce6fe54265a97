#include "gui/common/CVemoDoc.h"

namespace qelvar {

CVemoDoc::CVemoDoc(QObject* parent)
    : QObject(parent), m_strTitle(QString::fromLatin1(kNewDocumentTitle)) {}

void CVemoDoc::SetTitle(const QString& title) {
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    emit titleChanged(m_strTitle);
}

} // namespace qelvar
