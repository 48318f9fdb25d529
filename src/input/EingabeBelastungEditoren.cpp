/*
 * Binds the load and bracket inputs of a page to the current position. The Init methods fill the
 * controls silently from the model, and the event handlers store the user's entry and flag the
 * data module as changed. A control's tag links the two directions: for numeric edits
 * NumericItemOf turns it into range, reading and write-back, and the other handlers switch on it
 * themselves. The numeric item is built anew for each call, because its lambdas point into the
 * position and its load list, which a new load type can replace. Without a current position the
 * handlers store nothing.
 */
#include "input/EingabeBelastungEditoren.h"

#include "foundation/GetResources.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace input {

namespace {

// Display-unit values compare with a relative tolerance of 1e-12, absolute near zero.
bool SameValue(double a, double b) {
    const double scale = std::max(std::fabs(a), std::fabs(b));
    // The floor of 1.0 makes the tolerance absolute for small values: 0 and 5e-13 are the same. At
    // 2000 the tolerance is 2e-9, so a value that comes back from a unit conversion with a changed
    // last digit doesn't count as an edit.
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, scale);
}

// Format and limits of an edit in one unit system; decimals is read only when integer is false.
struct TSetup {
    bool integer = false;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
};

// The kind of unit shown behind the number; SuffixText turns it into the text. None is for factors
// and counts.
enum class TSuffix { None, Length, Force, Moment };

// One numeric item: its setup in both unit systems, whether it applies to the position now (filled and
// written only then), the shown value and the write-back (true when something was stored).
struct TNumericItem {
    TSetup metric;
    TSetup imperial;
    TSuffix suffix = TSuffix::None;
    // When false, shown and write may be empty or capture a null pointer, so neither may be
    // called. Format, limits and suffix are still valid and are still set on the edit.
    bool applies = true;
    // Both functions refer to the model objects directly, so an item must not be kept beyond the
    // call that built it.
    std::function<double()> shown;
    std::function<bool(double)> write;
};

constexpr TSetup Int(double aMin, double aMax) {
    return {true, 0, aMin, aMax};
}
// Flt with 0 decimals still takes the float format of the edit, unlike Int.
constexpr TSetup Flt(int aDecimals, double aMin, double aMax) {
    return {false, aDecimals, aMin, aMax};
}

// A plain write: stores the value when it differs from the shown one.
template <class Get, class Set> std::function<bool(double)> Plain(Get aGet, Set aSet) {
    // The current value is read when the write runs, not when the item is built. On false nothing
    // is stored and the caller leaves the changed flag alone.
    return [aGet, aSet](double aValue) {
        if (SameValue(aValue, aGet())) return false;
        aSet(aValue);
        return true;
    };
}

// Item for a model value with a unit. Reading and comparing use GetValue and storing uses the
// global unit, so the number the user sees is the number that is compared. The record is held by
// pointer and must outlive the item.
template <class Record>
TNumericItem RecordNumeric(TSetup aMetric, TSetup aImperial, TSuffix aSuffix, Record& aRecord) {
    Record* r = &aRecord;
    return {aMetric,
            aImperial,
            aSuffix,
            true,
            [r] { return r->GetValue(); },
            Plain([r] { return r->GetValue(); }, [r](double v) { r->SetValueInGlobalUnit(v, false); })};
}

// Item for a plain number without a unit, hence one setup for both unit systems and no suffix.
TNumericItem DoubleItem(TSetup aSetup, double& aValue) {
    double* d = &aValue;
    return {aSetup,
            aSetup,
            TSuffix::None,
            true,
            [d] { return *d; },
            Plain([d] { return *d; }, [d](double v) { *d = v; })};
}

// A missing list and an empty list both give null, which makes the items 6023 and 6024 not
// applicable.
TLoad* FirstLoad(TParameterChannelLoad& aLoads) {
    TLoadList* list = aLoads.LoadList();
    return list && list->Count() > 0 ? &list->Items(0) : nullptr;
}

bool IsSingleToRegular(TLoadType aType) {
    return aType == ltSingle || aType == ltPair || aType == ltRegular;
}

// The channel positions for which a new bracket width (7009) also spaces the bolts again and
// centres the bracket on the channel.
bool RearrangesBolts(TChannelPosition aPosition) {
    return aPosition == cpTopOfSlabBracket || aPosition == cpFrontFaceBracket ||
           aPosition == cpTopOfSlabBracket_QEV;
}

