/*
 * Builds the page on which a channel loaded without a bracket gets its loads, and keeps it in step
 * with the current position. The constructor lays out the rows, InitEditoren ties each control to
 * an item number through the binder in FEditoren, and NotifyChange reacts when such a number comes
 * back as changed. The values live in the position, which the methods fetch anew, so the page can
 * be reloaded whenever needed. The load grid in FFormLoads gets each handled notification after
 * the page has corrected the position, and UpdateVisibilities then decides which rows show.
 */
#include "input/EingabeSchieneDirekt.h"

#include "foundation/GetResources.h"
#include "input/EingabeBelastungEditoren.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "input/ZRBSchieneDirektLastenForm.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include <QButtonGroup>

namespace input {

namespace {

// The enumerator as an int, because ControlMouseDown compares it with the active group after
// casting that to int as well.
constexpr int kLoadGroup = int(Belastung);

// pmEurope, pmHongKong, pmAustralia and the four 2018 codes.
bool IsEuropeanFamily(TProductMode aMode) {
    // Picks the γ symbols, the index of ΔN and the starting values in InitValues. It is not
    // interchangeable with IsFatigueCode: for pmHongKong and pmAustralia this test is true and the
    // other one false.
    return aMode == pmEurope || aMode == pmHongKong || aMode == pmAustralia || IsEN1992_4_2018Mode(aMode);
}

// pmEurope and the four 2018 codes: fatigue and the partial factors.
bool IsFatigueCode(TProductMode aMode) {
    // With pmHongKong and pmAustralia left out, UpdateVisibilities hides the design load box and
    // the partial factor rows for them, although they start with the European factors in
    // InitValues.
    return aMode == pmEurope || IsEN1992_4_2018Mode(aMode);
}

// The positions are listed by name instead of by a number range, so a position added to the
// enumeration counts as not plain, and gets no starting values from InitValues, until it is
// entered here.
bool IsPlainChannel(TChannelPosition aPosition) {
    return aPosition == cpDecke || aPosition == cpWand || aPosition == cpBoden || aPosition == cpRippeUnten ||
           aPosition == cpRippeSeitlich || aPosition == cpStirnseitig;
}

// One set of starting geometry for ApplyGeometry. InitValues fills it by position in braces, so
// the order of the fields matters: {false, false, 500, 750, 240, true} means both edge flags off,
// c1 500, c2 750, thickness 240, and the C2 group written too.
struct TEdgeDefaults {
    bool hasC1, hasC2;
    // Passed on together with aInch, so the imperial sets hold inch numbers, 8 where the metric
    // set has 200. c2 is read only when setC2 is true, which is why the rib sets can carry 0.
    double c1, c2, thickness;
    bool setC2; // the C2 distances and the spacing are reset too
};

// Writes one set into the position's geometry, the same value for both sides of each pair. The C1
// flags, the C1 distances and the concrete thickness are written in any case, the rest only with
// setC2.
void ApplyGeometry(TZRBPosition& p, const TEdgeDefaults& d, bool aInch) {
    TParameterGeometry& g = p.Geometry();
    g.FHasC1_1 = g.FHasC1_2 = d.hasC1;
    SetLength(g.FC1_1Schiene, d.c1, aInch);
    SetLength(g.FC1_2Schiene, d.c1, aInch);
    SetLength(g.FBetonDicke, d.thickness, aInch);
    // The rib sets end here: the C2 flags and distances, FAbstandsmontage and FAbstand keep what
    // the position already had.
    if (!d.setC2) return;
    g.FHasC2_1 = g.FHasC2_2 = d.hasC2;
    SetLength(g.FC2_1Schiene, d.c2, aInch);
    SetLength(g.FC2_2Schiene, d.c2, aInch);
    g.FAbstandsmontage = false;
    SetLength(g.FAbstand, 0, aInch);
}

} // namespace

// Creates the controls once, with fixed symbols such as a and n but without resource texts or
// values. Those follow from AfterCreate, after which the same controls are reused: later calls
// rebind, retitle, show or hide them.
TfrmEingabeSchieneDirekt::TfrmEingabeSchieneDirekt(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), strMain(std::make_unique<kit::ScreenTipRepository>()),
      hscMain(new kit::ScreenTipController(this)), FEditoren(std::make_unique<TEingabeBelastungEditoren>()) {
    setObjectName(QStringLiteral("frmEingabeSchieneDirekt"));
    lcMain = AddMainLayout(*this);
    kit::LayoutGroup* lgMain = lcMain->root();

    auto combo = [](const char* aName) {
        auto* c = new kit::ListCombo;
        c->setObjectName(QLatin1String(aName));
        return c;
    };
    auto check = [](const char* aName) {
        auto* c = new kit::CheckBox;
        c->setObjectName(QLatin1String(aName));
        return c;
    };
    // Hands back the layout item so that the caller can hide its caption: the check box carries
    // its own text, set in LoadResourceStrings, and the item's caption stays empty.
    auto checkRow = [&](const char* aGroup, kit::CheckBox* aBox, kit::LayoutGroup*& aRow) {
        aRow = AddRow(lgMain, QLatin1String(aGroup));
        return aRow->addItem(QString(), aBox);
    };
    // A row of a text caption, a symbol caption and the edit.
    auto editRow = [&](const char* aGroup, const QString& aItem, const char* aEdit, kit::LayoutGroup*& aRow,
                       kit::LayoutItem*& aText, kit::LayoutItem*& aSymbol, const QString& aSymbolText) {
        // For the item name liGammaG this makes liGammaG1, a caption without a control, and
        // liGammaG3, the symbol next to the edit. The row and both items come back through the
        // reference parameters, the edit as the result.
        aRow = AddRow(lgMain, QLatin1String(aGroup));
        aText = aRow->addItem(QString(), nullptr, aItem + QLatin1Char('1'));
        kit::NumericEdit* edit = NewNumericEdit(aEdit);
        aSymbol = aRow->addItem(aSymbolText, edit, aItem + QLatin1Char('3'));
        return edit;
    };

    lgLasttyp = AddRow(lgMain, QStringLiteral("lgLasttyp"));
    cbLasttyp = combo("cbLasttyp");
    liLasttyp = lgLasttyp->addItem(QString(), cbLasttyp, QStringLiteral("lblLasttyp"));
    rbOptionB = AddRadioRow(lgMain, "lgSeis_Option_B", "rbOptionB", lgSeis_Option_B);
    rbOptionC = AddRadioRow(lgMain, "lgSeis_Option_C", "rbOptionC", lgSeis_Option_C);
    rbOptionD = AddRadioRow(lgMain, "lgSeis_Option_D", "rbOptionD", lgSeis_Option_D);
    // The three buttons stand in separate rows. Qt's automatic exclusivity works only among
    // buttons with the same parent, so the group makes sure that checking one clears the others
    // however the layout parents them.
    auto* seismic = new QButtonGroup(this);
    for (kit::RadioButton* r : {rbOptionB, rbOptionC, rbOptionD})
        seismic->addButton(r);
    chkBemessungslasten = check("chkBemessungslasten");
    checkRow("lgBemessungslasten", chkBemessungslasten, lgBemessungslasten)->setCaptionVisible(false);
    // The symbols of the three factor rows stay empty here because they depend on the design code;
    // LoadResourceStrings sets or clears them.
    edtGammaG =
        editRow("lgGammaG", QStringLiteral("liGammaG"), "edtGammaG", lgGammaG, liGammaG1, liGammaG3, {});
    edtGammaQ =
        editRow("lgGammaQ", QStringLiteral("liGammaQ"), "edtGammaQ", lgGammaQ, liGammaQ1, liGammaQ3, {});
    edtGammaFfat = editRow("lgGammaFfat", QStringLiteral("liGammaFfat"), "edtGammaFfat", lgGammaFfat,
                           liGammaFfat1, liGammaFfat3, {});
    edtLastabstand = editRow("lgLastabstand", QStringLiteral("liLastabstand"), "edtLastabstand",
                             lgLastabstand, liLastabstand1, liLastabstand3, QStringLiteral("a"));
    edtAnzahlLasten = editRow("lgAnzahlLasten", QStringLiteral("liAnzahlLasten"), "edtAnzahlLasten",
                              lgAnzahlLasten, liAnzahlLasten1, liAnzahlLasten3, QStringLiteral("n"));
    // Built without editRow, since a check box stands where the text caption would be. The item of
    // the edit is kept in liVerschiebebereich3 so that UpdateVisibilities can hide the edit alone
    // while the box stays visible.
    lgVerschiebebereich = AddRow(lgMain, QStringLiteral("lgVerschiebebereich"));
    chkVerschiebebereich = check("chkVerschiebebereich");
    liVerschiebebereich =
        lgVerschiebebereich->addItem(QString(), chkVerschiebebereich, QStringLiteral("liVerschiebebereich"));
    liVerschiebebereich->setCaptionVisible(false);
    edtToleranzfeld = NewNumericEdit("edtToleranzfeld");
    liVerschiebebereich3 = lgVerschiebebereich->addItem(QStringLiteral("Δ[sub]x[/sub]"), edtToleranzfeld,
                                                        QStringLiteral("liVerschiebebereich3"));
    chkDynamischeBelastung = check("chkDynamischeBelastung");
    checkRow("lgDynamischeBelastung", chkDynamischeBelastung, lgDynamischeBelastung)
        ->setCaptionVisible(false);
    edtLastwechselzahl =
        editRow("lgLastwechselzahl", QStringLiteral("liLastwechselzahl"), "edtLastwechselzahl",
                lgLastwechselzahl, liLastwechselzahl1, liLastwechselzahl3, QStringLiteral("n"));
    edtLastschwingbreite =
        editRow("lgLastschwingbreite", QStringLiteral("liLastschwingbreite"), "edtLastschwingbreite",
                lgLastschwingbreite, liLastschwingbreite1, liLastschwingbreite3, {});
    chkBrandbelastung = check("chkBrandbelastung");
    checkRow("lgBrandbelastung", chkBrandbelastung, lgBrandbelastung)->setCaptionVisible(false);
    lgFeuerwiderstandsdauer = AddRow(lgMain, QStringLiteral("lgFeuerwiderstandsdauer"));
    cbFeuerwiderstandsdauer = combo("cbFeuerwiderstandsdauer");
    liFeuerwiderstandsdauer1 = lgFeuerwiderstandsdauer->addItem(QString(), cbFeuerwiderstandsdauer,
                                                                QStringLiteral("liFeuerwiderstandsdauer1"));
    lgBeflammungsrichtung = AddRow(lgMain, QStringLiteral("lgBeflammungsrichtung"));
    cbBeflammungsrichtung = combo("cbBeflammungsrichtung");
    liBeflammungsrichtung1 = lgBeflammungsrichtung->addItem(QString(), cbBeflammungsrichtung,
                                                            QStringLiteral("liBeflammungsrichtung1"));

    // The load grid, a page of its own inside the item.
    FFormLoads = createPage<TfrmZRBSchieneDirektLasten>();
    FFormLoads->Init();
    FFormLoads->setMinimumSize(ui::TCommonUtils::GetResolution(300), ui::TCommonUtils::GetResolution(120));
    // The grid's page keeps the size it has when first measured: measured here, complete and before it
    // moves under the page, so that it comes out the same wherever the page itself is built.
    FFormLoads->sizeHint();
    liLoads = lgMain->addItem(QString(), FFormLoads.get(), QStringLiteral("liLoads"));
    liLoads->setCaptionVisible(false);

    hscMain->setHidePause(5000);
    // The tips start empty. The pointers that add returns are kept so that LoadHints can fill
    // them, and linking happens only here, so LoadHints may run repeatedly without linking again.
    stpDynamik = strMain->add(QStringLiteral("stpDynamik"), kit::ScreenTip{});
    stpVerschiebebereich = strMain->add(QStringLiteral("stpVerschiebebereich"), kit::ScreenTip{});
    stpx = strMain->add(QStringLiteral("stpx"), kit::ScreenTip{});
    hscMain->link(stpDynamik, chkDynamischeBelastung);
    hscMain->link(stpVerschiebebereich, edtToleranzfeld);
    hscMain->link(stpVerschiebebereich, chkVerschiebebereich);
}

TfrmEingabeSchieneDirekt::~TfrmEingabeSchieneDirekt() {
    // Both go while the child controls still exist, because QObject deletes its children only in
    // the base destructor. Members would be destroyed in reverse order of declaration, the grid
    // before the binder; the explicit resets put the binder first.
    FEditoren.reset();
    FFormLoads.reset();
}

void TfrmEingabeSchieneDirekt::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    LoadResourceStrings();
    InitEditoren();
}

