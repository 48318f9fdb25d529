/*
 * Runs the settings dialog on two copies of one record: FRegistry holds what was loaded or reset,
 * and the binder FEditoren holds what the controls edit. Init loads the record, and InitEditoren
 * copies FRegistry into the binder and fills the controls from it. The reset items of NotifyChange
 * bring both copies in step, because the logo display reads FRegistry while OK stores the binder's
 * copy. OK commits the focused editor, asks for confirmation, writes the yield strength into the
 * project's positions, then takes the binder's record back and saves it.
 */
#include "shell/EingabeEinstellungen.h"

#include "shell/EingabeEinstellungenEditoren.h"

#include "foundation/GetResources.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "reports/ReportMainLayout.h"
#include "ui/LinkLabel.h"
#include "ui/ModalRunner.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace shell {

namespace {

// Outer size of the logo label in pixels; setLogoPicture takes 8 off each dimension, so the
// picture has to fit into 232 x 82.
const QSize kLogoBox(240, 90);

// The yield combo selects its whole text when the mouse button comes up in it.
class TcxComboBox : public kit::ListCombo {
public:
    TcxComboBox() : kit::ListCombo(nullptr, Style::Editable) {
        // Mouse events land on the inner line edit, not on the combo itself, so the filter is
        // installed there.
        if (lineEdit()) lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        // The event is not consumed here: the base filter still decides about it. Selecting on
        // release, after the line edit has placed its cursor on the press, lets the next typed
        // digit replace the whole entry.
        if (aWatched == lineEdit() && aEvent->type() == QEvent::MouseButtonRelease) lineEdit()->selectAll();
        return kit::ListCombo::eventFilter(aWatched, aEvent);
    }
};

QLabel* namedLabel(const char* aName) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(aName));
    return label;
}

ui::TKVBLinkLabel* linkLabel(const char* aName) {
    auto* label = new ui::TKVBLinkLabel;
    label->setObjectName(QLatin1String(aName));
    label->SetFontColor(QColor(0x1f, 0x5f, 0xa8));
    return label;
}

// Hands the control back with its own type, so a member can be created, named and stored within
// the constructor's initializer list.
template <class Control> Control* named(Control* aControl, const char* aName) {
    aControl->setObjectName(QLatin1String(aName));
    return aControl;
}

QToolButton* imageButton(const char* aName, QStyle::StandardPixmap aPicture) {
    auto* button = named(new QToolButton, aName);
    button->setIcon(QApplication::style()->standardIcon(aPicture));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    return button;
}