// The bolt pitch in display units; 0 with fewer than two positions.
double BoltPitch(const TParameterBracket& aBracket) {
    const TBracketScrewPositionList* list = aBracket.FBracketScrewPositionList.get();
    // Only the first gap is read and stands for the pitch of the whole row.
    return list && list->Count() >= 2 ? list->GetFirstDistance().GetValue() : 0.0;
}

// The numeric item of the id, or false for an id this binder does not handle.
bool NumericItemOf(int aTag, TZRBPosition& p, TNumericItem& aItem) {
    TParameterChannelLoad& loads = p.Loads();
    TParameterBracket& bracket = p.Bracket();
    const TLoadType type = loads.LoadType();
    const TSetup factor = Flt(2, 0, 5);
    const TSetup force = Flt(2, -1000, 1000);
    const TSetup forceImperial = Flt(0, -200000, 200000);
    switch (aTag) {
    case 6010:
        aItem = DoubleItem(factor, loads.FGammag);
        return true;
    case 6011:
        aItem = DoubleItem(factor, loads.FGammaq);
        return true;
    case 6012:
        aItem = DoubleItem(factor, loads.FGammaFfat);
        return true;
    case 6013: {
        auto* pair = dynamic_cast<TLoadPair*>(loads.LoadList());
        // The distance belongs to the model only for a pair or regular load. Otherwise the edit
        // shows the fallback, 4 in the imperial mode or 100, and a write is refused.
        const bool hasDistance = pair && (type == ltPair || type == ltRegular);
        const double fallback = p.ProductMode() == pmUSA_imperial ? 4 : 100;
        aItem = {Int(0, 10000),
                 Flt(3, 0, 10000),
                 TSuffix::Length,
                 true,
                 [=] { return hasDistance ? pair->FDistanceLoads.GetValue() : fallback; },
                 [=](double v) {
                     // hasDistance is tested first because pair may be null.
                     if (!hasDistance || SameValue(v, pair->FDistanceLoads.GetValue())) return false;
                     pair->FDistanceLoads.SetValueInGlobalUnit(v, false);
                     return true;
                 }};
        return true;
    }
    case 6014: {
        auto* regular = dynamic_cast<TLoadRegular*>(loads.LoadList());
        // The lambdas dereference regular, which is null for other lists; the applies flag in this
        // initialiser keeps them from being called then. The limit of 100 fits the uint8_t field,
        // and the entry is rounded to the nearest whole number before it is stored.
        aItem = {Int(0, 100),
                 Int(0, 100),
                 TSuffix::None,
                 type == ltRegular && regular,
                 [=] { return double(regular->FNumberOfLoads); },
                 Plain([=] { return double(regular->FNumberOfLoads); },
                       [=](double v) { regular->FNumberOfLoads = uint8_t(std::lround(v)); })};
        return true;
    }
    case 6015: {
        auto* nonRegular = dynamic_cast<TLoadNonRegular*>(loads.LoadList());
        // List class and load type must both fit. If not, the id still counts as handled: the edit
        // gets its format, but no value and no write-back.
        if (!nonRegular || type != ltNonregular) {
            aItem = {Int(0, 10000), Flt(3, 0, 40), TSuffix::Length, false, {}, {}};
            return true;
        }
        aItem = RecordNumeric(Int(0, 10000), Flt(3, 0, 40), TSuffix::Length, nonRegular->FToleranz);
        return true;
    }
    case 6022:
        // Edited as a float without decimals and rounded on storing; the maximum of 10000000 lies
        // well inside int32_t.
        aItem = {Flt(0, 0, 10000000),
                 Flt(0, 0, 10000000),
                 TSuffix::None,
                 true,
                 [&loads] { return double(loads.FLastwechselzahl); },
                 Plain([&loads] { return double(loads.FLastwechselzahl); },
                       [&loads](double v) { loads.FLastwechselzahl = int32_t(std::lround(v)); })};
        return true;
    case 6023:
    case 6024: {
        // Both ids work on the first load of the list and differ only in the record they bind. For
        // other load types, or with no load in the list, the edit is formatted but neither filled
        // nor stored.
        TLoad* load = IsSingleToRegular(type) ? FirstLoad(loads) : nullptr;
        if (!load) {
            aItem = {Flt(2, 0, 100), Flt(0, 0, 10000), TSuffix::Force, false, {}, {}};
            return true;
        }
        aItem = RecordNumeric(Flt(2, 0, 100), Flt(0, 0, 10000), TSuffix::Force,
                              aTag == 6023 ? load->FDeltaNEdesign : load->FDeltaNek);
        return true;
    }
    case 7001: {
        auto* list = dynamic_cast<TLoadBracket*>(loads.LoadList());
        // The value exists only in a bracket load list; with another list the edit is formatted
        // but stays unbound.
        if (!list) {
            aItem = {Int(0, 10000), Flt(3, 0, 400), TSuffix::Length, false, {}, {}};
            return true;
        }
        aItem = RecordNumeric(Int(0, 10000), Flt(3, 0, 400), TSuffix::Length, list->FToleranz);
        return true;
    }
    case 7002:
    case 7010:
        aItem = {Int(0, 500),
                 Flt(3, 0, 500),
                 TSuffix::Length,
                 true,
                 [&bracket] { return bracket.FUe.GetValue(); },
                 [&bracket](double v) {
                     // The change in FUe is passed on to Fd, so the distance shown by 7003 and
                     // 7011 stays as it was: with FUe 50 and Fd 200, entering 60 gives Fd 210 and
                     // the difference remains 150. The delta must be taken before FUe is
                     // overwritten.
                     const double delta = v - bracket.FUe.GetValue();
                     if (SameValue(delta, 0)) return false;
                     bracket.FUe.SetValueInGlobalUnit(v, false);
                     bracket.Fd.SetValueInGlobalUnit(bracket.Fd.GetValue() + delta, false);
                     return true;
                 }};
        return true;
    case 7003:
    case 7011: {
        // The edit shows a derived distance, Fd less FUe and, for the two-rail bracket, less the
        // rail spacing. With Fd 300, FUe 50 and a spacing of 100 it shows 150; entering 170 stores
        // Fd 320. The model has no field for the distance itself.
        const double rails =
            p.Geometry().FChannelPosition == cpTwoRailsBracket ? p.Channel().FAbstand.GetValue() : 0.0;
        auto front = [&bracket, rails] { return bracket.Fd.GetValue() - bracket.FUe.GetValue() - rails; };
        aItem = {Int(0, 500),
                 Flt(3, 0, 500),
                 TSuffix::Length,
                 true,
                 front,
                 Plain(front, [&bracket, rails](double v) {
                     bracket.Fd.SetValueInGlobalUnit(v + bracket.FUe.GetValue() + rails, false);
                 })};
        return true;
    }
    case 7004: // up to the widest bracket, 1500 mm or 60 in, as the width edit
        aItem = RecordNumeric(Flt(0, 0, 1500), Flt(3, 0, 60), TSuffix::Length, bracket.Fx1);
        return true;
    case 7006: {
        TParameterGeometry& g = p.Geometry();
        aItem = {Int(20, 500),
                 Flt(3, 0, 20),
                 TSuffix::Length,
                 true,
                 [&bracket] { return bracket.Fh.GetValue(); },
                 Plain([&bracket] { return bracket.Fh.GetValue(); },
                       [&bracket, &g](double v) {
                           // Fz1 follows the new height only while it still equals height minus
                           // fixture. With height 200, fixture 10 and Fz1 190, entering 250 moves
                           // Fz1 to 240; an Fz1 of 120 would stay. The test needs the old height,
                           // so Fh is stored last.
                           const double fixture = g.FAnbauteildicke.GetValue();
                           if (SameValue(bracket.Fz1.GetValue(), bracket.Fh.GetValue() - fixture))
                               bracket.Fz1.SetValueInGlobalUnit(v - fixture, false);
                           bracket.Fh.SetValueInGlobalUnit(v, false);
                       })};
        return true;
    }
    case 7007: {
        // The limits come from the current bracket width and channel length: width 200 and length
        // 1000 allow -200 to 1000. They are fixed when the edit is initialised, so a changed width
        // or length needs another InitValidateEdit.
        const double b = bracket.Fb.GetValue();
        const double length = std::round(p.Channel().FLaenge.GetValue());
        aItem = RecordNumeric(Flt(0, -b, length), Flt(3, -b, length), TSuffix::Length, bracket.FstartX);
        return true;
    }
    case 7008:
    case 7013:
        aItem = RecordNumeric(Flt(0, 0, 500), Flt(3, 0, 20), TSuffix::Length, bracket.Fz1);
        return true;
    case 7009: {
        const TChannelPosition channelPosition = p.Geometry().FChannelPosition;
        TParameterChannel& channel = p.Channel();
        aItem = {Int(0, 1500),
                 Flt(3, 0, 60),
                 TSuffix::Length,
                 true,
                 [&bracket] { return bracket.Fb.GetValue(); },
                 Plain([&bracket] { return bracket.Fb.GetValue(); },
                       [&bracket, &channel, channelPosition](double v) {
                           // Fx1 follows only while it sits at half the width: from 200 with Fx1
                           // 100 to 300 it becomes 150, while an Fx1 set elsewhere stays. The old
                           // width is needed for the test, so Fb is stored afterwards.
                           if (SameValue(bracket.Fx1.GetValue(), bracket.Fb.GetValue() / 2))
                               bracket.Fx1.SetValueInGlobalUnit(v / 2, false);
                           bracket.Fb.SetValueInGlobalUnit(v, false);
                           // For other channel positions the bolts and the start stay untouched.
                           // This leaves only the setter; Plain still reports the new width as a
                           // change.
                           if (!RearrangesBolts(channelPosition)) return;
                           // The existing pitch is read and handed back to Arrange, so a wider
                           // bracket keeps its bolt spacing.
                           if (TBracketScrewPositionList* list = bracket.FBracketScrewPositionList.get())
                               list->Arrange(v, BoltPitch(bracket));
                           // Centres the bracket on the channel: length 1000 and width 300 give a
                           // start of 350.
                           bracket.FstartX.SetValueInGlobalUnit(channel.FLaenge.GetValue() / 2 - v / 2,
                                                                false);
                       })};
        return true;
    }
    case 7012:
        aItem = RecordNumeric(Flt(0, 0, 500), Flt(3, 0, 20), TSuffix::Length, bracket.Fy1);
        return true;
    case 7014:
        aItem = RecordNumeric(Flt(0, 0, 500), Flt(4, 0, 20), TSuffix::Length, bracket.Fa);
        return true;
    case 7015:
        aItem = RecordNumeric(Flt(0, 5, 1000), Flt(3, 0, 40), TSuffix::Length, bracket.Fbp);
        return true;
    case 7016:
        aItem = RecordNumeric(Flt(0, 0, 1000), Flt(3, 0, 40), TSuffix::Length, bracket.Fcp);
        return true;
    case 7017:
        aItem = {Flt(0, 0, 1500),
                 Flt(3, 0, 60),
                 TSuffix::Length,
                 true,
                 [&bracket] { return BoltPitch(bracket); },
                 Plain([&bracket] { return BoltPitch(bracket); },
                       [&bracket](double v) {
                           // The width is passed on unchanged; only the pitch is new.
                           if (TBracketScrewPositionList* list = bracket.FBracketScrewPositionList.get())
                               list->Arrange(bracket.Fb.GetValue(), v);
                       })};
        return true;
    case 7018: {
        auto count = [&bracket] {
            const TBracketScrewPositionList* list = bracket.FBracketScrewPositionList.get();
            return list ? double(list->Count()) : 0.0;
        };
        aItem = {Int(2, 10), Int(2, 10), TSuffix::None, true, count, Plain(count, [&bracket](double v) {
                     auto& list = bracket.FBracketScrewPositionList;
                     // A bracket may have no list yet, in which case the count shows 0; the first
                     // entry creates it.
                     if (!list) list = std::make_unique<TBracketScrewPositionList>();
                     // The pitch must be read before Clear, since an empty list yields 0. Going
                     // from 2 bolts at 150 to 4 passes 150 on to Arrange; starting with fewer than
                     // two passes 0.
                     const double pitch = BoltPitch(bracket);
                     list->Clear();
                     // The new positions all start at 0 and get their places only from the Arrange
                     // call after the loop.
                     for (int i = 0, n = int(std::lround(v)); i < n; ++i)
                         list->NewItem()->Fx.SetValueInGlobalUnit(0, false);
                     list->Arrange(bracket.Fb.GetValue(), pitch);
                 })};
        return true;
    }
    case 7019:
        aItem = RecordNumeric(force, forceImperial, TSuffix::Force, bracket.FN);
        return true;
    case 7022:
        aItem = RecordNumeric(force, forceImperial, TSuffix::Force, bracket.FVy);
        return true;
    case 7025:
        aItem = RecordNumeric(force, forceImperial, TSuffix::Force, bracket.FVz);
        return true;
    case 7029:
        // The three moments share the limits of the forces and differ in the suffix.
        aItem = RecordNumeric(force, forceImperial, TSuffix::Moment, bracket.FMx);
        return true;
    case 7032:
        aItem = RecordNumeric(force, forceImperial, TSuffix::Moment, bracket.FMy);
        return true;
    case 7035:
        aItem = RecordNumeric(force, forceImperial, TSuffix::Moment, bracket.FMz);
        return true;
    // With false the edit keeps just the base class's set-up, and leaving it stores nothing.
    default:
        return false;
    }
}

