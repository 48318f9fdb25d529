/*
 * Checks what the CAD engine shares across the process: window message numbers, the flag that
 * stops drawing, and a lock. Accessors are called twice and their addresses compared, to show that
 * they return one object and not copies.
 */
#include "cad/scene/CADEngineGlobals.h"

#include "platform/PostedMessages.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

TEST(CADEngineGlobals, MessagesAreRegisteredOnceUnderTheirNames) {
    const TCADEngineMessages& messages = CADEngineMessages();
    EXPECT_EQ(&CADEngineMessages(), &messages);
    EXPECT_EQ(platform::registerWindowMessage(QStringLiteral("PX_ABORTFANG")), messages.PX_ABORTFANG);
    EXPECT_EQ(platform::registerWindowMessage(QStringLiteral("PX_ABORTFANG")), messages.PX_ABORTFANG);
    EXPECT_EQ(platform::registerWindowMessage(QStringLiteral("PX_Help")), messages.PX_Help);
    EXPECT_EQ(platform::registerWindowMessage(QStringLiteral("Planvex Stop Drawing Window Message")),
              messages.StopDrawingMessage);

    const std::uint32_t all[] = {
        messages.PX_STEP,
        messages.PX_ABORTFANG,
        messages.PX_IVESSAVE,
        messages.PX_NEWDOCUMENT,
        messages.PX_ABORTALL,
        messages.PX_LAYERAKT,
        messages.PX_ENABLEFANG,
        messages.PX_EBENE,
        messages.PX_DRAWBUTTONUP,
        messages.PX_CADVIEWPOPUP,
        messages.PX_DRAW,
        messages.PX_CONSTRUCTIONSSELECTED,
        messages.PX_CONSTRUCTIONSSELECTED2,
        messages.PX_MOUSEMOVE,
        messages.PX_REFRESHLINKS,
        messages.PX_LINKEDLISTINDEXREQUEST,
        messages.PX_ISLINKEDREQUEST,
        messages.PX_Help,
        messages.StopDrawingMessage,
    };
    // A set drops duplicates, so equal sizes prove that no two messages share a number.
    EXPECT_EQ(std::set<std::uint32_t>(std::begin(all), std::end(all)).size(), std::size(all));
    // Windows gives registered messages numbers from 0xC000 up, clear of the WM_USER and WM_APP
    // ranges.
    for (std::uint32_t number : all)
        EXPECT_GE(number, 0xC000u);
}

TEST(CADEngineGlobals, TheStopFlagAndTheLockGuardAreShared) {
    EXPECT_FALSE(StopDrawingFlag().load());
    EXPECT_EQ(&StopDrawingFlag(), &StopDrawingFlag());
    EXPECT_EQ(&LockCountGuard(), &LockCountGuard());

    // Re-entrant for the holder, closed to every other thread.
    std::lock_guard outer(LockCountGuard());
    std::lock_guard inner(LockCountGuard());
    bool otherGotIt = true;
    // Needs a second thread, since the holder's own try_lock would succeed. A plain lock() would
    // wait for this thread while this thread waits in join(). otherGotIt starts as true, so the
    // check passes only if the attempt really ran and failed.
    std::thread([&otherGotIt] {
        otherGotIt = LockCountGuard().try_lock();
        if (otherGotIt) LockCountGuard().unlock();
    }).join();
    EXPECT_FALSE(otherGotIt);
}
