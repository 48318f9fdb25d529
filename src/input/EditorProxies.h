#pragma once
// The proxy records of TCustomEditors: each wraps one editor, either a kit control of a dialog or a bar edit
// item of the ribbon (exactly one side is set; both are empty for an unsuitable component), so one binding
// and one set of handlers serve both.
#include "ui/kit/Buttons.h"

class QObject;

namespace kit {
class BarEditItem;
class CurrencyEdit;
class ListCombo;
class SpinEdit;
} // namespace kit

namespace input {

struct TcxCurrencyEditProxy {
    kit::CurrencyEdit* CurrencyEdit = nullptr;
    kit::BarEditItem* BarEditItem = nullptr;

    // A bar edit item of another kind than currency gives an empty proxy.
    static TcxCurrencyEditProxy Create(kit::CurrencyEdit* aCurrencyEdit);
    static TcxCurrencyEditProxy Create(kit::BarEditItem* aBarEditItem);
    static TcxCurrencyEditProxy Create(QObject* aComponent);

    bool IsEmpty() const { return !CurrencyEdit && !BarEditItem; }
    // The currency edit of either side (limits, validate hook); null when empty.
    kit::CurrencyEdit* Properties() const;
    int GetTag() const;
    void SetTag(int aTag) const;
    // A bar item's edit value as a real number, 0 when it holds none.
    double GetValue() const;
    // Sets the value without running the change handlers.
    void SetValue(double aValue) const;
};

struct TcxSpinEditProxy {
    kit::SpinEdit* SpinEdit = nullptr;
    kit::BarEditItem* BarEditItem = nullptr;

    static TcxSpinEditProxy Create(kit::SpinEdit* aSpinEdit);
    static TcxSpinEditProxy Create(kit::BarEditItem* aBarEditItem);
    static TcxSpinEditProxy Create(QObject* aComponent);

    bool IsEmpty() const { return !SpinEdit && !BarEditItem; }
    kit::SpinEdit* Properties() const;
    int GetTag() const;
    void SetTag(int aTag) const;
};

struct TcxCheckBoxProxy {
    kit::CheckBox* CheckBox = nullptr;
    kit::BarEditItem* BarEditItem = nullptr;

    static TcxCheckBoxProxy Create(kit::CheckBox* aCheckBox);
    static TcxCheckBoxProxy Create(kit::BarEditItem* aBarEditItem);
    static TcxCheckBoxProxy Create(QObject* aComponent);

    bool IsEmpty() const { return !CheckBox && !BarEditItem; }
    kit::CheckBox* Properties() const;
    // False when empty.
    bool GetChecked() const;
    int GetTag() const;
    void SetTag(int aTag) const;
};

struct TcxComboBoxProxy {
    kit::ListCombo* ComboBox = nullptr;
    kit::BarEditItem* BarEditItem = nullptr;

    static TcxComboBoxProxy Create(kit::ListCombo* aComboBox);
    static TcxComboBoxProxy Create(kit::BarEditItem* aBarEditItem);
    static TcxComboBoxProxy Create(QObject* aComponent);

    bool IsEmpty() const { return !ComboBox && !BarEditItem; }
    // The combo of either side (its item list); null when empty.
    kit::ListCombo* GetProperties() const;
    int GetTag() const;
    void SetTag(int aTag) const;
    int Count() const;
    // The combo's index; for a bar item the first item whose text equals its edit text exactly, -1 for an
    // empty (null) or unknown text.
    int GetItemIndex() const;
    // Selects the index as a user's choice (the change handler runs once, also for the index shown); a bar
    // item gets the item's text, or an empty text outside 0 .. count - 1.
    void SetItemIndex(int aIndex) const;
    // Begins an update of the item list; a bar item's change handlers are detached until EndUpdate.
    void BeginUpdate();
    void EndUpdate();

private:
    // The saved signal states of the bar item and of its combo while detached.
    bool FOnChange = false;
    bool FOnPropertiesChanged = false;
    bool FUpdating = false;
};

} // namespace input
