/*
 * Edits the edge reinforcement for shear of the current position, which is held in two parts,
 * RegularY and ZulageY. The binder fills the controls from the model and its event handlers write
 * input back; the forms then react in NotifyChange, where the tag decides between a plain redraw
 * and a change that alters other fields, rebinds controls and works out visibility again. A common
 * base form builds the shared controls, and a European and a North American form complete it. Two
 * free functions choose the form for a design code and tell when a code change replaces the page.
 */
#include "input/EingabeBewehrungQuer.h"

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

// The item ids of this page's own inputs; the others are the Y direction's.
enum : int { kVorschrift = 4003, kArt = 4006 };

// The values of the kind list.
enum : int { kArtKeine = 0, kArtRueckverankerung = 1, kArtRandbewehrung = 2 };

// The order matters: kArtKeine comes first, and Init_cbRandbewehrungQuerzug falls back to the
// first entry when the stored kind is not offered. An empty list, as for pmEN1992_4, makes that
// binder leave the stored kind alone.
std::vector<TSelectorEntry> kindEntries(TProductMode aProductMode) {
    if (aProductMode == pmEN1992_4) return {};
    if (IsEuropaMode(aProductMode))
        return {{GetResText(1422), kArtKeine},
                {GetResText(1424), kArtRueckverankerung},
                {GetResText(1423), kArtRandbewehrung}};
    return {{GetResText(1422), kArtKeine}, {GetResText(1423), kArtRandbewehrung}};
}

// bvCEN comes first in both lists, which the fallback in Init_cbBerechnungsvorschrift relies on
// when it stores bvCEN.
std::vector<TSelectorEntry> ruleEntries(TProductMode aProductMode) {
    if (IsEN1992_4_2018Mode(aProductMode)) return {{GetResText(20001205), bvCEN}};
    return {{GetResText(1200), bvCEN}, {GetResText(1201), bvETAG}};
}

int kindOf(const TParameterReinforcementShear& aShear) {
    // ZulageY has to be asked first, because applyKind switches RegularY on for both kinds. With
    // both flags set the answer is kArtRueckverankerung (1); the other order would report
    // kArtRandbewehrung (2).
    if (aShear.ZulageY().FEnabled) return kArtRueckverankerung;
    return aShear.RegularY().FEnabled ? kArtRandbewehrung : kArtKeine;
}

// Writes the chosen kind into both parts, always.
void applyKind(TParameterReinforcementShear& aShear, int aKind) {
    // Kind 0 clears both enable flags, kind 1 sets both, and kind 2 sets RegularY alone. kindOf
    // reads the same coding back, so the two functions have to change together.
    TRegularY& regular = aShear.RegularY();
    TZulageY& zulage = aShear.ZulageY();
    regular.FEnabled = aKind != kArtKeine;
    zulage.FEnabled = aKind == kArtRueckverankerung;
    // For kind 0 the two bar flags keep their values. Otherwise FHasRandstab is set, and
    // FHasBuegel becomes true for kind 2 and false for kind 1.
    if (aKind != kArtKeine) {
        regular.FHasRandstab = true;
        regular.FHasBuegel = aKind == kArtRandbewehrung;
    }
    MarkPositionChanged();
}

} // namespace

// ---- binder ----

void TBewehrungQuerEditoren::Init_cbRandbewehrungQuerzug(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    const std::vector<TSelectorEntry> entries = kindEntries(CurrentProductMode());
    FillSelector(aComboBox, entries);
    if (!shear || entries.empty()) return;
    // When the stored kind is missing from the list, ComboBoxChange is called by hand to bring the
    // model in line with the first entry. This needs the combo to carry its tag already, and it
    // means that mere binding can change the model and mark the position as changed. Example: kind
    // 1 is stored and the mode is non-European, so the list offers 0 and 2; the selection falls to
    // 0 and both parts are switched off.
    if (!SelectValue(aComboBox, kindOf(*shear), TNoMatchRule::FirstEntry)) ComboBoxChange(aComboBox);
}

