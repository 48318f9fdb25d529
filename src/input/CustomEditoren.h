#pragma once
// TCustomEditoren: the base of the page editor binders. A binder stores a control's item id in its tag (0
// keeps the tag), routes the control's events to its virtual handlers, formats the numeric edits by the
// design code's unit system and, in the pages' overrides, writes changed values into dmZRB's current
// position. The base handlers record the item id in dmZRB (LastChangedItem); nothing else. A value is
// committed when the focus moves to another control of the window (the kit's exited()). Enter in a bound
// edit or combo is swallowed by the kit's Enter switch, which moves the focus to the next control of the
// main window. Binding again replaces the earlier binding of that control.
#include "input/ImageComboBoxProxy.h"
#include "ui/kit/Buttons.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QFont;
class QTimer;

namespace kit {

class Control;
class ImageCombo;
class ListCombo;
class NumericEdit;
class SpinEdit;
} // namespace kit

namespace input {

class TCustomEditoren : public QObject {
public:
    using TComponentProc = std::function<void(QObject* aComponent)>;

    TCustomEditoren();
    ~TCustomEditoren() override;

    // ---- the handlers, in slot order ----
    virtual void ImageComboBoxChange(QObject* Sender);
    virtual void ValidateEditEnter(QObject* Sender);
    virtual void ValidateEditExit(QObject* Sender);
    virtual void SpinEditExit(QObject* Sender);
    // ValidateEditExit, then hides the sender when it is a numeric edit.
    virtual void GrafikEditExit(QObject* Sender);
    virtual void ComboBoxChange(QObject* Sender);
    virtual void ComboBoxExit(QObject* Sender);
    virtual void CheckBoxClick(QObject* Sender);
    virtual void RadioButtonClick(QObject* Sender);
    // Calls OnEditEnter with the sender when one is set.
    virtual void EditEnter(QObject* Sender);
    // Every key of a bound edit or combo; Enter (13) becomes 0 (the kit's Enter switch has moved the focus).
    virtual void EditKeyPress(QObject* Sender, QChar& Key);
    // A numeric edit: read-only gets no selection, else all is selected; the same for a spin edit.
    virtual void ValidateEditClick(QObject* Sender);
    virtual void SpinEditClick(QObject* Sender);
    // Binds a numeric edit; page binders then set format, limits and value by the tag and answer false for
    // tags they do not know.
    virtual bool InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag);
    virtual void InitSpinEdit(kit::SpinEdit* aSpinEdit, int aTag);
    // A wheel turn over an image combo: Handled stays false (the wheel is left to the open list) only when
    // the list is open and the point lies inside it; otherwise Handled is set and the turn goes to the page
    // behind, so a closed combo keeps its selection.
    virtual void OnCxImageComboBoxMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos,
                                             bool& Handled);

    // ---- binding ----
    void InitCxCheckBox(kit::CheckBox* aCheckBox, int aTag);
    void InitCxRadioButton(kit::RadioButton* aRadioButton, int aTag);
    // Selects entry 0 silently.
    void InitJvComboBox(kit::ListCombo* aComboBox, int aTag);
    // Clears the selection silently.
    void InitCxImageComboBox(TcxImageComboBoxProxy& aProxy, int aTag);
    TcxImageComboBoxProxy InitCxImageComboBox(kit::ImageCombo* aImageComboBox, int aTag);
    // Binds the floating editor with the sort order as item id and shows it on aParent, centred on the mouse
    // cursor, focused, its text selected. False (and hidden) when InitValidateEdit refuses the sort order.
    bool InitGrafikEdit(int aSortOrder, QWidget* aParent);
    void HideGrafikEditNoOnExit();

    // ---- values ----
    // Equal minimum and maximum switch the maximum off.
    static void SetFloatFormat(kit::NumericEdit* aValidateEdit, int aDecimals, double aMinimum,
                               double aMaximum, const QString& aSuffix, bool aHasMinimum, bool aHasMaximum);
    static void SetIntegerFormat(kit::NumericEdit* aValidateEdit, int aMinimum, int aMaximum,
                                 const QString& aSuffix, bool aHasMinimum, bool aHasMaximum);
    // Metric units for every design code but pmUSA_imperial and pmEN1992_4.
    static bool IsMetricMode();
    // " [mm]" with aInEinheit, else " mm"; the display units of lengths and forces.
    static QString GetEinheitLaenge(bool aInEinheit);
    static QString GetEinheitKraft(bool aInEinheit);
    // " " + the moment display unit.
    static QString GetEinheitMoment();
    // Half up at the decimals.
    static double RoundFloat(int aDecimalPlaces, double aValue);
    // The number in free text: it starts at the first digit; a point, comma, blank or no-break space followed
    // by exactly three digits continues it as a thousands group; in ParseFloatText the program's decimal
    // separator followed by a digit starts the fraction (before the thousands rule), after which the number
    // ends; any other character ends it. The number is clamped to minimum and maximum. False, and the value
    // unchanged, when the text holds no digit.
    static bool ParseFloatText(const QString& aText, double& aValue, double aMinimum, double aMaximum);
    static bool ParseIntegerText(const QString& aText, int& aValue, int aMinimum, int aMaximum);
    // The font's character height on the screen plus the offset.
    static int GetTextHeight(const QFont& aFont, int aOffset);

    // ---- image combos ----
    static void AddCxImageComboboxItem(const TcxImageComboBoxProxy& aProxy, const QString& aDescription,
                                       int aImageIndex, const QVariant& aValue);
    // The first item whose value, as an integer, equals the value; -1 when none.
    static int GetCxImageComboboxIndex(const TcxImageComboBoxProxy& aProxy, int aValue);
    // Selects the index clamped to -1 .. count - 1 with the change event detached; the event is restored also
    // when the selection raises. aForceSelection has no effect.
    static void SilentSetItemIndex_ImageCombo(const TcxImageComboBoxProxy& aProxy, int aItemIndex,
                                              bool aForceSelection = false);

    // ---- silent setters: the user's handlers do not run ----
    static void SilentCheck_Box(kit::CheckBox* aCheckBox, bool aValue);
    static void SilentCheck_Radio(kit::RadioButton* aRadioButton, bool aValue);

    kit::NumericEdit* GrafikEdit() const;
    QTimer* Timer() const { return FTimer.get(); }
    const TComponentProc& OnEditEnter() const { return FOnEditEnter; }
    void SetOnEditEnter(TComponentProc aHandler) { FOnEditEnter = std::move(aHandler); }

