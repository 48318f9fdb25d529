// The main window's side of a calculation: the candidate channels, the plausibility message under the
// drawing, the calculation request, its completion and the result overview with its callbacks.
#include "shell/FastriMain.h"
#include "shell/ShellPosition.h"
#include "shell/ZRBResultForm.h"

#include "calculation/CalcThread.h"
#include "calculation/CatalogDataOfCode.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/CheckPlausibility.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "foundation/GetResources.h"
#include "input/EdgeDistancePage.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "result/ResultOverview.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"
#include "ui/kit/WinColor.h"

#include <QTextEdit>

namespace shell {

namespace {

// Text ids handed to GetResText. The first goes into the hint box when there is no channel to
// calculate; the second introduces a failed calculation's message.
constexpr int32_t kNoCandidateText = 20000834;
constexpr int32_t kCalcErrorText = 1191;
constexpr int32_t kProgressCaption = 400008;
constexpr int32_t kProgressLabel = 400043;
// The error value of a result that is not calculated for its local error.
constexpr int32_t kLocalErrorValue = 8;

const QColor kHintColour = kit::winColor(kit::kWinGreen);
const QColor kErrorColour = kit::winColor(kit::kWinRed);

// Looks the list up through the current position on each call, so a reference taken from here
// belongs to that position only and must not be carried over to another one.
TResultList& results() {
    return currentPosition().Result().ResultList();
}

// A result without messages yields ptNone, so callers can compare types without a null check.
TPlausibilityType hardestType(const TParameterResult& aResult) {
    const TPlausibility* hardest = aResult.PlausibilityList().GetHardestPlausibility();
    return hardest ? hardest->Typ() : ptNone;
}

// Only the hardest message decides. A result with hints alone, or with no message, counts as free
// of errors.
bool hasError(const TParameterResult& aResult) {
    const TPlausibilityType type = hardestType(aResult);
    return type == ptLokalError || type == ptGlobalError;
}

// pmEN1992_4 offers every channel.
bool shownForCode(const TDBRail& aRail, TProductMode aMode) {
    return aMode == pmEN1992_4 || aRail.IsOfferedFor(aMode);
}

// The codes whose candidates need fatigue data of their own.
bool checksFatigueData(TProductMode aMode) {
    return aMode == pmEurope || aMode == pmHongKong || aMode == pmAustralia || IsEN1992_4_2018Mode(aMode);
}

// The data record depends on the design code: the US record is asked when there is one, otherwise
// the EU record. A channel with neither counts as not allowing seismic loads.
bool allowsSeismicLoads(const TDBRail& aRail, TProductMode aMode) {
    const precalc::RailData data = precalc::railData(aMode, &aRail);
    if (data.us) return data.us->GetSeismicLoads();
    return data.eu && data.eu->GetSeismicLoads();
}

// Read from the settings on every call, so a changed option takes effect with the next overview
// that is opened. The value is in percent, 105 or 100.
double utilisationLimit() {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    return settings.Auslastung105 ? 105.0 : 100.0;
}

// The colour is set through the palette and so applies to the whole box. It stays until the next
// call, which is why callers pass a colour even with an empty text.
void setHinweise(QTextEdit& aBox, const QString& aText, const QColor& aColour) {
    QPalette palette = aBox.palette();
    palette.setColor(QPalette::Text, aColour);
    aBox.setPalette(palette);
    aBox.setPlainText(aText);
}

} // namespace

// ---- candidates and plausibility ----

bool TFastriMainForm::IsCandidateChannel(const TDBRail& aRail, const TZRBPosition& aPosition) {
    // Each test below can only exclude the channel; it is a candidate when none of them does.
    // Nothing is written to the position, so the tests can run for any channel in any order.
    const TProductMode mode = aPosition.ProductMode();
    const TParameterChannelLoad& loads = aPosition.Loads();
    if (!shownForCode(aRail, mode)) return false;
    if (aRail.GetMaterial() != aPosition.Channel().FRailMaterial) return false;
    // For codes with fatigue data of their own the channel's dynamic flag is not enough: the data
    // record for the code must exist and its DeltaNRksoo must be above 0. Other codes skip this
    // block.
    if (loads.FDynamischeBelastung && checksFatigueData(mode)) {
        if (!aRail.GetIsDynamic()) return false;
        const TCustomDBRailData_EU* data = precalc::railData(mode, &aRail).eu;
        if (!data || !(data->GetDeltaNRksoo() > 0)) return false;
    }
    // In contrast to the block above, this applies under every design code, but only while the
    // simplified verification is switched off.
    if (loads.FDynamischeBelastung && !loads.FIsVereinfachterNachweis &&
        !aRail.GetIsDynamicGenaueresVerfahren())
        return false;
    // Channels with atS anchors are offered only while FIsUserhef is set in the position's
    // settings.
    if (aRail.GetAnkertyp() == atS && !aPosition.Einstellungen().FIsUserhef) return false;
    // pmEN1992_4 is exempt, so under that code the channel's seismic flag is not asked for at all.
    if (loads.FSeismicKategorieType == seikCDEF && mode != pmEN1992_4 && !allowsSeismicLoads(aRail, mode))
        return false;
    if (input::IsQEVBracket(aPosition.Geometry().FChannelPosition) && !aRail.GetIsQEVSchiene()) return false;
    return true;
}

// The list is emptied first, so each way out leaves either fresh entries or an empty list, never a
// mix with results of earlier inputs. New entries carry only the channel's GUID; messages come
// with CheckPlausibility and values with the calculation.
void TFastriMainForm::CreateResults() {
    TZRBPosition& position = currentPosition();
    TResultList& list = position.Result().ResultList();
    list.Clear();
    const TParameterChannel& channel = position.Channel();
    if (channel.FEinzelSchiene) {
        // A fixed channel is entered without the candidate tests. Whether it suits the position is
        // left to the plausibility rules.
        list.NewResult()->FRailGUID = channel.FTyp;
        return;
    }
    const TCatalogListsAdapter* catalog = input::CatalogLists();
    const TDBRailsList* rails = catalog ? catalog->Rails() : nullptr;
    // Without a catalog the list stays empty, which Calc answers with the no-candidate text.
    if (!rails) return;
    for (int i = 0; i < rails->ItemCount(); ++i) {
        const TDBRail* rail = rails->GetItem(i);
        if (IsCandidateChannel(*rail, position)) list.NewResult()->FRailGUID = rail->GUID();
    }
}

void TFastriMainForm::CheckPlausibility() {
    TZRBPosition& position = currentPosition();
    const TCatalogListsAdapter* catalog = input::CatalogLists();
    // The rules run first because everything below reads the messages they leave on the results. A
    // missing catalog is passed on as null lists.
    FPlausibility->CheckPlausibilities(
        catalog ? catalog->Rails() : nullptr, catalog ? catalog->RailsLengths() : nullptr,
        catalog ? catalog->Screws() : nullptr, catalog ? catalog->Connections() : nullptr, position);
    const TParameterChannel& channel = position.Channel();
    const TPlausibility* message = nullptr;
    if (channel.FEinzelSchiene) {
        const TParameterResult* chosen = position.Result().ResultList().GetResultByChannelGUID(channel.FTyp);
        // With no result for the fixed channel there is nothing to judge, and the text already in
        // the box stays.
        if (!chosen) return;
        const TPlausibilityList& list = chosen->PlausibilityList();
        message = list.Count() == 1 ? list.Items(0) : list.GetHardestPlausibility();
    } else {
        // Among many candidates a message is shown only if it concerns them as a whole: first a
        // global one, then one that all results share. When neither exists, the null pointer
        // empties the box.
        message = GetHardestPlausibility();
        if (!message) message = GetCommonPlausibility();
    }
    SetPlausibilityText(message);
}

TPlausibility* TFastriMainForm::GetHardestPlausibility() const {
    const TResultList& list = results();
    TPlausibility* kept = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        TPlausibility* hardest = list[i]->PlausibilityList().GetHardestPlausibility();
        // The strict comparison keeps the first of equally hard messages, so the order of the
        // result list decides between them.
        if (hardest && (!kept || hardest->Typ() > kept->Typ())) kept = hardest;
    }
    // The type is tested after the search, not during it: if the hardest message of all is a local
    // one, the answer is null even when a softer global message exists.
    if (kept && (kept->Typ() == ptGlobalHinweis || kept->Typ() == ptGlobalError)) return kept;
    return nullptr;
}

