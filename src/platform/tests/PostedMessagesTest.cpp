/*
 * Exercises messages that are posted to a receiver by its handle and delivered later by the Qt
 * event loop of the thread the receiver lives on. A post queues the message and reports whether
 * the handle was known; sendPostedEvents or processEvents then runs the handler. The tests cover
 * order, posts from and to other threads, and receivers destroyed with messages still queued. The
 * last test covers the numbers given to registered message names.
 */
#include "platform/PostedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

namespace {

struct Message {
    uint32_t msg;
    intptr_t wParam;
    intptr_t lParam;
    bool operator==(const Message&) const = default;
};

// Processes events until `done` or a few seconds have passed.
template <typename Done> bool processUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met during the last round of events still counts after the
    // time has run out.
    return done();
}

} // namespace

TEST(PostedMessages, ArriveInTheOrderPostedAndOnlyLater) {
    std::vector<Message> received;
    MessageReceiver receiver([&](uint32_t m, intptr_t w, intptr_t l) { received.push_back({m, w, l}); });
    ASSERT_NE(receiver.handle(), 0u);
    std::vector<Message> sent;
    for (int i = 0; i < 200; ++i) {
        // The numbers cycle through 1029, 1030 and 1031, so delivery grouped by number would break
        // the order; -i checks that negative parameters survive.
        sent.push_back({uint32_t(1029 + i % 3), i, -i});
        ASSERT_TRUE(postMessage(receiver.handle(), sent.back().msg, i, -i));
    }
    EXPECT_TRUE(received.empty()) << "posted, not sent";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(received, sent);
}

TEST(PostedMessages, MessageForADestroyedReceiverIsDropped) {
    int calls = 0;
    auto receiver = std::make_unique<MessageReceiver>([&](uint32_t, intptr_t, intptr_t) { ++calls; });
    const WindowHandle handle = receiver->handle();
    ASSERT_TRUE(postMessage(handle, 1029, 0, 0)); // queued, then the window closes
    receiver.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(postMessage(handle, 1030, 0, 0)) << "its handle is gone";
    EXPECT_FALSE(postMessage(0, 1030, 0, 0));
}

TEST(PostedMessages, HandlesAreUnique) {
    MessageReceiver a(nullptr), b(nullptr);
    EXPECT_NE(a.handle(), b.handle());
    EXPECT_TRUE(postMessage(a.handle(), 1, 0, 0)) << "a receiver without handler swallows its messages";
    QCoreApplication::sendPostedEvents();
}

TEST(PostedMessages, PostedFromAWorkerThreadArriveInOrderOnTheReceiversThread) {
    std::vector<intptr_t> received;
    const auto mainThread = QThread::currentThread();
    bool onMainThread = true;
    MessageReceiver receiver([&](uint32_t, intptr_t w, intptr_t) {
        onMainThread = onMainThread && QThread::currentThread() == mainThread;
        received.push_back(w);
    });
    // The worker takes a copy of the handle and does not touch the receiver itself.
    std::thread worker([handle = receiver.handle()] {
        for (intptr_t i = 0; i < 500; ++i)
            postMessage(handle, 1029, i, 0);
    });
    // Joined before events are processed, so the messages wait in the queue and received is
    // changed by one thread only.
    worker.join();
    ASSERT_TRUE(processUntil([&] { return received.size() == 500; }));
    EXPECT_TRUE(onMainThread);
    for (intptr_t i = 0; i < 500; ++i)
        ASSERT_EQ(received[size_t(i)], i);
}

TEST(PostedMessages, ReceiverLivingOnAnotherThreadHandlesThere) {
    QThread thread;
    thread.start();
    // Atomic because the handler writes it on the other thread while this one polls it.
    std::atomic<QThread*> handledOn{nullptr};
    auto* receiver =
        new MessageReceiver([&](uint32_t, intptr_t, intptr_t) { handledOn = QThread::currentThread(); });
    receiver->moveToThread(&thread);
    ASSERT_TRUE(postMessage(receiver->handle(), 7, 0, 0));
    ASSERT_TRUE(processUntil([&] { return handledOn.load() != nullptr; }));
    EXPECT_EQ(handledOn.load(), &thread);
    // The receiver is deleted on the thread it lives on. The blocking call returns after the
    // deletion, and it needs that thread's event loop, so it must come before quit().
    QMetaObject::invokeMethod(
        receiver, [receiver] { delete receiver; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST(PostedMessages, DestroyedWhileAnotherThreadKeepsPostingIsSafe) {
    std::atomic<bool> stop{false};
    std::atomic<WindowHandle> target{0};
    std::thread poster([&] {
        // The target may be 0, alive or just destroyed at the moment of the post; the result is
        // ignored because it depends on timing.
        while (!stop)
            postMessage(target.load(), 1029, 0, 0);
    });
    int calls = 0;
    for (int round = 0; round < 200; ++round) {
        auto receiver = std::make_unique<MessageReceiver>([&](uint32_t, intptr_t, intptr_t) { ++calls; });
        target = receiver->handle();
        QCoreApplication::processEvents();
        receiver.reset();
    }
    stop = true;
    poster.join();
    // Handles what the poster left in the queue while calls, which the handlers refer to, still
    // exists.
    QCoreApplication::sendPostedEvents();
    SUCCEED() << calls << " messages handled";
}

TEST(RegisteredMessages, SameNameSameNumberCaseInsensitively) {
    const uint32_t first = registerWindowMessage(QStringLiteral("Fastrion.Calculation.Done"));
    // 0xC000 to 0xFFFF is the range Windows uses for registered messages, clear of fixed numbers
    // such as 1029 (0x0405).
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(registerWindowMessage(QStringLiteral("fastrion.calculation.done")), first);
    const uint32_t second = registerWindowMessage(QStringLiteral("Fastrion.Other"));
    EXPECT_NE(second, first);
    EXPECT_GE(second, 0xC000u);
    // An empty name gets no number; 0 reports the failure.
    EXPECT_EQ(registerWindowMessage(QString()), 0u);
}
