/*
 * Builds the load input page of a bracket for one of three kinds, ties its controls to the current
 * position and keeps rows, symbols and drawing in step with the data. The constructor only lays
 * out rows; InitEditoren attaches them to values through FEditoren, and NotifyChange takes the id
 * of a changed item and decides between rebinding, showing or hiding rows, new symbols and a
 * redraw. The kind is fixed at construction and settles which edits exist, so code that walks the
 * edits has to allow for null pointers. The methods that read the current position return early
 * without one.
 */
#include "input/LoadBracket.h"

#include "input/EingabeBelastungEditoren.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/GraphicWindow.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QButtonGroup>

#include <algorithm>
#include <set>

namespace input {

namespace {

// The text of a row on the top-of-slab, front-face and general page.
struct TTexts {
    // Initialisers follow this order, not that of the enum: TTexts{1493, 1516, 1538} gives 1516 on
    // the front-face page.
    int top, front, general;
    int of(TBracketKind aKind) const {
        return aKind == TBracketKind::TopOfSlab ? top : aKind == TBracketKind::FrontFace ? front : general;
    }
};

// Matched by index with the list from DesignSymbols, so both must keep the same order; the item
// named Vzd takes the y symbol and the one named Vyd the x symbol.
const char* const kDesignItems[] = {"liNormalkraft3",    "liQuerkraftVzd3", "liQuerkraftVyd3",
                                    "liTorsionsmoment3", "liBiegemomentY3", "liBiegemomentZ3"};
// Matched by index with CharacteristicSymbols: permanent and variable alternate within each force
// or moment.
const char* const kCharacteristicItems[] = {
    "liNormalkraftNg3",  "liNormalkraftNq3",  "liQuerkraftVzg3",      "liQuerkraftVzq3",
    "liQuerkraftVyg3",   "liQuerkraftVyq3",   "liTorsionsmomentMxg3", "liTorsionsmomentMxq3",
    "liBiegemomentMyg3", "liBiegemomentMyq3", "liBiegemomentMzg3",    "liBiegemomentMzq3"};

// Wraps the index in the caption markup: "N" and "d" give "N[sub]d[/sub]".
QString Sub(const QString& aBase, const QString& aSub) {
    return aBase + QStringLiteral("[sub]") + aSub + QStringLiteral("[/sub]");
}

// N, the Vz item (y), the Vy item (x), then the moments Mx, My, Mz (z, x, y) with the index aIndex.
QStringList DesignSymbols(const QString& aIndex) {
    // With the index "d" the subscripts run d, yd, xd, zd, xd, yd, in the order of kDesignItems.
    return {Sub(QStringLiteral("N"), aIndex),
            Sub(QStringLiteral("V"), QLatin1Char('y') + aIndex),
            Sub(QStringLiteral("V"), QLatin1Char('x') + aIndex),
            Sub(QStringLiteral("M"), QLatin1Char('z') + aIndex),
            Sub(QStringLiteral("M"), QLatin1Char('x') + aIndex),
            Sub(QStringLiteral("M"), QLatin1Char('y') + aIndex)};
}

// Ng, Nq, Vzg, Vzq, Vyg, Vyq, Mxg, Mxq, Myg, Myq, Mzg, Mzq with the permanent and variable index.
QStringList CharacteristicSymbols(const QString& aPermanent, const QString& aVariable) {
    // Six base and axis pairs times two indices give the twelve entries. The index loop is the
    // inner one, so "V", "z" with "g" and "q" yields zg and then zq side by side, as
    // kCharacteristicItems expects.
    QStringList symbols;
    for (const auto& [base, axis] : {std::pair{"N", ""}, std::pair{"V", "z"}, std::pair{"V", "y"},
                                     std::pair{"M", "x"}, std::pair{"M", "y"}, std::pair{"M", "z"}})
        for (const QString& index : {aPermanent, aVariable})
            symbols << Sub(QLatin1String(base), QLatin1String(axis) + index);
    return symbols;
}

// Only one of the conditions for the fire rows; UpdateVisibilities adds the others.
bool IsFireCode(TProductMode aMode) {
    return aMode == pmEurope || aMode == pmHongKong || IsEN1992_4_2018Mode(aMode);
}

} // namespace

// Creates the rows for the given kind once. Both the design and the characteristic groups are
// built here, and UpdateVisibilities later picks the one to show, so switching between them needs
// no rebuilding.
TfrmCustomLoadBracket::TfrmCustomLoadBracket(QWidget* aOwner, TBracketKind aKind)
    : TfrmCustomBracketPage(aOwner, Belastung, &TGraphicWindow::ZoomLasten), FKind(aKind) {
    const bool general = aKind == TBracketKind::General;
    const bool top = aKind == TBracketKind::TopOfSlab;
    AddHeading(lgMain, "liLasten", TTexts{1493, 1516, 1538}.of(aKind));

    // Each radio button sits in a row of its own, and Qt's automatic exclusivity reaches only
    // siblings under one parent. The button group makes the three options exclude one another
    // across the rows.
    auto* seismic = new QButtonGroup(this);
    auto radioRow = [&](const char* aRow, const char* aName, int aTextId, kit::LayoutGroup*& aGroup) {
        kit::RadioButton* radio = AddRadioRow(lgMain, aRow, aName, aGroup);
        SetCaptionText(radio, aTextId);
        seismic->addButton(radio);
        return radio;
    };
    rbOptionB = radioRow("lgSeis_Option_B", "rbOptionB", 1731, lgSeis_Option_B);
    rbOptionC = radioRow("lgSeis_Option_C", "rbOptionC", 1732, lgSeis_Option_C);
    rbOptionD = radioRow("lgSeis_Option_D", "rbOptionD", 1733, lgSeis_Option_D);

    // The load distances differ by kind in number, symbol and text. The same member can stand for
    // different distances: edtLastabstandVorn is a[sub]y[/sub] on the general page and
    // a[sub]z[/sub] on the front-face page.
    if (top) {
        edtLastabstandLinks = AddEditRow(lgMain, QStringLiteral("LastabstandLinks"), "edtLastabstandLinks",
                                         1484, QStringLiteral("a[sub]x[/sub]"));
        edtLastabstandUnten = AddEditRow(lgMain, QStringLiteral("LastabstandUnten"), "edtLastabstandUnten",
                                         1485, QStringLiteral("a[sub]z[/sub]"));
    } else if (general) {
        edtLastabstandLinks = AddEditRow(lgMain, QStringLiteral("LastabstandLinks"), "edtLastabstandLinks",
                                         1526, QStringLiteral("a[sub]x[/sub]"));
        edtLastabstandVorn = AddEditRow(lgMain, QStringLiteral("LastabstandVorn"), "edtLastabstandVorn", 1528,
                                        QStringLiteral("a[sub]y[/sub]"));
    } else {
        edtLastabstandOben = AddEditRow(lgMain, QStringLiteral("LastabstandOben"), "edtLastabstandOben", 1509,
                                        QStringLiteral("a[sub]v[/sub]"));
        edtLastabstandVorn = AddEditRow(lgMain, QStringLiteral("LastabstandVorn"), "edtLastabstandVorn", 1510,
                                        QStringLiteral("a[sub]z[/sub]"));
    }
    edtBeiwertYg = AddEditRow(lgMain, QStringLiteral("BeiwertYg"), "edtBeiwertYg",
                              TTexts{1502, 1522, 1502}.of(aKind), QStringLiteral("Y[sub]g[/sub]"));
    edtBeiwertYq = AddEditRow(lgMain, QStringLiteral("BeiwertYq"), "edtBeiwertYq",
                              TTexts{1503, 1523, 1503}.of(aKind), QStringLiteral("Y[sub]q[/sub]"));
    // AddEditRow hands back only the edit, so its surrounding row is fetched by name, "lg" plus
    // the row key. Renaming a key above means renaming it here too, or UpdateVisibilities loses
    // its row.
    lgBeiwertYg = Group(QStringLiteral("lgBeiwertYg"));
    lgBeiwertYq = Group(QStringLiteral("lgBeiwertYq"));
    chkBemessungslasten = AddCheckRow(lgMain, "lgBemessungslasten", "chkBemessungslasten", 1479);
    lgBemessungslasten = Group(QStringLiteral("lgBemessungslasten"));

    // The symbols stay empty in both load groups because they depend on the design code and the
    // seismic category; UpdateLoadSymbols fills them in.
    lgLasten = lgMain->addGroup(QStringLiteral("lgLasten"), kit::LayoutGroup::Orientation::Vertical);
    edtNormalkraft = AddEditRow(lgLasten, QStringLiteral("Normalkraft"), "edtNormalkraft",
                                TTexts{1490, 1513, 1531}.of(aKind), QString());
    edtQuerkraftVzd = AddEditRow(lgLasten, QStringLiteral("QuerkraftVzd"), "edtQuerkraftVzd",
                                 TTexts{1491, 1514, 1532}.of(aKind), QString());
    edtQuerkraftVyd = AddEditRow(lgLasten, QStringLiteral("QuerkraftVyd"), "edtQuerkraftVyd",
                                 TTexts{1641, 1642, 1533}.of(aKind), QString());
    // Without these rows the moment items do not exist on the other two pages, and
    // UpdateLoadSymbols skips their symbols.
    if (general) {
        edtTorsionsmoment =
            AddEditRow(lgLasten, QStringLiteral("Torsionsmoment"), "edtTorsionsmoment", 1534, {});
        edtBiegemomentY = AddEditRow(lgLasten, QStringLiteral("BiegemomentY"), "edtBiegemomentY", 1535, {});
        edtBiegemomentZ = AddEditRow(lgLasten, QStringLiteral("BiegemomentZ"), "edtBiegemomentZ", 1536, {});
    }

    // The general page gets all twelve characteristic rows, the others only the four for N and Vz.
    lgLasten2 = lgMain->addGroup(QStringLiteral("lgLasten2"), kit::LayoutGroup::Orientation::Vertical);
    edtNormalkraftNg = AddEditRow(lgLasten2, QStringLiteral("NormalkraftNg"), "edtNormalkraftNg",
                                  TTexts{1498, 1518, 1543}.of(aKind), {});
    edtNormalkraftNq = AddEditRow(lgLasten2, QStringLiteral("NormalkraftNq"), "edtNormalkraftNq",
                                  TTexts{1499, 1519, 1544}.of(aKind), {});
    edtQuerkraftVzg = AddEditRow(lgLasten2, QStringLiteral("QuerkraftVzg"), "edtQuerkraftVzg",
                                 TTexts{1500, 1520, 1547}.of(aKind), {});
    edtQuerkraftVzq = AddEditRow(lgLasten2, QStringLiteral("QuerkraftVzq"), "edtQuerkraftVzq",
                                 TTexts{1501, 1521, 1548}.of(aKind), {});
    if (general) {
        edtQuerkraftVyg = AddEditRow(lgLasten2, QStringLiteral("QuerkraftVyg"), "edtQuerkraftVyg", 1545, {});
        edtQuerkraftVyq = AddEditRow(lgLasten2, QStringLiteral("QuerkraftVyq"), "edtQuerkraftVyq", 1546, {});
        edtTorsionsmomentMxg =
            AddEditRow(lgLasten2, QStringLiteral("TorsionsmomentMxg"), "edtTorsionsmomentMxg", 1549, {});
        edtTorsionsmomentMxq =
            AddEditRow(lgLasten2, QStringLiteral("TorsionsmomentMxq"), "edtTorsionsmomentMxq", 1550, {});
        edtBiegemomentMyg =
            AddEditRow(lgLasten2, QStringLiteral("BiegemomentMyg"), "edtBiegemomentMyg", 1551, {});
        edtBiegemomentMyq =
            AddEditRow(lgLasten2, QStringLiteral("BiegemomentMyq"), "edtBiegemomentMyq", 1552, {});
        edtBiegemomentMzg =
            AddEditRow(lgLasten2, QStringLiteral("BiegemomentMzg"), "edtBiegemomentMzg", 1553, {});
        edtBiegemomentMzq =
            AddEditRow(lgLasten2, QStringLiteral("BiegemomentMzq"), "edtBiegemomentMzq", 1554, {});
    }

    chkBrandbelastung = AddCheckRow(lgMain, "lgBrandbelastung", "chkBrandbelastung", 20000018);
    lgBrandbelastung = Group(QStringLiteral("lgBrandbelastung"));
    // Both combo rows share this group, so one visibility switch covers them.
    lgFeuerwiderstand =
        lgMain->addGroup(QStringLiteral("lgFeuerwiderstand"), kit::LayoutGroup::Orientation::Vertical);
    // Names the row "lg" plus the key and its items "li" plus the key with 1 for the caption and 2
    // for the combo, so "Beflammungsrichtung" gives liBeflammungsrichtung1 and
    // liBeflammungsrichtung2.
    auto comboRow = [&](const QString& aKey, const char* aName, int aTextId) {
        kit::LayoutGroup* row = AddRow(lgFeuerwiderstand, QStringLiteral("lg") + aKey);
        SetCaptionText(row->addItem(QString(), nullptr, QStringLiteral("li") + aKey + QLatin1Char('1')),
                       aTextId);
        auto* combo = new kit::ListCombo;
        combo->setObjectName(QLatin1String(aName));
        row->addItem(QString(), combo, QStringLiteral("li") + aKey + QLatin1Char('2'));
        return combo;
    };
    cbFeuerwiderstandsdauer =
        comboRow(QStringLiteral("Feuerwiderstandsdauer"), "cbFeuerwiderstandsdauer", 20000019);
    cbBeflammungsrichtung =
        comboRow(QStringLiteral("Beflammungsrichtung"), "cbBeflammungsrichtung", 20000020);

    // Each table names only edits built for its kind, so no null pointer gets in. An id may lead
    // to different edits: 546 is edtLastabstandVorn on the general page but edtLastabstandOben on
    // the front-face page, where edtLastabstandVorn has 547.
    if (top)
        SetFocusTable({{540, edtQuerkraftVyd},
                       {545, edtLastabstandLinks},
                       {547, edtLastabstandUnten},
                       {548, edtNormalkraft},
                       {549, edtQuerkraftVzd}});
    else if (general)
        SetFocusTable({{540, edtQuerkraftVyd},
                       {545, edtLastabstandLinks},
                       {546, edtLastabstandVorn},
                       {548, edtNormalkraft},
                       {549, edtQuerkraftVzd},
                       {551, edtTorsionsmoment},
                       {552, edtBiegemomentY},
                       {553, edtBiegemomentZ}});
    else
        SetFocusTable({{540, edtQuerkraftVyd},
                       {546, edtLastabstandOben},
                       {547, edtLastabstandVorn},
                       {548, edtNormalkraft},
                       {549, edtQuerkraftVzd}});
}

// Lists all edits of the three kinds and drops the null ones, which leaves 11 pairs on the
// top-of-slab and front-face pages and 22 on the general page. A new edit has to be added here, or
// InitEditoren does not bind it.
std::vector<std::pair<kit::NumericEdit*, int>> TfrmCustomLoadBracket::BoundEdits() const {
    // Id 7012 belongs to edtLastabstandOben on the front-face page, so edtLastabstandVorn moves to
    // 7013 there. On the general page edtLastabstandOben is null and 7012 is free for
    // edtLastabstandVorn, which keeps the ids unique within a page.
    const std::pair<kit::NumericEdit*, int> all[] = {
        {edtLastabstandLinks, 7004},  {edtLastabstandUnten, 7008},
        {edtLastabstandOben, 7012},   {edtLastabstandVorn, FKind == TBracketKind::FrontFace ? 7013 : 7012},
        {edtNormalkraft, 7019},       {edtQuerkraftVzd, 7025},
        {edtQuerkraftVyd, 7022},      {edtTorsionsmoment, 7029},
        {edtBiegemomentY, 7032},      {edtBiegemomentZ, 7035},
        {edtNormalkraftNg, 7020},     {edtNormalkraftNq, 7021},
        {edtQuerkraftVzg, 7026},      {edtQuerkraftVzq, 7028},
        {edtQuerkraftVyg, 7023},      {edtQuerkraftVyq, 7024},
        {edtTorsionsmomentMxg, 7030}, {edtTorsionsmomentMxq, 7031},
        {edtBiegemomentMyg, 7033},    {edtBiegemomentMyq, 7034},
        {edtBiegemomentMzg, 7036},    {edtBiegemomentMzq, 7038},
        {edtBeiwertYg, 6010},         {edtBeiwertYq, 6011}};
    std::vector<std::pair<kit::NumericEdit*, int>> edits;
    for (const auto& entry : all)
        if (entry.first) edits.push_back(entry);
    return edits;
}

// Kept apart from InitEditoren so that NotifyChange can rebind the three options alone when item
// 28 changes.
void TfrmCustomLoadBracket::BindSeismicOptions() {
    FEditoren->Init_rbSeismischeBemessungOptionB(rbOptionB, 6004);
    FEditoren->Init_rbSeismischeBemessungOptionC(rbOptionC, 6005);
    FEditoren->Init_rbSeismischeBemessungOptionD(rbOptionD, 6006);
}

// May run again on the same controls, as NotifyChange does for items 1 and 11001. The return
// without a position comes before beginUpdate, so the pair of beginUpdate and endUpdate stays
// balanced.
void TfrmCustomLoadBracket::InitEditoren() {
    TfrmCustomBracketPage::InitEditoren();
    if (!CurrentPosition()) return;
    lcMain->beginUpdate();
    FEditoren->Init_chkBemessungslasten(chkBemessungslasten, 6008);
    FEditoren->InitBrandbelastung(chkBrandbelastung, 6019);
    // The characteristic loads (7020-7038) get their item ids only: the binder has no values for them.
    for (const auto& [edit, tag] : BoundEdits())
        FEditoren->InitValidateEdit(edit, tag);
    FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, 6020);
    FEditoren->InitBeflammungsrichtung(cbBeflammungsrichtung, 6021);
    BindSeismicOptions();
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

// The symbols are set after the base has done its part, so they have the last word on the
// captions.
void TfrmCustomLoadBracket::LoadResourceStrings() {
    TfrmCustomBracketPage::LoadResourceStrings();
    UpdateLoadSymbols();
}

// Chooses the symbol lists first and writes them to the captions at the end. Has to run again
// whenever the design code or the seismic category changes, since nothing here watches them.
void TfrmCustomLoadBracket::UpdateLoadSymbols() {
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TProductMode mode = p->ProductMode();
    QStringList design, characteristic;
    // Tested before the design code because this category overrides it: a European position in
    // seikCDEF shows N with the index "ue", not "d". The characteristic list stays empty, so those
    // captions are left as they are.
    if (p->Loads().FSeismicKategorieType == seikCDEF) {
        design = DesignSymbols(QStringLiteral("ue"));
    } else if (mode == pmEurope || IsEN1992_4_2018Mode(mode)) {
        design = DesignSymbols(QStringLiteral("d"));
        characteristic = CharacteristicSymbols(QStringLiteral("g"), QStringLiteral("q"));
    } else if (mode == pmHongKong) {
        design = DesignSymbols(QStringLiteral("ch"));
    } else if (mode == pmAustralia) {
        // The star stands outside the subscript, so DesignSymbols cannot build these; the entries
        // must still follow the order of kDesignItems.
        const QString star = QStringLiteral("[sup] * [/sup]");
        design = {QStringLiteral("N") + star,
                  Sub(QStringLiteral("V"), QStringLiteral("y")) + star,
                  Sub(QStringLiteral("V"), QStringLiteral("x")) + star,
                  Sub(QStringLiteral("M"), QStringLiteral("z")) + star,
                  Sub(QStringLiteral("M"), QStringLiteral("x")) + star,
                  Sub(QStringLiteral("M"), QStringLiteral("y")) + star};
    } else {
        // Every code not named above lands here, with D for the permanent and L for the variable
        // share.
        design = DesignSymbols(QStringLiteral("u"));
        characteristic = CharacteristicSymbols(QStringLiteral("D"), QStringLiteral("L"));
    }
    // Stops at the shorter of the two lists, so an empty list changes nothing, and passes over
    // items this page does not have, such as liTorsionsmoment3 on the top-of-slab page.
    auto apply = [this](const char* const* aItems, int aCount, const QStringList& aSymbols) {
        for (int i = 0; i < aCount && i < aSymbols.size(); ++i)
            if (kit::LayoutItem* item = Item(QLatin1String(aItems[i]))) item->setCaption(aSymbols[i]);
    };
    apply(kDesignItems, int(std::size(kDesignItems)), design);
    apply(kCharacteristicItems, int(std::size(kCharacteristicItems)), characteristic);
}

void TfrmCustomLoadBracket::UpdateDrawing() {
    RequestUpdateAndZoom(*this, uaZoomLasten);
}

// Items that need more than a redraw are handled in the switch and return there. The rest reach
// the sets below, which decide by kind whether the drawing has to follow.
void TfrmCustomLoadBracket::NotifyChange(int aLastChangedItem) {
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    TParameterChannelLoad& loads = p->Loads();
    TParameterBracket& bracket = p->Bracket();
    const bool front = FKind == TBracketKind::FrontFace;
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        return;
    // The option rows and the "ue" symbols both depend on the seismic category, so rows and
    // symbols are refreshed along with the bindings.
    case 28:
        BindSeismicOptions();
        UpdateVisibilities();
        UpdateLoadSymbols();
        return;
    case 6002:
    case 6004:
    case 6005:
    case 6006:
        UpdateVisibilities();
        return;
    // Item 6008 is the switch between design and characteristic loads, so the two load groups
    // trade places.
    case 6008:
        UpdateVisibilities();
        if (!front) UpdateDrawing();
        return;
    // The duration combo is bound anew before the rows are refreshed, because the visibility of
    // lgFeuerwiderstand is read from FFeuerwiderstandsdauer.
    case 6019:
        FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, 6020);
        UpdateVisibilities();
        return;
    case 7009:
        // Fx1 is held to at most Fb: 150 against 120 becomes 120, while 100 stays. The front-face
        // page has no edtLastabstandLinks to rebind and only redraws.
        if (!front) {
            // x1 first, so that the edit shows the lowered value.
            bracket.Fx1.SetValueInGlobalUnit(std::min(bracket.Fx1.GetValue(), bracket.Fb.GetValue()), false);
            FEditoren->InitValidateEdit(edtLastabstandLinks, 7004);
        }
        UpdateDrawing();
        return;
    // The fire fields are reset before InitEditoren so that the controls pick up the new values;
    // with fwdNone, UpdateVisibilities then hides the duration and direction rows.
    case 11001:
        loads.FFeuerwiderstandsdauer = fwdNone;
        loads.FBrandbeanspruchungTyp = brEinseitig;
        InitEditoren();
        UpdateVisibilities();
        return;
    default:
        break;
    }
    // The sets are built once, on the first call that gets this far. They also hold ids that no
    // edit in BoundEdits carries, such as 7001 and 7006 for the front face, so they cannot be
    // derived from that list.
    static const std::set<int> topOfSlab = {6010, 6011, 7004, 7008, 7019, 7020, 7021, 7022, 7025, 7026, 7028};
    static const std::set<int> frontFace = {6010, 6011, 7001, 7003, 7006, 7010, 7012, 7013, 7014,
                                            7017, 7018, 7019, 7020, 7021, 7022, 7025, 7026, 7028};
    static const std::set<int> general = {6013, 7004, 7005, 7006, 7008, 7012, 7013, 7019,
                                          7022, 7023, 7024, 7025, 7026, 7028, 7029, 7030,
                                          7031, 7032, 7033, 7034, 7035, 7036, 7038};
    const std::set<int>& updates = FKind == TBracketKind::TopOfSlab ? topOfSlab : front ? frontFace : general;
    if (updates.count(aLastChangedItem)) UpdateDrawing();
}

