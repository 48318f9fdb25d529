#pragma once
// The persistent base of the scene layer: assignment between objects of related classes and change
// notification along an owner chain.
#include <QString>

#include <functional>
#include <type_traits>

class TGLPersistent {
public:
    TGLPersistent() = default;
    TGLPersistent(const TGLPersistent&) = delete;
    TGLPersistent& operator=(const TGLPersistent&) = delete;
    virtual ~TGLPersistent();

    // Copies Source into this object. A source that neither this class nor the source's AssignTo knows
    // raises EConvertError-style "Cannot assign a <source> to a <target>.".
    virtual void Assign(const TGLPersistent* Source);
    // Receives the change of an owned object (or of itself); empty here.
    virtual void NotifyChange(TGLPersistent* Sender);

    QString ClassName() const;

protected:
    // Lets the source copy itself into Dest; false when it cannot.
    virtual bool AssignTo(TGLPersistent* Dest) const;
    [[noreturn]] void AssignError(const TGLPersistent* Source) const;

    // A property setter: stores value and notifies, unless the field holds it already.
    template <typename T> void SetAndNotify(T& field, const std::type_identity_t<T>& value) {
        if (field == value) return;
        field = value;
        NotifyChange(this);
    }
};

using TNotifyEvent = std::function<void(TGLPersistent* Sender)>;

// An object that tells its owner (and its OnNotifyChange handler) when it changes; BeginUpdate/EndUpdate
// hold the notifications back and send one at the end.
class TGLUpdateAbleObject : public TGLPersistent {
public:
    explicit TGLUpdateAbleObject(TGLPersistent* AOwner = nullptr) : FOwner(AOwner) {}

    TGLPersistent* Owner() const { return FOwner; }
    void NotifyChange(TGLPersistent* Sender) override;
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    int UpdateCount() const { return FUpdating; }

    TNotifyEvent OnNotifyChange;

private:
    TGLPersistent* FOwner;
    int FUpdating = 0;
};
