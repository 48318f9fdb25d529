// The design-load rows: one node per design load with the channel and bolt steel checks of its family's
// table, then the family's interaction rows. EN 1992-4 / AS 5216 and Europe / Hong Kong.
#include "result/AnchorRows.h"
#include "result/ResultOverviewForm.h"
#include "result/ResultRows.h"

#include "foundation/GetResources.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/Utilisation.h"
#include "platform/DelphiFormat.h"

#include <QStandardItem>

namespace result {

namespace {

// What one row prints of its check record.
struct RowValues {
    // Points into the load's own record and is not owned; it must not outlive the load. Null means
    // that the load has no such record, and addCheckRows then prints no row.
    const TNachweis* check = nullptr;
    double demand = 0;
    double resistance = 0;
};

// One row of a family's table; the symbols of its two codes (EN 1992-4 / AS 5216, Europe / Hong Kong).
template <class Load, class Interaction> struct DesignRow {
    // Resource number of the caption. Two rows may share it, as 1236 does, and are then told apart
    // by captionSuffix.
    int text;
    const char* captionSuffix;
    // Indexed by the aCode argument of addCheckRows: 0 takes the first symbol (EN 1992-4 or
    // Europe), 1 the second (AS 5216 or Hong Kong). The same index applies to the resistance.
    const char* demand[2];
    const char* resistance[2];
    const char* unit;
    bool fire;      // the resistance takes the fire suffix
    bool rebarTail; // printed by the rebar-tail flag instead of the record's performed flag
    // A plain function pointer, so the lambdas in the tables must not capture anything; what they
    // need has to come in through the load or the interaction result.
    RowValues (*values)(const Load& aLoad, const Interaction& aInteraction);
};

// The rows of the table below the design load's node, in table order.
template <class Load, class Interaction, size_t N>
void addCheckRows(TfrmResultOverview& aForm, QStandardItem* aNode, double aMaxAuslastung,
                  const DesignRow<Load, Interaction> (&aRows)[N], const Load& aLoad,
                  const Interaction& aInteraction, int aCode, bool aRebarTail) {
    const QString fire = aForm.GetFireSuffix();
    for (const auto& row : aRows) {
        const RowValues v = row.values(aLoad, aInteraction);
        // The null test has to come first, as the performed flag is read through the pointer. A
        // rebar-tail row ignores that flag: it appears when aRebarTail is set and the record
        // exists, even if the record says the check was not performed.
        if (!v.check || !(row.rebarTail ? aRebarTail : v.check->NachweisGefuehrt())) continue;
        const QString unit = QLatin1String(row.unit);
        // The symbols go through UTF-8 because some contain Greek letters such as Δ; units and
        // caption suffixes are plain ASCII, for which the Latin-1 string is enough. The row's own
        // utilisation is the record's Eta, independent of the load's maximum.
        aForm.AddTreeNode(aNode, GetResText(row.text) + QLatin1String(row.captionSuffix), aMaxAuslastung,
                          TfrmResultOverview::GetNachweisText(
                              QString::fromUtf8(row.demand[aCode]), unit, v.demand,
                              QString::fromUtf8(row.resistance[aCode]) + (row.fire ? fire : QString()),
                              v.resistance, unit),
                          v.check->Eta());
    }
}

// The design load's node ("%s %d" with text 1219) at u0, then at the load's maximum; null when refused.
QStandardItem* addLoadNode(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                           double aMaxAuslastung, double u0, double u) {
    // aIndex counts from zero and the caption from one, so index 0 is shown as number 1.
    QStandardItem* node =
        aForm.AddTreeNode(aParent, platform::Format(QStringLiteral("%s %d"), {GetResText(1219), aIndex + 1}),
                          aMaxAuslastung, QString(), u0);
    // The node is created with the interaction value u0 and then overwritten with the load's
    // maximum u. Creation may be refused on the strength of u0, and the callers then return u0
    // without adding rows.
    if (node) {
        aForm.SetAuslastungCell(node, u);
        aForm.SetNodeAuslastung(node, u);
    }
    return node;
}

// The rebar-tail records belong to the two concrete classes.
template <class Visit> RowValues rebarTails(const TCustomDesignLoadEN1992_4& aLoad, Visit&& aVisit) {
    // The generic visitor is instantiated once for each class, so both need records with the same
    // field names. A load of neither class yields an empty RowValues and thereby no row.
    if (const auto* en = dynamic_cast<const TDesignLoadEN1992_4*>(&aLoad)) return aVisit(*en);
    if (const auto* as = dynamic_cast<const TDesignLoadAS5216*>(&aLoad)) return aVisit(*as);
    return {};
}

using ENRow = DesignRow<TCustomDesignLoadEN1992_4, TInteraktionResultEN1992_4>;

// The table order is the order on screen. Each function returns an empty RowValues if its record
// is missing, so a load prints just the rows for the records it holds.
const ENRow kDesignRowsEN[] = {
    {1226,
     "",
     {"NEd,cb", "Ncb*"},
     {"NRd,s,l", "NRd,s,l"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FZugProfilschenkel.get();
         return c ? RowValues{c, c->FNEd_cb, c->FNRds_l} : RowValues{};
     }},
    {1227,
     "",
     {"NEd,cb", "Ncb*"},
     {"NRd,s", "NRd,s"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FZugSchraube.get();
         return c ? RowValues{c, c->FNEd_cb, c->FNRds} : RowValues{};
     }},
    {1228,
     "",
     {"MEd,ch", "Mch*"},
     {"MRd,s,flex", "MRd,s,flex"},
     "Nm",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FZugBiegungSchiene.get();
         return c ? RowValues{c, c->FMEd_ch, c->FMRds_flex} : RowValues{};
     }},
    {20010686,
     "",
     {"Mua,y", "Mua,y*"},
     {"MRd,flex,y", "MRd,s,flex,y"},
     "Nm",
     false,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         // This row takes no fire suffix although the other moment row, 1228, does; the flag is
         // set row by row.
         const auto* c = l.FQuerYBiegungQEV.get();
         return c ? RowValues{c, c->FMuay, c->FMRdy} : RowValues{};
     }},
    {1235,
     "",
     {"VEd,cb", "Vcb*"},
     {"VRd,s", "VRd,s"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FQuerSchraube.get();
         return c ? RowValues{c, c->FVEd_cb, c->FVrds} : RowValues{};
     }},
    {1236,
     " Y",
     {"VEd,cb,y", "Vcb,y*"},
     {"VRd,s,y", "VRd,s,y"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4& r) {
         // The interaction decides which of the two Y records is printed: none for tnaNone, the
         // first for tna1, the second for any other value. The row thus shows the record that the
         // rail interaction refers to, and r must be filled before the table is walked.
         if (r.NachweisLoadRail == tnaNone) return RowValues{};
         const auto* c =
             r.NachweisLoadRail == tna1 ? l.FQuerYAufbiegungSchiene1.get() : l.FQuerYAufbiegungSchiene2.get();
         return c ? RowValues{c, c->FVEd_cb, c->FVrds} : RowValues{};
     }},
    {1236,
     " X",
     {"VEd,cb,x", "Vcb,x*"},
     {"VRd,s,x", "VRd,s,x"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FQuerXAufbiegungSchiene.get();
         return c ? RowValues{c, c->FVEd_cb, c->FVrds} : RowValues{};
     }},
    {1237,
     "",
     {"VEd,cb", "Vcb*"},
     {"VRd,s", "VRd,s"},
     "kN",
     true,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         const auto* c = l.FQuerMitHebelarm.get();
         return c ? RowValues{c, c->FVEd_cb, c->FVrds} : RowValues{};
     }},
    {20000086,
     "",
     {"ΔNEd", "ΔN*"},
     {"ΔNRd,s", "ΔNRd,s"},
     "kN",
     false,
     false,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         // Compares load ranges, not loads: the Δ values of demand and resistance, without fire
         // suffix.
         const auto* c = l.FDynamicStahlversagen.get();
         return c ? RowValues{c, c->FDeltaNEd, c->FDeltaNRds} : RowValues{};
     }},
    {20000446,
     "",
     {"VEd", "V*"},
     {"VRd,re", "VRd,re"},
     "kN",
     true,
     true,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         // The record sits in the concrete classes and not in their common base, hence the detour
         // through rebarTails.
         return rebarTails(l, [](const auto& d) {
             const auto* c = d.FQuerRebarTailsStahl.get();
             return c ? RowValues{c, c->FVed, c->FV_Rdre} : RowValues{};
         });
     }},
    {20000447,
     "",
     {"lbd", "lbd"},
     {"lb", "lb"},
     "mm",
     true,
     true,
     [](const TCustomDesignLoadEN1992_4& l, const TInteraktionResultEN1992_4&) {
         // Lengths take the place of forces here: Fl_bd is printed on the demand side and Flb on
         // the resistance side, both in mm.
         return rebarTails(l, [](const auto& d) {
             const auto* c = d.FQuerRebarTailsVerbund.get();
             return c ? RowValues{c, c->Fl_bd, c->Flb} : RowValues{};
         });
     }},
};

