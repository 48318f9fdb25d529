/*
 * Covers how a position gets its code-dependent defaults, changes code afterwards, is copied, and
 * lives in the TPositions container that creates, finds and reorders it. The fixture gives each
 * test fresh in-memory settings stores and registered position types, so defaults read from the
 * settings follow what the test itself wrote. Tests that vary by code walk a table whose rows hold
 * the inputs and the expected values. InitPosition normally comes first, since a new position has
 * no load list; SetProductMode and StartLoads then work on what it set up.
 */
#include "foundation/DisplayUnits.h"
#include "foundation/xRegistry.h"
#include "model/ModelErrors.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {
class PositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stores are reached through a static install, not through the position, so they must
        // be in place before a position is created. Fresh ones keep values written by one test out
        // of the next.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        RegisterPositionTypes();
    }
    void TearDown() override {
        platform::SettingsStore::install(nullptr, nullptr);
        // The display units belong to no object either, so they are put back to those of pmEurope
        // whatever code the test worked with.
        ApplyProductModeDisplayUnits(pmEurope);
    }
};

// Compares the raw number and its unit separately, without converting: 10 in does not pass for 254
// mm. The text in what names the field, as the table loop runs the same checks for several codes.
template <class R> void expectLength(const R& r, double value, bool inch, const char* what) {
    EXPECT_DOUBLE_EQ(r.FValue, value) << what;
    EXPECT_EQ(int(r.FUnit), inch ? int(lu_in) : int(lu_mm)) << what;
}
} // namespace

