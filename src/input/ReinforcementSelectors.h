#pragma once
// The selectors of the reinforcement pages, written once: the drop-down lists whose entries carry an integer
// value (bar size per design code, count per anchor, bond region, bar type, stirrup shape), how a stored
// value selects an entry when a page binds, what a user's selection writes, the default bar size, and the
// spacing edit of regular edge reinforcement. Selecting from code never notifies; writing a selection is done
// only when the value differs from the first object named, then dmZRB->SetChanged(true) follows.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class TCustomReinforcement;
class TCustomRegular;

namespace kit {
class ListCombo;
class NumericEdit;
} // namespace kit

namespace input {

struct TSelectorEntry {
    QString text;
    int value;
};

// What a binding does when the stored value matches no entry.
enum class TNoMatchRule {
    NothingSelected,
    FirstEntry,     // the first entry is shown, the position stays as it is
    DefaultBarSize, // the default bar size of the design code is selected and written (bar-size lists only)
};

// ---- entries ----
// "# 3" 1 .. "# 5" 3 (US codes), "10M" 1 .. "20M" 3 (pmCanada), "12 mm", "16 mm" (pmAustralia), none for
// pmEN1992_4, "6 mm" .. "16 mm" for the European codes.
std::vector<TSelectorEntry> BarSizeEntries(TProductMode aProductMode);
std::vector<TSelectorEntry> CountPerAnchorEntries();
std::vector<TSelectorEntry> BondRegionEntries();
std::vector<TSelectorEntry> BarTypeEntries();
std::vector<TSelectorEntry> StirrupShapeEntries();

// Clears and refills the list between its begin-update and end-update; nothing is selected afterwards.
void FillSelector(kit::ListCombo* aComboBox, const std::vector<TSelectorEntry>& aEntries);
// The value of the selected entry; nullopt when none is selected.
std::optional<int> SelectedValue(const kit::ListCombo* aComboBox);
// Selects the entry of the value silently; without one the rule decides (DefaultBarSize acts as
// NothingSelected here). True when an entry had the value.
bool SelectValue(kit::ListCombo* aComboBox, std::optional<int> aValue, TNoMatchRule aRule);

// FillSelector, then SelectValue.
void BindValueSelector(kit::ListCombo* aComboBox, const std::vector<TSelectorEntry>& aEntries,
                       std::optional<int> aValue, TNoMatchRule aRule);

// ---- bar sizes ----
// The entry value of a diameter (as Getds returns it, read in the current display unit); nullopt when no
// bar size of the design code has it (always for pmEN1992_4).
std::optional<int> BarSizeValue(const LengthRecord& aDiameter, TProductMode aProductMode);
// The diameter an entry value stands for (US sizes in inches, Canadian nominal diameters in mm, else mm);
// nullopt for pmEN1992_4 and values of no bar size.
std::optional<LengthRecord> BarSizeDiameter(int aValue, TProductMode aProductMode);
// The default of the shear bar diameters; nullopt for pmEN1992_4, whose lists are empty.
std::optional<LengthRecord> DefaultBarSize(TProductMode aProductMode);

using TDiameterWriter = std::function<void(const LengthRecord&)>;
// Fills the bar-size list of the design code and selects the entry of the diameter. With DefaultBarSize and
// no match the default entry is selected and its diameter handed to aWriteDefault (directly, no
// notification).
void BindBarSizeSelector(kit::ListCombo* aComboBox, TProductMode aProductMode, const LengthRecord& aDiameter,
                         TNoMatchRule aRule, const TDiameterWriter& aWriteDefault = {});
// The selected size's diameter compared with aCurrent (both in the display unit): when it differs, it is
// handed to every writer in order and dmZRB->SetChanged(true) follows. True when written.
bool ApplyBarSize(const kit::ListCombo* aComboBox, TProductMode aProductMode, const LengthRecord& aCurrent,
                  const std::vector<TDiameterWriter>& aWriters);
// ApplyBarSize on ds (Setds), compared with the first part's Getds.
bool ApplyBarSizeToParts(const kit::ListCombo* aComboBox, TProductMode aProductMode,
                         std::initializer_list<TCustomReinforcement*> aParts);
// ApplyBarSize on the edge bars (Setdsl), compared with the first part's Getdsl.
bool ApplyEdgeBarSizeToParts(const kit::ListCombo* aComboBox, TProductMode aProductMode,
                             std::initializer_list<TCustomRegular*> aParts);

// ---- count, bond region, bar type, stirrup shape ----
void MarkPositionChanged();
// Writes the selected value into every field when it differs from the first; then MarkPositionChanged.
template <class Field>
bool ApplySelectedValue(const kit::ListCombo* aComboBox, std::initializer_list<Field*> aFields) {
    const std::optional<int> value = SelectedValue(aComboBox);
    if (!value || aFields.size() == 0) return false;
    const Field newValue = Field(*value);
    if (**aFields.begin() == newValue) return false;
    for (Field* field : aFields)
        *field = newValue;
    MarkPositionChanged();
    return true;
}

// ---- spacing edit of regular edge reinforcement ----
// Whole numbers 50..1000 where IsMetricMode, else three decimals 0..100; both limits on; the suffix is a
// blank and the length display unit; shows aSpacing in the display unit.
void InitSpacingEdit(kit::NumericEdit* aEdit, double aSpacingInDisplayUnit);
template <class Record> void InitSpacingEdit(kit::NumericEdit* aEdit, const Record& aSpacing) {
    InitSpacingEdit(aEdit, aSpacing.GetValue());
}
// On leaving: the edit's value, taken in the display unit, into the spacing (with its change callback) when
// it differs; then MarkPositionChanged. True when written. For LengthRecord and XLengthRecord.
template <class Record> bool ApplySpacingEdit(const kit::NumericEdit* aEdit, Record& aSpacing);

} // namespace input
