// Every design code with a result family calculated through the calculation thread and the built library:
// the records each family fills, the identities its result overview and reports print for them, the
// governing maximum, and the unit-free method of the North-American family.
#include "TervaneFixture.h"

#include "catalog/DBRailData.h"
#include "foundation/EnumNames.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterMaterial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A filled check: its record, the effect and the design resistance the utilisation is printed with.
struct Filled {
    // The label doubles as a key: the seismic and lightweight tests pick the strengths that should
    // change by comparing it with strings such as "cone" and "pull-out", so renaming a label here
    // changes which factor they expect.
    std::string what;
    // Borrowed from a load record of the calculated result, not owned. A Filled must not outlive
    // that result, which is why the tests that calculate twice keep only the label and the
    // resistance.
    const TNachweis* check;
    // May be negative; the utilisation is formed from its magnitude.
    double effect;
    double resistance;
};

// The tolerance is relative above 1 and absolute below it: an expected 250 allows 2.5e-7, an
// expected 0.02 allows 1e-9. The absolute floor keeps values at or near zero comparable.
void expectNear(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// The product of the values of a formula line.
double product(std::initializer_list<double> values) {
    double p = 1;
    for (double v : values)
        p *= v;
    return p;
}

// What the checks of one family print: the records filled at a design load and at an anchor load, with
// the printed formula lines checked on the way.
struct FamilyChecks {
    // Called once for each design load of the governing load position. Besides returning the
    // records it runs the expectations on the printed formulas, so calling it has test effects.
    std::function<std::vector<Filled>(const TCustomDesignLoad&)> design;
    std::function<std::vector<Filled>(const TCustomAnchorLoad&)> anchor;
    // Records that must exist but stay unperformed; the caller dereferences the pointers without a
    // null check.
    std::function<std::vector<const TNachweis*>(const TCustomAnchorLoad&)> notPerformed;
};

// The anchor checks of the European and EN 1992-4 records (they share their bases and field names), with
// the steel design resistances R_k / γ.
template <class AnchorLoad> std::vector<Filled> europeanAnchorChecks(const AnchorLoad& a) {
    // The records are dereferenced directly, so the calculation must have created them for this
    // anchor before the function is called.
    const auto& steel = *a.FZugAnker;
    const auto& conn = *a.FZugAnkerSchiene;
    expectNear(steel.FNRds_a, steel.FNrks_a / steel.FGammaMs, "N_Rd,s,a");
    expectNear(conn.FNRds_c, conn.FNRks_c / conn.FGammaMsc, "N_Rd,s,c");
    // The order matters to callers that compare two calculations index by index. Both this list
    // and the North-American one run from steel through pull-out and cone to the shear checks.
    return {{"anchor", &steel, steel.FNEda, steel.FNRds_a},
            {"connection", &conn, conn.FNEda, conn.FNRds_c},
            {"pull-out", a.FZugHerausziehen.get(), a.FZugHerausziehen->FNEda, a.FZugHerausziehen->FNrdp},
            {"cone", a.FZugBetonausbruch.get(), a.FZugBetonausbruch->FNEda, a.FZugBetonausbruch->FNRdc},
            {"edge", a.FQuerBetonkantenbruch1_1.get(), a.FQuerBetonkantenbruch1_1->FVEda,
             a.FQuerBetonkantenbruch1_1->FVRdc},
            {"pry-out", a.FQuerYPryout.get(), a.FQuerYPryout->FVeday, a.FQuerYPryout->FVRdcp}};
}

// Needs no position or catalog: the expected values come from the records themselves, as
// characteristic resistance divided by partial factor.
FamilyChecks en1992_4Checks() {
    return {
        [](const TCustomDesignLoad& load) {
            // The cast is to a reference, so a load of another family throws std::bad_cast instead
            // of passing unnoticed.
            const auto& d = dynamic_cast<const TCustomDesignLoadEN1992_4&>(load);
            const auto& lips = *d.FZugProfilschenkel;
            const auto& bolt = *d.FZugSchraube;
            expectNear(lips.FNRds_l, lips.FNrks_l / lips.FGammaMsl, "lips R_d");
            expectNear(bolt.FNRds, bolt.FNrks / bolt.FGammaMs, "bolt R_d");
            return std::vector<Filled>{{"lips", &lips, lips.FNEd_cb, lips.FNRds_l},
                                       {"bolt", &bolt, bolt.FNEd_cb, bolt.FNRds}};
        },
        [](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TCustomAnchorLoadEN1992_4&>(load);
            const auto& pull = *a.FZugHerausziehen;
            const auto& cone = *a.FZugBetonausbruch;
            const auto& edge = *a.FQuerBetonkantenbruch1_1;
            const auto& pry = *a.FQuerYPryout;
            // Here the characteristic values are divided by γ alone. Unlike in the European
            // family, the factors that lead to them are not multiplied out again.
            expectNear(pull.FNrdp, pull.FNrkp / pull.FGammaMp, "pull-out R_d");
            expectNear(cone.FNRdc, cone.FNrkc / cone.FGammamc, "cone R_d");
            expectNear(edge.FVRdc, edge.FVrkc / edge.FGammaMc, "edge R_d");
            expectNear(pry.FVRdcp, pry.FVrkcp / pry.FGammaMc, "pry-out R_d");
            // The concrete resistances are compared above because only this family forms them by a
            // plain division; the shared helper adds the steel ones and builds the list.
            return europeanAnchorChecks(a);
        },
        [](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TCustomAnchorLoadEN1992_4&>(load);
            return std::vector<const TNachweis*>{a.FZugSpalten.get(), a.FQuerAnkerY1.get(),
                                                 a.FQuerBetonkantenbruch2_1.get()};
        },
    };
}

FamilyChecks europeanChecks(const TZRBPosition& position) {
    const TProductMode mode = position.GetProductMode();
    // Read once from the position and captured by value, so the lambdas stay valid without the
    // position but describe the concrete it had when they were built.
    const double fckCube = position.Material().Getfck_cube(mode).GetValueIn(su_N_mm2);
    return {
        [](const TCustomDesignLoad& load) {
            const auto& d = dynamic_cast<const TDesignLoadEU&>(load);
            const auto& lips = *d.FZugProfilschenkel;
            const auto& bolt = *d.FZugSchraube;
            expectNear(lips.FNRds_l, lips.FNrks_l / lips.FGammaMsl, "N_Rd,s,l = N_Rk,s,l / γ_Ms,l");
            expectNear(bolt.FNRdss, bolt.FNrkss / bolt.FGammaMs, "N_Rd,s,s = N_Rk,s,s / γ_Ms");
            // The bolt's shear check stays unperformed even when the position carries shear, so it
            // is also left out of the returned list.
            EXPECT_FALSE(d.FQuerSchraube->FNWGefuehrt);
            return std::vector<Filled>{{"lips", &lips, lips.FNEd, lips.FNRds_l},
                                       {"bolt", &bolt, bolt.FNEd, bolt.FNRdss}};
        },
        [fckCube](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TAnchorLoadEU&>(load);
            const auto& pull = *a.FZugHerausziehen;
            const auto& cone = *a.FZugBetonausbruch;
            const auto& edge = *a.FQuerBetonkantenbruch1_1;
            const auto& pry = *a.FQuerYPryout;
            expectNear(pull.FNrdp, pull.FNrkp * pull.FPsi_c * pull.FPsi_ucrn / pull.FGammaMp, "N_Rd,p");
            // Ties the record to the input: the formulas below use the position's strength, not
            // the one stored in the record.
            expectNear(cone.FFck_cube, fckCube, "f_ck,cube of the position");
            // The division by 1000 brings the result from N to kN. With α_ch = 1, f_ck,cube = 25
            // and h_ef = 100 this is 8.5 · 5 · 1000 / 1000 = 42.5.
            expectNear(cone.FNrkc0,
                       8.5 * cone.Falpha_ch * std::sqrt(fckCube) * std::pow(cone.Fhef, 1.5) / 1000,
                       "N0_Rk,c");
            expectNear(cone.FNRdc,
                       product({cone.FNrkc0, cone.FAlpha_sn, cone.FAlpha_cn, cone.FAlpha_en, cone.FPsi_ren,
                                cone.FPsi_ucrn}) /
                           cone.FGammamc,
                       "N_Rd,c");
            // Same shape as the cone's basic value, but with the edge distance in place of the
            // embedment depth and α_P as the whole leading factor.
            expectNear(edge.FVrkc0, edge.FAlpha_P * std::sqrt(fckCube) * std::pow(edge.FC1, 1.5) / 1000,
                       "V0_Rk,c");
            expectNear(
                edge.FVRdc,
                product({edge.FVrkc0, edge.FAlpha_sv, edge.FAlpha_cv, edge.FAlpha_hv, edge.FAlpha_90v}) /
                    edge.FGammaMc,
                "V_Rd,c");
            // The pry-out record carries its own cone values, so they are recalculated from its
            // own fields instead of being taken from the cone record.
            expectNear(pry.FNrkc0, 8.5 * pry.FAlpha_ch * std::sqrt(fckCube) * std::pow(pry.Fhef, 1.5) / 1000,
                       "N0_Rk,c");
            expectNear(pry.FNrkc,
                       product({pry.FNrkc0, pry.FAlpha_sn, pry.FAlpha_cn, pry.FAlpha_en, pry.FPsi_reN,
                                pry.FPsi_ucrn}),
                       "N_Rk,c");
            // The pry-out resistance is the tension cone resistance scaled by k5, so an error in
            // the chain above would show here as well.
            expectNear(pry.FVRdcp, pry.Fk5 * pry.FNrkc / pry.FGammaMc, "V_Rd,cp");
            return europeanAnchorChecks(a);
        },
        [](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TAnchorLoadEU&>(load);
            return std::vector<const TNachweis*>{a.FQuerAnkerY.get(), a.FQuerBetonkantenbruchPar1_1.get(),
                                                 a.FZugZulagebewehrung.get()};
        },
    };
}

// The catalog factors the North-American reports print next to the record values.
FamilyChecks northAmericanChecks(const TZRBPosition& position, const TDBRail& rail, const TDBScrew& screw) {
    const TProductMode mode = position.GetProductMode();
    const bool imperial = mode == pmUSA_imperial;
    // Imperial and Canadian codes have their own catalog data; the remaining North-American code
    // uses the metric set. The pointer is captured by the lambdas below, so the catalog entry must
    // outlive them.
    const TDBRailData_US* data = imperial           ? rail.US_imperial()
                                 : mode == pmCanada ? rail.CA()
                                                    : rail.US_metrisch();
    // The Canadian screw data has its own accessor for the resistance factor, hence the separate
    // branch here and for the nominal strength.
    const double boltPhi = mode == pmCanada
                               ? screw.CA()->GetRNss()
                               : (imperial ? screw.US_imperial() : screw.US_metrisch())->GetphiNss();
    const double boltNominal = mode == pmCanada
                                   ? screw.CA()->GetNss()
                                   : (imperial ? screw.US_imperial() : screw.US_metrisch())->GetNss();
    // The cone coefficient depends on the units. Imperial: 24 · √4000 · 4^1.5 is about 12143, in
    // pounds with no scaling. Metric: 10 · √25 · 100^1.5 / 1000 = 50, in kN.
    const double scale = imperial ? 1.0 : 1.0 / 1000, coneFactor = imperial ? 24 : 10;
    const double fc = position.Material().Getfck_cube(mode).GetValueIn(imperial ? su_psi : su_N_mm2);
    // The strength is capped for the edge breakout only. At 10000 psi the edge formula uses 8500
    // while the cone formula keeps 10000. The metric cap of 58.61 N/mm² is the same limit
    // converted; Canada has its own.
    const double fcEdge = std::min(fc, imperial ? 8500 : mode == pmCanada ? 55 : 58.61);
    const double strengthFactor = TDBRailData_US::GetFaktorBetonguete(position.Material().FBetonguete);
    // The seismic options reduce the concrete strengths in tension; the reports print the 0.75 apart.
    const TSeismicType option = position.Loads().FSeismicType;
    // Any other option, including none, leaves the factor at 1. The seismic category is
    // deliberately not looked at, since only the option changes the strengths.
    const double seismic = option == seiOptionB || option == seiOptionC || option == seiOptionD ? 0.75 : 1;
    // The copies taken here are plain numbers and the catalog pointer, so position, rail and screw
    // references are not held by the lambdas.
    return {
        [=](const TCustomDesignLoad& load) {
            const auto& d = dynamic_cast<const TDesignLoadUS&>(load);
            const auto& lips = *d.FZugProfilschenkel;
            const auto& bolt = *d.FZugSchraube;
            // Compared with the catalog directly, because the steel strength of the lips does not
            // depend on the position's concrete or seismic option.
            expectNear(lips.FNsl_phi, data->GetphiChannelLip_N() * data->GetNsl(), "φN_sl");
            expectNear(bolt.FNss_phi, boltPhi * boltNominal, "φN_ss");
            EXPECT_FALSE(d.FQuerSchraube->FNWGefuehrt);
            return std::vector<Filled>{{"lips", &lips, lips.FNua, lips.FNsl_phi},
                                       {"bolt", &bolt, bolt.FNua, bolt.FNss_phi}};
        },
        [=](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TAnchorLoadUS&>(load);
            const auto& steel = *a.FZugAnker;
            const auto& conn = *a.FZugAnkerSchiene;
            const auto& pull = *a.FZugHerausziehen;
            const auto& cone = *a.FZugBetonausbruch;
            const auto& edge = *a.FQuerBetonkantenbruch1_1;
            const auto& pry = *a.FQuerYPryout;
            expectNear(steel.FNsa_phi, steel.FPhi * steel.FNsa, "φN_sa");
            // The product above only shows that the record agrees with itself; this line ties its
            // φ to the catalog.
            expectNear(steel.FPhi, data->GetphiAnchor_N(), "φ of the anchor");
            expectNear(conn.FNsc_phi, conn.FPhi * conn.FNsc, "φN_sc");
            expectNear(cone.FFc, fc, "f'c of the position");
            expectNear(cone.FNb,
                       scale * coneFactor * cone.FPsi_chN * std::sqrt(cone.FFc) * std::pow(cone.Fhef, 1.5) *
                           cone.FLambda,
                       "N_b");
            // The seismic factor appears only in the design strength. N_b and the ψ factors in the
            // record stay unreduced, so it has to be multiplied in here.
            expectNear(cone.FNcb_phi,
                       product({seismic, data->GetphiConcrete_N(), cone.FNb, cone.FPsi_sn, cone.FPsi_en,
                                cone.FPsi_con, cone.FPsi_cN, cone.FPsi_cpN}),
                       "φN_cb");
            expectNear(pull.FNp_phi,
                       seismic * data->GetphiPullOut() * strengthFactor * pull.FNp * pull.FPsicp, "φN_p");
            // Ties the nominal pull-out strength to the nominal cone strength: a cone of 50 gives
            // a pull-out of 70. Whatever changes the nominal cone strength, such as λ, therefore
            // changes the pull-out by the same ratio.
            expectNear(strengthFactor * pull.FNp * pull.FPsicp, 1.4 * cone.FNcb, "N_pn = 1.4 · N_cb");
            // The exponent must be written with floating-point operands; the integer division 4 /
            // 3 would give 1. The capped strength is used here, not the one of the cone.
            expectNear(edge.FVb,
                       scale * edge.FAlpha_p * std::sqrt(fcEdge) * std::pow(edge.FC1, 4.0 / 3.0) *
                           edge.FLambda,
                       "V_b");
            // No seismic factor: the 0.75 applies to concrete in tension, and this is a shear
            // strength.
            expectNear(edge.FVcb_phi,
                       product({data->GetphiConcrete_V(), edge.FVb, edge.FPsi_sv, edge.FPsi_cv, edge.FPsi_hv,
                                edge.FPsi_90v, edge.FPsi_cov, edge.FPsirev}),
                       "φV_cb");
            expectNear(pry.FNcb,
                       product({pry.FNb, pry.FPsi_sn, pry.FPsi_edn, pry.FPsi_con, pry.FPsi_cn, pry.FPsi_cpN}),
                       "N_cb of the pry-out");
            // Both records describe the same concrete cone, so the basic strength must agree even
            // though each stores its own copy.
            expectNear(pry.FNb, cone.FNb, "N_b of the pry-out");
            expectNear(pry.FVcp_phi, data->GetphiConcrete_V() * pry.Fkcp * pry.FNcb, "φV_cp");
            return std::vector<Filled>{{"anchor", &steel, steel.FNuaa, steel.FNsa_phi},
                                       {"connection", &conn, conn.FNuaa, conn.FNsc_phi},
                                       {"pull-out", &pull, pull.FNuaa, pull.FNp_phi},
                                       {"cone", &cone, cone.FNuaa, cone.FNcb_phi},
                                       {"edge", &edge, edge.FVuaa, edge.FVcb_phi},
                                       {"pry-out", &pry, pry.FVuaay, pry.FVcp_phi}};
        },
        [](const TCustomAnchorLoad& load) {
            const auto& a = dynamic_cast<const TAnchorLoadUS&>(load);
            return std::vector<const TNachweis*>{a.FQuerYAnker1.get(), a.FQuerYPryoutWithReinforcement.get(),
                                                 a.FZugBetonversagenRebar.get()};
        },
    };
}

// The retired pmEN1992_4 is absent on purpose: it comes back without load positions, so there
// would be no records to check.
const TProductMode kCodesWithResults[] = {
    pmEurope,    pmHongKong,      pmUSA_imperial,    pmUSA_metric,       pmCanada,
    pmAustralia, pmEN1992_4_2018, pmEN1992_4_2018_D, pmEN1992_4_2018_CH, pmEN1992_4_2018_UK};

class TervaneFamiliesTest : public TervaneTest {
protected:
    FamilyChecks checksOf(const TParameterResult& result) {
        // The result family, not the single code, decides which record classes the loads have. A
        // code sent to the wrong branch would end in a failing cast inside the checks.
        switch (ResultFamilyOf(FPosition.GetProductMode())) {
        case TResultFamily::European:
            return europeanChecks(FPosition);
        case TResultFamily::NorthAmerican:
            // The formulas need the catalog data of the rail and screw that were actually
            // calculated, so they are looked up by the GUIDs stored in the result. Both lookups
            // are dereferenced and must succeed.
            return northAmericanChecks(FPosition, *FRails.GetRailByGUID(result.FRailGUID),
                                       *FScrews.GetScrewByGUID(result.FScrewGUID));
        default:
            return en1992_4Checks();
        }
    }

    // Every filled check of a calculated candidate, with its utilisation checked against E / R_d.
    std::vector<Filled> filledChecks(const TParameterResult& result) {
        // Mode, concrete grade and seismic option are read from the position as it stands now, so
        // the position must not be changed between the calculation and this call.
        const FamilyChecks family = checksOf(result);
        std::vector<Filled> all;
        const TCustomLaststellung* ls = result.GetMaxLaststellung(true);
        if (!ls) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and an empty list returned. Callers must check for empty where they rely
            // on it.
            ADD_FAILURE() << "no governing load position";
            return all;
        }
        // Design loads come first, then the anchors, each in the order of the result. Tests that
        // pair two lists by index depend on this.
        for (int d = 0; d < ls->Bemessungslasten().Count(); ++d)
            for (Filled& f : family.design(*ls->Bemessungslasten()[d]))
                all.push_back(std::move(f));
        for (int a = 0; a < ls->Ankerlasten().Count(); ++a) {
            for (Filled& f : family.anchor(*ls->Ankerlasten()[a]))
                all.push_back(std::move(f));
            for (const TNachweis* other : family.notPerformed(*ls->Ankerlasten()[a]))
                EXPECT_FALSE(other->FNWGefuehrt);
        }
        for (const Filled& f : all) {
            SCOPED_TRACE(f.what);
            EXPECT_TRUE(f.check->FNWGefuehrt);
            EXPECT_GT(f.resistance, 0);
            // The utilisation is stored in percent: an effect of 3 against a resistance of 12 must
            // give 25. The tolerance is absolute below 1 % and relative above.
            EXPECT_NEAR(f.check->FEta, 100 * std::fabs(f.effect) / f.resistance,
                        1e-9 * std::max(1.0, f.check->FEta));
        }
        return all;
    }
};

