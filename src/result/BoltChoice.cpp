// The bolt step: which catalog bolts suit the chosen channel, the three combos, the chosen bolt, the
// displays and the recalculation with the bolt.
#include "result/OverviewSupport.h"
#include "result/ResultOverviewForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/Utilisation.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <set>

namespace result {

namespace {

// The text serves as a key as well as a caption: FillGrades lists it, and FillLengths and
// StoreChosenScrew compare it again with the combo's current text. The combo, the filter and the
// store step agree because they all build it here.
QString gradeText(const TDBScrew& aScrew) {
    return aScrew.GetAusfuehrungAsString() + QLatin1Char(' ') + aScrew.GetGueteAsString();
}

double lengthOf(const TDBScrew* aScrew) {
    return aScrew->GetLaenge().GetValue();
}

// True for exactly these three grades. FillGrades uses it to find a non-stainless preselection and
// UpdateEdelstahlHinweis to decide on its hint, so a new stainless grade has to be added here for
// both.
bool isStainless(const TDBScrew& aScrew) {
    const TScrewGuete g = aScrew.GetGuete();
    return g == sgA4_50 || g == sgA4_70 || g == sgF4_70;
}

void setBackground(QLabel* aLabel, TResultStatus aStatus) {
    // Green is the default, so a status other than rsNotOK and rs105 is shown like a passed check.
    QColor color(170, 255, 170);
    if (aStatus == rsNotOK)
        color = QColor(255, 170, 170);
    else if (aStatus == rs105)
        color = QColor(255, 255, 170);
    QPalette palette = aLabel->palette();
    palette.setColor(QPalette::Window, color);
    aLabel->setPalette(palette);
}

// Without aRed the application's own text colour is restored instead of keeping the label's last
// one, so a label that was once red can be reused for a neutral state.
void setTextStyle(QLabel* aLabel, bool aRed, bool aBold) {
    QPalette palette = aLabel->palette();
    palette.setColor(QPalette::WindowText,
                     aRed ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    aLabel->setPalette(palette);
    QFont font = aLabel->font();
    font.setBold(aBold);
    aLabel->setFont(font);
}

// The catalog bolts in catalog order.
template <class Visit> void forEachScrew(Visit&& aVisit) {
    // With no catalog or no bolt list the visitor is not called at all; the fill methods then end
    // up with empty combos instead of an error.
    TCatalogListsAdapter* lists = overviewCatalog();
    if (!lists || !lists->Screws()) return;
    for (int i = 0; i < lists->Screws()->ItemCount(); ++i)
        if (TDBScrew* screw = lists->Screws()->GetItem(i)) aVisit(screw);
}

} // namespace

bool TErgebnisScrewList::ContainsLength(double aLength) const {
    return GetScrew(aLength) != nullptr;
}

// Lengths are compared with a tolerance because they are floating-point values; the first match in
// list order is returned, or null when no bolt has that length.
TDBScrew* TErgebnisScrewList::GetScrew(double aLength) const {
    for (TDBScrew* screw : FItems)
        if (EqualWithTolerance(lengthOf(screw), aLength)) return screw;
    return nullptr;
}

// The stable sort keeps bolts whose lengths compare equal in the order in which they were added,
// which is catalog order.
void TErgebnisScrewList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TDBScrew* a, const TDBScrew* b) { return lengthOf(a) < lengthOf(b); });
}

// The rail is looked up by the position's channel GUID on each call and not cached, so a changed
// channel takes effect at once. Null comes back without a position or rail list, and callers have
// to expect it.
TDBRail* TfrmResultOverview::positionRail() const {
    TCatalogListsAdapter* lists = overviewCatalog();
    return FPosition && lists && lists->Rails() ? lists->Rails()->GetRailByGUID(FPosition->Channel().FTyp)
                                                : nullptr;
}