// One builder serves both codes. It holds nothing but the code flag, and its methods are const, so
// a single instance can be shared by all loads and forms.
class TEN1992_4RowBuilder : public TResultRowBuilder {
public:
    explicit TEN1992_4RowBuilder(bool aAustralia) : FAustralia(aAustralia) {}

    double AddAnkerlast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTails,
                        double aMaxAuslastung, const TCustomLaststellung& aLS,
                        const TCustomAnchorLoad& aLoad) const override {
        return AddEN1992_4AnchorRows(FAustralia, aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS,
                                     aLoad);
    }

    double AddBemessungslast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTail,
                             double aMaxAuslastung, const TCustomLaststellung& aLS,
                             const TCustomDesignLoad& aLoad) const override {
        // A load of another family fails the cast and is left to the base class, so a mismatch of
        // builder and load does not end in a wrong read.
        const auto* load = dynamic_cast<const TCustomDesignLoadEN1992_4*>(&aLoad);
        if (!load)
            return TResultRowBuilder::AddBemessungslast(aForm, aParent, aIndex, aRebarTail, aMaxAuslastung,
                                                        aLS, aLoad);
        TInteraktionResultEN1992_4 r;
        // The result is filled once and then used three times: for the node's first value, for the
        // choice of the Y record in the table and for the interaction rows. It therefore has to be
        // computed before the node is added.
        load->GetInteraktion(true, aLS.FLimit, r);
        // With 80 for the rail and 65 for the screw u0 is 80. If the load's maximum u is 92, the
        // node is created at 80, then shows 92, and 92 is returned; if the node is refused, 80 is
        // returned.
        const double u0 = LargerOf(r.ValueLoadRail, r.ValueLoadScrew);
        const double u = load->GetMaxAuslastung(true, aLS.FLimit, aLS.IsSeismic());
        QStandardItem* node = addLoadNode(aForm, aParent, aIndex, aMaxAuslastung, u0, u);
        if (!node) return u0;
        addCheckRows(aForm, node, aMaxAuslastung, kDesignRowsEN, *load, r, FAustralia ? 1 : 0, aRebarTail);
        addInteractionRows(aForm, node, aMaxAuslastung, r);
        return u;
    }