// Binds the controls and reloads their values from the position. It runs at creation and again for
// items 1, 6001, 6008, 6009 and 11001, so whatever is added here must bear being repeated.
void TfrmEingabeSchieneDirekt::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    // The return for a missing position stands before this call, so each beginUpdate is matched by
    // its endUpdate below. An early exit added in between would break the pair.
    lcMain->beginUpdate();
    FEditoren->Init_chkBemessungslasten(chkBemessungslasten, 6008);
    FEditoren->Init_chkDynamischeBelastung(chkDynamischeBelastung, 6001);
    FEditoren->Init_chkVerschiebebereich(chkVerschiebebereich, 7046);
    FEditoren->InitBrandbelastung(chkBrandbelastung, 6019);
    FEditoren->Init_cbLasttyp(cbLasttyp, 6009);
    FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, 6020);
    FEditoren->InitBeflammungsrichtung(cbBeflammungsrichtung, 6021);
    FEditoren->InitValidateEdit(edtGammaG, 6010);
    FEditoren->InitValidateEdit(edtGammaQ, 6011);
    FEditoren->InitValidateEdit(edtGammaFfat, 6012);
    FEditoren->InitValidateEdit(edtLastabstand, 6013);
    FEditoren->InitValidateEdit(edtAnzahlLasten, 6014);
    FEditoren->InitValidateEdit(edtToleranzfeld, 6015);
    FEditoren->InitValidateEdit(edtLastwechselzahl, 6022);
    // One edit serves two fields: it is bound as 6023 with design loads and as 6024 otherwise, and
    // NotifyChange picks FDeltaNEdesign or FDeltaNek by that number. A change of FBemessungslasten
    // therefore needs a new InitEditoren, as in cases 6001 and 6008.
    FEditoren->InitValidateEdit(edtLastschwingbreite, p->Loads().FBemessungslasten ? 6023 : 6024);
    FEditoren->Init_rbSeismischeBemessungOptionB(rbOptionB, 6004);
    FEditoren->Init_rbSeismischeBemessungOptionC(rbOptionC, 6005);
    FEditoren->Init_rbSeismischeBemessungOptionD(rbOptionD, 6006);
    lcMain->endUpdate();
    HookControlMouseDown(this);
    FFormLoads->InitEditoren();
}

