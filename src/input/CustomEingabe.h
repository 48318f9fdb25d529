#pragma once
// TfrmCustomEingabe: the base of every input page (and of the input dialogs). A plain form widget, white,
// with its own vertical scroll area whose content (Content()) holds the page's controls; embedded in a host
// it fills the host. The main window drives a page through the virtual slots below. A page is built with
// createPage<T>(...): the constructor builds the controls, then AfterCreate runs on the complete object (a
// virtual call from the base constructor would only reach the base). Events bound by the constructor call
// the slots at event time, so a page's overrides run.
#include "foundation/ZeltorTypeDefs.h"
#include "model/GraphicWindow.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace kit {
class LayoutControl;
class ListCombo;
class NumericEdit;
} // namespace kit

namespace input {

class TfrmCustomEingabe;

// Frees a page after its FormDestroy slot ran (a destructor would reach only the base slot).
struct TPageDeleter {
    void operator()(TfrmCustomEingabe* aPage) const;
};
template <class Page> using TPagePtr = std::unique_ptr<Page, TPageDeleter>;

class TfrmCustomEingabe : public QWidget {
public:
    explicit TfrmCustomEingabe(QWidget* aOwner = nullptr);
    ~TfrmCustomEingabe() override;

    const TSetGrafikUpdateAction& OnSetGrafikUpdateAction() const { return FOnSetGrafikUpdateAction; }
    void SetOnSetGrafikUpdateAction(TSetGrafikUpdateAction aHandler) {
        FOnSetGrafikUpdateAction = std::move(aHandler);
    }

    // The slots, in order. A wheel step moves the vertical scroll bar by 10 pixels (down +10, up -10).
    virtual void FormMouseWheelDown(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos,
                                    bool& Handled);
    virtual void FormMouseWheelUp(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos,
                                  bool& Handled);
    // Calls UpdateVisibilities.
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void InitEditoren();
    virtual void LoadHints();
    // Runs once, when the page is complete (createPage).
    virtual void AfterCreate();
    // The mouse-down of a control hooked by HookControlMouseDown; Sender is the pressed control.
    virtual void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                  int Y);
    virtual void Init();
    // Calls LoadHints.
    virtual void LoadResourceStrings();
    virtual void NotifyChange(int aLastChangedItem) = 0;
    virtual void InitValues();
    virtual void UpdateVisibilities();
    virtual void ConstructionClicked(int aSortOrder);
    virtual void ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList);

    // The target of the page's actions; pages act by the sender's tag (set in AfterCreate). Empty here.
    virtual void ActButtonExecute(QObject* Sender);

    // InitEditoren, then UpdateVisibilities.
    void UpdateEditoren();
    // Routes the mouse-down of every kit control, label and layout control below aControl (in child order,
    // recursively) to ControlMouseDown. Hooking a control again changes nothing.
    void HookControlMouseDown(QWidget* aControl);
    // Gives the editor the focus when it can take it.
    void FocusEditor(kit::ListCombo* aEditor);
    void FocusEditor(kit::NumericEdit* aEditor);
    // Passes the request to OnSetGrafikUpdateAction when one is set.
    void DoSetGrafikUpdateAction(TGrafikUpdateAction aGrafikUpdateAction);
    // True for pmEurope, pmUSA_metric, pmCanada and pmHongKong (dmZRB's current position).
    bool IsLegacyDesignCode() const;

    QScrollArea* ScrollBox() const { return FScrollBox; }
    // The scroll bars set again for the content as it is now (a page built under its host sets them here,
    // complete, as a page moved there does when it takes the host's style).
    void UpdateScrollBars();
    // The page's controls go here.
    QWidget* Content() const { return FContent; }
    // On (the default): the page fills its parent widget.
    void SetAlignClient(bool aOn);
    bool AlignClient() const { return FAlignClient; }
    // The parent container (nothing without one) gets the height aLayout needs at the parent's width, now
    // and again whenever that height changes: a control that grows once it is polished, an embedded page
    // that grows, a caption that wraps at another width.
    void FitParentHeight(kit::LayoutControl& aLayout);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillParent();
    QWidget* fittedParent() const;
    // The fit again, from the layout's current size hints (the layout invalidated them itself).
    void refitParentHeight();
    void routeMouseDown(QWidget* aControl, Qt::MouseButton aButton, QPoint aPosition);
    bool isHooked(const QWidget* aWidget) const;
    bool wheel(QObject* aSender, QEvent* aEvent);

    TSetGrafikUpdateAction FOnSetGrafikUpdateAction;
    QScrollArea* FScrollBox;
    QWidget* FContent;
    bool FAlignClient = true;
    QWidget* FWatchedParent = nullptr;
    QPointer<kit::LayoutControl> FFitLayout;
};

// Builds a page, then runs its AfterCreate.
template <class Page, class... Args> TPagePtr<Page> createPage(Args&&... args) {
    TPagePtr<Page> page(new Page(std::forward<Args>(args)...));
    page->AfterCreate();
    return page;
}

} // namespace input
