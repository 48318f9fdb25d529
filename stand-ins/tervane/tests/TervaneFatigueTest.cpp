// The fatigue checks of the stand-in: performed only when some load has a fatigue range, with the channel's
// fatigue limit from the catalog where it has one; a huge range fails the candidate.
#include "TervaneFixture.h"

#include "catalog/DBRailData.h"
#include "foundation/EnumNames.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"

#include <cmath>
#include <vector>

namespace {

const TProductMode kFatigueCodes[] = {
    pmEurope,    pmHongKong,      pmUSA_imperial,    pmUSA_metric,       pmCanada,
    pmAustralia, pmEN1992_4_2018, pmEN1992_4_2018_D, pmEN1992_4_2018_CH, pmEN1992_4_2018_UK};

// The demonstration catalog's channel with fatigue values (`DeltaNRksoo` 1.56 kN, 350.7 lbs).
const char kFatigueChannel[] = "{0F815957-79D7-45D5-9461-53174519DB4A}";

// The fatigue records the stand-in fills: at every design load the steel, at every anchor the steel and the
// concrete cone (the pull-out only where its static check is performed), or the one record of a
// North-American load position.
std::vector<const TNachweis*> fatigueChecksOf(const TCustomLaststellung& aLs) {
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(&aLs)) return {&us->DynamicNW()};
    std::vector<const TNachweis*> out;
    for (int d = 0; d < aLs.Bemessungslasten().Count(); ++d) {
        const TCustomDesignLoad* load = aLs.Bemessungslasten()[d];
        if (const auto* en = dynamic_cast<const TCustomDesignLoadEN1992_4*>(load))
            out.push_back(en->FDynamicStahlversagen.get());
        else if (const auto* eu = dynamic_cast<const TDesignLoadEU*>(load))
            out.push_back(eu->FDynamicStahlversagen.get());
    }
    const auto anchorChecks = [&](const auto& a) {
        out.push_back(a.FDynamicStahlversagen.get());
        out.push_back(a.FDynamicBetonausbruch.get());
        if (a.FZugHerausziehen->FNWGefuehrt) out.push_back(a.FDynamicHerausziehen.get());
    };
    for (int a = 0; a < aLs.Ankerlasten().Count(); ++a) {
        const TCustomAnchorLoad* load = aLs.Ankerlasten()[a];
        if (const auto* en = dynamic_cast<const TCustomAnchorLoadEN1992_4*>(load))
            anchorChecks(*en);
        else if (const auto* eu = dynamic_cast<const TAnchorLoadEU*>(load))
            anchorChecks(*eu);
    }
    return out;
}

class TervaneFatigueTest : public TervaneTest {
protected:
    // The wall position of aMode with N = aNd (6 kN), V_y = 3 kN and, when aRange is set, fatigue loading
    // with that range (kN), calculated for aRail (the position's own channel when empty) of 250 mm: two
    // anchors, both loaded by the load at 150 mm, so that every fatigue check has a range to carry.
    void calculateWithRange(TProductMode aMode, std::optional<double> aRange, const QString& aRail = {},
                            bool aSimplified = false, double aNd = 6) {
        FPosition.Loads().SetLoadType(ltSingle);
        FPosition.Geometry().FChannelPosition = cpWand;
        InitPosition(aMode, aNd, 3);
        FPosition.Channel().FLaenge = XLengthRecord(250, OwnCustomUnits::lu_mm);
        FPosition.Loads().FDynamischeBelastung = aRange.has_value();
        FPosition.Loads().FIsVereinfachterNachweis = aSimplified;
        FPosition.Loads().FLastwechselzahl = 2000000;
        FPosition.Loads().LoadList()->Items(0).FDeltaNEdesign = ForceRecord(aRange.value_or(0), fu_kN);
        addCandidate(aRail.isEmpty() ? FPosition.Channel().FTyp : aRail);
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
    }
    const TParameterResult& result() const { return *FPosition.Result().ResultList()[0]; }
    const TCustomLaststellung& loadPosition() const { return *result().LaststellungsList()[0]; }
    double utilisation() const { return result().GetMaxAuslastung(true, FPosition.GetProductMode()); }
};

TEST_F(TervaneFatigueTest, PerformedOnlyUnderAFatigueRangeAndAHugeRangeFails) {
    for (TProductMode mode : kFatigueCodes) {
        SCOPED_TRACE(enumName(mode));
        calculateWithRange(mode, std::nullopt);
        const double staticUtilisation = utilisation();
        for (const double range : {0.0, 1.37, 1e9}) {
            SCOPED_TRACE(range);
            calculateWithRange(mode, range);
            if (HasFatalFailure()) return;
            const std::vector<const TNachweis*> checks = fatigueChecksOf(loadPosition());
            ASSERT_GE(checks.size(), 1u);
            for (const TNachweis* check : checks) {
                EXPECT_EQ(check->FNWGefuehrt, range > 0);
                if (range == 0) {
                    EXPECT_EQ(check->FEta, 0);
                } else {
                    EXPECT_GT(check->FEta, 0);
                    EXPECT_LT(check->FEta, INFINITY);
                }
                if (range > 1e6) {
                    EXPECT_GT(check->FEta, 100);
                }
            }
            // The fatigue checks enter the candidate's maximum, as the overview and the reports show it.
            if (range == 0) {
                EXPECT_DOUBLE_EQ(utilisation(), staticUtilisation);
            } else {
                EXPECT_GE(utilisation(), staticUtilisation);
            }
            if (range > 1e6) {
                EXPECT_GT(utilisation(), 100);
                EXPECT_EQ(result().GetStatus(true, mode), rsNotOK);
            }
        }
    }
}

