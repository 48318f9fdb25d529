/*
 * Lets the user choose one of three levels of surface reinforcement and keeps the radio buttons
 * and the current position's parameters in step. On a click the binder writes the preset belonging
 * to the button's tag and marks the position as changed; the page's NotifyChange answers the same
 * tag with a redraw and a zoom. The other way round, InitEditoren binds the buttons again and
 * checks the one whose type matches what the parameters yield. Without a data module or a current
 * position no parameters are read or written.
 */
#include "input/EingabeBewehrungFlaeche.h"

#include "foundation/GetResources.h"
#include "input/ReinforcementPageSupport.h"
#include "model/GraphicWindow.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/ScreenTips.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace input {

namespace {

// The tags link three places: InitEditoren hands them to the buttons, RadioButtonClick picks the
// preset by them and NotifyChange recognises them as item ids. They have to stay distinct from 1,
// which NotifyChange takes as the request to rebind.
enum : int { kKeine = 8001, kNormal = 8002, kDicht = 8003 };

// Looked up afresh on each use, so a change of the current position leaves no stale pointer
// behind. The result is null without a data module or a position, and it belongs to the position,
// not to the caller.
TParameterReinforcementArea* surfaceReinforcement() {
    TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    return position ? &position->ReinforcementArea() : nullptr;
}

} // namespace

// ---- binder ----

void TBewehrungFlaecheEditoren::bindRadio(kit::RadioButton* aRadioButton, int aTag,
                                          TBewehrungsTyp aShownFor) {
    InitCxRadioButton(aRadioButton, aTag);
    // The check mark comes from the type computed from the parameters, not from the last click:
    // values that yield btDicht check the third button even if they were set elsewhere. Without
    // parameters the check state is left alone.
    const TParameterReinforcementArea* area = surfaceReinforcement();
    if (aRadioButton && area) SilentCheck_Radio(aRadioButton, area->GetBewehrungsTypEU() == aShownFor);
}

void TBewehrungFlaecheEditoren::Init_rbKonstruktiveBewehrungKeine(kit::RadioButton* aRadioButton, int aTag) {
    bindRadio(aRadioButton, aTag, btKeine);
}
void TBewehrungFlaecheEditoren::Init_rbKonstruktiveBewehrungNormal(kit::RadioButton* aRadioButton, int aTag) {
    bindRadio(aRadioButton, aTag, btNormal);
}
void TBewehrungFlaecheEditoren::Init_rbKonstruktiveBewehrungDicht(kit::RadioButton* aRadioButton, int aTag) {
    bindRadio(aRadioButton, aTag, btDicht);
}

void TBewehrungFlaecheEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* radio = dynamic_cast<kit::RadioButton*>(Sender);
    TParameterReinforcementArea* area = surfaceReinforcement();
    if (!radio || !area) return;
    switch (radio->tag()) {
    case kKeine:
        // Just the flag goes down; diameter and spacing keep their last values until another
        // preset overwrites them.
        area->FEnabled = false;
        break;
    case kNormal:
        area->FEnabled = true;
        area->Setds(LengthRecord(8, lu_mm));
        area->Fs.SetValueAndUnit(200, lu_mm, false);
        break;
    case kDicht:
        area->FEnabled = radio->isChecked();
        area->Setds(LengthRecord(12, lu_mm));
        area->Fs.SetValueAndUnit(90, lu_mm, false);
        break;
    default:
        return;
    }
    // Reached for the three known tags only, since an unknown one returns above. dmZRB needs no
    // test here, because a non-null area was obtained through it.
    dmZRB->SetChanged(true);
}

// ---- page ----