TEST_F(TervaneFamiliesTest, EveryDesignCodeWithAResultFamilyIsCalculated) {
    for (TProductMode mode : kCodesWithResults) {
        SCOPED_TRACE(enumName(mode));
        // Tension only: the governing maximum is then the largest check (no interaction adds to it). With
        // shear as well, the concrete is the other one of cracked and uncracked.
        for (const bool withShear : {false, true}) {
            SCOPED_TRACE(withShear ? "tension and shear, other concrete" : "tension");
            InitPosition(mode, 6, withShear ? 3 : 0);
            // Has to follow InitPosition, which sets the position up, and precede the search for
            // rails and the calculation, so that both see the changed concrete.
            if (withShear) FPosition.Material().FGerissen = !FPosition.Material().FGerissen;
            const QStringList rails = calculableRails();
            ASSERT_FALSE(rails.isEmpty());
            // All calculable rails go into one run, so the thread is tested with many candidates
            // at once and not just with one.
            for (const QString& guid : rails)
                addCandidate(guid);
            const std::optional<intptr_t> code = calculateThroughThread();
            // The optional is empty when no code came back; stopping here protects the dereference
            // on the next line.
            ASSERT_TRUE(code);
            ASSERT_EQ(*code, CalcCodeDone);
            const auto& results = FPosition.Result().ResultList();
            ASSERT_EQ(results.Count(), rails.size());
            for (int i = 0; i < results.Count(); ++i) {
                // Only labels the failure message; it takes the results to be in the order in
                // which the candidates were added.
                SCOPED_TRACE(rails[i].toStdString());
                const TParameterResult& r = *results[i];
                ASSERT_EQ(r.LaststellungsList().Count(), 1);
                ASSERT_NE(r.GetMaxLaststellung(true), nullptr);
                EXPECT_EQ(r.GetMaxLaststellung(true)->Ankerlasten().Count(), r.FAnkeranzahl);
                const std::vector<Filled> filled = filledChecks(r);
                // Without records the loop below would leave the largest utilisation at 0, and the
                // comparison with the maximum would say nothing.
                ASSERT_FALSE(filled.empty());
                double largest = 0;
                for (const Filled& f : filled)
                    largest = std::max(largest, f.check->FEta);
                EXPECT_GT(largest, 0);
                const double maximum = r.GetMaxAuslastung(true, mode);
                if (withShear) {
                    // Interaction of tension and shear may raise the maximum above the largest
                    // single check, so only a lower bound holds. The factor allows for rounding.
                    EXPECT_GE(maximum, largest * (1 - 1e-12));
                } else {
                    EXPECT_NEAR(maximum, largest, 1e-9 * largest);
                }
            }
        }
    }
}

