/*
 * Edits the concrete of the current position: kind, grade, density, ground, splitting
 * reinforcement, thickness, cover, chamfer and four edge distances. The binder fills the controls
 * from the model and its event handlers write back, ending with SetChanged(true) when something
 * was written. The page builds the controls, then AfterCreate loads the captions and binds the
 * editors. Later changes reach it as item numbers in NotifyChange, which rebinds or redraws just
 * the affected part. Item ids double as control tags, and edges are indexed 0 to 3 in one fixed
 * order throughout.
 */
#include "input/EingabeBeton.h"

#include "foundation/CustomUnitsRecords.h"
#include "foundation/GetResources.h"
#include "input/InputPictures.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/GraphicWindow.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include <QButtonGroup>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace input {

namespace {

// These ids are handed to the Init methods as tags and dispatched on in the handlers. The two edge
// runs must stay consecutive and in the same order, since code adds the edge index to the first
// id: edge 2 has its flag at 2004 and its length at 2008. NotifyChange and withLength use some of
// the same numbers as literals, so a change here has to be repeated there.
enum : int {
    kNormalbeton = 5001,
    kBetonRohdichte = 5003,
    kBetonguete = 5004,
    kVerankerungsgrund = 5006,
    kSandleichtbeton = 5007,
    kSpaltbewehrung = 8004,
    kHasC11 = 2002, // … 2005
    kC11 = 2006,    // … 2009
    kBetonDicke = 2010,
    kBetonDeckung = 2011,
    kBetonFase = 2012,
};

const QString kDensityUnit = QStringLiteral("kg/m³");

// Decides three things that must agree: how many grades a QEV bracket omits, whether the density
// row can appear, and which tip the grade list gets.
bool isEuropeanGradeCode(TProductMode aMode) {
    return aMode == pmEurope || aMode == pmHongKong || IsEN1992_4_2018Mode(aMode);
}

// Plain arithmetic on the enumerator value, so the caller must stay within a run of grades
// declared without gaps.
TBetonGuete offset(TBetonGuete aFirst, int aSteps) {
    return TBetonGuete(int(aFirst) + aSteps);
}

// Both ends belong to the range.
bool inRange(TBetonGuete aGrade, TBetonGuete aFirst, TBetonGuete aLast) {
    return int(aGrade) >= int(aFirst) && int(aGrade) <= int(aLast);
}

// A conditional entry is left out of the list unless the setting Betonsorten is on or it is the
// grade the position already has.
struct GradeEntry {
    QString text;
    TBetonGuete grade;
    bool conditional = false;
};

// Consecutive grades from aFirst, one per text.
std::vector<GradeEntry> consecutive(const QStringList& aTexts, TBetonGuete aFirst) {
    // The order of the texts must match the order of the enumerators: the third text gets aFirst +
    // 2, so a text inserted in the middle would shift the grades of all texts after it.
    std::vector<GradeEntry> entries;
    for (int i = 0; i < aTexts.size(); ++i)
        entries.push_back({aTexts[i], offset(aFirst, i)});
    return entries;
}

// Yields 16 texts, from 2500 to 10000 in steps of 500. The count has to match the 16 in
// translatedGrade, which walks the same run of grades.
QStringList psiTexts() {
    QStringList texts;
    for (int psi = 2500; psi <= 10000; psi += 500)
        texts << QStringLiteral("%1 psi").arg(psi);
    return texts;
}

// Normal concrete uses all eleven texts, lightweight the first eight, up to 40MPa. A text added
// among those eight would therefore change both lists.
const QStringList kMpaTexts = {QStringLiteral("15MPa"), QStringLiteral("20MPa"), QStringLiteral("25MPa"),
                               QStringLiteral("28MPa"), QStringLiteral("30MPa"), QStringLiteral("32MPa"),
                               QStringLiteral("35MPa"), QStringLiteral("40MPa"), QStringLiteral("50MPa"),
                               QStringLiteral("60MPa"), QStringLiteral("70MPa")};

// Written out pair by pair because some entries are conditional. The lowest grades must stay at
// the front, as the QEV omission cuts from there. The list is built anew on each call, which also
// fetches the two resource texts again.
std::vector<GradeEntry> europeanNormal() {
    return {{QStringLiteral("C12/15"), bgC12_15},       {QStringLiteral("C16/20"), bgC16_20},
            {QStringLiteral("C20/25"), bgC20_25},       {QStringLiteral("C25/30"), bgC25_30},
            {QStringLiteral("C28/35"), bgC28_35, true}, {QStringLiteral("C30/37"), bgC30_37},
            {QStringLiteral("C32/40"), bgC32_40, true}, {QStringLiteral("C35/45"), bgC35_45},
            {QStringLiteral("C40/50"), bgC40_50},       {QStringLiteral("C45/55"), bgC45_55},
            {QStringLiteral("C50/60"), bgC50_60},       {QStringLiteral("C55/67"), bgC55_67},
            {QStringLiteral("C60/75"), bgC60_75},       {QStringLiteral("C70/85"), bgC70_85},
            {QStringLiteral("C80/95"), bgC80_95},       {QStringLiteral("C90/105"), bgC90_105},
            {GetResText(1429), bgCube35, true},         {GetResText(1430), bgCube40, true}};
}

// None of these entries is conditional, so the setting Betonsorten has no effect on lightweight
// concrete.
std::vector<GradeEntry> europeanLightweight() {
    return consecutive({QStringLiteral("LC12/13"), QStringLiteral("LC16/18"), QStringLiteral("LC20/22"),
                        QStringLiteral("LC25/28"), QStringLiteral("LC30/33"), QStringLiteral("LC35/38"),
                        QStringLiteral("LC40/44"), QStringLiteral("LC45/50"), QStringLiteral("LC50/55"),
                        QStringLiteral("LC55/60"), QStringLiteral("LC60/66"), QStringLiteral("LC70/77"),
                        QStringLiteral("LC80/88")},
                       bgLC12_13);
}

// The grades the design code offers for the kind of concrete, before the QEV omissions and conditions.
std::vector<GradeEntry> gradeList(TProductMode aMode, bool aNormal) {
    // Australia has one list whatever aNormal says. pmEN1992_4 has none, and the callers must cope
    // with an empty result.
    switch (aMode) {
    case pmUSA_imperial:
    case pmUSA_metric:
        return consecutive(psiTexts(), aNormal ? bgPsi2500 : bgLPsi2500);
    case pmCanada:
        return aNormal ? consecutive(kMpaTexts, bg15Mpa) : consecutive(kMpaTexts.mid(0, 8), bgL15Mpa);
    case pmAustralia:
        return consecutive({QStringLiteral("N20"), QStringLiteral("N25"), QStringLiteral("N32"),
                            QStringLiteral("N40"), QStringLiteral("N50"), QStringLiteral("N65"),
                            QStringLiteral("N80")},
                           N20);
    case pmEN1992_4:
        return {};
    default:
        return aNormal ? europeanNormal() : europeanLightweight();
    }
}

// How many of the lowest grades a QEV bracket position leaves out.
int qevOmitted(TProductMode aMode) {
    // For a European code two grades go, so a normal list starts at C20/25 and a lightweight one
    // at LC20/22. For the North American codes one goes, so a psi list starts at 3000 psi.
    if (aMode == pmAustralia || aMode == pmEN1992_4) return 0;
    return isEuropeanGradeCode(aMode) ? 2 : 1;
}

// The grade selected when the list lacks the current one; false for none (pmEN1992_4).
bool fallbackGrade(TProductMode aMode, bool aNormal, bool aQEV, TBetonGuete& aGrade) {
    // The grade chosen must be one that survives the QEV omission, or the combo box would still
    // find nothing to select. That is why normal psi concrete falls back to 3000 instead of 2500
    // for a QEV bracket. On false, aGrade is left untouched.
    switch (aMode) {
    case pmUSA_imperial:
    case pmUSA_metric:
        aGrade = !aNormal ? bgLPsi3000 : aQEV ? bgPsi3000 : bgPsi2500;
        return true;
    case pmCanada:
        aGrade = aNormal ? bg30Mpa : bgL30MPa;
        return true;
    case pmAustralia:
        aGrade = N20;
        return true;
    case pmEN1992_4:
        return false;
    default:
        aGrade = aNormal ? bgC30_37 : bgLC20_22;
        return true;
    }
}

// The grade of the other kind of concrete with the same strength (North-American codes).
TBetonGuete translatedGrade(TBetonGuete aGrade, bool aToNormal, TProductMode aMode) {
    // Normal and lightweight grades form parallel runs, so the same distance from the start means
    // the same strength. Example: 4000 psi lies 3 steps above bgPsi2500 and becomes bgLPsi2500 +
    // 3, the lightweight 4000 psi.
    struct Pair {
        TBetonGuete normal, light;
        int count;
    };
    static const Pair kPairs[] = {{bgPsi2500, bgLPsi2500, 16}, {bg15Mpa, bgL15Mpa, 11}};
    for (const Pair& pair : kPairs) {
        const TBetonGuete from = aToNormal ? pair.light : pair.normal;
        const TBetonGuete to = aToNormal ? pair.normal : pair.light;
        if (inRange(aGrade, from, offset(from, pair.count - 1))) return offset(to, int(aGrade) - int(from));
    }
    // Reached when the grade lies in neither source run, for instance a European grade left over
    // from another design code. A fixed grade of the target kind is used then.
    const bool canada = aMode == pmCanada;
    if (aToNormal) return canada ? bg30Mpa : bgPsi2500;
    return canada ? bgL30MPa : bgLPsi3000;
}

// The edge flag of edge 0 … 3.
bool& edgeFlag(TParameterGeometry& aGeometry, int aEdge) {
    // Returns a reference, so the same function serves for reading the flag in the binding and for
    // assigning it in CheckBoxClick. Index 3 is handled by the default branch.
    switch (aEdge) {
    case 0:
        return aGeometry.FHasC1_1;
    case 1:
        return aGeometry.FHasC1_2;
    case 2:
        return aGeometry.FHasC2_1;
    default:
        return aGeometry.FHasC2_2;
    }
}

// Holds two separate sets of limits, one for each unit system. Nothing converts one into the
// other, so a changed limit has to be entered in both. Thickness, cover and chamfer use it as well
// as the edges.
struct EdgeLimits {
    double metricMin, metricMax, imperialMin, imperialMax;
};

// Calls aVisit with the length of the edit's item id and its limits; false for ids of other pages.
template <class Visit> bool withLength(int aTag, Visit&& aVisit) {
    // Binding and write-back both go through this switch, so an id cannot be shown from one field
    // and stored in another. The visitor gets a reference into the current position and runs
    // before the function returns; it must not keep that reference, because the current position
    // can change.
    TZRBPosition& p = *CurrentPosition();
    TParameterGeometry& g = p.Geometry();
    switch (aTag) {
    case 2006:
        aVisit(g.FC1_1Schiene, EdgeLimits{40, 2000, 1.6, 80});
        return true;
    case 2007:
        aVisit(g.FC1_2Schiene, EdgeLimits{40, 2000, 1.6, 80});
        return true;
    case 2008:
        aVisit(g.FC2_1Schiene, EdgeLimits{15, 2000, 0.6, 80});
        return true;
    case 2009:
        aVisit(g.FC2_2Schiene, EdgeLimits{15, 2000, 0.6, 80});
        return true;
    case kBetonDicke:
        aVisit(g.FBetonDicke, EdgeLimits{0, 1000, 0.1, 40});
        return true;
    case kBetonDeckung:
        aVisit(g.FBetondeckung, EdgeLimits{10, 65, 0.4, 2.56});
        return true;
    case kBetonFase:
        aVisit(p.Bracket().FPhase, EdgeLimits{0, 20, 0, 1});
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- binder ----

void TBetonEditoren::Init_rbNormalbeton(kit::RadioButton* aRadioButton, int aTag) {
    InitCxRadioButton(aRadioButton, aTag);
    SilentCheck_Radio(aRadioButton, CurrentPosition()->Material().IsNormalBeton());
}

void TBetonEditoren::Init_rbSandleichtbeton(kit::RadioButton* aRadioButton, int aTag) {
    InitCxRadioButton(aRadioButton, aTag);
    const TParameterMaterial& m = CurrentPosition()->Material();
    // Lightweight concrete of another type than ctSandLightweight leaves both radio buttons
    // unchecked.
    SilentCheck_Radio(aRadioButton, !m.IsNormalBeton() && m.FLightweightConcreteType == ctSandLightweight);
}

void TBetonEditoren::InitSpaltbewehrung(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, CurrentPosition()->ReinforcementSplitting().FEnabled);
}

void TBetonEditoren::Init_chkRandabstand(int aEdge, kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, edgeFlag(CurrentPosition()->Geometry(), aEdge));
    // This method runs again on each rebinding of the page. Without dropping the previous
    // connection, one mouse leave would call HighlightEdge once for every binding so far.
    QObject::disconnect(FEdgeLeave[aEdge]);
    FEdgeLeave[aEdge] = connect(aCheckBox->events(), &kit::ControlEvents::mouseLeft, this,
                                [this, aEdge] { HighlightEdge(aEdge); });
}

// Highlights the edge for one timer interval. The index is cast straight to TBauteilrand, so the
// first four enumerators there must follow the edge order used here.
void TBetonEditoren::HighlightEdge(int aEdge) {
    QTimer* timer = Timer();
    // The timer is reused from call to call, so earlier timeout receivers are removed first;
    // otherwise they would pile up with each edge left.
    QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
    connect(timer, &QTimer::timeout, this, [timer] {
        timer->stop();
        WithGraphicWindow([](TGraphicWindow& w) { w.UnHighlight(); });
    });
    // Stopping and starting again gives a newly left edge the full interval, even if the previous
    // highlight was still running.
    timer->stop();
    WithGraphicWindow([aEdge](TGraphicWindow& w) { w.HighlightBauteilrand(TBauteilrand(aEdge)); });
    timer->start();
}

// Besides filling the list this can change the model: a grade the list does not offer is replaced.
// The result depends on design code, kind of concrete, channel position and the setting
// Betonsorten, so the list has to be refilled when one of them changes.
void TBetonEditoren::Init_cbBetonguete(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    TZRBPosition& p = *CurrentPosition();
    TParameterMaterial& m = p.Material();
    const TProductMode mode = p.ProductMode();
    const bool normal = m.IsNormalBeton();
    const bool qev = IsQEVBracket(p.Geometry().FChannelPosition);
    const bool allGrades = LoadedSettings().Betonsorten;
    std::vector<GradeEntry> entries = gradeList(mode, normal);
    // The clamp to the list size keeps the erase within bounds for an empty list.
    if (qev)
        entries.erase(entries.begin(), entries.begin() + std::min<size_t>(qevOmitted(mode), entries.size()));

    aComboBox->beginUpdate();
    aComboBox->clear();
    // The current grade is listed even if it is conditional and the setting is off, so that
    // opening the page does not replace the grade of an existing position.
    for (const GradeEntry& entry : entries)
        if (!entry.conditional || allGrades || entry.grade == m.FBetonguete)
            aComboBox->addItem(entry.text, int(entry.grade));
    aComboBox->endUpdate();

    int index = aComboBox->findData(int(m.FBetonguete));
    TBetonGuete fallback;
    // Example: a European QEV bracket holding C16/20 gets a list that starts at C20/25. The search
    // returns -1, the model is set to C30/37 and that entry is selected. Without a fallback the
    // index stays -1 and nothing is selected.
    if (index < 0 && fallbackGrade(mode, normal, qev, fallback)) {
        m.FBetonguete = fallback; // silently: the next binding shows it
        index = aComboBox->findData(int(fallback));
    }
    aComboBox->setItemIndexSilently(index);
}

void TBetonEditoren::Init_cbBetonRohdichte(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    // A density is not taken over while the user picks or types; ComboBoxExit parses the text once
    // the box is left.
    DetachChange(aComboBox);
    // The stored density is merged into the four standard values, so it can be selected even when
    // the user typed it. With 1750 the list reads 1600, 1750, 1800, 2000, 2200; with 1800 it has
    // just the four.
    const double current = CurrentPosition()->Material().FBetonRohdichte.GetValue();
    std::vector<double> values = {current};
    for (double v : {1600.0, 1800.0, 2000.0, 2200.0})
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    std::sort(values.begin(), values.end());
    aComboBox->beginUpdate();
    aComboBox->clear();
    for (double v : values)
        aComboBox->addItem(platform::Format(QStringLiteral("%.0f %s"), {v, kDensityUnit}),
                           int(std::lround(v)));
    aComboBox->endUpdate();
    // The search must round exactly as the item data above was rounded, or the current value would
    // not be found.
    aComboBox->setItemIndexSilently(aComboBox->findData(int(std::lround(current))));
}

// The position in the list carries the meaning: index 0 stands for FGerissen = true.
// ComboBoxChange relies on the same order, so the two items must not be swapped or sorted.
void TBetonEditoren::Init_cbVerankerungsgrund(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    aComboBox->beginUpdate();
    aComboBox->clear();
    aComboBox->addItem(GetResText(1090));
    aComboBox->addItem(GetResText(1091));
    aComboBox->endUpdate();
    aComboBox->setItemIndexSilently(CurrentPosition()->Material().FGerissen ? 0 : 1);
}

bool TBetonEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    if (!aValidateEdit) return false;
    // The result tells the caller whether the tag belongs to one of this page's lengths. Metric
    // mode shows whole numbers, the other mode three decimals; the cover, for example, accepts 10
    // to 65 or 0.4 to 2.56.
    return withLength(aValidateEdit->tag(), [aValidateEdit](auto& aLength, const EdgeLimits& aLimits) {
        const QString suffix = GetEinheitLaenge(false);
        if (IsMetricMode())
            SetIntegerFormat(aValidateEdit, int(aLimits.metricMin), int(aLimits.metricMax), suffix, true,
                             true);
        else
            SetFloatFormat(aValidateEdit, 3, aLimits.imperialMin, aLimits.imperialMax, suffix, true, true);
        aValidateEdit->setValueSilently(aLength.GetValue());
    });
}

void TBetonEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
    if (!edit) return;
    withLength(edit->tag(), [edit](auto& aLength, const EdgeLimits&) {
        // Merely passing through a field must not mark the position as changed, so an equal value
        // ends here.
        if (edit->value() == aLength.GetValue()) return;
        aLength.SetValueInGlobalUnit(edit->value(), false);
        dmZRB->SetChanged(true);
    });
}

void TBetonEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    if (!box) return;
    const int tag = box->tag();
    // Tags 2002 to 2005 map to edges 0 to 3. A tag of neither kind returns early, so that
    // SetChanged is not raised for a click that wrote nothing.
    if (tag >= kHasC11 && tag < kHasC11 + 4)
        edgeFlag(CurrentPosition()->Geometry(), tag - kHasC11) = box->isChecked();
    else if (tag == kSpaltbewehrung)
        CurrentPosition()->ReinforcementSplitting().FEnabled = box->isChecked();
    else
        return;
    dmZRB->SetChanged(true);
}

void TBetonEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo) return;
    TParameterMaterial& m = CurrentPosition()->Material();
    if (combo->tag() == kBetonguete) {
        const QVariant data = combo->currentData();
        // Invalid data means that no entry is selected. Choosing the present grade again is
        // ignored too, which spares a needless change notification.
        if (!data.isValid() || TBetonGuete(data.toInt()) == m.FBetonguete) return;
        m.FBetonguete = TBetonGuete(data.toInt());
        dmZRB->SetChanged(true);
    } else if (combo->tag() == kVerankerungsgrund) {
        m.FGerissen = combo->itemIndex() == 0;
        dmZRB->SetChanged(true);
    }
}

