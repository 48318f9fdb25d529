/*
 * Handles file drops through an event filter owned by the widget, so no widget subclass is needed.
 * Drags with URLs are accepted, and a drop passes its local paths to the handler.
 */
#include "ui/kit/FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace kit {

namespace {

class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* widget, FileDropHandler handler)
        : QObject(widget), FHandler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData() && drag->mimeData()->hasUrls()) drag->acceptProposedAction();
            // Drags without URLs are swallowed too, so the widget's own drag handling does not
            // run.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            if (drop->mimeData())
                for (const QUrl& url : drop->mimeData()->urls())
                    if (url.isLocalFile()) paths << url.toLocalFile();
            drop->acceptProposedAction();
            FHandler(paths);
            return true;
        }
        default:
            return false;
        }
    }

private:
    FileDropHandler FHandler;
};

} // namespace

void acceptDroppedFiles(QWidget* widget, FileDropHandler handler) {
    if (!widget) return;
    // deleteLater() keeps a filter alive when its own handler replaces it, and leaves the child
    // list intact during this loop; removeEventFilter() stops the old one at once.
    for (QObject* child : widget->children())
        if (auto* old = dynamic_cast<FileDropFilter*>(child))
            old->deleteLater(), widget->removeEventFilter(old);
    widget->setAcceptDrops(bool(handler));
    if (handler) widget->installEventFilter(new FileDropFilter(widget, std::move(handler)));
}

} // namespace kit
