// The steel checks of the North-American report modules, written in the US imperial form.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisUS.h"
#include "model/ZRBPosition.h"
#include "reports/NorthAmericanChecks.h"

#include <limits>

namespace {

// A line without verdict in the profile's units; aValues reads a record of class C.
template <class C, class F>
FormulaLine Line(const NorthAmericanContext& aContext, const char* aSymbol, const char* aPattern, F aValues) {
    // C must fit the record handed to RecordCheck, since aValues reads the fields through it. The
    // values fill the placeholders of the pattern from left to right, so their number and order
    // must match: a pattern of factor, nominal value and product needs exactly three values in
    // that order.
    return ValueLine(aContext.P(aSymbol), aContext.P(aPattern), FormulaValues<C>(aValues));
}
// The utilisation line aSymbol = aAction / aResistance = FEta / 100.
FormulaLine Beta(const NorthAmericanContext& aContext, const char* aSymbol, const char* aAction,
                 const char* aResistance) {
    // The action and resistance symbols must repeat those of the preceding lines, or the ratio
    // cannot be followed. For example, 3000 lbs against 6000 lbs is 0.50, which corresponds to an
    // FEta of 50.
    return BetaLine(NADots(aSymbol), NADots(aAction), aContext.P(aResistance));
}

// Chooses between the two Y records. Any selection but tna1 or tna2 gives null, which the callers
// pass on to RecordCheck as the record. The result is a plain pointer into the anchor or load
// object, which keeps ownership.
const TNachweis* Pick(TNachweisAuswahl aSelection, const TNachweis* aFirst, const TNachweis* aSecond) {
    if (aSelection == tna1) return aFirst;
    if (aSelection == tna2) return aSecond;
    return nullptr;
}

// Works on its own copy of the spec and changes just this flag, so record and lines stay as built.
// The two bolt shear checks use it to stay out of the list when they were not performed.
CheckSpec PerformedOnly(CheckSpec aSpec) {
    aSpec.listWhenNotPerformed = false;
    return aSpec;
}

double RebarTailFactor(const NorthAmericanContext& aContext) {
    // Reads the profile's OwnData, whereas the other rail values in these checks come from
    // CommonData. NaN marks a missing catalog entry, so it cannot be mistaken for a real factor.
    const TDBRailData_US* data = aContext.profile.OwnData(aContext.Rail());
    return data ? data->GetRebartail_Eta() : kNaN;
}

} // namespace

// Gathers what the check builders share, so that they depend on their arguments alone. The current
// position and lever arm are queried during this call; build a new context after switching the
// position.
NorthAmericanContext CurrentNorthAmericanContext(const NorthAmericanProfile& aProfile, const TDBRail* aRail,
                                                 const TDBScrew* aScrew, const QString& aSeismic,
                                                 double aSeismicFactor) {
    // The brace list is positional, so its order must follow that of NorthAmericanContext.
    NorthAmericanContext context{aProfile, CurrentCheckContext(aProfile.report, aRail),
                                 aScrew,   CurrentLeverArm(),
                                 aSeismic, aSeismicFactor};
    // With no data module or no current position, grade and fckCube keep the values they had after
    // construction. The cube strength also depends on the product mode, which is why the position
    // is asked for it.
    if (const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr) {
        context.grade = position->Material().FBetonguete;
        context.fckCube = position->Material().Getfck_cube(position->GetProductMode()).GetValue();
    }
    return context;
}

// Sets the scheme that most checks here follow: action, factored resistance, utilisation. The
// numbers are read from the record, the product included; with phi 0.75 and 8000 lbs the record
// should hold 6000 lbs, as nothing is multiplied here.
CheckSpec USConnectionTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugAnkerSchieneUS;
    return RecordCheck(
        1338, aAnchor.FZugAnkerSchiene.get(),
        {Line<C>(aContext, "N^{a}_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FNuaa}; }),
         Line<C>(aContext, "ΦN_{s,c}", "= Φ · N_{s,c} = %.2f · %.0f lbs = %.0f lbs",
                 [](const C& c) {
                     return ReportValues{c.FPhi, c.FNsc, c.FNsc_phi};
                 }),
         Beta(aContext, "β_{N}", "N^{a}_{ua}", "ΦN_{s,c}")});
}