// Handles the editable density box. The typed text is checked, rewritten with its unit, and stored
// if it differs.
void TBetonEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo || combo->tag() != kBetonRohdichte) return;
    DensityRecord& density = CurrentPosition()->Material().FBetonRohdichte;
    // Comparison and storage both happen in whole kg/m³, so a density with decimals is not
    // overwritten by its own rounded display.
    const int stored = int(std::lround(density.GetValueIn(du_kg_m3)));
    int value = stored;
    // Text that does not parse, or a number outside 1000 to 2200, leaves the model alone and puts
    // the stored density back into the box.
    if (!ParseIntegerText(combo->currentText(), value, 1000, 2200)) {
        const int shown = int(std::lround(density.GetValue()));
        combo->setItemIndexSilently(combo->findData(shown));
        combo->setTextSilently(
            platform::Format(QStringLiteral("%.0f %s"), {density.GetValue(), kDensityUnit}));
        return;
    }
    // The text is normalised before the comparison, so a typed 1850 gets its unit back even when
    // the value has not changed.
    combo->setTextSilently(platform::Format(QStringLiteral("%d %s"), {value, kDensityUnit}));
    if (value == stored) return;
    density.SetValueAndUnit(value, du_kg_m3, false);
    dmZRB->SetChanged(true);
}

void TBetonEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    const int tag = TagOf(Sender);
    if (tag != kNormalbeton && tag != kSandleichtbeton) return;
    TZRBPosition& p = *CurrentPosition();
    TParameterMaterial& m = p.Material();
    const bool toNormal = tag == kNormalbeton;
    // A radio button reports only when it becomes selected.
    const bool selected =
        toNormal ? m.IsNormalBeton() : !m.IsNormalBeton() && m.FLightweightConcreteType == ctSandLightweight;
    // The test asks the model, not the button, so clicking the kind that is already set neither
    // resets the grade nor reports a change.
    if (selected) return;
    const TProductMode mode = p.ProductMode();
    switch (mode) {
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        // Going from another lightweight type to sand-lightweight does not change the kind, so the
        // grade is kept. Between normal and lightweight the strength is carried over.
        if (m.IsNormalBeton() != toNormal) m.FBetonguete = translatedGrade(m.FBetonguete, toNormal, mode);
        break;
    case pmAustralia:
        m.FBetonguete = N20;
        break;
    case pmEN1992_4:
        break;
    default:
        // No strength is carried over here. The two grades are the same ones fallbackGrade uses
        // for these codes, so the refilled list can select them.
        m.FBetonguete = toNormal ? bgC30_37 : bgLC20_22;
        break;
    }
    // No separate flag is written for normal concrete; on that side the grade is all that changes.
    // NotifyChange then refills the grade list for the new kind.
    if (!toNormal) m.FLightweightConcreteType = ctSandLightweight;
    dmZRB->SetChanged(true);
}