void TBewehrungQuerEditoren::Init_cbBerechnungsvorschrift(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    FillSelector(aComboBox, ruleEntries(CurrentProductMode()));
    if (!shear) return;
    TRegularY& regular = shear->RegularY();
    // A rule that the list does not offer, such as a stored bvETAG in an EN 1992-4:2018 mode, is
    // replaced in the model by bvCEN, the entry the list falls back to.
    if (!SelectValue(aComboBox, int(regular.FBemessungsvorschrift), TNoMatchRule::FirstEntry))
        regular.FBemessungsvorschrift = bvCEN;
}

void TBewehrungQuerEditoren::Init_cbDurchmesserRandstab(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    BindBarSizeSelector(aComboBox, pm, shear ? shear->RegularY().Getdsl(pm) : LengthRecord(),
                        TNoMatchRule::NothingSelected);
}

void TBewehrungQuerEditoren::Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) {
        BindBarSizeSelector(aComboBox, pm, LengthRecord(), TNoMatchRule::NothingSelected);
        return;
    }
    // RegularY supplies the size shown for both parts. If the default bar size has to step in, the
    // callback stores it in both, the same pair that ComboBoxChange writes for kDurchmesserY, so
    // that they do not drift apart. The callback holds a raw pointer into the position and must
    // not be kept beyond the position's life.
    BindBarSizeSelector(aComboBox, pm, shear->RegularY().Getds(pm), TNoMatchRule::DefaultBarSize,
                        [shear](const LengthRecord& aDiameter) {
                            shear->RegularY().Setds(aDiameter);
                            shear->ZulageY().Setds(aDiameter);
                        });
}

void TBewehrungQuerEditoren::Init_cbAnzahlQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    BindValueSelector(aComboBox, CountPerAnchorEntries(),
                      shear ? std::optional<int>(shear->ZulageY().FAnzahlProBolzen) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungQuerEditoren::Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    std::vector<TSelectorEntry> entries = BarTypeEntries();
    // Under bvETAG the list does not offer rtsStab. A stored rtsStab would then find no entry and
    // leave the list without a selection, so code that switches to bvETAG sets rtsHaken before it
    // rebinds this list.
    if (shear && shear->RegularY().FBemessungsvorschrift == bvETAG)
        std::erase_if(entries, [](const TSelectorEntry& aEntry) { return aEntry.value == rtsStab; });
    BindValueSelector(aComboBox, entries,
                      shear ? std::optional<int>(shear->RegularY().FTypStabHaken) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungQuerEditoren::Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    BindValueSelector(aComboBox, BondRegionEntries(),
                      shear ? std::optional<int>(shear->RegularY().FVerbundbereich) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungQuerEditoren::Init_chkDurchmesserRandstab(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    if (const TParameterReinforcementShear* shear = CurrentShearReinforcement())
        SilentCheck_Box(aCheckBox, shear->RegularY().FHasRandstab);
}

void TBewehrungQuerEditoren::Init_chkDurchmesserZulageQuer(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    // With ZulageY on, the box shows a check whatever FHasBuegel holds; applyKind sets that field
    // to false for this kind. With RegularY alone it shows the field itself, and with both parts
    // off the box is left unchanged.
    if (shear->ZulageY().FEnabled)
        SilentCheck_Box(aCheckBox, true);
    else if (shear->RegularY().FEnabled)
        SilentCheck_Box(aCheckBox, shear->RegularY().FHasBuegel);
}

bool TBewehrungQuerEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    if (!TCustomEditoren::InitValidateEdit(aValidateEdit, aTag)) return false;
    if (aTag != kAbstandY) return false;
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    InitSpacingEdit(aValidateEdit, shear ? shear->RegularY().Fa : XLengthRecord());
    return true;
}

void TBewehrungQuerEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (edit && shear && edit->tag() == kAbstandY) ApplySpacingEdit(edit, shear->RegularY().Fa);
}

void TBewehrungQuerEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!combo || !shear) return;
    TRegularY& regular = shear->RegularY();
    TZulageY& zulage = shear->ZulageY();
    const TProductMode pm = CurrentProductMode();
    // The field lists show which values the two parts share: diameter, bar type and bond region go
    // to both, while rule and edge bar size belong to RegularY and the count to ZulageY. The
    // binders read the shared values back from RegularY, so writing one part alone would leave the
    // other out of step unnoticed.
    switch (combo->tag()) {
    case kAnzahlY:
        ApplySelectedValue(combo, {&zulage.FAnzahlProBolzen});
        break;
    case kVorschrift:
        ApplySelectedValue(combo, {&regular.FBemessungsvorschrift});
        break;
    case kRandstabY:
        ApplyEdgeBarSizeToParts(combo, pm, {&regular});
        break;
    case kDurchmesserY:
        ApplyBarSizeToParts(combo, pm, {&regular, &zulage});
        break;
    case kArt:
        // An empty selection changes nothing. The test matters because applyKind switches RegularY
        // on for any value other than 0.
        if (const std::optional<int> kind = SelectedValue(combo)) applyKind(*shear, *kind);
        break;
    case kTypY:
        ApplySelectedValue(combo, {&regular.FTypStabHaken, &zulage.FTypStabHaken});
        break;
    case kVerbundbereichY:
        ApplySelectedValue(combo, {&regular.FVerbundbereich, &zulage.FVerbundbereich});
        break;
    default:
        break;
    }
}

void TBewehrungQuerEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!box || !shear) return;
    if (box->tag() == kHasRandstabY)
        shear->RegularY().FHasRandstab = box->isChecked();
    else if (box->tag() == kHasBuegelY)
        shear->RegularY().FHasBuegel = box->isChecked();
    else
        return;
    MarkPositionChanged();
}

// ---- common form ----

TfrmCustomEingabeBewehrungQuer::TfrmCustomEingabeBewehrungQuer(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), FEditoren(std::make_unique<TBewehrungQuerEditoren>()) {
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    lcMain = new kit::LayoutControl(Content());
    layout->addWidget(lcMain);
    lgMain = lcMain->root();
    cbRandbewehrungQuerzug = new kit::ListCombo;
    chkDurchmesserRandstab = new kit::CheckBox;
    cbDurchmesserRandstab = new kit::ListCombo;
    chkDurchmesserZulageQuer = new kit::CheckBox;
    cbDurchmesserZulageQuer = new kit::ListCombo;
    edtAbstandQuer = new kit::NumericEdit;

    lgRandbewehrungQuerzug =
        lgMain->addGroup(QStringLiteral("lgRandbewehrungQuerzug"), kit::LayoutGroup::Orientation::Vertical);
    liRandbewehrungQuerzug = lgRandbewehrungQuerzug->addItem(QString(), cbRandbewehrungQuerzug,
                                                             QStringLiteral("liRandbewehrungQuerzug"));
    liRandbewehrungQuerzug->setCaptionVisible(false);
    // a check box line over the size list
    const auto addSizeGroup = [this](const QString& aName, kit::LayoutItem*& aCheckItem, kit::CheckBox* aBox,
                                     kit::LayoutItem*& aSizeItem, kit::ListCombo* aCombo) {
        // The item pointers are taken by reference because the lambda fills the form's own
        // members, the check line's item here and the size list's item below.
        kit::LayoutGroup* group = AddCheckGroup(lgMain, aName, aCheckItem, aBox);
        aSizeItem = group->addItem(QStringLiteral("ø"), aCombo);
        return group;
    };
    lgDurchmesserRandstab =
        addSizeGroup(QStringLiteral("lgDurchmesserRandstab"), liDurchmesserRandstab1, chkDurchmesserRandstab,
                     liDurchmesserRandstab3, cbDurchmesserRandstab);
    lgDurchmesserZulageQuer =
        addSizeGroup(QStringLiteral("lgDurchmesserZulageQuer"), liDurchmesserZulageQuer1,
                     chkDurchmesserZulageQuer, liDurchmesserZulageQuer3, cbDurchmesserZulageQuer);
    lgAbstandQuer =
        lgMain->addGroup(QStringLiteral("lgAbstandQuer"), kit::LayoutGroup::Orientation::Vertical);
    liAbstandQuer1 = lgAbstandQuer->addHeading(QString());
    liAbstandQuer3 = lgAbstandQuer->addItem(QStringLiteral("s"), edtAbstandQuer);
}