protected:
    // Records the sender's tag as dmZRB's last changed item.
    static void RecordItem(QObject* aSender);
    // Removes the binder's change (or exit) handler of a bound control; binding it again restores it.
    void DetachChange(kit::Control* aControl) { unbind(aControl, TEvent::Change); }
    void DetachExit(kit::Control* aControl) { unbind(aControl, TEvent::Exit); }

private:
    enum class TEvent { Enter, Exit, Change, Click, Key, Up, Down };
    // Replaces the control's earlier binding of the event.
    void bind(kit::Control* aControl, TEvent aEvent, QMetaObject::Connection aConnection);
    bool isBound(kit::Control* aControl, TEvent aEvent) const;
    void unbind(kit::Control* aControl, TEvent aEvent);
    // Binds a signal of the control (or of one of its parts) to a handler, with the control as sender.
    template <class Source, class Signal>
    void bindTo(kit::Control* aControl, TEvent aEvent, Source* aSource, Signal aSignal,
                void (TCustomEditoren::*aHandler)(QObject*));
    void bindKeys(kit::Control* aControl);
    void forget(QObject* aWidget);
    static void setTag(kit::Control* aControl, int aTag);

    QPointer<kit::NumericEdit> FGrafikEdit;
    std::unique_ptr<QTimer> FTimer;
    TComponentProc FOnEditEnter;
    std::map<QObject*, std::map<TEvent, QMetaObject::Connection>> FBindings;
};

} // namespace input