TDBScrew* TfrmResultOverview::positionScrew() const {
    TCatalogListsAdapter* lists = overviewCatalog();
    return FPosition && lists && lists->Screws()
               ? lists->Screws()->GetScrewByGUID(FPosition->Channel().FScrew)
               : nullptr;
}

// A bolt must pass every check; the first failure rejects it. A true result also proves that the
// position, the catalog lists and dmZRB exist, and the visitors in the fill methods rely on this
// when they dereference FPosition and dmZRB straight after the call.
bool TfrmResultOverview::IsScrewSelectable(const TDBScrew* aScrew, const TDBRail* aRail,
                                           const TZeltorRegistry& aSettings) const {
    TCatalogListsAdapter* lists = overviewCatalog();
    if (!aScrew || !aRail || !FPosition || !lists || !dmZRB) return false;
    const TDBScrewConnectionlist* connections = lists->Connections();
    // The pointer may be null when there is no connection list; CheckConnection receives it as it
    // is, and the longitudinal check further down tests it again before use.
    const TDBScrewConnection* connection =
        connections ? connections->GetConnection(aRail->ID(), aScrew->ID()) : nullptr;
    if (!dmZRB->CheckConnection(connection)) return false;
    if (aScrew->GetVerfuegbarkeit() != svLager && !aSettings.NonLagerware) return false;
    const TParameterGeometry& geometry = FPosition->Geometry();
    if (geometry.IsKonsole()) {
        // A bracket without bolt positions has nothing to check.
        const TBracketScrewPositionList& positions = FPosition->Bracket().ScrewPositions();
        if (positions.Count() > 0) {
            // The first and last positions are taken as the outermost ones, so the list has to be
            // ordered by Fx. With Fx 20 and 180 on a bracket of Fb 200 the edge is min(20, 20) =
            // 20: a bolt of diameter 16 needs 1.2 * 16 = 19.2 and passes, one of diameter 20 needs
            // 24 and is refused.
            const double first = positions.Items(0).Fx.GetValue();
            const double last = positions.Items(positions.Count() - 1).Fx.GetValue();
            const double edge = std::min(first, FPosition->Bracket().Fb.GetValue() - last);
            const double diameter = aScrew->GetDurchmesserAsValue(aScrew->GetDurchmesser()).GetValue();
            if (LessWithTolerance(edge, 1.2 * diameter)) return false;
        }
    }
    if (!dmZRB->CheckSchraubenLaenge(aRail, aScrew, *FPosition)) return false;
    const TParameterChannelLoad& loads = FPosition->Loads();
    if (!aScrew->CheckDynamic(loads.FDynamischeBelastung)) return false;
    const TLoadList* loadList = loads.LoadList();
    // One flag for longitudinal load under the current design-load setting feeds the bolt,
    // connection and seismic checks below, so the three judge the same load case.
    const bool h = loadList && loadList->HasLaengslast(loads.FBemessungslasten);
    if (!aScrew->CheckLaengskraft(h, loads.FSeismicKategorieType == seikCDEF)) return false;
    if (connection && !connection->CheckLaengskraft(h)) return false;
    // A missing connection list rejects the bolt here, so the fire check below is reached only
    // with a list.
    if (!connections ||
        !connections->CheckSeismic(FPosition->ProductMode(), loads.FSeismicKategorieType, aScrew, aRail, h))
        return false;
    return TPreCalculation::CheckBrandbeanspruchung(FPosition->ProductMode(), connections,
                                                    loads.FFeuerwiderstandsdauer, aRail, aScrew);
}