TfrmCustomEingabeBewehrungQuer::~TfrmCustomEingabeBewehrungQuer() {
    FEditoren.reset();
}

void TfrmCustomEingabeBewehrungQuer::ControlMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                                      int, int) {
    // Maps the spacing edit to a sort order in the drawing; ConstructionClicked is the way back,
    // from that order to the edit. Both have to name the same pair.
    ActivateEdgeReinforcementGroup(Sender, {{kAbstandY, kSortOrderY}});
}

void TfrmCustomEingabeBewehrungQuer::ConstructionClicked(int aSortOrder) {
    if (aSortOrder == kSortOrderY) FocusEditor(edtAbstandQuer);
}

void TfrmCustomEingabeBewehrungQuer::LoadCommonCaptions() {
    chkDurchmesserRandstab->setText(GetResText(1124));
    chkDurchmesserZulageQuer->setText(GetResText(1121));
    liAbstandQuer1->setCaption(GetResText(1139));
}

// Runs after applyKind has stored the new kind and brings the dependent fields and controls in
// line with it. With both parts off it changes nothing.
void TfrmCustomEingabeBewehrungQuer::ApplyKindChange(const std::function<void()>& aRebindLists) {
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    TRegularY& regular = shear->RegularY();
    TZulageY& zulage = shear->ZulageY();
    const auto rebindBoxes = [this] {
        FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, kHasRandstabY);
        FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, kHasBuegelY);
    };
    if (zulage.FEnabled) {
        regular.FBemessungsvorschrift = bvCEN;
        // The callback is empty for the form that has neither a type list nor a rule list, and
        // calling an empty std::function would throw std::bad_function_call.
        if (aRebindLists) aRebindLists();
        regular.FHasRandstab = true;
        rebindBoxes();
    }
    if (regular.FEnabled) {
        // Rule and bar type are stored before the lists are rebound, because the type list leaves
        // out rtsStab under bvETAG and selects from the stored type. In EN 1992-4:2018 modes the
        // rebinding puts bvCEN back, since the rule list offers nothing else.
        regular.FBemessungsvorschrift = bvETAG;
        regular.FTypStabHaken = rtsHaken;
        zulage.FTypStabHaken = rtsHaken;
        if (aRebindLists) aRebindLists();
        regular.FHasRandstab = true;
        rebindBoxes();
    }
}

// Names the inputs whose change needs a redraw but no rebinding and no new visibility.
// kVerbundbereichY is absent and has no case in the forms either, so changing the bond region
// causes no redraw from here.
bool TfrmCustomEingabeBewehrungQuer::RedrawsFor(int aItem) {
    switch (aItem) {
    case kAbstandY:
    case kAnzahlY:
    case kRandstabY:
    case kDurchmesserY:
    case kTypY:
    case kHasRandstabY:
    case kHasBuegelY:
        return true;
    default:
        return false;
    }
}

void TfrmCustomEingabeBewehrungQuer::UpdateAndRedraw() {
    // The model has to be final before this call, because visibility is worked out from its flags.
    UpdateVisibilities();
    DoSetGrafikUpdateAction(uaUpdate);
    DoSetGrafikUpdateAction(uaZoomBewehrungQuer);
}

// ---- European form ----

