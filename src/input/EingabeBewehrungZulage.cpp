/*
 * Edits the supplementary reinforcement of the current position on one page: the tension part and
 * the shear parts in Y and X, each with a check box and a detail group. The binder builds on the
 * tension page's binder, so the tension selectors use its Init methods and its ComboBoxChange,
 * while the shear inputs are handled here. Item ids steer everything: zulageOf turns an id into
 * the Y or X part, a switch picks the field, and NotifyChange maps changed ids to visibilities and
 * drawing actions. Values are written straight into the position.
 */
#include "input/EingabeBewehrungZulage.h"

#include "foundation/GetResources.h"
#include "input/InputServices.h"
#include "input/ReinforcementPageSupport.h"
#include "input/ReinforcementSelectors.h"
#include "model/GraphicWindow.h"
#include "model/ParameterGeometry.h"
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

// The item id of the tension check box.
constexpr int kTension = 9000;

// The supplementary reinforcement of the item id's direction (X from 4500 on); none without a position.
TCustomZulage* zulageOf(int aTag) {
    // With a position, any id yields a part, not just the shear ids: 4000 gives ZulageY, while
    // 4500 and also 9000 give ZulageX. A caller that writes must therefore check the id itself, as
    // the switches below do.
    TZRBPosition* position = CurrentPosition();
    if (!position) return nullptr;
    TParameterReinforcementShear& shear = position->ReinforcementShear();
    // The casts bring both branches to the common base class, because the conditional operator
    // needs one pointer type.
    return aTag >= kEnabledX ? static_cast<TCustomZulage*>(&shear.ZulageX())
                             : static_cast<TCustomZulage*>(&shear.ZulageY());
}

} // namespace

// ---- binder ----

void TBewehrungZulageEditoren::Init_chkTension(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    if (TZRBPosition* position = CurrentPosition())
        SilentCheck_Box(aCheckBox, position->ReinforcementTension().FEnabled);
}

void TBewehrungZulageEditoren::Init_chkShear(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    // Other ids are only bound. Without this guard zulageOf would still return a part for them,
    // and the box would show that part's FEnabled.
    if (aTag != kEnabledY && aTag != kEnabledX) return;
    if (const TCustomZulage* zulage = zulageOf(aTag)) SilentCheck_Box(aCheckBox, zulage->FEnabled);
}

void TBewehrungZulageEditoren::Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    TCustomZulage* zulage = zulageOf(aTag);
    if (!zulage) {
        BindBarSizeSelector(aComboBox, pm, LengthRecord(), TNoMatchRule::NothingSelected);
        return;
    }
    // Here a function that stores a diameter in the part goes along with the DefaultBarSize rule,
    // so binding alone can write to the position: a stored diameter without a list entry gives way
    // to the default bar size. The tension diameter selector is bound without such a function.
    BindBarSizeSelector(aComboBox, pm, zulage->Getds(pm), TNoMatchRule::DefaultBarSize,
                        [zulage](const LengthRecord& aDiameter) { zulage->Setds(aDiameter); });
}

