/*
 * Builds and runs an input page for edge reinforcement in the Y and X directions, each with its
 * own enable box, edge bar, stirrup, spacing, bar type and bond region. Both directions share one
 * set of code: an item id selects the direction, and from it the matching TCustomRegular of the
 * current position. The constructor creates the controls, InitEditoren binds them to ids and loads
 * them from the model, and the binder's change handlers write user input back into the model.
 * NotifyChange then rebinds, updates visibility or requests a redraw, depending on the item that
 * changed. Without a current position the handlers store nothing.
 */
#include "input/EingabeBewehrungRegular.h"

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

// The ids of a direction.
struct TItemIds {
    // The field order must match the initialisers of kY and kX. All fields are int, so two swapped
    // ids would compile and bind a control to the wrong value.
    int enabled, hasRandstab, hasBuegel, randstab, durchmesser, abstand, typ, verbundbereich;
};
// Must stay constexpr, since NotifyChange uses these members as case labels. Two equal ids among
// those labels would not compile.
constexpr TItemIds kY{kEnabledY,     kHasRandstabY, kHasBuegelY, kRandstabY,
                      kDurchmesserY, kAbstandY,     kTypY,       kVerbundbereichY};
constexpr TItemIds kX{kEnabledX,     kHasRandstabX, kHasBuegelX, kRandstabX,
                      kDurchmesserX, kAbstandX,     kTypX,       kVerbundbereichX};

// A single threshold separates the directions. It holds only while kEnabledX is the lowest X id
// and the Y ids lie below it; an id from neither table that is below the threshold counts as Y.
bool isX(int aTag) {
    return aTag >= kX.enabled;
}
// Uses the same test as regularOf, so the ids compared and the object written always belong to the
// same direction.
const TItemIds& idsOf(int aTag) {
    return isX(aTag) ? kX : kY;
}

// The regular edge reinforcement of the item id's direction; none without a position.
TCustomRegular* regularOf(int aTag) {
    // The result points into the current position's data, so fetch it again for each event instead
    // of keeping it across a change of position.
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return nullptr;
    // The casts to the common base give both branches of the conditional one type.
    return isX(aTag) ? static_cast<TCustomRegular*>(&shear->RegularX())
                     : static_cast<TCustomRegular*>(&shear->RegularY());
}

// The check box field of the item id, or none for other ids.
bool TCustomRegular::*checkFieldOf(int aTag) {
    // Returning a pointer to member lets Init_chkShear read and CheckBoxClick write through the
    // same mapping. A new check box needs its id here, otherwise it is neither loaded nor stored.
    const TItemIds& ids = idsOf(aTag);
    if (aTag == ids.hasRandstab) return &TCustomRegular::FHasRandstab;
    if (aTag == ids.hasBuegel) return &TCustomRegular::FHasBuegel;
    if (aTag == ids.enabled) return &TCustomRegular::FEnabled;
    return nullptr;
}

} // namespace

// ---- binder ----

void TBewehrungRegularEditoren::Init_chkShear(kit::CheckBox* aCheckBox, int aTag) {
    // Serves all three check boxes of a direction; the id alone decides which flag is shown. The
    // tag is bound even without a position, but then no flag is loaded.
    InitCxCheckBox(aCheckBox, aTag);
    const TCustomRegular* regular = regularOf(aTag);
    if (bool TCustomRegular::*field = checkFieldOf(aTag); regular && field)
        SilentCheck_Box(aCheckBox, regular->*field);
}

// The edge bar and stirrup boxes differ from the direction box only in their id, so both
// initialisers forward to Init_chkShear.
void TBewehrungRegularEditoren::Init_chkDurchmesserRandstab(kit::CheckBox* aCheckBox, int aTag) {
    Init_chkShear(aCheckBox, aTag);
}

void TBewehrungRegularEditoren::Init_chkDurchmesserZulageQuer(kit::CheckBox* aCheckBox, int aTag) {
    Init_chkShear(aCheckBox, aTag);
}

void TBewehrungRegularEditoren::Init_cbDurchmesserRandstab(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    const TCustomRegular* regular = regularOf(aTag);
    // The edge bar diameter is looked up in the sizes of the current design code. A diameter
    // missing from that list leaves the combo without a selection, and no setter is passed, so the
    // stored value stays as it is.
    BindBarSizeSelector(aComboBox, pm, regular ? regular->Getdsl(pm) : LengthRecord(),
                        TNoMatchRule::NothingSelected);
}