// Searching the first result's messages is enough, since a shared code must occur there too.
// Example: with results carrying A and B, B, and B and C, A is counted once and passed over, B
// reaches 3 of 3 and is returned.
TPlausibility* TFastriMainForm::GetCommonPlausibility() const {
    const TResultList& list = results();
    if (list.Count() == 0 || !list[0]) return nullptr;
    const TPlausibilityList& first = list[0]->PlausibilityList();
    for (int m = 0; m < first.Count(); ++m) {
        TPlausibility* message = first.Items(m);
        // Starts at 1 for the first result itself, so with a single result its first message is
        // returned at once.
        int count = 1;
        for (int i = 1; i < list.Count(); ++i) {
            const TPlausibilityList& other = list[i]->PlausibilityList();
            for (int k = 0; k < other.Count(); ++k)
                if (other.Items(k)->Code() == message->Code()) ++count;
        }
        if (count == list.Count()) return message;
    }
    return nullptr;
}

void TFastriMainForm::SetPlausibilityText(const TPlausibility* aPlausibility) {
    if (!aPlausibility) {
        setHinweise(*redtHinweise, QString(), Qt::black);
        return;
    }
    // Types other than the four hints and errors below keep black.
    QColor colour = Qt::black;
    switch (aPlausibility->Typ()) {
    case ptLokalHinweis:
    case ptGlobalHinweis:
        colour = kHintColour;
        break;
    case ptLokalError:
    case ptGlobalError:
        colour = kErrorColour;
        break;
    default:
        break;
    }
    setHinweise(*redtHinweise, aPlausibility->AsString(currentPosition().Channel().FEinzelSchiene), colour);
}