// Writes the defaults into the position in two stages: flags and zeroed loads for every design
// code, then lengths, seismic and fire settings by bracket family. Values set in the first stage
// can be replaced in the second, so the order matters. It touches only the data, not the controls.
void TfrmCustomLoadBracket::InitValues() {
    TfrmCustomBracketPage::InitValues();
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TProductMode mode = p->ProductMode();
    const TBracketFamily family = BracketFamilyOf(mode);
    // Only the Imperial family takes the inch figures; USMetric uses millimetres.
    const bool inch = family == TBracketFamily::Imperial;
    const bool front = FKind == TBracketKind::FrontFace;

    // One edge, C1_1, applies to every kind, and C1_2 is added on the front-face page only. Both
    // C2 edges start switched off, although they get lengths further down.
    TParameterGeometry& g = p->Geometry();
    g.FHasC1_1 = true;
    g.FHasC1_2 = front;
    g.FHasC2_1 = g.FHasC2_2 = false;
    g.FAbstandsmontage = false;
    g.FAbstand.SetValueInGlobalUnit(0, false);

    TParameterChannelLoad& loads = p->Loads();
    // These two values last only when the family is None and the method returns early; for any
    // other family the block at the end overwrites them.
    if (FKind == TBracketKind::TopOfSlab) {
        loads.FSeismicKategorieType = seikAB;
        loads.FSeismicType = seiOptionB;
    }
    // Starts with design values, so UpdateVisibilities shows lgLasten and hides lgLasten2 and the
    // two factors.
    loads.FBemessungslasten = true;
    loads.FVerschiebebereich = loads.FDynamischeBelastung = loads.FIsVereinfachterNachweis = false;
    // On the front-face page FDruckleiste keeps the value it had.
    if (!front) loads.FDruckleiste = false;

    TParameterBracket& bracket = p->Bracket();
    // Resets the design forces and moments on every kind, including the moments that only the
    // general page can edit.
    for (ForceRecord* force : {&bracket.FN, &bracket.FVy, &bracket.FVz})
        force->SetValueInGlobalUnit(0, false);
    for (MomentRecord* moment : {&bracket.FMx, &bracket.FMy, &bracket.FMz})
        moment->SetValueInGlobalUnit(0, false);
    bracket.FPhase.SetValueInGlobalUnit(0, false);
    bracket.Fhp.SetValueInGlobalUnit(0, false);
    if (front) {
        bracket.Fbp.SetValueInGlobalUnit(0, false);
        bracket.Fcp.SetValueInGlobalUnit(0, false);
    }
    if (FKind == TBracketKind::General) {
        bracket.Fh.SetValueInGlobalUnit(0, false);
        bracket.Fz1.SetValueInGlobalUnit(0, false);
    }
    bracket.ScrewPositions().Clear(); // the geometry page refills it
    // Without a family there is no set of default lengths to choose from; the flags and zeroed
    // loads above remain in force.
    if (family == TBracketFamily::None) return;

    // Values come in pairs of inches and millimetres, and SetLength stores the unit with the
    // number: 4 in or 100 mm here.
    SetLength(g.FC1_1Schiene, inch ? 4 : 100, inch);
    SetLength(g.FC1_2Schiene, front ? (inch ? 4 : 100) : (inch ? 20 : 500), inch);
    // The top-of-slab page takes 20 in or 500 mm. The other two take 30 in for Imperial, 500 mm
    // for USMetric and 750 mm for the remaining family, so a metric front-face bracket starts with
    // 750.
    const double c2 = FKind == TBracketKind::TopOfSlab     ? (inch ? 20 : 500)
                      : inch                               ? 30
                      : family == TBracketFamily::USMetric ? 500
                                                           : 750;
    SetLength(g.FC2_1Schiene, c2, inch);
    SetLength(g.FC2_2Schiene, c2, inch);
    SetLength(g.FBetonDicke, inch ? 10 : 240, inch);
    SetLength(g.FAnbauteildicke, inch ? 0.4 : 10, inch);

    // Metric starts without a seismic category and without fire exposure. The other families start
    // in seikAB with no option chosen, and their fire fields are not touched here.
    if (family == TBracketFamily::Metric) {
        loads.FSeismicKategorieType = seikNone;
        loads.FSeismicType = seiNone;
        loads.FFeuerwiderstandsdauer = fwdNone;
        loads.FBrandbeanspruchungTyp = brEinseitig;
    } else {
        loads.FSeismicKategorieType = seikAB;
        loads.FSeismicType = seiNone;
    }
}