private:
    static void addInteractionRows(TfrmResultOverview& aForm, QStandardItem* aNode, double aMaxAuslastung,
                                   const TInteraktionResultEN1992_4& r) {
        const double a = r.alphaLoadRail;
        // With all three parts zero nothing acts on the rail and the row is left out, whatever the
        // format says.
        if (CountNonZero({r.betaNLoadRail, r.betaVxLoadRail, r.betaVyLoadRail}) > 0) {
            QString note;
            // The format that the interaction was computed with picks the formula text. An
            // unlisted format leaves the note empty, and the empty note suppresses the row below.
            switch (r.NachweisFormatRail) {
            case nfFormel3ThermePowerAlpha:
                note = platform::Format(QStringLiteral("βN^%.1f + βVx^%.1f + βVy^%.1f = %.2f %%"),
                                        {a, a, a, r.ValueLoadRail});
                break;
            case nfLaengsTR17080:
                // The %% prints one percent sign. With a = 1.5 and a value of 87.5 the text reads
                // (βN^1.5 + βVy^1.5) / (1 - βVx)^1.5 = 87.50 %.
                note = platform::Format(QStringLiteral("(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = %.2f %%"),
                                        {a, a, a, r.ValueLoadRail});
                break;
            case nfLaengsTR17080Infinite:
                // For βVx ≥ 1 the denominator 1 - βVx is zero or negative and the quotient has no
                // usable value, so the text shows infinity instead of a number. The format
                // therefore takes three arguments, not four.
                note = platform::Format(
                    QStringLiteral("(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = ∞ > 1 (βVx ≥ 1)"), {a, a, a});
                break;
            default:
                break;
            }
            if (!note.isEmpty())
                aForm.AddTreeNode(aNode, GetResText(1376), aMaxAuslastung, note, r.ValueLoadRail);
        }
        // The screw interaction has one printed form; a different format gives no row even if both
        // parts are nonzero.
        if (CountNonZero({r.betaNLoadScrew, r.betaVLoadScrew}) > 0 && r.NachweisFormatScrew == nfFormel44_2)
            aForm.AddTreeNode(aNode, GetResText(1377), aMaxAuslastung,
                              platform::Format(QStringLiteral("βN^%.1f + βV^%.1f = %.2f %%"),
                                               {r.alphaLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew}),
                              r.ValueLoadScrew);
    }

    // Selects the second symbol column in the table and the code in the anchor rows; the
    // calculation itself does not read it here.
    bool FAustralia;
};

