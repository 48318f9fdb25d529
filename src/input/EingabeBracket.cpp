/*
 * Builds and runs the input pages of the four bracket kinds from one shared class: the kind passed
 * to the constructor decides which controls exist, and those a kind lacks stay null. InitEditoren
 * binds the controls to the current position under item numbers, and NotifyChange receives such
 * numbers after an edit and adjusts dependent bracket values, row visibility and the drawing.
 * InitValues writes the start values of a new bracket from a table chosen by kind, unit family and
 * channel position. The general and two-rail pages also embed a bolt grid page, to which texts,
 * binding, changes and visibility updates are passed on.
 */
#include "input/EingabeBracket.h"

#include "input/EingabeBelastungEditoren.h"
#include "input/ImageComboBoxProxy.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "model/GraphicWindow.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "ui/CommonUtils.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/ImageList.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace input {

namespace {

// Marks a table entry as not given. NaN compares unequal even to itself, so it has to be
// recognised with std::isnan, as SetIfGiven does.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The values a new bracket of one kind gets in one unit family (millimetres, inches for imperial); NaN: not
// written.
struct TBracketDefaults {
    // DefaultsOf fills these by position, so a member inserted or moved here shifts the meaning of
    // the numbers after it in each row. Just d, h, a, ue, x1, y1, z1, bp and cp may be kNone;
    // InitValues writes the others without testing them.
    double c11, c12, c2, thickness, fixture, b, d, h, a, ue, x1, y1, z1, bp, cp, bolt1, bolt2;
};

// The two bolt positions of a row lie symmetrically in the width b: 25 + 175 and 37.5 + 162.5 both
// give 200, and 1 + 7 gives 8 inches. Keep this when changing b. aQEV makes a difference for
// top-of-slab and general brackets only.
TBracketDefaults DefaultsOf(TBracketKind aKind, TBracketFamily aFamily, bool aQEV) {
    // A family that is neither imperial nor US metric gets the plain metric numbers. That would
    // include TBracketFamily::None, which is why InitValues returns before it asks for defaults.
    const bool inch = aFamily == TBracketFamily::Imperial;
    // US metric differs from the other metric rows in c2 alone, 500 instead of 750, and not at all
    // for top-of-slab brackets, which have 500 in both.
    const bool usMetric = aFamily == TBracketFamily::USMetric;
    switch (aKind) {
    case TBracketKind::TopOfSlab:
        if (inch)
            return {aQEV ? 5.0 : 4.0,
                    20,
                    20,
                    aQEV ? 7.5 : 10.0,
                    0.4,
                    8,
                    7,
                    2,
                    kNone,
                    2,
                    4,
                    3.5,
                    1.6,
                    1,
                    0.5,
                    aQEV ? 1.5 : 2.0,
                    aQEV ? 6.5 : 6.0};
        // x1 and y1 start at half of b and d: 200 / 2 = 100 and 175 / 2 = 87.5. NotifyChange sets
        // the half of d again when item 7003 or 7011 changes, so the two places have to agree.
        return {aQEV ? 125.0 : 100.0,
                500,
                500,
                aQEV ? 180.0 : 240.0,
                10,
                200,
                175,
                40,
                kNone,
                35,
                100,
                87.5,
                30,
                20,
                10,
                aQEV ? 37.5 : 50.0,
                aQEV ? 162.5 : 150.0};
    case TBracketKind::FrontFace:
        // This is the one kind with a value for a. It has none for bp and cp, so the zeros
        // InitValues writes beforehand stay in force.
        if (inch) return {4, 4, 30, 10, 0.4, 8, 5, 3, 3, 2, 4, 3, 2, kNone, kNone, 1, 7};
        return {100, 100, usMetric ? 500.0 : 750.0, 240, 10, 200, 130, 70, 65, 50, 100, 80, 50, kNone, kNone,
                25,  175};
    case TBracketKind::General:
        if (inch)
            return {aQEV ? 5.0 : 4.0,
                    20,
                    30,
                    aQEV ? 7.5 : 10.0,
                    0.4,
                    8,
                    7,
                    kNone,
                    kNone,
                    1.5,
                    4,
                    3,
                    kNone,
                    1,
                    0.5,
                    aQEV ? 1.5 : 1.0,
                    aQEV ? 6.5 : 7.0};
        return {aQEV ? 125.0 : 100.0,
                500,
                usMetric ? 500.0 : 750.0,
                aQEV ? 180.0 : 240.0,
                10,
                200,
                180,
                kNone,
                kNone,
                40,
                100,
                75,
                kNone,
                20,
                10,
                aQEV ? 37.5 : 25.0,
                aQEV ? 162.5 : 175.0};
    case TBracketKind::TwoRail:
        // Leaves out the same values as the general bracket, but d is 23 inches (580 metric) and
        // there is no QEV variant: the edge distance and the bolts are fixed.
        if (inch) return {4, 20, 30, 10, 0.4, 8, 23, kNone, kNone, 1.5, 4, 3, kNone, 1, 0.5, 1, 7};
        return {
            100, 500, usMetric ? 500.0 : 750.0, 240, 10, 200, 580, kNone, kNone, 40, 100, 75, kNone, 20, 10,
            25,  175};
    }
    // These are zeros, not kNone, so SetIfGiven would write them as real lengths. Reached when
    // aKind matches none of the cases.
    return {};
}

template <class Record> void SetIfGiven(Record& aRecord, double aValue, bool aInch) {
    // A missing value leaves the record as it was instead of zeroing it. A field that must be
    // empty for a kind therefore has to be cleared first, as InitValues does with Fh and Fz1.
    if (!std::isnan(aValue)) SetLength(aRecord, aValue, aInch);
}

// A QEV position counts only on the page of its own kind: cpGeneralBracket_QEV on the top-of-slab
// page gives false. Front-face and two-rail pages get false for every position.
bool IsPageQEV(TBracketKind aKind, TChannelPosition aPosition) {
    return (aKind == TBracketKind::TopOfSlab && aPosition == cpTopOfSlabBracket_QEV) ||
           (aKind == TBracketKind::General && aPosition == cpGeneralBracket_QEV);
}

} // namespace