QString SuffixText(TSuffix aSuffix) {
    // The unit texts are asked for at each call, so an edit initialised again gets the unit valid
    // then. None falls out of the switch to the empty text.
    switch (aSuffix) {
    case TSuffix::Length:
        return TCustomEditoren::GetEinheitLaenge(false);
    case TSuffix::Force:
        return TCustomEditoren::GetEinheitKraft(false);
    case TSuffix::Moment:
        return TCustomEditoren::GetEinheitMoment();
    case TSuffix::None:
        break;
    }
    return QString();
}

// The enum value goes into each item's data, from where ComboBoxChange reads it back, so the order
// and number of items may differ from the enum. A current value that isn't among the items leaves
// nothing selected; callers that need a choice deal with that themselves. The selection is silent,
// so filling isn't taken for a user's change.
void FillCombo(kit::ListCombo* aComboBox, const std::vector<std::pair<QString, int>>& aItems, int aCurrent) {
    aComboBox->beginUpdate();
    aComboBox->clear();
    for (const auto& [text, value] : aItems)
        aComboBox->addItem(text, value);
    aComboBox->endUpdate();
    aComboBox->setItemIndexSilently(aComboBox->findData(aCurrent));
}

} // namespace

void TEingabeBelastungEditoren::Init_cbLasttyp(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    FillCombo(aComboBox,
              {{GetResText(1095), int(ltSingle)},
               {GetResText(1096), int(ltPair)},
               {GetResText(1097), int(ltRegular)},
               {GetResText(1098), int(ltNonregular)}},
              int(p->Loads().LoadType()));
    // A load type outside the four offered shows the first entry; the model keeps its own type
    // until the user picks one.
    if (aComboBox->itemIndex() < 0) aComboBox->setItemIndexSilently(0);
}

