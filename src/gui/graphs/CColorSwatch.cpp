#include "graphs/CColorSwatch.h"

#include <QPainter>

CColorSwatch::CColorSwatch(bool bWhiteBorder, QWidget* parent)
    : QWidget(parent), m_bWhiteBorder(bWhiteBorder) {
    setMinimumSize(32, 14);
}

void CColorSwatch::SetColor(const QColor& color) {
    m_color = color;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    if (m_bWhiteBorder) {
        painter.fillRect(area, Qt::white);
        area.adjust(2, 2, -2, -2);
    }
    painter.fillRect(area, m_color);
}