// ---- page ----

TfrmEingabeBeton::TfrmEingabeBeton(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), FEditoren(std::make_unique<TBetonEditoren>()),
      strMain(std::make_unique<kit::ScreenTipRepository>()), hscMain(new kit::ScreenTipController(this)) {
    // Only the structure is built here. The caption items stay empty until LoadResourceStrings,
    // and the controls have no values or tags before InitEditoren.
    setObjectName(QStringLiteral("frmEingabeBeton"));
    lcMain = AddMainLayout(*this);
    kit::LayoutGroup* lgMain = lcMain->root();

    rbNormalbeton = new kit::RadioButton;
    rbNormalbeton->setObjectName(QStringLiteral("rbNormalbeton"));
    liNormalbeton = lgMain->addItem(QString(), rbNormalbeton, QStringLiteral("liNormalbeton"));
    rbSandleichtbeton = new kit::RadioButton;
    rbSandleichtbeton->setObjectName(QStringLiteral("rbSandleichtbeton"));
    liSandleichtbeton = lgMain->addItem(QString(), rbSandleichtbeton, QStringLiteral("liSandleichtbeton"));
    // the buttons sit in items of their own: the group keeps them exclusive
    auto* concreteKind = new QButtonGroup(this);
    for (kit::RadioButton* radio : {rbNormalbeton, rbSandleichtbeton})
        concreteKind->addButton(radio);

    // Creates the row and its caption item and hands both back through the reference parameters,
    // since captions and visibility are set later through those members.
    auto comboRow = [lgMain](const char* aGroup, const char* aItem, kit::ListCombo* aCombo,
                             kit::LayoutGroup*& aRow, kit::LayoutItem*& aCaption) {
        aRow = AddRow(lgMain, QLatin1String(aGroup));
        aCaption = aRow->addItem(QString(), aCombo, QLatin1String(aItem));
    };
    cbBetonguete = new kit::ListCombo;
    cbBetonguete->setObjectName(QStringLiteral("cbBetonguete"));
    comboRow("lgBetonguete", "liBetonguete1", cbBetonguete, lgBetonguete, liBetonguete1);
    // Editable, because densities between the listed ones may be typed.
    cbBetonRohdichte = new kit::ListCombo(nullptr, kit::ListCombo::Style::Editable);
    cbBetonRohdichte->setObjectName(QStringLiteral("cbBetonRohdichte"));
    comboRow("lgBetonRohdichte", "liBetonRohdichte1", cbBetonRohdichte, lgBetonRohdichte, liBetonRohdichte1);

    lgIsSpaltbewehrung = AddRow(lgMain, QStringLiteral("lgIsSpaltbewehrung"));
    chkIsSpaltbewehrung = new kit::CheckBox;
    chkIsSpaltbewehrung->setObjectName(QStringLiteral("chkIsSpaltbewehrung"));
    lgIsSpaltbewehrung->addItem(QString(), chkIsSpaltbewehrung);

    cbVerankerungsgrund = new kit::ListCombo;
    cbVerankerungsgrund->setObjectName(QStringLiteral("cbVerankerungsgrund"));
    comboRow("lgVerankerungsgrund", "liVerankerungsgrund1", cbVerankerungsgrund, lgVerankerungsgrund,
             liVerankerungsgrund1);

    edtBetonDicke = NewNumericEdit("edtBetonDicke");
    lgBetondicke = AddRow(lgMain, QStringLiteral("lgBetondicke"));
    // The caption sits in an item without a control, which leaves the item of the edit itself free
    // for the formula symbol.
    liBetondicke1 = lgBetondicke->addItem(QString(), nullptr, QStringLiteral("liBetondicke1"));
    lgBetondicke->addItem(QStringLiteral("h"), edtBetonDicke);
    edtBetonDeckung = NewNumericEdit("edtBetonDeckung");
    lgBetondeckung = AddRow(lgMain, QStringLiteral("lgBetondeckung"));
    liBetondeckung1 = lgBetondeckung->addItem(QString(), nullptr, QStringLiteral("liBetondeckung1"));
    lgBetondeckung->addItem(QStringLiteral("c"), edtBetonDeckung);

    // The order here fixes the edge index for the whole page: 0 is c11, 1 is c12, 2 is c21, 3 is
    // c22. It must match edgeFlag and the consecutive item ids.
    static const char* const kEdges[] = {"c11", "c12", "c21", "c22"};
    for (int edge = 0; edge < 4; ++edge) {
        const QString suffix = QLatin1String(kEdges[edge]);
        lgRandabstand[edge] = AddRow(lgMain, QStringLiteral("lgRandabstand") + suffix);
        chkRandabstand[edge] = new kit::CheckBox;
        chkRandabstand[edge]->setObjectName(QStringLiteral("chkRandabstand") + suffix);
        lgRandabstand[edge]
            ->addItem(QString(), chkRandabstand[edge], QStringLiteral("liRandabstand%11").arg(suffix))
            ->setCaptionVisible(false);
        edtRandabstand[edge] = new kit::NumericEdit;
        edtRandabstand[edge]->setObjectName(QStringLiteral("edtRandabstand") + suffix);
        liRandabstand3[edge] = lgRandabstand[edge]->addItem(QString(), edtRandabstand[edge],
                                                            QStringLiteral("liRandabstand%13").arg(suffix));
    }

    edtBetonFase = NewNumericEdit("edtBetonFase");
    lgBetonfase = AddRow(lgMain, QStringLiteral("lgBetonfase"));
    liBetonfase1 = lgBetonfase->addItem(QString(), nullptr, QStringLiteral("liBetonfase1"));
    lgBetonfase->addItem(QStringLiteral("c[sub]b[/sub]"), edtBetonFase);

    hscMain->setHidePause(5000);
    // The tips are registered empty and get header and text in LoadHints. A name passed to find,
    // here or there, has to be in this list.
    for (const char* name : {"stpBetonguete", "stpVerankerungsgrund2", "stpRandabstand", "stpRandabstandUS",
                             "stpBetonfase", "stpSpaltbewehrung"})
        strMain->add(QLatin1String(name), kit::ScreenTip{});
    strMain->find(QStringLiteral("stpRandabstand"))->pictureFile =
        InputPictureFile(QStringLiteral("Randabstand"));
    strMain->find(QStringLiteral("stpRandabstandUS"))->pictureFile =
        InputPictureFile(QStringLiteral("RandabstandUS"));
    strMain->find(QStringLiteral("stpVerankerungsgrund2"))->pictureFile =
        InputPictureFile(QStringLiteral("Verankerungsgrund"));
    strMain->find(QStringLiteral("stpBetonfase"))->pictureFile =
        InputPictureFile(QStringLiteral("Betonfase"));
}

