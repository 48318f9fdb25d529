/*
 * Imports projects from the older object store into the model. The file is first recognised by its
 * header word, then loaded as a tree of objects, and turned down if its update number is too high.
 * Each part of a position is found among the children by type id, and its numbered properties are
 * read through LegacyValues into the matching model part. The design code decides some property
 * numbers and units, so the settings are read before the other parts. Header and positions are
 * gathered and checked aside, and the project takes them over last.
 */
#include "projectfile/ZRBUnilistFileIOUtils.h"

#include "foundation/EnumNames.h"
#include "foundation/GetResources.h"
#include "model/LoadedValueBounds.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "objectstore/StoreCipher.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"
#include "platform/DialogService.h"

#include <QFile>

namespace {

// IsUniListProject compares this with the 32-bit word that follows the first byte of the decoded
// stream.
constexpr uint32_t kStoreHeader = 0x4EF4AD45;
// Lists of a higher update number were written by a newer version.
constexpr int16_t kNewestUpdateNr = 3;
// Number of the message text shown when the update number of a list exceeds kNewestUpdateNr.
constexpr int32_t kNewerVersionText = 1612;

// The type ids of a position's parts; a bracket's bolts sit below its child of type kBracketBolts.
enum LegacyPart : int32_t {
    kGeometry = 1,
    kConcrete = 2,
    kChannel = 3,
    kLoads = 4,
    kSurfaceReinforcement = 5,
    kShearReinforcement = 6,
    kTensionReinforcement = 7,
    kStoredResults = 8,
    kBracket = 10,
    kSettings = 11,
    // Has the same value as kGeometry without a clash, because it is looked up only among the
    // children of a bracket and never among those of a position.
    kBracketBolts = 1,
};

// The numbered short properties of one store object; a missing property, or one of another kind, gives the
// getter's default.
class LegacyValues {
public:
    explicit LegacyValues(const TUniversalObject& aObject) : FObject(aObject) {}

    QString text(int32_t n) const { return get(&TUniversalObject::GetShortPropertyText, n); }
    int32_t integer(int32_t n) const { return get(&TUniversalObject::GetShortPropertyLongInt, n); }
    uint8_t byte(int32_t n) const { return get(&TUniversalObject::GetShortPropertyByte, n); }
    bool boolean(int32_t n) const { return get(&TUniversalObject::GetShortPropertyBoolean, n); }
    double real(int32_t n) const { return get(&TUniversalObject::GetShortPropertyDouble, n); }
    double date(int32_t n) const { return get(&TUniversalObject::GetShortPropertyDate, n); }

private:
    // The member pointer's value type selects the getter and the type of the default. The getter's
    // return value is ignored: if it stores nothing, value keeps its empty start. A missing design
    // code thus reads as 0, which legacyProductMode turns into pmEurope.
    template <class V>
    V get(TPropertyObject_Short* (TUniversalObject::*aGetter)(int32_t, V&) const, int32_t n) const {
        V value{};
        (FObject.*aGetter)(n, value);
        return value;
    }

