#pragma once
// Serialises change notifications: every change is queued as an item id and delivered first in, first out
// to one handler; a notification raised during delivery is only queued and delivered later in the same run.
// After the queue has run empty OnDone runs once. Main thread only.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>

class TNotifyChangeManager {
public:
    struct TItem {
        int32_t LastChangedItem = 0;
        bool IsUserAction = false;
        static TItem Create(int32_t aLastChangedItem, bool aIsUserAction) {
            return {aLastChangedItem, aIsUserAction};
        }
    };
    using TChangeHandler = std::function<void(int32_t aItemId)>;
    using TObjectChangeHandler = std::function<void(QObject* aObject)>;
    using TDoneHandler = std::function<void()>;

    void Clear();
    // Queues the item (unless aSkipIfAlreadyInQueue finds it queued, the one being delivered included) and,
    // when no run is active, delivers the queue. A handler that raises loses only its own item: it is removed
    // before the exception travels on, and the items behind it are delivered by the next run.
    void QueueNotifyChange(int32_t aLastChangedItem, bool aIsUserAction, bool aSkipIfAlreadyInQueue);
    void QueueNotifyChange(QObject* obj);

    bool NoUserActionOverride() const { return FNoUserActionOverride; }
    void SetNoUserActionOverride(bool aValue) { FNoUserActionOverride = aValue; }
    const TChangeHandler& OnChange() const { return FOnChange; }
    void SetOnChange(TChangeHandler aHandler) { FOnChange = std::move(aHandler); }
    const TDoneHandler& OnDone() const { return FOnDone; }
    void SetOnDone(TDoneHandler aHandler) { FOnDone = std::move(aHandler); }

    // The pending items, head first (for inspection).
    const std::deque<TItem>& PendingItems() const { return FItems; }

private:
    std::deque<TItem> FItems;
    std::deque<QPointer<QObject>> FObjItems;
    bool FInProgress = false;
    bool FNoUserActionOverride = false;
    TChangeHandler FOnChange;
    TObjectChangeHandler FOnObjectChange;
    TDoneHandler FOnDone;
};