using EURow = DesignRow<TDesignLoadEU, TInteraktionResultEU>;

// Differs from the EN table in its order, with X before Y, and in having a single Y record, so no
// function here needs the interaction result. The row 20010686 has no counterpart.
const EURow kDesignRowsEU[] = {
    {1226,
     "",
     {"NEd", "Nch"},
     {"NRd,s,l", "NRd,s,l"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FZugProfilschenkel.get();
         return c ? RowValues{c, c->FNEd, c->FNRds_l} : RowValues{};
     }},
    {1227,
     "",
     {"NEd", "Nch"},
     {"NRd,s,s", "NRd,s,s"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FZugSchraube.get();
         return c ? RowValues{c, c->FNEd, c->FNRdss} : RowValues{};
     }},
    {1228,
     "",
     {"MEd", "Mch"},
     {"MRd,s,flex", "MRd,s,flex"},
     "Nm",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FZugBiegungSchiene.get();
         return c ? RowValues{c, c->FMEd, c->FMRds_flex} : RowValues{};
     }},
    {1235,
     "",
     {"VEd", "Vch,y"},
     {"VRd,s", "VRd,s"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerSchraube.get();
         return c ? RowValues{c, c->FVEd, c->FVrds} : RowValues{};
     }},
    {1236,
     " X",
     {"VEd,x", "Vch,x"},
     {"VRd,s,x", "VRd,s,x"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerXAufbiegungSchiene.get();
         return c ? RowValues{c, c->FVEd, c->FVrds} : RowValues{};
     }},
    {1236,
     " Y",
     {"VEd,y", "Vch,y"},
     {"VRd,s,y", "VRd,s,y"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerYAufbiegungSchiene.get();
         return c ? RowValues{c, c->FVEd, c->FVrds} : RowValues{};
     }},
    {1237,
     "",
     {"VEd", "Vch"},
     {"VRd,s", "VRd,s"},
     "kN",
     true,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerMitHebelarm.get();
         return c ? RowValues{c, c->FVEd, c->FVrds} : RowValues{};
     }},
    {20000086,
     "",
     {"ΔNEd", "ΔNch"},
     {"ΔNRd,s", "ΔNRd,s"},
     "kN",
     false,
     false,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         // As in the EN table, a range of load without fire suffix.
         const auto* c = l.FDynamicStahlversagen.get();
         return c ? RowValues{c, c->FDeltaNEd, c->FDeltaNRds} : RowValues{};
     }},
    {20000446,
     "",
     {"VEd", "Vch"},
     {"VRd,re", "VRd,re"},
     "kN",
     true,
     true,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerRebarTailsStahl.get();
         return c ? RowValues{c, c->FVed, c->FV_Rdre} : RowValues{};
     }},
    {20000447,
     "",
     {"lbd", "lbd"},
     {"lb", "lb"},
     "mm",
     true,
     true,
     [](const TDesignLoadEU& l, const TInteraktionResultEU&) {
         const auto* c = l.FQuerRebarTailsVerbund.get();
         return c ? RowValues{c, c->Fl_bd, c->Flb} : RowValues{};
     }},
};