    // Not owned. The object must outlive this reader, which is why readers are made on the spot
    // while the loaded list still exists.
    const TUniversalObject& FObject;
};

// Quantities are set in the unit the legacy file holds them in, calling their change callback.
void setMm(LengthRecord& r, double v) {
    r.SetValueAndUnit(v, lu_mm, false);
}
void setMm(XLengthRecord& r, double v) {
    r.SetValueAndUnit(v, OwnCustomUnits::lu_mm, false);
}
void setInch(XLengthRecord& r, double v) {
    r.SetValueAndUnit(v, OwnCustomUnits::lu_in, false);
}
void setKN(ForceRecord& r, double v) {
    r.SetValueAndUnit(v, fu_kN, false);
}
void setKNm(MomentRecord& r, double v) {
    r.SetValueAndUnit(v, mu_kNm, false);
}

// A parent without a child list is treated like one without the wanted part: both give null, and
// the callers then skip that part.
const TUniversalObject* firstChildOfType(const TUniversalObject& aParent, int32_t aTypID) {
    const TUniversalList* children = aParent.ChildList();
    return children ? children->SearchObjectByTypID(aTypID, true) : nullptr;
}

template <class F> void forEachChild(const TUniversalObject& aParent, F&& f) {
    if (const TUniversalList* children = aParent.ChildList())
        for (int i = 0; i < children->Count(); ++i)
            f(*children->Get(i));
}

// The stored numbers are not the ordinals of TProductMode, so they are mapped one by one. Anything
// but 2 to 5, including the 0 of a missing property, gives pmEurope.
TProductMode legacyProductMode(int32_t v) {
    switch (v) {
    case 2:
        return pmUSA_imperial;
    case 3:
        return pmUSA_metric;
    case 4:
        return pmCanada;
    case 5:
        return pmHongKong;
    default:
        return pmEurope;
    }
}

// Every imported position gets the user embedment depth switched off at 100 mm.
void resetUserEmbedment(TParameterEinstellungen& s) {
    s.FIsUserhef = false;
    setMm(s.FUserhef, 100);
}

void readSettings(const LegacyValues& v, TParameterEinstellungen& s) {
    // Goes first and through the setter, so that whatever the setter changes cannot overwrite the
    // values stored below.
    s.SetBemessungsverfahren(legacyProductMode(v.integer(1)));
    s.FEStahlDurchEBeton = v.real(2);
    s.FLanguageID = v.integer(3);
}

// Apart from the attachment thickness, the lengths are in millimetres for every design code. Edge
// distances are filled in even where their FHas flag is off.
void readGeometry(const LegacyValues& v, TProductMode pm, TParameterGeometry& g) {
    setMm(g.FC1_1Schiene, v.real(201));
    setMm(g.FC1_2Schiene, v.real(202));
    setMm(g.FC2_1Schiene, v.real(203));
    setMm(g.FC2_2Schiene, v.real(204));
    g.FHasC1_1 = v.boolean(5);
    g.FHasC1_2 = v.boolean(6);
    g.FHasC2_1 = v.boolean(7);
    g.FHasC2_2 = v.boolean(8);
    setMm(g.FBetonDicke, v.real(209));
    g.FAbstandsmontage = v.boolean(10);
    // The imperial design code has its own property for this thickness, 111 in inches; the other
    // codes use 11 in millimetres.
    if (pm == pmUSA_imperial)
        setInch(g.FAnbauteildicke, v.real(111));
    else
        setMm(g.FAnbauteildicke, v.real(11));
    setMm(g.FAbstand, v.real(12));
    g.FAlphaM = v.real(13);
    setMm(g.FBetondeckung, v.real(215));
    // Checked before the cast, so that a number outside cpDecke to cpTwoRailsBracket becomes
    // cpDecke and not an undefined place.
    const int32_t place = v.integer(16);
    g.FChannelPosition = place >= cpDecke && place <= cpTwoRailsBracket ? TChannelPosition(place) : cpDecke;
}

// A stored value inside [first, first + count) maps to the grade ordinal firstGrade + (value - first).
bool gradeInRange(int32_t value, int32_t first, int32_t count, TBetonGuete firstGrade, TBetonGuete& grade) {
    // The upper end is exclusive: first 50 and count 13 accept 50 to 62. On failure grade is left
    // alone, so callers can try several ranges in a row with the same variable.
    if (value < first || value >= first + count) return false;
    grade = TBetonGuete(int32_t(firstGrade) + value - first);
    return true;
}

// Each group of design codes has its own property number, ranges and fallback. The property of one
// group says nothing about another, so pm must be the code of this very position.
TBetonGuete legacyConcreteGrade(const LegacyValues& v, TProductMode pm) {
    TBetonGuete grade = bgC30_37;
    switch (pm) {
    case pmEurope:
    case pmHongKong:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK: {
        const int32_t value = v.integer(1);
        // 29 and 30 do not continue the run of 0 to 28 and are mapped singly, ahead of it. Within
        // the run, 0 gives bgC12_15 and 5 the grade five ordinals higher; 31 or a negative number
        // falls back to bgC30_37.
        if (value == 29) return bgC28_35;
        if (value == 30) return bgC32_40;
        return gradeInRange(value, 0, 29, bgC12_15, grade) ? grade : bgC30_37;
    }
    case pmUSA_imperial: {
        const int32_t value = v.integer(101);
        // Two separate runs: 1 to 15 start at bgPsi3000 and 50 to 62 at bgLPsi2500. A stored 52
        // fails the first test and gives the grade two above bgLPsi2500, while 0 and 16 to 49
        // reach the fallback below.
        if (gradeInRange(value, 1, 15, bgPsi3000, grade) || gradeInRange(value, 50, 13, bgLPsi2500, grade))
            return grade;
        return bgPsi2500;
    }
    case pmUSA_metric: {
        const int32_t value = v.integer(201);
        // The first run is shorter than for the imperial code and ends at 12, so a 13 gives
        // bgPsi2500 here.
        if (gradeInRange(value, 1, 12, bgPsi3000, grade) || gradeInRange(value, 50, 13, bgLPsi2500, grade))
            return grade;
        return bgPsi2500;
    }
    case pmCanada: {
        const int32_t value = v.integer(302);
        // The first run starts at 0 in this case, so a missing property gives bg15Mpa and not the
        // fallback. The accepted numbers are 0 to 10 and 50 to 57.
        if (gradeInRange(value, 0, 11, bg15Mpa, grade) || gradeInRange(value, 50, 8, bgL15Mpa, grade))
            return grade;
        return bg30Mpa;
    }
    case pmEN1992_4:
    // No property is read for these two codes; the grade is fixed.
    case pmAustralia:
        return bgC25_30;
    }
    // Reached only by a value of pm that none of the cases names, since each case returns.
    return grade;
}

void readConcrete(const LegacyValues& v, TProductMode pm, TParameterMaterial& m) {
    m.FBetonguete = legacyConcreteGrade(v, pm);
    m.FGerissen = v.boolean(2);
    m.FBetonRohdichte.SetValueAndUnit(v.real(3), du_kg_m3, false);
}

void readChannel(const LegacyValues& v, TParameterChannel& c) {
    c.FTyp = v.text(1);
    c.FAnkeranzahl = v.integer(3);
    c.FScrew = v.text(4);
    c.FRailMaterial = v.integer(5) == 1 ? rmA4 : rmst;
    c.FChannelLength = v.integer(6) == 1 ? clUser : clStandard;
    c.SetEinzelSchiene(v.boolean(7));
    c.FUserAnkeranzahl = v.boolean(8);
    // Held as a whole number of millimetres, so it needs the integer getter; the one for doubles
    // would give 0. It is set last, so that its change callback finds the other channel fields
    // filled in.
    setMm(c.FLaenge, v.integer(2));
}

// Enumerations stored by ordinal: one outside the type's values gives its first value.
template <NamedEnum E> E legacyEnum(int32_t v) {
    return enumFromOrdinal<E>(v).value_or(E{});
}

// An empty list of the load type's class with only the stored values of the list itself.
std::unique_ptr<TLoadList> legacyLoadList(const LegacyValues& v, TLoadType type) {
    // The class has to fit the type, because the writer of project files finds the list's values
    // by casting to that class. Properties that belong to another type are not read.
    switch (type) {
    case ltPair: {
        auto pair = std::make_unique<TLoadPair>();
        setMm(pair->FDistanceLoads, v.real(100));
        return pair;
    }
    case ltRegular: {
        auto row = std::make_unique<TLoadRegular>();
        // The distance has the same property number as for a pair; a row adds its count in 101.
        setMm(row->FDistanceLoads, v.real(100));
        row->FNumberOfLoads = v.byte(101);
        return row;
    }
    case ltNonregular: {
        auto loads = std::make_unique<TLoadNonRegular>();
        setMm(loads->FToleranz, v.integer(102));
        return loads;
    }
    case ltBracket: {
        auto loads = std::make_unique<TLoadBracket>();
        setMm(loads->FToleranz, v.integer(102));
        return loads;
    }
    // Leaves the switch for the shared return below, which has no list values to read.
    case ltSingle:
        break;
    }
    return std::make_unique<TLoadSingle>();
}

// The property numbers do not follow the order of the fields: the y components are in 3, 4 and 6,
// the x components in 9, 10 and 8. Forces are in kN and the place in mm under every design code.
void readLoad(const LegacyValues& v, TLoad& load) {
    setKN(load.FNg, v.real(1));
    setKN(load.FNq, v.real(2));
    setKN(load.FNdesign, v.real(5));
    setKN(load.FVxg, v.real(9));
    setKN(load.FVxq, v.real(10));
    setKN(load.FVyg, v.real(3));
    setKN(load.FVyq, v.real(4));
    setKN(load.FVxdesign, v.real(8));
    setKN(load.FVydesign, v.real(6));
    setMm(load.Fx, v.real(7));
    setKN(load.FDeltaNek, v.real(16));
    setKN(load.FDeltaNEdesign, v.real(14));
}

void readLoads(const TUniversalObject& object, TParameterChannelLoad& l) {
    const LegacyValues v(object);
    // The setter switches the load type; its preset list is then replaced by one without presets.
    l.SetLoadType(legacyEnum<TLoadType>(v.integer(4)));
    // Uses the type now held by the model, not the raw number, so that list and type agree even
    // when the stored number was unknown. The child loads are added to this list, so it must be in
    // place before they are read.
    l.FLoads = legacyLoadList(v, l.FLoadType);
    l.FGammag = v.real(1);
    l.FGammaq = v.real(2);
    l.FBemessungslasten = v.boolean(3);
    l.FBrandbeanspruchungTyp = legacyEnum<TBeflammungsrichtung>(v.integer(6));
    l.FDynamischeBelastung = v.boolean(7);
    l.FVerschiebebereich = v.boolean(10);
    l.FDruckleiste = v.boolean(11);
    l.FSeismicKategorieType = legacyEnum<TSeismicKategorieType>(v.integer(18));
    l.FSeismicType = legacyEnum<TSeismicType>(v.integer(12));
    // Only 0 to 4 were ever written; anything else is no fire resistance.
    l.FFeuerwiderstandsdauer = legacyEnum<TFeuerwiderstandsdauer>(v.integer(19));
    l.FIsVereinfachterNachweis = v.boolean(20);
    l.FLastwechselzahl = v.integer(21);
    l.FGammaFfat = v.real(22);
    // Every child object of the loads part is one load, appended in stored order.
    forEachChild(object,
                 [&](const TUniversalObject& load) { readLoad(LegacyValues(load), l.FLoads->Add()); });
}

// Yield strength and bar diameters: their property numbers and units follow the design code.
struct ReinforcementProperties {
    // False for design codes without known property numbers; the reinforcement then keeps the
    // strength and diameters it already has.
    bool read = false;
    // The getter has to match the kind of the stored property, as a mismatch gives 0 instead of a
    // converted number.
    bool strengthIsInteger = false;
    // Property numbers, not values: yield strength, bar diameter and the second diameter that only
    // the regular shear part reads.
    int32_t fyk = 0, ds = 0, dsl = 0;
    TStressUnit stressUnit = su_N_mm2;
    TLengthUnit lengthUnit = lu_mm;
};

// The numbers shift by a hundred per group: 1, 2 and 7 for Europe and Hong Kong, 101, 102 and 107
// for imperial, 201, 202 and 207 for metric US and Canada. Only the first group holds the strength
// as an integer.
ReinforcementProperties reinforcementProperties(TProductMode pm) {
    switch (pm) {
    case pmEurope:
    case pmHongKong:
        return {true, true, 1, 2, 7, su_N_mm2, lu_mm};
    case pmUSA_imperial:
        return {true, false, 101, 102, 107, su_psi, lu_in};
    case pmUSA_metric:
    case pmCanada:
        return {true, false, 201, 202, 207, su_N_mm2, lu_mm};
    default:
        return {};
    }
}

void readStrengthAndDiameter(const LegacyValues& v, const ReinforcementProperties& p,
                             TCustomReinforcement& r) {
    if (!p.read) return;
    r.Ffyk.SetValueAndUnit(p.strengthIsInteger ? double(v.integer(p.fyk)) : v.real(p.fyk), p.stressUnit,
                           false);
    // The new record is handed the change callback of the present one, so that the callback is not
    // lost if the setter stores the record whole.
    r.Setds(LengthRecord(v.real(p.ds), p.lengthUnit, r.Fds.FOnChange));
}

// One stored part feeds two model parts. Strength and diameter go to the area reinforcement only;
// the splitting reinforcement receives just its switch.
void readSurfaceReinforcement(const LegacyValues& v, TProductMode pm, TParameterReinforcementArea& area,
                              TParameterReinforcementSplitting& splitting) {
    readStrengthAndDiameter(v, reinforcementProperties(pm), area);
    setMm(area.Fs, v.integer(3));
    area.FEnabled = v.boolean(10);
    splitting.FEnabled = v.boolean(20);
}

// The legacy part describes one direction, which goes to the Y parts, while both X parts are
// switched off. Strength, diameter, bond range and bar type are each stored once and given to both
// Y parts.
void readShearReinforcement(const LegacyValues& v, TProductMode pm, TParameterReinforcementShear& shear) {
    TZulageY& zulage = shear.ZulageY();
    TRegularY& regular = shear.RegularY();
    const ReinforcementProperties properties = reinforcementProperties(pm);
    readStrengthAndDiameter(v, properties, zulage);
    readStrengthAndDiameter(v, properties, regular);
    const TVerbundbereich bond = v.integer(4) == 1 ? VBII : VBI;
    zulage.FVerbundbereich = bond;
    regular.FVerbundbereich = bond;
    regular.FHasRandstab = v.boolean(16);
    shear.ZulageX().FEnabled = false;
    shear.RegularX().FEnabled = false;
    // Property 12 selects the arrangement. With 1 the ZulageY part is on and RegularY follows
    // property 16; with 2 only RegularY is on; any other number, including the 0 of a missing
    // property, switches both off and leaves FHasBuegel as it was.
    switch (v.integer(12)) {
    case 1:
        zulage.FEnabled = true;
        regular.FEnabled = v.boolean(16);
        regular.FHasBuegel = v.boolean(17);
        break;
    case 2:
        zulage.FEnabled = false;
        regular.FEnabled = true;
        regular.FHasBuegel = v.boolean(17);
        break;
    default:
        zulage.FEnabled = false;
        regular.FEnabled = false;
        break;
    }
    const TReinforcementTypeShear bar = v.integer(13) == 1 ? rtsHaken : rtsStab;
    zulage.FTypStabHaken = bar;
    regular.FTypStabHaken = bar;
    setMm(regular.Fa, v.integer(6));
    // Without known property numbers dsl would be 0, so the lookup is skipped and the diameter
    // stays as it is.
    if (properties.read)
        regular.Setdsl(LengthRecord(v.real(properties.dsl), properties.lengthUnit, regular.Fdsl.FOnChange));
    zulage.FAnzahlProBolzen = v.byte(8);
    regular.FBemessungsvorschrift = v.integer(15) == 1 ? bvETAG : bvCEN;
}

void readTensionReinforcement(const LegacyValues& v, TProductMode pm,
                              TParameterReinforcementTension& tension) {
    readStrengthAndDiameter(v, reinforcementProperties(pm), tension);
    tension.FVerbundbereich = v.integer(4) == 1 ? VBII : VBI;
    // This switch is stored as an integer, unlike the boolean one of the surface reinforcement, so
    // only a 1 turns the part on.
    tension.FEnabled = v.integer(5) == 1;
    tension.FAnzahlProBolzen = v.byte(8);
    tension.FBuegelForm = v.byte(18) == 1 ? zbfGeraderBuegel : zbfWinkelBuegl;
}

// Lengths are in mm, forces in kN and moments in kNm, whatever the design code; this is why no pm
// is passed in.
void readBracket(const TUniversalObject& object, TParameterBracket& b) {
    const LegacyValues v(object);
    setMm(b.Fb, v.real(201));
    setMm(b.Fd, v.real(202));
    setMm(b.Fh, v.real(204));
    setMm(b.FUe, v.real(205));
    setMm(b.Fx1, v.real(9));
    setMm(b.Fy1, v.real(10));
    setMm(b.Fz1, v.real(11));
    setMm(b.FPhase, v.real(212));
    setMm(b.FstartX, v.real(213));
    setMm(b.Fa, v.real(17));
    setMm(b.Fbp, v.real(29));
    setMm(b.Fcp, v.real(30));
    setMm(b.Fhp, v.real(31));
    setKN(b.FN, v.real(6));
    setKN(b.FVy, v.real(7));
    setKN(b.FVz, v.real(8));
    setKNm(b.FMx, v.real(14));
    setKNm(b.FMy, v.real(15));
    setKNm(b.FMz, v.real(16));
    // Stored as an integer, unlike the other lengths of the bracket.
    setMm(b.FDM, v.integer(44));
    // The bolts are two levels down: one child of the bracket collects them, and each of its
    // children is a bolt with its place in property 1. Without that child no bolt is added.
    if (const TUniversalObject* bolts = firstChildOfType(object, kBracketBolts)) {
        forEachChild(*bolts, [&](const TUniversalObject& bolt) {
            setMm(b.ScrewPositions().NewItem()->Fx, LegacyValues(bolt).real(1));
        });
        // Sorted once after the last bolt, so the order in the store does not matter.
        b.ScrewPositions().Sort();
    }
}

// A part that is absent from the store is skipped, and the position keeps the values it was
// created with.
void readPosition(const TUniversalObject& aPosition, TZRBPosition& p) {
    const LegacyValues v(aPosition);
    p.FNumber = v.text(1);
    p.FAnzahl = v.integer(2);
    // The settings come first: they set the design code by which the other parts choose properties and units.
    if (const TUniversalObject* settings = firstChildOfType(aPosition, kSettings))
        readSettings(LegacyValues(*settings), p.Einstellungen());
    // Stands outside the condition, so it also applies to a position without a settings part.
    resetUserEmbedment(p.Einstellungen());
    // Taken from the model and not from the file, so a position without settings uses the design
    // code it was created with.
    const TProductMode pm = p.Einstellungen().Bemessungsverfahren();
    if (const TUniversalObject* geometry = firstChildOfType(aPosition, kGeometry))
        readGeometry(LegacyValues(*geometry), pm, p.Geometry());
    if (const TUniversalObject* concrete = firstChildOfType(aPosition, kConcrete))
        readConcrete(LegacyValues(*concrete), pm, p.Material());
    if (const TUniversalObject* channel = firstChildOfType(aPosition, kChannel))
        readChannel(LegacyValues(*channel), p.Channel());
    if (const TUniversalObject* loads = firstChildOfType(aPosition, kLoads)) readLoads(*loads, p.Loads());
    // Without a loads part the position still needs a load list, as every position of the program has one.
    if (!p.Loads().FLoads) p.Loads().FLoads = std::make_unique<TLoadSingle>();
    // Passes two model parts, since the switch of the splitting reinforcement is stored with the
    // surface reinforcement.
    if (const TUniversalObject* area = firstChildOfType(aPosition, kSurfaceReinforcement))
        readSurfaceReinforcement(LegacyValues(*area), pm, p.ReinforcementArea(), p.ReinforcementSplitting());
    if (const TUniversalObject* shear = firstChildOfType(aPosition, kShearReinforcement))
        readShearReinforcement(LegacyValues(*shear), pm, p.ReinforcementShear());
    if (const TUniversalObject* tension = firstChildOfType(aPosition, kTensionReinforcement))
        readTensionReinforcement(LegacyValues(*tension), pm, p.ReinforcementTension());
    if (const TUniversalObject* bracket = firstChildOfType(aPosition, kBracket))
        readBracket(*bracket, p.Bracket());
    // Stored results are never imported.
    if (firstChildOfType(aPosition, kStoredResults)) p.Result().ResultList().Clear();
}

// Throws if the file cannot be opened, so an empty result means that no bytes were read and not
// that opening failed.
QByteArray readWholeFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EProjectFileError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()),
            {.Kind = TProjectFileFault::TKind::Unreadable});
    return file.readAll();
}

} // namespace

