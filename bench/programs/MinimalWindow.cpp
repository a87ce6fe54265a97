// The baseline of the program's start: a minimal Qt Widgets window of the main frame's size
// that shows and closes after its first paint. `MinimalWindow text` draws a line of text too,
// so that its first paint loads the fonts, as every window with text does.

#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Canvas : public QWidget {
public:
    bool m_bText = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(224, 224, 224));
        if (m_bText)
            painter.drawText(20, 40, "E+00 Energy in eV");
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterFirstPaint quit("QWidget");
    app.installEventFilter(&quit);
    Canvas window;
    window.m_bText = argc > 1 && QString(argv[1]) == "text";
    window.resize(1024, 720);
    window.showMaximized();
    return app.exec();
}
