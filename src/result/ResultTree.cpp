// The result tree: channel nodes, load-position groups, cell texts, styles, expand/collapse and focus.
#include "result/OverviewSupport.h"
#include "result/ResultOverviewForm.h"
#include "result/ResultRows.h"

#include "calculation/CalcThread.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterResult.h"
#include "model/Utilisation.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "ui/kit/TreeList.h"

#include <QStandardItem>

#include <cmath>

namespace result {

namespace {

// Only the hardest message decides. A list without one, or whose hardest message is of a milder
// type than the two error types, counts as plausible.
bool isError(const TPlausibilityList& aList) {
    const TPlausibility* hardest = aList.GetHardestPlausibility();
    return hardest && (hardest->Typ() == ptLokalError || hardest->Typ() == ptGlobalError);
}

} // namespace

QString auslastungText(double aValue) {
    // This catches both infinities before any arithmetic. The value -1 means "not available" and
    // becomes a dash.
    if (std::isinf(aValue)) return QStringLiteral("∞");
    if (EqualWithTolerance(aValue, -1)) return QStringLiteral("-");
    // Clear of a rounding tie every correct rounding to hundredths agrees with Format's, so the text is
    // written directly; near a tie (and for huge or undefined values) Format decides.
    const double hundredths = std::fabs(aValue) * 100;
    // The negated comparison is also true for NaN, which then goes to Format. A value of 0.125
    // gives 12.5 hundredths, a tie, and goes there too, whereas 12.34 gives 1234 and is written
    // directly.
    if (!(hundredths < 1e9) || std::fabs(hundredths - std::floor(hundredths) - 0.5) < 1e-6)
        return platform::Format(QStringLiteral("%.2f %%"), {aValue});
    const long long n = std::llround(hundredths);
    // The sign depends on the rounded number: -0.001 gives n = 0 and so "0.00 %" without a minus.
    QString text = aValue < 0 && n > 0 ? QStringLiteral("-") : QString();
    // The two decimals are written digit by digit so that a zero is kept: n = 507 gives 5, the
    // separator, 0 and 7.
    text += QString::number(n / 100) + platform::FormatSettings::current().DecimalSeparator +
            QLatin1Char(char('0' + n % 100 / 10)) + QLatin1Char(char('0' + n % 10)) + QStringLiteral(" %");
    return text;
}

// Gives nullptr when there is no data module or its catalogue is of another class. AddRailNode
// then carries on without rail and screw.
TCatalogListsAdapter* overviewCatalog() {
    return dmZRB ? dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
}

// The rail may be null, and the struct only borrows the pointer.
TUserHefInfo userHefInfo(const TZRBPosition& aPosition, TDBRail* aRail) {
    TUserHefInfo info;
    info.IsChecked = aPosition.Einstellungen().FIsUserhef;
    info.hef = aPosition.Einstellungen().FUserhef;
    info.IsEinzelSchiene = aPosition.Channel().FEinzelSchiene;
    info.Rail = aRail;
    return info;
}

// Bracket loads are looked at first, but a negative answer there does not end the search: the load
// list is still asked. Without a load list the result is false.
bool hasLongitudinalLoad(const TZRBPosition& aPosition) {
    const TParameterGeometry& g = aPosition.Geometry();
    if (g.IsKonsole() && aPosition.Bracket().HasLaengslast(g.FChannelPosition == cpTwoRailsBracket))
        return true;
    const TLoadList* loads = aPosition.Loads().LoadList();
    return loads && loads->HasLaengslast(aPosition.Loads().FBemessungslasten);
}

// The approval text of a channel node.
static QString zulassungOf(const TZRBPosition& aPosition, const TDBRail* aRail, const TDBScrew* aScrew,
                           const TUserHefInfo& aHef) {
    // The rules below overwrite z one after another, so the last one that applies wins and their
    // order matters. Once a later rule has put W in, nothing restores the approval name.
    const QString W = GetResText(20000476);
    const TProductMode mode = aPosition.ProductMode();
    const TChannelPosition cp = aPosition.Geometry().FChannelPosition;
    const bool qev = cp == cpTopOfSlabBracket_QEV || cp == cpGeneralBracket_QEV;
    // A rail or screw that was not found counts as neither toothed nor gripping, which leads to
    // the stricter result under longitudinal load.
    const bool toothed = aRail && aRail->GetIsZahnSchiene();
    const bool boltGrips = aScrew && (aScrew->GetIsKerbzahnSchraube() || aScrew->GetIsZahnSchraube());
    const bool longitudinal = hasLongitudinalLoad(aPosition);
    const bool shortAnchors = TPreCalculation::IsKurzeAnker(aRail, mode, aHef);
    const bool normalConcrete = aPosition.Material().IsNormalBeton();
    QString z;
    auto shortAndQEV = [&](bool aCovered) {
        if (shortAnchors && !aCovered) z = W;
        if (qev) z = W;
    };
    switch (mode) {
    case pmEurope:
    case pmHongKong:
        z = W;
        break;
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        // Canada starts with an empty text, so its cell stays empty unless one of the following
        // rules sets W.
        z = mode == pmCanada ? QString() : QStringLiteral("ICC-ESR");
        if (longitudinal && !toothed && !boltGrips) z = W;
        // Short anchors keep the approval only if the catalogue rail carries the flag for the
        // concrete in use. Without a rail there is no flag to rely on, so W is set.
        if (shortAnchors && !(aRail && (normalConcrete ? aRail->GetUSZulassungKurzeAnker()
                                                       : aRail->GetUSZulassungKurzeAnker_SLWC())))
            z = W;
        if (toothed && !(aRail && aRail->GetUSZulassungZahnschiene())) z = W;
        if (qev) z = W;
        break;
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        z = QStringLiteral("ETA");
        // Under longitudinal load a toothed rail or gripping bolt is not enough by itself:
        // FIsTR17080 must be set as well, otherwise W replaces the approval.
        if (IsEN1992_4_2018Mode(mode) && longitudinal) {
            if (!toothed && !boltGrips)
                z = W;
            else if (!aPosition.Laengszug().FIsTR17080)
                z = W;
        }
        shortAndQEV(aRail && (normalConcrete ? aRail->GetETAZulassungKurzeAnker()
                                             : aRail->GetETAZulassungKurzeAnker_Leichtbeton()));
        break;
    default:
        break; // pmEN1992_4: none
    }
    // This stands after the switch so that it applies to every mode, including the default branch,
    // whose text is empty up to here.
    if ((aRail && (aRail->GetIsGeeignetFuerRebarTails() || aRail->GetAnkertyp() == atRT)) ||
        cp == cpTwoRailsBracket || cp == cpTwoRailsEqualLoads)
        z = W;
    return z;
}

// Null has two causes, no position or a family of None. AddLaststellung treats both alike and adds
// no groups.
const TResultRowBuilder* TfrmResultOverview::rowBuilder() const {
    return FPosition ? RowBuilderOf(RowFamilyOf(FPosition->ProductMode())) : nullptr;
}

// Builds one channel with everything below it. The node and its payload come first because the
// children need the node as parent, and the channel's own cells are filled at the end, when notes
// and approval are known. The early return stands before beginUpdate, so the update calls stay
// paired.
QStandardItem* TfrmResultOverview::AddRailNode(TParameterResult* aResult) {
    if (!aResult || !FPosition) return nullptr;
    tlResults->beginUpdate();
    QStandardItem* node = tlResults->addNode(nullptr, {});
    FTreeListResults.push_back(std::make_unique<TTreeListResult>());
    // Adding the children grows the vector, but that moves only the unique_ptrs. The payload
    // itself stays where it is, so this pointer and the address stored in the cell remain valid.
    TTreeListResult* payload = FTreeListResults.back().get();
    tlResults->setCell(node, tlcObject, QVariant::fromValue(qulonglong(quintptr(payload))));

    TCatalogListsAdapter* lists = overviewCatalog();
    TDBRail* rail = lists && lists->Rails() ? lists->Rails()->GetRailByGUID(aResult->FRailGUID) : nullptr;
    TDBScrew* screw =
        lists && lists->Screws() ? lists->Screws()->GetScrewByGUID(aResult->FScrewGUID) : nullptr;
    const TUserHefInfo hef = userHefInfo(*FPosition, rail);
    const TProductMode mode = FPosition->ProductMode();
    const TParameterChannel& ch = FPosition->Channel();
    const bool rebarTails = rail && rail->GetIsGeeignetFuerRebarTails();
    const int anchors =
        TPreCalculation::GetAnkerAnzahl(rail, lists ? lists->RailsLengths() : nullptr, ch.FChannelLength,
                                        mode, ch.FLaenge, ch.FUserAnkeranzahl, ch.FAnkeranzahl);
    payload->Bezeichnung = TPreCalculation::GetRailNameShort(ch.FLaenge.GetValue(), anchors, mode, rebarTails,
                                                             FPosition->Geometry().FC1_1Schiene.GetValue(),
                                                             hef, FPosition->Geometry().FChannelPosition);

    if (isError(aResult->PlausibilityList())) {
        // The value -1 shows as a dash, no child rows are built, and IsPlausibel stays false,
        // which keeps focusChanged from selecting this channel.
        payload->Auslastung = payload->MaxAuslastung = -1;
        payload->IsPlausibel = false;
    } else {
        // This maximum is handed down to all rows below as MaxAuslastung. A row is governing when
        // its own utilisation equals it.
        const double q = aResult->GetMaxAuslastung(true, mode);
        payload->Auslastung = payload->MaxAuslastung = q;
        payload->IsPlausibel = true;
        if (FPosition->Geometry().FChannelPosition == cpTwoRailsBracket) {
            const QString rail = GetResText(1004);
            // Each rail shows the maximum of its own list but is measured against the maximum q of
            // the whole channel, so normally just the decisive rail is marked as governing.
            QStandardItem* r1 = AddTreeNode(node, rail + QStringLiteral(" 1"), q, QString(),
                                            aResult->LaststellungsList().GetMaxAuslastung(true));
            QStandardItem* r2 = AddTreeNode(node, rail + QStringLiteral(" 2"), q, QString(),
                                            aResult->LaststellungsList2().GetMaxAuslastung(true));
            AddLaststellung(r1, aResult->LaststellungsList(), q);
            AddLaststellung(r2, aResult->LaststellungsList2(), q);
        } else {
            AddLaststellung(node, aResult->LaststellungsList(), q);
        }
    }

    QStringList notes;
    const TPlausibilityList& messages = aResult->PlausibilityList();
    for (int i = 0; i < messages.Count(); ++i)
        notes << QStringLiteral(" - ") + messages.Items(i)->AsString(true);
    payload->Hinweise = notes.join(kCRLF);
    // The rebar-tail text follows the last message after a space, or stands alone when there are
    // no messages.
    if (rebarTails)
        payload->Hinweise = payload->Hinweise.isEmpty()
                                ? GetResText(20000439)
                                : payload->Hinweise + QLatin1Char(' ') + GetResText(20000439);
    payload->Zulassung = zulassungOf(*FPosition, rail, screw, hef);
    // The GUID from the result is the fallback when the catalogue has no such rail. A non-empty
    // Rail is how focusChanged recognises a channel node.
    payload->Rail = rail ? rail->GUID() : aResult->FRailGUID;

    tlResults->setCell(node, tlcBezeichnung, payload->Bezeichnung);
    SetAuslastungCell(node, payload->Auslastung);
    tlResults->setCell(node, tlcZulassung, payload->Zulassung);
    tlResults->setCell(node, tlcHinweise, payload->Hinweise);
    tlResults->endUpdate();
    BestFitColumns();
    return node;
}

QStandardItem* TfrmResultOverview::AddTreeNode(QStandardItem* aParent, const QString& aBezeichnung,
                                               double aMaxAuslastung, const QString& aHinweise,
                                               double aAuslastung) {
    // Rail stays empty and IsPlausibel false for these rows, so a focus on one of them is resolved
    // through its ancestors.
    FTreeListResults.push_back(std::make_unique<TTreeListResult>());
    TTreeListResult* payload = FTreeListResults.back().get();
    payload->Bezeichnung = aBezeichnung;
    payload->Auslastung = aAuslastung;
    payload->MaxAuslastung = aMaxAuslastung;
    payload->Hinweise = aHinweise;
    // Every cell in one go, the payload too: every cell written afterwards would signal the view once more.
    return tlResults->addNodeValues(aParent, {aBezeichnung, auslastungText(aAuslastung), QVariant(),
                                              aHinweise, QVariant::fromValue(qulonglong(quintptr(payload)))});
}

// Changes the shown text only. A caller that also needs styling and expanding to follow must call
// SetNodeAuslastung too.
void TfrmResultOverview::SetAuslastungCell(QStandardItem* aNode, double aValue) {
    tlResults->setCell(aNode, tlcAuslastung, auslastungText(aValue));
}

void TfrmResultOverview::SetNodeAuslastung(QStandardItem* aNode, double aValue) {
    if (TTreeListResult* payload = GetNodeResult(aNode)) payload->Auslastung = aValue;
}

// Reverses the address stored in the object cell. A null node, a cell that holds no number and an
// address of 0 all give nullptr. The result is valid only as long as FTreeListResults keeps the
// payload.
TTreeListResult* TfrmResultOverview::GetNodeResult(const QStandardItem* aNode) const {
    const QVariant value = aNode ? tlResults->cell(aNode, tlcObject) : QVariant();
    bool ok = false;
    const qulonglong address = value.toULongLong(&ok);
    return ok && address ? reinterpret_cast<TTreeListResult*>(quintptr(address)) : nullptr;
}

QString TfrmResultOverview::GetNachweisText(const QString& aSym1, const QString& aUnit1, double aValue1,
                                            const QString& aSym2, double aValue2, const QString& aUnit2) {
    // Equality counts as fulfilled. The unrounded values are compared, so 10.001 against 10 prints
    // "10.00 > 10.00".
    const QString pattern = aValue1 <= aValue2 ? QStringLiteral("%s = %.2f %s ≤ %s = %.2f %s")
                                               : QStringLiteral("%s = %.2f %s > %s = %.2f %s");
    return platform::Format(pattern, {aSym1, aValue1, aUnit1, aSym2, aValue2, aUnit2});
}

QString TfrmResultOverview::GetNachweisTextUS(const QString& aSym1, const QString& aUnit1, double aValue1,
                                              const QString& aSym2, double aValue2, const QString& aUnit2,
                                              double aPrecision) {
    // Only a precision of exactly 0 selects whole numbers. Any other value gives three decimals
    // and is not itself used as a number of decimals.
    const QString number = aPrecision == 0 ? QStringLiteral("%.0f") : QStringLiteral("%.3f");
    const QString pattern = QStringLiteral("%s = ") + number + QStringLiteral(" %s ") +
                            (aValue1 <= aValue2 ? QStringLiteral("≤") : QStringLiteral(">")) +
                            QStringLiteral(" %s = ") + number + QStringLiteral(" %s");
    return platform::Format(pattern, {aSym1, aValue1, aUnit1, aSym2, aValue2, aUnit2});
}

QString TfrmResultOverview::GetFireSuffix() const {
    return FPosition && FPosition->Loads().FFeuerwiderstandsdauer != fwdNone ? QStringLiteral(",fi")
                                                                             : QString();
}

QString TfrmResultOverview::GetSeismicPrefix() const {
    if (!FPosition || FPosition->Loads().FSeismicType == seiNone) return QString();
    // The factor passes through Format to take the current decimal separator. The trailing space
    // lets the resistance symbol follow directly.
    return platform::Format(QStringLiteral("%.2f \u0387 "), {0.75});
}

void TfrmResultOverview::AddLaststellung(QStandardItem* aParent, const TLaststellungList& aList,
                                         double aMaxAuslastung) {
    // Only the load position with the largest utilisation is shown, not the whole list.
    const TResultRowBuilder* builder = rowBuilder();
    TCustomLaststellung* ls = aList.GetMaxLaststellung(true);
    if (!builder || !ls) return;
    // One group node; it shows the largest utilisation its rows return, at least 0.
    auto group = [&](int aText, const auto& aLoads, auto aAddRows) {
        // The group must exist before its rows, which take it as parent, so it starts at -1 and
        // gets its real value after the loop. A group without loads ends at 0 and shows "0.00 %",
        // not a dash.
        QStandardItem* node = AddTreeNode(aParent, GetResText(aText), aMaxAuslastung, QString(), -1);
        double m = 0;
        // A null entry is skipped but keeps its index, so the numbers in the captions match the
        // positions in the list.
        for (int i = 0; i < aLoads.Count(); ++i)
            if (const auto* load = aLoads[i])
                m = LargerOf(m, (builder->*aAddRows)(*this, node, i, RebarTailsPerformed(*load),
                                                     aMaxAuslastung, *ls, *load));
        SetAuslastungCell(node, m);
        SetNodeAuslastung(node, m);
    };
    // The anchors come first, which makes their group the first child. The member pointers refer
    // to virtual methods, so the override of the family's builder runs.
    group(1217, ls->Ankerlasten(), &TResultRowBuilder::AddAnkerlast);
    group(1218, ls->Bemessungslasten(), &TResultRowBuilder::AddBemessungslast);
}

void TfrmResultOverview::ClearTree() {
    // This removes the nodes only. Their payloads stay in FTreeListResults, so addresses taken
    // earlier still point to live objects.
    tlResults->clear();
}

void TfrmResultOverview::SelectNode(QStandardItem* aNode) {
    tlResults->setFocusedNode(aNode);
}

void TfrmResultOverview::BestFitColumns() {
    tlResults->bestFitColumns({int(tlcBezeichnung), int(tlcAuslastung), int(tlcZulassung)});
}

void TfrmResultOverview::ExpandMassgebend() {
    // Visits the whole tree, including children of nodes that are not expanded. A node with a
    // payload below the maximum is left as it is, so one that was already open stays open.
    std::function<void(QStandardItem*)> walk = [&](QStandardItem* node) {
        if (const TTreeListResult* payload = GetNodeResult(node)) {
            if (EqualWithTolerance(payload->Auslastung, payload->MaxAuslastung)) tlResults->expandNode(node);
        } else {
            tlResults->collapseNode(node);
        }
        for (int i = 0; i < node->rowCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < tlResults->rootCount(); ++i)
        walk(tlResults->root(i));
    BestFitColumns();
}

void TfrmResultOverview::CollapseAll() {
    tlResults->collapseAllNodes();
    BestFitColumns();
}

QString TfrmResultOverview::ContentStyle(const QStandardItem* aNode, int aColumn) const {
    // Selection goes before everything else and replaces the colours of the utilisation.
    const QModelIndex index = tlResults->indexOf(aNode);
    if (index.isValid() && tlResults->selectionModel() && tlResults->selectionModel()->isSelected(index))
        return QStringLiteral("sSelection");
    const TTreeListResult* payload = GetNodeResult(aNode);
    if (!payload) return QString();
    const double a = payload->Auslastung;
    // The test for a positive maximum keeps failed channels (-1 against -1) and unloaded ones (0
    // against 0) from being marked as governing.
    const bool governing = EqualWithTolerance(a, payload->MaxAuslastung) && payload->MaxAuslastung > 0;
    switch (aColumn) {
    case tlcBezeichnung:
        return governing ? QStringLiteral("sBold") : QString();
    case tlcAuslastung: {
        if (EqualWithTolerance(a, -1)) return QString();
        if (a > -1 && a <= 100) return governing ? QStringLiteral("sOKBold") : QStringLiteral("sOK");
        // With a limit of 105 a utilisation of 103 is pending; with any other limit it is an
        // error. What is left after this line, infinity included, is an error.
        if (FLimit == 105 && a > 100 && a <= 105) return QStringLiteral("sPending");
        return QStringLiteral("sError");
    }
    case tlcHinweise:
        // This reads the shown text and not the payload, so the cell must have been written before
        // the note is styled.
        return tlResults->cellText(aNode, tlcAuslastung) == QLatin1String("-") ? QStringLiteral("sError")
                                                                               : QString();
    default:
        return QString();
    }
}

void TfrmResultOverview::focusChanged(QStandardItem* aCurrent) {
    if (!aCurrent || !GetNodeResult(aCurrent)) return;
    // Climbs from the focused row to the nearest node with a rail. That node ends the walk even if
    // the channel is not plausible or an optimisation is running, in which case nothing is
    // selected.
    for (QStandardItem* node = aCurrent; node; node = node->parent()) {
        const TTreeListResult* payload = GetNodeResult(node);
        if (!payload || payload->Rail.isEmpty()) continue;
        if (payload->IsPlausibel && FOptimierung.Running == osOff && OnSelectChannel)
            OnSelectChannel(payload->Rail);
        return;
    }
}

void TfrmResultOverview::markChannelFailed(QStandardItem* aNode, int32_t aCode) {
    TTreeListResult* payload = GetNodeResult(aNode);
    if (!payload) return;
    QString text;
    GetCalcErrorText(aCode, text);
    // Both values are set so that none of the old maximum remains in the comparisons of
    // ContentStyle and ExpandMassgebend.
    payload->Auslastung = payload->MaxAuslastung = -1;
    payload->Hinweise = platform::Format(QStringLiteral("%s: %s"), {GetResText(1191), text});
    SetAuslastungCell(aNode, -1);
    tlResults->setCell(aNode, tlcHinweise, payload->Hinweise);
    // Without this the check rows of the earlier result would remain below a channel that shows a
    // dash. Their payloads stay owned by the form.
    aNode->removeRows(0, aNode->rowCount());
}

} // namespace result