TfrmEingabeBewehrungQuer::TfrmEingabeBewehrungQuer(QWidget* aOwner)
    : TfrmCustomEingabeBewehrungQuer(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()) {
    cbAnzahlQuer = new kit::ListCombo;
    cbTypZulageQuer = new kit::ListCombo;
    cbVerbundbereichQuer = new kit::ListCombo;
    cbBerechnungsvorschrift = new kit::ListCombo;
    lgAnzahlQuer = AddSelectorGroup(lgMain, QStringLiteral("lgAnzahlQuer"), liAnzahlQuer1, liAnzahlQuer3,
                                    QStringLiteral("n"), cbAnzahlQuer);
    lgTypZulageQuer = AddSelectorGroup(lgMain, QStringLiteral("lgTypZulageQuer"), liTypZulageQuer1,
                                       liTypZulageQuer2, QString(), cbTypZulageQuer);
    lgVerbundbereichQuer =
        AddSelectorGroup(lgMain, QStringLiteral("lgVerbundbereichQuer"), liVerbundbereichQuer1,
                         liVerbundbereichQuer2, QString(), cbVerbundbereichQuer);
    lgBerechnungsvorschrift =
        AddSelectorGroup(lgMain, QStringLiteral("lgBerechnungsvorschrift"), liBerechnungsvorschrift1,
                         liBerechnungsvorschrift2, QString(), cbBerechnungsvorschrift);
    // The stretch has to come last to hold the groups at the top, so each form adds it after its
    // own groups and the common constructor leaves it out.
    lgMain->addStretch();

    stRandbewehrungQuerzug = strMain->add(QStringLiteral("stRandbewehrungQuerzug"),
                                          {QString(), QString(), EdgeReinforcementPicture()});
    hscMain = new kit::ScreenTipController(this);
    // No tip is attached until LoadHints has loaded its texts and links stRandbewehrungQuerzug.
    hscMain->link(nullptr, cbRandbewehrungQuerzug);
}

TfrmEingabeBewehrungQuer::~TfrmEingabeBewehrungQuer() = default;

// Also serves as the full rebind when NotifyChange gets 1, so its steps have to be repeatable.
// beginUpdate and endUpdate must stay paired, with no return between them.
void TfrmEingabeBewehrungQuer::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, kHasBuegelY);
    FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, kHasRandstabY);
    FEditoren->Init_cbDurchmesserRandstab(cbDurchmesserRandstab, kRandstabY);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageQuer, kDurchmesserY);
    FEditoren->Init_cbRandbewehrungQuerzug(cbRandbewehrungQuerzug, kArt);
    FEditoren->Init_cbAnzahlQuer(cbAnzahlQuer, kAnzahlY);
    FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, kTypY);
    FEditoren->Init_cbVerbundbereichQuer(cbVerbundbereichQuer, kVerbundbereichY);
    FEditoren->Init_cbBerechnungsvorschrift(cbBerechnungsvorschrift, kVorschrift);
    FEditoren->InitValidateEdit(edtAbstandQuer, kAbstandY);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungQuer::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    LoadCommonCaptions();
    liVerbundbereichQuer1->setCaption(GetResText(1115));
    liTypZulageQuer1->setCaption(GetResText(1125));
    liBerechnungsvorschrift1->setCaption(GetResText(1199));
    liAnzahlQuer1->setCaption(GetResText(1119));
}

void TfrmEingabeBewehrungQuer::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    TZeltorRegistry options;
    options.LoadFromRegistry();
    kit::setShowHint(cbRandbewehrungQuerzug, options.HintsAnzeigen);
    stRandbewehrungQuerzug->header = GetResText(1112);
    stRandbewehrungQuerzug->text = GetResText(1424) + QStringLiteral("\r\n") + GetResText(1423);
    hscMain->link(stRandbewehrungQuerzug, cbRandbewehrungQuerzug);
}

void TfrmEingabeBewehrungQuer::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == 1) {
        InitEditoren();
        return;
    }
    if (RedrawsFor(aLastChangedItem)) {
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBewehrungQuer);
        return;
    }
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    const auto rebindLists = [this] {
        FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, kTypY);
        FEditoren->Init_cbBerechnungsvorschrift(cbBerechnungsvorschrift, kVorschrift);
    };
    switch (aLastChangedItem) {
    case kVorschrift:
        if (shear && shear->RegularY().FEnabled) {
            TRegularY& regular = shear->RegularY();
            // The new rule forces other fields: bvETAG puts rtsHaken into both parts, and bvCEN
            // sets FHasRandstab. The boxes are bound after the writes because they read the model.
            if (regular.FBemessungsvorschrift == bvETAG) {
                regular.FTypStabHaken = rtsHaken;
                shear->ZulageY().FTypStabHaken = rtsHaken;
                FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, kHasBuegelY);
            } else if (regular.FBemessungsvorschrift == bvCEN) {
                regular.FHasRandstab = true;
                FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, kHasRandstabY);
            }
        }
        // Runs for both rules and even with RegularY off, because the rule decides whether rtsStab
        // is offered. It must follow the writes above, as it selects from the stored type.
        FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, kTypY);
        UpdateAndRedraw();
        break;
    case kArt:
        LoadHints();
        ApplyKindChange(rebindLists);
        UpdateAndRedraw();
        break;
    default:
        break;
    }
}