// A smallest tension of the cycle above the static design resistance leaves no fatigue resistance: the
// check is infinitely utilised, and that comes back from the calculation as it is, governs the candidate's
// maximum and fails it.
TEST_F(TervaneFatigueTest, NoFatigueResistanceLeftIsAnInfiniteUtilisationThatGoverns) {
    for (TProductMode mode : {pmEurope, pmEN1992_4_2018}) {
        SCOPED_TRACE(enumName(mode));
        calculateWithRange(mode, 1.0, {}, false, 1e5);
        if (HasFatalFailure()) return;
        const TCustomAnchorLoad* anchor = loadPosition().Ankerlasten()[0];
        const TNachweis* cone = nullptr;
        if (const auto* en = dynamic_cast<const TCustomAnchorLoadEN1992_4*>(anchor))
            cone = en->FDynamicBetonausbruch.get();
        else if (const auto* eu = dynamic_cast<const TAnchorLoadEU*>(anchor))
            cone = eu->FDynamicBetonausbruch.get();
        ASSERT_NE(cone, nullptr);
        EXPECT_TRUE(cone->FNWGefuehrt);
        EXPECT_EQ(cone->FEta, INFINITY);
        EXPECT_EQ(utilisation(), INFINITY);
        EXPECT_EQ(result().GetStatus(true, mode), rsNotOK);
        EXPECT_EQ(loadPosition().GetMaxAuslastungAsString(true), QString::fromUtf8("∞ %"));
    }
}

// ΔN_Rk,s,0 is the channel's fatigue limit where the catalog has one, else a tenth of the static resistance;
// N_Ed,min is N − ΔN at the load (0 with the simplified check) and stands in the load's N_Ed,min.
TEST_F(TervaneFatigueTest, TheSteelResistanceIsTheCatalogsFatigueLimitWhereItHasOne) {
    for (TProductMode mode : {pmEN1992_4_2018, pmAustralia, pmEurope}) {
        SCOPED_TRACE(enumName(mode));
        for (const bool fatigueChannel : {true, false}) {
            for (const bool simplified : {false, true}) {
                SCOPED_TRACE(fatigueChannel ? "channel with fatigue values" : "channel without");
                SCOPED_TRACE(simplified ? "simplified check" : "full check");
                calculateWithRange(mode, 1.37,
                                   fatigueChannel ? QString::fromLatin1(kFatigueChannel) : QString(),
                                   simplified);
                if (HasFatalFailure()) return;
                const TCustomLaststellung& ls = loadPosition();
                const TCustomDesignLoad& design = *ls.Bemessungslasten()[0];
                const auto* anchor = ls.Ankerlasten()[0];
                const TCustomNachweisDynamicStahlversagenLasteinleitungEU* loadSteel = nullptr;
                const TCustomNachweisDynamicStahlversagenAnkerEU* anchorSteel = nullptr;
                if (const auto* en = dynamic_cast<const TCustomDesignLoadEN1992_4*>(&design)) {
                    loadSteel = en->FDynamicStahlversagen.get();
                    anchorSteel =
                        dynamic_cast<const TCustomAnchorLoadEN1992_4&>(*anchor).FDynamicStahlversagen.get();
                } else {
                    loadSteel = dynamic_cast<const TDesignLoadEU&>(design).FDynamicStahlversagen.get();
                    anchorSteel = dynamic_cast<const TAnchorLoadEU&>(*anchor).FDynamicStahlversagen.get();
                }
                EXPECT_DOUBLE_EQ(loadSteel->FDeltaNRks0, fatigueChannel ? 1.56 : 0.1 * loadSteel->FNRks);
                EXPECT_DOUBLE_EQ(anchorSteel->FDeltaNRks0, fatigueChannel ? 1.56 : 0.1 * anchorSteel->FNRks);
                const double nmin = simplified ? 0 : 6 - 1.37;
                EXPECT_NEAR(loadSteel->FNedmin, nmin, 1e-9);
                EXPECT_NEAR(design.FNekmin.GetValueIn(fu_kN), nmin, 1e-9);
                EXPECT_DOUBLE_EQ(loadSteel->FDeltaNEd, 1.37);
            }
        }
    }
    // The North-American check: the largest range against φ · ΔN_sa, in the code's units.
    calculateWithRange(pmUSA_imperial, 1.37, QString::fromLatin1(kFatigueChannel));
    if (HasFatalFailure()) return;
    LoadCatalog();
    const TDBRailData_US& data = *FRails.GetRailByGUID(QString::fromLatin1(kFatigueChannel))->US_imperial();
    const double range = ForceRecord(1.37, fu_kN).GetValueIn(fu_lbf);
    const auto& fatigue = dynamic_cast<const TLaststellungUS&>(loadPosition()).DynamicNW();
    const double phi = data.GetphiAnchor_N() > 0 ? data.GetphiAnchor_N() : 0.75;
    EXPECT_NEAR(fatigue.FEta, 100 * range / (phi * data.GetDeltaNRksoo()), 1e-9);
    EXPECT_NEAR(fatigue.FbetaN, fatigue.FEta / 100, 1e-12);
    EXPECT_EQ(fatigue.FbetaV, 0);
}

} // namespace