TEST_F(PositionTest, InitPositionDefaultsPerCode) {
    // One row per code. The lengths are in the unit that inch selects, while fyk has no unit
    // column and is compared as the bare number.
    struct Case {
        TProductMode mode;
        bool inch;
        double anbauteil, betondicke, deckung, c1, c2, laenge, abstand;
        TBetonGuete grade;
        double gammag;
        TQEVStabtyp qev;
        double surfaceDs, regularDsl, regularA;
        double fyk;
    };
    // The pmUSA_metric row is not the imperial row converted throughout. The slab is 240 mm where
    // 10 in would be 254, but the bars convert exactly: 0.375 in * 25.4 = 9.525 mm and 0.5 in *
    // 25.4 = 12.7 mm.
    const Case cases[] = {
        {pmEN1992_4_2018, false, 10, 240, 25, 500, 750, 300, 400, bgC30_37, 1.35, QEV_EUStab, 8, 12, 75, 500},
        {pmEurope, false, 10, 240, 25, 500, 750, 300, 400, bgC30_37, 1.35, None, 8, 12, 75, 500},
        {pmAustralia, false, 10, 240, 25, 500, 750, 300, 400, bgC30_37, 1.35, QEV_EUStab, 12, 12, 75, 500},
        {pmUSA_imperial, true, 0.4, 10, 0.8, 20, 30, 12, 16, bgPsi2500, 1.2, QEV_CANStab, 0.375, 0.5, 3,
         60000},
        {pmUSA_metric, false, 10, 240, 20, 500, 500, 300, 400, bgPsi2500, 1.2, QEV_CANStab, 9.525, 12.7, 75,
         414},
        {pmCanada, false, 10, 240, 20, 500, 500, 300, 400, bg30Mpa, 1.2, QEV_CANStab, 11.3, 16, 75, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.mode));
        TZRBPosition p;
        p.InitPosition(c.mode);
        EXPECT_EQ(p.GetProductMode(), c.mode);
        const TParameterGeometry& g = p.Geometry();
        expectLength(g.FAnbauteildicke, c.anbauteil, c.inch, "Anbauteildicke");
        expectLength(g.FBetonDicke, c.betondicke, c.inch, "Betondicke");
        expectLength(g.FBetondeckung, c.deckung, c.inch, "Betondeckung");
        expectLength(g.FC1_2Schiene, c.c1, c.inch, "C1_2");
        expectLength(g.FC2_1Schiene, c.c2, c.inch, "C2_1");
        expectLength(p.Channel().FLaenge, c.laenge, c.inch, "Laenge");
        expectLength(p.Channel().FAbstand, c.abstand, c.inch, "Abstand");
        EXPECT_EQ(p.Material().FBetonguete, c.grade);
        EXPECT_TRUE(p.Material().FGerissen);
        EXPECT_DOUBLE_EQ(p.Loads().FGammag, c.gammag);
        EXPECT_EQ(p.Channel().FQEVStabtyp, c.qev);
        EXPECT_EQ(g.FChannelPosition, cpWand);
        EXPECT_DOUBLE_EQ(g.FAlphaM, 1.0);
        // Fails for a missing list as well as for a list of another type, since a dynamic_cast of
        // null gives null. It has to stop the test here because the next line dereferences the
        // list.
        ASSERT_NE(dynamic_cast<TLoadSingle*>(p.Loads().LoadList()), nullptr);
        EXPECT_EQ(p.Loads().LoadList()->Count(), 1);
        EXPECT_EQ(p.Loads().FLastwechselzahl, 2000000);
        expectLength(p.ReinforcementArea().GetdsValue(), c.surfaceDs, c.inch, "surface ds");
        expectLength(p.ReinforcementShear().RegularX().GetdslValue(), c.regularDsl, c.inch, "regular dsl");
        expectLength(p.ReinforcementShear().RegularY().Fa, c.regularA, c.inch, "RegularY a");
        EXPECT_DOUBLE_EQ(p.ReinforcementTension().Ffyk.FValue, c.fyk);
        // The shear bars are of the code's grade, as the tension bars (60000 psi, not 500 N/mm²).
        for (const auto* shearFyk :
             {&p.ReinforcementShear().ZulageX().Ffyk, &p.ReinforcementShear().RegularY().Ffyk}) {
            // The unit is taken from the tension bars, not from the table, so this pair of checks
            // works for psi and N/mm² alike.
            EXPECT_DOUBLE_EQ(shearFyk->FValue, c.fyk);
            EXPECT_EQ(int(shearFyk->FUnit), int(p.ReinforcementTension().Ffyk.FUnit));
        }
        EXPECT_FALSE(p.ReinforcementShear().RegularY().FEnabled);
        EXPECT_TRUE(p.ReinforcementShear().RegularY().FHasRandstab);
        EXPECT_EQ(p.ReinforcementShear().RegularY().FBemessungsvorschrift, bvETAG);
        EXPECT_EQ(p.Channel().FTyp, QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}"));
    }
}

TEST_F(PositionTest, RetiredCodeAppliesNoCodeBlock) {
    TZRBPosition p;
    // With pmEN1992_4 the list is still null and the code-dependent sizes are still 0 after
    // InitPosition, while FChannelPosition and FUserhef hold usable defaults. Whoever uses
    // LoadList() after InitPosition must therefore allow for null with this code.
    EXPECT_EQ(p.Loads().LoadList(), nullptr);
    p.InitPosition(pmEN1992_4);
    EXPECT_EQ(p.Loads().LoadList(), nullptr);
    EXPECT_DOUBLE_EQ(p.Geometry().FBetonDicke.FValue, 0);
    EXPECT_DOUBLE_EQ(p.ReinforcementArea().GetdsValue().FValue, 0);
    EXPECT_EQ(p.Geometry().FChannelPosition, cpWand);
    EXPECT_DOUBLE_EQ(p.Einstellungen().FUserhef.FValue, 100);
}

