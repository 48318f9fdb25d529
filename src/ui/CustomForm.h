#pragma once
// TfrmCustom: the base form of the program's dialogs and embedded panels. The layout control lcMain (root
// group lgMain) fills the form; llMain lists the layout looks the form may use. The constructor builds the
// form; Create then calls InitComponents and wires the events to the virtual hooks (a virtual call from the
// constructor would not reach a descendant), so create forms with createForm<T>(...).
#include "ui/kit/LayoutControl.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QKeyEvent;

namespace ui {

class TfrmCustom : public QWidget {
public:
    enum TCloseAction { caNone, caHide, caFree, caMinimize };
    using KeyDownHandler = std::function<void(QObject* aSender, quint16& aKey, Qt::KeyboardModifiers aShift)>;

    explicit TfrmCustom(QWidget* aOwner = nullptr);
    ~TfrmCustom() override;

    // InitComponents, then the events reach the hooks. Runs once.
    void Create();
    bool EventsWired() const { return FEventsWired; }

    // The hooks; all empty here. Overrides call the inherited hook first.
    virtual void FormShow(QObject* Sender);
    virtual void FormResize(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    virtual void FormClose(QObject* Sender, TCloseAction& Action);
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    virtual void InitComponents();
    virtual void InitEditors();
    virtual void FormMouseWheel(QObject* aSender, Qt::KeyboardModifiers aShift, int aWheelDelta,
                                QPoint aMousePos, bool& aHandled);
    virtual void Init();
    virtual void NotifyChange(int aLastChangedItem);
    virtual void LoadResStrings();
    virtual void UpdateVisibilities();

    // The action handler the dialogs' actions name; acts by the sender's tag in descendants.
    virtual void ActButtonExecute(QObject* aSender);
    // Key handlers for controls (BindKeyDown): Tab becomes Enter, Enter becomes Tab.
    void EnterOnTabKeyDown(QObject* aSender, quint16& aKey, Qt::KeyboardModifiers aShift);
    void TabOnEnterKeyDown(QObject* aSender, quint16& aKey, Qt::KeyboardModifiers aShift);
    // A key-down handler of one control: a key set to 0 is swallowed, a changed key replaces the one pressed.
    void BindKeyDown(QWidget* aControl, KeyDownHandler aHandler);

    // With key preview FormKeyDown receives the keys of all the form's controls before they do.
    void SetKeyPreview(bool aOn);
    bool KeyPreview() const { return FKeyPreview; }

    // The natural size of lgMain's content; the form's own size until the layout was first laid out.
    int UsualWidth() const;
    int UsualHeight() const;

    // As a dialog: shown modally until closed; the answer is ModalResult.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int aResult) { FModalResult = aResult; }

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::LayoutLookList llMain;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchKeys(QObject* object);
    // Runs a key-down handler on a key event; true when the event was swallowed or replaced.
    bool deliverKeyDown(QObject* receiver, QKeyEvent* event, const KeyDownHandler& handler);
    // deliverKeyDown with FormKeyDown as the handler.
    bool formKeyDown(QObject* receiver, QKeyEvent* event);

    bool FEventsWired = false;
    bool FKeyPreview = false;
    bool FReplacingKey = false;
    int FModalResult = 0;
    const QEvent* FPreviewedEvent = nullptr;
    QObject* FPreviewedReceiver = nullptr;
    std::map<QObject*, KeyDownHandler> FKeyDownHandlers;
};

template <class Form, class... Args> std::unique_ptr<Form> createForm(Args&&... args) {
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    form->Create();
    return form;
}

} // namespace ui
