/*
 * Edits the channel of the current position, from its place, material and type to its length,
 * anchor count and mounting values. TSchieneSchraubeEditoren fills the controls from the position
 * and its handlers write the user's input back; TfrmEingabeSchieneSchraube holds the controls and,
 * in NotifyChange, reloads what depends on the changed item. An item number serves as the
 * control's tag and as the key in both classes. The dependencies run from the channel to the
 * offered lengths to the anchor count, and reloading has to keep that order. Catalog and position
 * are fetched anew on each use.
 */
#include "input/EingabeSchieneSchraube.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/BaseObject.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "foundation/GetResources.h"
#include "input/InputPictures.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "model/GraphicWindow.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace input {

namespace {

// The Init methods give a control its number as tag, the handlers switch on that tag, and
// NotifyChange gets the same number, so a value can change only in all places together.
// NotifyChange also writes 3001, the value of kMaterial, as a plain number.
enum : int {
    kIsUserhef = 1056,
    kUserhef = 1057,
    kSchienenPosition = 2001,
    kAnbauteildicke = 2013,
    kMontageAbstand = 2014,
    kAbstandsmontage = 2015,
    kEinspanngrad = 2016,
    kMaterial = 3001,
    kLaenge = 3002,
    kAnkeranzahl = 3003,
    kUserAnkeranzahl = 3004,
    kSchiene = 3005,
    kLaengenTyp = 3006,
    kSchienenAbstand = 3008,
    kQEVStabTyp = 3009,
};

// One space, not an empty string. Init_cbSchiene maps it to index -1, which leads to the fallback
// on the first entry.
const QString kNoChannel = QStringLiteral(" ");

// Null without a catalog. The users below test for that, so the page still opens and then offers
// only what needs no catalog.
TDBRailsList* rails() {
    TCatalogListsAdapter* lists = CatalogLists();
    return lists ? lists->Rails() : nullptr;
}

TDBRailsLengthlist* railLengths() {
    TCatalogListsAdapter* lists = CatalogLists();
    return lists ? lists->RailsLengths() : nullptr;
}

TDBRail* railByGUID(const QString& aGUID) {
    TDBRailsList* list = rails();
    return list ? list->GetRailByGUID(aGUID) : nullptr;
}

// Needs a current position, which is dereferenced untested. The result is null if the catalog is
// missing or does not know the GUID in FTyp, and callers have to expect that.
TDBRail* chosenRail() {
    return railByGUID(CurrentPosition()->Channel().FTyp);
}

// In offeredInChannelList these are the codes under which a dynamic load demands a fatigue
// resistance in the channel's own data.
bool isEuropeanFamily(TProductMode aMode) {
    return aMode == pmEurope || aMode == pmHongKong || aMode == pmAustralia || IsEN1992_4_2018Mode(aMode);
}

// Whether the catalog shows the channel for the design code; pmEN1992_4 shows every channel in the channel
// list (aEveryForEN1992_4) and none in the length list.
bool shownFor(const TDBRail& aRail, TProductMode aMode, bool aEveryForEN1992_4) {
    return aMode == pmEN1992_4 ? aEveryForEN1992_4 : aRail.IsOfferedFor(aMode);
}

// The fatigue resistance of the channel's data for a European-family code.
double fatigueResistance(const TDBRail& aRail, TProductMode aMode) {
    // The casts give the branches of the conditional one common pointer type. Codes other than
    // pmEurope and pmHongKong read the EN1992_4 data, so pmAustralia does too. Missing data give
    // 0, which offeredInChannelList takes as no resistance.
    const TCustomDBRailData_EU* data = aMode == pmEurope     ? static_cast<TCustomDBRailData_EU*>(aRail.CEN())
                                       : aMode == pmHongKong ? static_cast<TCustomDBRailData_EU*>(aRail.HK())
                                                             : aRail.EN1992_4();
    return data ? data->GetDeltaNRksoo() : 0;
}

// A channel is offered if it passes the tests one after the other: design code, material, fatigue,
// anchor type and bracket. They read the position, so the list has to be refilled when one of
// these inputs changes, as NotifyChange does for 3001 and 6001.
bool offeredInChannelList(const TDBRail& aRail, const TZRBPosition& aPosition) {
    const TProductMode mode = aPosition.ProductMode();
    const TParameterChannelLoad& loads = aPosition.Loads();
    if (!shownFor(aRail, mode, true)) return false;
    if (aRail.GetMaterial() != aPosition.Channel().FRailMaterial) return false;
    // Both the dynamic flag and a positive resistance are needed. Written as not greater than 0,
    // the test turns away a NaN as well.
    if (loads.FDynamischeBelastung && isEuropeanFamily(mode) &&
        (!aRail.GetIsDynamic() || !(fatigueResistance(aRail, mode) > 0)))
        return false;
    // Applies to every design code, not just to the European family: without the simplified
    // verification the channel must also be marked for the more exact method.
    if (loads.FDynamischeBelastung && !loads.FIsVereinfachterNachweis &&
        !aRail.GetIsDynamicGenaueresVerfahren())
        return false;
    // Channels of anchor type atS appear only while the user's own hef is switched on.
    if (aRail.GetAnkertyp() == atS && !aPosition.Einstellungen().FIsUserhef) return false;
    // pmEurope, pmHongKong and pmEN1992_4 are not in this set, so a QEV bracket does not narrow
    // the list there. Under the other codes it does so only if the FHasC1_1 edge is present.
    const bool qevCode = mode == pmUSA_imperial || mode == pmUSA_metric || mode == pmCanada ||
                         mode == pmAustralia || IsEN1992_4_2018Mode(mode);
    if (IsQEVBracket(aPosition.Geometry().FChannelPosition) && aPosition.Geometry().FHasC1_1 && qevCode &&
        !aRail.GetIsQEVSchiene())
        return false;
    return true;
}

// The text is more than display: Init_cbSchiene finds the former channel by it, and after a change
// of material by all but its last three characters. A new format changes both searches.
QString entryText(const TDBRail& aRail) {
    const QString separator = aRail.GetAnkertyp() == atS ? QStringLiteral(" S-") : QStringLiteral("-");
    return aRail.Bezeichnung() + separator + aRail.GetAusfuehrungAsString();
}

// What FTyp holds while no single channel is chosen. rmA4 has its own GUID and any other material
// shares the second one, so the entry still follows the material.
QString specialGUID(TRailMaterial aMaterial) {
    return aMaterial == rmA4 ? QStringLiteral("{61480EE2-0DC1-465F-A4C1-85D10CFD156A}")
                             : QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}");
}

