/*
 * Checks the functions that fill selector lists, bind stored values to them and write a choice
 * back to the model, without any input page around them. A test typically sets the design code,
 * stores a value, binds the combo or edit, makes a choice silently and then calls an Apply
 * function. That function's result tells whether something was written, and env->delivered whether
 * the change was announced. The item id announced is the one set through record() beforehand, so
 * it has to be set before an Apply that is expected to write.
 */
#include "input/ReinforcementSelectors.h"
#include "input/tests/ReinforcementTestFixture.h"

#include "foundation/OwnCustomUnits.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace input;

namespace {

QStringList texts(const kit::ListCombo& aCombo) {
    QStringList result;
    for (int i = 0; i < aCombo.count(); ++i)
        result << aCombo.itemText(i);
    return result;
}

// Gives an empty selection a text of its own, so that the tables can expect it like an ordinary
// entry.
QString selectedText(const kit::ListCombo& aCombo) {
    return aCombo.itemIndex() < 0 ? QStringLiteral("<none>") : aCombo.currentText();
}

// Selects silently, so that the Apply call under test is the only step that can write. findText()
// yields -1 for an unknown text, which the assertion reports; it ends this helper only, not the
// calling test.
void select(kit::ListCombo& aCombo, const QString& aText) {
    aCombo.setItemIndexSilently(aCombo.findText(aText));
    ASSERT_GE(aCombo.itemIndex(), 0) << aText.toStdString();
}

class SelectorTest : public ReinforcementTest {
protected:
    // Returned as the common base type, because the Apply functions take lists of such parts.
    TCustomReinforcement& part() const { return position().ReinforcementTension(); }
    // The item the base handler of a binder would have recorded before an apply.
    static void record(int aItem) { dmZRB->SetLastChangedItem(aItem); }