// Without the edge c1,1 no anchor checks an edge breakout towards it (the hidden default distance was used).
TEST_F(TervaneFamiliesTest, WithoutTheEdgeC11NoEdgeBreakoutIsChecked) {
    // One code from each of the three result families, matching the three casts below.
    for (TProductMode mode : {pmEurope, pmEN1992_4_2018, pmUSA_metric}) {
        SCOPED_TRACE(enumName(mode));
        InitPosition(mode);
        FPosition.Geometry().FHasC1_1 = false;
        const QStringList rails = calculableRails();
        ASSERT_FALSE(rails.isEmpty());
        addCandidate(rails.first());
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        const TParameterResult& result = *FPosition.Result().ResultList()[0];
        const TCustomLaststellung* ls = result.GetMaxLaststellung(true);
        ASSERT_NE(ls, nullptr);
        ASSERT_GT(ls->Ankerlasten().Count(), 0);
        for (int a = 0; a < ls->Ankerlasten().Count(); ++a) {
            SCOPED_TRACE(a);
            const TCustomAnchorLoad* load = ls->Ankerlasten()[a];
            // The explicit return type lets the branches convert their different record classes to
            // the common base; a braced list could not be deduced.
            const auto checks = [&]() -> std::pair<const TNachweis*, const TNachweis*> {
                if (auto* eu = dynamic_cast<const TAnchorLoadEU*>(load))
                    return {eu->FQuerBetonkantenbruch1_1.get(), eu->FQuerYPryout.get()};
                if (auto* en = dynamic_cast<const TCustomAnchorLoadEN1992_4*>(load))
                    return {en->FQuerBetonkantenbruch1_1.get(), en->FQuerYPryout.get()};
                auto& us = dynamic_cast<const TAnchorLoadUS&>(*load);
                return {us.FQuerBetonkantenbruch1_1.get(), us.FQuerYPryout.get()};
            }();
            EXPECT_FALSE(checks.first->FNWGefuehrt) << "the edge breakout";
            // Shows that the shear checks as such still run, so the missing edge breakout comes
            // from the missing edge.
            EXPECT_TRUE(checks.second->FNWGefuehrt) << "the pry-out stays";
        }
    }
}