bool imperial() {
    return CurrentProductMode() == pmUSA_imperial;
}

// Two lengths in the display unit are the same catalog length.
bool sameLength(double a, double b) {
    // Inch lengths have fractions and go through CatalogSameDouble. Otherwise whole numbers
    // decide: 199.6 and 200.4 both round to 200 and count as the same length.
    return imperial() ? CatalogSameDouble(a, b) : std::lround(a) == std::lround(b);
}

QString lengthText(double aValue) {
    const QString suffix = TCustomEditoren::GetEinheitLaenge(false);
    // A value within 1e-9 of a whole number is shown without decimals, any other with three: 200
    // gives 200 and 7.875 gives 7.875, each followed by the unit.
    const bool whole = std::fabs(aValue - std::round(aValue)) < 1e-9;
    return platform::Format(whole ? QStringLiteral("%.0f%s") : QStringLiteral("%.3f%s"), {aValue, suffix});
}

// Compares the numbers stored with the entries, not their texts. The first match wins; -1 means
// that the length is not offered, and the callers have to deal with it.
int entryOfLength(const kit::ListCombo* aCombo, double aLength) {
    for (int i = 0; i < aCombo->count(); ++i)
        if (sameLength(aCombo->itemData(i).toDouble(), aLength)) return i;
    return -1;
}

// Derives the anchor count from channel, length type, length and the user's setting, so it has to
// run after each of them has been written. If the channel is not in the catalog, the count stays
// as it is.
void recomputeAnchors() {
    TZRBPosition& p = *CurrentPosition();
    TParameterChannel& c = p.Channel();
    if (const TDBRail* rail = chosenRail())
        c.FAnkeranzahl =
            TPreCalculation::GetAnkerAnzahl(rail, railLengths(), c.FChannelLength, p.ProductMode(), c.FLaenge,
                                            c.FUserAnkeranzahl, c.FAnkeranzahl);
}

// Each pair is a text number and the value stored with the entry, which selectValue and
// ComboBoxChange read back. A negative text number gives a blank entry, as for None in
// Init_cbQEVStabTyp.
void addEntries(kit::ListCombo* aCombo, const std::vector<std::pair<int, int>>& aEntries) {
    aCombo->beginUpdate();
    aCombo->clear();
    for (const auto& [text, value] : aEntries)
        aCombo->addItem(text < 0 ? QString() : GetResText(text), value);
    aCombo->endUpdate();
}

// Silent, so that showing a stored value is not taken for an input of the user. A value missing
// from the list leaves the box without a selection.
void selectValue(kit::ListCombo* aCombo, int aValue) {
    aCombo->setItemIndexSilently(aCombo->findData(aValue));
}

// The smallest minimum edge distance of the catalog's channels; 0 without a catalog.
double smallestEdgeDistance() {
    const TDBRailsList* list = rails();
    const double c = list ? list->GetMinC() : 0;
    // A result of INT_MAX or more means that no minimum was found. It becomes 0, since its double
    // would otherwise be the lower limit of the channel spacing.
    return c >= INT_MAX ? 0 : c;
}

kit::ListCombo* newCombo(const char* aName, kit::ListCombo::Style aStyle = kit::ListCombo::Style::List) {
    auto* combo = new kit::ListCombo(nullptr, aStyle);
    combo->setObjectName(QLatin1String(aName));
    return combo;
}

} // namespace

// ---- binder ----

void TSchieneSchraubeEditoren::Init_chkAnkeranzahl(kit::CheckBox* aCheckBox, int aTag) {
    // This and the next two methods bind first and then set the state silently. A normal check
    // would reach CheckBoxClick, which marks the project as changed although only a stored value
    // is being shown.
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, CurrentPosition()->Channel().FUserAnkeranzahl);
}

void TSchieneSchraubeEditoren::Init_chkAbstandsmontage(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, CurrentPosition()->Geometry().FAbstandsmontage);
}

void TSchieneSchraubeEditoren::Init_chkIsUserhef(kit::CheckBox* aCheckBox, int aTag) {
    InitCxCheckBox(aCheckBox, aTag);
    SilentCheck_Box(aCheckBox, CurrentPosition()->Einstellungen().FIsUserhef);
}

// Offers only the group the current position belongs to: values below 5 and cpStirnseitig get the
// list without brackets, all others the bracket list. This box can therefore not turn one kind
// into the other.
void TSchieneSchraubeEditoren::Init_cbSchienenPosition(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TChannelPosition current = CurrentPosition()->Geometry().FChannelPosition;
    if (int(current) < 5 || current == cpStirnseitig)
        addEntries(aComboBox, {{1101, cpDecke},
                               {1102, cpWand},
                               {1103, cpBoden},
                               {1104, cpRippeUnten},
                               {1105, cpRippeSeitlich},
                               {20000339, cpStirnseitig}});
    else
        addEntries(aComboBox, {{1472, cpTopOfSlabBracket},
                               {20007796, cpTopOfSlabBracket_QEV},
                               {1473, cpFrontFaceBracket},
                               {1474, cpGeneralBracket},
                               {20007797, cpGeneralBracket_QEV},
                               {20000783, cpTwoRailsBracket}});
    selectValue(aComboBox, int(current));
}

void TSchieneSchraubeEditoren::Init_cbMaterial(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    // The stored numbers are the ints that ComboBoxChange casts back to TRailMaterial, so they
    // have to agree with that enumeration.
    addEntries(aComboBox, {{1021, 0}, {1106, 1}});
    selectValue(aComboBox, int(CurrentPosition()->Channel().FRailMaterial));
}

