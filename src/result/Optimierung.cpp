// The edge-distance optimisation: one edge (and its opposite) moves trial by trial towards the utilisation
// limit; each trial recalculates the channel and the message handler decides the next one.
#include "result/OverviewSupport.h"
#include "result/ResultOverviewForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/CheckPlausibility.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterResult.h"
#include "model/Utilisation.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"
#include "platform/DialogService.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/TreeList.h"

#include <QStandardItem>

#include <algorithm>

namespace result {

namespace {

// Bounds the odUp search: optimierungCalcReady counts each accepted upward trial in Counter and at
// 100 returns the edge to StartC, so a climb by the smallest step cannot run on without end.
constexpr int kMaxUpwardSteps = 100;

TBauteilrand opposite(TBauteilrand aRand) {
    switch (aRand) {
    case brC11:
        return brC12;
    case brC12:
        return brC11;
    case brC21:
        return brC22;
    default:
        return brC21;
    }
}

// Inches with three decimals where the edges are shown in inches.
bool showsInches(TProductMode aMode) {
    return aMode == pmUSA_imperial || aMode == pmEN1992_4;
}

// Every code but those shown in inches rounds its steps to whole millimetres.
bool roundsToWholeNumbers(TProductMode aMode) {
    return !showsInches(aMode);
}

void checkAllPlausibilities(TCheckPlausibility& aChecker, TZRBPosition& aPosition) {
    TCatalogListsAdapter* lists = overviewCatalog();
    if (!lists) return;
    aChecker.CheckPlausibilities(lists->Rails(), lists->RailsLengths(), lists->Screws(), lists->Connections(),
                                 aPosition);
}

} // namespace

// Guards the accessors below: edgeValue and setEdgeValue dereference FPosition unchecked, so a
// caller asks here first or knows that a position is set.
bool TfrmResultOverview::hasEdge(TBauteilrand aRand) const {
    if (!FPosition) return false;
    const TParameterGeometry& g = FPosition->Geometry();
    switch (aRand) {
    case brC11:
        return g.FHasC1_1;
    case brC12:
        return g.FHasC1_2;
    case brC21:
        return g.FHasC2_1;
    default:
        return g.FHasC2_2;
    }
}

double TfrmResultOverview::edgeValue(TBauteilrand aRand) const {
    const TParameterGeometry& g = FPosition->Geometry();
    switch (aRand) {
    case brC11:
        return g.FC1_1Schiene.GetValue();
    case brC12:
        return g.FC1_2Schiene.GetValue();
    case brC21:
        return g.FC2_1Schiene.GetValue();
    default:
        return g.FC2_2Schiene.GetValue();
    }
}

void TfrmResultOverview::setEdgeValue(TBauteilrand aRand, double aValue) {
    TParameterGeometry& g = FPosition->Geometry();
    switch (aRand) {
    case brC11:
        g.FC1_1Schiene.SetValueInGlobalUnit(aValue, false);
        break;
    case brC12:
        g.FC1_2Schiene.SetValueInGlobalUnit(aValue, false);
        break;
    case brC21:
        g.FC2_1Schiene.SetValueInGlobalUnit(aValue, false);
        break;
    default:
        g.FC2_2Schiene.SetValueInGlobalUnit(aValue, false);
        break;
    }
}

// Moves the edge in FOptimierung.Rand by aDelta and a present opposite edge by the same amount the
// other way, which keeps their sum constant. With 80 and 120, a delta of -40 gives 40 and 160.
// Rand has to be set before the call.
void TfrmResultOverview::shiftEdges(double aDelta) {
    const TBauteilrand e = FOptimierung.Rand, p = opposite(e);
    setEdgeValue(e, edgeValue(e) + aDelta);
    if (hasEdge(p)) setEdgeValue(p, edgeValue(p) - aDelta);
}

double TfrmResultOverview::GetMinStep() const {
    return FPosition && FPosition->ProductMode() == pmUSA_imperial ? 1.0 / 16 : 1.0;
}

// Keeps halved steps on the grid of the product mode. In sixteenths 2.7 becomes 43.2, is rounded
// to 43 and gives 2.6875; this branch also serves a missing position.
double TfrmResultOverview::RoundStep(double x) const {
    if (FPosition && roundsToWholeNumbers(FPosition->ProductMode())) return double(platform::Round(x));
    return double(platform::Round(x * 16)) / 16;
}

int TfrmResultOverview::GetLimit() const {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    return settings.Auslastung105 ? 105 : 100;
}

void TfrmResultOverview::UpdateOptimierungBar() {
    struct Edge {
        TBauteilrand rand;
        const char* name;
        kit::Action* action;
        kit::BarLabel* label;
    };
    // The last row has no label, so the loop below writes its value into the button's own caption,
    // for example "c2,2 = 80 mm"; the other three buttons carry just the name and leave the value
    // to the label.
    const Edge edges[] = {{brC11, "c1,1", actOptimierungC11, beiOptimierungC11},
                          {brC12, "c1,2", actOptimierungC12, beiOptimierungC12},
                          {brC21, "c2,1", actOptimierungC21, beiOptimierungC21},
                          {brC22, "c2,2", actOptimierungC22, nullptr}};
    const bool inches = FPosition && showsInches(FPosition->ProductMode());
    for (const Edge& edge : edges) {
        const QString name = QLatin1String(edge.name);
        const bool present = hasEdge(edge.rand);
        const QString caption = present ? platform::Format(name + (inches ? QStringLiteral(" = %.3f in")
                                                                          : QStringLiteral(" = %.0f mm")),
                                                           {edgeValue(edge.rand)})
                                        : name;
        edge.action->setEnabled(present && !FCalculating);
        if (edge.label) {
            edge.label->setEnabled(present);
            edge.label->setCaption(caption);
            edge.action->setCaption(name);
        } else {
            edge.action->setCaption(caption);
        }
    }
    actOptimizeBack->setEnabled(FBackAllowed && !FCalculating);
}

// Picks the direction, stores the starting values and makes the first trial. From there each
// successful calculation comes back through WMCalcReady to optimierungCalcReady, until Running is
// osFinalizing and the last result has come in.
void TfrmResultOverview::StartOptimierung(TBauteilrand aRand) {
    if (!hasEdge(aRand) || FOptimierung.Running != osOff || FCalculating) return;
    TParameterResult* result = channelResult();
    if (!result) return; // nothing to optimise against
    FOptimierung.Running = osOn;
    FOptimierung.Counter = 0;
    FOptimierung.Result = result;
    const double u = result->GetMaxAuslastung(false, FPosition->ProductMode());
    FOptimierung.LastAuslastung = u;
    const double e = edgeValue(aRand);
    // Within the limit there is room to move inwards, so the search starts with a coarse step of
    // half the distance: 80 gives 40. Above the limit it moves outwards by the smallest step.
    if (FLimit >= u) {
        FOptimierung.Direction = odDown;
        FOptimierung.Delta = RoundStep(e / 2);
    } else {
        FOptimierung.Direction = odUp;
        FOptimierung.Delta = GetMinStep();
    }
    FOptimierung.StartC = e;
    FOptimierung.SummeC = hasEdge(opposite(aRand)) ? e + edgeValue(opposite(aRand)) : e;
    FOptimierung.Rand = aRand;
    OptimizeStep(aRand);
}

void TfrmResultOverview::OptimizeStep(TBauteilrand aRand) {
    FBackAllowed = true;
    actOptimizeBack->setEnabled(true);
    FOptimierung.Rand = aRand;
    TOptimierung& o = FOptimierung;
    // The shift comes first in every call, also in the finalising one. That is why
    // optimierungCalcReady moves the edge one step too far back before a finalising call.
    shiftEdges(o.Direction == odDown ? -o.Delta : o.Delta);
    o.CurrentC = edgeValue(aRand);
    UpdateOptimierungBar();
    const TBauteilrand p = opposite(aRand);
    // An implausible trial is taken back before it is calculated: the edge returns by one Delta,
    // at most to StartC, and Delta is halved for the next trial. From 40 with Delta 20 an
    // implausible 20 returns to 40 with Delta 10. If the step was already the smallest, the
    // position reached is calculated as the final one.
    while (HasPlausibilityError()) {
        const double e = o.Direction == odDown ? std::min(o.StartC, edgeValue(aRand) + o.Delta)
                                               : std::max(o.StartC, edgeValue(aRand) - o.Delta);
        setEdgeValue(aRand, e);
        if (hasEdge(p)) setEdgeValue(p, o.SummeC - e);
        o.CurrentC = e;
        if (o.Delta <= GetMinStep()) {
            o.Delta = GetMinStep();
            o.Running = osFinalizing;
        } else {
            o.Delta = RoundStep(o.Delta / 2);
        }
        // Back at the start the search ends there, plausible or not.
        if (EqualWithTolerance(e, o.StartC)) {
            o.Running = osFinalizing;
            break;
        }
    }
    UpdateOptimierungBar();
    // Recalculates just the position's channel. When the calculation does not start, no completion
    // message will follow, so Running has to be reset here or later searches would be refused.
    if (!startCalculation(
            FPosition->Result().ResultList().GetResultIDByChannelGUID(FPosition->Channel().FTyp)))
        o.Running = osOff;
}

// Reruns the check for the current edges and writes its findings into the search's own result,
// replacing the previous trial's list. Only ptLokalError and ptGlobalError count; without result,
// position or catalog the trial is accepted.
bool TfrmResultOverview::HasPlausibilityError() {
    TParameterResult* result = FOptimierung.Result;
    TCatalogListsAdapter* lists = overviewCatalog();
    if (!result || !FPosition || !lists || !lists->Rails()) return false;
    TCheckPlausibility checker;
    result->PlausibilityList().Clear();
    checker.CheckPlausibility(lists->Rails()->GetRailByGUID(FPosition->Channel().FTyp), lists->RailsLengths(),
                              lists->Screws(), lists->Connections(), *FPosition, *result);
    const TPlausibility* hardest = result->PlausibilityList().GetHardestPlausibility();
    return hardest && (hardest->Typ() == ptLokalError || hardest->Typ() == ptGlobalError);
}

void TfrmResultOverview::optimierungCalcReady() {
    TOptimierung& o = FOptimierung;
    o.Result = channelResult();
    if (o.Running == osFinalizing || !o.Result) {
        optimierungFinalized();
        return;
    }
    const double L = GetLimit();
    const double u = o.Result->GetMaxAuslastung(false, FPosition->ProductMode());
    const double minStep = GetMinStep();
    if (o.Direction == odUp) {
        const TCustomLaststellung* ls = o.Result->GetMaxLaststellung(true);
        const double edgeUtilisation = ls ? ls->GetMaxAuslastungBetonRand() : 0;
        // Another step up is worthwhile while the utilisation is over the limit, has not risen
        // since the last trial, and edgeUtilisation itself is over the limit. A missing
        // Laststellung counts as 0 and so ends the climb.
        if (u > L && u <= o.LastAuslastung && edgeUtilisation > L && o.Counter < kMaxUpwardSteps) {
            ++o.Counter;
            o.LastAuslastung = u;
        } else if (o.Counter < kMaxUpwardSteps) {
            // OptimizeStep adds one minStep again. With steps of 1 and the edge at 57, -1 leads to
            // 57 once more, while a trial worse than the last gets -2 and ends at 56, the previous
            // position.
            shiftEdges(u <= o.LastAuslastung ? -minStep : -2 * minStep);
            o.Running = osFinalizing;
        } else {
            // One step below StartC, so that the shift in OptimizeStep lands exactly on the
            // starting edges.
            setEdgeValue(o.Rand, o.StartC - minStep);
            if (hasEdge(opposite(o.Rand))) setEdgeValue(opposite(o.Rand), o.SummeC - o.StartC + minStep);
            o.Running = osFinalizing;
        }
    } else if (u <= L) {
        o.Delta = std::max(minStep, RoundStep(o.Delta / 2));
    } else if (o.Delta != minStep) {
        shiftEdges(o.Delta); // back to the last trial within the limit
        o.Delta = std::max(minStep, RoundStep(o.Delta / 2));
    } else {
        // The smallest step crossed the limit: two steps out and the one step in that OptimizeStep
        // makes leave the edge at the position before it, which is then calculated as the final
        // one.
        shiftEdges(2 * minStep);
        o.Running = osFinalizing;
    }
    OptimizeStep(o.Rand);
}

void TfrmResultOverview::optimierungFinalized() {
    TOptimierung& o = FOptimierung;
    o.Result = channelResult();
    checkAllPlausibilities(*FPlausibility, *FPosition);
    CloseProgress();
    FLastCalcCode = 0;
    if (o.Result && o.Result->GetMaxAuslastung(false, FPosition->ProductMode()) > GetLimit())
        platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(),
                                                       GetResText(1623), platform::dbOK, platform::dbOK);
    // Off before startCalculation, since WMCalcReady would otherwise treat the next completion as
    // another trial.
    o.Running = osOff;
    if (FPosition->Channel().FEinzelSchiene) {
        showSingleResultTree(o.Result);
        if (isVisible()) raise();
        UpdateOptimierungBar();
        SetControlsEnabled(true);
    } else {
        startCalculation(-1);
    }
}

