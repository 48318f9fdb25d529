/*
 * Queues change notifications by item id or by object and delivers each queue through the same
 * loop. Both kinds share one in-progress flag and one done handler, so a call made while a handler
 * runs only appends and returns.
 */
#include "model/NotifyChangeManager.h"

#include <algorithm>

namespace {
// Resets the in-progress flag however the run ends.
class RunGuard {
public:
    explicit RunGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~RunGuard() { FFlag = false; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& FFlag;
};

// Delivers the head item and removes it, also when the handler raises.
template <class Queue, class Deliver> void deliverHead(Queue& queue, Deliver deliver) {
    // The destructor pops the head after the handler returns or raises. Until then the item stays
    // queued, and appending to a deque leaves the reference given to the handler valid.
    struct PopOnExit {
        Queue& q;
        ~PopOnExit() { q.pop_front(); }
    } pop{queue};
    deliver(queue.front());
}

// Unless a run is active: delivers the queue head first until it is empty, then runs aDone.
template <class Queue, class Deliver>
void deliverQueue(bool& aInProgress, Queue& aQueue, Deliver aDeliver,
                  const TNotifyChangeManager::TDoneHandler& aDone) {
    if (aInProgress) return;
    RunGuard run(aInProgress);
    while (!aQueue.empty())
        deliverHead(aQueue, aDeliver);
    // The flag is still set here, so a change queued by aDone cannot start a nested run.
    if (aDone) aDone();
}
} // namespace

void TNotifyChangeManager::Clear() {
    FItems.clear();
    FObjItems.clear();
    FInProgress = false;
    FNoUserActionOverride = false;
}

void TNotifyChangeManager::QueueNotifyChange(int32_t aLastChangedItem, bool aIsUserAction,
                                             bool aSkipIfAlreadyInQueue) {
    const bool queued =
        aSkipIfAlreadyInQueue && std::any_of(FItems.begin(), FItems.end(), [&](const TItem& item) {
            return item.LastChangedItem == aLastChangedItem;
        });
    // With the override on, a user action is queued with IsUserAction false.
    if (!queued) FItems.push_back(TItem::Create(aLastChangedItem, aIsUserAction && !FNoUserActionOverride));
    deliverQueue(
        FInProgress, FItems,
        [this](const TItem& item) {
            if (FOnChange) FOnChange(item.LastChangedItem);
        },
        FOnDone);
}

void TNotifyChangeManager::QueueNotifyChange(QObject* obj) {
    // Held as a QPointer, so an object destroyed before its turn reaches the handler as null.
    FObjItems.push_back(obj);
    deliverQueue(
        FInProgress, FObjItems,
        [this](const QPointer<QObject>& object) {
            if (FOnObjectChange) FOnObjectChange(object.data());
        },
        FOnDone);
}