// Works like the EN 1992-4 builder, with one load class for both codes; the flag changes symbols
// and one formula text.
class TEURowBuilder : public TResultRowBuilder {
public:
    explicit TEURowBuilder(bool aHongKong) : FHongKong(aHongKong) {}

    double AddAnkerlast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTails,
                        double aMaxAuslastung, const TCustomLaststellung& aLS,
                        const TCustomAnchorLoad& aLoad) const override {
        return AddEUAnchorRows(FHongKong, aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS, aLoad);
    }

    double AddBemessungslast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTail,
                             double aMaxAuslastung, const TCustomLaststellung& aLS,
                             const TCustomDesignLoad& aLoad) const override {
        const auto* load = dynamic_cast<const TDesignLoadEU*>(&aLoad);
        if (!load)
            return TResultRowBuilder::AddBemessungslast(aForm, aParent, aIndex, aRebarTail, aMaxAuslastung,
                                                        aLS, aLoad);
        TInteraktionResultEU r;
        // Unlike the EN 1992-4 call this one takes no limit state; the limit enters with
        // GetMaxAuslastung below.
        load->GetInteraktion(true, r);
        const double u0 = LargerOf(r.ValueLoadRail, r.ValueLoadScrew);
        const double u = load->GetMaxAuslastung(true, aLS.FLimit, aLS.IsSeismic());
        // As in the EN builder, u0 is the value at creation and the value returned on refusal,
        // while u is what the node finally shows and what is returned otherwise.
        QStandardItem* node = addLoadNode(aForm, aParent, aIndex, aMaxAuslastung, u0, u);
        if (!node) return u0;
        addCheckRows(aForm, node, aMaxAuslastung, kDesignRowsEU, *load, r, FHongKong ? 1 : 0, aRebarTail);
        const double a = r.alphaLoadRail;
        // The rail row needs both a nonzero part and the power formula; no other rail format is
        // printed for this family.
        if (CountNonZero({r.betaNLoadRail, r.betaVxLoadRail, r.betaVyLoadRail}) > 0 &&
            r.NachweisFormatRail == nfFormel3ThermePowerAlpha)
            aForm.AddTreeNode(node, GetResText(1376), aMaxAuslastung,
                              platform::Format(QStringLiteral("βN^%.1f + βVx^%.1f + βVy^%.1f = %.2f %%"),
                                               {a, a, a, r.ValueLoadRail}),
                              r.ValueLoadRail);
        // The two codes differ in one symbol: Hong Kong writes βV for the shear part and Europe
        // βVy, while the exponents and the value are the same.
        if (CountNonZero({r.betaNLoadScrew, r.betaVLoadScrew}) > 0 && r.NachweisFormatScrew == nfFormel44_2)
            aForm.AddTreeNode(node, GetResText(1377), aMaxAuslastung,
                              platform::Format(FHongKong ? QStringLiteral("βN^%.1f + βV^%.1f = %.2f %%")
                                                         : QStringLiteral("βN^%.1f + βVy^%.1f = %.2f %%"),
                                               {r.alphaLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew}),
                              r.ValueLoadScrew);
        return u;
    }