// The selection matters for Y alone, where two records exist; X has one record and ignores it. The
// lines read either kind through TCustomQuerAnkerSchieneUS.
CheckSpec USConnectionShearCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                                 ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomQuerAnkerSchieneUS;
    // Built once because the resistance line is identical in the three variants that follow; they
    // differ in the action and in the utilisation symbols.
    const FormulaLine resistance =
        Line<C>(aContext, "ΦV_{s,c}", "= Φ · V_{s,c} = %.2f · %.0f lbs = %.0f lbs", [](const C& c) {
            return ReportValues{c.FPhi, c.FVsc, c.FVsc_phi};
        });
    // X returns before the rebar tail test, so the reduced action can appear for Y only.
    if (aDirection == ShearDirection::X)
        return Marked(RecordCheck(1338, aAnchor.FQuerXAnkerSchiene.get(),
                                  {Line<C>(aContext, "V^{ax}_{ua}", "= %.0f lbs",
                                           [](const C& c) { return ReportValues{c.FVuaa}; }),
                                   resistance, Beta(aContext, "β^{x}_{V}", "V^{ax}_{ua}", "ΦV_{s,c}")}),
                      aDirection);
    const TNachweis* check =
        Pick(aSelection, aAnchor.FQuerYAnkerSchiene1.get(), aAnchor.FQuerYAnkerSchiene2.get());
    std::vector<FormulaLine> lines;
    // On a rail suited to rebar tails the connection is checked with a reduced action, for example
    // 2000 lbs · 0.50 = 1000 lbs, and the utilisation refers to V_{ua,c}. The product is read from
    // the record; eta comes from the catalog and serves the display alone.
    if (aContext.Rail() && aContext.Rail()->GetIsGeeignetFuerRebarTails()) {
        const double eta = RebarTailFactor(aContext);
        // The factor is captured by value because the line leaves this function inside the
        // returned spec.
        lines = {Line<C>(aContext, "V^{ay}_{ua,c}", "= %.0f lbs · %.2f = %.0f lbs",
                         [eta](const C& c) {
                             return ReportValues{c.FVuaa, eta, c.FVuaac};
                         }),
                 resistance, Beta(aContext, "β^{y}_{V}", "V^{ay}_{ua,c}", "ΦV_{s,c}")};
    } else {
        lines = {
            Line<C>(aContext, "V^{ay}_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FVuaa}; }),
            resistance, Beta(aContext, "β^{y}_{V}", "V^{ay}_{ua}", "ΦV_{s,c}")};
    }
    return Marked(RecordCheck(1338, check, std::move(lines)), aDirection);
}