QLabel* boldLabel(const char* aName) {
    QLabel* label = namedLabel(aName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The yield strength of every reinforcement part of a position; whether a stored value changed.
bool setYieldStrength(TZRBPosition& aPosition, double aValue, TStressUnit aUnit) {
    // The parts have different classes; the casts bring them to their common base so that one loop
    // can write them all.
    TParameterReinforcementShear& shear = aPosition.ReinforcementShear();
    bool changed = false;
    for (TCustomReinforcement* part :
         {static_cast<TCustomReinforcement*>(&aPosition.ReinforcementArea()),
          static_cast<TCustomReinforcement*>(&shear.RegularX()),
          static_cast<TCustomReinforcement*>(&shear.RegularY()),
          static_cast<TCustomReinforcement*>(&shear.ZulageX()),
          static_cast<TCustomReinforcement*>(&shear.ZulageY()),
          static_cast<TCustomReinforcement*>(&aPosition.ReinforcementTension()),
          static_cast<TCustomReinforcement*>(&aPosition.ReinforcementSplitting())}) {
        // Copied before the write, because SetValueAndUnit works on the same two fields. Comparing
        // the pair makes a change of the unit alone count as well.
        const auto before = std::make_pair(part->Ffyk.FValue, part->Ffyk.FUnit);
        part->Ffyk.SetValueAndUnit(aValue, aUnit, false);
        // Once true, the flag stays true. The write is a statement of its own above, so the short
        // circuit skips only the comparison.
        changed = changed || std::make_pair(part->Ffyk.FValue, part->Ffyk.FUnit) != before;
    }
    return changed;
}

} // namespace

// The controls are created without a parent; adding them to the tabs and layouts gives them one,
// and Qt then deletes them together with the dialog. Their texts come later, from
// LoadResourceStrings.
TfrmEingabeEinstellungen::TfrmEingabeEinstellungen(QWidget* aOwner)
    : input::TfrmCustomEingabeFenster(aOwner), pcMain(named(new QTabWidget, "pcMain")),
      tsAllgemein(named(new QWidget, "tsAllgemein")), tsReport(named(new QWidget, "tsReport")),
      lblStandardwerte(boldLabel("lblStandardwerte")), lblStreckgrenze(namedLabel("lblStreckgrenze")),
      cbStreckgrenze(named(new TcxComboBox, "cbStreckgrenze")),
      chkBetonsorten(named(new kit::CheckBox, "chkBetonsorten")),
      chkHintsAnzeigen(named(new kit::CheckBox, "chkHintsAnzeigen")),
      chkAuslastung105(named(new kit::CheckBox, "chkAuslastung105")),
      chkLagerware(named(new kit::CheckBox, "chkLagerware")), lblLoadDefaults(linkLabel("lblLoadDefaults")),
      imgLogo(namedLabel("imgLogo")),
      imgButtonOpenPicture(imageButton("imgButtonOpenPicture", QStyle::SP_DialogOpenButton)),
      imgButtonDeletePicture(imageButton("imgButtonDeletePicture", QStyle::SP_DialogDiscardButton)),
      lblLogo(namedLabel("lblLogo")), lblKopfzeile(boldLabel("lblKopfzeile")),
      lblFusszeile(boldLabel("lblFusszeile")), lblFirma(namedLabel("lblFirma")),
      lblAdresse(namedLabel("lblAdresse")), edtFirma1(named(new kit::TextEdit, "edtFirma1")),
      edtFirma2(named(new kit::TextEdit, "edtFirma2")), edtAdresse1(named(new kit::TextEdit, "edtAdresse1")),
      edtAdresse2(named(new kit::TextEdit, "edtAdresse2")),
      lblVoreinstellungReport(linkLabel("lblVoreinstellungReport")),
      FEditoren(std::make_unique<TEinstellungenEditoren>()) {
    setObjectName(QStringLiteral("frmEingabeEinstellungen"));
    auto* content = new QVBoxLayout(Content());
    content->setContentsMargins(8, 8, 8, 0);
    content->addWidget(pcMain);
    // The tabs start without titles. LoadResourceStrings finds them by their widget, not by a
    // fixed index.
    pcMain->addTab(tsAllgemein, QString());
    pcMain->addTab(tsReport, QString());

    auto* general = new QGridLayout(tsAllgemein);
    general->setContentsMargins(12, 12, 12, 12);
    general->setVerticalSpacing(8);
    general->addWidget(lblStandardwerte, 0, 0, 1, 2);
    general->addWidget(lblStreckgrenze, 1, 0);
    general->addWidget(cbStreckgrenze, 1, 1);
    cbStreckgrenze->setMinimumWidth(160);
    // The four boxes take rows 2 to 5, the empty row 6 takes the spare height, and the link ends
    // up at the bottom in row 7.
    int row = 2;
    for (kit::CheckBox* box : {chkBetonsorten, chkHintsAnzeigen, chkAuslastung105, chkLagerware})
        general->addWidget(box, row++, 0, 1, 2);
    general->setRowStretch(row++, 1);
    general->addWidget(lblLoadDefaults, row, 0, 1, 2, Qt::AlignRight);
    general->setColumnStretch(1, 1);

    auto* print = new QGridLayout(tsReport);
    print->setContentsMargins(12, 12, 12, 12);
    print->setVerticalSpacing(6);
    imgLogo->setFixedSize(kLogoBox);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    auto* logoButtons = new QVBoxLayout;
    logoButtons->addWidget(imgButtonOpenPicture);
    logoButtons->addWidget(imgButtonDeletePicture);
    logoButtons->addStretch();
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(imgLogo);
    logoRow->addLayout(logoButtons);
    logoRow->addStretch();
    print->addLayout(logoRow, 0, 0, 1, 2);
    print->addWidget(lblLogo, 1, 0, 1, 2);
    print->addWidget(lblKopfzeile, 2, 0, 1, 2);
    print->addWidget(lblFirma, 3, 0);
    print->addWidget(edtFirma1, 3, 1);
    print->addWidget(edtFirma2, 4, 1);
    print->addWidget(lblFusszeile, 5, 0, 1, 2);
    print->addWidget(lblAdresse, 6, 0);
    print->addWidget(edtAdresse1, 6, 1);
    print->addWidget(edtAdresse2, 7, 1);
    // The empty row 8 takes the spare height, which keeps the link in row 9 at the bottom edge.
    print->setRowStretch(8, 1);
    print->addWidget(lblVoreinstellungReport, 9, 0, 1, 2, Qt::AlignRight);
    print->setColumnStretch(1, 1);

    // Enter moves on inside the dialog, never behind it.
    FEditoren->SetOnGetWindowHandle([this] { return static_cast<QWidget*>(this); });
    // Both links report their clicks through this dialog's eventFilter, which tells them apart by
    // pointer.
    for (QObject* clickable :
         {static_cast<QObject*>(lblLoadDefaults), static_cast<QObject*>(lblVoreinstellungReport)})
        clickable->installEventFilter(this);
    connect(imgButtonOpenPicture, &QToolButton::clicked, this, [this] { OpenPicture(); });
    connect(imgButtonDeletePicture, &QToolButton::clicked, this, [this] { NotifyChange(kItemDeleteLogo); });
    resize(520, 430);
}

// Defined here because the header only forward-declares TEinstellungenEditoren, and the unique_ptr
// needs the complete type to delete it.
TfrmEingabeEinstellungen::~TfrmEingabeEinstellungen() = default;

bool TfrmEingabeEinstellungen::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The event type is tested first, since the cast is valid only for a mouse event.
    if (aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        if (aWatched == lblLoadDefaults) {
            NotifyChange(kItemLoadDefaults);
            // Returning true ends the handling of this release, so the label itself does not
            // receive it.
            return true;
        }
        if (aWatched == lblVoreinstellungReport) {
            NotifyChange(kItemReportDefaults);
            return true;
        }
    }
    return input::TfrmCustomEingabeFenster::eventFilter(aWatched, aEvent);
}