void TEingabeBelastungEditoren::InitFeuerwiderstandsdauer(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    TZRBPosition* p = CurrentPosition();
    if (!p) return;
    std::vector<std::pair<QString, int>> items;
    // R30 and R60 are offered only under this design code; R90 and R120 are there in both cases.
    if (IsEN1992_4_2018Mode(p->ProductMode()))
        items = {{QStringLiteral("R30"), int(fwdR30)}, {QStringLiteral("R60"), int(fwdR60)}};
    items.push_back({QStringLiteral("R90"), int(fwdR90)});
    items.push_back({QStringLiteral("R120"), int(fwdR120)});
    TParameterChannelLoad& loads = p->Loads();
    FillCombo(aComboBox, items, int(loads.FFeuerwiderstandsdauer));
    // Reached beyond this point when the stored class isn't in the list, which includes fwdNone.
    // R90 is then shown, but fwdNone stays in the model because it means that the fire check is
    // off. A stored R30 under a code without it becomes R90, and the changed flag isn't set here.
    if (aComboBox->itemIndex() >= 0) return;
    aComboBox->setItemIndexSilently(aComboBox->findData(int(fwdR90)));
    // The class is not offered under this code: silently corrected.
    if (loads.FFeuerwiderstandsdauer != fwdNone) loads.FFeuerwiderstandsdauer = fwdR90;
}

