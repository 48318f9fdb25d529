/*
 * Fills drop-down lists with pairs of text and integer, selects the entry of a stored value and
 * writes the user's choice back to the model. Binding runs from the entries through FillSelector
 * to SelectValue and stays silent; the way back runs from SelectedValue through a comparison with
 * the current value to the writers and MarkPositionChanged. Bar sizes pass through BarSizeValue
 * and BarSizeDiameter, which must stay inverse to each other for the listed sizes, or a written
 * diameter would not find its entry again. No state is kept here.
 */
#include "input/ReinforcementSelectors.h"

#include "foundation/GetResources.h"
#include "foundation/OwnCustomUnits.h"
#include "input/CustomEditoren.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"

#include <cmath>

namespace input {

namespace {

bool isUSCode(TProductMode aProductMode) {
    return aProductMode == pmUSA_imperial || aProductMode == pmUSA_metric;
}

std::vector<TSelectorEntry> textEntries(std::initializer_list<std::pair<int32_t, int>> aTexts) {
    std::vector<TSelectorEntry> entries;
    for (const auto& [textId, value] : aTexts)
        entries.push_back({GetResText(textId), value});
    return entries;
}

} // namespace

// ---- entries ----

std::vector<TSelectorEntry> BarSizeEntries(TProductMode aProductMode) {
    if (isUSCode(aProductMode))
        return {
            {QStringLiteral("# 3"), rbst3}, {QStringLiteral("# 4"), rbst4}, {QStringLiteral("# 5"), rbst5}};
    // An entry value has meaning only together with the product mode the list was filled for. US
    // and Canadian entries carry enum constants, the others the diameter in millimetres: 12 is a
    // 12 mm bar, while 3 is "# 5" in one list and "20M" in another.
    switch (aProductMode) {
    case pmCanada:
        return {{QStringLiteral("10M"), rbCA10M},
                {QStringLiteral("15M"), rbCA15M},
                {QStringLiteral("20M"), rbCA20M}};
    case pmAustralia:
        return {{QStringLiteral("12 mm"), 12}, {QStringLiteral("16 mm"), 16}};
    case pmEN1992_4:
        return {};
    default: {
        std::vector<TSelectorEntry> entries;
        for (int size : {6, 8, 10, 12, 14, 16})
            entries.push_back({QStringLiteral("%1 mm").arg(size), size});
        return entries;
    }
    }
}

std::vector<TSelectorEntry> CountPerAnchorEntries() {
    return {{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}};
}

std::vector<TSelectorEntry> BondRegionEntries() {
    return textEntries({{1117, VBI}, {1118, VBII}});
}

std::vector<TSelectorEntry> BarTypeEntries() {
    return textEntries({{1172, rtsStab}, {1173, rtsHaken}});
}

std::vector<TSelectorEntry> StirrupShapeEntries() {
    // The order counts under TNoMatchRule::FirstEntry, which shows the first pair when the stored
    // value has no entry.
    return textEntries({{1608, zbfWinkelBuegl}, {1609, zbfGeraderBuegel}});
}

// ---- lists ----

void FillSelector(kit::ListCombo* aComboBox, const std::vector<TSelectorEntry>& aEntries) {
    if (!aComboBox) return;
    aComboBox->beginUpdate();
    aComboBox->clear();
    for (const TSelectorEntry& entry : aEntries)
        aComboBox->addItem(entry.text, entry.value);
    aComboBox->setItemIndexSilently(-1);
    aComboBox->endUpdate();
}

std::optional<int> SelectedValue(const kit::ListCombo* aComboBox) {
    // An empty selection gives nullopt and not 0, so that 0 stays usable as an entry value.
    if (!aComboBox || aComboBox->itemIndex() < 0) return std::nullopt;
    return aComboBox->itemData(aComboBox->itemIndex()).toInt();
}

bool SelectValue(kit::ListCombo* aComboBox, std::optional<int> aValue, TNoMatchRule aRule) {
    if (!aComboBox) return false;
    const int index = aValue ? aComboBox->findData(*aValue) : -1;
    if (index >= 0) {
        aComboBox->setItemIndexSilently(index);
        return true;
    }
    // The result is false even when the first entry is now shown, so a caller can tell a fallback
    // from a real match.
    aComboBox->setItemIndexSilently(aRule == TNoMatchRule::FirstEntry ? 0 : -1);
    return false;
}

void BindValueSelector(kit::ListCombo* aComboBox, const std::vector<TSelectorEntry>& aEntries,
                       std::optional<int> aValue, TNoMatchRule aRule) {
    FillSelector(aComboBox, aEntries);
    SelectValue(aComboBox, aValue, aRule);
}

// ---- bar sizes ----

std::optional<int> BarSizeValue(const LengthRecord& aDiameter, TProductMode aProductMode) {
    // The bare number is used from here on, so it must already be in the unit the branch expects:
    // inches for pmUSA_imperial, millimetres for the others.
    const double d = aDiameter.GetValue();
    int value = 0;
    switch (aProductMode) {
    case pmUSA_imperial:
        value = TCustomReinforcement::GetInToBarSize(d);
        break;
    case pmUSA_metric:
        value = TCustomReinforcement::GetMmToBarSize(d);
        break;
    case pmCanada:
        value = TCustomReinforcement::GetMmToBarSizeCA(d);
        break;
    case pmEN1992_4:
        return std::nullopt;
    default:
        // Rounds to whole millimetres, so 11.9999 finds the 12 mm entry. A zero diameter returns 0
        // here, not nullopt, and then matches no entry of the list.
        return int(std::lround(d));
    }
    // rbstNone and rbCANone are 0: no bar size
    return value == 0 ? std::nullopt : std::optional<int>(value);
}

std::optional<LengthRecord> BarSizeDiameter(int aValue, TProductMode aProductMode) {
    if (aProductMode == pmEN1992_4 || aValue <= 0) return std::nullopt;
    if (isUSCode(aProductMode)) {
        // The range is checked before the cast, so a number beyond the last size never becomes an
        // enum value.
        if (aValue > rbst6) return std::nullopt;
        return TCustomReinforcement::GetBarSizeToLengthValue(TReinforcementBarSizeTypeUS(aValue));
    }
    if (aProductMode == pmCanada) {
        if (aValue > rbCA55M) return std::nullopt;
        return TCustomReinforcement::GetBarSizeCAToLengthValue(TReinforcementBarSizeTypeCA(aValue));
    }
    return LengthRecord(aValue, lu_mm);
}

std::optional<LengthRecord> DefaultBarSize(TProductMode aProductMode) {
    if (isUSCode(aProductMode)) return BarSizeDiameter(rbst3, aProductMode);
    switch (aProductMode) {
    case pmCanada:
        return BarSizeDiameter(rbCA10M, aProductMode);
    case pmAustralia:
        return BarSizeDiameter(12, aProductMode);
    case pmEN1992_4:
        return std::nullopt;
    default:
        return BarSizeDiameter(8, aProductMode);
    }
}

void BindBarSizeSelector(kit::ListCombo* aComboBox, TProductMode aProductMode, const LengthRecord& aDiameter,
                         TNoMatchRule aRule, const TDiameterWriter& aWriteDefault) {
    FillSelector(aComboBox, BarSizeEntries(aProductMode));
    if (SelectValue(aComboBox, BarSizeValue(aDiameter, aProductMode), aRule)) return;
    if (aRule != TNoMatchRule::DefaultBarSize) return;
    // Example for a European code: a stored 9 mm gives the value 9, which has no entry, so the 8
    // mm entry is selected and 8 mm goes to aWriteDefault.
    const std::optional<LengthRecord> diameter = DefaultBarSize(aProductMode);
    if (!diameter) return;
    SelectValue(aComboBox, BarSizeValue(*diameter, aProductMode), TNoMatchRule::NothingSelected);
    if (aWriteDefault) aWriteDefault(*diameter);
}

bool ApplyBarSize(const kit::ListCombo* aComboBox, TProductMode aProductMode, const LengthRecord& aCurrent,
                  const std::vector<TDiameterWriter>& aWriters) {
    const std::optional<int> value = SelectedValue(aComboBox);
    if (!value) return false;
    const std::optional<LengthRecord> diameter = BarSizeDiameter(*value, aProductMode);
    // Picking the size that is already stored ends here, so it does not mark the position as
    // changed.
    if (!diameter || *diameter == aCurrent) return false;
    for (const TDiameterWriter& write : aWriters)
        write(*diameter);
    MarkPositionChanged();
    return true;
}

namespace {

// ApplyBarSize on the parts' diameter read by aGet and written by aSet, compared with the first part.
template <class Part>
bool applyToParts(const kit::ListCombo* aComboBox, TProductMode aProductMode,
                  std::initializer_list<Part*> aParts, LengthRecord (Part::*aGet)(TProductMode) const,
                  void (Part::*aSet)(const LengthRecord&)) {
    // The first part is dereferenced below for the comparison, so an empty list has to leave here.
    if (aParts.size() == 0) return false;
    std::vector<TDiameterWriter> writers;
    // Each writer holds a bare pointer to its part and runs before this function returns, so the
    // parts need to live only as long as the call. None of them may be null.
    for (Part* part : aParts)
        writers.push_back([part, aSet](const LengthRecord& d) { (part->*aSet)(d); });
    return ApplyBarSize(aComboBox, aProductMode, ((*aParts.begin())->*aGet)(aProductMode), writers);
}

} // namespace

bool ApplyBarSizeToParts(const kit::ListCombo* aComboBox, TProductMode aProductMode,
                         std::initializer_list<TCustomReinforcement*> aParts) {
    return applyToParts(aComboBox, aProductMode, aParts, &TCustomReinforcement::Getds,
                        &TCustomReinforcement::Setds);
}

bool ApplyEdgeBarSizeToParts(const kit::ListCombo* aComboBox, TProductMode aProductMode,
                             std::initializer_list<TCustomRegular*> aParts) {
    return applyToParts(aComboBox, aProductMode, aParts, &TCustomRegular::Getdsl, &TCustomRegular::Setdsl);
}

void MarkPositionChanged() {
    if (dmZRB) dmZRB->SetChanged(true);
}

// ---- spacing edit ----

void InitSpacingEdit(kit::NumericEdit* aEdit, double aSpacingInDisplayUnit) {
    if (!aEdit) return;
    const QString suffix = TCustomEditoren::GetEinheitLaenge(false);
    if (TCustomEditoren::IsMetricMode())
        TCustomEditoren::SetIntegerFormat(aEdit, 50, 1000, suffix, true, true);
    else
        TCustomEditoren::SetFloatFormat(aEdit, 3, 0, 100, suffix, true, true);
    // Comes after the format, so that the number meets the limits and decimals of the current unit
    // system, and silently, so that showing a stored value does not pass for user input.
    aEdit->setValueSilently(aSpacingInDisplayUnit);
}

template <class Record> bool ApplySpacingEdit(const kit::NumericEdit* aEdit, Record& aSpacing) {
    if (!aEdit) return false;
    // The edit's number is wrapped in a record of the display unit first, so the record's own
    // equality decides and not a comparison of bare numbers.
    if (Record(aEdit->value(), Record::GetGlobalUnit()) == aSpacing) return false;
    aSpacing.SetValueInGlobalUnit(aEdit->value(), false);
    MarkPositionChanged();
    return true;
}

// The template's body is visible in this source file alone, so other files link against these
// instantiations. A further record type needs its own line here.
template bool ApplySpacingEdit<LengthRecord>(const kit::NumericEdit*, LengthRecord&);
template bool ApplySpacingEdit<XLengthRecord>(const kit::NumericEdit*, XLengthRecord&);

} // namespace input