void TfrmEingabeEinstellungen::Init() {
    input::TfrmCustomEingabeFenster::Init();
    // Loading comes before ShowLogo and InitEditoren, because both read FRegistry.
    FRegistry.LoadFromRegistry();
    ShowLogo();
    FEditoren->Registry = FRegistry;
    pcMain->setCurrentWidget(tsAllgemein);
    InitEditoren();
}

// Discards what the binder's copy held and shows FRegistry again. The record has to be assigned
// before the Init calls, since they fill the controls from it. The kItem constants become the tags
// by which the binder later finds the field of a control.
void TfrmEingabeEinstellungen::InitEditoren() {
    input::TfrmCustomEingabeFenster::InitEditoren();
    FEditoren->Registry = FRegistry;
    FEditoren->InitCxComboBox(cbStreckgrenze, kItemStreckgrenze);
    FEditoren->InitCxTextEdit(edtFirma1, kItemFirma1);
    FEditoren->InitCxTextEdit(edtFirma2, kItemFirma2);
    FEditoren->InitCxTextEdit(edtAdresse1, kItemAdresse1);
    FEditoren->InitCxTextEdit(edtAdresse2, kItemAdresse2);
    FEditoren->InitCxCheckBox(chkBetonsorten, kItemBetonsorten);
    FEditoren->InitCxCheckBox(chkHintsAnzeigen, kItemHintsAnzeigen);
    FEditoren->InitCxCheckBox(chkAuslastung105, kItemAuslastung105);
    FEditoren->InitCxCheckBox(chkLagerware, kItemLagerware);
}

void TfrmEingabeEinstellungen::LoadResourceStrings() {
    input::TfrmCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(GetResText(1206));
    pcMain->setTabText(pcMain->indexOf(tsAllgemein), GetResText(20000354));
    pcMain->setTabText(pcMain->indexOf(tsReport), GetResText(20001181));
    chkBetonsorten->setText(GetResText(1428));
    chkHintsAnzeigen->setText(GetResText(1610));
    chkAuslastung105->setText(GetResText(1611));
    chkLagerware->setText(GetResText(1629));
    lblStandardwerte->setText(GetResText(1207));
    lblStreckgrenze->setText(GetResText(1033));
    lblLoadDefaults->setText(GetResText(1208));
    lblVoreinstellungReport->setText(GetResText(1208));
    lblKopfzeile->setText(GetResText(20001182));
    lblFusszeile->setText(GetResText(20001183));
    lblFirma->setText(GetResText(20000216));
    lblAdresse->setText(GetResText(20001189));
    imgButtonOpenPicture->setToolTip(GetResText(20001185));
    imgButtonDeletePicture->setToolTip(GetResText(20001186));
    // The size line mixes a resource text with numbers, so it is rebuilt here from FLogo; while no
    // picture is loaded it shows 0 x 0.
    showLogoSize();
}

