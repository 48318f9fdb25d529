// The load and bracket binder on its own controls: formats per id and unit system, write-back and side
// effects.
#include "input/EingabeBelastungEditoren.h"
#include "input/tests/support/PageTestSupport.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace input;

namespace {

// Drives the binder without a window: a single edit is bound to one id after another, and the
// edit's exit handler is called directly instead of through focus changes. env starts out null, so
// each test calls open() first.
class LoadBinder : public ::testing::Test {
protected:
    // The old environment is dropped first, because assigning over it would have both alive for a
    // moment. Tests set their own values after open(), and references into the former position are
    // dead once it returns.
    void open(TProductMode aMode) {
        env.reset();
        env = std::make_unique<PageTestEnvironment>(aMode);
        env->position().InitPosition(aMode);
        env->SetProductMode(aMode);
    }
    TZRBPosition& position() const { return env->position(); }
    // Binds the edit to the id; the answer of InitValidateEdit.
    bool bind(int aId) { return binder.InitValidateEdit(&edit, aId); }
    // Types a value and leaves the edit.
    void enter(double aValue) {
        edit.setValueSilently(aValue);
        binder.ValidateEditExit(&edit);
    }
    std::vector<double> boltXs() const {
        std::vector<double> xs;
        const TBracketScrewPositionList& list = *position().Bracket().FBracketScrewPositionList;
        for (int i = 0; i < list.Count(); ++i)
            xs.push_back(list.Items(i).Fx.GetValue());
        return xs;
    }
    // Creates the list where there is none. An empty argument leaves a list that exists but has no
    // bolts, which is the case without a pitch.
    void setBolts(std::vector<double> aXs) {
        auto& list = position().Bracket().FBracketScrewPositionList;
        if (!list) list = std::make_unique<TBracketScrewPositionList>();
        list->Clear();
        for (double x : aXs)
            list->NewItem()->Fx.SetValueInGlobalUnit(x, true);
    }

    std::unique_ptr<PageTestEnvironment> env;
    TEingabeBelastungEditoren binder;
    kit::NumericEdit edit;
};

} // namespace

TEST_F(LoadBinder, FormatsPerIdInBothUnitSystems) {
    struct Case {
        int id;
        TProductMode mode;
        bool integer;
        int decimals;
        double minimum, maximum;
        const char* suffix;
    };
    // Lengths that are whole millimetres in metric mode get three decimals in inches. Some limits
    // change with the unit system, as 7006 with 20 to 500 mm against 0 to 20 in, while 6013 keeps
    // 10000 in both. The last row is a mix: pmEN1992_4 does not count as metric, so 6015 has the
    // decimals and the maximum of the inch row, but mm as suffix.
    const Case cases[] = {
        {6010, pmEurope, false, 2, 0, 5, ""},
        {6012, pmUSA_imperial, false, 2, 0, 5, ""},
        {6013, pmEurope, true, 0, 0, 10000, " mm"},
        {6013, pmUSA_imperial, false, 3, 0, 10000, " in"},
        {6014, pmEurope, true, 0, 0, 100, ""},
        {6015, pmUSA_imperial, false, 3, 0, 40, " in"},
        {6022, pmEurope, false, 0, 0, 10000000, ""},
        {6023, pmEurope, false, 2, 0, 100, " kN"},
        {6024, pmUSA_imperial, false, 0, 0, 10000, " lbf"},
        {7002, pmEurope, true, 0, 0, 500, " mm"},
        {7006, pmEurope, true, 0, 20, 500, " mm"},
        {7006, pmUSA_imperial, false, 3, 0, 20, " in"},
        {7014, pmUSA_imperial, false, 4, 0, 20, " in"},
        {7015, pmEurope, false, 0, 5, 1000, " mm"},
        {7018, pmUSA_imperial, true, 0, 2, 10, ""},
        {7019, pmEurope, false, 2, -1000, 1000, " kN"},
        {7029, pmUSA_imperial, false, 0, -200000, 200000, ""},
        {6015, pmEN1992_4, false, 3, 0, 40, " mm"},
    };
    for (const Case& c : cases) {
        open(c.mode);
        ASSERT_TRUE(bind(c.id)) << c.id;
        const QString where = QStringLiteral("%1 in %2").arg(c.id).arg(int(c.mode));
        EXPECT_EQ(edit.format() == kit::NumericEdit::Format::Integer, c.integer) << where.toStdString();
        EXPECT_EQ(edit.decimals(), c.decimals) << where.toStdString();
        EXPECT_EQ(edit.minimum(), c.minimum) << where.toStdString();
        EXPECT_EQ(edit.maximum(), c.maximum) << where.toStdString();
        // The empty suffix in the row of 7029 is no expectation; the suffix is left out for this
        // id.
        if (c.id != 7029) {
            EXPECT_EQ(edit.suffix(), QString::fromUtf8(c.suffix)) << where.toStdString();
        }
    }
}