TEST_F(TervaneFamiliesTest, TheRetiredCodeComesBackWithoutLoadPositions) {
    InitPosition(pmEN1992_4_2018);
    const QStringList rails = calculableRails();
    ASSERT_FALSE(rails.isEmpty());
    addCandidate(rails.first());
    // The rail is chosen and added under the current code, and only then is the mode switched. The
    // calculation still reports success and keeps an entry for the candidate, but with an empty
    // list of load positions.
    FPosition.SetProductMode(pmEN1992_4);
    ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
    EXPECT_EQ(FPosition.Result().ResultList()[0]->LaststellungsList().Count(), 0);
}

// The same position in US imperial and US metric units gives the same utilisations (a grade above the edge
// breakout's strength limit, with a concrete-strength factor other than 1).
TEST_F(TervaneFamiliesTest, TheNorthAmericanMethodIsUnitFree) {
    // Index 0 holds the imperial and index 1 the metric utilisations, in the order of the loop.
    std::vector<std::vector<double>> etas;
    for (TProductMode mode : {pmUSA_imperial, pmUSA_metric}) {
        SCOPED_TRACE(enumName(mode));
        InitPosition(mode, 6, 3);
        FPosition.Material().FBetonguete = bgPsi10000;
        // Given in mm for both codes, so the physical edge distance is identical and only the
        // units of the calculation differ.
        FPosition.Geometry().FC1_1Schiene = LengthRecord(100, lu_mm);
        // 250 mm: two anchors, both loaded by the load at 150 mm, so every check has a utilisation.
        FPosition.Channel().FLaenge = XLengthRecord(250, OwnCustomUnits::lu_mm);
        const QStringList rails = calculableRails();
        ASSERT_FALSE(rails.isEmpty());
        // The comparison relies on the first calculable rail being the same channel under both
        // codes.
        addCandidate(rails.first());
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        std::vector<double> values;
        for (const Filled& f : filledChecks(*FPosition.Result().ResultList()[0]))
            values.push_back(f.check->FEta);
        etas.push_back(values);
    }
    ASSERT_EQ(etas[0].size(), etas[1].size());
    for (size_t i = 0; i < etas[0].size(); ++i) {
        SCOPED_TRACE(i);
        // A zero on both sides would satisfy the comparison below without testing anything.
        EXPECT_GT(etas[0][i], 0);
        // The catalog's inch values are rounded to three decimals.
        EXPECT_NEAR(etas[0][i], etas[1][i], 1e-3 * etas[1][i]);
    }
}