// Fills the tips created in the constructor with the resource texts and then applies the
// HintsAnzeigen setting to the three controls linked there. A control linked to a further tip has
// to join the loop below to follow the setting.
void TfrmEingabeSchieneDirekt::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    const bool hints = LoadedSettings().HintsAnzeigen;
    stpDynamik->header = GetResText(1392);
    stpDynamik->text = GetResText(1447) + QStringLiteral("\r\n") + GetResText(1448) + QStringLiteral("\r\n") +
                       GetResText(1449);
    stpVerschiebebereich->header = GetResText(1145);
    stpVerschiebebereich->text = GetResText(1446);
    stpx->header = GetResText(1470);
    for (QWidget* control :
         {static_cast<QWidget*>(chkDynamischeBelastung), static_cast<QWidget*>(chkVerschiebebereich),
          static_cast<QWidget*>(edtToleranzfeld)})
        kit::setShowHint(control, hints);
}

void TfrmEingabeSchieneDirekt::ControlMouseDown(QObject* Sender, Qt::MouseButton Button,
                                                Qt::KeyboardModifiers Shift, int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    // Only the first click after another group was active has an effect. Further clicks within the
    // page return here, so they neither redraw nor throw away a zoom the user has chosen
    // meanwhile.
    if (!dmZRB || int(dmZRB->ActiveNavBarGroup()) == kLoadGroup) return;
    dmZRB->SetActiveNavBarGroup(Belastung);
    WithGraphicWindow([](TGraphicWindow& aWindow) {
        aWindow.UpdateGraphic();
        aWindow.ZoomLasten();
    });
}

