// The design-check tree of the AS 5216 full report (FillNachweise) and the concrete checks under tension of
// both modules (NachweiseBetonZug).
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/Utilisation.h"
#include "model/ZRBPosition.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/TensionSteelChecks.h"

// The tree has to stand between the two frame calls: the first empties the arrays that the tree
// fills, the second takes their sizes.
void TDataModulReport_AS5216::FillNachweise() {
    BeginNachweise();
    BuildNachweisbaum();
    EndNachweise();
}

// Picks the governing anchor load and design load from the result and writes up to three sections.
// The two suffixes carry the governing load numbers in brackets, and every row gets the suffix of
// the load it is taken from.
void TDataModulReport_AS5216::BuildNachweisbaum() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    // The cast gives null for a missing anchor load as well as for one of another type, so the
    // code below has to cope with a null anchor while a load is present.
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load; // EN 1992-4 design loads of the calculation too
    const QString anchorSuffix = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString loadSuffix = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    // One of the two is enough to go on; with neither, not even a headline is written.
    if (!anchor && !load) return;
    const NachweisSections sections = SectionsOf(governing.interaction);
    if (sections.tension) BuildNachweiseZug(anchorSuffix, loadSuffix, anchor, load);
    if (sections.shear) BuildNachweiseQuer(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
    if (sections.combined)
        BuildNachweiseInteraktion(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
}

// Rows from the anchor load and rows from the design load are mixed here in the order of the
// printed report, so the suffix has to change along with the record passed.
void TDataModulReport_AS5216::BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                const TAnchorLoadAS5216* aAnchor,
                                                const TCustomDesignLoadEN1992_4* aLoad) {
    // Anchors of type atRT get a title of their own; without a rail the common title is used.
    AddNachweisHeadline1(GetResText(FRail && FRail->GetAnkertyp() == atRT ? 20016677 : 20016676));
    AddNachweisHeadline2(GetResText(1330));
    NachweisAnkerN(aAnchorSuffix, aAnchor);
    NachweisVerbindungN(aAnchorSuffix, aAnchor);
    NachweisLippeN(aLoadSuffix, aLoad);
    NachweisSchraubeN(aLoadSuffix, aLoad);
    NachweisSchienenbiegung(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    NachweiseBetonZug(aAnchorSuffix, aAnchor);
}

void TDataModulReport_AS5216::BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                 const TAnchorLoadAS5216* aAnchor,
                                                 const TCustomDesignLoadEN1992_4* aLoad,
                                                 const TInteraktionResultEN1992_4& aIR) {
    // The title for QEV brackets takes the place of the usual one; the rows below are called in
    // the same way for both.
    AddNachweisHeadline1(GetResText(IsQEVBracketPosition(Context()) ? 20016678 : 20016675));
    AddNachweisHeadline2(GetResText(1330));
    NachweiseStahlQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad, aIR);
    // The bolt rows hang on the bolt's own shear utilisation and not on a direction: with 0 both
    // are dropped, also the one with lever arm.
    if (aIR.betaVLoadScrew != 0) {
        NachweisSchraubeV(aLoadSuffix, aLoad);
        NachweisSchraubeVHebelarm(aLoadSuffix, aLoad);
    }
    NachweisBiegungQEVy(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    if (aAnchor) {
        // Either record will do, the plain pry-out or the one with reinforcement; NachweisPryoutY
        // is called once even if both were performed.
        if (IsPerformed(aAnchor->FQuerYPryout.get()) ||
            IsPerformed(aAnchor->FQuerYPryoutWithReinforcement.get()))
            NachweisPryoutY(aAnchorSuffix, aAnchor);
        if (IsPerformed(aAnchor->FQuerXPryout.get())) NachweisPryoutX(aAnchorSuffix, aAnchor);
    }
    NachweiseBetonQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}

void TDataModulReport_AS5216::BuildNachweiseInteraktion(const QString& aAnchorSuffix,
                                                        const QString& aLoadSuffix,
                                                        const TAnchorLoadAS5216* aAnchor,
                                                        const TCustomDesignLoadEN1992_4* aLoad,
                                                        const TInteraktionResultEN1992_4& aIR) {
    AddNachweisHeadline1(GetResText(20016674));
    AddNachweisHeadline2(QString());
    // The two pointers are converted to bool parameters here, so a null record switches off its
    // lines. The last argument, false, means that a concrete group without interaction gets no
    // line in this module.
    AddInteraktionsZeilen(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad, aIR, false);
}

// Decides which concrete rows under tension both modules print. It may also write a row itself, so
// it should be called once per tree.
TDataModulReportEN1992_4Family::TensionConcreteRows
TDataModulReportEN1992_4Family::ConcreteTensionRows(const QString& aSuffix,
                                                    const TCustomAnchorLoadEN1992_4& aAnchor) {
    // A performed rebar check replaces all other concrete rows: it is written at once, and the
    // returned flag tells the caller to stop.
    if (aAnchor.FZugBetonversagenRebar && aAnchor.FZugBetonversagenRebar->FNWGefuehrt) {
        NachweisRebarTailN(aSuffix, &aAnchor);
        return {true, false, false};
    }
    // If the reinforcement governs, its rows are printed, else the cone rows; the setting for
    // non-governing checks adds the other group. Reinforcement governing and setting off gives
    // {false, true, false}; not governing and setting off gives {false, false, true}; setting on
    // gives both. So at least one group is printed.
    const bool reinforcement = aAnchor.FBewehrungMassgebendN;
    const bool listed = ShowNichtMassgebendeNachweise();
    return {false, reinforcement || listed, !reinforcement || listed};
}

void TDataModulReport_AS5216::NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadAS5216* aAnchor) {
    if (!aAnchor) return;
    const TensionConcreteRows rows = ConcreteTensionRows(aSuffix, *aAnchor);
    // The rebar row has already been added by ConcreteTensionRows, so nothing may follow it.
    if (rows.rebarAnchorage) return;
    NachweisHerausziehen(aSuffix, aAnchor);
    if (rows.reinforcement) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (rows.cone) {
        // Splitting belongs to the cone group in this module and is dropped together with it when
        // just the reinforcement rows are wanted.
        NachweisBetonausbruchN(aSuffix, aAnchor);
        NachweisSpaltenN(aSuffix, aAnchor);
    }
}

// Shares the row decision with the AS 5216 module but differs in order and in the splitting row,
// so a change to one of the two does not carry over to the other.
void TDataModulReport_EN1992_4::NachweiseBetonZug(const QString& aSuffix,
                                                  const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    const TensionConcreteRows rows = ConcreteTensionRows(aSuffix, *aAnchor);
    if (rows.rebarAnchorage) return;
    NachweisHerausziehen(aSuffix, aAnchor);
    // Splitting does not depend on rows.cone here; it comes before the reinforcement rows and is
    // called even when the cone row is left out.
    NachweisSpaltenN(aSuffix, aAnchor);
    if (rows.reinforcement) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (rows.cone) NachweisBetonausbruchN(aSuffix, aAnchor);
}