// Needs the messages of a preceding CheckPlausibility. One global error forbids the calculation
// for all results, while local errors only take out their own result. Example: 2 local errors
// among 5 results leave 3 to calculate; 5 among 5 leave none.
bool TFastriMainForm::CanCalc() {
    const TResultList& list = results();
    int withLocalError = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TPlausibilityType type = hardestType(*list[i]);
        // Leaves at once, so results ahead of this one may already be marked while later ones are
        // not.
        if (type == ptGlobalError) return false;
        if (type == ptLokalError) {
            list[i]->FErrorValue = kLocalErrorValue;
            ++withLocalError;
        }
    }
    // An empty list gives 0 against 0 and therefore false; Calc tells this case apart afterwards
    // by the count.
    return withLocalError != list.Count();
}

void TFastriMainForm::SetFirstPlausibleRail() {
    const TResultList& list = results();
    if (list.Count() == 0) return;
    TParameterChannel& channel = currentPosition().Channel();
    // The first result is the fallback for when every one has an error. The loop replaces it with
    // the first result that has no message or whose hardest one is a hint. An empty list leaves
    // the channel as it was.
    channel.FTyp = list[0]->FRailGUID;
    for (int i = 0; i < list.Count(); ++i) {
        const TPlausibility* hardest = list[i]->PlausibilityList().GetHardestPlausibility();
        if (!hardest || hardest->Typ() == ptLokalHinweis || hardest->Typ() == ptGlobalHinweis) {
            channel.FTyp = list[i]->FRailGUID;
            return;
        }
    }
}