void TBewehrungRegularEditoren::Init_cbDurchmesserZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode pm = CurrentProductMode();
    TCustomRegular* regular = regularOf(aTag);
    // Without a position there is no object to receive a default size, so this branch binds the
    // list with an empty length and no setter.
    if (!regular) {
        BindBarSizeSelector(aComboBox, pm, LengthRecord(), TNoMatchRule::NothingSelected);
        return;
    }
    // Unlike the edge bar, a stirrup diameter missing from the code's list falls back to the
    // default bar size, and the setter carries that size into the model. The lambda holds a raw
    // pointer into the current position and must not be called after that position is gone.
    BindBarSizeSelector(aComboBox, pm, regular->Getds(pm), TNoMatchRule::DefaultBarSize,
                        [regular](const LengthRecord& aDiameter) { regular->Setds(aDiameter); });
}

void TBewehrungRegularEditoren::Init_cbTypZulageQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TCustomRegular* regular = regularOf(aTag);
    // An empty optional stands for having no position, which keeps that case distinct from a
    // stored bar type whose value is 0.
    BindValueSelector(aComboBox, BarTypeEntries(),
                      regular ? std::optional<int>(regular->FTypStabHaken) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

void TBewehrungRegularEditoren::Init_cbVerbundbereichQuer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TCustomRegular* regular = regularOf(aTag);
    BindValueSelector(aComboBox, BondRegionEntries(),
                      regular ? std::optional<int>(regular->FVerbundbereich) : std::nullopt,
                      TNoMatchRule::NothingSelected);
}

// Returns true only for the two spacing ids, and only if the base class accepts the edit first.
// Without a position the edit starts from a default-constructed length.
bool TBewehrungRegularEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    if (!TCustomEditoren::InitValidateEdit(aValidateEdit, aTag)) return false;
    const TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (aTag == kY.abstand)
        InitSpacingEdit(aValidateEdit, shear ? shear->RegularY().Fa : XLengthRecord());
    else if (aTag == kX.abstand)
        InitSpacingEdit(aValidateEdit, shear ? shear->RegularX().Fa : LengthRecord());
    else
        return false;
    return true;
}

// Writes the spacing when the edit is left. The tag given in InitValidateEdit decides which
// direction receives it; other edits pass through to the base class only.
void TBewehrungRegularEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!edit || !shear) return;
    if (edit->tag() == kY.abstand)
        ApplySpacingEdit(edit, shear->RegularY().Fa);
    else if (edit->tag() == kX.abstand)
        ApplySpacingEdit(edit, shear->RegularX().Fa);
}

// One handler serves the combos of both directions. For a combo tagged kTypX, isX is true, so
// idsOf returns kX and regularOf returns RegularX; the tag then equals ids.typ and the selection
// goes into FTypStabHaken of RegularX.
void TBewehrungRegularEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo) return;
    const int tag = combo->tag();
    TCustomRegular* regular = regularOf(tag);
    if (!regular) return;
    const TItemIds& ids = idsOf(tag);
    const TProductMode pm = CurrentProductMode();
    // The apply helpers take a list of parts; this page passes just the one of the combo's
    // direction, so the other direction keeps its values.
    if (tag == ids.randstab)
        ApplyEdgeBarSizeToParts(combo, pm, {regular});
    else if (tag == ids.durchmesser)
        ApplyBarSizeToParts(combo, pm, {regular});
    else if (tag == ids.typ)
        ApplySelectedValue(combo, {&regular->FTypStabHaken});
    else if (tag == ids.verbundbereich)
        ApplySelectedValue(combo, {&regular->FVerbundbereich});
}

void TBewehrungRegularEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    if (!box) return;
    TCustomRegular* regular = regularOf(box->tag());
    bool TCustomRegular::*field = checkFieldOf(box->tag());
    // Both checks come before the write, so a box with an unknown id, or a click without a
    // position, leaves the position unmarked.
    if (!regular || !field) return;
    regular->*field = box->isChecked();
    MarkPositionChanged();
}

// ---- page ----