void TfrmEingabeEinstellungen::NotifyChange(int aLastChangedItem) {
    // Without a data module or a current position the mode counts as pmEurope, the same fallback
    // as in the binder's productMode.
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    switch (aLastChangedItem) {
    case kItemLoadDefaults:
        // Each design code family has its own yield field and unit, so only the field of the
        // current mode is reset: 500 and 414 are N/mm², 60000 is psi.
        switch (position ? position->ProductMode() : pmEurope) {
        case pmEurope:
        case pmEN1992_4_2018:
        case pmEN1992_4_2018_D:
        case pmEN1992_4_2018_CH:
        case pmEN1992_4_2018_UK:
            FRegistry.StreckgrenzeEU = 500;
            break;
        case pmUSA_imperial:
            FRegistry.StreckgrenzeUSi = 60000;
            break;
        case pmUSA_metric:
        case pmCanada:
            FRegistry.StreckgrenzeUSm = 414;
            break;
        default:
            break;
        }
        FRegistry.Betonsorten = false;
        FRegistry.HintsAnzeigen = true;
        FRegistry.Auslastung105 = false;
        FRegistry.NonLagerware = false;
        // Carries the changed FRegistry into the binder and the controls. Without this the binder
        // would keep its former values, and OK would store those.
        InitEditoren();
        break;
    case kItemReportDefaults:
        FRegistry.Logo.clear();
        FRegistry.Firma1 = TEinstellungenEditoren::DefaultText(kItemFirma1);
        FRegistry.Firma2 = TEinstellungenEditoren::DefaultText(kItemFirma2);
        FRegistry.Adresse1 = TEinstellungenEditoren::DefaultText(kItemAdresse1);
        FRegistry.Adresse2 = TEinstellungenEditoren::DefaultText(kItemAdresse2);
        // The path is cleared in the binder too, since its copy is the one that OK saves.
        FEditoren->SetLogo(QString());
        InitEditoren();
        ShowLogo();
        break;
    case kItemDeleteLogo:
        // Only the logo changes, so InitEditoren is not called, and texts and switches already
        // edited in the binder's copy stay.
        FRegistry.Logo.clear();
        FEditoren->SetLogo(QString());
        ShowLogo();
        break;
    default:
        break;
    }
    UpdateVisibilities();
}

void TfrmEingabeEinstellungen::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    // Key code 13 is Enter. Zeroing it and returning before the base call keeps the base handler
    // from seeing it, so Enter moves the focus instead.
    if (Key == 13) {
        Key = 0;
        kit::focusNextControl(this, focusWidget());
        return;
    }
    input::TfrmCustomEingabeFenster::FormKeyDown(Sender, Key, Shift);
}

void TfrmEingabeEinstellungen::commitFocusedEditor() {
    // Looked up before the focus moves, because afterwards focusWidget no longer leads to the
    // editor.
    QWidget* focused = focusWidget();
    kit::Control* control = focused ? kit::Control::of(focused) : nullptr;
    // In an active window this already makes the editor store its value through its focus-out; the
    // explicit calls below cover the other case.
    pnlBottom->setFocus(Qt::OtherFocusReason);
    if (!control) return;
    // Without an active window no focus-out arrives; leaving an editor twice stores the same value.
    if (control == static_cast<kit::Control*>(cbStreckgrenze))
        FEditoren->ComboBoxExit(cbStreckgrenze);
    else if (auto* edit = dynamic_cast<kit::TextEdit*>(control->widget()))
        FEditoren->TextEditExit(edit);
}