TfrmEingabeBewehrungFlaeche::TfrmEingabeBewehrungFlaeche(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()),
      FEditoren(std::make_unique<TBewehrungFlaecheEditoren>()) {
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    lcMain = new kit::LayoutControl(Content());
    layout->addWidget(lcMain);
    lgMain = lcMain->root();
    rbBewehrungKeine = new kit::RadioButton;
    rbBewehrungNormal = new kit::RadioButton;
    rbBewehrungDicht = new kit::RadioButton;
    // the buttons sit in items of their own: the group keeps them exclusive
    FRadioGroup = new QButtonGroup(this);
    FRadioGroup->setExclusive(true);
    liKonstruktiveBewehrungKeine =
        lgMain->addItem(QString(), rbBewehrungKeine, QStringLiteral("liKonstruktiveBewehrungKeine"));
    liKonstruktiveBewehrungNormal =
        lgMain->addItem(QString(), rbBewehrungNormal, QStringLiteral("liKonstruktiveBewehrungNormal"));
    liKonstruktiveBewehrungDicht =
        lgMain->addItem(QString(), rbBewehrungDicht, QStringLiteral("liKonstruktiveBewehrungDicht"));
    for (kit::LayoutItem* item :
         {liKonstruktiveBewehrungKeine, liKonstruktiveBewehrungNormal, liKonstruktiveBewehrungDicht})
        item->setCaptionVisible(false);
    for (kit::RadioButton* radio : {rbBewehrungKeine, rbBewehrungNormal, rbBewehrungDicht})
        FRadioGroup->addButton(radio);
    lgMain->addStretch();

    stpkonstruktiveBewehrungKeine = strMain->add(QStringLiteral("stpkonstruktiveBewehrungKeine"), {});
    stpkonstruktiveBewehrungNormal =
        strMain->add(QStringLiteral("stpkonstruktiveBewehrungNormal"),
                     {QString(), QString(), SurfaceReinforcementPicture(btNormal)});
    stpkonstruktiveBewehrungDicht =
        strMain->add(QStringLiteral("stpkonstruktiveBewehrungDicht"),
                     {QString(), QString(), SurfaceReinforcementPicture(btDicht)});
    hscMain = new kit::ScreenTipController(this);
    hscMain->link(stpkonstruktiveBewehrungKeine, rbBewehrungKeine);
    hscMain->link(stpkonstruktiveBewehrungNormal, rbBewehrungNormal);
    hscMain->link(stpkonstruktiveBewehrungDicht, rbBewehrungDicht);
}

TfrmEingabeBewehrungFlaeche::~TfrmEingabeBewehrungFlaeche() {
    // Drops the binder while the page's buttons still exist; the base class part, which is
    // destroyed after the members, takes the child widgets with it.
    FEditoren.reset();
}

void TfrmEingabeBewehrungFlaeche::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_rbKonstruktiveBewehrungKeine(rbBewehrungKeine, kKeine);
    FEditoren->Init_rbKonstruktiveBewehrungNormal(rbBewehrungNormal, kNormal);
    FEditoren->Init_rbKonstruktiveBewehrungDicht(rbBewehrungDicht, kDicht);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeBewehrungFlaeche::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    rbBewehrungKeine->setText(GetResText(1409));
    rbBewehrungNormal->setText(GetResText(1410));
    rbBewehrungDicht->setText(GetResText(1411));
}

void TfrmEingabeBewehrungFlaeche::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    // Read from the registry on each call, so a changed hint setting takes effect the next time
    // the hints are loaded.
    TZeltorRegistry options;
    options.LoadFromRegistry();
    for (kit::ScreenTip* tip :
         {stpkonstruktiveBewehrungKeine, stpkonstruktiveBewehrungNormal, stpkonstruktiveBewehrungDicht})
        tip->header = GetResText(1110);
    stpkonstruktiveBewehrungNormal->text.clear();
    stpkonstruktiveBewehrungDicht->text.clear();
    // The button for no reinforcement has a tip without a picture, so its hint stays off whatever
    // the option says.
    kit::setShowHint(rbBewehrungKeine, false);
    kit::setShowHint(rbBewehrungNormal, options.HintsAnzeigen);
    kit::setShowHint(rbBewehrungDicht, options.HintsAnzeigen);
}

void TfrmEingabeBewehrungFlaeche::ControlMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                                   int) {
    ActivateNavBarGroup(BewehrungFlaeche, &TGraphicWindow::ZoomBeton);
}

void TfrmEingabeBewehrungFlaeche::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case kKeine:
    case kNormal:
    case kDicht:
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomBeton);
        break;
    default:
        break;
    }
}

void TfrmEingabeBewehrungFlaeche::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    FitParentHeight(*lcMain);
}

void TfrmEingabeBewehrungFlaeche::InitValues() {
    TfrmCustomEingabe::InitValues();
    if (TParameterReinforcementArea* area = surfaceReinforcement()) area->FEnabled = false;
}

} // namespace input