QPixmap SlottedHolePicture(int aIndex) {
    QPixmap picture(32, 32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1.5));
    painter.setBrush(QColor(200, 205, 215));
    painter.drawRect(QRectF(3, 5, 26, 22));
    painter.setBrush(Qt::white);
    // The plate spans x 3 to 29 and y 5 to 27, so its middle is (16, 16); the holes sit 7 to each
    // side of it and 5 above and below. Keep both in step when resizing.
    for (const QPointF centre : {QPointF(9, 11), QPointF(23, 11), QPointF(9, 21), QPointF(23, 21)}) {
        // Slots share the centres of the round holes. With index 1 the first one covers x 4.5 to
        // 13.5 and y 9 to 13; its corner radius of 2 is half its height, which makes the ends
        // round. An index other than 1 or 2 draws round holes.
        if (aIndex == 1)
            painter.drawRoundedRect(QRectF(centre.x() - 4.5, centre.y() - 2, 9, 4), 2, 2);
        else if (aIndex == 2)
            painter.drawRoundedRect(QRectF(centre.x() - 2, centre.y() - 4, 4, 8), 2, 2);
        else
            painter.drawEllipse(centre, 2, 2);
    }
    return picture;
}

// FKind is set before the body runs, because BuildGeneral reads it. Each case builds its controls
// before filling the focus table: the table takes the pointers by value and would otherwise hold
// nulls.
TfrmCustomEingabeBracket::TfrmCustomEingabeBracket(QWidget* aOwner, TBracketKind aKind)
    : TfrmCustomBracketPage(aOwner, Bracket, &TGraphicWindow::ZoomBracket), FKind(aKind) {
    switch (aKind) {
    case TBracketKind::TopOfSlab:
        setObjectName(QStringLiteral("frmEingabeTopOfSlabBracket"));
        BuildTopOfSlab();
        SetFocusTable({{535, edtBreite},
                       {536, edtHoehe},
                       {537, edtUeberstandHinten},
                       {538, edtUeberstandVorn},
                       {542, edtDruckleisteAbstand},
                       {544, edtDruckleisteBreite},
                       {554, edtSchraubenabstand}});
        break;
    case TBracketKind::FrontFace:
        setObjectName(QStringLiteral("frmEingabeFrontFaceBracket"));
        BuildFrontFace();
        SetFocusTable({{535, edtBreite},
                       {536, edtHoehe},
                       {537, edtUeberstandOben},
                       {538, edtUeberstandUnten},
                       {554, edtSchraubenabstand},
                       {555, edtAbstandLaschen}});
        break;
    case TBracketKind::General:
    // Both kinds share one layout and one focus table; BuildGeneral adds the slotted-hole row for
    // two rails.
    case TBracketKind::TwoRail:
        setObjectName(aKind == TBracketKind::General ? QStringLiteral("frmEingabeGeneralBracket")
                                                     : QStringLiteral("frmEingabeTwoRailBracket"));
        BuildGeneral();
        SetFocusTable({{535, edtBreite},
                       {537, edtUeberstandHinten},
                       {538, edtUeberstandVorn},
                       {541, edtPositionLinks}});
        break;
    }
}