// Called from LoadResourceStrings and from UpdateVisibilities, so the longer text for Hong Kong,
// where the row is disabled, follows the design code even if only the visibilities are refreshed.
void TfrmEingabeSchieneDirekt::SetDynamikCaption() {
    const bool hongKong = CurrentProductMode() == pmHongKong;
    chkDynamischeBelastung->setText(hongKong ? GetResText(1392) + QStringLiteral(" - ") + GetResText(20000625)
                                             : GetResText(1392));
}

// Some captions depend on the design code, the load type or the kind of loads, so cases 6001, 6008
// and 6009 call this again. Without a position it still works: the distance caption stays as it is
// and the load range counts as characteristic.
void TfrmEingabeSchieneDirekt::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    const TZRBPosition* p = CurrentPosition();
    const TProductMode mode = CurrentProductMode();
    const bool european = IsEuropeanFamily(mode);
    // For pmEN1992_4 none of the branches applies and the box keeps the text it has.
    if (mode == pmUSA_imperial || mode == pmUSA_metric)
        chkBemessungslasten->setText(GetResText(1683));
    else if (mode == pmCanada)
        chkBemessungslasten->setText(GetResText(20000264));
    else if (mode != pmEN1992_4)
        chkBemessungslasten->setText(GetResText(1142));
    chkVerschiebebereich->setText(GetResText(1145));
    SetDynamikCaption();
    chkBrandbelastung->setText(GetResText(20000018));
    liLasttyp->setCaption(GetResText(1094));
    liGammaG1->setCaption(GetResText(1134));
    liGammaQ1->setCaption(GetResText(1135));
    liGammaFfat1->setCaption(GetResText(20000074));
    liAnzahlLasten1->setCaption(GetResText(1144));
    liFeuerwiderstandsdauer1->setCaption(GetResText(20000019));
    liBeflammungsrichtung1->setCaption(GetResText(20000020));
    liLastwechselzahl1->setCaption(GetResText(20000076));
    liLastschwingbreite1->setCaption(GetResText(20000077));
    // A pair has its own wording for the distance. ltBracket leaves the caption alone; the row
    // shows only for ltPair and ltRegular anyway.
    if (p) {
        const TLoadType type = p->Loads().LoadType();
        if (type == ltPair)
            liLastabstand1->setCaption(GetResText(1406));
        else if (type != ltBracket)
            liLastabstand1->setCaption(GetResText(1405));
    }
    rbOptionB->setText(GetResText(1731));
    rbOptionC->setText(GetResText(1732));
    rbOptionD->setText(GetResText(1733));
    // For codes outside the European family the empty string also removes a symbol that an earlier
    // code left behind.
    liGammaG3->setCaption(european ? QStringLiteral("γ[sub]G[/sub]") : QString());
    liGammaQ3->setCaption(european ? QStringLiteral("γ[sub]Q[/sub]") : QString());
    liGammaFfat3->setCaption(european ? QStringLiteral("γ[sub]F,fat[/sub]") : QString());
    // Without design loads the symbol is ΔN with index Ek for any code. With them it takes index
    // Ed for pmEurope, for example, and ua for pmCanada.
    const bool design = p && p->Loads().FBemessungslasten;
    liLastschwingbreite3->setCaption(!design    ? QStringLiteral("ΔN[sub]Ek[/sub]")
                                     : european ? QStringLiteral("ΔN[sub]Ed[/sub]")
                                                : QStringLiteral("ΔN[sub]ua[/sub]"));
    FFormLoads->LoadResourceStrings();
}

