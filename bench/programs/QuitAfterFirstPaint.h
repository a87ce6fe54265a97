#pragma once
// Ends the application's event loop once a widget of the given class has been painted the
// first time: the quit is queued, so the paint completes first.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(const char* className) : m_className(className) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_bQuitting && watched->inherits(m_className)) {
            m_bQuitting = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    const char* m_className;
    bool m_bQuitting = false;
};