private:
    bool FHongKong;
};

// North America: unit kind of a row ('F' force, 'M' moment, 'L' length) and the symbols of the US codes and
// of Canada.
struct NorthAmericanRow {
    int text;
    const char* captionSuffix;
    const char* demand;
    // The US codes print the reduction factor as φ and Canada as R. The number beside it comes
    // from the same field in both cases, so the two columns change the symbol and not the value.
    const char* resistanceUS;
    const char* resistanceCA;
    char unit;
    bool rebarTail; // rows 9 and 10: the flag, the fire suffix, no raise of the result
    RowValues (*values)(const TDesignLoadUS& aLoad, const TInteraktionResultUS& aInteraction);
};

// The position in this table matters beyond the order on screen: AddBemessungslast addresses the
// rows by index through two order lists. A row inserted in the middle shifts every index after it,
// so both lists must be adjusted with it.
const NorthAmericanRow kDesignRowsUS[] = {
    {1226, "", "Nua", "φ * Nsl", "R * Nsl", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FZugProfilschenkel.get();
         return c ? RowValues{c, c->FNua, c->FNsl_phi} : RowValues{};
     }},
    {1227, "", "Nua", "φ * Nss", "R * Nss", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FZugSchraube.get();
         return c ? RowValues{c, c->FNua, c->FNss_phi} : RowValues{};
     }},
    {1228, "", "Mua", "φ * Ms,flex", "R * Ms,flex", 'M', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FZugBiegungSchiene.get();
         return c ? RowValues{c, c->FMUa, c->FMsflex_phi} : RowValues{};
     }},
    {20010686, "", "Mua,y", "φ * Ms,flex,y", "R * Ms,flex,y", 'M', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FQuerYBiegungQEV.get();
         return c ? RowValues{c, c->FMuay, c->FPhiMsy} : RowValues{};
     }},
    {1235, "", "Vua", "φ * Vss", "R * Vss", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FQuerSchraube.get();
         return c ? RowValues{c, c->FVua, c->FVss_phi} : RowValues{};
     }},
    {1236, " Y", "Vua,y", "φ * Vsl,y", "R * Vsl,y", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS& r) {
         // Same choice as in the EN table: no row for tnaNone, otherwise the Y record the rail
         // interaction was based on.
         if (r.NachweisLoadRail == tnaNone) return RowValues{};
         const auto* c =
             r.NachweisLoadRail == tna1 ? l.FQuerYAufbiegungSchiene1.get() : l.FQuerYAufbiegungSchiene2.get();
         return c ? RowValues{c, c->FVua, c->FVsl_phi} : RowValues{};
     }},
    {1236, " X", "Vua,x", "φ * Vsl,x", "R * Vsl,x", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FQuerXAufbiegungSchiene.get();
         return c ? RowValues{c, c->FVua, c->FVsl_phi} : RowValues{};
     }},
    {1237, "", "Vua", "φ * Vss", "R * Vss", 'F', false,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FQuerMitHebelarm.get();
         return c ? RowValues{c, c->FVua, c->FVss_phi} : RowValues{};
     }},
    {20000446, "", "Vaua", "ϕ * Vca", "RVca", 'F', true,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         const auto* c = l.FQuerRebarTailsStahl.get();
         return c ? RowValues{c, c->FV_ua, c->FPhiV_ca} : RowValues{};
     }},
    {20000447, "", "ld", "lb", "lb", 'L', true,
     [](const TDesignLoadUS& l, const TInteraktionResultUS&) {
         // The length row, kind 'L': its unit is in or mm, and its two values are Fl_d and Fl_b
         // instead of forces.
         const auto* c = l.FQuerRebarTailsVerbund.get();
         return c ? RowValues{c, c->Fl_d, c->Fl_b} : RowValues{};
     }},
};

// One class for three families. The family selects units, symbols and row order, while the load
// class and the records are common to all of them.
class TNorthAmericanRowBuilder : public TResultRowBuilder {
public:
    explicit TNorthAmericanRowBuilder(TRowFamily aFamily) : FFamily(aFamily) {}