void TBewehrungZulageEditoren::Init_cbAnzahlQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TCustomZulage* zulage = zulageOf(aTag);
    // A count without an entry leaves the combo with nothing selected, whereas the tension
    // selectors fall back to their first entry. The bar type and bond region selectors below
    // follow the same rule.
    BindValueSelector(aComboBox, CountPerAnchorEntries(),
                      zulage ? std::optional<int>(zulage->FAnzahlProBolzen) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungZulageEditoren::Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TCustomZulage* zulage = zulageOf(aTag);
    BindValueSelector(aComboBox, BarTypeEntries(),
                      zulage ? std::optional<int>(zulage->FTypStabHaken) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungZulageEditoren::Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TCustomZulage* zulage = zulageOf(aTag);
    BindValueSelector(aComboBox, BondRegionEntries(),
                      zulage ? std::optional<int>(zulage->FVerbundbereich) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungZulageEditoren::ComboBoxChange(QObject* Sender) {
    TBewehrungZugEditoren::ComboBoxChange(Sender); // the base and the tension inputs
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo) return;
    const int tag = combo->tag();
    // The tension ids get a part here too, but no case below names them, so their changes are left
    // to the inherited handler called above.
    TCustomZulage* zulage = zulageOf(tag);
    if (!zulage) return;
    switch (tag) {
    // The Y and X ids can share a case because zulage already points to the part of the right
    // direction.
    case kAnzahlY:
    case kAnzahlX:
        ApplySelectedValue(combo, {&zulage->FAnzahlProBolzen});
        break;
    case kDurchmesserY:
    case kDurchmesserX:
        ApplyBarSizeToParts(combo, CurrentProductMode(), {zulage});
        break;
    case kTypY:
    case kTypX:
        ApplySelectedValue(combo, {&zulage->FTypStabHaken});
        break;
    case kVerbundbereichY:
    case kVerbundbereichX:
        ApplySelectedValue(combo, {&zulage->FVerbundbereich});
        break;
    default:
        break;
    }
}

void TBewehrungZulageEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    TZRBPosition* position = CurrentPosition();
    if (!box || !position) return;
    // The state is written without comparing it first, so each click on one of the three boxes
    // marks the position changed. An unknown id returns from the default branch and never reaches
    // MarkPositionChanged.
    switch (box->tag()) {
    case kTension:
        position->ReinforcementTension().FEnabled = box->isChecked();
        break;
    case kEnabledY:
    case kEnabledX:
        zulageOf(box->tag())->FEnabled = box->isChecked();
        break;
    default:
        return;
    }
    MarkPositionChanged();
}

// ---- page ----

TfrmEingabeBewehrungZulage::TfrmEingabeBewehrungZulage(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()),
      FEditoren(std::make_unique<TBewehrungZulageEditoren>()) {
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    lcMain = new kit::LayoutControl(Content());
    layout->addWidget(lcMain);
    lgMain = lcMain->root();
    // The detail groups hang from lgMain next to their check box groups, not inside them. Hiding a
    // check box group therefore leaves its details visible, and UpdateVisibilities has to set each
    // group by itself.
    const auto detail = [this](const QString& aName) {
        return lgMain->addGroup(aName, kit::LayoutGroup::Orientation::Vertical);
    };
    const QString diameter = QStringLiteral("⌀");
    const QString count = QStringLiteral("n");
// Creates the combo, then builds its group and stores both in the named members. #GROUP turns the
// member name into the object name, so the member lgAnzahlY gets a group called "lgAnzahlY".
// PARENT decides which detail group holds the selector and so when it is shown. The macro expands
// to two statements and must not be the unbraced body of an if or a loop.
#define FASTRION_SELECTOR(GROUP, PARENT, CAPTION, VALUE, TEXT, COMBO)                                        \
    COMBO = new kit::ListCombo;                                                                              \
    GROUP = AddSelectorGroup(PARENT, QStringLiteral(#GROUP), CAPTION, VALUE, TEXT, COMBO)

    chkTension = new kit::CheckBox;
    lgTension = AddCheckGroup(lgMain, QStringLiteral("lgTension"), liTension, chkTension);
    lgTensionDetail = detail(QStringLiteral("lgTensionDetail"));
    FASTRION_SELECTOR(lgDurchmesserBuegelZug, lgTensionDetail, liDurchmesserBuegelZug,
                      liDurchmesserBuegelZugValue, diameter, cbDurchmesserBuegelZug);
    FASTRION_SELECTOR(lgAnzahlZug, lgTensionDetail, liAnzahlZug, liAnzahlZugValue, count, cbAnzahlZug);
    FASTRION_SELECTOR(lgVerbundbereichZug, lgTensionDetail, liVerbundbereichZug, liVerbundbereichZugValue,
                      QString(), cbVerbundbereichZug);
    FASTRION_SELECTOR(lgBuegelFormZug, lgTensionDetail, liBuegelFormZug, liBuegelFormZugValue, QString(),
                      cbZugBuegelForm);

    chkYDirection = new kit::CheckBox;
    lgYDirection = AddCheckGroup(lgMain, QStringLiteral("lgYDirection"), liYDirection, chkYDirection);
    lgYDirectionDetail = detail(QStringLiteral("lgYDirectionDetail"));
    FASTRION_SELECTOR(lgDurchmesserZulageY, lgYDirectionDetail, liDurchmesserZulageY,
                      liDurchmesserZulageYValue, diameter, cbDurchmesserZulageY);
    FASTRION_SELECTOR(lgAnzahlY, lgYDirectionDetail, liAnzahlY, liAnzahlYValue, count, cbAnzahlY);
    FASTRION_SELECTOR(lgTypeY, lgYDirectionDetail, liBuegelFormY, liTypeYValue, QString(), cbBuegelformY);
    FASTRION_SELECTOR(lgVerbundbereichY, lgYDirectionDetail, liVerbundbereichY, liVerbundbereichYValue,
                      QString(), cbVerbundbereichY);

    chkXDirection = new kit::CheckBox;
    lgXDirection = AddCheckGroup(lgMain, QStringLiteral("lgXDirection"), liXDirection, chkXDirection);
    lgXDirectionDetail = detail(QStringLiteral("lgXDirectionDetail"));
    FASTRION_SELECTOR(lgDurchmesserZulageX, lgXDirectionDetail, liDurchmesserZulageX,
                      liDurchmesserZulageXValue, diameter, cbDurchmesserZulageX);
    FASTRION_SELECTOR(lgAnzahlX, lgXDirectionDetail, liAnzahlX, liAnzahlXValue, count, cbAnzahlX);
    FASTRION_SELECTOR(lgBuegelFormX, lgXDirectionDetail, liBuegelFormX, liBuegelFormXValue, QString(),
                      cbBuegelformX);
    FASTRION_SELECTOR(lgVerbundbereichX, lgXDirectionDetail, liVerbundbereichX, liVerbundbereichXValue,
                      QString(), cbVerbundbereichX);
#undef FASTRION_SELECTOR
    lgMain->addStretch();
    hscMain = new kit::ScreenTipController(this);
}

TfrmEingabeBewehrungZulage::~TfrmEingabeBewehrungZulage() {
    // The binder is released before the remaining members and the base class are destroyed.
    FEditoren.reset();
}

void TfrmEingabeBewehrungZulage::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    // Each control must get an id of its own direction: a Y combo bound with an id from 4500 on
    // would show and edit the X part. The ids set here are also what ComboBoxChange and
    // CheckBoxClick switch on.
    lcMain->beginUpdate();
    FEditoren->Init_chkTension(chkTension, kTension);
    FEditoren->Init_cbDurchmesserBuegelZug(cbDurchmesserBuegelZug, kDurchmesserZug);
    FEditoren->Init_cbAnzahlZug(cbAnzahlZug, kAnzahlZug);
    FEditoren->Init_cbVerbundbereichZug(cbVerbundbereichZug, kVerbundbereichZug);
    FEditoren->Init_cbZugBuegelForm(cbZugBuegelForm, kBuegelFormZug);
    FEditoren->Init_chkShear(chkYDirection, kEnabledY);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageY, kDurchmesserY);
    FEditoren->Init_cbAnzahlQuer(cbAnzahlY, kAnzahlY);
    // Despite its name, cbBuegelformY lists BarTypeEntries and edits FTypStabHaken, as does
    // cbBuegelformX. Only cbZugBuegelForm edits FBuegelForm, though all three carry the same
    // caption.
    FEditoren->Init_cbTypZulageQuer(cbBuegelformY, kTypY);
    FEditoren->Init_cbVerbundbereichQuer(cbVerbundbereichY, kVerbundbereichY);
    FEditoren->Init_chkShear(chkXDirection, kEnabledX);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageX, kDurchmesserX);
    FEditoren->Init_cbAnzahlQuer(cbAnzahlX, kAnzahlX);
    FEditoren->Init_cbTypZulageQuer(cbBuegelformX, kTypX);
    FEditoren->Init_cbVerbundbereichQuer(cbVerbundbereichX, kVerbundbereichX);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungZulage::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    chkTension->setText(GetResText(20017063));
    chkYDirection->setText(GetResText(20017064) + QStringLiteral(" Y"));
    chkXDirection->setText(GetResText(20017065) + QStringLiteral(" X"));
    for (kit::LayoutItem* item : {liVerbundbereichZug, liVerbundbereichY, liVerbundbereichX})
        item->setCaption(GetResText(1115));
    for (kit::LayoutItem* item : {liDurchmesserBuegelZug, liDurchmesserZulageY, liDurchmesserZulageX})
        item->setCaption(GetResText(1116));
    for (kit::LayoutItem* item : {liAnzahlZug, liAnzahlY, liAnzahlX})
        item->setCaption(GetResText(1119));
    for (kit::LayoutItem* item : {liBuegelFormZug, liBuegelFormY, liBuegelFormX})
        item->setCaption(GetResText(1607));
}

