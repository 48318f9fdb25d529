#pragma once
// The steel checks under tension of the full check tree of the AS 5216 and EN 1992-4 families as CheckSpecs
// for AddCheck: anchor, connection anchor/channel, channel lips, bolt (AS 5216) and channel flexure. The two
// families write the same lines from the same records; the profile gives the notation of the action and of
// the resistance. A check of the fire case renames its resistance indices.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportProfile.h"

class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
struct ReportProfile;

// What the builders read besides the record: the family's notation, the fire resistance duration of the
// loads of the current position, the channel (may be null), the concrete (normal-weight, or lightweight with
// its λ) and the channel position.
struct CheckContext {
    const ReportProfile& profile;
    TFeuerwiderstandsdauer fire = fwdNone;
    const TDBRail* rail = nullptr;
    bool normalConcrete = true;
    double lambda = 1;
    TChannelPosition channelPosition = cpDecke;
    bool hasEdge = false; // the position has an edge distance

    bool Fire() const { return fire != fwdNone; }
    bool LongFire() const { return fire == fwdR120; }
};

// The profile writes the resistances in the ϕ form (ϕ · R_k).
inline bool Phi(const CheckContext& aContext) {
    return aContext.profile.resistance == ReportProfile::Resistance::Phi;
}

// The context of dmZRB's current position (no position: no fire, normal-weight concrete).
CheckContext CurrentCheckContext(const ReportProfile& aProfile, const TDBRail* aRail);

// Titles 1337..1341; the check records FZugAnker, FZugAnkerSchiene, FZugProfilschenkel, FZugSchraube and
// FZugBiegungSchiene of the record.
CheckSpec AnchorSteelTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
CheckSpec ConnectionTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
CheckSpec LipTensionCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad);
// AS 5216 only: ϕ is 1/γ unrounded.
CheckSpec BoltTensionCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad);
CheckSpec ChannelFlexureCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad);

// The last line of a check: aSymbol = aAction / aResistance = FEta / 100, with the verdict on FEta.
FormulaLine BetaLine(const QString& aSymbol, const QString& aAction, const QString& aResistance);
// The last line of a check: β_{aIndex} = aAction / aResistance = FEta / 100, with the verdict on FEta.
FormulaLine UtilisationLine(const QString& aIndex, const QString& aAction, const QString& aResistance);
// The resistance index of the fire case ("Rd,s,a" → "Rd,s,a,fi") and the partial-factor index ("Ms,fi").
QString FireIndex(const QString& aIndex, bool aFire);
QString FirePartialFactor(const QString& aIndex, bool aFire);
// A line without verdict; without values for a pattern without format specifiers.
FormulaLine ValueLine(const QString& aSymbol, const QString& aPattern,
                      std::function<ReportValues(const TNachweis&)> aValues = {});
// The check of one record: title, selector of aCheck and its lines, listed when not performed.
CheckSpec RecordCheck(int32_t aTitleId, const TNachweis* aCheck, std::vector<FormulaLine> aLines);
// The middle dot of the formula lines, with a blank each side.
extern const QString kFormulaDot;
// d_s of the rebar anchor from the channel's EN 1992-4 data (NaN without channel or data).
double RebarAnchorDiameter(const CheckContext& aContext);
// A resistance line of the profile's form, ϕ · R_k (AS 5216) or R_k / γ (EN 1992-4); aNumbers gives
// R_k, γ and R_d of the record.
template <class C, class F>
FormulaLine ProfileResistanceLine(const ReportProfile& aProfile, const QString& aSymbol,
                                  const QString& aRkSymbol, const QString& aGammaIndex, const QString& aUnit,
                                  F aNumbers) {
    const QString pattern = aProfile.ResistanceFormula(aRkSymbol, aGammaIndex, aUnit, 0, 1, 0).pattern;
    return ValueLine(
        aSymbol, pattern, FormulaValues<C>([&aProfile, aRkSymbol, aGammaIndex, aUnit, aNumbers](const C& c) {
            const auto [rk, gamma, rd] = aNumbers(c);
            return aProfile.ResistanceFormula(aRkSymbol, aGammaIndex, aUnit, rk, gamma, rd).values;
        }));
}

// 1/γ unrounded; NaN (printed "–") for a γ of zero.
double ReciprocalOfGamma(double aGamma);