void TFastriMainForm::SelectBestChannel() {
    TZRBPosition& position = currentPosition();
    const TResultList& list = position.Result().ResultList();
    QString best = position.Channel().FTyp;
    // A chosen channel that was not calculated for its error gives way to the first one that was, so the
    // overview and the result panel start on a result even when no utilisation is above 0.
    const TParameterResult* chosen = list.GetResultByChannelGUID(best);
    // False also when the chosen channel is not in the list; it then stays chosen unless a
    // utilisation above 0 and within the limit is found.
    bool keptHasNoResult = chosen && hasError(*chosen);
    double bestValue = 0;
    for (int i = 0; i < list.Count(); ++i) {
        if (hasError(*list[i])) continue;
        if (keptHasNoResult) {
            best = list[i]->FRailGUID;
            keptHasNoResult = false;
        }
        const double utilisation = list[i]->GetMaxAuslastung(false, position.ProductMode());
        // The highest utilisation within the limit wins, and the first of equal ones. Example: of
        // 62, 97 and 103 the channel with 97 is taken, since 103 is over the limit.
        if (utilisation > bestValue && utilisation <= 100.0) {
            best = list[i]->FRailGUID;
            bestValue = utilisation;
        }
    }
    position.Channel().FTyp = best;
}

// ---- the calculation request and its completion ----

void TFastriMainForm::Calc() {
    // Taking the focus to the ribbon lets an editor with an unfinished entry run its focus-out
    // handling before the position's values are read below.
    rsbMain->setFocus();
    FErgebnisTyp = etSchiene;
    // An existing list is reused without testing the catalog again; only an empty list leads to a
    // rebuild.
    if (results().Count() == 0) CreateResults();
    // Must precede CanCalc, which judges the results by the messages written here.
    CheckPlausibility();
    if (CanCalc()) {
        // The thread works on the current position itself, so the user must not change inputs
        // meanwhile. Every way out has to enable the window again: CalcDone after a successful
        // start, the two branches below otherwise.
        setEnabled(false);
        FFormProgress->setWindowTitle(GetResText(kProgressCaption));
        FFormProgress->SetLabelCaption(GetResText(kProgressLabel));
        FFormProgress->SetProgressMin(0);
        FFormProgress->SetProgressMax(100);
        FFormProgress->SetProgressMarquee(true);
        FFormProgress->lcMain->setLook(lcMain->look());
        bool started = false;
        try {
            FFormProgress->show();
            FFormProgress->repaint();
            const TResultList& list = results();
            // Screws of an earlier calculation are removed before the thread starts, while nothing
            // else is working on the results.
            for (int i = 0; i < list.Count(); ++i)
                list[i]->FScrewGUID.clear();
            // The window handle is where the thread reports its end; that message leads to
            // CalcDone. Since the thread frees itself, this has to be set before Start, and the
            // pointer is no longer usable afterwards.
            auto* thread = new TCalcThread(&currentPosition(), -1, Handle());
            thread->SetFreeOnTerminate(true);
            FCalcThread = thread;
            started = thread->Start();
        } catch (...) {
            // Undoes the waiting state before the exception travels on, as no completion message
            // can be relied on here.
            FCalcThread = nullptr;
            FFormProgress->close();
            setEnabled(true);
            throw;
        }
        // A refused start posts no completion (and has freed the thread): the window must not stay disabled.
        if (!started) {
            FCalcThread = nullptr;
            FFormProgress->close();
            setEnabled(true);
        }
    } else if (results().Count() == 0) {
        // Replaces the text CheckPlausibility has just set. An overview would have no rows to
        // explain the refusal.
        setHinweise(*redtHinweise, GetResText(kNoCandidateText), kErrorColour);
    } else {
        // Results exist but may not be calculated: the overview opens with calculation switched
        // off and shows them with their messages.
        OpenResultOverview(etGlobalError, false, [this](result::IResultOverview& aOverview) {
            TResultList& list = results();
            if (currentPosition().Channel().FEinzelSchiene)
                aOverview.UpdateTree(list.Count() > 0 ? list[0] : static_cast<TParameterResult*>(nullptr));
            else
                aOverview.UpdateTree(&list, currentPosition().Channel().FTyp);
        });
    }
}