void TEingabeBelastungEditoren::InitBeflammungsrichtung(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TZRBPosition* p = CurrentPosition();
    if (!p) return;
    FillCombo(aComboBox,
              {{GetResText(20000016), int(brEinseitig)}, {GetResText(20000017), int(brMehrseitig)}},
              int(p->Loads().FBrandbeanspruchungTyp));
}

// The box is bound to its id first and then set silently, so that filling doesn't run
// CheckBoxClick and flag a change.
void TEingabeBelastungEditoren::initCheck(kit::CheckBox* aCheckBox, int aTag, bool aValue) {
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, aValue);
}

// Without a position the box isn't even bound to its id, unlike the combos, which are bound before
// the position is looked up. The other check box methods behave the same way.
void TEingabeBelastungEditoren::Init_chkBemessungslasten(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition()) initCheck(aCheckBox, aTag, p->Loads().FBemessungslasten);
}

void TEingabeBelastungEditoren::Init_chkDynamischeBelastung(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition())
        initCheck(aCheckBox, aTag, p->Loads().FDynamischeBelastung);
}

void TEingabeBelastungEditoren::Init_chkVerschiebebereich(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition()) initCheck(aCheckBox, aTag, p->Loads().FVerschiebebereich);
}

void TEingabeBelastungEditoren::Init_chkDruckleiste(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition()) initCheck(aCheckBox, aTag, p->Loads().FDruckleiste);
}

