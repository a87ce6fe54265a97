// The baseline of the program's start: a minimal Qt Widgets window of the main frame's size
// that shows and closes after its first paint.

#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Canvas : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(224, 224, 224));
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterFirstPaint quit("QWidget");
    app.installEventFilter(&quit);
    Canvas window;
    window.resize(1024, 720);
    window.showMaximized();
    return app.exec();
}