// Refills the channel list for the current filters and keeps the choice where possible. With
// aOldSchiene the channel is sought by its text, otherwise FTyp decides. It does not only display:
// it can write FTyp, and if the channel is no longer offered it falls back to the first entry and
// changes the position through ComboBoxChange.
void TSchieneSchraubeEditoren::Init_cbSchiene(kit::ListCombo* aComboBox, int aTag,
                                              const QString& aOldSchiene) {
    InitJvComboBox(aComboBox, aTag);
    TZRBPosition& p = *CurrentPosition();
    TParameterChannel& channel = p.Channel();
    aComboBox->beginUpdate();
    aComboBox->clear();
    // Stands for no single channel. It carries no GUID, and ComboBoxChange recognises it by its
    // index 0.
    aComboBox->addItem(GetResText(1168));
    if (TDBRailsList* list = rails()) {
        // The entries take over the order of the list, so it is sorted before the loop.
        list->Sort();
        for (int i = 0; i < list->ItemCount(); ++i)
            if (const TDBRail* rail = list->GetItem(i); rail && offeredInChannelList(*rail, p))
                aComboBox->addItem(entryText(*rail), rail->GUID());
    }
    aComboBox->endUpdate();

    int selected = 0;
    if (channel.FEinzelSchiene) {
        // The first entry has no data to return, so kNoChannel is used for it and sends the
        // selection into the fallback below.
        auto guidAt = [aComboBox](int i) { return i == 0 ? kNoChannel : aComboBox->itemData(i).toString(); };
        if (!aOldSchiene.isEmpty()) {
            // NotifyChange may have replaced FTyp by the material's GUID just before this call.
            // Finding the old text again restores the channel's own GUID.
            if (const int same = aComboBox->findText(aOldSchiene, Qt::MatchExactly); same >= 0)
                channel.FTyp = guidAt(same);
            if (dmZRB->LastChangedItem() == kMaterial) {
                // After a change of material the same profile is wanted in the new one, so the
                // last three characters are left out: P1-abc and P1-xyz both leave P1- and match.
                // The first such entry is taken. The minimum keeps chopped within the text, as it
                // must not cut more than there is.
                const QString profile = aOldSchiene.chopped(std::min<qsizetype>(3, aOldSchiene.size()));
                for (int i = 0; i < aComboBox->count(); ++i) {
                    const QString text = aComboBox->itemText(i);
                    if (text.chopped(std::min<qsizetype>(3, text.size())) == profile) {
                        channel.FTyp = guidAt(i);
                        break;
                    }
                }
            }
        }
        selected = channel.FTyp == kNoChannel ? -1 : aComboBox->findData(channel.FTyp);
    }
    aComboBox->setItemIndexSilently(selected);
    // The channel is not offered any more. The first entry is set silently and the handler called
    // by hand, so that the position follows the display: no single channel, the material's GUID, a
    // new anchor count and the changed mark.
    if (aComboBox->itemIndex() < 0) {
        aComboBox->setItemIndexSilently(0);
        ComboBoxChange(aComboBox);
    }
}

// The choice follows the design code: two types for the USA codes, one for Canada, one for
// Australia and the 2018 codes, and for the rest a single blank entry with the value None.
void TSchieneSchraubeEditoren::Init_cbQEVStabTyp(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    const TProductMode mode = CurrentProductMode();
    if (mode == pmUSA_imperial || mode == pmUSA_metric)
        addEntries(aComboBox, {{20007806, QEV_CANStab}, {20007807, QEV_USStab}});
    else if (mode == pmCanada)
        addEntries(aComboBox, {{20007806, QEV_CANStab}});
    else if (mode == pmAustralia || IsEN1992_4_2018Mode(mode))
        addEntries(aComboBox, {{20007805, QEV_EUStab}});
    else
        addEntries(aComboBox, {{-1, None}});
    selectValue(aComboBox, int(CurrentPosition()->Channel().FQEVStabtyp));
}

void TSchieneSchraubeEditoren::Init_cbLaengenTyp(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    addEntries(aComboBox, {{1108, clStandard}, {1109, clUser}});
    selectValue(aComboBox, int(CurrentPosition()->Channel().FChannelLength));
}

// Collects the lengths to choose from, drops duplicates, adds the user's own length, sorts them
// and selects the current one. If that is not among them, the first entry is taken and written
// into the position, so filling this box can change the length and the anchor count.
void TSchieneSchraubeEditoren::Init_cbLaenge(kit::ListCombo* aComboBox, int aTag) {
    InitJvComboBox(aComboBox, aTag);
    TZRBPosition& p = *CurrentPosition();
    const TParameterChannel& channel = p.Channel();
    const TProductMode mode = p.ProductMode();
    const bool user = channel.FChannelLength == clUser;
    // A user length is typed (only leaving the box reads it); a catalog length is picked.
    aComboBox->lineEdit()->setReadOnly(!user);
    if (user)
        DetachChange(aComboBox);
    else
        DetachExit(aComboBox);

    const bool qev = IsQEVBracket(p.Geometry().FChannelPosition);
    const bool inches = mode == pmUSA_imperial;
    std::vector<double> numbers;
    // Different channels can bring the same length. Only exactly equal numbers are dropped,
    // without a tolerance.
    auto add = [&numbers](double v) {
        if (std::find(numbers.begin(), numbers.end(), v) == numbers.end()) numbers.push_back(v);
    };
    const TDBRailsList* list = rails();
    if (const TDBRailsLengthlist* lengths = railLengths(); list && lengths) {
        // FTyp is looked up only for a single channel, because otherwise it holds one of the GUIDs
        // from specialGUID.
        const TDBRail* rail = channel.FEinzelSchiene ? list->GetRailByGUID(channel.FTyp) : nullptr;
        // A chosen channel that the design code does not show counts as not chosen, and the
        // lengths of all shown channels are offered instead.
        const bool single = rail && shownFor(*rail, mode, false);
        // The lengths come rail by rail: each rail is looked up (a search of the whole list) once per run.
        std::optional<int32_t> lastRail;
        bool lastShown = false;
        for (int i = 0; i < lengths->ItemCount(); ++i) {
            const TDBRailsLength* row = lengths->GetItem(i);
            const int32_t idRail = row->GetIDRail();
            if (single) {
                if (idRail != rail->ID()) continue;
            } else {
                // An empty optional differs from every ID, so the first row is looked up as well.
                // The saving depends on rows of one channel standing together; mixed rows would
                // give the same result with more searches.
                if (idRail != lastRail) {
                    const TDBRail* owner = list->GetRailByID(idRail);
                    lastShown = owner && shownFor(*owner, mode, false);
                    lastRail = idRail;
                }
                if (!lastShown) continue;
            }
            const double value = inches ? row->GetLaengeInch() : double(row->GetLaenge());
            // QEV brackets start at 8 inches or 200. The limits lie just below, so an inch value
            // of 7.995 still passes while 199 is left out.
            if (qev && value <= (inches ? 7.99 : 199)) continue;
            add(value);
        }
    }
    const double current = channel.FLaenge.GetValue();
    // The user's length has to be in the list for entryOfLength to find it. One below the QEV
    // minimum is not added, and the selection then falls back to the first entry.
    if (user && mode != pmEN1992_4 && (!qev || current >= (inches ? 8 : 200))) add(current);
    std::sort(numbers.begin(), numbers.end());

    aComboBox->beginUpdate();
    aComboBox->clear();
    for (double v : numbers)
        aComboBox->addItem(lengthText(v), v); // the exact number: inch lengths need not be whole
    aComboBox->endUpdate();
    aComboBox->setItemIndexSilently(entryOfLength(aComboBox, current));
    // The handler writes the first length into the position, so display and position agree. With
    // an empty list there is no current data, and the handler returns before it writes a length.
    if (aComboBox->itemIndex() < 0) {
        aComboBox->setItemIndexSilently(0);
        ComboBoxChange(aComboBox);
    }
}

