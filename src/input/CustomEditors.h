#pragma once
// TCustomEditors: the editor binder of the dialogs and the ribbon. Every editor is reached through a proxy
// record (a kit control or a bar edit item), so one binding and one set of handlers serve both. A binding
// stores the item id in the tag (0 keeps the tag) and routes the editor's events to the virtual handlers;
// change and exit handlers end in ItemChanged with the sender's tag, enter handlers in OnEditEnter. Binding
// again replaces the earlier binding of each event. Senders are the control's widget or the bar edit item.
#include "input/EditorProxies.h"
#include "input/ImageComboBoxProxy.h"

#include <QDate>
#include <QObject>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace kit {
class BarEditItem;
class Control;
class DateEdit;
class GalleryBarItem;
class GalleryItem;
class ImageCombo;
class MemoEdit;
class RadioGroup;
class TextEdit;
} // namespace kit

namespace input {

class TCustomEditors : public QObject {
public:
    using TComponentProc = std::function<void(QObject* aComponent)>;
    using TWindowFunc = std::function<QWidget*()>;
    using TRadioButton = kit::RadioButton;

    TCustomEditors();
    ~TCustomEditors() override;

    // ---- the virtual operations, in slot order ----
    virtual void ValuesChanged() = 0;
    virtual void ItemChanged(int aTag) = 0;
    // Called with true before and false after a programmatic change of the _NoUserAction setters.
    virtual void SetNoUserAction(bool aValue);
    // The window whose next control takes the focus on Enter: OnGetWindowHandle's, else the main window.
    virtual QWidget* GetWindowHandle();
    virtual void InitCxCurrencyEdit(const TcxCurrencyEditProxy& aProxy, int aTag);
    virtual void InitCxSpinEdit(const TcxSpinEditProxy& aProxy, int aTag);
    virtual void InitCxCheckBox(const TcxCheckBoxProxy& aProxy, int aTag);
    virtual void InitCxComboBox(const TcxComboBoxProxy& aProxy, int aTag);
    virtual void InitCxImageComboBox(TcxImageComboBoxProxy& aProxy, int aTag);
    virtual void EditEnter(QObject* Sender);
    virtual void EditChange(QObject* Sender);
    virtual void StdCheckBoxEnter(QObject* Sender);
    virtual void StdCheckBoxClick(QObject* Sender);
    virtual void StdRadioButtonClick(QObject* Sender);
    virtual void CurrencyEditEnter(QObject* Sender);
    // A bar item's value is first validated (CurrencyEditValidate) and written back; then changed.
    virtual void CurrencyEditExit(QObject* Sender);
    virtual void CurrencyEditExit_Grafik(QObject* Sender);
    // Selects all on the first click after the focus arrived.
    virtual void CurrencyEditClick(QObject* Sender);
    // The display value read as a number (0 when unreadable), then raised to an enabled minimum and lowered
    // to an enabled maximum; the error is cleared.
    virtual void CurrencyEditValidate(QObject* Sender, QString& DisplayValue, QString& ErrorText,
                                      bool& Error);
    virtual void BarItemCurChange(QObject* Sender);
    virtual void TextEditEnter(QObject* Sender);
    virtual void TextEditExit(QObject* Sender);
    virtual void TextEditClick(QObject* Sender);
    virtual void MemoEnter(QObject* Sender);
    virtual void MemoExit(QObject* Sender);
    virtual void MemoClick(QObject* Sender);
    // Opens the drop-down calendar, then enter.
    virtual void DateEditEnter(QObject* Sender);
    virtual void DateEditExit(QObject* Sender);
    virtual void DateEditClick(QObject* Sender);
    virtual void DateEditChange(QObject* Sender);
    virtual void DateEditCloseUp(QObject* Sender);
    virtual void SpinEditEnter(QObject* Sender);
    virtual void SpinEditChange(QObject* Sender);
    // The wheel rules (the kit's wheel guard applies them to every spin edit and combo): Allowed only inside
    // the spin edit's own rectangle, or inside a combo's open drop-down list. Positions are global.
    virtual void SpinEditMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed);
    virtual void ComboBoxEnter(QObject* Sender);
    virtual void ComboBoxChange(QObject* Sender);
    virtual void ComboBoxChange_Grafik(QObject* Sender);
    virtual void ComboBoxExit(QObject* Sender);
    virtual void ComboBoxExit_Grafik(QObject* Sender);
    virtual void ComboBoxMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed);
    virtual void ImageComboBoxEnter(QObject* Sender);
    virtual void ImageComboBoxChange(QObject* Sender);
    virtual void ImageComboBoxMouseWheel(QObject* Sender, QPoint MousePos, bool& Allowed);
    virtual void CheckBoxEnter(QObject* Sender);
    virtual void CheckBoxClick(QObject* Sender);
    virtual void RadioButtonClick(QObject* Sender);
    virtual void RadioGroupEnter(QObject* Sender);
    // ItemChanged with the tag of the group's first item (the group's own).
    virtual void RadioGroupChange(QObject* Sender);
    virtual void ItemEnter(QObject* Sender);
    virtual void ItemChange(QObject* Sender);
    virtual void ItemTagChange(QObject* Sender);
    // Every key of a bound text-like editor; Enter (13) becomes 0: the kit's Enter switch has swallowed it
    // and moved the focus on in GetWindowHandle's window (not while a modal dialog blocks that window).
    virtual void EditKeyPress(QObject* Sender, QChar& Key);
    // Enter or Esc hides the control and becomes 0 (the key is swallowed).
    virtual void GrafikKeyPress(QObject* Sender, QChar& Key);
    virtual void InitCxCurrencyEdit_Grafik(kit::CurrencyEdit* aCurrencyEdit, int aTag);
    virtual void InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag);
    virtual void InitCxTextEdit(kit::BarEditItem* aBarEditItem, int aTag);
    virtual void InitCxMemo(kit::MemoEdit* aMemo, int aTag);
    virtual void InitCxDateEdit(kit::DateEdit* aDateEdit, int aTag);
    virtual void InitCheckBox(kit::CheckBox* aCheckBox, int aTag);
    virtual void InitCxComboBox_Grafik(kit::ListCombo* aComboBox, int aTag);
    virtual void InitRadioButton(TRadioButton* aRadioButton, int aTag);
    virtual void InitCxRadioButton(TRadioButton* aRadioButton, int aTag);
    virtual void InitCxRadioGroup(kit::BarEditItem* aBarEditItem, int aTag);
    virtual void InitCxRadioGroup(kit::RadioGroup* aRadioGroup, int aTag);

    // ---- the binding overloads: wrap into a proxy and bind through the virtual proxy overload ----
    TcxCurrencyEditProxy InitCxCurrencyEdit(kit::CurrencyEdit* aCurrencyEdit, int aTag);
    TcxCurrencyEditProxy InitCxCurrencyEdit(kit::BarEditItem* aBarEditItem, int aTag);
    TcxSpinEditProxy InitCxSpinEdit(kit::SpinEdit* aSpinEdit, int aTag);
    TcxSpinEditProxy InitCxSpinEdit(kit::BarEditItem* aBarEditItem, int aTag);
    void InitCxCheckBox(kit::CheckBox* aCheckBox, int aTag);
    void InitCxCheckBox(kit::BarEditItem* aBarEditItem, int aTag);
    TcxComboBoxProxy InitCxComboBox(kit::ListCombo* aComboBox, int aTag);
    TcxComboBoxProxy InitCxComboBox(kit::BarEditItem* aBarEditItem, int aTag);
    TcxImageComboBoxProxy InitCxImageComboBox(kit::ImageCombo* aImageComboBox, int aTag);
    TcxImageComboBoxProxy InitCxImageComboBox(kit::BarEditItem* aBarEditItem, int aTag);

    // ---- other operations ----
    void DoEditEnter(QObject* aComponent);
    // Bound to the focus arriving in a text or currency edit: the next click selects all.
    void FocusChanged(QObject* Sender);
    // The selection is cleared silently, then set so that the change handler runs once, also for the index
    // shown before; SetNoUserAction(true) before and (false) after, also when the change throws.
    void SetItemIndex_NoUserAction(const TcxComboBoxProxy& aProxy, int aIndex);
    void SetItemIndex_NoUserAction(const TcxImageComboBoxProxy& aProxy, int aIndex);
    void SetItemIndex_NoUserAction(kit::ListCombo* aComboBox, int aIndex);
    void SetItemIndex_NoUserAction(kit::ImageCombo* aImageComboBox, int aIndex);
    // Selects the item as a click does (the gallery's click handler runs), between the two SetNoUserAction.
    void SetSelectedGroupItem_NoUserAction(kit::GalleryBarItem* aGallery, kit::GalleryItem* aItem);

    // ---- class operations: the user's handlers do not run; a detached handler comes back also on throw ----
    static void SilentCheck_Box(kit::CheckBox* aCheckBox, bool aValue);
    static void SilentCheck_Box(kit::BarEditItem* aBarEditItem, bool aValue);
    static void SilentCheck_Box(const TcxCheckBoxProxy& aProxy, bool aValue);
    static void SilentCheck_Radio(TRadioButton* aRadioButton, bool aValue);
    // Clamped to -1 .. count - 1, inside BeginUpdate/EndUpdate. aForceSelection has no effect.
    static void SilentSetItemIndex_Combo(kit::ListCombo* aComboBox, int aIndex, bool aForceSelection = false);
    static void SilentSetItemIndex_Combo(TcxComboBoxProxy aProxy, int aIndex, bool aForceSelection = false);
    static void SilentSetItemIndex_ImageCombo(kit::ImageCombo* aImageComboBox, int aIndex,
                                              bool aForceSelection = false);
    static void SilentSetItemIndex_ImageCombo(const TcxImageComboBoxProxy& aProxy, int aIndex,
                                              bool aForceSelection = false);
    static void SilentSetDate(kit::DateEdit* aDateEdit, const QDate& aDate);
    static void SilentSetSelectedGroupItem_Gallery(kit::GalleryBarItem* aGallery, kit::GalleryItem* aItem);
    // False without an edit or for the null date.
    static bool IsValidDate(const kit::DateEdit* aDateEdit);

    // The item id of a sender (a kit control's widget or a bar item); 0 for anything else.
    static int TagOf(QObject* aSender);

    const TWindowFunc& OnGetWindowHandle() const { return FOnGetWindowHandle; }
    void SetOnGetWindowHandle(TWindowFunc aHandler) { FOnGetWindowHandle = std::move(aHandler); }
    const TComponentProc& OnEditEnter() const { return FOnEditEnter; }
    void SetOnEditEnter(TComponentProc aHandler) { FOnEditEnter = std::move(aHandler); }
    const TComponentProc& OnGrafikEditExit() const { return FOnGrafikEditExit; }
    void SetOnGrafikEditExit(TComponentProc aHandler) { FOnGrafikEditExit = std::move(aHandler); }
    bool IsFocusChanged() const { return FIsFocusChanged; }

