#pragma once
// Message boxes for the core: a modal QMessageBox over the given window.

#include "core/util/Messages.h"

#include <QPointer>
#include <QWidget>

namespace qelvar {

class CQtMessages : public Messages {
public:
    explicit CQtMessages(QWidget* parent = nullptr) : m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }

    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;

private:
    QPointer<QWidget> m_pParent;
};

} // namespace qelvar