// Sets number format, limits and value according to the tag that the base call has just assigned.
// The value is set silently, and false is returned for a null edit or a tag without a case.
bool TSchieneSchraubeEditoren::InitValidateEdit(kit::NumericEdit* aValidateEdit, int aTag) {
    TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    if (!aValidateEdit) return false;
    TZRBPosition& p = *CurrentPosition();
    const bool metric = IsMetricMode();
    const QString suffix = GetEinheitLaenge(false);
    // Metric limits are cut to whole numbers by the int casts, so a caller with a fractional limit
    // has to round it first, as the case kSchienenAbstand does.
    auto length = [&](double aMin, double aMax, double aValue) {
        if (metric)
            SetIntegerFormat(aValidateEdit, int(aMin), int(aMax), suffix, true, true);
        else
            SetFloatFormat(aValidateEdit, 3, aMin, aMax, suffix, true, true);
        aValidateEdit->setValueSilently(aValue);
    };
    switch (aValidateEdit->tag()) {
    case kUserhef:
        SetFloatFormat(aValidateEdit, metric ? 0 : 3, metric ? 35 : 1, metric ? 1000 : 100, suffix, true,
                       true);
        aValidateEdit->setValueSilently(p.Einstellungen().FUserhef.GetValue());
        return true;
    case kAnbauteildicke:
        length(0, p.Loads().LoadType() == ltBracket ? 40 : 500, p.Geometry().FAnbauteildicke.GetValue());
        return true;
    case kMontageAbstand:
        length(0, 250, p.Geometry().FAbstand.GetValue());
        return true;
    case kEinspanngrad:
        SetFloatFormat(aValidateEdit, 1, 1, 2, QString(), true, true);
        aValidateEdit->setValueSilently(p.Geometry().FAlphaM);
        return true;
    case kAnkeranzahl:
        SetIntegerFormat(aValidateEdit, 2, 100, QString(), true, true);
        aValidateEdit->setValueSilently(p.Channel().FAnkeranzahl);
        return true;
    case kSchienenAbstand: {
        // Two channels keep at least twice the smallest edge distance apart. With a smallest
        // distance of 37.3 the limit is 74.6, rounded to 75 for metric units where the cast alone
        // would give 74. Without a catalog it is 0.
        const double minimum = 2 * smallestEdgeDistance();
        length(metric ? double(platform::Round(minimum)) : minimum, metric ? 1000 : 40,
               p.Channel().FAbstand.GetValue());
        return true;
    }
    default:
        return false;
    }
}

// Writes an edited number into the position when the edit is left. Each case first compares it
// with the stored value, so walking through the edits without typing does not mark the project as
// changed.
void TSchieneSchraubeEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = dynamic_cast<kit::NumericEdit*>(Sender);
    if (!edit) return;
    TZRBPosition& p = *CurrentPosition();
    const double value = edit->value();
    // Used for the three lengths that nothing else moves with. It is generic so that the fields
    // can be passed directly; the channel spacing has its own case because it takes Fd along.
    auto writeLength = [value](auto& aLength) {
        if (value == aLength.GetValue()) return;
        aLength.SetValueInGlobalUnit(value, false);
        dmZRB->SetChanged(true);
    };
    switch (edit->tag()) {
    case kUserhef:
        writeLength(p.Einstellungen().FUserhef);
        break;
    case kAnbauteildicke:
        writeLength(p.Geometry().FAnbauteildicke);
        break;
    case kMontageAbstand:
        writeLength(p.Geometry().FAbstand);
        break;
    case kEinspanngrad:
        if (value == p.Geometry().FAlphaM) break;
        p.Geometry().FAlphaM = value;
        dmZRB->SetChanged(true);
        break;
    case kAnkeranzahl:
        if (value == p.Channel().FAnkeranzahl) break;
        p.Channel().FAnkeranzahl = int(value);
        dmZRB->SetChanged(true);
        break;
    case kSchienenAbstand: {
        // Taken before FAbstand is overwritten, because Fd has to move by the same amount: a
        // spacing raised from 200 to 250 gives 50, and Fd grows by 50. Differences up to 1e-12
        // count as no change.
        const double d = value - p.Channel().FAbstand.GetValue();
        if (std::fabs(d) <= 1e-12) break;
        p.Channel().FAbstand.SetValueInGlobalUnit(value, false);
        p.Bracket().Fd.SetValueInGlobalUnit(p.Bracket().Fd.GetValue() + d, false);
        dmZRB->SetChanged(true);
        break;
    }
    default:
        break;
    }
}

// Stores the state of a known check box, marks the change and queues item 6. Tags without a case
// return early, so they neither mark the project nor notify.
void TSchieneSchraubeEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = dynamic_cast<kit::CheckBox*>(Sender);
    if (!box) return;
    TZRBPosition& p = *CurrentPosition();
    switch (box->tag()) {
    case kIsUserhef:
        p.Einstellungen().FIsUserhef = box->isChecked();
        break;
    case kAbstandsmontage:
        p.Geometry().FAbstandsmontage = box->isChecked();
        break;
    case kUserAnkeranzahl:
        p.Channel().FUserAnkeranzahl = box->isChecked();
        // The count depends on the flag just written, so the flag has to come first.
        recomputeAnchors();
        break;
    default:
        return;
    }
    dmZRB->SetChanged(true);
    dmZRB->QueueNotifyChange(6, true);
}