// Derives every row's visibility from the position alone, so it can be called after any change and
// in any state of the controls.
void TfrmCustomLoadBracket::UpdateVisibilities() {
    TfrmCustomBracketPage::UpdateVisibilities();
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    const TParameterChannelLoad& loads = p->Loads();
    const bool design = loads.FBemessungslasten;
    lcMain->beginUpdate();
    // Design and characteristic rows are opposites: exactly one of the two load groups is switched
    // on, and the factors go with the characteristic one.
    SetShown(lgLasten, design);
    for (kit::LayoutGroup* group : {lgLasten2, lgBeiwertYg, lgBeiwertYq})
        SetShown(group, !design);
    // The row stays disabled whatever the state, so it shows the setting without taking input.
    lgBemessungslasten->setEnabled(false);
    // The QEV positions exist for the top-of-slab and general brackets only, so the front-face
    // page does not ask.
    const bool qev = FKind != TBracketKind::FrontFace && IsQEVBracket(p->Geometry().FChannelPosition);
    // All conditions must hold: a European position at cpGeneralBracket_QEV gets no fire rows even
    // though its design code allows them.
    const bool fire = IsFireCode(p->ProductMode()) && !p->Laengszug().FIsTR17080 && !qev;
    SetShown(lgBrandbelastung, fire);
    // The duration and direction rows need a chosen duration as well; with fwdNone only the check
    // box row is left.
    SetShown(lgFeuerwiderstand, fire && loads.FFeuerwiderstandsdauer != fwdNone);
    // The same category that brings the "ue" symbols opens the three option rows.
    const bool seismic = loads.FSeismicKategorieType == seikCDEF;
    for (kit::LayoutGroup* group : {lgSeis_Option_B, lgSeis_Option_C, lgSeis_Option_D})
        SetShown(group, seismic);
    lcMain->endUpdate();
    // Comes after endUpdate so that the height is fitted once all rows have their final
    // visibility.
    FitParentHeight(*lcMain);
}

// The three page classes differ only in the kind they pass on; all differences in rows, ids and
// defaults follow from it in the base class.
TfrmLoadTopOfSlabBracket::TfrmLoadTopOfSlabBracket(QWidget* aOwner)
    : TfrmCustomLoadBracket(aOwner, TBracketKind::TopOfSlab) {}

TfrmLoadFrontFaceBracket::TfrmLoadFrontFaceBracket(QWidget* aOwner)
    : TfrmCustomLoadBracket(aOwner, TBracketKind::FrontFace) {}

TfrmLoadGeneralBracket::TfrmLoadGeneralBracket(QWidget* aOwner)
    : TfrmCustomLoadBracket(aOwner, TBracketKind::General) {}

} // namespace input