private:
    enum class TEvent { Enter, Exit, Change, Click, Key, Focus, CurChange, CloseUp };
    using THandler = void (TCustomEditors::*)(QObject*);
    class KeyFilter;

    void bind(QObject* aOwner, TEvent aEvent, QMetaObject::Connection aConnection);
    void unbind(QObject* aOwner, TEvent aEvent);
    // A kit control's event, with the control's widget as sender.
    template <class Source, class Signal>
    void bindControl(kit::Control* aControl, TEvent aEvent, Source* aSource, Signal aSignal,
                     THandler aHandler);
    // A bar item's event, with the bar item as sender.
    template <class Signal>
    void bindItem(kit::BarEditItem* aItem, TEvent aEvent, Signal aSignal, THandler aHandler);
    // EditKeyPress for every key; Enter through the kit's Enter switch into enterWindow().
    void bindKeys(kit::Control* aControl);
    void bindItemKeys(kit::BarEditItem* aItem);
    // GrafikKeyPress for Enter and Esc, swallowed when it sets the key to 0.
    void bindGrafikKeys(kit::Control* aControl);
    // GetWindowHandle's window, or a window without controls while a modal dialog blocks it.
    QWidget* enterWindow();
    void changed(QObject* aSender) { ItemChanged(TagOf(aSender)); }
    void grafikExit(QObject* aSender);

    TWindowFunc FOnGetWindowHandle;
    TComponentProc FOnEditEnter;
    TComponentProc FOnGrafikEditExit;
    bool FIsFocusChanged = false;
    std::unique_ptr<QWidget> FNowhere;
    std::map<QObject*, std::map<TEvent, QMetaObject::Connection>> FBindings;
};

} // namespace input
