#include "gui/graphs/CColorSwatch.h"

#include <QPainter>

CColorSwatch::CColorSwatch(bool bWhiteBorder, QWidget* parent)
    : QWidget(parent), m_bWhiteBorder(bWhiteBorder) {
    setMinimumSize(32, 14);
}

void CColorSwatch::SetColor(const QColor& color) {
    m_color = color;
    m_bWhole = false;
    update();
}

void CColorSwatch::FillWhole(const QColor& color) {
    m_color = color;
    m_bWhole = true;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    if (m_bWhiteBorder && !m_bWhole) {
        painter.fillRect(area, Qt::white);
        area.adjust(2, 2, -2, -2);
    }
    painter.fillRect(area, m_color);
}
