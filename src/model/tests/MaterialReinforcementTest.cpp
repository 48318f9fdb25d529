/*
 * Checks how concrete grades and reinforcement inputs turn into design values under the different
 * product modes. The concrete tests build a material from grade and density and ask it for
 * strengths, moduli and factors. The reinforcement tests store diameters and spacings and read
 * them back as the code in force sees them. Stored input stays as entered; the product mode is
 * applied when a value is read.
 */
#include "foundation/DisplayUnits.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The density defaults to 0 for the cases that do not rely on it; lightweight cases that do must
// pass it in kg/m³.
TParameterMaterial concrete(TBetonGuete grade, double density = 0) {
    TParameterMaterial m;
    m.FBetonguete = grade;
    m.FBetonRohdichte = DensityRecord(density, du_kg_m3);
    return m;
}

} // namespace

TEST(ConcreteMaterial, StrengthsPerCodeAndGrade) {
    struct Case {
        TBetonGuete grade;
        TProductMode mode;
        double fck, cube;
        // Unit in which both strengths are read, and which the cube strength record itself must
        // carry.
        TStressUnit cubeUnit;
    };
    // A grade that a code's table does not hold still gives a number: bgC30_37 yields 2500 psi in
    // US mode, and bgL50MPa yields 30 for Canada although bgL40MPa yields 40. A plausible strength
    // is therefore no proof that the grade fits the code.
    const Case cases[] = {
        {bgC25_30, pmEurope, 25, 30, su_N_mm2}, // fck falls to the default row
        {bgC30_37, pmEN1992_4_2018, 30, 37, su_N_mm2},
        {bgC90_105, pmHongKong, 50, 60, su_N_mm2}, // capped above C50/60
        {bgLC80_88, pmEurope, 50, 55, su_N_mm2},
        {bgCube35, pmEurope, 28, 35, su_N_mm2},
        {bgLC25_28, pmEurope, 25, 28, su_N_mm2},
        {N65, pmAustralia, 60, 60, su_N_mm2},
        {N32, pmAustralia, 32, 32, su_N_mm2},
        {bgPsi4000, pmUSA_imperial, 4000, 4000, su_psi}, // f'c stands for fck under the US codes
        {bgLPsi10000, pmUSA_metric, 10000, 10000, su_psi},
        {bgC30_37, pmUSA_imperial, 2500, 2500, su_psi},
        {bg28Mpa, pmCanada, 28, 28, su_N_mm2},
        {bgL40MPa, pmCanada, 40, 40, su_N_mm2},
        {bgL50MPa, pmCanada, 30, 30, su_N_mm2},
        {bgC50_60, pmEN1992_4, 50, 30, su_N_mm2},
    };
    for (const Case& c : cases) {
        const TParameterMaterial m = concrete(c.grade);
        EXPECT_DOUBLE_EQ(m.Getfck(c.mode).GetValueIn(c.cubeUnit), c.fck) << enumName(c.grade);
        EXPECT_DOUBLE_EQ(m.Getfck_cube(c.mode).GetValueIn(c.cubeUnit), c.cube) << enumName(c.grade);
        // Comparing converted values alone would not notice a result returned in another unit, so
        // the unit is checked as well.
        EXPECT_EQ(m.Getfck_cube(c.mode).FUnit, c.cubeUnit) << enumName(c.grade);
    }
    // The mean strength is fck + 8, here 30 + 8 = 38.
    EXPECT_DOUBLE_EQ(concrete(bgC30_37).Getfcm(pmEurope).GetValueIn(su_N_mm2), 38);
}

// The US modes use 57000 * √f'c in psi, and lightweight concrete 0.85 times that factor, which is
// 48450. Canada uses 4700 * √f'c in N/mm², so grade 25 gives 4700 * 5.
TEST(ConcreteMaterial, ModulusAndLambdaPerCode) {
    EXPECT_NEAR(concrete(bgPsi4000).getEBeton(pmUSA_imperial).GetValueIn(su_psi), 57000 * std::sqrt(4000.0),
                1e-6);
    EXPECT_NEAR(concrete(bgLPsi4000).getEBeton(pmUSA_imperial).GetValueIn(su_psi), 48450 * std::sqrt(4000.0),
                1e-6);
    EXPECT_NEAR(concrete(bg25Mpa).getEBeton(pmCanada).GetValueIn(su_N_mm2), 4700 * 5.0, 1e-9);
    // 22000 * (fcm / 10)^0.3 with fcm = 38.
    EXPECT_NEAR(concrete(bgC30_37).getEBeton(pmEurope).GetValueIn(su_N_mm2), 32836.6, 0.1);
    // Lightweight concrete is reduced further by (density / 2200)², so the density has to be set
    // for this case.
    EXPECT_NEAR(concrete(bgLC30_33, 1800).getEBeton(pmEurope).GetValueIn(su_N_mm2),
                22000 * std::pow(1800 / 2200.0, 2) * std::pow(3.8, 0.3), 1e-6);
    // This mode gives the round 33000 and not the 32836.6 computed above for the same grade.
    EXPECT_DOUBLE_EQ(concrete(bgC30_37).getEBeton(pmEN1992_4).GetValueIn(su_N_mm2), 33000);
    EXPECT_DOUBLE_EQ(concrete(bgC30_37).GetEStahl().GetValueIn(su_N_mm2), 210000);

    EXPECT_DOUBLE_EQ(concrete(bgC30_37).Lambda(pmEurope), 1.0);
    EXPECT_DOUBLE_EQ(concrete(bgLC30_33, 2200).Lambda(pmEurope), 0.85);
    EXPECT_NEAR(concrete(bgLC30_33, 1800).Lambda(pmEN1992_4_2018), 0.6667, 1e-4);
    EXPECT_DOUBLE_EQ(concrete(bgLPsi3000, 1800).Lambda(pmUSA_imperial), 0.85);
    EXPECT_DOUBLE_EQ(concrete(bgPsi3000).Lambda(pmCanada), 1.0);
}