// Writes a chosen entry into the position. It is also called by hand, from the fallbacks of
// Init_cbSchiene and Init_cbLaenge and from ComboBoxExit, so it must not assume a user's click.
// Position, material, length type and QEV type return if nothing changed; channel and length are
// written without a comparison.
void TSchieneSchraubeEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo) return;
    TZRBPosition& p = *CurrentPosition();
    TParameterChannel& channel = p.Channel();
    const QVariant selected = combo->currentData();
    switch (combo->tag()) {
    case kSchienenPosition:
        if (!selected.isValid() || TChannelPosition(selected.toInt()) == p.Geometry().FChannelPosition)
            return;
        p.Geometry().FChannelPosition = TChannelPosition(selected.toInt());
        dmZRB->SetChanged(true);
        dmZRB->QueueNotifyChange(7, true);
        return;
    case kMaterial:
        if (!selected.isValid() || TRailMaterial(selected.toInt()) == channel.FRailMaterial) return;
        channel.FRailMaterial = TRailMaterial(selected.toInt());
        dmZRB->SetChanged(true);
        return;
    case kLaenge: {
        if (!selected.isValid()) return;
        channel.FLaenge.SetValueInGlobalUnit(selected.toDouble(), false);
        const TChannelPosition cp = p.Geometry().FChannelPosition;
        // For these three bracket positions the start follows the length and is set to half the
        // length less half of Fb: a length of 300 and an Fb of 100 give 100. It reads FLaenge
        // back, so the length has to be written first.
        if (cp == cpTopOfSlabBracket || cp == cpFrontFaceBracket || cp == cpTopOfSlabBracket_QEV)
            p.Bracket().FstartX.SetValueInGlobalUnit(
                channel.FLaenge.GetValue() / 2 - p.Bracket().Fb.GetValue() / 2, false);
        recomputeAnchors();
        dmZRB->SetChanged(true);
        return;
    }
    case kSchiene:
        // Any entry but the first is a single channel. The flag is set first because the choice of
        // the GUID below reads it.
        channel.SetEinzelSchiene(combo->itemIndex() > 0);
        if (channel.FEinzelSchiene) {
            channel.FTyp = selected.isValid() ? selected.toString() : kNoChannel;
            // A single channel drops the user's hef, while the first entry leaves the flag as it
            // is.
            p.Einstellungen().FIsUserhef = false;
        } else {
            channel.FTyp = specialGUID(channel.FRailMaterial);
        }
        recomputeAnchors(); // another channel may set the kept length with another count
        dmZRB->SetChanged(true);
        return;
    case kLaengenTyp:
        if (!selected.isValid() || TChannelLength(selected.toInt()) == channel.FChannelLength) return;
        channel.FChannelLength = TChannelLength(selected.toInt());
        // With a catalog length UpdateVisibilities disables the check box for the user's count, so
        // a flag left on could not be taken back by the user. It is cleared before
        // recomputeAnchors, which reads it.
        if (channel.FChannelLength == clStandard) channel.FUserAnkeranzahl = false;
        p.Einstellungen().FIsUserhef = false;
        recomputeAnchors();
        dmZRB->SetChanged(true);
        dmZRB->QueueNotifyChange(6, true);
        return;
    case kQEVStabTyp:
        if (!selected.isValid() || TQEVStabtyp(selected.toInt()) == channel.FQEVStabtyp) return;
        channel.FQEVStabtyp = TQEVStabtyp(selected.toInt());
        dmZRB->SetChanged(true);
        return;
    default:
        return;
    }
}

// Reads a typed length when the box is left. The text has to parse within the catalog's shortest
// and longest length; otherwise the stored length is shown again. An accepted length is raised to
// the QEV minimum if needed, written back in the standard format, and stored only if it differs.
// Other boxes are ignored.
void TSchieneSchraubeEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* combo = dynamic_cast<kit::ListCombo*>(Sender);
    if (!combo || combo->tag() != kLaenge) return;
    TZRBPosition& p = *CurrentPosition();
    TParameterChannel& channel = p.Channel();
    const TProductMode mode = p.ProductMode();
    const TDBRailsList* list = rails();
    const double minL = list ? list->GetMinL() : 0;
    const double maxL = list ? list->GetMaxL() : 0;
    double value = channel.FLaenge.GetValue();
    // Stays false for pmEN1992_4, which has no branch below, so a typed text is dropped there and
    // the stored length returns.
    bool parsed = false;
    if (mode == pmUSA_imperial) {
        parsed = ParseFloatText(combo->currentText(), value, minL, maxL);
    } else if (mode != pmEN1992_4) {
        int typed = 0;
        parsed = ParseIntegerText(combo->currentText(), typed, int(platform::Round(minL)),
                                  int(platform::Round(maxL)));
        // After a failed parse this number means nothing, but the branch below returns before it
        // is used.
        value = typed;
    }
    if (!parsed) {
        combo->setItemIndexSilently(entryOfLength(combo, channel.FLaenge.GetValue()));
        // The selection was set silently, so the handler is run by hand. If the stored length is
        // not in the list, there is no current data and the handler writes no length.
        ComboBoxChange(combo);
        return;
    }
    // The same lower bound as in Init_cbLaenge: a typed 150 becomes 200, and 6 inches become 8. It
    // comes before the text is rewritten, so the user sees the raised length.
    if (IsQEVBracket(p.Geometry().FChannelPosition))
        value = std::max(value, mode == pmUSA_imperial ? 8.0 : 200.0);
    const QString suffix = GetEinheitLaenge(false);
    // Rewritten before the test for equality, so a number typed without its unit gets the standard
    // form even when the length is the old one.
    combo->setTextSilently(mode == pmUSA_imperial
                               ? platform::Format(QStringLiteral("%.3f%s"), {value, suffix})
                               : platform::Format(QStringLiteral("%d%s"), {int(value), suffix}));
    if (value == channel.FLaenge.GetValue()) return;
    channel.FLaenge.SetValueInGlobalUnit(value, false);
    recomputeAnchors();
    dmZRB->SetChanged(true);
}

// ---- page ----