void TfrmEingabeBewehrungZulage::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    TZeltorRegistry options;
    options.LoadFromRegistry();
}

void TfrmEingabeBewehrungZulage::ControlMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                                  int) {
    // The page has its own navigation group but uses the same zoom as the tension page.
    ActivateNavBarGroup(BewehrungZulage, &TGraphicWindow::ZoomBewehrungZug);
}

void TfrmEingabeBewehrungZulage::NotifyChange(int aLastChangedItem) {
    TZRBPosition* position = CurrentPosition();
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 2001:
        // The flag has to be cleared before UpdateVisibilities, which reads it to hide the X
        // detail group. In the reverse order the details would stay visible until the next
        // visibility update.
        if (position) position->ReinforcementShear().ZulageX().FEnabled = false;
        UpdateVisibilities();
        break;
    case kVorhandenZug:
        UpdateVisibilities();
        LoadHints();
        // A missing position is passed on as no tension reinforcement.
        RequestTensionPresenceDrawing(
            position && position->ReinforcementTension().FEnabled,
            [this](TGrafikUpdateAction aAction) { DoSetGrafikUpdateAction(aAction); });
        break;
    // the edge reinforcement pages' items among them
    case 4000:
    case 4002:
    case 4004:
    case 4005:
    case 4006:
    case 4007:
    case 4009:
    case 4500:
    case 4502:
    case 4503:
    case 4504:
    case 4505:
    case 4506:
    case 4508:
    case 9000:
    case 9001:
    case 9002:
    case 9004:
        // All ids listed above get the same answer, first the update and then the tension zoom,
        // even those of the shear parts. An id without a case in this switch queues nothing here.
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBewehrungZug);
        break;
    default:
        break;
    }
}