// The members of one direction's controls.
struct TfrmEingabeBewehrungRegular::TDirection {
    // The members are references to the page's pointer members, so buildDirection can assign the
    // new controls through them, even through a const TDirection. A TDirection must not outlive
    // its page.
    kit::LayoutGroup*& lgDirection;
    kit::LayoutItem*& liDirection;
    kit::CheckBox*& chkDirection;
    kit::LayoutGroup*& lgDirectionDetail;
    kit::LayoutGroup*& lgDurchmesserRegular;
    kit::LayoutItem*& liDurchmesserRegular1;
    kit::LayoutItem*& liDurchmesserRegular3;
    kit::CheckBox*& chkDurchmesserBuegel;
    kit::ListCombo*& cbDurchmesserBuegel;
    kit::LayoutGroup*& lgDurchmesserRandstab;
    kit::LayoutItem*& liDurchmesserRandstab1;
    kit::LayoutItem*& liDurchmesserRandstab3;
    kit::CheckBox*& chkDurchmesserRandstab;
    kit::ListCombo*& cbDurchmesserRandstab;
    kit::LayoutGroup*& lgAbstand;
    kit::LayoutItem*& liAbstand1;
    kit::LayoutItem*& liAbstand3;
    kit::NumericEdit*& edtAbstand;
    kit::LayoutGroup*& lgTypZulage;
    kit::LayoutItem*& liTypZulage1;
    kit::LayoutItem*& liTypZulage2;
    kit::ListCombo*& cbTypZulage;
    kit::LayoutGroup*& lgVerbundbereich;
    kit::LayoutItem*& liVerbundbereich1;
    kit::LayoutItem*& liVerbundbereich2;
    kit::ListCombo*& cbVerbundbereich;
};

TfrmEingabeBewehrungRegular::TDirection TfrmEingabeBewehrungRegular::directionY() {
    // The order must follow the declaration of TDirection. The compiler rejects a wrong type, but
    // not two swapped entries of the same type, such as two layout items.
    return {lgYDirection,
            liYDirection,
            chkYDirection,
            lgYDirectionDetail,
            lgDurchmesserRegularY,
            liDurchmesserRegularY1,
            liDurchmesserRegularY3,
            chkDurchmesserBuegelY,
            cbDurchmesserBuegelY,
            lgDurchmesserRandstabY,
            liDurchmesserRandstabY1,
            liDurchmesserRandstabY3,
            chkDurchmesserRandstabY,
            cbDurchmesserRandstabY,
            lgAbstandY,
            liAbstandY1,
            liAbstandY3,
            edtAbstandY,
            lgTypZulageY,
            liTypZulageY1,
            liTypZulageY2,
            cbTypZulageY,
            lgVerbundbereichY,
            liVerbundbereichY1,
            liVerbundbereichy2,
            cbVerbundbereichY};
}

// Same order as directionY; only the member names differ, including lgTypZulagebewehrungX for the
// type group.
TfrmEingabeBewehrungRegular::TDirection TfrmEingabeBewehrungRegular::directionX() {
    return {lgXDirection,
            liXDirection,
            chkXDirection,
            lgXDirectionDetail,
            lgDurchmesserRegularX,
            liDurchmesserRegularX1,
            liDurchmesserRegularX3,
            chkDurchmesserBuegelX,
            cbDurchmesserBuegelX,
            lgDurchmesserRandstabX,
            liDurchmesserRandstabX1,
            liDurchmesserRandstabX3,
            chkDurchmesserRandstabX,
            cbDurchmesserRandstabX,
            lgAbstandX,
            liAbstandX1,
            liAbstandX3,
            edtAbstandX,
            lgTypZulagebewehrungX,
            liTypZulageX1,
            liTypZulageX2,
            cbTypZulageX,
            lgVerbundbereichX,
            liVerbundbereichX1,
            liVerbundbereichX2,
            cbVerbundbereichX};
}

TfrmEingabeBewehrungRegular::TfrmEingabeBewehrungRegular(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()),
      FEditoren(std::make_unique<TBewehrungRegularEditoren>()) {
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    lcMain = new kit::LayoutControl(Content());
    layout->addWidget(lcMain);
    // buildDirection adds its groups to lgMain, so the root must be fetched first. The call order
    // gives the order on the page: Y, then X, then the stretch.
    lgMain = lcMain->root();
    buildDirection(directionY(), QStringLiteral("Y"), QStringLiteral("lgTypZulageY"));
    buildDirection(directionX(), QStringLiteral("X"), QStringLiteral("lgTypZulagebewehrungX"));
    lgMain->addStretch();
    hscMain = new kit::ScreenTipController(this);
}

TfrmEingabeBewehrungRegular::~TfrmEingabeBewehrungRegular() {
    // Releases the binder in the destructor body, before the remaining members and the base class
    // with its child widgets are destroyed.
    FEditoren.reset();
}