void TfrmResultOverview::FillBoltChoice() {
    // Zero and the empty text mean that there is no earlier bolt to keep. The stored bolt is read
    // before the combos are filled, because StoreChosenScrew overwrites it at the end.
    double d = 0, l = 0;
    QString g;
    if (TDBScrew* screw = positionScrew()) {
        d = screw->GetDurchmesserAsValue(screw->GetDurchmesser()).GetValue();
        g = gradeText(*screw);
        l = lengthOf(screw);
    }
    // The three fills form a chain: each returns the text it selected, and that text filters the
    // next combo. Changing the order would filter grades or lengths by a stale selection.
    const QString diameter = FillDiameters(d);
    const QString grade = FillGrades(g, diameter);
    FillLengths(l, grade, diameter);
    for (QWidget* combo : {static_cast<QWidget*>(cbxErgebnisDurchmesser),
                           static_cast<QWidget*>(cbxErgebnisGuete), static_cast<QWidget*>(cbxErgebnisLaenge)})
        combo->update();
    // The stored bolt must be renewed before the hint is updated, since UpdateSchraubenHinweis
    // looks up the bolt through the position.
    StoreChosenScrew();
    UpdateSchraubenHinweis();
}

QString TfrmResultOverview::FillDiameters(double d) {
    liSchraubenauswahlHinweis->hide();
    TDBRail* rail = positionRail();
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    // The set removes duplicate diameters and sorts them ascending, so index 0 in the combo is the
    // smallest diameter and the last index the largest.
    std::set<double> numbers;
    forEachScrew([&](TDBScrew* screw) {
        if (!IsScrewSelectable(screw, rail, settings)) return;
        if (!TPreCalculation::CheckAchsabstaendeSchrauben(rail, screw, *FPosition)) {
            liSchraubenauswahlHinweis->show();
            return;
        }
        if (!dmZRB->CheckSchraubenLaenge(rail, screw, *FPosition)) return;
        numbers.insert(dmZRB->Catalog()->GetScrewDiameterValue(screw));
    });
    cbxErgebnisDurchmesser->beginUpdate();
    cbxErgebnisDurchmesser->clear();
    // The text must equal what GetDurchmesser gives for the same bolts, because FillGrades,
    // FillLengths and StoreChosenScrew filter by comparing the two. The rounded number is the
    // item's data, by which the rail's default diameter is found.
    for (double n : numbers)
        cbxErgebnisDurchmesser->addItem(QStringLiteral("M") + platform::FloatToStr(n), int(std::lround(n)));
    cbxErgebnisDurchmesser->endUpdate();
    // Past this point at least one bolt was selectable, which also guarantees that FPosition is
    // set for the lines below.
    if (numbers.empty()) return QString();
    int index = 0;
    if (IsEN1992_4_2018Mode(FPosition->ProductMode()) &&
        FPosition->Loads().FFeuerwiderstandsdauer != fwdNone) {
        index = cbxErgebnisDurchmesser->count() - 1;
        // Overwriting d makes the lookup of the own diameter below land on the same entry, so
        // under fire the largest diameter wins over the stored one. With 10, 12 and 16 in the set,
        // index becomes 2 and d becomes 16.
        d = *numbers.rbegin();
    } else if (rail) {
        const int wanted = cbxErgebnisDurchmesser->findData(rail->GetDefaultSchraubendurchmesser());
        if (wanted >= 0) index = wanted;
    }
    // Outside the fire case the stored bolt's diameter takes precedence over the rail's default,
    // and the smallest diameter remains when neither is in the list.
    if (d != 0) {
        const int own = cbxErgebnisDurchmesser->findText(QStringLiteral("M") + platform::FloatToStr(d));
        if (own >= 0) index = own;
    }
    cbxErgebnisDurchmesser->setItemIndexSilently(index);
    return cbxErgebnisDurchmesser->currentText();
}

