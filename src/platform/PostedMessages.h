#pragma once
// Posted messages in place of PostMessageW and window handles. A MessageReceiver is a window-like
// target with a process-unique handle; a message posted to a handle is queued as a Qt event and delivered
// FIFO on the receiver's thread. A message to a handle whose receiver has gone is dropped.
// Registered messages are a process-wide name -> number map (numbers from 0xC000 up to 0xFFFF; names compare
// case-insensitively, as RegisterWindowMessageW's do; an empty name or a full range gives 0).
// Handles are never reused within a process. A receiver handles its messages on the thread it lives on;
// the handler may post further messages (they queue behind the ones already waiting).
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace platform {

using WindowHandle = uint64_t; // 0 is no window

class MessageReceiver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(uint32_t msg, intptr_t wParam, intptr_t lParam)>;
    explicit MessageReceiver(Handler handler, QObject* parent = nullptr);
    ~MessageReceiver() override;

    WindowHandle handle() const { return FHandle; }

protected:
    bool event(QEvent* event) override;

private:
    Handler FHandler;
    WindowHandle FHandle;
};

// Thread-safe. Returns false when no receiver has that handle (the message is dropped).
bool postMessage(WindowHandle target, uint32_t msg, intptr_t wParam, intptr_t lParam);

uint32_t registerWindowMessage(const QString& name);

} // namespace platform