TfrmCustomEingabeBracket::~TfrmCustomEingabeBracket() {
    // The body runs before the members and the base class part are destroyed, so the binder goes
    // first and the bolt grid second, while the rest of the page still exists.
    FEditoren.reset();
    FFormScrews.reset();
}

void TfrmCustomEingabeBracket::AddDisplacementRow(int aTextId) {
    kit::LayoutGroup* row = AddRow(lgMain, QStringLiteral("lgVerschiebebereich"));
    chkVerschiebebereich = new kit::CheckBox;
    chkVerschiebebereich->setObjectName(QStringLiteral("chkVerschiebebereich"));
    // The checkbox carries its own text, so the caption of its layout item is switched off.
    row->addItem(QString(), chkVerschiebebereich, QStringLiteral("liVerschiebebereich1"))
        ->setCaptionVisible(false);
    SetCaptionText(chkVerschiebebereich, aTextId);
    edtVerschiebebereich = NewNumericEdit("edtVerschiebebereich");
    // Kept as a member because UpdateVisibilities shows or hides this item alone; the checkbox
    // beside it has to stay visible so that the range can be switched on again.
    liVerschiebebereich3 = row->addItem(QStringLiteral("Δ[sub]x[/sub]"), edtVerschiebebereich,
                                        QStringLiteral("liVerschiebebereich3"));
}

void TfrmCustomEingabeBracket::BuildTopOfSlab() {
    AddHeading(lgMain, "liKonsole", 1492);
    edtUeberstandHinten = AddEditRow(lgMain, QStringLiteral("UeberstandHinten"), "edtUeberstandHinten", 1482,
                                     QStringLiteral("a[sub]r1[/sub]"));
    edtUeberstandVorn = AddEditRow(lgMain, QStringLiteral("UeberstandVorn"), "edtUeberstandVorn", 1483,
                                   QStringLiteral("a[sub]r2[/sub]"));
    edtHoehe = AddEditRow(lgMain, QStringLiteral("Hoehe"), "edtHoehe", 1486, QStringLiteral("h"));
    edtBreite = AddEditRow(lgMain, QStringLiteral("Breite"), "edtBreite", 1487, QStringLiteral("b"));
    chkDruckleiste = AddCheckRow(lgMain, "lgDruckleiste", "chkDruckleiste", 1495);
    edtDruckleisteBreite = AddEditRow(lgMain, QStringLiteral("DruckleisteBreite"), "edtDruckleisteBreite",
                                      1496, QStringLiteral("b[sub]p[/sub]"));
    edtDruckleisteAbstand = AddEditRow(lgMain, QStringLiteral("DruckleisteAbstand"), "edtDruckleisteAbstand",
                                       1497, QStringLiteral("c[sub]p[/sub]"));
    // Fetched by name, so the two strip rows above must have been added already.
    // UpdateVisibilities hides each as a whole row, caption included.
    lgDruckleisteBreite = Group(QStringLiteral("lgDruckleisteBreite"));
    lgDruckleisteAbstand = Group(QStringLiteral("lgDruckleisteAbstand"));
    AddHeading(lgMain, "liSchrauben", 1494);
    edtSchraubenabstand = AddEditRow(lgMain, QStringLiteral("Schraubenabstand"), "edtSchraubenabstand", 1480,
                                     QStringLiteral("d[sub]s[/sub]"));
    edtSchraubenanzahl = AddEditRow(lgMain, QStringLiteral("Schraubenanzahl"), "edtSchraubenanzahl", 1481,
                                    QStringLiteral("n"));
    AddDisplacementRow(1488);
}