void TfrmEingabeBewehrungQuer::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    const TRegularY& regular = shear->RegularY();
    const bool zulage = shear->ZulageY().FEnabled;
    const bool any = regular.FEnabled || zulage;
    lcMain->beginUpdate();
    for (kit::LayoutGroup* group : {lgDurchmesserRandstab, lgDurchmesserZulageQuer, lgVerbundbereichQuer,
                                    lgTypZulageQuer, lgAnzahlQuer, lgAbstandQuer, lgBerechnungsvorschrift})
        group->setVisible(any);
    // The kind decides which box the user may change. Kind 1 (both parts on) frees the edge bar
    // box and the count and locks the other box; kind 2 (RegularY alone) does the reverse. With
    // kind 0 the groups are hidden altogether.
    chkDurchmesserRandstab->setEnabled(zulage);
    chkDurchmesserZulageQuer->setEnabled(regular.FEnabled && !zulage);
    lgAnzahlQuer->setEnabled(zulage);
    lgAbstandQuer->setEnabled(regular.HasEnabledAndRegular());
    const bool typeAndBond = shear->HasEnabledAndZulageOrRegularY();
    lgTypZulageQuer->setEnabled(typeAndBond);
    lgVerbundbereichQuer->setEnabled(typeAndBond);
    // In EN 1992-4:2018 modes the list holds a single rule, so it can be shown but not operated.
    lgBerechnungsvorschrift->setEnabled(regular.FEnabled && !IsEN1992_4_2018Mode(CurrentProductMode()));
    lcMain->endUpdate();
    FitParentHeight(*lcMain);
}

void TfrmEingabeBewehrungQuer::InitValues() {
    TfrmCustomEingabe::InitValues();
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    TZeltorRegistry options;
    options.LoadFromRegistry();
    TRegularY& regular = shear->RegularY();
    TZulageY& zulage = shear->ZulageY();
    // The casts give both pointers the common base type; a braced list of two different pointer
    // types could not be looped over.
    for (TCustomShear* part : {static_cast<TCustomShear*>(&regular), static_cast<TCustomShear*>(&zulage)}) {
        part->Ffyk = StressRecord(options.StreckgrenzeEU, su_N_mm2);
        part->FEnabled = false;
        part->FTypStabHaken = rtsHaken;
        part->FVerbundbereich = VBI;
        part->Setds(LengthRecord(8, lu_mm));
    }
    regular.FHasRandstab = true;
    regular.Setdsl(LengthRecord(12, lu_mm));
    regular.Fa.SetValueAndUnit(75, OwnCustomUnits::lu_mm, true);
    zulage.FAnzahlProBolzen = 1;
}

// ---- North-American form ----

TfrmEingabeBewehrungQuerUS::TfrmEingabeBewehrungQuerUS(QWidget* aOwner)
    : TfrmCustomEingabeBewehrungQuer(aOwner) {
    lgMain->addStretch();
}

// Binds fewer controls than the European form: count, bar type, bond region and rule have no list
// here, so their values come from InitValues, ApplyKindChange or whatever the model already holds.
void TfrmEingabeBewehrungQuerUS::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, kHasBuegelY);
    FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, kHasRandstabY);
    FEditoren->Init_cbRandbewehrungQuerzug(cbRandbewehrungQuerzug, kArt);
    FEditoren->Init_cbDurchmesserRandstab(cbDurchmesserRandstab, kRandstabY);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageQuer, kDurchmesserY);
    FEditoren->InitValidateEdit(edtAbstandQuer, kAbstandY);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungQuerUS::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    LoadCommonCaptions();
}

void TfrmEingabeBewehrungQuerUS::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == 1) {
        InitEditoren();
    } else if (RedrawsFor(aLastChangedItem)) {
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBewehrungQuer);
    } else if (aLastChangedItem == kArt) {
        ApplyKindChange({});
        UpdateAndRedraw();
    }
}