TEST_F(LoadBinder, TheMomentSuffixIsTheMomentUnit) {
    open(pmEurope);
    ASSERT_TRUE(bind(7032));
    // Comparing with the helper would also pass if both were empty, hence the second check.
    EXPECT_EQ(edit.suffix(), TCustomEditoren::GetEinheitMoment());
    EXPECT_FALSE(edit.suffix().isEmpty());
}

TEST_F(LoadBinder, CharacteristicBracketLoadsKeepOnlyTheBaseBinding) {
    // The base binding still sets the tag, which is how leaving the edit records the id. The edit
    // holds 42 and the model 3; as the two differ, a fill as well as a write-back would show.
    for (int id : {7020, 7021, 7038, 9999}) {
        open(pmEurope);
        position().Bracket().FN.SetValueInGlobalUnit(3, true);
        edit.setValueSilently(42);
        EXPECT_FALSE(bind(id)) << id;
        EXPECT_EQ(edit.value(), 42) << "not filled: " << id;
        binder.ValidateEditExit(&edit);
        EXPECT_EQ(dmZRB->LastChangedItem(), id) << "the base records the item";
        EXPECT_TRUE(env->delivered.empty()) << id;
        EXPECT_EQ(position().Bracket().FN.GetValue(), 3);
    }
}

TEST_F(LoadBinder, TheLoadDistanceOfASingleLoadShowsThePresetOfTheUnitSystem) {
    struct Case {
        TProductMode mode;
        double shown;
    };
    // The preset follows the length unit and not IsMetricMode: pmEN1992_4 is not metric there but
    // measures in mm, so it shows 100 like pmEurope and not 4.
    for (const Case& c : {Case{pmUSA_imperial, 4}, Case{pmEurope, 100}, Case{pmEN1992_4, 100}}) {
        open(c.mode);
        position().Loads().SetLoadType(ltSingle);
        ASSERT_TRUE(bind(6013));
        EXPECT_EQ(edit.value(), c.shown) << int(c.mode);
        binder.ValidateEditExit(&edit);
        enter(250);
        EXPECT_TRUE(env->delivered.empty()) << "a single load has no distance to write";
    }
    open(pmEurope);
    position().Loads().SetLoadType(ltPair);
    bind(6013);
    EXPECT_EQ(edit.value(), 100);
    binder.ValidateEditExit(&edit);
    EXPECT_TRUE(env->delivered.empty()) << "unchanged";
    enter(250);
    EXPECT_EQ(dynamic_cast<TLoadPair&>(*position().Loads().LoadList()).FDistanceLoads.GetValue(), 250);
    EXPECT_EQ(env->delivered, std::vector<int>{6013});
}

TEST_F(LoadBinder, TheRearOverhangMovesDSoThatTheFrontOverhangStays) {
    open(pmEurope);
    TParameterBracket& b = position().Bracket();
    // The front overhang is d - Ue = 100 - 20 = 80. Raising Ue to 30 moves d to 110, and 110 - 30
    // is still 80. Entering 50 in front then leaves Ue alone and gives d = 30 + 50 = 80.
    b.FUe.SetValueInGlobalUnit(20, true);
    b.Fd.SetValueInGlobalUnit(100, true);
    bind(7002);
    enter(20);
    EXPECT_TRUE(env->delivered.empty()) << "unchanged";
    enter(30);
    EXPECT_EQ(b.FUe.GetValue(), 30);
    EXPECT_EQ(b.Fd.GetValue(), 110);
    EXPECT_EQ(env->delivered, std::vector<int>{7002});
    kit::NumericEdit front;
    binder.InitValidateEdit(&front, 7003);
    EXPECT_EQ(front.value(), 80) << "the front overhang as before";
    front.setValueSilently(50);
    binder.ValidateEditExit(&front);
    EXPECT_EQ(b.Fd.GetValue(), 80);
}