    double AddAnkerlast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTails,
                        double aMaxAuslastung, const TCustomLaststellung& aLS,
                        const TCustomAnchorLoad& aLoad) const override {
        return AddNorthAmericanAnchorRows(FFamily, aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS,
                                          aLoad);
    }

    double AddBemessungslast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool aRebarTail,
                             double aMaxAuslastung, const TCustomLaststellung& aLS,
                             const TCustomDesignLoad& aLoad) const override {
        // As in the other builders, a load of a foreign class is handed to the base class.
        const auto* load = dynamic_cast<const TDesignLoadUS*>(&aLoad);
        if (!load)
            return TResultRowBuilder::AddBemessungslast(aForm, aParent, aIndex, aRebarTail, aMaxAuslastung,
                                                        aLS, aLoad);
        TInteraktionResultUS r;
        load->GetInteraktion(true, aLS.IsSeismic(), r);
        // Three values instead of two, because the rail has a second interaction here that works
        // with the bending moment.
        const double u0 = Largest3(r.ValueLoadRail, r.ValueFlextureRail, r.ValueLoadScrew);
        // Starts as the load's maximum and can be raised by the rows below. The node receives the
        // value as it stands here; a later raise affects the returned value.
        double R = load->GetMaxAuslastung(true, aLS.FLimit, aLS.IsSeismic());
        QStandardItem* node = addLoadNode(aForm, aParent, aIndex, aMaxAuslastung, u0, R);
        if (!node) return u0;
        const bool imperial = FFamily == TRowFamily::USImperial, canada = FFamily == TRowFamily::Canada;
        // Canada prints the rebar-tail rows right after row 6.
        static constexpr int kOrderUS[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Indexes into kDesignRowsUS. For Canada rows 8 and 9 follow index 5, the Y row, and then
        // come 6 (X) and 7 (lever arm). Both lists must have the same length: with different array
        // types the conditional in the loop would decay to pointers, and the loop would not
        // compile.
        static constexpr int kOrderCA[] = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};
        const QString fire = aForm.GetFireSuffix();
        for (int index : canada ? kOrderCA : kOrderUS) {
            const NorthAmericanRow& row = kDesignRowsUS[index];
            const RowValues v = row.values(*load, r);
            // Same rule as in addCheckRows: a missing record is skipped, rebar-tail rows follow
            // the flag, and the others follow the record's performed flag.
            if (!v.check || !(row.rebarTail ? aRebarTail : v.check->NachweisGefuehrt())) continue;
            const QString unit = unitOf(row.unit, imperial);
            // Here the fire suffix goes to the rebar-tail rows alone, unlike the other two tables,
            // where a separate flag assigns it to each row.
            const QString resistance = QString::fromUtf8(canada ? row.resistanceCA : row.resistanceUS) +
                                       (row.rebarTail ? fire : QString());
            const QString demand = QString::fromUtf8(row.demand);
            // Imperial uses its own text function, whose last argument depends on the row kind;
            // metric and Canada share the common one with the SI units from unitOf.
            const QString note =
                imperial ? TfrmResultOverview::GetNachweisTextUS(demand, unit, v.demand, resistance,
                                                                 v.resistance, unit, row.unit == 'L' ? 3 : 0)
                         : TfrmResultOverview::GetNachweisText(demand, unit, v.demand, resistance,
                                                               v.resistance, unit);
            aForm.AddTreeNode(node, GetResText(row.text) + QLatin1String(row.captionSuffix), aMaxAuslastung,
                              note, v.check->Eta());
            // With R at 70 a steel row at 82 raises it to 82, while a rebar-tail row at 95 leaves
            // it unchanged. Rows that were skipped above do not count either.
            if (!row.rebarTail) R = LargerOf(R, v.check->Eta());
        }
        addInteractionRows(aForm, node, aMaxAuslastung, *load, r);
        return R;
    }