TEST(ConcreteMaterial, TensileAndBondStrength) {
    EXPECT_DOUBLE_EQ(concrete(bgC30_37).Getfctk0_5().GetValueIn(su_N_mm2), 2.0);
    EXPECT_DOUBLE_EQ(concrete(N80).Getfctk0_5().GetValueIn(su_N_mm2), 3.1);
    // The factor 0.7 equals 0.4 + 0.6 * 1100 / 2200, so it depends on the density passed in.
    EXPECT_NEAR(concrete(bgLC20_22, 1100).Getfctk0_5().GetValueIn(su_N_mm2), 0.7 * 1.5, 1e-12);
    // Both bond values derive from the tensile strength of 2.0: 2.25 * 2.0 = 4.5, and 4.5 / 1.5 =
    // 3.0.
    EXPECT_NEAR(concrete(bgC30_37).Getfbk().GetValueIn(su_N_mm2), 4.5, 1e-12);
    EXPECT_NEAR(concrete(bgC30_37).Getfbd0().GetValueIn(su_N_mm2), 3.0, 1e-12);
}

// The TWK grades do not count as normal concrete, even though their strength class would suggest
// it.
TEST(ConcreteMaterial, GradeFamiliesAndNames) {
    EXPECT_FALSE(concrete(bgC25_30_TWK).IsNormalBeton());
    EXPECT_FALSE(concrete(bgC30_37_TWK).IsNormalBeton());
    EXPECT_FALSE(concrete(bgL70MPa).IsNormalBeton());
    EXPECT_TRUE(concrete(bgC28_35).IsNormalBeton());
    EXPECT_TRUE(concrete(bgPsi2500).IsNormalBeton());
    struct Case {
        TBetonGuete grade;
        const char* text;
    };
    // The text cannot be turned back into a grade: bgLPsi4500 and bgL28MPa lose their lightweight
    // mark, and some grades give an empty text.
    for (const Case& c :
         {Case{bgC90_105, "C90/105"}, Case{bgLC12_13, "LC12/13"}, Case{bgLPsi4500, "4500"},
          Case{bgPsi10000, "10000"}, Case{bgL28MPa, "28MPa"}, Case{bg70Mpa, "70MPa"},
          Case{bgC32_40, "C32/40"}, Case{N65, "N65"}, Case{bgL60MPa, ""}, Case{bgC30_37_TWK94, ""}})
        EXPECT_EQ(concrete(c.grade).BetongueteAsString(), QLatin1String(c.text)) << enumName(c.grade);
}

// Setters keep the entered diameter, and the getters snap it to a bar of the code. 9 mm is read as
// 10 in Europe, 12 in Australia, 11.3 in Canada and 0.375 in for the US.
TEST(Reinforcement, BarDiametersSnapPerCode) {
    struct Case {
        double stored;
        TProductMode mode;
        double expected;
        TLengthUnit unit;
    };
    const Case cases[] = {
        {9, pmEurope, 10, lu_mm},          {9, pmAustralia, 12, lu_mm},     {9, pmCanada, 11.3, lu_mm},
        {9, pmUSA_imperial, 0.375, lu_in}, {9, pmUSA_metric, 0.375, lu_in}, {25, pmEurope, 20, lu_mm},
        {25, pmUSA_imperial, 0.75, lu_in}, {8, pmEN1992_4_2018, 8, lu_mm},  {17, pmAustralia, 16, lu_mm},
        {12.7, pmUSA_metric, 0.5, lu_in},  {30, pmCanada, 25.2, lu_mm},
    };
    for (const Case& c : cases) {
        // A regular group has both diameters, so a single object shows that ds and dsl snap in the
        // same way.
        TRegularX group;
        group.Setds(LengthRecord(c.stored, lu_mm));
        group.Setdsl(LengthRecord(c.stored, lu_mm));
        for (const LengthRecord& d : {group.Getds(c.mode), group.Getdsl(c.mode)}) {
            EXPECT_EQ(d.FUnit, c.unit) << c.stored << " " << enumName(c.mode);
            EXPECT_NEAR(d.FValue, c.expected, 1e-12) << c.stored << " " << enumName(c.mode);
        }
        // The raw value must survive, or changing the design code would snap a diameter that was
        // already snapped.
        EXPECT_DOUBLE_EQ(group.GetdsValue().FValue, c.stored);
    }
}