QString TfrmResultOverview::FillGrades(const QString& g, const QString& aDiameterText) {
    TDBRail* rail = positionRail();
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    QStringList grades;
    QString preferred;
    forEachScrew([&](TDBScrew* screw) {
        if (screw->GetDurchmesser() != aDiameterText || !IsScrewSelectable(screw, rail, settings) ||
            !dmZRB->CheckSchraubenLaenge(rail, screw, *FPosition))
            return;
        const QString text = gradeText(*screw);
        if (!grades.contains(text)) grades << text;
        // For a rail of material rmst the lowest non-stainless grade text is remembered as the
        // preselection. This comparison is case-sensitive while the list is sorted without regard
        // to case, so the index is looked up after sorting and not assumed to be the first.
        if (rail && rail->GetMaterial() == rmst && !isStainless(*screw) &&
            (preferred.isEmpty() || text < preferred))
            preferred = text;
    });
    std::sort(grades.begin(), grades.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    cbxErgebnisGuete->beginUpdate();
    cbxErgebnisGuete->clear();
    cbxErgebnisGuete->addItems(grades);
    cbxErgebnisGuete->endUpdate();
    if (grades.isEmpty()) return QString();
    int index = 0;
    if (!preferred.isEmpty()) index = std::max(0, int(grades.indexOf(preferred)));
    // The grade handed in as g beats the preferred one, which beats the first entry.
    // BoltChoiceChange passes an empty g after a change of diameter, so the preselection is then
    // made afresh.
    if (!g.isEmpty() && grades.contains(g)) index = int(grades.indexOf(g));
    cbxErgebnisGuete->setItemIndexSilently(index);
    return cbxErgebnisGuete->currentText();
}

void TfrmResultOverview::FillLengths(double l, const QString& aGradeText, const QString& aDiameterText) {
    TDBRail* rail = positionRail();
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    FErgebnisScrews.Clear();
    forEachScrew([&](TDBScrew* screw) {
        if (screw->GetDurchmesser() != aDiameterText || gradeText(*screw) != aGradeText ||
            !IsScrewSelectable(screw, rail, settings) ||
            !dmZRB->CheckSchraubenLaenge(rail, screw, *FPosition))
            return;
        // One bolt per length is kept, the first in catalog order; others of equal length add no
        // second entry to the combo.
        if (!FErgebnisScrews.ContainsLength(lengthOf(screw))) FErgebnisScrews.Add(screw);
    });
    FErgebnisScrews.Sort();
    cbxErgebnisLaenge->beginUpdate();
    cbxErgebnisLaenge->clear();
    const bool imperial = FPosition->ProductMode() == pmUSA_imperial;
    for (int i = 0; i < FErgebnisScrews.Count(); ++i) {
        TDBScrew* screw = FErgebnisScrews[i];
        const XLengthRecord length = screw->GetLaenge();
        const QString shown = length.AsString(true, true, false);
        // Imperial mode puts the millimetre value first and the bolt's own length text in
        // parentheses.
        const QString text =
            imperial
                ? platform::Format(QStringLiteral("%s (%s)"),
                                   {length.ConvertedValueAsString(OwnCustomUnits::lu_mm, true, true), shown})
                : shown;
        // The item carries the address of the catalog's bolt as an integer, and carriedScrew turns
        // it back into a pointer. It is usable only as long as the catalog keeps that bolt alive.
        cbxErgebnisLaenge->addItem(text, QVariant::fromValue(quintptr(screw)));
    }
    cbxErgebnisLaenge->endUpdate();
    // With no bolts the index is -1; carriedScrew then gives null and StoreChosenScrew leaves the
    // position without a bolt. Otherwise the shortest length is selected unless the length l is
    // still on offer.
    int index = FErgebnisScrews.Count() > 0 ? 0 : -1;
    if (l != 0)
        if (TDBScrew* kept = FErgebnisScrews.GetScrew(l)) {
            const int found = cbxErgebnisLaenge->findData(QVariant::fromValue(quintptr(kept)));
            if (found >= 0) index = found;
        }
    cbxErgebnisLaenge->setItemIndexSilently(index);
}

static TDBScrew* carriedScrew(const kit::ListCombo* aCombo) {
    return aCombo->currentIndex() < 0 ? nullptr
                                      : reinterpret_cast<TDBScrew*>(aCombo->currentData().value<quintptr>());
}

void TfrmResultOverview::StoreChosenScrew() {
    if (!FPosition) return;
    QString& chosen = FPosition->Channel().FScrew;
    // Clearing comes first, so an incomplete choice or one without a match leaves an empty GUID
    // instead of the former bolt.
    chosen.clear();
    const TDBScrew* carried = carriedScrew(cbxErgebnisLaenge);
    if (cbxErgebnisDurchmesser->currentIndex() < 0 || cbxErgebnisGuete->currentIndex() < 0 || !carried)
        return;
    TDBRail* rail = positionRail();
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    const QString diameter = cbxErgebnisDurchmesser->currentText(), grade = cbxErgebnisGuete->currentText();
    // The bolt is searched again by diameter, grade and length instead of taking the carried
    // pointer. If several bolts share all three, the stored GUID can belong to another bolt than
    // the one the combo carries.
    forEachScrew([&](TDBScrew* screw) {
        if (screw->GetDurchmesser() == diameter && gradeText(*screw) == grade &&
            EqualWithTolerance(lengthOf(screw), lengthOf(carried)) &&
            IsScrewSelectable(screw, rail, settings))
            chosen = screw->GUID(); // the last match wins
    });
}

void TfrmResultOverview::BoltChoiceChange(int aTag) {
    try {
        // The length is read before the refills, because FillLengths clears the combo that carries
        // the bolt. It is then passed on so that the same length stays selected where the new list
        // still has it.
        const TDBScrew* before = carriedScrew(cbxErgebnisLaenge);
        const double length = before ? lengthOf(before) : 0;
        // Tag 10001 refills grades and lengths, 10003 the lengths alone; with another tag the
        // lists stay as they are and the selection is just stored.
        if (aTag == 10001) {
            const QString grade = FillGrades(QString(), cbxErgebnisDurchmesser->currentText());
            FillLengths(length, grade, cbxErgebnisDurchmesser->currentText());
        } else if (aTag == 10003) {
            FillLengths(length, cbxErgebnisGuete->currentText(), cbxErgebnisDurchmesser->currentText());
        }
        for (QWidget* combo :
             {static_cast<QWidget*>(cbxErgebnisDurchmesser), static_cast<QWidget*>(cbxErgebnisGuete),
              static_cast<QWidget*>(cbxErgebnisLaenge)})
            combo->update();
        StoreChosenScrew();
        UpdateSchraubeAnzeige();
        UpdateVerfuegbarkeit();
        UpdateEdelstahlHinweis();
        // The recalculation comes last since it copies the GUID that StoreChosenScrew has written.
        // An exception in an earlier step ends in the dialog below and skips it.
        RecalcWithScrew();
    } catch (const Exception& e) {
        platform::DialogService::instance().showError(e.message());
    } catch (const std::exception& e) {
        platform::DialogService::instance().showError(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmResultOverview::UpdateSchieneAnzeige() {
    TDBRail* rail = positionRail();
    TCatalogListsAdapter* lists = overviewCatalog();
    if (!rail || !lists) return;
    lblErgebnisSchieneAnzeige->setText(
        TPreCalculation::GetRailNameShort(lists->RailsLengths(), *FPosition, userHefInfo(*FPosition, rail)));
    const TParameterResult* r = channelResult();
    TResultStatus status = r ? r->GetStatus(false, FPosition->ProductMode()) : rsOK_;
    // A nonzero code from the last calculation overrides the result's own status, so the label
    // turns red even if the stored result would pass. UpdateSchraubeColor follows the same rule.
    if (FLastCalcCode != 0) status = rsNotOK;
    setBackground(lblErgebnisSchieneAnzeige, status);
}

void TfrmResultOverview::UpdateSchraubeColor() {
    const TParameterResult* r = channelResult();
    TResultStatus status = r && FPosition ? r->GetStatus(true, FPosition->ProductMode()) : rsOK_;
    if (FLastCalcCode != 0) status = rsNotOK;
    setBackground(lblErgebnisSchraubeAnzeige, status);
}

void TfrmResultOverview::UpdateSchraubeAnzeige() {
    if (const TDBScrew* screw = positionScrew()) {
        lblErgebnisSchraubeAnzeige->setText(screw->GetBezeichnungLong());
        UpdateVerfuegbarkeit();
    }
}

void TfrmResultOverview::UpdateVerfuegbarkeit() {
    if (const TDBScrew* screw = positionScrew())
        liSchraubenauswahl42->setCaption(GetResText(screw->GetVerfuegbarkeit() == svLager ? 1063 : 1064));
}

void TfrmResultOverview::UpdateEdelstahlHinweis() {
    const TDBScrew* screw = positionScrew();
    const TDBRail* rail = positionRail();
    // The hint needs both conditions, a rail of material rmst and a stainless bolt; in any other
    // case text, style and visibility are reset so that nothing remains from an earlier bolt.
    if (screw && rail && rail->GetMaterial() == rmst && isStainless(*screw)) {
        lblHinweis->setText(GetResText(1634));
        setTextStyle(lblHinweis, true, true);
        lblHinweis->show();
    } else {
        lblHinweis->clear();
        setTextStyle(lblHinweis, false, false);
        lblHinweis->hide();
    }
}

void TfrmResultOverview::UpdateSchraubenHinweis() {
    lcMain->beginUpdate();
    lblSchraubenauswahlHinweis->clear();
    setTextStyle(lblSchraubenauswahlHinweis, false, false);
    liSchraubenauswahlHinweis->hide();
    QString h;
    const TProductMode mode = FPosition ? FPosition->ProductMode() : pmEurope;
    const TDBScrew* screw = positionScrew();
    const TLoadList* loads = FPosition ? FPosition->Loads().LoadList() : nullptr;
    // This first text ends with its own line break and append adds another, so a following hint is
    // set off by a blank line. Mode pmEN1992_4 gets no text for this case.
    if (loads && loads->HasLaengslast(FPosition->Loads().FBemessungslasten) && screw &&
        screw->GetIsKerbzahnSchraube()) {
        if (mode == pmUSA_imperial || mode == pmUSA_metric || mode == pmCanada)
            h = GetResText(1769) + kCRLF;
        else if (mode != pmEN1992_4)
            h = GetResText(1645) + kCRLF;
    }
    auto append = [&h](const QString& aText) { h = h.isEmpty() ? aText : h + kCRLF + aText; };
    if (const TDBRail* rail = positionRail(); rail && rail->GetAnkertyp() == atRT)
        append(GetResText(20000336));
    if (FPosition && IsEN1992_4_2018Mode(mode) && FPosition->Loads().FFeuerwiderstandsdauer != fwdNone)
        append(GetResText(20000836));
    if (!h.isEmpty()) {
        lblSchraubenauswahlHinweis->setText(h);
        setTextStyle(lblSchraubenauswahlHinweis, true, false);
        liSchraubenauswahlHinweis->show();
    }
    lcMain->endUpdate();
}

void TfrmResultOverview::RecalcWithScrew() {
    FErgebnisTyp = etSchieneSchraube;
    if (!FPosition || FCalculating) return;
    TResultList& results = FPosition->Result().ResultList();
    // The bolt GUID is removed from all results before the chosen channel's result receives it, so
    // no other channel keeps a bolt from an earlier run.
    for (int i = 0; i < results.Count(); ++i)
        results[i]->FScrewGUID.clear();
    TParameterResult* r = channelResult();
    if (!r) return;
    r->Clear();
    // Set after Clear, so that the reset cannot remove it again.
    r->FScrewGUID = FPosition->Channel().FScrew;
    startCalculation(results.GetResultIDByChannelGUID(FPosition->Channel().FTyp));
}

} // namespace result
