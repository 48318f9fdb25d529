/*
 * Edits the tension reinforcement of the current position through five list selectors, split
 * between a binder and a page. InitEditoren hands each combo with its item id to the binder, which
 * fills it from the position; a later selection reaches ComboBoxChange, where the id decides which
 * field is written. NotifyChange answers the id of a changed item with new visibilities, hints or
 * drawing actions. No copy of the data is kept: tensionReinforcement looks the record up again for
 * each access, and without a current position nothing is written.
 */
#include "input/EingabeBewehrungZug.h"

#include "foundation/GetResources.h"
#include "input/InputServices.h"
#include "input/ReinforcementPageSupport.h"
#include "input/ReinforcementSelectors.h"
#include "model/GraphicWindow.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/ScreenTips.h"

#include <QVBoxLayout>

namespace input {

namespace {

// Null when the data module or its current position is absent, so callers test the result first.
// The pointer leads into the position itself: writes through it change the position directly, and
// it should be fetched again rather than kept.
TParameterReinforcementTension* tensionReinforcement() {
    TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    return position ? &position->ReinforcementTension() : nullptr;
}

// A field of the tension reinforcement as an entry value; none without a current position.
template <class Field> std::optional<int> fieldOf(Field TParameterReinforcementTension::*aField) {
    const TParameterReinforcementTension* tension = tensionReinforcement();
    return tension ? std::optional<int>(int(tension->*aField)) : std::nullopt;
}

// UpdateVisibilities hides the bond region selector in the other product modes. The stored
// FVerbundbereich stays as it is while the selector is hidden.
bool showsBondRegion(TProductMode aProductMode) {
    return aProductMode == pmAustralia || IsEuropaMode(aProductMode);
}

} // namespace

// ---- binder ----

void TBewehrungZugEditoren::Init_cbBewehrungZug(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TParameterReinforcementTension* tension = tensionReinforcement();
    // The values 0 and 1 equal the list positions, and ComboBoxChange relies on that when it tests
    // itemIndex() == 1. Reordering the entries would reverse what a selection writes to FEnabled.
    BindValueSelector(aComboBox, {{GetResText(1318), 0}, {GetResText(1113), 1}},
                      tension && tension->FEnabled ? 1 : 0, TNoMatchRule::FirstEntry);
}

void TBewehrungZugEditoren::Init_cbAnzahlZug(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    BindValueSelector(aComboBox, CountPerAnchorEntries(),
                      fieldOf(&TParameterReinforcementTension::FAnzahlProBolzen), TNoMatchRule::FirstEntry);
}

void TBewehrungZugEditoren::Init_cbDurchmesserBuegelZug(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    const TParameterReinforcementTension* tension = tensionReinforcement();
    BindBarSizeSelector(aComboBox, pm, tension ? tension->Getds(pm) : LengthRecord(),
                        TNoMatchRule::FirstEntry);
}

void TBewehrungZugEditoren::Init_cbVerbundbereichZug(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    BindValueSelector(aComboBox, BondRegionEntries(),
                      fieldOf(&TParameterReinforcementTension::FVerbundbereich), TNoMatchRule::FirstEntry);
}

void TBewehrungZugEditoren::Init_cbZugBuegelForm(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    BindValueSelector(aComboBox, StirrupShapeEntries(), fieldOf(&TParameterReinforcementTension::FBuegelForm),
                      TNoMatchRule::FirstEntry);
}

void TBewehrungZugEditoren::ComboBoxChange(QObject* Sender) {
    // The base handling runs for every sender, even when the cast fails or no position exists;
    // only the writes below need both.
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    TParameterReinforcementTension* tension = tensionReinforcement();
    if (!combo || !tension) return;
    switch (combo->tag()) {
    case kAnzahlZug:
        ApplySelectedValue(combo, {&tension->FAnzahlProBolzen});
        break;
    case kDurchmesserZug:
        ApplyBarSizeToParts(combo, CurrentProductMode(), {tension});
        break;
    case kVerbundbereichZug:
        ApplySelectedValue(combo, {&tension->FVerbundbereich});
        break;
    case kBuegelFormZug:
        ApplySelectedValue(combo, {&tension->FBuegelForm});
        break;
    case kVorhandenZug: {
        // Any index other than 1 counts as not enabled. Choosing the state already stored, for
        // example index 1 while FEnabled is true, returns before MarkPositionChanged, so the
        // position is not marked for a choice that altered nothing.
        const bool enabled = combo->itemIndex() == 1;
        if (tension->FEnabled == enabled) return;
        tension->FEnabled = enabled;
        MarkPositionChanged();
        break;
    }
    default:
        break;
    }
}

// ---- page ----

TfrmEingabeBewehrungZug::TfrmEingabeBewehrungZug(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()),
      FEditoren(std::make_unique<TBewehrungZugEditoren>()) {
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    lcMain = new kit::LayoutControl(Content());
    layout->addWidget(lcMain);
    lgMain = lcMain->root();
    cbBewehrungZug = new kit::ListCombo;
    cbDurchmesserBuegelZug = new kit::ListCombo;
    cbAnzahlZug = new kit::ListCombo;
    cbVerbundbereichZug = new kit::ListCombo;
    cbZugBuegelForm = new kit::ListCombo;

    lgBewehrungZug =
        lgMain->addGroup(QStringLiteral("lgBewehrungZug"), kit::LayoutGroup::Orientation::Vertical);
    liBewehrungZug = lgBewehrungZug->addItem(QString(), cbBewehrungZug, QStringLiteral("liBewehrungZug"));
    liBewehrungZug->setCaptionVisible(false);
    // AddSelectorGroup also sets the two layout item members passed to it. LoadResourceStrings
    // later sets captions through the first of each pair, so the groups have to be built here
    // before any text is loaded.
    lgDurchmesserBuegelZug =
        AddSelectorGroup(lgMain, QStringLiteral("lgDurchmesserBuegelZug"), liDurchmesserBuegelZug1,
                         liDurchmesserBuegelZug3, QStringLiteral("ø"), cbDurchmesserBuegelZug);
    lgAnzahlZug = AddSelectorGroup(lgMain, QStringLiteral("lgAnzahlZug"), liAnzahlZug1, liAnzahlZug3,
                                   QStringLiteral("n"), cbAnzahlZug);
    lgVerbundbereichZug =
        AddSelectorGroup(lgMain, QStringLiteral("lgVerbundbereichZug"), liVerbundbereichZug1,
                         liVerbundbereichZug2, QString(), cbVerbundbereichZug);
    lgZugBuegelForm = AddSelectorGroup(lgMain, QStringLiteral("lgZugBuegelForm"), liZugBuegelForm1,
                                       liZugBuegelForm2, QString(), cbZugBuegelForm);
    lgMain->addStretch();

    stpBewehrungVorhandenZug = strMain->add(QStringLiteral("stpBewehrungVorhandenZug"),
                                            {QString(), QString(), TensionReinforcementPicture()});
    hscMain = new kit::ScreenTipController(this);
    // Linked to no tip at first, because LoadHints decides by FEnabled whether the combo gets one
    // and fills in its header and text.
    hscMain->link(nullptr, cbBewehrungZug);
}

TfrmEingabeBewehrungZug::~TfrmEingabeBewehrungZug() {
    // The binder is destroyed here, before the screen tip repository and the base class, so it
    // goes while the controls it serves still exist.
    FEditoren.reset();
}

void TfrmEingabeBewehrungZug::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    // The bindings form one layout update, and each beginUpdate needs its endUpdate.
    // NotifyChange(1) runs this method again, so every binding must cope with a combo that is
    // already filled.
    lcMain->beginUpdate();
    FEditoren->Init_cbBewehrungZug(cbBewehrungZug, kVorhandenZug);
    FEditoren->Init_cbAnzahlZug(cbAnzahlZug, kAnzahlZug);
    FEditoren->Init_cbDurchmesserBuegelZug(cbDurchmesserBuegelZug, kDurchmesserZug);
    FEditoren->Init_cbVerbundbereichZug(cbVerbundbereichZug, kVerbundbereichZug);
    FEditoren->Init_cbZugBuegelForm(cbZugBuegelForm, kBuegelFormZug);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungZug::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    liVerbundbereichZug1->setCaption(GetResText(1115));
    liDurchmesserBuegelZug1->setCaption(GetResText(1116));
    liAnzahlZug1->setCaption(GetResText(1119));
    liZugBuegelForm1->setCaption(GetResText(1607));
}