void TfrmEingabeSchieneDirekt::DrawingRefresh() {
    RequestUpdateAndZoom(*this, uaZoomLasten);
}

// Takes the number of the item just changed and refreshes what depends on it. Corrections to the
// position are made inside the cases, before the grid gets the same number and UpdateVisibilities
// reads the position; both steps follow for numbers without a case too. Without a position nothing
// happens, and the grid is not told either.
void TfrmEingabeSchieneDirekt::NotifyChange(int aLastChangedItem) {
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    TParameterChannelLoad& loads = p->Loads();
    const TProductMode mode = p->ProductMode();
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 28:
        FEditoren->Init_rbSeismischeBemessungOptionB(rbOptionB, 6004);
        FEditoren->Init_rbSeismischeBemessungOptionC(rbOptionC, 6005);
        FEditoren->Init_rbSeismischeBemessungOptionD(rbOptionD, 6006);
        UpdateVisibilities();
        break;
    case 6001:
        // Fatigue needs characteristic loads.
        if ((IsFatigueCode(mode) || mode == pmAustralia) && loads.FDynamischeBelastung)
            loads.FBemessungslasten = false;
        // Must come after the flag was cleared: InitEditoren then binds the load range edit as
        // 6024, and LoadResourceStrings gives it the matching symbol.
        InitEditoren();
        LoadResourceStrings();
        DrawingRefresh();
        break;
    case 6002:
    case 6004:
    case 6005:
    case 6006:
        UpdateVisibilities();
        break;
    case 6008:
    case 6009:
        if (IsPlainChannel(p->Geometry().FChannelPosition)) FEditoren->InitValidateEdit(edtLastabstand, 6013);
        InitEditoren();
        LoadResourceStrings();
        DrawingRefresh();
        break;
    case 6010:
    case 6011:
    case 6012:
    case 6013:
    case 6014:
    case 6015:
    case 6016:
    case 6017:
    case 6018:
    case 7046:
        // Neither bindings nor captions depend on these items, so a redraw is enough. For 7046 the
        // edit beside the check box appears or disappears through the UpdateVisibilities call at
        // the end.
        DrawingRefresh();
        break;
    case 6019:
        // Only the duration list is reloaded. Whether it and the direction row show is settled in
        // UpdateVisibilities, which compares FFeuerwiderstandsdauer with fwdNone.
        FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, 6020);
        break;
    case 6023:
    case 6024:
        // Keeps the first load from falling below the load range: with a range of 12 an FNq of 10
        // is raised to 12, while 15 stays. Only the first entry is adjusted, only for these three
        // load types, and an absent or empty list is skipped.
        if (TLoadList* list = loads.LoadList();
            list && list->Count() > 0 &&
            (loads.LoadType() == ltSingle || loads.LoadType() == ltPair || loads.LoadType() == ltRegular)) {
            TLoad& load = list->Items(0);
            const ForceRecord& range = aLastChangedItem == 6023 ? load.FDeltaNEdesign : load.FDeltaNek;
            if (load.FNq.GetValue() < range.GetValue()) load.FNq.SetValueInGlobalUnit(range.GetValue(), true);
        }
        // The grid is reloaded after the adjustment because the first load may just have been
        // raised.
        FFormLoads->UpdateGridData();
        DrawingRefresh();
        break;
    case 11001:
        // The fire fields are reset before InitEditoren reads them, so the controls come up with
        // the reset state.
        loads.FFeuerwiderstandsdauer = fwdNone;
        loads.FBrandbeanspruchungTyp = brEinseitig;
        InitEditoren();
        break;
    default:
        break;
    }
    FFormLoads->NotifyChange(aLastChangedItem);
    UpdateVisibilities();
}