// Creates the controls of one direction and stores them in the page's members through d. Group
// names are built from the suffix, for example lgAbstand and Y give lgAbstandY. The type group's
// name is passed in because its X form does not follow that pattern.
void TfrmEingabeBewehrungRegular::buildDirection(const TDirection& d, const QString& aSuffix,
                                                 const QString& aTypeGroup) {
    const auto name = [&aSuffix](const char* aStem) { return QLatin1String(aStem) + aSuffix; };
    d.chkDirection = new kit::CheckBox;
    d.lgDirection =
        AddCheckGroup(lgMain, QStringLiteral("lg%1Direction").arg(aSuffix), d.liDirection, d.chkDirection);
    // The detail group is a sibling of the check box group under lgMain, not its child, so
    // UpdateVisibilities can hide the details while the check box stays visible.
    d.lgDirectionDetail = lgMain->addGroup(QStringLiteral("lg%1DirectionDetail").arg(aSuffix),
                                           kit::LayoutGroup::Orientation::Vertical);
    // a check box line over the size list
    const auto addSizeGroup = [&d](const QString& aName, kit::LayoutItem*& aCheckItem, kit::CheckBox*& aBox,
                                   kit::LayoutItem*& aSizeItem, kit::ListCombo*& aCombo) {
        aBox = new kit::CheckBox;
        aCombo = new kit::ListCombo;
        kit::LayoutGroup* group = AddCheckGroup(d.lgDirectionDetail, aName, aCheckItem, aBox);
        aSizeItem = group->addItem(QStringLiteral("ø"), aCombo);
        return group;
    };
    d.lgDurchmesserRegular =
        addSizeGroup(name("lgDurchmesserRegular"), d.liDurchmesserRegular1, d.chkDurchmesserBuegel,
                     d.liDurchmesserRegular3, d.cbDurchmesserBuegel);
    d.lgDurchmesserRandstab =
        addSizeGroup(name("lgDurchmesserRandstab"), d.liDurchmesserRandstab1, d.chkDurchmesserRandstab,
                     d.liDurchmesserRandstab3, d.cbDurchmesserRandstab);
    d.edtAbstand = new kit::NumericEdit;
    d.lgAbstand = d.lgDirectionDetail->addGroup(name("lgAbstand"), kit::LayoutGroup::Orientation::Vertical);
    // The heading stays empty here, as do the captions of the two selector groups below;
    // LoadResourceStrings fills them in.
    d.liAbstand1 = d.lgAbstand->addHeading(QString());
    d.liAbstand3 = d.lgAbstand->addItem(QStringLiteral("s"), d.edtAbstand);
    d.cbTypZulage = new kit::ListCombo;
    d.lgTypZulage = AddSelectorGroup(d.lgDirectionDetail, aTypeGroup, d.liTypZulage1, d.liTypZulage2,
                                     QString(), d.cbTypZulage);
    d.cbVerbundbereich = new kit::ListCombo;
    d.lgVerbundbereich = AddSelectorGroup(d.lgDirectionDetail, name("lgVerbundbereich"), d.liVerbundbereich1,
                                          d.liVerbundbereich2, QString(), d.cbVerbundbereich);
}

// Ties each control to its id and loads its value from the model. It also runs on every rebind, so
// it must remain repeatable on controls that are already bound.
void TfrmEingabeBewehrungRegular::bindDirection(const TDirection& d, bool aX) {
    const TItemIds& ids = aX ? kX : kY;
    FEditoren->Init_chkShear(d.chkDirection, ids.enabled);
    FEditoren->Init_chkDurchmesserRandstab(d.chkDurchmesserRandstab, ids.hasRandstab);
    FEditoren->Init_chkDurchmesserZulageQuer(d.chkDurchmesserBuegel, ids.hasBuegel);
    FEditoren->Init_cbDurchmesserRandstab(d.cbDurchmesserRandstab, ids.randstab);
    FEditoren->Init_cbDurchmesserZulageQuer(d.cbDurchmesserBuegel, ids.durchmesser);
    FEditoren->Init_cbTypZulageQuer(d.cbTypZulage, ids.typ);
    FEditoren->Init_cbVerbundbereichQuer(d.cbVerbundbereich, ids.verbundbereich);
    FEditoren->InitValidateEdit(d.edtAbstand, ids.abstand);
}