TfrmEingabeBeton::~TfrmEingabeBeton() {
    // The body runs before the members and Qt children are destroyed, so the binder and its signal
    // connections go while the controls still exist.
    FEditoren.reset();
}

void TfrmEingabeBeton::AfterCreate() {
    LoadResourceStrings();
    InitEditoren();
}

// Rebinds the whole page and can be repeated at will: after creation, on item 1, and when item
// 11001 has forced another grade. Hints are reloaded at the end because which tips apply depends
// on the design code.
void TfrmEingabeBeton::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_rbNormalbeton(rbNormalbeton, kNormalbeton);
    FEditoren->Init_rbSandleichtbeton(rbSandleichtbeton, kSandleichtbeton);
    FEditoren->InitSpaltbewehrung(chkIsSpaltbewehrung, kSpaltbewehrung);
    for (int edge = 0; edge < 4; ++edge)
        FEditoren->Init_chkRandabstand(edge, chkRandabstand[edge], kHasC11 + edge);
    FEditoren->Init_cbBetonguete(cbBetonguete, kBetonguete);
    FEditoren->Init_cbBetonRohdichte(cbBetonRohdichte, kBetonRohdichte);
    FEditoren->Init_cbVerankerungsgrund(cbVerankerungsgrund, kVerankerungsgrund);
    FEditoren->InitValidateEdit(edtBetonDicke, kBetonDicke);
    FEditoren->InitValidateEdit(edtBetonDeckung, kBetonDeckung);
    FEditoren->InitValidateEdit(edtBetonFase, kBetonFase);
    InitRandabstaende();
    lcMain->endUpdate();
    HookControlMouseDown(this);
    LoadHints();
}

// Kept apart from InitEditoren because item 3 needs the four lengths refreshed without rebinding
// the rest.
void TfrmEingabeBeton::InitRandabstaende() {
    for (int edge = 0; edge < 4; ++edge)
        FEditoren->InitValidateEdit(edtRandabstand[edge], kC11 + edge);
}