void TFastriMainForm::CalcDone(intptr_t aResultCode) {
    // Comes before the error message and the overview, both of which wait for the user; the main
    // window must be usable again on either path.
    setEnabled(true);
    FFormProgress->close();
    FCalcThread = nullptr; // it has freed itself
    // A failed calculation ends here: the error text is shown, no overview opens and the chosen
    // channel is left alone.
    if (aResultCode != CalcCodeDone) {
        QString codeText;
        GetCalcErrorText(int32_t(aResultCode), codeText);
        platform::DialogService::instance().showError(
            platform::Format(QStringLiteral("%s: %s"), {GetResText(kCalcErrorText), codeText}));
        return;
    }
    ExpandResultGroupSilently();
    // Renews the messages that the channel choice and the plausibility loop below read.
    CheckPlausibility();
    // A position that already has a screw keeps its channel. The automatic choice is for positions
    // without one, such as after ResultOverviewSelectChannel has cleared it for a different
    // channel.
    if (currentPosition().Channel().FScrew.isEmpty()) SelectBestChannel();
    // Results that every candidate's messages reject offer nothing to go on with: the overview only shows
    // them.
    const TResultList& list = results();
    bool anyPlausible = false;
    for (int i = 0; i < list.Count() && !anyPlausible; ++i)
        anyPlausible = !hasError(*list[i]);
    // With at least one result free of errors the overview gets the requested kind; otherwise it
    // gets the kind for errors, and the same flag switches its calculation off.
    const TErgebnisTyp kind = anyPlausible ? FErgebnisTyp : etGlobalError;
    // The completion is no change notification: what a result enables (print, the result panel's buttons)
    // follows here, also when the overview was left before a bolt calculation.
    const auto showNewState = [this] {
        UpdateResult();
        UpdateVisibilities();
    };
    // The overview is modal, so the new state is shown after it closes. It is shown as well when
    // opening raises, before the exception goes on.
    try {
        OpenResultOverview(kind, anyPlausible, [this](result::IResultOverview& aOverview) {
            aOverview.UpdateTree(&results(), currentPosition().Channel().FTyp);
        });
    } catch (...) {
        showNewState();
        throw;
    }
    showNewState();
}

void TFastriMainForm::CalcChannel() {
    FErgebnisTyp = etSchiene;
    Calc();
}

void TFastriMainForm::ShowResultOverview() {
    // The kind is kept in the field as well as passed on, because ResultOverviewCalcReadyAll
    // connects the open overview again with the field's value.
    FErgebnisTyp = etSchieneSchraube;
    OpenResultOverview(etSchieneSchraube, true, [this](result::IResultOverview& aOverview) {
        // Shows the chosen channel's existing result without calculating; the lookup may find none
        // and then passes null.
        aOverview.UpdateTree(results().GetResultByChannelGUID(currentPosition().Channel().FTyp));
    });
}

void TFastriMainForm::UpdateResult() {
    if (auto* panel = dynamic_cast<TfrmZRBResult*>(FFormResult.get())) panel->UpdateResult();
}

// ---- the result overview ----

void TFastriMainForm::OpenResultOverview(TErgebnisTyp aKind, bool aCanCalc,
                                         const std::function<void(result::IResultOverview&)>& aFill) {
    std::unique_ptr<result::IResultOverview> overview = result::CreateResultOverview();
    if (!overview) return;
    // Declared after the overview, so the reference goes before the overview is freed.
    struct Forget {
        // A reference to the member itself, so the destructor clears the window's field and not a
        // copy. It runs on a normal return and on an exception alike.
        result::IResultOverview*& reference;
        ~Forget() { reference = nullptr; }
    } forget{FFormResultOverview};
    FFormResultOverview = overview.get();
    // Connected before it is filled and shown, since ShowModal returns only after closing and the
    // callbacks arrive during that call.
    ConnectResultOverview(*overview, aKind, aCanCalc);
    overview->Init(utilisationLimit());
    aFill(*overview);
    overview->ShowModal();
}