// There is no pressure strip on this page, so chkDruckleiste and both strip groups stay null.
void TfrmCustomEingabeBracket::BuildFrontFace() {
    AddHeading(lgMain, "liAnbauteil", 1515);
    edtUeberstandOben = AddEditRow(lgMain, QStringLiteral("UeberstandOben"), "edtUeberstandOben", 1504,
                                   QStringLiteral("a[sub]r1[/sub]"));
    edtUeberstandUnten = AddEditRow(lgMain, QStringLiteral("UeberstandUnten"), "edtUeberstandUnten", 1505,
                                    QStringLiteral("a[sub]r2[/sub]"));
    edtBreite = AddEditRow(lgMain, QStringLiteral("Breite"), "edtBreite", 1507, QStringLiteral("b"));
    edtHoehe = AddEditRow(lgMain, QStringLiteral("Hoehe"), "edtHoehe", 1506, QStringLiteral("h"));
    edtAbstandLaschen =
        AddEditRow(lgMain, QStringLiteral("AbstandLaschen"), "edtAbstandLaschen", 1508, QStringLiteral("a"));
    AddHeading(lgMain, "liSchrauben", 1517);
    edtSchraubenabstand = AddEditRow(lgMain, QStringLiteral("Schraubenabstand"), "edtSchraubenabstand", 1480,
                                     QStringLiteral("d[sub]s[/sub]"));
    edtSchraubenanzahl = AddEditRow(lgMain, QStringLiteral("Schraubenanzahl"), "edtSchraubenanzahl", 1481,
                                    QStringLiteral("n"));
    AddDisplacementRow(1512);
}

void TfrmCustomEingabeBracket::BuildGeneral() {
    const bool twoRail = FKind == TBracketKind::TwoRail;
    AddHeading(lgMain, "liAnbauteil", 1537);
    edtPositionLinks =
        AddEditRow(lgMain, QStringLiteral("PositionLinks"), "edtPositionLinks", 1529, QStringLiteral("x"));
    edtUeberstandHinten = AddEditRow(lgMain, QStringLiteral("UeberstandHinten"), "edtUeberstandHinten", 1524,
                                     QStringLiteral("a[sub]r1[/sub]"));
    edtUeberstandVorn = AddEditRow(lgMain, QStringLiteral("UeberstandVorn"), "edtUeberstandVorn", 1525,
                                   QStringLiteral("a[sub]r2[/sub]"));
    edtBreite = AddEditRow(lgMain, QStringLiteral("Breite"), "edtBreite", 1527, QStringLiteral("b"));
    if (twoRail) {
        il32 = std::make_unique<kit::ImageList>(QSize(32, 32));
        // The position in the list equals the index given to SlottedHolePicture, so the order of
        // adding decides which picture an image number shows.
        for (int i = 0; i < 3; ++i)
            il32->add(SlottedHolePicture(i));
        kit::LayoutGroup* row = AddRow(lgMain, QStringLiteral("lgLangloch"));
        // An item without a control serves as the caption cell of the row.
        SetCaptionText(row->addItem(QString(), nullptr, QStringLiteral("liLangloch1")), 20000804);
        icbLangloch = new kit::ImageCombo;
        icbLangloch->setObjectName(QStringLiteral("icbLangloch"));
        // The combo gets a plain pointer; the list itself stays owned by the page through il32.
        icbLangloch->setImages(il32.get());
        row->addItem(QString(), icbLangloch, QStringLiteral("liLangloch2"));
    }
    AddHeading(lgMain, "liSchraubenabstaende", 1539);
    AddDisplacementRow(1530);

    // The grid is a page of its own, held by FFormScrews, while the layout gets a plain pointer to
    // it. The other kinds never create it, hence the tests of FFormScrews in the methods below.
    FFormScrews = createPage<TfrmZRBGeneralBracketSchrauben>();
    FFormScrews->Init();
    FFormScrews->setMinimumWidth(ui::TCommonUtils::GetResolution(200)); // the grid sets its height by its rows
    liScrews = lgMain->addPage(FFormScrews.get(), QStringLiteral("liScrews"));
    liScrews->setCaptionVisible(false);
}