    // Shared by all rows of a table, so each fill or bind also has to get rid of what the previous
    // row left behind.
    kit::ListCombo combo;
};

TEST_F(SelectorTest, BarSizeEntriesPerDesignCode) {
    struct Case {
        TProductMode code;
        QStringList texts;
        std::vector<int> values;
    };
    const QStringList european{"6 mm", "8 mm", "10 mm", "12 mm", "14 mm", "16 mm"};
    // The item data differs by code: the American and Canadian lists carry the numbers 1 to 3, the
    // others the diameter in mm. Code that reads the data must know the design code to turn it
    // into a length.
    const Case cases[] = {
        {pmUSA_imperial, {"# 3", "# 4", "# 5"}, {1, 2, 3}},
        {pmUSA_metric, {"# 3", "# 4", "# 5"}, {1, 2, 3}},
        {pmCanada, {"10M", "15M", "20M"}, {1, 2, 3}},
        {pmAustralia, {"12 mm", "16 mm"}, {12, 16}},
        {pmEN1992_4, {}, {}},
        {pmEurope, european, {6, 8, 10, 12, 14, 16}},
        {pmHongKong, european, {6, 8, 10, 12, 14, 16}},
        {pmEN1992_4_2018_CH, european, {6, 8, 10, 12, 14, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        // A leftover entry that must be gone after filling. Without it, a FillSelector that merely
        // appended would still pass the first row.
        combo.addItem(QStringLiteral("stale"), 99);
        FillSelector(&combo, BarSizeEntries(c.code));
        EXPECT_EQ(texts(combo), c.texts);
        std::vector<int> values;
        for (int i = 0; i < combo.count(); ++i)
            values.push_back(combo.itemData(i).toInt());
        EXPECT_EQ(values, c.values);
        // Filling alone selects nothing; a selection comes only from a later bind or SelectValue.
        EXPECT_EQ(combo.itemIndex(), -1);
    }
}

TEST_F(SelectorTest, StoredDiameterSelectsItsEntry) {
    struct Case {
        TProductMode code;
        LengthRecord stored;
        TNoMatchRule rule;
        QString selected;
    };
    // The stored diameter is first snapped to a size of the code and then looked up. In Europe 11
    // mm becomes 12 mm and is found, while 20 mm stays 20 mm and is not, so the rule decides:
    // nothing selected, or the first entry, 6 mm. With the empty list of pmEN1992_4 even
    // FirstEntry has nothing to select.
    const Case cases[] = {
        {pmCanada, LengthRecord(12, lu_mm), TNoMatchRule::NothingSelected, "15M"}, // snaps to 16 mm
        {pmCanada, LengthRecord(9.525, lu_mm), TNoMatchRule::NothingSelected, "10M"},
        {pmCanada, LengthRecord(25.2, lu_mm), TNoMatchRule::FirstEntry, "10M"}, // 25M has no entry
        {pmUSA_imperial, LengthRecord(0.5, lu_in), TNoMatchRule::NothingSelected, "# 4"},
        {pmUSA_imperial, LengthRecord(0.75, lu_in), TNoMatchRule::NothingSelected, "<none>"},
        {pmUSA_metric, LengthRecord(0.625, lu_in), TNoMatchRule::NothingSelected, "# 5"},
        {pmUSA_metric, LengthRecord(9.525, lu_mm), TNoMatchRule::NothingSelected, "# 3"},
        {pmAustralia, LengthRecord(13, lu_mm), TNoMatchRule::NothingSelected, "16 mm"},
        {pmEurope, LengthRecord(11, lu_mm), TNoMatchRule::NothingSelected, "12 mm"},
        {pmEurope, LengthRecord(20, lu_mm), TNoMatchRule::NothingSelected, "<none>"},
        {pmEurope, LengthRecord(20, lu_mm), TNoMatchRule::FirstEntry, "6 mm"},
        {pmEN1992_4_2018_UK, LengthRecord(18, lu_mm), TNoMatchRule::FirstEntry, "6 mm"},
        {pmEN1992_4, LengthRecord(8, lu_mm), TNoMatchRule::FirstEntry, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.toStdString() + " in code " + std::to_string(int(c.code)));
        UseCode(c.code);
        part().Setds(c.stored);
        BindBarSizeSelector(&combo, c.code, part().Getds(c.code), c.rule);
        EXPECT_EQ(selectedText(combo), c.selected);
        // Read in the unit it was stored in, so no conversion blurs the comparison. Even where the
        // list shows 6 mm for a stored 20 mm, the model must keep the 20 mm.
        EXPECT_DOUBLE_EQ(part().GetdsValue().GetValueIn(c.stored.FUnit), c.stored.FValue) << "binding wrote";
        EXPECT_TRUE(env->delivered.empty());
    }
}

TEST_F(SelectorTest, ChosenBarSizeWritesItsDiameter) {
    struct Case {
        TProductMode code;
        QString entry;
        double stored;
        TLengthUnit storedUnit;
        double shownMm; // Getds in the display unit (mm in every code here)
    };
    // In pmUSA_metric the choice is stored in inches although mm are displayed: # 3 is stored as
    // 0.375 in and shown as 0.375 * 25.4 = 9.525 mm.
    const Case cases[] = {
        {pmCanada, "15M", 16, lu_mm, 16},        {pmCanada, "20M", 19.5, lu_mm, 19.5},
        {pmCanada, "10M", 11.3, lu_mm, 11.3},    {pmUSA_metric, "# 3", 0.375, lu_in, 9.525},
        {pmUSA_metric, "# 4", 0.5, lu_in, 12.7}, {pmUSA_metric, "# 5", 0.625, lu_in, 15.875},
        {pmAustralia, "12 mm", 12, lu_mm, 12}, // 30 mm reads as 16 mm here
        {pmEurope, "14 mm", 14, lu_mm, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        UseCode(c.code);
        part().Setds(LengthRecord(30, lu_mm)); // no entry: every choice differs
        BindBarSizeSelector(&combo, c.code, part().Getds(c.code), TNoMatchRule::NothingSelected);
        select(combo, c.entry);
        // Any id would do; it only has to come back in env->delivered, which proves that the apply
        // announced the recorded item.
        record(9002);
        EXPECT_TRUE(ApplyBarSizeToParts(&combo, c.code, {&part()}));
        EXPECT_EQ(part().GetdsValue().FUnit, c.storedUnit);
        EXPECT_NEAR(part().GetdsValue().FValue, c.stored, 1e-9);
        EXPECT_NEAR(part().Getds(c.code).GetValue(), c.shownMm, 1e-9);
        EXPECT_EQ(env->delivered, std::vector<int>{9002});
    }
}

TEST_F(SelectorTest, ChoosingTheSizeShownWritesNothing) {
    struct Case {
        TProductMode code;
        LengthRecord stored;
        QString entry;
    };
    // The choice is compared with the snapped size, not with the stored number. A stored 7.6 mm
    // reads as 8 mm, so choosing 8 mm is no change and the 7.6 mm stays. Comparing the raw values
    // would round the model merely because the user confirmed what was on display.
    const Case cases[] = {
        {pmUSA_metric, LengthRecord(12.7, lu_mm), "# 4"}, // stored in mm, the choice would store inches
        {pmUSA_metric, LengthRecord(0.375, lu_in), "# 3"},
        {pmCanada, LengthRecord(12, lu_mm), "15M"}, // shown as 16 mm
        {pmUSA_imperial, LengthRecord(0.625, lu_in), "# 5"},
        {pmEurope, LengthRecord(7.6, lu_mm), "8 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        UseCode(c.code);
        part().Setds(c.stored);
        BindBarSizeSelector(&combo, c.code, part().Getds(c.code), TNoMatchRule::NothingSelected);
        ASSERT_EQ(combo.currentText(), c.entry);
        select(combo, c.entry);
        record(9002);
        EXPECT_FALSE(ApplyBarSizeToParts(&combo, c.code, {&part()}));
        // The unit is checked too, since 12.7 mm rewritten as 0.5 in would be the same length but
        // still a write.
        EXPECT_EQ(part().GetdsValue().FUnit, c.stored.FUnit);
        EXPECT_DOUBLE_EQ(part().GetdsValue().FValue, c.stored.FValue);
        EXPECT_TRUE(env->delivered.empty());
    }
}

TEST_F(SelectorTest, SeveralObjectsAreComparedWithTheFirst) {
    TZulageX& first = position().ReinforcementShear().ZulageX();
    TZulageY& second = position().ReinforcementShear().ZulageY();
    first.Setds(LengthRecord(8, lu_mm));
    second.Setds(LengthRecord(12, lu_mm));
    BindBarSizeSelector(&combo, pmEurope, first.Getds(pmEurope), TNoMatchRule::NothingSelected);
    record(9102);
    // The combo still shows the 8 mm of the first object, so nothing is written, although the
    // second holds 12 mm. Differing parts are brought into line only once the choice differs from
    // the first one.
    EXPECT_FALSE(ApplyBarSizeToParts(&combo, pmEurope, {&first, &second}));
    EXPECT_DOUBLE_EQ(second.GetdsValue().GetValueIn(lu_mm), 12);

    select(combo, "10 mm");
    EXPECT_TRUE(ApplyBarSizeToParts(&combo, pmEurope, {&first, &second}));
    EXPECT_DOUBLE_EQ(first.GetdsValue().GetValueIn(lu_mm), 10);
    EXPECT_DOUBLE_EQ(second.GetdsValue().GetValueIn(lu_mm), 10);

    // the edge bars go through Getdsl/Setdsl
    TRegularX& x = position().ReinforcementShear().RegularX();
    TRegularY& y = position().ReinforcementShear().RegularY();
    // The stirrup diameter of x is set to 8 mm, unlike its edge bar of 16 mm. If the edge variant
    // compared ds by mistake, choosing 16 mm would count as a change and overwrite the 6 mm of y.
    x.Setds(LengthRecord(8, lu_mm));
    x.Setdsl(LengthRecord(16, lu_mm));
    y.Setdsl(LengthRecord(6, lu_mm));
    select(combo, "16 mm");
    EXPECT_FALSE(ApplyEdgeBarSizeToParts(&combo, pmEurope, {&x, &y}));
    EXPECT_DOUBLE_EQ(y.GetdslValue().GetValueIn(lu_mm), 6);
    select(combo, "14 mm");
    EXPECT_TRUE(ApplyEdgeBarSizeToParts(&combo, pmEurope, {&x, &y}));
    EXPECT_DOUBLE_EQ(y.GetdslValue().GetValueIn(lu_mm), 14);
    EXPECT_DOUBLE_EQ(x.GetdsValue().GetValueIn(lu_mm), 8) << "ds untouched";
    // Four applies, two of which wrote. Each of those changed two objects but is announced once.
    EXPECT_EQ(env->delivered, (std::vector<int>{9102, 9102}));
}

TEST_F(SelectorTest, DefaultBarSizeIsWrittenWithoutNotification) {
    struct Case {
        TProductMode code;
        LengthRecord stored; // matches no entry
        QString selected;
        std::optional<LengthRecord> written;
    };
    // The default is not always the first entry: the European list starts at 6 mm, but 8 mm is
    // written. In pmUSA_metric the 19.05 mm become 0.375 in, so the unit changes as well. An empty
    // optional means that the stored value has to stay.
    const Case cases[] = {
        {pmUSA_imperial, LengthRecord(0.75, lu_in), "# 3", LengthRecord(0.375, lu_in)},
        {pmUSA_metric, LengthRecord(19.05, lu_mm), "# 3", LengthRecord(0.375, lu_in)},
        {pmCanada, LengthRecord(25.2, lu_mm), "10M", LengthRecord(11.3, lu_mm)},
        {pmEurope, LengthRecord(20, lu_mm), "8 mm", LengthRecord(8, lu_mm)},
        {pmEN1992_4_2018_D, LengthRecord(20, lu_mm), "8 mm", LengthRecord(8, lu_mm)},
        {pmEN1992_4, LengthRecord(20, lu_mm), "<none>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        UseCode(c.code);
        TZulageX& shear = position().ReinforcementShear().ZulageX();
        shear.Setds(c.stored);
        // The setter passed in is the only way for the binding to change the model. It writes
        // directly, so the position is corrected without an announcement, even though the user has
        // not touched anything.
        BindBarSizeSelector(&combo, c.code, shear.Getds(c.code), TNoMatchRule::DefaultBarSize,
                            [&shear](const LengthRecord& d) { shear.Setds(d); });
        EXPECT_EQ(selectedText(combo), c.selected);
        const LengthRecord expected = c.written.value_or(c.stored);
        EXPECT_EQ(shear.GetdsValue().FUnit, expected.FUnit);
        EXPECT_DOUBLE_EQ(shear.GetdsValue().FValue, expected.FValue);
        EXPECT_TRUE(env->delivered.empty());
    }
    // Australia's lists hold every size its diameters snap to; the default still stands ready
    EXPECT_EQ(DefaultBarSize(pmAustralia)->GetValueIn(lu_mm), 12);
}

TEST_F(SelectorTest, ValueSelectorsWriteOnlyADifferentValue) {
    TParameterReinforcementTension& tension = position().ReinforcementTension();
    TZulageX& zx = position().ReinforcementShear().ZulageX();
    TZulageY& zy = position().ReinforcementShear().ZulageY();

    FillSelector(&combo, BondRegionEntries());
    tension.FVerbundbereich = VBII;
    // The result tells whether the value has an entry of its own. It is true here and false
    // further down, where the count 0 falls back to the first entry.
    EXPECT_TRUE(SelectValue(&combo, tension.FVerbundbereich, TNoMatchRule::FirstEntry));
    EXPECT_EQ(combo.itemIndex(), 1);
    record(9003);
    // Takes the addresses of the fields to write, the first of which is the one compared with the
    // selection.
    EXPECT_FALSE(ApplySelectedValue(&combo, {&tension.FVerbundbereich}));
    combo.setItemIndexSilently(0);
    EXPECT_TRUE(ApplySelectedValue(&combo, {&tension.FVerbundbereich}));
    EXPECT_EQ(tension.FVerbundbereich, VBI);

    // a stored count of 0 has no entry: the first is shown, the position keeps 0
    FillSelector(&combo, CountPerAnchorEntries());
    tension.FAnzahlProBolzen = 0;
    EXPECT_FALSE(SelectValue(&combo, tension.FAnzahlProBolzen, TNoMatchRule::FirstEntry));
    EXPECT_EQ(combo.currentText(), "1");
    EXPECT_EQ(tension.FAnzahlProBolzen, 0);

    // two objects, compared with the first
    FillSelector(&combo, BarTypeEntries());
    zx.FTypStabHaken = rtsHaken;
    zy.FTypStabHaken = rtsStab;
    SelectValue(&combo, int(rtsHaken), TNoMatchRule::FirstEntry);
    record(9104);
    EXPECT_FALSE(ApplySelectedValue(&combo, {&zx.FTypStabHaken, &zy.FTypStabHaken}));
    EXPECT_EQ(zy.FTypStabHaken, rtsStab);
    // Entry 0 is rtsStab. It differs from the rtsHaken of the first object, so the write goes
    // ahead, although the second object already holds that value.
    combo.setItemIndexSilently(0);
    EXPECT_TRUE(ApplySelectedValue(&combo, {&zx.FTypStabHaken, &zy.FTypStabHaken}));
    EXPECT_EQ(zy.FTypStabHaken, rtsStab);
    EXPECT_EQ(zx.FTypStabHaken, rtsStab);

    FillSelector(&combo, StirrupShapeEntries());
    EXPECT_EQ(combo.itemData(0).toInt(), zbfWinkelBuegl);
    EXPECT_EQ(combo.itemData(1).toInt(), zbfGeraderBuegel);

    // One delivery for each of the two applies that wrote; the refused ones and the fallback for
    // the count leave no trace.
    EXPECT_EQ(env->delivered, (std::vector<int>{9003, 9104}));
}

TEST_F(SelectorTest, SpacingEditKeepsItsLimitsPerUnitSystem) {
    struct Case {
        TProductMode code;
        QString typed;
        double stored; // in the display unit
        int decimals;
        QString suffix;
    };
    // Out-of-range input is moved to the nearest limit: 49 becomes 50 and 1200 becomes 1000 in mm,
    // 150 becomes 100 in inches. pmEN1992_4 displays mm but has three decimals like the imperial
    // code, so 2.125 passes unchanged.
    const Case cases[] = {
        {pmEurope, "49", 50, 0, " mm"},         {pmEurope, "1200", 1000, 0, " mm"},
        {pmCanada, "125", 125, 0, " mm"},       {pmUSA_imperial, "2.5", 2.5, 3, " in"},
        {pmUSA_imperial, "150", 100, 3, " in"}, {pmEN1992_4, "2.125", 2.125, 3, " mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in code " + std::to_string(int(c.code)));
        UseCode(c.code);
        TRegularX& x = position().ReinforcementShear().RegularX();
        x.Fa = LengthRecord(75, lu_mm);
        kit::NumericEdit edit;
        InitSpacingEdit(&edit, x.Fa);
        EXPECT_EQ(edit.decimals(), c.decimals);
        EXPECT_EQ(edit.suffix(), c.suffix);
        EXPECT_TRUE(edit.hasMinimum());
        EXPECT_TRUE(edit.hasMaximum());
        // The edit must hold the full value, not the rounded text: in inches 75 mm is about
        // 2.95276, which three decimals would cut to 2.953.
        EXPECT_NEAR(edit.value(), x.Fa.GetValue(), 1e-9);
        edit.setText(c.typed);
        // setText() alone stands for typing; commit() stands for leaving the field, so the apply
        // reads a finished and limited value.
        edit.commit();
        record(9201);
        EXPECT_TRUE(ApplySpacingEdit(&edit, x.Fa));
        EXPECT_NEAR(x.Fa.GetValue(), c.stored, 1e-9);
        EXPECT_EQ(env->delivered, std::vector<int>{9201});
        // left again unchanged: nothing written
        EXPECT_FALSE(ApplySpacingEdit(&edit, x.Fa));
        EXPECT_EQ(env->delivered.size(), 1u);
    }
}

TEST_F(SelectorTest, SpacingOfTheYDirectionCallsItsChangeCallback) {
    TRegularY& y = position().ReinforcementShear().RegularY();
    int callbacks = 0;
    // The callback is part of the assigned length itself. It has to survive the binding and run
    // once for the write, so replacing Fa with a fresh length that lacks the callback would fail
    // here.
    y.Fa = XLengthRecord(100, OwnCustomUnits::lu_mm, [&callbacks] { ++callbacks; });
    kit::NumericEdit edit;
    InitSpacingEdit(&edit, y.Fa);
    EXPECT_EQ(edit.value(), 100);
    edit.setText("180");
    edit.commit();
    record(9202);
    EXPECT_TRUE(ApplySpacingEdit(&edit, y.Fa));
    EXPECT_DOUBLE_EQ(y.Fa.GetValueIn(OwnCustomUnits::lu_mm), 180);
    // Exactly one call in total, so InitSpacingEdit() must not have triggered it either.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(env->delivered, std::vector<int>{9202});
}

} // namespace