void TfrmEingabeEinstellungen::btnOKClick(QObject* Sender) {
    // Has to come before everything else: a yield strength that was typed but not yet left is
    // neither in the binder's record nor a selected entry. With 500 stored and 470 typed, the
    // commit makes 470 the selected entry, which is the value read below.
    commitFocusedEditor();
    input::TfrmCustomEingabeFenster::btnOKClick(Sender);
    // The base class decides whether OK goes through; with any other result the question is not
    // asked.
    if (ModalResult() != ui::mrOk) return;
    // Any answer but Yes leaves here, before the positions, FRegistry or the stored options are
    // touched.
    if (platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(),
                                                       GetResText(1370), platform::dbYes | platform::dbNo,
                                                       platform::dbYes) != platform::dbYes)
        return;
    const int index = cbStreckgrenze->currentIndex();
    bool positionsChanged = false;
    TProject* project = dmZRB ? dmZRB->Project() : nullptr;
    const TZRBPosition* current = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Without a chosen entry (a design code without yield strengths) the positions keep theirs.
    if (index >= 0 && project) {
        const double value = cbStreckgrenze->itemData(index).toInt();
        // The imperial list is the only one in psi; the Canadian MPa equals N/mm². So 60000 is
        // written as psi under pmUSA_imperial, and 414 as N/mm² under pmUSA_metric.
        const TStressUnit unit = current && current->ProductMode() == pmUSA_imperial ? su_psi : su_N_mm2;
        TPositions& positions = project->Positions();
        for (int i = 0; i < positions.Count(); ++i) {
            // The call stands to the left of the ||, so it runs for every position. The other way
            // round, the first changed position would keep all later ones from being written.
            positionsChanged = setYieldStrength(*positions.Items(i), value, unit) || positionsChanged;
        }
    }
    // Until now FRegistry lacks the edits made in the controls, so it takes over the binder's copy
    // before it is saved.
    FRegistry = FEditoren->Registry;
    FRegistry.SaveToRegistryOptions();
    if (dmZRB) {
        // A yield strength written into the positions is a change of the project, to be saved.
        if (positionsChanged)
            dmZRB->ProjectChanged(26);
        else
            dmZRB->QueueNotifyChange(26, true);
        dmZRB->QueueNotifyChange(6, true);
    }
}

void TfrmEingabeEinstellungen::OpenPicture() {
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("*.bmp (*.bmp)");
    const std::optional<QString> file = platform::DialogService::instance().openFileName(request);
    // A cancelled dialog and an empty name both leave the present logo as it is.
    if (!file || file->isEmpty()) return;
    const QPixmap picture(*file);
    if (picture.isNull()) return; // not a picture: the previous one stays
    setLogoPicture(picture);
    // The new path goes into the binder's copy only. FRegistry receives it on OK, so leaving the
    // dialog otherwise drops the choice.
    FEditoren->SetLogo(*file);
    imgLogo->setToolTip(*file);
}

void TfrmEingabeEinstellungen::ShowLogo() {
    QPixmap picture;
    // isFile also rules out a directory. A file that exists but does not load as a picture leaves
    // the pixmap null and is handled like a missing one.
    if (!FRegistry.Logo.isEmpty() && QFileInfo(FRegistry.Logo).isFile()) picture.load(FRegistry.Logo);
    if (picture.isNull()) {
        // The stored path is kept although the built-in logo is shown, so the user's file appears
        // again once it can be loaded. The empty tooltip keeps the path from being shown for a
        // picture that is not its own.
        picture.load(BuiltInLogoFile());
        imgLogo->setToolTip(QString());
    } else {
        imgLogo->setToolTip(FRegistry.Logo);
    }
    setLogoPicture(picture);
}

void TfrmEingabeEinstellungen::setLogoPicture(const QPixmap& aPicture) {
    // Keeps the unscaled picture, so the size line gives its real pixels: one of 800 x 200 is
    // drawn at 232 x 58 but reported as 800 x 200.
    FLogo = aPicture;
    // A null picture bypasses the scaling, for which Qt would print a warning, and clears the
    // label.
    imgLogo->setPixmap(aPicture.isNull() ? QPixmap()
                                         : aPicture.scaled(kLogoBox - QSize(8, 8), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    showLogoSize();
}

void TfrmEingabeEinstellungen::showLogoSize() {
    lblLogo->setText(
        QStringLiteral("%1 (%2 x %3)").arg(GetResText(20001184)).arg(FLogo.width()).arg(FLogo.height()));
}

} // namespace shell