TEST_F(PositionTest, DefaultCodeAndYieldStrengthsComeFromTheSettingsRecord) {
    // Both values must be written before NewPosition(), which takes them up while creating the
    // position. The literal 5 ties the stored number to pmEN1992_4_2018: if the enumeration were
    // renumbered, this check would show it.
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, QStringLiteral("Software\\Brakvik"),
                                QStringLiteral("Bemessung"), 5);
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, QStringLiteral("Software\\Brakvik\\Options"),
                                QStringLiteral("Streckgrenze"), 550);
    TPositions positions;
    TZRBPosition* p = positions.NewPosition();
    EXPECT_EQ(p->GetProductMode(), pmEN1992_4_2018);
    EXPECT_DOUBLE_EQ(p->ReinforcementArea().Ffyk.FValue, 550);
}

TEST_F(PositionTest, ASettingsRecordReadOnceGivesTheSamePositionAsReadingTheStore) {
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, QStringLiteral("Software\\Brakvik"),
                                QStringLiteral("Bemessung"), int32_t(pmUSA_imperial));
    // 65000 differs from the 60000 that pmUSA_imperial gives on a fresh store, so a path that
    // ignored the setting would not go unnoticed.
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, QStringLiteral("Software\\Brakvik\\Options"),
                                QStringLiteral("fy_imperial"), 65000);
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    TPositions positions;
    // The whole document text is kept for the comparison, so a difference in any saved field
    // shows, not just one in the code or the yield strength. Both positions are made from the same
    // stored values, one by reading the store itself and one from the loaded record.
    const std::string fromStore = positions.NewPosition()->ToJSON().toStdString();
    TZRBPosition* fromRecord = positions.NewPosition(settings);
    EXPECT_EQ(positions.Items(1), fromRecord);
    EXPECT_EQ(fromRecord->GetProductMode(), pmUSA_imperial);
    EXPECT_EQ(fromRecord->ToJSON().toStdString(), fromStore);
}

TEST_F(PositionTest, SetProductModeAdaptsDependentInputs) {
    // The first group holds the new code and the load flags before the change, the second group
    // what is expected after it. All rows start from pmCanada with a seismic category set.
    struct Case {
        TProductMode mode;
        bool dynamic, bemessungslastenBefore;
        bool seismicCleared, dynamicAfter, bemessungslastenAfter;
    };
    // In these rows pmEN1992_4_2018 switches FBemessungslasten off and the other codes switch it
    // on, whatever it was before. Dynamic loading and the seismic category go opposite ways:
    // pmUSA_imperial keeps the category and drops dynamic loading, the others clear the category
    // and leave the dynamic flag as it was.
    const Case cases[] = {
        {pmHongKong, true, false, true, true, true},         {pmEN1992_4_2018, true, true, true, true, false},
        {pmEN1992_4_2018, false, false, true, false, false}, {pmEurope, false, true, true, false, true},
        {pmUSA_imperial, true, false, false, false, true},   {pmAustralia, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.mode));
        TZRBPosition p;
        p.InitPosition(pmCanada);
        p.Loads().FSeismicKategorieType = seikCDEF;
        p.Loads().FSeismicType = seiOptionC;
        p.Loads().FDynamischeBelastung = c.dynamic;
        p.Loads().FBemessungslasten = c.bemessungslastenBefore;
        p.Material().FLightweightConcreteType = ctAllLightweight;
        p.SetProductMode(c.mode);
        // The code just left is remembered, here pmCanada as set by InitPosition.
        EXPECT_EQ(p.FProductModeOld, pmCanada);
        EXPECT_EQ(p.Loads().FSeismicKategorieType == seikNone, c.seismicCleared);
        EXPECT_EQ(p.Loads().FDynamischeBelastung, c.dynamicAfter);
        EXPECT_EQ(p.Loads().FBemessungslasten, c.bemessungslastenAfter);
        // ctAllLightweight has to become ctSandLightweight exactly for the codes that IsEuropaMode
        // accepts. Comparing two booleans lets one line check both outcomes.
        EXPECT_EQ(p.Material().FLightweightConcreteType == ctSandLightweight, IsEuropaMode(c.mode));
        // 20 is the cover that InitPosition gave for pmCanada. Had the change to pmEurope set the
        // defaults again, the cover would be 25.
        EXPECT_DOUBLE_EQ(p.Geometry().FBetondeckung.FValue, 20); // nothing re-initialised
    }
}