// Both edges return to their starting values, the opposite one from SummeC - StartC, so the failed
// trial does not stay in the position. FLastCalcCode and the marked node still report the failure.
void TfrmResultOverview::endOptimierungFailed(int32_t aCode) {
    TOptimierung& o = FOptimierung;
    setEdgeValue(o.Rand, o.StartC);
    if (hasEdge(opposite(o.Rand))) setEdgeValue(opposite(o.Rand), o.SummeC - o.StartC);
    o.Running = osOff;
    CloseProgress();
    SetControlsEnabled(true);
    UpdateOptimierungBar();
    FLastCalcCode = aCode;
    showCalcError(aCode);
    // The result holds the failed trial: its channel node shows the failure.
    for (int i = 0; i < tlResults->rootCount(); ++i) {
        QStandardItem* node = tlResults->root(i);
        const TTreeListResult* payload = GetNodeResult(node);
        if (payload && payload->Rail == FPosition->Channel().FTyp) markChannelFailed(node, aCode);
    }
}

// Goes back to the edges that Init copied, so it undoes the searches since then together, not just
// the last one.
void TfrmResultOverview::actOptimizeBackExecute() {
    if (!FPosition || FCalculating || FOptimierung.Running != osOff) return;
    TParameterGeometry& g = FPosition->Geometry();
    g.FC1_1Schiene.SetValueInGlobalUnit(FOriginEdges.c11.GetValue(), false);
    g.FC1_2Schiene.SetValueInGlobalUnit(FOriginEdges.c12.GetValue(), false);
    g.FC2_1Schiene.SetValueInGlobalUnit(FOriginEdges.c21.GetValue(), false);
    g.FC2_2Schiene.SetValueInGlobalUnit(FOriginEdges.c22.GetValue(), false);
    checkAllPlausibilities(*FPlausibility, *FPosition);
    TResultList& results = FPosition->Result().ResultList();
    for (int i = 0; i < results.Count(); ++i)
        results[i]->FScrewGUID.clear();
    startCalculation(-1);
}

} // namespace result