void TEingabeBelastungEditoren::Init_chkSeismischeBemessung(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition())
        initCheck(aCheckBox, aTag, p->Loads().FSeismicType != seiNone);
}

void TEingabeBelastungEditoren::InitBrandbelastung(kit::CheckBox* aCheckBox, int aTag) {
    if (const TZRBPosition* p = CurrentPosition())
        initCheck(aCheckBox, aTag, p->Loads().FFeuerwiderstandsdauer != fwdNone);
}

namespace {

// Compares the stored option with the button's own. With seiNone each of the three buttons ends up
// unchecked.
void InitSeismicRadio(TEingabeBelastungEditoren& aBinder, kit::RadioButton* aRadioButton, int aTag,
                      TSeismicType aType) {
    aBinder.InitCxRadioButton(aRadioButton, aTag);
    if (const TZRBPosition* p = CurrentPosition())
        TCustomEditoren::SilentCheck_Radio(aRadioButton, p->Loads().FSeismicType == aType);
}

} // namespace

void TEingabeBelastungEditoren::Init_rbSeismischeBemessungOptionB(kit::RadioButton* aRadioButton, int aTag) {
    InitSeismicRadio(*this, aRadioButton, aTag, seiOptionB);
}

void TEingabeBelastungEditoren::Init_rbSeismischeBemessungOptionC(kit::RadioButton* aRadioButton, int aTag) {
    InitSeismicRadio(*this, aRadioButton, aTag, seiOptionC);
}

void TEingabeBelastungEditoren::Init_rbSeismischeBemessungOptionD(kit::RadioButton* aRadioButton, int aTag) {
    InitSeismicRadio(*this, aRadioButton, aTag, seiOptionD);
}

void TEingabeBelastungEditoren::InitLangloch(TcxImageComboBoxProxy& aProxy, int aTag) {
    InitCxImageComboBox(aProxy, aTag);
    const TZRBPosition* p = CurrentPosition();
    if (!p || aProxy.IsEmpty()) return;
    AddCxImageComboboxItem(aProxy, GetResText(20000807), 1, int(llt4a));
    AddCxImageComboboxItem(aProxy, GetResText(20000806), 2, int(llt4b));
    AddCxImageComboboxItem(aProxy, GetResText(20000808), 0, int(lltnone));
    // The selection is found by the stored value, not by position, as the items are in an order of
    // their own.
    SilentSetItemIndex_ImageCombo(aProxy, GetCxImageComboboxIndex(aProxy, int(p->Bracket().FLayoutSlotted)));
}

bool TEingabeBelastungEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    // The base call comes first, as the id is read back from the edit's tag below.
    TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    TZRBPosition* p = CurrentPosition();
    TNumericItem item;
    if (!aValidateEdit || !p || !NumericItemOf(aValidateEdit->tag(), *p, item)) return false;
    // The unit system decides on the whole setup, since limits and decimals differ: 7001 takes
    // whole numbers up to 10000 in metric and three decimals up to 400 in imperial.
    const TSetup& setup = IsMetricMode() ? item.metric : item.imperial;
    const QString suffix = SuffixText(item.suffix);
    if (setup.integer)
        SetIntegerFormat(aValidateEdit, int(setup.minimum), int(setup.maximum), suffix, true, true);
    else
        SetFloatFormat(aValidateEdit, setup.decimals, setup.minimum, setup.maximum, suffix, true, true);
    // An item that doesn't apply leaves the edit's number as it is, and the method still returns
    // true because the id is known.
    if (item.applies) aValidateEdit->setValueSilently(item.shown());
    return true;
}

void TEingabeBelastungEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
    TZRBPosition* p = CurrentPosition();
    TNumericItem item;
    // The id is resolved against the position as it is now, so a load type changed since the edit
    // was filled is respected. The applies test must come before write, which may be empty.
    if (!edit || !p || !NumericItemOf(edit->tag(), *p, item) || !item.applies) return;
    // Leaving an edit without a real change returns false here and doesn't flag the data as
    // changed.
    if (item.write(edit->value())) dmZRB->SetChanged(true);
}

void TEingabeBelastungEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    TZRBPosition* p = CurrentPosition();
    // With no selection there is no item data to read.
    if (!combo || !p || combo->itemIndex() < 0) return;
    const int value = combo->itemData(combo->itemIndex()).toInt();
    TParameterChannelLoad& loads = p->Loads();
    switch (combo->tag()) {
    case 6009: {
        const auto type = TLoadType(value);
        // A change event can also arrive for the type already set; StartLoads must run only for a
        // new one.
        if (type == loads.LoadType()) return;
        p->StartLoads(type);
        break;
    }
    case 6020:
        if (TFeuerwiderstandsdauer(value) == loads.FFeuerwiderstandsdauer) return;
        loads.FFeuerwiderstandsdauer = TFeuerwiderstandsdauer(value);
        break;
    case 6021:
        if (TBeflammungsrichtung(value) == loads.FBrandbeanspruchungTyp) return;
        loads.FBrandbeanspruchungTyp = TBeflammungsrichtung(value);
        break;
    default:
        // Ids of other binders leave before the changed flag is set.
        return;
    }
    dmZRB->SetChanged(true);
}

void TEingabeBelastungEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    TZRBPosition* p = CurrentPosition();
    if (!box || !p) return;
    const bool on = box->isChecked();
    TParameterChannelLoad& loads = p->Loads();
    switch (box->tag()) {
    case 6001:
        loads.FDynamischeBelastung = on;
        // In Hong Kong mode, switching the dynamic load off forces FBemessungslasten on; switching
        // it on leaves that field alone.
        if (p->ProductMode() == pmHongKong && !on) loads.FBemessungslasten = true;
        break;
    case 6002:
        // Switching on always begins with option B. An option C or D chosen earlier is lost by
        // switching off and on again.
        loads.FSeismicType = on ? seiOptionB : seiNone;
        break;
    case 6008:
        loads.FBemessungslasten = on;
        break;
    case 6019:
        // Switching on starts with R90, even if R120 was set before it was switched off.
        loads.FFeuerwiderstandsdauer = on ? fwdR90 : fwdNone;
        break;
    case 7045:
        loads.FDruckleiste = on;
        break;
    case 7046:
        loads.FVerschiebebereich = on;
        break;
    default:
        return;
    }
    dmZRB->SetChanged(true);
}

void TEingabeBelastungEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* radio = dynamic_cast<kit::RadioButton*>(Sender);
    TZRBPosition* p = CurrentPosition();
    if (!radio || !p) return;
    // Left unset here because ids other than the three return before it is read.
    TSeismicType type;
    switch (radio->tag()) {
    case 6004:
        type = seiOptionB;
        break;
    case 6005:
        type = seiOptionC;
        break;
    case 6006:
        // Option D shows its notice first and is then stored in any case; OK is the only button.
        platform::DialogService::instance().messageBox(platform::MessageKind::Information, QString(),
                                                       GetResText(20000840), platform::dbOK, platform::dbOK);
        type = seiOptionD;
        break;
    default:
        return;
    }
    p->Loads().FSeismicType = type;
    dmZRB->SetChanged(true);
}

void TEingabeBelastungEditoren::ImageComboBoxChange(QObject* Sender) {
    TCustomEditoren::ImageComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ImageCombo*>(Sender);
    TZRBPosition* p = CurrentPosition();
    if (!combo || !p || combo->tag() != 7050) return;
    RecordItem(Sender);
    const int index = combo->itemIndex();
    // With nothing selected the stored slot type stays as it is.
    if (index < 0) return;
    const auto value = TLanglochType(combo->valueAt(index).toInt());
    // Choosing the stored value again doesn't count as a change.
    if (value == p->Bracket().FLayoutSlotted) return;
    p->Bracket().FLayoutSlotted = value;
    dmZRB->SetChanged(true);
}

} // namespace input