// The load list a load type starts with: the one non-regular load at the channel's middle (in either unit
// family: 300 mm or 12 in of the channel's length unit), every other type's load at x = 0.
TEST_F(PositionTest, StartLoadsPutsTheNonRegularLoadOnTheChannelsMiddle) {
    struct Case {
        TProductMode mode;
        TLoadType type;
        double x; // mm
    };
    const Case cases[] = {
        {pmAustralia, ltNonregular, 150}, {pmUSA_imperial, ltNonregular, 150}, {pmEN1992_4_2018, ltSingle, 0},
        {pmEN1992_4_2018, ltPair, 0},     {pmEN1992_4_2018, ltRegular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.mode)) + " " + std::string(enumName(c.type)));
        TZRBPosition p;
        p.InitPosition(c.mode);
        // StartLoads relies on InitPosition having set the channel length, because the middle is
        // derived from it: 300 mm / 2 = 150 mm for pmAustralia.
        p.StartLoads(c.type);
        EXPECT_EQ(p.Loads().LoadType(), c.type);
        ASSERT_EQ(p.Loads().LoadList()->Count(), 1);
        // Read in mm whatever unit the load holds, with a small tolerance because a conversion may
        // round.
        EXPECT_NEAR(p.Loads().LoadList()->Items(0).Fx.GetValueIn(OwnCustomUnits::lu_mm), c.x, 1e-9);
    }
    TZRBPosition bracket;
    bracket.InitPosition(pmEN1992_4_2018);
    // ltBracket stands outside the table because its list starts empty, though not null, so there
    // is no Items(0) to look at.
    bracket.StartLoads(ltBracket);
    EXPECT_EQ(bracket.Loads().LoadList()->Count(), 0);
}

TEST_F(PositionTest, AssignIsDeepAndKeepsTheOldCode) {
    TZRBPosition source;
    source.InitPosition(pmUSA_imperial);
    source.FNumber = QStringLiteral("Pos 1");
    source.FAnzahl = 3;
    // Set to something other than the pmEurope a new position holds, so that the copy keeping its
    // own value can be told from the copy taking this one.
    source.FProductModeOld = pmCanada;
    source.Revit().FElementId = 7;
    source.Result().ResultList().NewResult()->FRailGUID = QStringLiteral("{A}");
    // Together with the result entry and the Revit id this puts data into several owned
    // sub-objects, each of which Assign has to reach.
    source.Bracket().ScrewPositions().NewItem();
    TZRBPosition copy;
    copy.Assign(source);
    EXPECT_EQ(copy.FNumber, QStringLiteral("Pos 1"));
    EXPECT_EQ(copy.FAnzahl, 3);
    EXPECT_EQ(copy.FProductModeOld, pmEurope);
    EXPECT_EQ(copy.Revit().FElementId, 7);
    EXPECT_EQ(copy.GetProductMode(), pmUSA_imperial);
    ASSERT_NE(copy.Result().ResultList().GetResultByChannelGUID(QStringLiteral("{A}")), nullptr);
    // The source is changed only after the copy was made. If the two shared the load list or the
    // screw positions, the copy would now show 5 kN and a count of 0.
    source.Loads().LoadList()->Items(0).FNg = ForceRecord(5, fu_kN);
    source.Bracket().ScrewPositions().Clear();
    EXPECT_DOUBLE_EQ(copy.Loads().LoadList()->Items(0).FNg.FValue, 0);
    EXPECT_EQ(copy.Bracket().ScrewPositions().Count(), 1);
}

