#pragma once
// ReportProfile: what one report module writes differently from its family: the notation of a design
// action and of a resistance, the unit words and short-list unit kinds, and the channel data object of the
// catalog. Texts are in the row notation (ReportNotation.h).
#include "reports/ReportValues.h"

#include <QString>

#include <cstdint>

class TDBRail;
class TDBRailData_EN1992_4;
class TDBRailData_EU;

struct ReportProfile {
    enum class Action { Raised, Ed, Ch }; // N^{a,⁕}, N^{a}_{Ed} or N^{a}_{ch}
    enum class Resistance { Phi, Gamma }; // ϕ · R_k or R_k / γ

    QString className;
    Action action = Action::Ed;
    Resistance resistance = Resistance::Gamma;
    uint8_t lengthKind = 0; // short-list unit kinds
    uint8_t forceKind = 2;
    uint8_t momentKind = 4;

    // The design action symbol aBase with the raised index aIndex (may be empty): N^{a,⁕} / N^{a}_{Ed}.
    QString ActionSymbol(const QString& aBase, const QString& aIndex = QString()) const;
    // The design resistance from the characteristic one aRkSymbol (notation) with the partial factor of index
    // aGammaIndex: "= ϕ_{i} · R_k = %g · %.2f u = %.2f u" with ϕ(γ), R_k, R_d (AS) or
    // "= R_k / γ_{i} = %.2f u / %.2f = %.2f u" with R_k, γ, R_d (EN); u is the unit word.
    struct Formula {
        QString pattern;
        ReportValues values;
    };
    Formula ResistanceFormula(const QString& aRkSymbol, const QString& aGammaIndex, const QString& aUnit,
                              double aRk, double aGamma, double aRd) const;
    // The channel data object of the family's checks (null without a channel or data).
    const TDBRailData_EN1992_4* ChannelData(const TDBRail* aRail) const;

    // The European family: the design index of an action ("Ed", Hong Kong "ch") followed by aTail
    // ("Ed,min", "ch,c"), and the channel's European or Hong Kong data set (null without channel or data).
    bool hongKong = false;
    QString ActionIndex(const QString& aTail = QString()) const;
    const TDBRailData_EU* EuropeanData(const TDBRail* aRail) const;
};

const ReportProfile& ProfileAS5216();
const ReportProfile& ProfileEN1992_4();
const ReportProfile& ProfileEU();
const ReportProfile& ProfileHK();