private:
    // Maps the kind letter to a unit text. 'F' has no case of its own and falls to the default, so
    // an unknown letter would also be printed as a force.
    static QString unitOf(char aKind, bool aImperial) {
        switch (aKind) {
        case 'M':
            return aImperial ? QStringLiteral("lbs-in") : QStringLiteral("Nm");
        case 'L':
            return aImperial ? QStringLiteral("in") : QStringLiteral("mm");
        default:
            return aImperial ? QStringLiteral("lbs") : QStringLiteral("kN");
        }
    }

    static void addInteractionRows(TfrmResultOverview& aForm, QStandardItem* aNode, double aMaxAuslastung,
                                   const TDesignLoadUS& aLoad, const TInteraktionResultUS& r) {
        // The exponent of βVx is printed as a fixed 2.0, while the other two take alphaLoadRail.
        // With 1.5 the text reads βN^1.5 + βVy^1.5 + βVx^2.0.
        if (CountNonZero({r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail}) > 0 &&
            r.NachweisFormatRail == nfLaengs)
            aForm.AddTreeNode(aNode, GetResText(1376), aMaxAuslastung,
                              platform::Format(QStringLiteral("βN^%.1f + βVy^%.1f + βVx^%.1f = %.2f %%"),
                                               {r.alphaLoadRail, r.alphaLoadRail, 2.0, r.ValueLoadRail}),
                              r.ValueLoadRail);
        // A second rail row under the same caption, 1376, with the bending part βM in place of βN.
        // Both rows appear when both formats are nfLaengs and their parts are not all zero.
        if (CountNonZero({r.betaMFlextureRail, r.betaVyLoadRail, r.betaVxLoadRail}) > 0 &&
            r.NachweisFormatFlextureRail == nfLaengs) {
            const double a = r.alphaFlextureRail;
            // The record may be missing, so its pointer is tested before the flag is read. If the
            // flag is set, βVx takes the same exponent as the other parts; otherwise it stays at
            // 2.0.
            const bool qev = aLoad.FQuerYBiegungQEV && aLoad.FQuerYBiegungQEV->FIsQEV;
            aForm.AddTreeNode(aNode, GetResText(1376), aMaxAuslastung,
                              platform::Format(QStringLiteral("βM^%.1f + βVy^%.1f + βVx^%.1f = %.2f %%"),
                                               {a, a, qev ? a : 2.0, r.ValueFlextureRail}),
                              r.ValueFlextureRail);
        }
        if (CountNonZero({r.betaNLoadScrew, r.betaVLoadScrew}) > 0 && r.NachweisFormatScrew == nfFormel44_2)
            aForm.AddTreeNode(aNode, GetResText(1377), aMaxAuslastung,
                              platform::Format(QStringLiteral("βN^%.1f + βV^%.1f = %.2f %%"),
                                               {r.alphaLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew}),
                              r.ValueLoadScrew);
    }

    TRowFamily FFamily;
};

} // namespace

const TResultRowBuilder* NorthAmericanRowBuilder(TRowFamily aFamily) {
    // The instances are created on the first call and live until the program ends, so the returned
    // pointer stays valid and must not be deleted by the caller. A family other than USImperial
    // and Canada gets the metric builder.
    static const TNorthAmericanRowBuilder imperial(TRowFamily::USImperial), metric(TRowFamily::USMetric),
        canada(TRowFamily::Canada);
    return aFamily == TRowFamily::USImperial ? &imperial : aFamily == TRowFamily::Canada ? &canada : &metric;
}

const TResultRowBuilder* EURowBuilder(bool aHongKong) {
    // Shared static instances, one for each code; the caller borrows the pointer and does not own
    // it.
    static const TEURowBuilder eu(false), hk(true);
    return aHongKong ? &hk : &eu;
}

const TResultRowBuilder* EN1992_4RowBuilder(bool aAustralia) {
    // As with the other two functions the builders are static and borrowed. The flag given here is
    // fixed for the instance and is passed on to the anchor rows too, so anchors and design loads
    // use the same code.
    static const TEN1992_4RowBuilder en(false), as(true);
    return aAustralia ? &as : &en;
}

} // namespace result