void TfrmCustomEingabeBracket::InitEditoren() {
    TfrmCustomBracketPage::InitEditoren();
    // Leaving here, before beginUpdate, keeps every beginUpdate paired with its endUpdate.
    if (!CurrentPosition()) return;
    lcMain->beginUpdate();
    if (chkDruckleiste) FEditoren->Init_chkDruckleiste(chkDruckleiste, 7045);
    FEditoren->Init_chkVerschiebebereich(chkVerschiebebereich, 7046);
    // The tags belong to the quantity, not to the page: height is 7006 and width 7009 wherever
    // they occur. NotifyChange compares against the same numbers, so a tag changed here has to
    // change there too.
    std::vector<std::pair<kit::NumericEdit*, int>> edits;
    switch (FKind) {
    case TBracketKind::TopOfSlab:
        edits = {{edtUeberstandHinten, 7002}, {edtUeberstandVorn, 7003},    {edtHoehe, 7006},
                 {edtBreite, 7009},           {edtDruckleisteBreite, 7015}, {edtDruckleisteAbstand, 7016},
                 {edtSchraubenabstand, 7017}, {edtSchraubenanzahl, 7018},   {edtVerschiebebereich, 7001}};
        break;
    case TBracketKind::FrontFace:
        edits = {{edtUeberstandOben, 7010},  {edtUeberstandUnten, 7011},  {edtBreite, 7009},
                 {edtHoehe, 7006},           {edtAbstandLaschen, 7014},   {edtSchraubenabstand, 7017},
                 {edtSchraubenanzahl, 7018}, {edtVerschiebebereich, 7001}};
        break;
    case TBracketKind::General:
    case TBracketKind::TwoRail:
        edits = {{edtPositionLinks, 7007},
                 {edtUeberstandHinten, 7002},
                 {edtUeberstandVorn, 7003},
                 {edtBreite, 7009},
                 {edtVerschiebebereich, 7001}};
        break;
    }
    for (const auto& [edit, tag] : edits)
        FEditoren->InitValidateEdit(edit, tag);
    if (icbLangloch) {
        {
            // InitEditoren runs again on later changes, so without the clear the entries would
            // pile up. Signals are blocked because emptying the combo changes its selection, which
            // must not be taken for user input; the block ends before the binder fills it.
            const QSignalBlocker blocker(icbLangloch);
            icbLangloch->clear(); // the binder appends the entries
        }
        TcxImageComboBoxProxy proxy(icbLangloch);
        FEditoren->InitLangloch(proxy, 7050);
    }
    lcMain->endUpdate();
    HookControlMouseDown(this);
    if (FFormScrews) FFormScrews->InitEditoren();
}

void TfrmCustomEingabeBracket::LoadResourceStrings() {
    TfrmCustomBracketPage::LoadResourceStrings();
    if (FFormScrews) FFormScrews->LoadResourceStrings();
}

void TfrmCustomEingabeBracket::UpdateDrawing(TGrafikUpdateAction aZoom) {
    RequestUpdateAndZoom(*this, aZoom);
}