// Action and utilisation lines are fixed, while the resistance line depends on the anchor type: a
// rebar anchor shows how the strength follows from diameter and yield stress, any other anchor or
// a missing rail shows the nominal value of the record.
CheckSpec USAnchorTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor) {
    using C = TZugAnkerUS;
    FormulaLine resistance;
    if (aContext.Rail() && aContext.Rail()->GetAnkertyp() == atRT) {
        const TDBRailData_US* data = aContext.profile.CommonData(aContext.Rail());
        // Missing catalog data makes the displayed diameter NaN; the final result is not affected,
        // since FNsa_phi comes from the record.
        const double ds = data ? data->GetRebarAnchor_ds() : kNaN;
        // The strength is fixed per unit system and must match the unit printed by the pattern. In
        // imperial form, phi 0.75 and a diameter of 0.5 in give 0.75 · π / 4 · 0.25 · 60000, about
        // 8836 lbs.
        const double fy = aContext.profile.Metric() ? 420.0 : 60000.0;
        resistance =
            Line<C>(aContext, "ΦN_{sa}", "= Φ · N_{sa} = %.2f · π / 4 · (%.3f in)^{2} · %.0f psi = %.0f lbs",
                    [ds, fy](const C& c) {
                        return ReportValues{c.FPhi, ds, fy, c.FNsa_phi};
                    });
    } else {
        resistance =
            Line<C>(aContext, "ΦN_{sa}", "= Φ · N_{sa} = %.2f · %.0f lbs = %.0f lbs", [](const C& c) {
                return ReportValues{c.FPhi, c.FNsa, c.FNsa_phi};
            });
    }
    return RecordCheck(
        1337, aAnchor.FZugAnker.get(),
        {Line<C>(aContext, "N^{a}_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FNuaa}; }),
         std::move(resistance), Beta(aContext, "β_{N}", "N^{a}_{ua}", "ΦN_{sa}")});
}

// Both axes share the same three lines and differ in record and action symbol. The utilisation
// symbol carries no axis, so the action symbol and Marked have to show the direction.
CheckSpec USAnchorShearCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                             ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomQuerAnkerUS;
    const bool x = aDirection == ShearDirection::X;
    // Held as the general TNachweis so that one variable serves both axes; the lines read it
    // through TCustomQuerAnkerUS, which must therefore fit the X and the Y records.
    const TNachweis* check = x ? aAnchor.FQuerXAnker.get()
                               : Pick(aSelection, aAnchor.FQuerYAnker1.get(), aAnchor.FQuerYAnker2.get());
    const char* action = x ? "V^{ax}_{ua}" : "V^{ay}_{ua}";
    return Marked(RecordCheck(1337, check,
                              {Line<C>(aContext, action, "= %.0f lbs",
                                       [](const C& c) { return ReportValues{c.FVuaa}; }),
                               Line<C>(aContext, "ΦV_{sa}", "= Φ · V_{sa} = %.2f · %.0f lbs = %.0f lbs",
                                       [](const C& c) {
                                           return ReportValues{c.FPhi, c.FVsa, c.FVsa_phi};
                                       }),
                               Beta(aContext, "β_{V}", action, "ΦV_{sa}")}),
                  aDirection);
}

// Here the factor comes from the rail catalog, and the nominal resistance is worked back from the
// factored one: 7500 lbs with phi 0.75 is shown as 0.75 · 10000 lbs = 7500 lbs. The catalog factor
// must equal the one used in the calculation, or the nominal value shown is wrong.
CheckSpec USLipTensionCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TZugProfilschenkelUS;
    const TDBRailData_US* data = aContext.profile.CommonData(aContext.Rail());
    const double phi = data ? data->GetphiChannelLip_N() : kNaN;
    return RecordCheck(
        1339, aLoad.FZugProfilschenkel.get(),
        {Line<C>(aContext, "N_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FNua}; }),
         Line<C>(aContext, "ΦN_{sl}", "= Φ · N_{sl} = %.2f · %.0f lbs = %.0f lbs",
                 [phi](const C& c) {
                     return ReportValues{phi, NAQuotient(c.FNsl_phi, phi), c.FNsl_phi};
                 }),
         Beta(aContext, "β_{N}", "N_{ua}", "ΦN_{sl}")});
}

// Unlike the lip tension check, factor and nominal strength are both read from the record, so no
// catalog data is needed.
CheckSpec USLipShearCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad,
                          ShearDirection aDirection, TNachweisAuswahl aSelection) {
    using C = TCustomQuerAufbiegungSchieneUS;
    const bool x = aDirection == ShearDirection::X;
    const TNachweis* check =
        x ? aLoad.FQuerXAufbiegungSchiene.get()
          : Pick(aSelection, aLoad.FQuerYAufbiegungSchiene1.get(), aLoad.FQuerYAufbiegungSchiene2.get());
    // Each symbol is used in its value line and again in the utilisation line; choosing it once
    // keeps the two in step.
    const char* action = x ? "V^{sx}_{ua}" : "V^{y}_{ua}";
    const char* rd = x ? "ΦV^{x}_{sl}" : "ΦV^{y}_{sl}";
    return Marked(
        RecordCheck(1346, check,
                    {Line<C>(aContext, action, "= %.0f lbs", [](const C& c) { return ReportValues{c.FVua}; }),
                     Line<C>(aContext, rd, "= Φ · V_{sl} = %.2f · %.0f lbs = %.0f lbs",
                             [](const C& c) {
                                 return ReportValues{c.FPhi, c.FVsl, c.FVsl_phi};
                             }),
                     Beta(aContext, x ? "β^{x}_{V}" : "β^{y}_{V}", action, rd)}),
        aDirection);
}