TfrmEingabeSchieneSchraube::TfrmEingabeSchieneSchraube(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), FEditoren(std::make_unique<TSchieneSchraubeEditoren>()),
      strMain(std::make_unique<kit::ScreenTipRepository>()), hscMain(new kit::ScreenTipController(this)) {
    // Builds the rows with their fixed symbols only. Resource texts come from LoadResourceStrings
    // and values from InitEditoren, both called through AfterCreate.
    setObjectName(QStringLiteral("frmEingabeSchieneSchraube"));
    lcMain = AddMainLayout(*this);
    kit::LayoutGroup* lgMain = lcMain->root();
    auto row = [lgMain](const char* aName) { return AddRow(lgMain, QLatin1String(aName)); };

    lgSchienenPosition = row("lgSchienenPosition");
    cbSchienenPosition = newCombo("cbSchienenPosition");
    liSchienenPosition1 =
        lgSchienenPosition->addItem(QString(), cbSchienenPosition, QStringLiteral("liSchienenPosition1"));
    lgMaterial = row("lgMaterial");
    cbMaterial = newCombo("cbMaterial");
    liMaterial1 = lgMaterial->addItem(QString(), cbMaterial, QStringLiteral("liMaterial1"));
    lgSchiene = row("lgSchiene");
    cbSchiene = newCombo("cbSchiene");
    liSchiene1 = lgSchiene->addItem(QString(), cbSchiene, QStringLiteral("liSchiene1"));
    lgLaengenTyp = row("lgLaengenTyp");
    cbLaengenTyp = newCombo("cbLaengenTyp");
    liLaengenTyp1 = lgLaengenTyp->addItem(QString(), cbLaengenTyp, QStringLiteral("liLaengenTyp1"));
    lgLaenge = row("lgLaenge");
    // The one box of the page that can be typed into. Init_cbLaenge makes its line edit read-only
    // while a catalog length is selected.
    cbLaenge = newCombo("cbLaenge", kit::ListCombo::Style::Editable);
    liLaenge1 = lgLaenge->addItem(QString(), nullptr, QStringLiteral("liLaenge1"));
    lgLaenge->addItem(QStringLiteral("l "), cbLaenge, QStringLiteral("liLaenge3"));

    lgAnkeranzahl = row("lgAnkeranzahl");
    chkAnkeranzahl = new kit::CheckBox;
    chkAnkeranzahl->setObjectName(QStringLiteral("chkAnkeranzahl"));
    lgAnkeranzahl->addItem(QString(), chkAnkeranzahl, QStringLiteral("liAnkeranzahl1"))
        ->setCaptionVisible(false);
    edtAnkeranzahl = NewNumericEdit("edtAnkeranzahl");
    lgAnkeranzahl->addItem(QStringLiteral("n"), edtAnkeranzahl, QStringLiteral("liAnkeranzahl3"));

    // The caption item is returned through aItem because its text comes later and can change with
    // the position. The item with symbol and edit is not kept, so such a row can be shown or
    // hidden only as a whole.
    auto editRow = [&](const char* aGroup, const char* aCaption, const QString& aSymbol,
                       kit::NumericEdit* aEdit, kit::LayoutItem*& aItem) {
        kit::LayoutGroup* group = row(aGroup);
        aItem = group->addItem(QString(), nullptr, QLatin1String(aCaption));
        group->addItem(aSymbol, aEdit);
        return group;
    };
    edtAnbauteildicke = NewNumericEdit("edtAnbauteildicke");
    lgAnbauteildicke = editRow("lgAnbauteildicke", "liAnbauteildicke1", QStringLiteral("t"),
                               edtAnbauteildicke, liAnbauteildicke1);
    lgAbstandsmontage = row("lgAbstandsmontage");
    chkAbstandsmontage = new kit::CheckBox;
    chkAbstandsmontage->setObjectName(QStringLiteral("chkAbstandsmontage"));
    lgAbstandsmontage->addItem(QString(), chkAbstandsmontage, QStringLiteral("liAbstandsmontage"));
    edtMontageAbstand = NewNumericEdit("edtMontageAbstand");
    lgMontageAbstand =
        editRow("lgMontageAbstand", "liMontageAbstand1", QString(), edtMontageAbstand, liMontageAbstand1);
    edtEinspanngrad = NewNumericEdit("edtEinspanngrad");
    lgEinspanngrad = editRow("lgEinspanngrad", "liEinspanngrad1", QStringLiteral("α[sub]M[/sub]"),
                             edtEinspanngrad, liEinspanngrad1);
    edtSchienenAbstand = NewNumericEdit("edtSchienenAbstand");
    lgSchienenAbstand = editRow("lgSchienenAbstand", "liSchienenAbstand1", QStringLiteral("s"),
                                edtSchienenAbstand, liSchienenAbstand1);

    lgUserhef = row("lgUserhef");
    chkIsUserhef = new kit::CheckBox;
    chkIsUserhef->setObjectName(QStringLiteral("chkIsUserhef"));
    lgUserhef->addItem(QString(), chkIsUserhef, QStringLiteral("liUserhef1"))->setCaptionVisible(false);
    edtUserhef = NewNumericEdit("edtUserhef");
    // Kept as a member because UpdateVisibilities hides this edit alone, while the check box
    // beside it stays to switch it on.
    liUserhef3 =
        lgUserhef->addItem(QStringLiteral("h[sub]ef[/sub]"), edtUserhef, QStringLiteral("liUserhef3"));

    lgQEVStabTyp = row("lgQEVStabTyp");
    cbQEVStabTyp = newCombo("cbQEVStabTyp");
    liQEVStabTyp1 = lgQEVStabTyp->addItem(QString(), cbQEVStabTyp, QStringLiteral("liQEVStabTyp1"));

    // The tips are created empty. LoadHints finds them by these names and uses the result without
    // a test, so the names must agree in both places.
    for (const char* name : {"stpStiffness", "stpAbstandsmontage", "stpUserDefinedHef"})
        strMain->add(QLatin1String(name), kit::ScreenTip{});
}

// The binder is released while its controls still exist; QObject deletes the children later, in
// the base destructor.
TfrmEingabeSchieneSchraube::~TfrmEingabeSchieneSchraube() {
    FEditoren.reset();
}

// Both calls dereference the current position without a test, so there has to be one before the
// page is created.
void TfrmEingabeSchieneSchraube::AfterCreate() {
    LoadResourceStrings();
    Init();
}

void TfrmEingabeSchieneSchraube::Init() {
    InitEditoren();
}