TEST_F(LoadBinder, TheFrontOverhangOfATwoRailBracketLeavesOutTheRailDistance) {
    open(pmEurope);
    position().Geometry().FChannelPosition = cpTwoRailsBracket;
    // With two rails the distance between them also comes off: 300 - 20 - 200 = 80. Entering 60
    // reverses it, d = 60 + 20 + 200 = 280.
    position().Channel().FAbstand.SetValueInGlobalUnit(200, true);
    position().Bracket().FUe.SetValueInGlobalUnit(20, true);
    position().Bracket().Fd.SetValueInGlobalUnit(300, true);
    bind(7003);
    EXPECT_EQ(edit.value(), 80);
    enter(60);
    EXPECT_EQ(position().Bracket().Fd.GetValue(), 280);
}

TEST_F(LoadBinder, ANewWidthOfATopOfSlabBracketCentresLoadBoltsAndBracket) {
    open(pmEurope);
    position().Geometry().FChannelPosition = cpTopOfSlabBracket;
    position().Channel().FLaenge.SetValueInGlobalUnit(1000, true);
    TParameterBracket& b = position().Bracket();
    // The load at 100 is exactly half of the width 200, so it counts as centred and moves to 300 /
    // 2 = 150. The bolts keep their pitch of 150 - 50 = 100 and are laid out around 150, giving
    // 100 and 200. The bracket starts at (1000 - 300) / 2 = 350 on the channel.
    b.Fb.SetValueInGlobalUnit(200, true);
    b.Fx1.SetValueInGlobalUnit(100, true);
    setBolts({50, 150});
    bind(7009);
    enter(300);
    EXPECT_EQ(b.Fb.GetValue(), 300);
    EXPECT_EQ(b.Fx1.GetValue(), 150) << "x1 followed the half width";
    EXPECT_EQ(boltXs(), (std::vector<double>{100, 200})) << "the old pitch, centred";
    EXPECT_EQ(b.FstartX.GetValue(), 350);
    EXPECT_EQ(env->delivered, std::vector<int>{7009});
}

TEST_F(LoadBinder, AWidthLeavesAnOffCentreLoadAndTheBoltsOfAGeneralBracket) {
    open(pmEurope);
    position().Geometry().FChannelPosition = cpGeneralBracket;
    TParameterBracket& b = position().Bracket();
    b.Fb.SetValueInGlobalUnit(200, true);
    // 60 is not half of 200, so the load stays where it is. Bolts and FstartX stay as well,
    // because a general bracket is not centred, unlike the top-of-slab bracket above.
    b.Fx1.SetValueInGlobalUnit(60, true);
    b.FstartX.SetValueInGlobalUnit(10, true);
    setBolts({50, 150});
    bind(7009);
    enter(300);
    EXPECT_EQ(b.Fx1.GetValue(), 60);
    EXPECT_EQ(boltXs(), (std::vector<double>{50, 150}));
    EXPECT_EQ(b.FstartX.GetValue(), 10);
}

TEST_F(LoadBinder, FourBoltsKeepThePitchCentredOnTheWidth) {
    open(pmEurope);
    position().Geometry().FChannelPosition = cpTopOfSlabBracket;
    position().Bracket().Fb.SetValueInGlobalUnit(400, true);
    // Pitch 250 - 150 = 100, centre 400 / 2 = 200. Four bolts span 3 * 100 = 300, so the first
    // sits at 200 - 150 = 50.
    setBolts({150, 250});
    bind(7018);
    EXPECT_EQ(edit.value(), 2);
    enter(4);
    EXPECT_EQ(boltXs(), (std::vector<double>{50, 150, 250, 350}));
    EXPECT_EQ(env->delivered, std::vector<int>{7018});
}