void TfrmCustomEingabeBracket::NotifyChange(int aLastChangedItem) {
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    TParameterBracket& bracket = p->Bracket();
    const int item = aLastChangedItem;
    // Item 1 reloads the whole page from the current position, whatever the kind.
    if (item == 1) {
        InitEditoren();
    } else if (FKind == TBracketKind::TopOfSlab) {
        switch (item) {
        case 7001:
        case 7002:
        case 7006:
        case 7010:
        case 7015:
        case 7016:
        case 7017:
        case 7018:
            UpdateDrawing();
            break;
        case 7003:
        case 7011:
            // Puts Fy1 back in the middle of Fd, replacing an earlier value: with Fd at 200 it
            // becomes 100.
            bracket.Fy1.SetValueInGlobalUnit(bracket.Fd.GetValue() / 2, false);
            UpdateDrawing();
            break;
        case 7009:
            // Keeps Fx1 within the width: if Fb shrinks to 80 while Fx1 is 100, Fx1 becomes 80. If
            // Fb grows again, Fx1 stays at 80.
            bracket.Fx1.SetValueInGlobalUnit(std::min(bracket.Fx1.GetValue(), bracket.Fb.GetValue()), false);
            UpdateDrawing(uaZoomLasten);
            break;
        case 7045:
        case 7046: {
            const TProductMode mode = p->ProductMode();
            // Without the strip Fhp is zero. With it, imperial mode sets 0.25 and the other modes
            // 5, except pmEN1992_4, which leaves Fhp as it stands. Item 7046 takes this path as
            // well, so switching the displacement range also sets Fhp anew.
            if (!p->Loads().FDruckleiste)
                bracket.Fhp.SetValueInGlobalUnit(0, false);
            else if (mode == pmUSA_imperial)
                SetLength(bracket.Fhp, 0.25, true);
            else if (mode != pmEN1992_4)
                SetLength(bracket.Fhp, 5, false);
            UpdateVisibilities();
            UpdateDrawing();
            break;
        }
        default:
            break;
        }
    } else if (FKind == TBracketKind::FrontFace) {
        switch (item) {
        case 7046:
            UpdateVisibilities();
            UpdateDrawing();
            break;
        case 7001:
        case 7003:
        case 7006:
        case 7009:
        case 7010:
        case 7011:
        case 7014:
        case 7017:
        case 7018:
            UpdateDrawing();
            break;
        default:
            break;
        }
    } else if ((item >= 7001 && item <= 7008) || (item >= 7010 && item <= 7018) || item == 7046 ||
               item == 7047) {
        // An edit on the general and two-rail pages binds everything again, including the bolt
        // grid, so that all controls show what the model now holds.
        InitEditoren();
        UpdateVisibilities();
        UpdateDrawing();
    }
    // Passed on last, after this page has adjusted the bracket, and for every item, including
    // those ignored above.
    if (FFormScrews) FFormScrews->NotifyChange(aLastChangedItem);
}