// The order matters. Init_cbSchiene can change the channel and Init_cbLaenge the length, each with
// a new anchor count, so the length box follows the channel box and the edit of the count follows
// both.
void TfrmEingabeSchieneSchraube::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    lcMain->beginUpdate();
    FEditoren->Init_chkAnkeranzahl(chkAnkeranzahl, kUserAnkeranzahl);
    FEditoren->Init_chkAbstandsmontage(chkAbstandsmontage, kAbstandsmontage);
    FEditoren->Init_chkIsUserhef(chkIsUserhef, kIsUserhef);
    FEditoren->Init_cbSchienenPosition(cbSchienenPosition, kSchienenPosition);
    FEditoren->Init_cbMaterial(cbMaterial, kMaterial);
    // The empty text skips the search by name, so the GUID in FTyp alone decides the selection.
    FEditoren->Init_cbSchiene(cbSchiene, kSchiene, QString());
    FEditoren->Init_cbQEVStabTyp(cbQEVStabTyp, kQEVStabTyp);
    FEditoren->Init_cbLaengenTyp(cbLaengenTyp, kLaengenTyp);
    FEditoren->Init_cbLaenge(cbLaenge, kLaenge);
    FEditoren->InitValidateEdit(edtSchienenAbstand, kSchienenAbstand);
    FEditoren->InitValidateEdit(edtAnkeranzahl, kAnkeranzahl);
    FEditoren->InitValidateEdit(edtAnbauteildicke, kAnbauteildicke);
    FEditoren->InitValidateEdit(edtMontageAbstand, kMontageAbstand);
    FEditoren->InitValidateEdit(edtEinspanngrad, kEinspanngrad);
    FEditoren->InitValidateEdit(edtUserhef, kUserhef);
    lcMain->endUpdate();
    HookControlMouseDown(this);
}

void TfrmEingabeSchieneSchraube::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    liMaterial1->setCaption(GetResText(1019));
    liSchiene1->setCaption(GetResText(1092));
    liLaengenTyp1->setCaption(GetResText(1107));
    liLaenge1->setCaption(GetResText(1024));
    liSchienenAbstand1->setCaption(GetResText(20000818));
    liEinspanngrad1->setCaption(GetResText(1140));
    liQEVStabTyp1->setCaption(GetResText(20007804));
    chkIsUserhef->setText(GetResText(1109) + QStringLiteral(" hef"));
    chkAnkeranzahl->setText(GetResText(1072));
    // Bracket positions use other words for four of the texts, which is why NotifyChange calls
    // this method again for another position, item 1, and for kSchienenPosition.
    const bool bracket = CurrentPosition()->Geometry().IsKonsole();
    liSchienenPosition1->setCaption(GetResText(bracket ? 1624 : 1657));
    liAnbauteildicke1->setCaption(GetResText(bracket ? 1619 : 1138));
    liMontageAbstand1->setCaption(GetResText(bracket ? 1622 : 1139));
    chkAbstandsmontage->setText(GetResText(bracket ? 20000821 : 1136));
}

// Refreshes the two tips that depend on the position: the picture differs for bracket positions,
// and the text for hef gives the range of the chosen channel. It is called again whenever the
// channel changes.
void TfrmEingabeSchieneSchraube::LoadHints() {
    TfrmCustomEingabe::LoadHints();
    const bool hints = LoadedSettings().HintsAnzeigen;
    const TZRBPosition& p = *CurrentPosition();
    kit::ScreenTip* standOff = strMain->find(QStringLiteral("stpAbstandsmontage"));
    standOff->header = GetResText(1136);
    standOff->pictureFile = InputPictureFile(p.Geometry().IsKonsole() ? QStringLiteral("LanglochKonsole")
                                                                      : QStringLiteral("Abstandsmontage"));
    hscMain->link(standOff, chkAbstandsmontage);

    kit::ScreenTip* hef = strMain->find(QStringLiteral("stpUserDefinedHef"));
    hef->header = GetResText(1109) + QStringLiteral(" hef");
    // Cleared first, since no range is written without a single channel or for pmEN1992_4. The
    // range of an earlier channel would otherwise remain; the empty text switches the hint off
    // further down.
    hef->text.clear();
    const TDBRail* rail = p.Channel().FEinzelSchiene ? chosenRail() : nullptr;
    const TProductMode mode = p.ProductMode();
    if (rail && mode != pmEN1992_4) {
        // Each code has its own data set in the channel. The default covers pmAustralia and the
        // 2018 codes, which share the EN1992_4 data as they do in fatigueResistance.
        double low = 0, high = 0;
        switch (mode) {
        case pmEurope:
            low = rail->CEN()->Getminhef(), high = rail->CEN()->Getmaxhef();
            break;
        case pmUSA_imperial:
            low = rail->US_imperial()->Getminhef(), high = rail->US_imperial()->Getmaxhef();
            break;
        case pmUSA_metric:
            low = rail->US_metrisch()->Getminhef(), high = rail->US_metrisch()->Getmaxhef();
            break;
        case pmCanada:
            low = rail->CA()->Getminhef(), high = rail->CA()->Getmaxhef();
            break;
        case pmHongKong:
            low = rail->HK()->Getminhef(), high = rail->HK()->Getmaxhef();
            break;
        default:
            low = rail->EN1992_4()->Getminhef(), high = rail->EN1992_4()->Getmaxhef();
            break;
        }
        // Limits of 90 and 180, for example, print as 90 mm ≤ hef ≤ 180 mm; the inch form has
        // three decimals.
        hef->text = platform::Format(mode == pmUSA_imperial ? QStringLiteral("%.3f in ≤ hef ≤ %.3f in")
                                                            : QStringLiteral("%.0f mm ≤ hef ≤ %.0f mm"),
                                     {low, high});
    }
    hscMain->link(hef, edtUserhef);
    // This tip names limits for the input, so it depends on having a text and not on the
    // HintsAnzeigen setting, which governs only the other one.
    kit::setShowHint(edtUserhef, !hef->text.isEmpty());
    kit::setShowHint(chkAbstandsmontage, hints);
}

void TfrmEingabeSchieneSchraube::ControlMouseDown(QObject* Sender, Qt::MouseButton Button,
                                                  Qt::KeyboardModifiers Shift, int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    // Acts only when the click comes from another group. Later clicks within the page return here
    // and leave zoom and highlighting of the drawing as they are.
    if (dmZRB->ActiveNavBarGroup() == SchieneSchraube) return;
    dmZRB->SetActiveNavBarGroup(SchieneSchraube);
    // Read beforehand so that the lambda carries just a number and does not need Sender.
    const int tag = TagOf(Sender);
    WithGraphicWindow([tag](TGraphicWindow& w) {
        w.UpdateGraphic();
        w.ZoomSchiene();
        if (tag == kAnbauteildicke)
            w.HighlightConstuction(522);
        else if (tag == kMontageAbstand)
            w.HighlightConstuction(523);
        else if (tag == kSchienenAbstand)
            w.HighlightConstuction(557);
        else
            w.UnHighlight();
    });
}