TEST(Reinforcement, BarSizeTables) {
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(12.7), rbst4);
    // The lookup takes exact sizes only: 12.7 mm is half an inch and bar 4, while 12.6 mm matches
    // nothing.
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(12.6), rbstNone);
    EXPECT_EQ(TCustomReinforcement::GetInToBarSize(0.625), rbst5);
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSizeCA(19.5), rbCA20M);
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSizeCA(20), rbCANone);
    EXPECT_DOUBLE_EQ(TCustomReinforcement::GetBarSizeToLengthValue(rbst6).GetValueIn(lu_in), 0.75);
    // A size without a length gives 0, so callers must not take the result for a usable diameter.
    EXPECT_DOUBLE_EQ(TCustomReinforcement::GetBarSizeToLengthValue(rbst8).FValue, 0);
    EXPECT_DOUBLE_EQ(TCustomReinforcement::GetBarSizeCAToLengthValue(rbCA55M).GetValueIn(lu_mm), 56.4);
    EXPECT_EQ(TCustomReinforcement::GetBarSizeUSToStr(rbst3), QStringLiteral("# 3"));
    EXPECT_EQ(TCustomReinforcement::GetBarSizeUSToStr(rbstNone), QString());
    EXPECT_EQ(TCustomReinforcement::GetBarSizeCAToStr(rbCA45M), QStringLiteral("45M"));
}

// The type depends on spacing and diameter together: at 120 mm a 10 mm bar is normal and an 8 mm
// bar counts as none, yet 6 mm at 150 mm is normal again. A disabled group is always btKeine, even
// with values that would otherwise be dense.
TEST(Reinforcement, SurfaceClassificationAndAreas) {
    struct Case {
        bool enabled;
        double s, d;
        TBewehrungsTyp expected;
    };
    for (const Case& c :
         {Case{true, 120, 10, btNormal}, Case{true, 120, 8, btKeine}, Case{true, 90, 16, btDicht},
          Case{true, 150, 6, btNormal}, Case{false, 90, 16, btKeine}}) {
        TParameterReinforcementArea area;
        area.FEnabled = c.enabled;
        area.Fs = LengthRecord(c.s, lu_mm);
        area.Setds(LengthRecord(c.d, lu_mm));
        EXPECT_EQ(area.GetBewehrungsTypEU(), c.expected) << c.s << " " << c.d;
    }
    ApplyProductModeDisplayUnits(pmEurope);
    TParameterReinforcementTension tension;
    tension.Setds(LengthRecord(10, lu_mm));
    tension.FAnzahlProBolzen = 2;
    EXPECT_DOUBLE_EQ(tension.Asvorh(pmEurope), 0); // disabled
    tension.FEnabled = true;
    // Two per bolt, times 2, times π / 4 * 10², about 314 mm².
    EXPECT_NEAR(tension.Asvorh(pmEurope), 2 * 2 * M_PI / 4 * 100, 1e-9);
    // 40 is four times the 10 mm diameter.
    EXPECT_DOUBLE_EQ(tension.Get_minl1(pmEurope), 40);
}

TEST(Reinforcement, ShearAssignIsDeep) {
    TParameterReinforcementShear source;
    source.RegularY().Fa = XLengthRecord(75, OwnCustomUnits::lu_mm);
    source.RegularY().FBemessungsvorschrift = bvETAG;
    source.RegularY().Setdsl(LengthRecord(12, lu_mm));
    source.ZulageX().FAnzahlProBolzen = 3;
    source.ZulageX().FEnabled = true;
    TParameterReinforcementShear copy;
    copy.Assign(source);
    // Changed only after the copy was made; a shared group would show 1 in the copy.
    source.ZulageX().FAnzahlProBolzen = 1;
    EXPECT_EQ(copy.ZulageX().FAnzahlProBolzen, 3);
    EXPECT_EQ(copy.RegularY().FBemessungsvorschrift, bvETAG);
    EXPECT_DOUBLE_EQ(copy.RegularY().GetdslValue().FValue, 12);
    // Only ZulageX was enabled. The Y side holds values as well, but none of its groups is
    // enabled, so it does not count.
    EXPECT_TRUE(copy.HasEnabledAndZulageOrRegularX());
    EXPECT_FALSE(copy.HasEnabledAndZulageOrRegularY());
}
