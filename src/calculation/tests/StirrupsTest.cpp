/*
 * Checks the geometry and anchorage lengths of stirrups under European, North American and
 * Australian rules. The fixture prepares one enabled 12 mm tension bar in European mode; tests for
 * other codes switch the mode first and then replace the concrete grade and bar data they need.
 * Expected lengths are rebuilt from the formulas, with bond strength, concrete strength and
 * coefficients taken from the model objects, so these tests check the combination of the factors
 * and not the tables behind them.
 */
#include "PreCalculationFixture.h"

#include "catalog/DBRailData.h"

#include <cmath>

class StirrupTest : public PreCalculationTest {
protected:
    StirrupTest() {
        tension.FEnabled = true;
        tension.Fds = LengthRecord(12, lu_mm);
        tension.Ffyk = StressRecord(500, su_N_mm2);
        tension.FAnzahlProBolzen = 1;
        rail.CEN()->SetGammaMsre_N(1.15);
        material.FBetonguete = bgC25_30;
    }
    // Takes the required steel area; how it compares with the area the tension bar provides scales
    // the anchorage length.
    double lbnet(double Aerf) {
        return TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(&rail, Aerf, position).GetValueIn(lu_mm);
    }
    double fbd() const { return material.Getfbd0().GetValueIn(su_N_mm2); }
};

// The width is the leg distance plus one bar diameter: 60 + 12 = 72. An enabled 10 mm bar in shear
// direction Y widens the distance by 20 to 80, so it is switched off again before the inch case.
TEST_F(StirrupTest, LegDistanceAndWidth) {
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetBuegelAbstandBewehrungZug(&rail, position)), 60); // max(32, 60)
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetBuegelBreiteBewehrungZug(&rail, position)), 72);
    shear.ZulageY().FEnabled = true;
    shear.ZulageY().Fds = LengthRecord(10, lu_mm);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetBuegelAbstandBewehrungZug(&rail, position)), 80);

    mode(pmUSA_imperial);
    shear.ZulageY().FEnabled = false;
    tension.Fds = LengthRecord(0.5, lu_in);
    const LengthRecord imperial = TPreCalculation::GetBuegelAbstandBewehrungZug(&rail, position);
    EXPECT_EQ(imperial.FUnit, lu_in);       // the display unit
    EXPECT_DOUBLE_EQ(imperial.FValue, 2.5); // max(1.3, 2.5)

    mode(pmEN1992_4);
    EXPECT_EQ(TPreCalculation::GetBuegelAbstandBewehrungZug(&rail, position).FValue, 0);
}

TEST_F(StirrupTest, LegLengthInsideTheConcrete) {
    rail.CEN()->Sethef(120);
    rail.CEN()->SetProfilHoehe(31);
    geometry.FBetondeckung = LengthRecord(30, lu_mm);
    // Tangent of 35 degrees, rounded to single precision first. A full double could differ by more
    // than the 1e-9 tolerance once multiplied by 30.
    const double tan35 = double(float(std::tan(0.61086524)));
    // Half the distance between the leg axes, (72 - 12) / 2 = 30, sets the drop under 35 degrees.
    // The larger of profile height 31 and cover 30 is then taken off, which leaves about 68 mm.
    const double l1 = 120 - tan35 * (72 - 12) / 2 - 31;
    EXPECT_NEAR(inMm(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(position, hefInfo())), l1, 1e-9);
    geometry.FBetondeckung = LengthRecord(40, lu_mm); // the cover governs
    // The cover of 40 exceeds the profile height of 31 by 9, and the leg gets shorter by that
    // amount.
    EXPECT_NEAR(inMm(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(position, hefInfo())), l1 - 9, 1e-9);
    EXPECT_NEAR(inMm(TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, position, hefInfo())),
                l1 - 9 + lbnet(0), 1e-9);
}

TEST_F(StirrupTest, EuropeanAnchorageLength) {
    // Basic length: a quarter of the diameter times the design strength 500 / 1.15, over the bond
    // strength with its two factors.
    const double lb = 12.0 / 4 * (500 / 1.15) / (fbd() * tension.Get_k6() * tension.Get_k7());
    const double alpha = tension.Get_alpha_a();
    // Read while the reinforcement is still enabled, because the checks below need the real area
    // after FEnabled is cleared. At zero, the full and the tenth area would be the same input.
    const double provided = tension.Asvorh(pmEurope);
    ASSERT_GT(provided, 0);
    EXPECT_NEAR(lbnet(provided), std::max(alpha * lb, 120.0), 1e-9);
    // A tenth of the area would scale the length by 0.1, below the floor of 0.3; the second floor
    // is ten diameters, 120 mm.
    EXPECT_NEAR(lbnet(provided / 10), std::max(0.3 * alpha * lb, 120.0), 1e-9); // the minimum governs
    tension.FEnabled = false;                                                   // no provided area: lb itself
    EXPECT_NEAR(lbnet(provided), std::max(lb, 120.0), 1e-9);
    tension.FVerbundbereich = VBII; // poorer bond, longer bar
    EXPECT_GT(lbnet(provided), std::max(lb, 120.0));
}