// The way back from the drawing to the page. 522, 523 and 557 are the numbers ControlMouseDown
// highlights for the same edits, so both lists have to be changed together.
void TfrmEingabeSchieneSchraube::ConstructionClicked(int aSortOrder) {
    switch (aSortOrder) {
    case 521:
        FocusEditor(cbLaenge);
        break;
    case 522:
        FocusEditor(edtAnbauteildicke);
        break;
    case 523:
        FocusEditor(edtMontageAbstand);
        break;
    case 557:
        FocusEditor(edtSchienenAbstand);
        break;
    default:
        break;
    }
}

// Reloads only what the changed item affects. Unlike the binder's handlers it mostly reads the
// position; the exception is the group around 3001, which can choose another channel.
// UpdateVisibilities runs only in the cases that call it, so a new case which affects rows has to
// do so itself.
void TfrmEingabeSchieneSchraube::NotifyChange(int aLastChangedItem) {
    auto updateAndZoom = [this] { RequestUpdateAndZoom(*this, uaZoomSchiene); };
    switch (aLastChangedItem) {
    case 1:
        InitEditoren();
        // Another position or project: the captions and hints follow whether it is a bracket position.
        LoadResourceStrings();
        LoadHints();
        break;
    case 2:
    case 2002:
    case 3001:
    case 4006:
    case 6001:
    case 9005: {
        // These items can change which channels are offered, such as 3001 for the material and
        // 6001 for the dynamic load, so the list is filtered anew.
        TParameterChannel& channel = CurrentPosition()->Channel();
        // FTyp first gets the GUID for the material as a starting point. If a single channel was
        // chosen, Init_cbSchiene replaces it with that channel, found by the text still in the
        // box.
        if (channel.FRailMaterial == rmst || channel.FRailMaterial == rmA4)
            channel.FTyp = specialGUID(channel.FRailMaterial);
        // currentText returns its own copy, which lives until the call ends, so the old text is
        // still there after the list has been cleared.
        FEditoren->Init_cbSchiene(cbSchiene, kSchiene, cbSchiene->currentText());
        // The material may have chosen the profile's sibling: its count for the kept length shows.
        recomputeAnchors();
        FEditoren->InitValidateEdit(edtAnkeranzahl, kAnkeranzahl);
        break;
    }
    case 8:
    case 3007:
        LoadHints();
        break;
    case kIsUserhef:
        UpdateVisibilities();
        LoadResourceStrings();
        LoadHints();
        // A change of hef asks for an update only, without the zoom that the other values request.
        DoSetGrafikUpdateAction(uaUpdate);
        break;
    case kUserhef:
        DoSetGrafikUpdateAction(uaUpdate);
        break;
    case kSchienenPosition:
        LoadResourceStrings();
        LoadHints();
        break;
    case kAnbauteildicke:
    case kMontageAbstand:
    case kEinspanngrad:
    case kAnkeranzahl:
    case kSchienenAbstand:
        updateAndZoom();
        break;
    case kAbstandsmontage:
        UpdateVisibilities();
        updateAndZoom();
        break;
    case kLaenge:
        // ComboBoxChange or ComboBoxExit has already worked out the count for the new length; the
        // edit just has to show it.
        FEditoren->InitValidateEdit(edtAnkeranzahl, kAnkeranzahl);
        updateAndZoom();
        break;
    case kUserAnkeranzahl:
        FEditoren->InitValidateEdit(edtAnkeranzahl, kAnkeranzahl);
        UpdateVisibilities();
        updateAndZoom();
        break;
    case kSchiene:
    case kLaengenTyp:
        // Channel and length type decide which lengths are offered, so this box comes first. It
        // may fall back to another length with another count, and the edit follows. The handler
        // may also have cleared FUserAnkeranzahl and FIsUserhef, so both check boxes are reloaded
        // too.
        FEditoren->Init_cbLaenge(cbLaenge, kLaenge);
        FEditoren->InitValidateEdit(edtAnkeranzahl, kAnkeranzahl);
        FEditoren->Init_chkAnkeranzahl(chkAnkeranzahl, kUserAnkeranzahl);
        FEditoren->Init_chkIsUserhef(chkIsUserhef, kIsUserhef);
        UpdateVisibilities();
        LoadHints();
        updateAndZoom();
        break;
    case kQEVStabTyp:
        FEditoren->Init_cbQEVStabTyp(cbQEVStabTyp, kQEVStabTyp);
        break;
    default:
        break;
    }
}

void TfrmEingabeSchieneSchraube::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TZRBPosition& p = *CurrentPosition();
    const TParameterChannel& channel = p.Channel();
    const TChannelPosition cp = p.Geometry().FChannelPosition;
    const TProductMode mode = p.ProductMode();
    const bool user = channel.FChannelLength == clUser;
    lcMain->beginUpdate();
    // The same test as in Init_cbSchienenPosition, so the row shows only with the list of
    // positions without a bracket.
    SetShown(lgSchienenPosition, int(cp) < 5 || cp == cpStirnseitig);
    SetShown(lgSchienenAbstand, cp == cpTwoRailsBracket);
    // Without a single channel the row for the user's hef is shown for any code. A GUID the
    // catalog does not know hides it.
    if (!channel.FEinzelSchiene)
        SetShown(lgUserhef, true);
    else if (!chosenRail())
        SetShown(lgUserhef, false);
    else if (IsAmericaMode(mode) || IsEuropaMode(mode) || mode == pmAustralia)
        SetShown(lgUserhef, true);
    SetShown(liUserhef3, p.Einstellungen().FIsUserhef);
    SetShown(lgQEVStabTyp, IsQEVBracket(cp));
    cbQEVStabTyp->setEnabled(IsQEVBracket(cp));
    // The count shows for a single channel or a user length, but can be edited only with a user
    // length and a ticked box. A single channel of catalog length therefore shows its count
    // greyed.
    SetShown(lgAnkeranzahl, channel.FEinzelSchiene || user);
    chkAnkeranzahl->setEnabled(user);
    edtAnkeranzahl->setEnabled(user && channel.FUserAnkeranzahl);
    SetShown(lgMontageAbstand, p.Geometry().FAbstandsmontage);
    SetShown(lgEinspanngrad, p.Geometry().FAbstandsmontage);
    lcMain->endUpdate();
    // Stands after endUpdate so that the height is fitted to the rows that finally show.
    FitParentHeight(*lcMain);
}

} // namespace input