// Decodes the whole file just to look at its header. An unreadable file throws here and does not
// count as another format.
bool TZRBUniversalList::IsUniListProject(const QString& aFileName) {
    TUniStream stream(readWholeFile(aFileName));
    // Has to run before the reads, as the header word is compared in its decoded form.
    DecodeUniListStream(stream, QString());
    // Steps over the single byte in front of the header word; its value is not used.
    stream.readByte();
    return stream.readUInt32() == kStoreHeader;
}

// Declined means that the file is not of this format, Refused that it is but cannot be taken over.
// Only the paths that return Imported change the project.
TLegacyImportResult TZRBUnilistFileIOUtils::ConvertFromUnilistFile(const QString& aFileName) {
    TZRBUniversalList list;
    // Tested before the store loads anything, so a file of another format is declined without a
    // message from the store.
    if (!TZRBUniversalList::IsUniListProject(aFileName)) return TLegacyImportResult::Declined;
    // The store has reported why it could not load a file that carries its header.
    if (!list.LoadFrom_File(aFileName, QString(), false)) return TLegacyImportResult::Refused;
    // An update number of 3 is still read; 4 shows the message and leaves the project as it is.
    if (list.UpdateNr() > kNewestUpdateNr) {
        platform::DialogService::instance().showError(GetResText(kNewerVersionText));
        return TLegacyImportResult::Refused;
    }
    // Only the first object of the list is read as the project. An empty list gives a project
    // without positions.
    if (list.Count() > 0)
        readProject(*list.Get(0));
    else
        FProject->FPositions = std::make_unique<TPositions>();
    return TLegacyImportResult::Imported;
}

