#include "platform/PostedMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

const QEvent::Type kPostedMessageEvent = QEvent::Type(QEvent::registerEventType());

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(uint32_t msg, intptr_t wParam, intptr_t lParam)
        : QEvent(kPostedMessageEvent), FMsg(msg), FWParam(wParam), FLParam(lParam) {}
    uint32_t FMsg;
    intptr_t FWParam;
    intptr_t FLParam;
};

// Handle -> receiver. A receiver leaves the map in its destructor, before QObject drops its pending events,
// and postMessage queues under the same lock, so a message is either queued to a living receiver (and then
// dropped by Qt with the receiver) or refused.
struct Receivers {
    std::mutex mutex;
    QHash<WindowHandle, MessageReceiver*> byHandle;
    std::atomic<WindowHandle> next{1};
};

Receivers& receiverMap() {
    static Receivers instance;
    return instance;
}

struct RegisteredMessages {
    std::mutex mutex;
    QHash<QString, uint32_t> byName; // by case-folded name, as Windows compares them
    uint32_t next = 0xC000;
};

RegisteredMessages& registered() {
    static RegisteredMessages instance;
    return instance;
}

} // namespace

MessageReceiver::MessageReceiver(Handler handler, QObject* parent)
    : QObject(parent), FHandler(std::move(handler)), FHandle(receiverMap().next.fetch_add(1)) {
    Receivers& r = receiverMap();
    std::lock_guard lock(r.mutex);
    r.byHandle.insert(FHandle, this);
}

MessageReceiver::~MessageReceiver() {
    Receivers& r = receiverMap();
    std::lock_guard lock(r.mutex);
    r.byHandle.remove(FHandle);
}

bool MessageReceiver::event(QEvent* event) {
    if (event->type() != kPostedMessageEvent) return QObject::event(event);
    const auto* message = static_cast<PostedMessageEvent*>(event);
    if (FHandler) FHandler(message->FMsg, message->FWParam, message->FLParam);
    return true;
}

bool postMessage(WindowHandle target, uint32_t msg, intptr_t wParam, intptr_t lParam) {
    if (target == 0) return false;
    Receivers& r = receiverMap();
    std::lock_guard lock(r.mutex);
    MessageReceiver* receiver = r.byHandle.value(target, nullptr);
    if (!receiver) return false;
    QCoreApplication::postEvent(receiver, new PostedMessageEvent(msg, wParam, lParam));
    return true;
}

uint32_t registerWindowMessage(const QString& name) {
    if (name.isEmpty()) return 0;
    RegisteredMessages& m = registered();
    std::lock_guard lock(m.mutex);
    const QString key = name.toCaseFolded();
    auto it = m.byName.find(key);
    if (it == m.byName.end()) {
        if (m.next > 0xFFFF) return 0; // the range of registered messages is used up
        it = m.byName.insert(key, m.next++);
    }
    return *it;
}

} // namespace platform