CheckSpec USBoltTensionCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TZugSchraubeUS;
    // The factor depends on the bolt and comes from the profile, not from the record. The nominal
    // strength is derived from it: 6500 lbs with phi 0.65 is shown as 10000 lbs.
    const double phi = aContext.profile.BoltTensionFactor(aContext.screw);
    return RecordCheck(
        1340, aLoad.FZugSchraube.get(),
        {Line<C>(aContext, "N^{s}_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FNua}; }),
         Line<C>(aContext, "ΦN_{ss}", "= Φ · N_{ss} = %.2f · %.0f lbs = %.0f lbs",
                 [phi](const C& c) {
                     return ReportValues{phi, NAQuotient(c.FNss_phi, phi), c.FNss_phi};
                 }),
         Beta(aContext, "β_{N}", "N^{s}_{ua}", "ΦN_{ss}")});
}

CheckSpec USBoltShearCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TQuerSchraubeUS;
    const double phi = aContext.profile.BoltShearFactor(aContext.screw);
    // USi shows the catalog's nominal strength, USm and CA the factored one over the factor.
    const bool catalog = !aContext.profile.Metric();
    // Fetched for every profile but shown only in imperial form; the metric profiles divide
    // instead, so 13 with phi 0.65 is shown as 20.
    const double vss = aContext.profile.BoltShearStrength(aContext.screw);
    return PerformedOnly(RecordCheck(
        1340, aLoad.FQuerSchraube.get(),
        {Line<C>(aContext, "V^{s}_{ua}", "= %.0f lbs", [](const C& c) { return ReportValues{c.FVua}; }),
         Line<C>(aContext, "ΦV_{ss}", "= Φ · V_{ss} = %.2f · %.0f lbs = %.0f lbs",
                 [phi, catalog, vss](const C& c) {
                     return ReportValues{phi, catalog ? vss : NAQuotient(c.FVss_phi, phi), c.FVss_phi};
                 }),
         Beta(aContext, "β_{V}", "V^{s}_{ua}", "ΦV_{ss}")}));
}

