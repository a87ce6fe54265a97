#pragma once
// A rectangle filled with one colour: the appearance dialog's colour swatches and, with a
// white border of 2 pixels, its background gray swatch, which a slider drag fills whole.

#include <QColor>
#include <QWidget>

class CColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit CColorSwatch(bool bWhiteBorder, QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    // Fills the whole rectangle, white border included, until the next SetColor.
    void FillWhole(const QColor& color);
    QColor Color() const { return m_color; }
    QSize sizeHint() const override { return {48, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    bool m_bWhiteBorder;
    bool m_bWhole = false;
};