void TfrmEingabeBewehrungZug::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    TZeltorRegistry options;
    options.LoadFromRegistry();
    stpBewehrungVorhandenZug->header = GetResText(1111);
    stpBewehrungVorhandenZug->text = GetResText(1442);
    kit::setShowHint(cbBewehrungZug, options.HintsAnzeigen);
    const TParameterReinforcementTension* tension = tensionReinforcement();
    // The tip belongs to the combo only while reinforcement is enabled; otherwise the link is set
    // back to nullptr. This is why NotifyChange calls LoadHints after a change of kVorhandenZug.
    hscMain->link(tension && tension->FEnabled ? stpBewehrungVorhandenZug : nullptr, cbBewehrungZug);
}

void TfrmEingabeBewehrungZug::ControlMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // All arguments are ignored: whichever hooked control is pressed, the page activates the same
    // navigation group and zoom.
    ActivateNavBarGroup(BewehrungZug, &TGraphicWindow::ZoomBewehrungZug);
}

void TfrmEingabeBewehrungZug::NotifyChange(int aLastChangedItem) {
    // Item 1 rebinds all selectors from the position. kVorhandenZug changes which groups and hints
    // apply, while diameter, count and shape queue a drawing update followed by the zoom. The bond
    // region has no case, so its change queues no drawing action here.
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case kVorhandenZug: {
        UpdateVisibilities();
        LoadHints();
        const TParameterReinforcementTension* tension = tensionReinforcement();
        RequestTensionPresenceDrawing(tension && tension->FEnabled, [this](TGrafikUpdateAction aAction) {
            DoSetGrafikUpdateAction(aAction);
        });
        break;
    }
    case kAnzahlZug:
    case kDurchmesserZug:
    case kBuegelFormZug:
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBewehrungZug);
        break;
    default:
        break;
    }
}

void TfrmEingabeBewehrungZug::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TParameterReinforcementTension* tension = tensionReinforcement();
    // With FEnabled true in pmAustralia all four groups below are visible. With FEnabled false, or
    // without a position, none of them is, and only the selector that switches the reinforcement
    // on remains.
    const bool enabled = tension && tension->FEnabled;
    lcMain->beginUpdate();
    lgDurchmesserBuegelZug->setVisible(enabled);
    lgAnzahlZug->setVisible(enabled);
    lgZugBuegelForm->setVisible(enabled);
    lgVerbundbereichZug->setVisible(enabled && showsBondRegion(CurrentProductMode()));
    lcMain->endUpdate();
    FitParentHeight(*lcMain);
}

void TfrmEingabeBewehrungZug::InitValues() {
    // The record is reset in the position, but this method does not rebind the selectors itself;
    // InitEditoren has to run for them to show the new values.
    TfrmCustomEingabe::InitValues();
    // pmCanada takes the US metric bar size on purpose
    if (TParameterReinforcementTension* tension = tensionReinforcement())
        ResetTensionReinforcement(*tension, CurrentProductMode(), 9.525);
}

} // namespace input
