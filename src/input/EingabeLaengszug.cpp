/*
 * Shows one checkbox on its own page and ties it to the FIsTR17080 flag of the current position.
 * The binder fills the box from the flag and writes a click back, marking the data as changed. The
 * page decides from design mode and anchor count whether the option is allowed, clears the flag
 * when a channel change rules it out, and enables the row by the same test.
 */
#include "input/EingabeLaengszug.h"

#include "foundation/GetResources.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLaengszug.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"

namespace input {

namespace {

// The box is bound under this number and CheckBoxClick recognises it by the same one.
constexpr int kTR17080 = 11001;

} // namespace

void TLaengszugEditoren::Init_chkTR17080(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    // Filled through SilentCheck_Box, since merely showing the flag must not count as a click and
    // mark the data as changed. Without a position the box keeps its state.
    if (const TZRBPosition* p = CurrentPosition()) SilentCheck_Box(aCheckBox, p->Laengszug().FIsTR17080);
}

void TLaengszugEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    TZRBPosition* p = CurrentPosition();
    // Clicks from another control, or without a current position, leave the flag alone.
    if (!box || !p || TagOf(box) != kTR17080) return;
    p->Laengszug().FIsTR17080 = box->isChecked();
    dmZRB->SetChanged(true);
}

TfrmEingabeLaengszug::TfrmEingabeLaengszug(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), FEditoren(std::make_unique<TLaengszugEditoren>()) {
    setObjectName(QStringLiteral("frmEingabeLaengszug"));
    lcMain = AddMainLayout(*this);
    lgTR17080 = AddRow(lcMain->root(), QStringLiteral("lgTR17080"));
    chkTR17080 = new kit::CheckBox;
    chkTR17080->setObjectName(QStringLiteral("chkTR17080"));
    liTR17080 = lgTR17080->addItem(QString(), chkTR17080, QStringLiteral("liTR17080"));
    liTR17080->setCaptionVisible(false);
}

TfrmEingabeLaengszug::~TfrmEingabeLaengszug() {
    FEditoren.reset();
}

void TfrmEingabeLaengszug::AfterCreate() {
    // Both steps use the controls the constructor has built.
    LoadResourceStrings();
    InitEditoren();
}

bool TfrmEingabeLaengszug::IsTR17080Allowed() {
    const TZRBPosition* p = CurrentPosition();
    if (!p) return false;
    const TProductMode mode = p->ProductMode();
    // Three anchors are still allowed, four are not, and the mode must be Australia or one of the
    // EN 1992-4:2018 modes.
    return (mode == pmAustralia || IsEN1992_4_2018Mode(mode)) && p->Channel().FAnkeranzahl <= 3;
}

void TfrmEingabeLaengszug::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_chkTR17080(chkTR17080, kTR17080);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeLaengszug::InitValues() {
    TfrmCustomEingabe::InitValues();
    if (TZRBPosition* p = CurrentPosition()) p->Laengszug().InitValues();
}

void TfrmEingabeLaengszug::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    chkTR17080->setText(GetResText(20011885));
}

void TfrmEingabeLaengszug::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 2:
        LoadResourceStrings();
        // Resets the model only, so the box is filled again afterwards to show the new flag.
        InitValues();
        FEditoren->Init_chkTR17080(chkTR17080, kTR17080);
        break;
    case 3002: // channel length
    case 3003: // anchor count
    case 3004: // user-defined anchor count
    case 3005: // another channel, which keeps the length with its own anchor count
    case 3006: // length type
        // The flag is cleared here but never set: going from 3 to 4 anchors removes the tick, and
        // going back to 3 does not restore it. The box is refreshed in either case.
        if (TZRBPosition* p = CurrentPosition(); p && !IsTR17080Allowed()) p->Laengszug().FIsTR17080 = false;
        FEditoren->Init_chkTR17080(chkTR17080, kTR17080);
        break;
    default:
        break;
    }
}

void TfrmEingabeLaengszug::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    lcMain->beginUpdate();
    // The row is greyed out rather than hidden, so the option stays visible when it is not
    // allowed.
    lgTR17080->setEnabled(IsTR17080Allowed());
    lcMain->endUpdate();
    FitParentHeight(*lcMain);
}

} // namespace input