// The seismic options B, C and D reduce the design strengths of the cone and the pull-out to 0.75 of theirs,
// and the utilisations with them; the steel, edge and pry-out strengths stay. The seismic category alone
// changes nothing.
TEST_F(TervaneFamiliesTest, TheNorthAmericanSeismicOptionsReduceTheConcreteTensionStrengths) {
    for (TProductMode mode : {pmUSA_imperial, pmUSA_metric, pmCanada}) {
        SCOPED_TRACE(enumName(mode));
        const auto resistances = [&](TSeismicKategorieType aCategory, TSeismicType aOption) {
            // Sets the position up again on each call, so the baseline and the seismic runs differ
            // only in the two arguments.
            InitPosition(mode, 6, 3);
            FPosition.Loads().FSeismicKategorieType = aCategory;
            FPosition.Loads().FSeismicType = aOption;
            FPosition.Channel().FLaenge = XLengthRecord(250, OwnCustomUnits::lu_mm);
            const QStringList rails = calculableRails();
            std::vector<std::pair<std::string, double>> out;
            if (rails.isEmpty()) {
                ADD_FAILURE() << "no channel of 250 mm";
                return out;
            }
            addCandidate(rails.first());
            EXPECT_EQ(calculateDirectly(), tervane::CodeDone);
            for (const Filled& f : filledChecks(*FPosition.Result().ResultList()[0]))
                out.emplace_back(f.what, f.resistance);
            return out;
        };
        const auto plain = resistances(seikNone, seiNone);
        ASSERT_FALSE(plain.empty());
        struct Case {
            TSeismicKategorieType category;
            TSeismicType option;
            double reduction;
        };
        // The first case changes only the category and expects no reduction; the last sets only
        // the option and still expects 0.75. Together they show that the option alone decides.
        for (const Case& c :
             {Case{seikCDEF, seiNone, 1}, Case{seikCDEF, seiOptionB, 0.75}, Case{seikCDEF, seiOptionC, 0.75},
              Case{seikCDEF, seiOptionD, 0.75}, Case{seikNone, seiOptionB, 0.75}}) {
            SCOPED_TRACE(enumName(c.option));
            const auto seismic = resistances(c.category, c.option);
            ASSERT_EQ(seismic.size(), plain.size());
            for (size_t i = 0; i < plain.size(); ++i) {
                SCOPED_TRACE(plain[i].first);
                const bool reduced = plain[i].first == "cone" || plain[i].first == "pull-out";
                // A cone strength of 40 must become 30, while an edge strength of 40 stays 40.
                // This compares two calculations, independently of the formula check made inside
                // filledChecks.
                expectNear(seismic[i].second, (reduced ? c.reduction : 1.0) * plain[i].second, "φ · R_n");
            }
        }
    }
}