void TfrmCustomEingabeBracket::InitValues() {
    TfrmCustomBracketPage::InitValues();
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TBracketFamily family = BracketFamilyOf(p->ProductMode());
    const bool inch = family == TBracketFamily::Imperial;
    const bool frontFace = FKind == TBracketKind::FrontFace;
    const bool general = FKind == TBracketKind::General || FKind == TBracketKind::TwoRail;

    TParameterGeometry& g = p->Geometry();
    g.FHasC1_1 = true;
    g.FHasC1_2 = frontFace;
    g.FHasC2_1 = g.FHasC2_2 = false;
    g.FAbstandsmontage = false;
    SetLength(g.FAbstand, 0, inch);

    TParameterChannelLoad& loads = p->Loads();
    loads.FBemessungslasten = true;
    loads.FVerschiebebereich = loads.FDynamischeBelastung = loads.FIsVereinfachterNachweis = false;
    // The front-face page leaves the strip flag as it is.
    if (!frontFace) loads.FDruckleiste = false;
    if (FKind == TBracketKind::TopOfSlab) {
        loads.FSeismicKategorieType = seikAB;
        loads.FSeismicType = seiOptionB;
    }

    TParameterBracket& bracket = p->Bracket();
    SetLength(bracket.FPhase, 0, inch);
    SetLength(bracket.Fhp, 0, inch);
    // The tables give no bp and cp for this kind, so these zeros are final. The same holds for Fh
    // and Fz1 of the general and two-rail brackets below.
    if (frontFace) {
        SetLength(bracket.Fbp, 0, inch);
        SetLength(bracket.Fcp, 0, inch);
    }
    if (general) {
        SetLength(bracket.Fh, 0, inch);
        SetLength(bracket.Fz1, 0, inch);
    }
    TBracketScrewPositionList& bolts = bracket.ScrewPositions();
    bolts.Clear();
    // A family without defaults ends here, with flags and zeros reset and no bolts, but with the
    // remaining dimensions not written by this method.
    if (family == TBracketFamily::None) return;

    const TBracketDefaults d = DefaultsOf(FKind, family, IsPageQEV(FKind, g.FChannelPosition));
    SetLength(g.FC1_1Schiene, d.c11, inch);
    SetLength(g.FC1_2Schiene, d.c12, inch);
    SetLength(g.FC2_1Schiene, d.c2, inch);
    SetLength(g.FC2_2Schiene, d.c2, inch);
    SetLength(g.FBetonDicke, d.thickness, inch);
    SetLength(g.FAnbauteildicke, d.fixture, inch);
    // Has to come before FstartX, which reads Fb back: on a 300 mm channel the 200 mm default
    // starts at (300 - 200) / 2 = 50 mm.
    SetLength(bracket.Fb, d.b, inch);
    // Centred on the channel.
    SetLength(bracket.FstartX, (p->Channel().FLaenge.GetValue() - bracket.Fb.GetValue()) / 2, inch);
    SetIfGiven(bracket.Fd, d.d, inch);
    SetIfGiven(bracket.Fh, d.h, inch);
    SetIfGiven(bracket.Fa, d.a, inch);
    SetIfGiven(bracket.FUe, d.ue, inch);
    SetIfGiven(bracket.Fx1, d.x1, inch);
    SetIfGiven(bracket.Fy1, d.y1, inch);
    SetIfGiven(bracket.Fz1, d.z1, inch);
    SetIfGiven(bracket.Fbp, d.bp, inch);
    SetIfGiven(bracket.Fcp, d.cp, inch);
    // The list was cleared above, so a new bracket has exactly these two bolts, in ascending
    // order.
    for (const double x : {d.bolt1, d.bolt2})
        SetLength(bolts.NewItem()->Fx, x, inch);
}

void TfrmCustomEingabeBracket::UpdateVisibilities() {
    TfrmCustomBracketPage::UpdateVisibilities();
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TParameterChannelLoad& loads = p->Loads();
    lcMain->beginUpdate();
    SetShown(liVerschiebebereich3, loads.FVerschiebebereich);
    // Pages without the strip pass null for both groups here.
    SetShown(lgDruckleisteBreite, loads.FDruckleiste);
    SetShown(lgDruckleisteAbstand, loads.FDruckleiste);
    lcMain->endUpdate();
    if (FFormScrews) {
        update();
        // The grid is updated before the height is fitted below, since its rows count towards the
        // height of the page.
        FFormScrews->UpdateVisibilities();
    }
    FitParentHeight(*lcMain);
}

// The four page classes differ only in the kind they hand over; behaviour that depends on it
// belongs in the shared base class.
TfrmEingabeTopOfSlabBracket::TfrmEingabeTopOfSlabBracket(QWidget* aOwner)
    : TfrmCustomEingabeBracket(aOwner, TBracketKind::TopOfSlab) {}

TfrmEingabeFrontFaceBracket::TfrmEingabeFrontFaceBracket(QWidget* aOwner)
    : TfrmCustomEingabeBracket(aOwner, TBracketKind::FrontFace) {}

TfrmEingabeGeneralBracket::TfrmEingabeGeneralBracket(QWidget* aOwner)
    : TfrmCustomEingabeBracket(aOwner, TBracketKind::General) {}

TfrmEingabeTwoRailBracket::TfrmEingabeTwoRailBracket(QWidget* aOwner)
    : TfrmCustomEingabeBracket(aOwner, TBracketKind::TwoRail) {}

} // namespace input