// A channel without the partial factor (0 in the catalog, or no channel): fyd = fyk, a finite length.
TEST_F(StirrupTest, EuropeanAnchorageLengthWithoutThePartialFactor) {
    tension.FEnabled = false;
    // With fyd = fyk the numerator is 12 / 4 x 500 = 1500 instead of about 1304 with the factor
    // 1.15.
    const double lb = 12.0 / 4 * 500 / (fbd() * tension.Get_k6() * tension.Get_k7());
    rail.CEN()->SetGammaMsre_N(0);
    EXPECT_NEAR(lbnet(0), std::max(lb, 120.0), 1e-9);
    EXPECT_NEAR(TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(nullptr, 0, position).GetValueIn(lu_mm),
                std::max(lb, 120.0), 1e-9);
    EXPECT_TRUE(std::isfinite(inMm(TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, position, hefInfo()))));
}

TEST_F(StirrupTest, NorthAmericanDevelopmentLengths) {
    mode(pmUSA_imperial);
    material.FBetonguete = bgPsi4000;
    tension.Fds = LengthRecord(0.5, lu_in);
    tension.Ffyk = StressRecord(60000, su_psi);
    const double root = std::sqrt(material.Getfck_cube(pmUSA_imperial).GetValueIn(su_psi));
    const double lambda = material.Lambda(pmUSA_imperial);
    const double provided = tension.Asvorh(pmUSA_imperial);
    auto inches = [&](double Aerf) {
        return TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(&rail, Aerf, position).GetValueIn(lu_in);
    };
    tension.FBuegelForm = zbfGeraderBuegel;
    // Straight bar: the full area leaves the length unscaled, with a floor of 12 in. A required
    // area of 0 leads to the floor itself.
    const double ld = 0.5 * 60000 / (25 * lambda * root);
    EXPECT_NEAR(inches(provided), std::max(ld, 12.0), 1e-9);
    EXPECT_NEAR(inches(0), 12, 1e-9);
    tension.FBuegelForm = zbfWinkelBuegl;
    const double ldh = 0.5 * 0.02 * 60000 / (lambda * root);
    // Hooked bar: the length is reduced by 0.8 and has two floors, eight diameters (8 x 0.5 = 4
    // in) and 6 in, so 6 remains for a zero area.
    EXPECT_NEAR(inches(provided), std::max({ldh * 0.8, 4.0, 6.0}), 1e-9);
    EXPECT_NEAR(inches(0), 6, 1e-9);
}

TEST_F(StirrupTest, AustralianBasicDevelopmentLength) {
    mode(pmAustralia);
    material.FBetonguete = bg32Mpa;
    const double fc = material.Getfck(pmAustralia).GetValueIn(su_N_mm2);
    TCustomShear& bar = shear.ZulageX();
    bar.Fds = LengthRecord(12, lu_mm);
    bar.Ffyk = StressRecord(500, su_N_mm2);
    auto Lsytb = [&](double cover) {
        geometry.FBetondeckung = LengthRecord(cover, lu_mm);
        return inMm(TPreCalculation::GetBuegelLaengeBewehrungQuer_LsytbAus(position, bar));
    };
    const double k2 = (132 - 12) / 100.0;
    // A clear distance below ds gives k3 above 1 (no upper limit).
    EXPECT_NEAR(Lsytb(6), std::max(0.5 * 1.075 * 500 * 12 / (k2 * std::sqrt(fc)), 0.058 * 500 * 12), 1e-9);
    // A large one stops k3 at 0: the second term alone.
    EXPECT_NEAR(Lsytb(200), 0.058 * 500 * 12, 1e-9);
    bar.FVerbundbereich = VBII;
    EXPECT_NEAR(Lsytb(200), 0.058 * 500 * 1.3 * 12, 1e-9);

    // The tension bar with its leg distance: 60 mm, k3 = 1 - 0.15 * 48 / 12.
    const double k3 = 1 - 0.15 * 48 / 12;
    // The cover is still 200 mm from the last call, so the leg distance of 60 mm is what sets k3 =
    // 0.4 here.
    EXPECT_NEAR(inMm(TPreCalculation::GetBuegelLaengeBewehrungZug_LsytbAus(&rail, position)),
                std::max(0.5 * k3 * 500 * 12 / (k2 * std::sqrt(fc)), 0.058 * 500 * 12), 1e-9);
    EXPECT_NEAR(lbnet(0), 144, 1e-9); // 12 ds without a required area
}