// Gives a position its starting values by design code and channel position. Bracket positions and
// pmEN1992_4 get nothing beyond the base class. With pmUSA_imperial and cpDecke, for example, c1
// becomes 20, c2 30 and the thickness 10, all in inches, and the load factors become 1.2 and 1.6.
void TfrmEingabeSchieneDirekt::InitValues() {
    TfrmCustomEingabe::InitValues();
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TProductMode mode = p->ProductMode();
    const TChannelPosition channel = p->Geometry().FChannelPosition;
    if (mode == pmEN1992_4 || !IsPlainChannel(channel)) return;
    const bool inch = mode == pmUSA_imperial;
    const bool european = IsEuropeanFamily(mode);
    const bool rib = channel == cpRippeUnten || channel == cpRippeSeitlich;
    const bool front = channel == cpStirnseitig;
    if (european) {
        // Each branch has three sets: for the two rib positions, for cpStirnseitig, and for
        // cpDecke, cpWand and cpBoden. The last one stores a C1 distance but leaves the C1 flags
        // off.
        if (rib)
            ApplyGeometry(*p, {true, false, 200, 0, 600, false}, false);
        else if (front)
            ApplyGeometry(*p, {true, false, 100, 750, 1000, true}, false);
        else
            ApplyGeometry(*p, {false, false, 500, 750, 240, true}, false);
    } else if (inch) {
        if (rib)
            ApplyGeometry(*p, {true, false, 8, 0, 24, false}, true);
        else if (front)
            ApplyGeometry(*p, {true, false, 4, 30, 50, true}, true);
        else
            ApplyGeometry(*p, {false, false, 20, 30, 10, true}, true);
    } else { // pmUSA_metric, pmCanada
        // These sets differ from the European ones only in c2, which is 500 instead of 750.
        if (rib)
            ApplyGeometry(*p, {true, false, 200, 0, 600, false}, false);
        else if (front)
            ApplyGeometry(*p, {true, false, 100, 500, 1000, true}, false);
        else
            ApplyGeometry(*p, {false, false, 500, 500, 240, true}, false);
    }
    // A rib position leaves with its geometry only; load flags, factors, seismic and fire fields
    // stay as the position has them.
    if (rib) return;
    TParameterChannelLoad& loads = p->Loads();
    loads.FBemessungslasten = true;
    loads.FSeismicType = seiNone;
    SetLength(p->Bracket().FPhase, 0, inch);
    if (european) {
        loads.FGammag = 1.35;
        loads.FGammaq = 1.5;
        loads.FGammaFfat = 1.2;
        loads.FSeismicKategorieType = seikNone;
        loads.FFeuerwiderstandsdauer = fwdNone;
        loads.FBrandbeanspruchungTyp = brEinseitig;
    } else {
        // The fire fields are not written here, and UpdateVisibilities hides the fire rows for
        // these codes. seikAB also keeps the seismic option rows hidden, which need seikCDEF.
        loads.FGammag = 1.2;
        loads.FGammaq = 1.6;
        loads.FGammaFfat = 1.2;
        loads.FSeismicKategorieType = seikAB;
    }
}

