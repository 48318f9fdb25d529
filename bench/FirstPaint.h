#pragma once
// Ends the process just after the first paint of a window (the first window the user sees), so that a
// process timed from outside stops there; an optional call sees that window first. Qt only: the program's
// start and its plain anchor end the same way.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace benchfirst {

class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(std::function<void(QWidget&)> atFirstPaint = {})
        : FAtFirstPaint(std::move(atFirstPaint)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (FSeen || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        FSeen = true;
        if (FAtFirstPaint) FAtFirstPaint(*widget);
        // After the paint has been delivered and the frame flushed (the queue runs in any nested loop too).
        QMetaObject::invokeMethod(
            this,
            [] {
                std::fflush(nullptr);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QWidget&)> FAtFirstPaint;
    bool FSeen = false;
};

} // namespace benchfirst