void TfrmEingabeBeton::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    liBetonguete1->setCaption(GetResText(1088));
    liBetonRohdichte1->setCaption(GetResText(1639));
    liVerankerungsgrund1->setCaption(GetResText(1089));
    liBetondicke1->setCaption(GetResText(1099));
    liBetondeckung1->setCaption(GetResText(1131));
    liBetonfase1->setCaption(GetResText(1468));
    rbNormalbeton->setText(GetResText(1637));
    // The name of the lightweight concrete depends on the design code, which is why NotifyChange
    // loads the strings again when another position comes into use.
    switch (CurrentProductMode()) {
    case pmUSA_imperial:
    case pmUSA_metric:
        rbSandleichtbeton->setText(GetResText(1682));
        break;
    case pmCanada:
        rbSandleichtbeton->setText(GetResText(20000263));
        break;
    case pmEN1992_4:
        break;
    default:
        rbSandleichtbeton->setText(GetResText(1638));
        break;
    }
    chkIsSpaltbewehrung->setText(GetResText(20000470));
    for (kit::CheckBox* box : chkRandabstand)
        box->setText(GetResText(1036));
    static const char* const kLegacy[] = {"c[sub]11[/sub]", "c[sub]12[/sub]", "c[sub]21[/sub]-x",
                                          "c[sub]22[/sub]-x"};
    static const char* const kCurrent[] = {"c[sub]a1,1[/sub]", "c[sub]a1,2[/sub]", "c[sub]a2,1[/sub]-x",
                                           "c[sub]a2,2[/sub]-x"};
    // Edge symbols follow the design code as well: edge 0 reads c with subscript 11 under a legacy
    // code and subscript a1,1 otherwise.
    const bool legacy = IsLegacyDesignCode();
    for (int edge = 0; edge < 4; ++edge)
        liRandabstand3[edge]->setCaption(QLatin1String(legacy ? kLegacy[edge] : kCurrent[edge]));
}

void TfrmEingabeBeton::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    const bool hints = LoadedSettings().HintsAnzeigen;
    const TProductMode mode = CurrentProductMode();
    const bool america = IsAmericaMode(mode);
    const bool en2018 = mode == pmAustralia || IsEN1992_4_2018Mode(mode);

    // There are two edge tips because the picture differs for American codes; both share the
    // header.
    kit::ScreenTip* edgeTip =
        strMain->find(america ? QStringLiteral("stpRandabstandUS") : QStringLiteral("stpRandabstand"));
    edgeTip->header = GetResText(1036);
    const bool edgeTipShown = america || en2018 || mode == pmEurope || mode == pmHongKong;
    for (int edge = 0; edge < 4; ++edge) {
        for (QWidget* control :
             {static_cast<QWidget*>(edtRandabstand[edge]), static_cast<QWidget*>(chkRandabstand[edge])}) {
            // The link is set in either case, with nullptr where no tip applies, because this
            // method runs again after the design code may have changed.
            hscMain->link(edgeTipShown ? edgeTip : nullptr, control);
            kit::setShowHint(control, hints);
        }
    }

    kit::ScreenTip* grade = strMain->find(QStringLiteral("stpBetonguete"));
    grade->header = GetResText(1088);
    // Without a tip for the code, the text is emptied, the link removed and the hint switched off
    // together.
    const bool gradeTip = isEuropeanGradeCode(mode) || mode == pmAustralia;
    grade->text = gradeTip ? GetResText(mode == pmAustralia ? 20001168 : 1613) : QString();
    hscMain->link(gradeTip ? grade : nullptr, cbBetonguete);
    kit::setShowHint(cbBetonguete, hints && gradeTip);

    kit::ScreenTip* ground = strMain->find(QStringLiteral("stpVerankerungsgrund2"));
    ground->header = GetResText(1089);
    ground->text = GetResText(1445);
    hscMain->link(ground, cbVerankerungsgrund);
    kit::setShowHint(cbVerankerungsgrund, hints);

    kit::ScreenTip* chamfer = strMain->find(QStringLiteral("stpBetonfase"));
    chamfer->header = GetResText(1468);
    chamfer->text = GetResText(1615);
    hscMain->link(chamfer, edtBetonFase);
    kit::setShowHint(edtBetonFase, hints);

    kit::ScreenTip* splitting = strMain->find(QStringLiteral("stpSpaltbewehrung"));
    splitting->header = GetResText(20000802);
    splitting->text = GetResText(20000803);
    // The row itself is also shown for the two USA modes, but the tip is limited to Australia and
    // the 2018 codes.
    hscMain->link(en2018 ? splitting : nullptr, chkIsSpaltbewehrung);
    kit::setShowHint(chkIsSpaltbewehrung, hints && en2018);
}

void TfrmEingabeBeton::ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                        int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    // The graphic is redrawn and zoomed just when the user arrives from another group. Further
    // clicks within this page leave the view as it is.
    if (dmZRB->ActiveNavBarGroup() == Beton) return;
    dmZRB->SetActiveNavBarGroup(Beton);
    const int tag = TagOf(Sender);
    WithGraphicWindow([tag](TGraphicWindow& w) {
        w.UpdateGraphic();
        w.ZoomBeton();
        switch (tag) {
        case 2006:
        case 2007:
        case 2008:
        case 2009:
            // Maps a length id to its dimension in the drawing: 2008 gives 526 + 2 = 528.
            // ConstructionClicked uses the same numbers in the opposite direction, so both must be
            // changed together.
            w.HighlightConstuction(526 + tag - 2006);
            break;
        case kBetonDicke:
            w.HighlightConstuction(524);
            break;
        case kBetonFase:
            w.HighlightConstuction(550);
            break;
        default:
            w.UnHighlight();
            break;
        }
    });
}