// Shows the chain of a bolt bent over a lever arm: the bending strength left beside the tension,
// the shear force it allows, the factored value and the verdict. With a strength of 100 and
// tension at 2000 of 8000 lbs, the first step leaves 100 · (1 - 0.25) = 75.
CheckSpec USBoltShearLeverArmCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TQuerMitHebelarmUS;
    const LeverArm arm = aContext.leverArm;
    // USm and CA print the bending strengths in kNcm and the lengths in cm.
    const double scale = aContext.profile.Metric() ? 10.0 : 1.0;
    // Already divided by the scale, so the lambda prints mss0 unchanged while it still divides
    // FMss. A metric 250 is shown as 25; dividing again would show 2.5.
    const double mss0 = aContext.profile.BoltBendingStrength(aContext.screw) / scale;
    const double phi = aContext.profile.BoltShearFactor(aContext.screw);
    // The bracket case swaps the roles of e and t, in the pattern and in the value order alike, so
    // both must be changed together. With t = 2 and e = 1 the bracket divides by 2 + 1/2 = 2.5,
    // the other case by 1 + 2/2 = 2.
    FormulaLine lever =
        arm.bracket
            ? Line<C>(
                  aContext, "V_{s,s}",
                  "= α_{M} · M_{s,s} / (t + e/2) = %.1f · %.2f lb-in / (%.1f + %.1f / 2) in = %.2f lbs",
                  [arm, scale](const C& c) {
                      return ReportValues{arm.alphaM, c.FMss / scale, arm.t / scale, arm.e / scale, c.FVss};
                  })
            : Line<C>(
                  aContext, "V_{s,s}",
                  "= α_{M} · M_{s,s} / (e + t/2) = %.1f · %.2f lb-in / (%.1f + %.1f / 2) in = %.2f lbs",
                  [arm, scale](const C& c) {
                      return ReportValues{arm.alphaM, c.FMss / scale, arm.e / scale, arm.t / scale, c.FVss};
                  });
    // Takes the place of the utilisation when no shear strength is left, since a ratio to zero has
    // no value. By the printed formula this happens when the tension equals its resistance: 1 -
    // 8000/8000 = 0.
    FormulaLine zero = Line<C>(aContext, "", "%.2f lbs = V_{ua} > ΦV_{s,s} = 0 lbs",
                               [](const C& c) { return ReportValues{c.FVua}; });
    zero.condition = [](const TNachweis& c) { return static_cast<const C&>(c).FVss == 0; };
    FormulaLine beta = Beta(aContext, "β_{V}", "V_{ua}", "ΦV_{s,s}");
    // Exact opposite of the condition on the zero line, so one of the two is shown and not both.
    // Change the two tests together.
    beta.condition = [](const TNachweis& c) { return static_cast<const C&>(c).FVss != 0; };
    return PerformedOnly(RecordCheck(
        1340, aLoad.FQuerMitHebelarm.get(),
        {Line<C>(aContext, "V_{ua}", "= %.2f lbs", [](const C& c) { return ReportValues{c.FVua}; }),
         Line<C>(aContext, "M_{s,s}",
                 "= M^{0}_{s,s} · (1 - N_{ua}/ (Φ · N_{s,s})) = %.2f lb-in · (1 - %.2f / %.2f) = %.2f lb-in",
                 [mss0, scale](const C& c) {
                     return ReportValues{mss0, c.FNua, c.FNss_phi, c.FMss / scale};
                 }),
         std::move(lever),
         Line<C>(aContext, "ΦV_{s,s}", "= Φ · V_{s,s} = %.2f · %.2f lbs = %.2f lbs",
                 [phi](const C& c) {
                     return ReportValues{phi, c.FVss, c.FVss_phi};
                 }),
         std::move(zero), std::move(beta)}));
}

CheckSpec USChannelFlexureCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TZugBiegungSchieneUS;
    const TDBRailData_US* data = aContext.profile.CommonData(aContext.Rail());
    // NaN stands for missing rail data; the factored strength on the same line still comes from
    // the record.
    const double phi = data ? data->GetphiMsFlex() : kNaN;
    return RecordCheck(
        1341, aLoad.FZugBiegungSchiene.get(),
        {Line<C>(aContext, "M_{ua}", "= %.0f lb-in", [](const C& c) { return ReportValues{c.FMUa}; }),
         Line<C>(aContext, "ΦM_{s,flex}", "= Φ · M_{s,flex} = %.2f · %.0f lb-in = %.0f lb-in",
                 [phi](const C& c) {
                     // The nominal moment is worked back from the factored one, as in the lip
                     // tension check: 9000 lb-in with phi 0.90 gives 10000 lb-in.
                     return ReportValues{phi, NAQuotient(c.FMsflex_phi, phi), c.FMsflex_phi};
                 }),
         Beta(aContext, "β_{N}", "M_{ua}", "ΦM_{s,flex}")});
}

// Bending about the other axis has its own record, which holds factor, nominal and factored
// moment, so neither catalog data nor a division is needed. It counts as a shear check, hence
// β_{V} where the channel flexure check uses β_{N}.
CheckSpec USQEVFlexureCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad) {
    using C = TQuerYBiegungQEV_US;
    return RecordCheck(
        20010685, aLoad.FQuerYBiegungQEV.get(),
        {Line<C>(aContext, "M^{y}_{ua}", "= %.2f lb-in", [](const C& c) { return ReportValues{c.FMuay}; }),
         Line<C>(aContext, "ΦM^{y}_{s,flex}", "= Φ · M^{y}_{s,flex} = %.2f · %.2f lb-in = %.2f lb-in",
                 [](const C& c) {
                     return ReportValues{c.FPhi, c.FMsy, c.FPhiMsy};
                 }),
         Beta(aContext, "β_{V}", "M^{y}_{ua}", "ΦM^{y}_{s,flex}")});
}
