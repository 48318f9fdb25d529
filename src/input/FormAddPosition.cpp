/*
 * Asks for a new position's name and for the project position it goes before or after. The binder
 * TAddPositionEditoren holds the three answers; the form builds the controls, and InitEditoren
 * fills them from the binder, so a name meant to be shown is handed to SetPositionName before
 * Init. While the dialog is open, ComboBoxChange and TextEditExit carry the user's input back into
 * the binder, and the form's getters read the binder, not the controls. On OK, FormCloseQuery
 * takes the edit's text once more and keeps the dialog open if the project already has that name.
 */
#include "input/FormAddPosition.h"

#include "foundation/GetResources.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "ui/ModalRunner.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QLabel>

namespace input {

namespace {

// These tags tie a control to its answer: InitEditoren passes them to the binder, whose handlers
// branch on TagOf(Sender). A further control needs a tag of its own and a branch there.
constexpr int kName = 2500;
constexpr int kInsert = 2501;
constexpr int kPosition = 2502;

int positionCount() {
    const TPositions* list = ProjectPositions();
    return list ? list->Count() : 0;
}

template <class Widget> Widget* named(Widget* aWidget, const char* aName) {
    aWidget->setObjectName(QLatin1String(aName));
    return aWidget;
}

// An item of the row without a caption of its own.
kit::LayoutItem* addBareItem(kit::LayoutGroup* aRow, QWidget* aControl, const char* aName) {
    kit::LayoutItem* item = aRow->addItem(QString(), aControl, QLatin1String(aName));
    item->setCaptionVisible(false);
    return item;
}

// The address travels as an integer, and ComboBoxChange reads it back as the same quintptr type,
// so both sides must change together. The item does not own the object or keep it alive.
QVariant objectValue(const void* aObject) {
    return QVariant::fromValue(quintptr(aObject));
}

} // namespace

QString DefaultPositionName(int aNumber) {
    return GetResText(300004) + QLatin1Char(' ') + QString::number(aNumber);
}

TAddPositionEditoren::TAddPositionEditoren() : FPositionName(GetResText(400122)) {
    // With three positions this picks Items(2); together with the default direction After, the new
    // position is proposed at the end. Without positions FPosition stays null, so readers of
    // Position must expect null.
    if (const TPositions* list = ProjectPositions(); list && list->Count() > 0)
        FPosition = list->Items(list->Count() - 1);
}

void TAddPositionEditoren::InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag) {
    TCustomEditors::InitCxTextEdit(aTextEdit, aTag);
    if (aTextEdit && aTag == kName) aTextEdit->setTextSilently(FPositionName);
}

void TAddPositionEditoren::InitCxComboBox(const TcxComboBoxProxy& aProxy, int aTag) {
    TCustomEditors::InitCxComboBox(aProxy, aTag);
    kit::ListCombo* combo = aProxy.GetProperties();
    if (!combo) return;
    combo->setEditable(false);
    combo->beginUpdate();
    // InitEditoren can run again through NotifyChange; without clearing, each run would append the
    // same choices once more.
    combo->clear();
    int selected = -1;
    if (aTag == kInsert) {
        combo->addItem(GetResText(20000458), int(Before));
        combo->addItem(GetResText(20000459), int(After));
        // This is a row number, not the enum value: Before was added first and is row 0, After is
        // row 1.
        selected = FDirection == Before ? 0 : 1;
    } else if (aTag == kPosition) {
        if (const TPositions* list = ProjectPositions()) {
            for (int i = 0; i < list->Count(); ++i) {
                const TZRBPosition* p = list->Items(i);
                combo->addItem(p->FNumber.isEmpty() ? GetResText(400122) : p->FNumber, objectValue(p));
                // Every position adds exactly one row, so list index and row number agree. If
                // FPosition is null or not in the list, selected stays -1 and no row is chosen.
                if (p == FPosition) selected = i;
            }
        }
    }
    combo->endUpdate();
    SilentSetItemIndex_Combo(aProxy, selected);
}

void TAddPositionEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditors::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo || combo->itemIndex() < 0) return;
    // The row's data decides, not its index or caption, so two positions showing the same text
    // still lead to different objects.
    const QVariant data = combo->itemData(combo->itemIndex());
    switch (TagOf(Sender)) {
    case kInsert:
        if (const auto direction = TDirectionType(data.toInt()); direction != FDirection) {
            FDirection = direction;
            ValuesChanged();
        }
        break;
    case kPosition:
        if (auto* position = reinterpret_cast<TZRBPosition*>(data.value<quintptr>()); position != FPosition) {
            FPosition = position;
            ValuesChanged();
        }
        break;
    default:
        break;
    }
}