TEST_F(LoadBinder, WithoutTwoBoltsThePitchIsZero) {
    open(pmEurope);
    position().Geometry().FChannelPosition = cpTopOfSlabBracket;
    position().Bracket().Fb.SetValueInGlobalUnit(400, true);
    // A pitch needs two bolts. With none it is 0, so three new bolts land together on the centre
    // 400 / 2 = 200; a single bolt at 120 goes to the new centre 300 / 2 = 150.
    setBolts({});
    bind(7017);
    EXPECT_EQ(edit.value(), 0);
    bind(7018);
    enter(3);
    EXPECT_EQ(boltXs(), (std::vector<double>{200, 200, 200})) << "pitch 0, not a reverse layout";
    setBolts({120});
    bind(7009);
    enter(300);
    EXPECT_EQ(boltXs(), (std::vector<double>{150}));
}

TEST_F(LoadBinder, TheHeightTakesZ1AlongOnlyWhenItSatOnTheTop) {
    open(pmEurope);
    position().Geometry().FAnbauteildicke.SetValueInGlobalUnit(10, true);
    TParameterBracket& b = position().Bracket();
    b.Fh.SetValueInGlobalUnit(100, true);
    // The top position is height minus thickness, 100 - 10 = 90, so z1 moves along to 150 - 10 =
    // 140. With 50 set afterwards it no longer equals 140, and the step to 200 leaves it.
    b.Fz1.SetValueInGlobalUnit(90, true);
    bind(7006);
    enter(150);
    EXPECT_EQ(b.Fz1.GetValue(), 140);
    b.Fz1.SetValueInGlobalUnit(50, true);
    enter(200);
    EXPECT_EQ(b.Fz1.GetValue(), 50);
    EXPECT_EQ(b.Fh.GetValue(), 200);
}

TEST_F(LoadBinder, TheLoadTypeComboReplacesTheListOnlyForAnotherType) {
    open(pmEurope);
    position().Channel().FLaenge.SetValueInGlobalUnit(1000, true);
    position().Loads().SetLoadType(ltSingle);
    kit::ListCombo combo;
    binder.Init_cbLasttyp(&combo, 6009);
    ASSERT_EQ(combo.count(), 4);
    // The pointer tells a kept list from a rebuilt one: choosing the type already set must not
    // throw away the loads. Another type brings a new list, here with one load at the middle of
    // the channel, 1000 / 2 = 500.
    TLoadList* before = position().Loads().LoadList();
    combo.setItemIndexNotifying(0);
    EXPECT_EQ(position().Loads().LoadList(), before);
    EXPECT_TRUE(env->delivered.empty());
    combo.setItemIndexNotifying(3);
    EXPECT_EQ(position().Loads().LoadType(), ltNonregular);
    auto* list = dynamic_cast<TLoadNonRegular*>(position().Loads().LoadList());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0).Fx.GetValue(), 500);
    EXPECT_EQ(env->delivered, std::vector<int>{6009});
}

TEST_F(LoadBinder, AnUnofferedFireClassBecomesR90Silently) {
    struct Case {
        TProductMode mode;
        TFeuerwiderstandsdauer stored, after;
        const char* shown;
    };
    // A stored class that the combo lacks is replaced in the model, R30 by R90 under pmEurope.
    // fwdNone is the exception: the combo shows R90 while the model keeps fwdNone. Neither reports
    // a change, as binding is no user input.
    const Case cases[] = {{pmEurope, fwdR30, fwdR90, "R90"},
                          {pmEurope, fwdNone, fwdNone, "R90"},
                          {pmEN1992_4_2018, fwdR30, fwdR30, "R30"},
                          {pmHongKong, fwdR120, fwdR120, "R120"}};
    for (const Case& c : cases) {
        open(c.mode);
        position().Loads().FFeuerwiderstandsdauer = c.stored;
        kit::ListCombo combo;
        binder.InitFeuerwiderstandsdauer(&combo, 6020);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.shown)) << int(c.mode);
        EXPECT_EQ(position().Loads().FFeuerwiderstandsdauer, c.after) << int(c.mode);
        EXPECT_EQ(combo.count(), IsEN1992_4_2018Mode(c.mode) ? 4 : 2);
        EXPECT_TRUE(env->delivered.empty());
    }
}