TEST_F(PositionTest, QevResultAndNames) {
    TZRBPosition p;
    p.InitPosition(pmEN1992_4_2018);
    EXPECT_TRUE(p.CanQEV());
    // The two conditions of CanQEV are broken one at a time: first the flag with a suitable code,
    // then the code with the flag cleared again, so each false has a single cause.
    p.Laengszug().FIsTR17080 = true;
    EXPECT_FALSE(p.CanQEV());
    p.SetProductMode(pmHongKong);
    p.Laengszug().FIsTR17080 = false;
    EXPECT_FALSE(p.CanQEV());

    EXPECT_FALSE(p.HasResult());
    // The foreign result is added first, so FindChannelResult must compare the GUID and cannot
    // simply return the first entry.
    TParameterResult* other = p.Result().ResultList().NewResult();
    other->FRailGUID = QStringLiteral("{other}");
    TParameterResult* mine = p.Result().ResultList().NewResult();
    mine->FRailGUID = p.Channel().FTyp;
    EXPECT_EQ(p.FindChannelResult(), mine);
    EXPECT_FALSE(p.HasResult()); // no load position yet
    // The GUID contains letters, so lower case makes it a different string. The match is
    // case-sensitive, and the result that belonged to the channel is no longer found.
    p.Channel().FTyp = p.Channel().FTyp.toLower();
    EXPECT_EQ(p.FindChannelResult(), nullptr);

    TPositions positions;
    EXPECT_FALSE(positions.HasProductMode(pmEurope));
    positions.NewPosition(pmCanada)->FNumber = QStringLiteral("Wall A");
    // A plain integer is an insertion index, whereas a TProductMode selects the code. Index 0 puts
    // this position ahead of "Wall A", which was created earlier.
    positions.NewPosition(0)->FNumber = QStringLiteral("First");
    EXPECT_EQ(positions.Items(0)->FNumber, QStringLiteral("First"));
    EXPECT_TRUE(positions.HasProductMode(pmCanada));
    EXPECT_TRUE(positions.IsPositionName(QStringLiteral("Wall A")));
    EXPECT_FALSE(positions.IsPositionName(QStringLiteral("wall a")));
    // With two positions present, 3 lies beyond the end and -1 before the start. The count checked
    // below shows that a refused call adds nothing.
    EXPECT_THROW(positions.NewPosition(3), EArgumentOutOfRangeException);
    EXPECT_THROW(positions.NewPosition(-1), EArgumentOutOfRangeException);
    EXPECT_EQ(positions.Count(), 2);
}

TEST_F(PositionTest, MoveKeepsTheOrderOfTheOthers) {
    struct Case {
        int from, to;
        const char* order;
    };
    // The target index counts in the finished list: moving C from 2 to 0 gives CAB, and moving A
    // from 0 to 2 gives BCA, not BAC. Equal indices leave the order alone.
    const Case cases[] = {{2, 0, "CAB"}, {0, 2, "BCA"}, {1, 1, "ABC"}, {0, 1, "BAC"}};
    for (const Case& c : cases) {
        TPositions positions;
        for (const char* name : {"A", "B", "C"})
            positions.NewPosition()->FNumber = QString::fromLatin1(name);
        // Fetched before the move, because afterwards the same index may hold another position.
        TZRBPosition* moved = positions.Items(c.from);
        positions.Move(c.from, c.to);
        QString order;
        for (int i = 0; i < positions.Count(); ++i)
            order += positions.Items(i)->FNumber;
        EXPECT_EQ(order.toStdString(), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(positions.Items(c.to), moved); // the same object, not a copy
    }
    TPositions positions;
    positions.NewPosition();
    positions.NewPosition();
    // With two positions the last valid target is 1, so 2 is refused even though it equals the
    // count. Neither refused move may lose a position.
    EXPECT_THROW(positions.Move(0, 2), EArgumentOutOfRangeException);
    EXPECT_THROW(positions.Move(-1, 0), EArgumentOutOfRangeException);
    EXPECT_EQ(positions.Count(), 2);
}