void TfrmEingabeBewehrungZulage::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    TZRBPosition* position = CurrentPosition();
    // Leaving before beginUpdate keeps the begin and end calls paired. Without a position the
    // groups keep their last visibility, whereas the tension page hides its detail groups in that
    // case.
    if (!position) return;
    const TParameterReinforcementShear& shear = position->ReinforcementShear();
    lcMain->beginUpdate();
    lgTensionDetail->setVisible(position->ReinforcementTension().FEnabled);
    lgYDirectionDetail->setVisible(shear.ZulageY().FEnabled);
    // Rib positions offer no X check box, but the X detail group follows ZulageX().FEnabled alone.
    // For the whole X block to disappear the flag must be false as well, which is what item 2001
    // sees to in NotifyChange.
    lgXDirection->setVisible(!IsRibPosition(position->Geometry().FChannelPosition));
    lgXDirectionDetail->setVisible(shear.ZulageX().FEnabled);
    lcMain->endUpdate();
    // The height is fitted after endUpdate, when the visibility changes above are complete.
    FitParentHeight(*lcMain);
}

void TfrmEingabeBewehrungZulage::InitValues() {
    TfrmCustomEingabe::InitValues();
    // This reset covers the tension record and does not touch ZulageY or ZulageX. It passes 11.3
    // where the tension page passes 9.525 to the same function, so the two calls are not
    // interchangeable.
    if (TZRBPosition* position = CurrentPosition())
        ResetTensionReinforcement(position->ReinforcementTension(), CurrentProductMode(), 11.3);
}

} // namespace input