void TfrmEingabeBewehrungQuerUS::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    const TRegularY& regular = shear->RegularY();
    lcMain->beginUpdate();
    for (kit::LayoutGroup* group : {lgDurchmesserRandstab, lgDurchmesserZulageQuer, lgAbstandQuer})
        group->setVisible(regular.FEnabled);
    // Choosing kArtRandbewehrung makes ApplyKindChange store bvETAG, which frees this group; a
    // stored bvCEN locks it.
    lgDurchmesserRandstab->setEnabled(regular.FBemessungsvorschrift == bvETAG);
    lgAbstandQuer->setEnabled(regular.HasEnabledAndRegular());
    lcMain->endUpdate();
    FitParentHeight(*lcMain);
}

void TfrmEingabeBewehrungQuerUS::InitValues() {
    TfrmCustomEingabe::InitValues();
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    TZeltorRegistry options;
    options.LoadFromRegistry();
    // One row of presets per design code lets the writing code below be shared. Value and unit
    // travel together: 0.5 in and 0.375 in are the same sizes as 12.7 mm and 9.525 mm (times
    // 25.4), whereas the spacing of 3 in is 76.2 mm and the metric row uses 75 mm.
    struct Row {
        StressRecord fyk;
        LengthRecord dsl;
        LengthRecord ds;
        double a;
        TLengthUnit aUnit;
    };
    Row row;
    switch (CurrentProductMode()) {
    case pmUSA_imperial:
        row = {StressRecord(options.StreckgrenzeUSi, su_psi), LengthRecord(0.5, lu_in),
               LengthRecord(0.375, lu_in), 3, lu_in};
        break;
    case pmUSA_metric:
        row = {StressRecord(options.StreckgrenzeUSm, su_N_mm2), LengthRecord(12.7, lu_mm),
               LengthRecord(9.525, lu_mm), 75, lu_mm};
        break;
    case pmCanada:
        row = {StressRecord(options.StreckgrenzeCa, su_N_mm2), LengthRecord(16, lu_mm),
               LengthRecord(11.3, lu_mm), 75, lu_mm};
        break;
    default:
        // Other modes leave before this method's first write to the two parts.
        return;
    }
    TRegularY& regular = shear->RegularY();
    TZulageY& zulage = shear->ZulageY();
    for (TCustomShear* part : {static_cast<TCustomShear*>(&regular), static_cast<TCustomShear*>(&zulage)}) {
        part->Ffyk = row.fyk;
        part->FEnabled = false;
        part->FTypStabHaken = rtsHaken;
        part->FVerbundbereich = VBI;
        part->Setds(row.ds);
    }
    regular.FHasRandstab = true;
    regular.Setdsl(row.dsl);
    regular.Fa.SetValueAndUnit(row.a, TXLengthUnit(row.aUnit), true);
    zulage.FAnzahlProBolzen = 1;
}

// ---- which form ----

QString EdgeReinforcementPageClass(TProductMode aProductMode) {
    // An empty name means that there is no such page for this mode. The names are plain strings
    // that the compiler does not check against the classes, so renaming a form means changing them
    // too.
    if (aProductMode == pmAustralia) return QString();
    return IsEuropaMode(aProductMode) ? QStringLiteral("TfrmEingabeBewehrungQuer")
                                      : QStringLiteral("TfrmEingabeBewehrungQuerUS");
}

// Compares modes, not page class names. The same mode, two EN 1992-4:2018 modes or the two US
// modes keep the page, so pmUSA_imperial to pmUSA_metric gives false. Other pairs give true, such
// as pmCanada to pmUSA_metric.
bool DesignCodeChangeReplacesPage(TProductMode aOld, TProductMode aNew) {
    if (aOld == aNew) return false;
    if (IsEN1992_4_2018Mode(aOld) && IsEN1992_4_2018Mode(aNew)) return false;
    const auto isUS = [](TProductMode aMode) { return aMode == pmUSA_imperial || aMode == pmUSA_metric; };
    return !(isUS(aOld) && isUS(aNew));
}

} // namespace input