// Only reads the position, so it may run at any moment and more than once per notification, as it
// does for items 28, 6002 and 6004 to 6006.
void TfrmEingabeSchieneDirekt::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TParameterChannelLoad& loads = p->Loads();
    const TProductMode mode = p->ProductMode();
    const TLoadType type = loads.LoadType();
    const bool fatigueCode = IsFatigueCode(mode);
    lcMain->beginUpdate();
    // While fatigue is on, the design load box disappears, because case 6001 has already forced
    // characteristic loads for these codes. FBemessungslasten is then false, so the rows of the
    // partial factors show in its place.
    SetShown(lgBemessungslasten, fatigueCode && !loads.FDynamischeBelastung);
    for (kit::LayoutGroup* row : {lgGammaG, lgGammaQ, lgGammaFfat})
        SetShown(row, fatigueCode && !loads.FBemessungslasten);

    // The arrangement rows by load type: ltPair shows the distance, ltRegular the distance and the
    // number, ltNonregular the check box with its edit only when ticked, and ltSingle none of
    // them.
    SetShown(lgLastabstand, type == ltPair || type == ltRegular);
    SetShown(lgAnzahlLasten, type == ltRegular);
    SetShown(lgVerschiebebereich, type == ltNonregular);
    SetShown(liVerschiebebereich3, type == ltNonregular && loads.FVerschiebebereich);

    if (fatigueCode) {
        SetShown(lgDynamischeBelastung, true);
        // Undoes the disabling done in the Hong Kong branch, which would otherwise outlast a
        // change of the design code.
        lgDynamischeBelastung->setEnabled(true);
        SetShown(lgLastwechselzahl, loads.FDynamischeBelastung);
        SetShown(lgLastschwingbreite, loads.FDynamischeBelastung && type != ltNonregular);
    } else if (mode == pmHongKong) {
        lgDynamischeBelastung->setEnabled(false);
        SetShown(lgLastwechselzahl, false);
        SetShown(lgLastschwingbreite, false);
    } else {
        for (kit::LayoutGroup* row :
             {lgDynamischeBelastung, lgLastwechselzahl, lgLastschwingbreite, lgGammaFfat})
            SetShown(row, false);
    }

    // FIsTR17080 switches the fire rows off for any code. Duration and direction also need a
    // chosen duration, and because fire is part of their condition, a stored duration cannot bring
    // them up alone.
    const bool fire = (fatigueCode || mode == pmHongKong) && !p->Laengszug().FIsTR17080;
    SetShown(lgBrandbelastung, fire);
    SetShown(lgFeuerwiderstandsdauer, fire && loads.FFeuerwiderstandsdauer != fwdNone);
    SetShown(lgBeflammungsrichtung, fire && loads.FFeuerwiderstandsdauer != fwdNone);

    const bool seismic = loads.FSeismicKategorieType == seikCDEF;
    for (kit::LayoutGroup* row : {lgSeis_Option_B, lgSeis_Option_C, lgSeis_Option_D})
        SetShown(row, seismic);
    SetDynamikCaption();
    lcMain->endUpdate();
    // The grid settles its own parts before the parent's height is fitted, so that the height is
    // taken from the final state of rows and grid.
    FFormLoads->UpdateVisibilities();
    FitParentHeight(*lcMain);
}

} // namespace input