// Runs again whenever NotifyChange receives item 1, which is how the controls pick up model values
// changed elsewhere. The update block covers both directions, so the layout is handled once for
// all the bindings.
void TfrmEingabeBewehrungRegular::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    bindDirection(directionY(), false);
    bindDirection(directionX(), true);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungRegular::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    chkYDirection->setText(GetResText(20017064) + QStringLiteral(" Y"));
    chkXDirection->setText(GetResText(20017064) + QStringLiteral(" X"));
    for (kit::CheckBox* box : {chkDurchmesserRandstabY, chkDurchmesserRandstabX})
        box->setText(GetResText(1124));
    for (kit::CheckBox* box : {chkDurchmesserBuegelY, chkDurchmesserBuegelX})
        box->setText(GetResText(1121));
    for (kit::LayoutItem* item : {liVerbundbereichY1, liVerbundbereichX1})
        item->setCaption(GetResText(1115));
    for (kit::LayoutItem* item : {liTypZulageY1, liTypZulageX1})
        item->setCaption(GetResText(1125));
    for (kit::LayoutItem* item : {liAbstandY1, liAbstandX1})
        item->setCaption(GetResText(1139));
}

void TfrmEingabeBewehrungRegular::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    TZeltorRegistry options;
    options.LoadFromRegistry();
}

void TfrmEingabeBewehrungRegular::ControlMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                                   int, int) {
    // Pairs each spacing edit's id with the sort order of its direction, the counterpart of
    // ConstructionClicked, which leads from a sort order back to the spacing edit.
    ActivateEdgeReinforcementGroup(Sender, {{kY.abstand, kSortOrderY}, {kX.abstand, kSortOrderX}});
}

void TfrmEingabeBewehrungRegular::ConstructionClicked(int aSortOrder) {
    if (aSortOrder == kSortOrderX)
        FocusEditor(edtAbstandX);
    else if (aSortOrder == kSortOrderY)
        FocusEditor(edtAbstandY);
}

void TfrmEingabeBewehrungRegular::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 2001:
        // Switches the X direction off in the model first, because UpdateVisibilities reads
        // FEnabled from there to hide the X details.
        if (TParameterReinforcementShear* shear = CurrentShearReinforcement())
            shear->RegularX().FEnabled = false;
        UpdateVisibilities();
        break;
    // These items change the drawn reinforcement, so the graphic is updated and then zoomed to it.
    case kY.abstand:
    case kY.randstab:
    case kY.durchmesser:
    case kY.typ:
    case kY.hasRandstab:
    case kY.hasBuegel:
    case kX.abstand:
    case kX.randstab:
    case kX.durchmesser:
    case kX.typ:
    case kX.hasRandstab:
    case kX.hasBuegel:
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBewehrungQuer);
        break;
    default:
        break;
    }
}

void TfrmEingabeBewehrungRegular::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Returns before beginUpdate, so the update block is never left open.
    if (!position) return;
    const TParameterReinforcementShear& shear = position->ReinforcementShear();
    lcMain->beginUpdate();
    // Visibility follows the model's flag, not the check box, so the flag must be written before
    // this method is called.
    lgYDirectionDetail->setVisible(shear.RegularY().FEnabled);
    // For a rib position this hides the line with the X check box. The X details below depend on
    // FEnabled alone.
    lgXDirection->setVisible(!IsRibPosition(position->Geometry().FChannelPosition));
    lgXDirectionDetail->setVisible(shear.RegularX().FEnabled);
    lcMain->endUpdate();
    FitParentHeight(*lcMain);
}

// Resets the model only. The controls show these values after the next InitEditoren, and the
// visibility follows with UpdateVisibilities.
void TfrmEingabeBewehrungRegular::InitValues() {
    TfrmCustomEingabe::InitValues();
    TParameterReinforcementShear* shear = CurrentShearReinforcement();
    if (!shear) return;
    TZeltorRegistry options;
    options.LoadFromRegistry();
    // The page serves AS 5216, but resets every position's bars: they keep the grade of its design code.
    const StressRecord fyk = options.YieldStrength(CurrentProductMode());
    for (TCustomRegular* regular : {static_cast<TCustomRegular*>(&shear->RegularX()),
                                    static_cast<TCustomRegular*>(&shear->RegularY())}) {
        regular->Ffyk = fyk;
        // Both directions start switched off, yet the remaining values are set as well, so
        // enabling a direction later begins with a complete set: a 12 mm edge bar, 8 mm stirrups
        // with hooks and 75 mm spacing.
        regular->FEnabled = false;
        regular->FHasRandstab = true;
        regular->FTypStabHaken = rtsHaken;
        regular->FVerbundbereich = VBI;
        regular->Setdsl(LengthRecord(12, lu_mm));
        regular->Setds(LengthRecord(8, lu_mm));
    }
    shear->RegularX().Fa.SetValueAndUnit(75, lu_mm, true);
    shear->RegularY().Fa.SetValueAndUnit(75, OwnCustomUnits::lu_mm, true);
}

} // namespace input