// Typed text reaches FPositionName only here, when the edit is left or when FormCloseQuery calls
// this directly; until then PositionName still gives the earlier name.
void TAddPositionEditoren::TextEditExit(QObject* Sender) {
    TCustomEditors::TextEditExit(Sender);
    auto* edit = dynamic_cast<kit::TextEdit*>(Sender);
    if (edit && TagOf(Sender) == kName && edit->text() != FPositionName) FPositionName = edit->text();
}

// Both overrides are empty, so the base class versions do not run for this dialog: a changed
// answer is only stored, and the caller reads it afterwards.
void TAddPositionEditoren::ItemChanged(int) {}
void TAddPositionEditoren::ValuesChanged() {}

TFormAddPosition::TFormAddPosition(QWidget* aOwner)
    : TfrmCustomEingabeFenster(aOwner), FEditors(std::make_unique<TAddPositionEditoren>()) {
    setObjectName(QStringLiteral("FormAddPosition"));
    lcMain = AddMainLayout(*this);
    lgName = AddRow(lcMain->root(), QStringLiteral("lgName"));
    lblName = named(new QLabel, "lblName");
    liName1 = addBareItem(lgName, lblName, "liName1");
    edtName = named(new kit::TextEdit, "edtName");
    liName2 = addBareItem(lgName, edtName, "liName2");
    lgPosition = AddRow(lcMain->root(), QStringLiteral("lgPosition"));
    cbInsert = named(new kit::ListCombo, "cbInsert");
    liPosition1 = addBareItem(lgPosition, cbInsert, "liPosition1");
    cbPosition = named(new kit::ListCombo, "cbPosition");
    // The row shares the dialog's width: a long position name is shortened, it does not widen the row.
    cbPosition->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbPosition->setMinimumContentsLength(8);
    liPosition2 = addBareItem(lgPosition, cbPosition, "liPosition2");
    resize(380, 150);
    // This must come after lblName is created, because it sets the label's text. In a constructor
    // the virtual call reaches this class's version, not that of a derived class.
    LoadResourceStrings();
}

TFormAddPosition::~TFormAddPosition() {
    FEditors.reset();
}

void TFormAddPosition::SetPositionName(const QString& aValue) {
    // The number is the count plus one: three positions propose number 4, a project without
    // positions or without a list proposes 1.
    FEditors->SetPositionName(aValue.isEmpty() ? DefaultPositionName(positionCount() + 1) : aValue);
}

QString TFormAddPosition::GetPositionName() const {
    return FEditors->PositionName();
}

TDirectionType TFormAddPosition::GetDirection() const {
    return FEditors->Direction();
}

TZRBPosition* TFormAddPosition::GetPosition() const {
    return FEditors->Position();
}

void TFormAddPosition::Init() {
    TfrmCustomEingabeFenster::Init();
    LoadResourceStrings();
    InitEditoren();
}

void TFormAddPosition::InitEditoren() {
    TfrmCustomEingabeFenster::InitEditoren();
    edtName->setTextSilently(DefaultPositionName(positionCount() + 1));
    FEditors->InitCxTextEdit(edtName, kName);
    FEditors->InitCxComboBox(cbInsert, kInsert);
    FEditors->InitCxComboBox(cbPosition, kPosition);
}

void TFormAddPosition::LoadResourceStrings() {
    TfrmCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(GetResText(300000));
    lblName->setText(GetResText(300001));
}

void TFormAddPosition::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == 1) InitEditoren();
}

void TFormAddPosition::FormShow(QObject* Sender) {
    TfrmCustomEingabeFenster::FormShow(Sender);
    edtName->setFocus(Qt::OtherFocusReason);
    edtName->selectAll();
}

void TFormAddPosition::FormCloseQuery(QObject* Sender, bool& CanClose) {
    // The base class answers first; the code below can only set CanClose to false, so a refusal by
    // the base class stands.
    TfrmCustomEingabeFenster::FormCloseQuery(Sender, CanClose);
    // Any result other than OK leaves without the name check, so a clashing name cannot hold up a
    // cancel.
    if (ModalResult() != ui::mrOk) return;
    // OK pressed without leaving the edit (a shortcut) still takes the typed name.
    FEditors->TextEditExit(edtName);
    const TPositions* list = ProjectPositions();
    if (!list || !list->IsPositionName(FEditors->PositionName())) return;
    platform::DialogService::instance().showWarning(GetResText(300005));
    CanClose = false;
}

} // namespace input