void TfrmEingabeBeton::ConstructionClicked(int aSortOrder) {
    TfrmCustomEingabe::ConstructionClicked(aSortOrder);
    // Numbers 501 to 504 are the edges themselves; a click on one toggles its check box, so 503
    // switches edge 2.
    if (aSortOrder >= 501 && aSortOrder <= 504) {
        const int edge = aSortOrder - 501;
        kit::CheckBox* box = chkRandabstand[edge];
        // UpdateVisibilities disables the box of edge 0 for QEV brackets. Returning here also
        // keeps the focus where it was.
        if (edge < 2 && !box->isEnabled()) return;
        box->click(); // as a user click: CheckBoxClick writes the flag
        // Qt ignores setFocus on a widget that already has the focus, so it is released first to
        // make the box receive it anew.
        if (box->hasFocus()) box->clearFocus();
        if (box->isEnabled() && box->isVisible() && box->focusPolicy() != Qt::NoFocus)
            box->setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (aSortOrder) {
    case 524:
        FocusEditor(edtBetonDicke);
        break;
    case 525:
        FocusEditor(edtBetonDeckung);
        break;
    case 526:
    case 527:
    case 528:
    case 529:
        // The dimension number minus 526 is the edge index: 527 puts the focus into the edit of
        // edge 1.
        FocusEditor(edtRandabstand[aSortOrder - 526]);
        break;
    case 550:
        FocusEditor(edtBetonFase);
        break;
    default:
        break;
    }
}

// Reacts to the id of the changed item. The lighter cases refresh or redraw a part of the page;
// rebinding everything is left to item 1 and the grade correction under 11001.
void TfrmEingabeBeton::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        break;
    case 2:
    case 8: // another position in use: its design code names the edges and the lightweight concrete
        LoadResourceStrings();
        break;
    case 3:
        for (int edge = 0; edge < 4; ++edge)
            FEditoren->Init_chkRandabstand(edge, chkRandabstand[edge], kHasC11 + edge);
        InitRandabstaende();
        RequestUpdateAndZoom(*this, uaZoomBeton);
        break;
    case 2002:
    case 2003:
    case 2004:
    case 2005: {
        // A toggled flag refreshes the length that belongs to it: 2004 gives edge 2 and so the
        // edit with id 2008.
        const int edge = aLastChangedItem - kHasC11;
        FEditoren->InitValidateEdit(edtRandabstand[edge], kC11 + edge);
        RequestUpdateAndZoom(*this, uaZoomBeton);
        break;
    }
    case 2006:
    case 2007:
    case 2008:
    case 2009:
    case 2010:
    case 2011:
    case 2012:
        DoSetGrafikUpdateAction(uaUpdate);
        break;
    case kNormalbeton:
    case kSandleichtbeton:
        // The grade list depends on the kind of concrete and must be refilled before use; the
        // density row appears or disappears with it.
        FEditoren->Init_cbBetonguete(cbBetonguete, kBetonguete);
        UpdateVisibilities();
        break;
    case 11001: {
        TZRBPosition& p = *CurrentPosition();
        // With FIsTR17080 set the lightweight choice is hidden, so a lightweight grade could no
        // longer be changed back by radio button. It is replaced by C30/37 and the page rebound;
        // normal concrete stays as it is.
        if (!p.Material().IsNormalBeton() && p.Laengszug().FIsTR17080) {
            p.Material().FBetonguete = bgC30_37;
            InitEditoren();
        }
        break;
    }
    default:
        break;
    }
}

void TfrmEingabeBeton::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TZRBPosition& p = *CurrentPosition();
    const TProductMode mode = p.ProductMode();
    const TParameterGeometry& g = p.Geometry();
    const bool normal = p.Material().IsNormalBeton();
    lcMain->beginUpdate();
    // The density can be entered for lightweight concrete under a European grade code and is
    // hidden in all other cases.
    SetShown(lgBetonRohdichte, !normal && isEuropeanGradeCode(mode));
    // Australia has one grade list for either kind, so there is no lightweight choice to offer.
    SetShown(liSandleichtbeton, mode != pmAustralia && !p.Laengszug().FIsTR17080);
    SetShown(lgIsSpaltbewehrung, mode == pmUSA_imperial || mode == pmUSA_metric || mode == pmAustralia ||
                                     IsEN1992_4_2018Mode(mode));
    const TChannelPosition cp = g.FChannelPosition;
    SetShown(lgBetonfase, cp == cpTopOfSlabBracket || cp == cpGeneralBracket || cp == cpTwoRailsBracket ||
                              IsQEVBracket(cp));
    // Same order as the edge index. A length can be edited while its edge flag is set; otherwise
    // the edit stays visible but disabled.
    const bool flags[] = {g.FHasC1_1, g.FHasC1_2, g.FHasC2_1, g.FHasC2_2};
    for (int edge = 0; edge < 4; ++edge)
        edtRandabstand[edge]->setEnabled(flags[edge]);
    chkRandabstand[0]->setEnabled(!IsQEVBracket(cp));
    lcMain->endUpdate();
    // Comes after the update block, when the set of visible rows is final.
    FitParentHeight(*lcMain);
}

} // namespace input