void TZRBUnilistFileIOUtils::readProject(const TUniversalObject& aProject) {
    // Built aside: the project takes the header and the positions only once all are read.
    auto positions = std::make_unique<TPositions>();
    forEachChild(aProject, [&](const TUniversalObject& position) {
        // Added before it is read, so that Count() - 1 in the check is its own index, 0 for the
        // first. The position is constructed directly, without the registry settings that
        // NewPosition takes.
        positions->FItems.push_back(std::make_unique<TZRBPosition>());
        readPosition(position, *positions->FItems.back());
        loadbounds::CheckPosition(*positions->FItems.back(), positions->Count() - 1);
    });
    const LegacyValues v(aProject);
    // Holds the header texts only until they are checked.
    TProject header;
    header.FBauteil = v.text(7);
    header.FBauvorhaben = v.text(1);
    header.FProjektnummer = v.text(2);
    header.FAnschrift = v.text(3);
    header.FBearbeiter = v.text(4);
    loadbounds::CheckProjectHeader(header);
    // Checked separately under its own field name, as it is not put into the temporary header.
    const QString fileName = v.text(6);
    loadbounds::CheckText(fileName, QStringLiteral("FFileName"));
    // The project changes only from here on. The checks above return nothing and can reject only
    // by throwing, so a rejected file leaves the project as it was.
    FProject->FBauteil = std::move(header.FBauteil);
    FProject->FBauvorhaben = std::move(header.FBauvorhaben);
    FProject->FProjektnummer = std::move(header.FProjektnummer);
    FProject->FAnschrift = std::move(header.FAnschrift);
    FProject->FBearbeiter = std::move(header.FBearbeiter);
    FProject->FFileName = fileName;
    FProject->FDatum = TDate{v.date(5)};
    // Moves the finished list in and releases the previous positions, so pointers to those end
    // here.
    FProject->FPositions = std::move(positions);
}

// Has the signature of the import callback that ZRBProjectFileFormat takes, and makes a converter
// for this one call.
TLegacyImportResult ImportLegacyProject(TProject& aProject, const QString& aFileName) {
    return TZRBUnilistFileIOUtils(&aProject).ConvertFromUnilistFile(aFileName);
}