// Lightweight concrete of the same strength: λ = 0.85 in N_b and V_b (so cone, pull-out, edge and pry-out),
// the steel strengths stay.
TEST_F(TervaneFamiliesTest, TheNorthAmericanLightweightConcreteCarriesLambda) {
    struct Case {
        TProductMode mode;
        TBetonGuete normal, lightweight;
    };
    for (const Case& c : {Case{pmUSA_imperial, bgPsi4000, bgLPsi4000}, Case{pmUSA_metric, bg30Mpa, bgL30MPa},
                          Case{pmCanada, bg30Mpa, bgL30MPa}}) {
        SCOPED_TRACE(enumName(c.mode));
        const auto resistances = [&](TBetonGuete aGrade) {
            InitPosition(c.mode, 6, 3);
            FPosition.Material().FBetonguete = aGrade;
            // Set for the normal grade too, so the grade alone decides whether λ applies; the
            // normal run must still print λ = 1.
            FPosition.Material().FLightweightConcreteType = ctAllLightweight;
            FPosition.Channel().FLaenge = XLengthRecord(250, OwnCustomUnits::lu_mm);
            const QStringList rails = calculableRails();
            std::vector<std::pair<std::string, double>> out;
            if (rails.isEmpty()) {
                ADD_FAILURE() << "no channel of 250 mm";
                return out;
            }
            addCandidate(rails.first());
            EXPECT_EQ(calculateDirectly(), tervane::CodeDone);
            const TCustomLaststellung* ls = FPosition.Result().ResultList()[0]->GetMaxLaststellung(true);
            if (ls && ls->Ankerlasten().Count() > 0) {
                const auto& anchor = dynamic_cast<const TAnchorLoadUS&>(*ls->Ankerlasten()[0]);
                const double lambda = FPosition.Material().IsNormalBeton() ? 1 : 0.85;
                // Compared exactly, since λ is a chosen constant and not a calculated value.
                for (const double printed :
                     {anchor.FZugBetonausbruch->FLambda, anchor.FQuerBetonkantenbruch1_1->FLambda,
                      anchor.FQuerYPryout->FLambda})
                    EXPECT_EQ(printed, lambda);
            }
            for (const Filled& f : filledChecks(*FPosition.Result().ResultList()[0]))
                out.emplace_back(f.what, f.resistance);
            return out;
        };
        const auto normal = resistances(c.normal);
        const auto lightweight = resistances(c.lightweight);
        ASSERT_FALSE(normal.empty());
        ASSERT_EQ(lightweight.size(), normal.size());
        for (size_t i = 0; i < normal.size(); ++i) {
            SCOPED_TRACE(normal[i].first);
            const std::string& what = normal[i].first;
            // The pull-out belongs here because its nominal strength is 1.4 times that of the
            // cone, and the pry-out because it is built on the same N_b.
            const bool concrete = what == "cone" || what == "pull-out" || what == "edge" || what == "pry-out";
            // λ enters these strengths linearly, so a normal-weight value of 50 must become 42.5.
            // This holds only because the paired grades have the same strength.
            expectNear(lightweight[i].second, (concrete ? 0.85 : 1.0) * normal[i].second, "φ · R_n");
        }
    }
}

} // namespace