// Also called for an overview that is already open, to give it a new kind and allow calculation,
// so it has to stay repeatable.
void TFastriMainForm::ConnectResultOverview(result::IResultOverview& aOverview, TErgebnisTyp aKind,
                                            bool aCanCalc) {
    aOverview.SetErgebnisTyp(aKind);
    aOverview.SetPosition(&currentPosition());
    aOverview.OnSelectChannel = [this](const QString& aGUID) { ResultOverviewSelectChannel(aGUID); };
    aOverview.OnCalcReady = [this] { ResultOverviewCalcReady(); };
    aOverview.OnCalcReadyAll = [this] { ResultOverviewCalcReadyAll(); };
    aOverview.SetCanCalc(aCanCalc);
}

void TFastriMainForm::ResultOverviewSelectChannel(const QString& aChannelGUID) {
    TZRBPosition& position = currentPosition();
    TParameterChannel& channel = position.Channel();
    // The comparison must come before the assignment below. Selecting the same channel again keeps
    // its screw; a different channel starts without one.
    if (channel.FTyp != aChannelGUID) channel.FScrew.clear();
    channel.FTyp = aChannelGUID;
    const TCatalogListsAdapter* catalog = input::CatalogLists();
    const TDBRail* rail =
        catalog && catalog->Rails() ? catalog->Rails()->GetRailByGUID(aChannelGUID) : nullptr;
    const TDBRailsLengthlist* lengths = catalog ? catalog->RailsLengths() : nullptr;
    // Only standard lengths have their anchor count looked up here. With another length type, an
    // unknown channel or no catalog, the count stays as it is.
    if (channel.FChannelLength == clStandard && rail && lengths) {
        for (int i = 0; i < lengths->ItemCount(); ++i) {
            const TDBRailsLength* row = lengths->GetItem(i);
            // The row must belong to this channel and match the length exactly. The first such row
            // triggers the calculation of the count; without one the old count remains.
            if (double(row->GetLaenge()) == channel.FLaenge.GetValue() && row->GetIDRail() == rail->ID()) {
                channel.FAnkeranzahl = TPreCalculation::GetAnkerAnzahl(
                    rail, lengths, channel.FChannelLength, position.ProductMode(), channel.FLaenge,
                    channel.FUserAnkeranzahl, channel.FAnkeranzahl);
                break;
            }
        }
    }
    if (TGraphicWindow* window = GraphicWindow()) {
        window->SetIsErgebnisGrafik(true);
        window->UpdateGraphic();
    }
}

// Brings the main window up to date while the overview is still open. The messages are renewed
// before the result panel and the visibilities, and the overview itself is not refilled.
void TFastriMainForm::ResultOverviewCalcReady() {
    ExpandResultGroupSilently();
    ReloadEdgeDistances();
    CheckPlausibility();
    UpdateResult();
    UpdateVisibilities();
}

void TFastriMainForm::ResultOverviewCalcReadyAll() {
    // The field is set only while an overview exists, so a call outside that time does nothing.
    if (!FFormResultOverview) return;
    // Calculation is allowed from here on, even if the overview was opened with it switched off.
    ConnectResultOverview(*FFormResultOverview, FErgebnisTyp, true);
    ReloadEdgeDistances();
    CheckPlausibility();
    // Refilled last, so the rows are built after the messages have been renewed.
    FFormResultOverview->UpdateTree(&results(), currentPosition().Channel().FTyp);
}

void TFastriMainForm::ExpandResultGroupSilently() {
    nbMain->expand(nbgErgebnis, false);
}

void TFastriMainForm::ReloadEdgeDistances() {
    // Goes through the interface because the concrete group's page need not offer edge distances;
    // without it nothing is reloaded.
    if (input::IEdgeDistancePage* page = input::EdgeDistancePageOf(FFormBeton.get()))
        page->InitRandabstaende();
}

} // namespace shell