TEST_F(LoadBinder, OnlyOptionDAsksBeforeItChanges) {
    open(pmUSA_metric);
    kit::RadioButton b, c, d;
    binder.Init_rbSeismischeBemessungOptionB(&b, 6004);
    binder.Init_rbSeismischeBemessungOptionC(&c, 6005);
    binder.Init_rbSeismischeBemessungOptionD(&d, 6006);
    binder.RadioButtonClick(&b);
    binder.RadioButtonClick(&c);
    EXPECT_EQ(position().Loads().FSeismicType, seiOptionC);
    EXPECT_TRUE(env->dialogs().asked().empty());
    binder.RadioButtonClick(&d);
    ASSERT_EQ(env->dialogs().asked().size(), 1u);
    EXPECT_EQ(env->dialogs().asked()[0].kind, platform::MessageKind::Information);
    // OK is the one button, so the message cannot be declined, and option D is set.
    EXPECT_EQ(env->dialogs().asked()[0].buttons, platform::DialogButtons(platform::dbOK));
    EXPECT_EQ(position().Loads().FSeismicType, seiOptionD);
    EXPECT_EQ(env->delivered, (std::vector<int>{6004, 6005, 6006}));
}

TEST_F(LoadBinder, CheckBoxesAlwaysWrite) {
    open(pmHongKong);
    TParameterChannelLoad& loads = position().Loads();
    loads.FBemessungslasten = false;
    loads.FDynamischeBelastung = true;
    kit::CheckBox fatigue, fire;
    binder.Init_chkDynamischeBelastung(&fatigue, 6001);
    EXPECT_TRUE(fatigue.isChecked());
    fatigue.setChecked(false);
    // setChecked alone reports nothing here; the direct call stands for the click. Each of the
    // three calls adds one id to delivered, also the last one, where the fire class is already
    // R90.
    binder.CheckBoxClick(&fatigue);
    EXPECT_FALSE(loads.FDynamischeBelastung);
    EXPECT_TRUE(loads.FBemessungslasten) << "Hong Kong without fatigue enters design loads";
    binder.InitBrandbelastung(&fire, 6019);
    fire.setChecked(true);
    binder.CheckBoxClick(&fire);
    EXPECT_EQ(loads.FFeuerwiderstandsdauer, fwdR90);
    binder.CheckBoxClick(&fire);
    EXPECT_EQ(env->delivered, (std::vector<int>{6001, 6019, 6019})) << "also unchanged";
}

TEST_F(LoadBinder, TheSlottedHoleComboListsThreeLayoutsAndWritesAChange) {
    open(pmEurope);
    position().Bracket().FLayoutSlotted = llt4b;
    kit::ImageCombo combo;
    TcxImageComboBoxProxy proxy(&combo);
    binder.InitLangloch(proxy, 7050);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.valueAt(0).toInt(), int(llt4a));
    EXPECT_EQ(combo.imageIndexAt(0), 1);
    EXPECT_EQ(combo.valueAt(2).toInt(), int(lltnone));
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_TRUE(env->delivered.empty()) << "selected silently";
    // Selected silently and then reported by hand, so the handler runs once per call. It compares
    // with the model: the second call finds lltnone already stored and reports nothing, unlike the
    // check boxes, which report an unchanged state too.
    combo.setItemIndexSilently(2);
    binder.ImageComboBoxChange(&combo);
    EXPECT_EQ(position().Bracket().FLayoutSlotted, lltnone);
    binder.ImageComboBoxChange(&combo);
    EXPECT_EQ(env->delivered, std::vector<int>{7050}) << "an unchanged value writes nothing";
}

TEST_F(LoadBinder, TheFatigueRangeOfNonRegularLoadsIsNeitherFilledNorWritten) {
    open(pmEurope);
    position().Loads().SetLoadType(ltNonregular);
    TLoad& load = position().Loads().LoadList()->Items(0);
    load.FDeltaNek.SetValueInGlobalUnit(3, true);
    edit.setValueSilently(9);
    // Binding answers true, so the id is known, yet the edit keeps 9 and the model 3. The
    // different numbers make both a fill and a write visible.
    ASSERT_TRUE(bind(6024));
    EXPECT_EQ(edit.value(), 9);
    binder.ValidateEditExit(&edit);
    EXPECT_EQ(load.FDeltaNek.GetValue(), 3);
    EXPECT_TRUE(env->delivered.empty());
}
