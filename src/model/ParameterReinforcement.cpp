/*
 * Gives the reinforcement parameter groups their copying, bar size and area logic. The stored
 * diameter is left as it is; Getds fits it to the sizes of the given product mode at each read,
 * and the area, length and density results build on that fitted value. Along the class chain,
 * Assign runs the parent's copy first and then takes over its own fields if the source has them.
 * TParameterReinforcementShear owns four such groups and combines their flags.
 */
#include "model/ParameterReinforcement.h"

#include "foundation/GetResources.h"
#include "model/ParameterEinstellungen.h"
#include "persistence/FoundationRecords.h"

#include <numbers>

namespace {

// The first size the diameter does not exceed (tolerant), else the last size.
double snap(double d, std::initializer_list<double> sizes) {
    // The sizes must be in ascending order. The variable is set before the test, so it still holds
    // the largest entry when d exceeds them all: with sizes from 6 to 20, 9 gives 10 and 25 gives
    // 20.
    double size = 0;
    for (double s : sizes) {
        size = s;
        if (TLengthValue::LessThanOrEqual(d, s)) break;
    }
    return size;
}

// Null unless the source is a Target or derived from it, which lets each Assign skip the fields
// that the source does not have.
template <class Target, class Source> const Target* sameClass(const Source& aSource) {
    return dynamic_cast<const Target*>(&aSource);
}

QString verbundbereichText(TVerbundbereich v) {
    return GetResText(v == VBI ? 1117 : 1118);
}

// Indexed by the distance from rbst3 and rbCA10M, so the order of these values has to match the
// enumerations.
constexpr double kUsSizesIn[] = {0.375, 0.5, 0.625, 0.75};
constexpr double kCaSizesMm[] = {11.3, 16.0, 19.5, 25.2, 29.9, 35.7, 43.7, 56.4};

} // namespace

// ---- TCustomReinforcement ----

void TCustomReinforcement::Assign(const TCustomParameter& aSource) {
    const auto* source = sameClass<TCustomReinforcement>(aSource);
    if (!source) return;
    Ffyk = source->Ffyk;
    Fds = source->Fds;
    FEnabled = source->FEnabled;
}

// Converts the diameter to the unit of the mode's size list before comparing, and returns the
// result in that unit. For example, 10 mm in a US mode is about 0.394 in, which exceeds 0.375 and
// becomes 0.5 in. A diameter above the largest size is cut down to it.
LengthRecord TCustomReinforcement::SnapToBarSize(const LengthRecord& aDiameter, TProductMode pm) {
    switch (pm) {
    case pmUSA_imperial:
    case pmUSA_metric:
        return LengthRecord(snap(aDiameter.GetValueIn(lu_in), {0.375, 0.5, 0.625, 0.75}), lu_in);
    case pmCanada:
        return LengthRecord(snap(aDiameter.GetValueIn(lu_mm), {11.3, 16, 19.5, 25.2}), lu_mm);
    case pmAustralia:
        return LengthRecord(snap(aDiameter.GetValueIn(lu_mm), {12, 16}), lu_mm);
    // This mode has no size list, so the diameter passes through unchanged.
    case pmEN1992_4:
        return aDiameter;
    default:
        return LengthRecord(snap(aDiameter.GetValueIn(lu_mm), {6, 8, 10, 12, 14, 16, 20}), lu_mm);
    }
}

LengthRecord TCustomReinforcement::Getds(TProductMode pm) const {
    return SnapToBarSize(Fds, pm);
}

LengthRecord TCustomReinforcement::GetBarSizeToLengthValue(TReinforcementBarSizeTypeUS aSize) {
    // Both ends are checked, as the value becomes an array index. rbst5 gives index 2 and so 0.625
    // in; a value outside the range gives 0 in.
    const bool known = aSize >= rbst3 && aSize <= rbst6;
    return LengthRecord(known ? kUsSizesIn[aSize - rbst3] : 0, lu_in);
}

QString TCustomReinforcement::GetBarSizeUSToStr(TReinforcementBarSizeTypeUS aSize) {
    if (aSize >= rbst3 && aSize <= rbst6) return QStringLiteral("# %1").arg(3 + (aSize - rbst3));
    return QString();
}

LengthRecord TCustomReinforcement::GetBarSizeCAToLengthValue(TReinforcementBarSizeTypeCA aSize) {
    // Only rbCANone is caught here; other values must lie within the eight sizes from rbCA10M on,
    // as they index the table directly.
    return LengthRecord(aSize == rbCANone ? 0 : kCaSizesMm[aSize - rbCA10M], lu_mm);
}

QString TCustomReinforcement::GetBarSizeCAToStr(TReinforcementBarSizeTypeCA aSize) {
    static const char* const kNames[] = {"10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"};
    return aSize == rbCANone ? QString() : QLatin1String(kNames[aSize - rbCA10M]);
}

TReinforcementBarSizeTypeUS TCustomReinforcement::GetInToBarSize(double value) {
    // Matches listed sizes and does not snap to the next one, so 0.4 gives rbstNone.
    for (int i = 0; i < 4; ++i)
        if (TLengthValue::Equal(value, kUsSizesIn[i])) return TReinforcementBarSizeTypeUS(rbst3 + i);
    return rbstNone;
}

TReinforcementBarSizeTypeUS TCustomReinforcement::GetMmToBarSize(double value) {
    // The inch table is scaled to millimetres, so 12.7 matches 0.5 in and gives the size after
    // rbst3.
    for (int i = 0; i < 4; ++i)
        if (TLengthValue::Equal(value, kUsSizesIn[i] * 25.4)) return TReinforcementBarSizeTypeUS(rbst3 + i);
    return rbstNone;
}

TReinforcementBarSizeTypeCA TCustomReinforcement::GetMmToBarSizeCA(double value) {
    for (int i = 0; i < 8; ++i)
        if (TLengthValue::Equal(value, kCaSizesMm[i])) return TReinforcementBarSizeTypeCA(rbCA10M + i);
    return rbCANone;
}

double TCustomReinforcement::barArea(TProductMode pm) const {
    // Uses the fitted diameter, not Fds itself: a stored 9 mm bar counts as 10 mm in pmEurope,
    // about 78.5 square millimetres.
    const double d = Getds(pm).GetValue();
    return std::numbers::pi / 4 * d * d;
}

// ---- groups ----

void TParameterReinforcementArea::Assign(const TCustomParameter& aSource) {
    TCustomReinforcement::Assign(aSource);
    const auto* source = sameClass<TParameterReinforcementArea>(aSource);
    if (!source) return;
    FBuegelVorhanden = source->FBuegelVorhanden;
    Fs = source->Fs;
}

TBewehrungsTyp TParameterReinforcementArea::GetBewehrungsTypEU() const {
    if (!FEnabled) return btKeine;
    const double s = Fs.GetValueIn(lu_mm);
    const double d = Getds(pmEurope).GetValueIn(lu_mm);
    // From 150 mm on the diameter does not matter. From 100 up to 150 mm the fitted diameter must
    // reach 10 mm, so a stored 9 mm passes as 10 while 8 mm gives btKeine. Below 100 mm the result
    // is btDicht for every diameter.
    if (s >= 150) return btNormal;
    if (s >= 100) return d >= 10 ? btNormal : btKeine;
    return btDicht;
}

void TParameterReinforcementTension::Assign(const TCustomParameter& aSource) {
    TCustomReinforcement::Assign(aSource);
    const auto* source = sameClass<TParameterReinforcementTension>(aSource);
    if (!source) return;
    FVerbundbereich = source->FVerbundbereich;
    FAnzahlProBolzen = source->FAnzahlProBolzen;
    FBuegelForm = source->FBuegelForm;
}

double TParameterReinforcementTension::Asvorh(TProductMode pm) const {
    // Counts two bar areas per piece: a count of 2 with 10 mm bars gives 2 * 2 * 78.5, about 314
    // square millimetres. A disabled group contributes 0.
    return FEnabled ? FAnzahlProBolzen * 2 * barArea(pm) : 0;
}

double TParameterReinforcementTension::Get_minl1(TProductMode pm) const {
    // Based on the fitted diameter; unlike Asvorh, the result does not depend on FEnabled.
    return 4 * Getds(pm).GetValue();
}
QString TParameterReinforcementTension::VerbundbereichAsString() const {
    return verbundbereichText(FVerbundbereich);
}

void TCustomShear::Assign(const TCustomParameter& aSource) {
    TCustomReinforcement::Assign(aSource);
    const auto* source = sameClass<TCustomShear>(aSource);
    if (!source) return;
    FVerbundbereich = source->FVerbundbereich;
    FTypStabHaken = source->FTypStabHaken;
}

double TCustomShear::Asvorh(TProductMode pm) const {
    // A single bar area, without the count and the factor 2 of TParameterReinforcementTension.
    return FEnabled ? barArea(pm) : 0;
}
QString TCustomShear::VerbundbereichAsString() const {
    return verbundbereichText(FVerbundbereich);
}

void TCustomZulage::Assign(const TCustomParameter& aSource) {
    TCustomShear::Assign(aSource);
    if (const auto* source = sameClass<TCustomZulage>(aSource)) FAnzahlProBolzen = source->FAnzahlProBolzen;
}

void TCustomRegular::Assign(const TCustomParameter& aSource) {
    TCustomShear::Assign(aSource);
    const auto* source = sameClass<TCustomRegular>(aSource);
    if (!source) return;
    Fdsl = source->Fdsl;
    FHasRandstab = source->FHasRandstab;
    FHasBuegel = source->FHasBuegel;
}

void TRegularX::Assign(const TCustomParameter& aSource) {
    TCustomRegular::Assign(aSource);
    if (const auto* source = sameClass<TRegularX>(aSource)) Fa = source->Fa;
}

void TRegularY::Assign(const TCustomParameter& aSource) {
    TCustomRegular::Assign(aSource);
    // TRegularX and TRegularY each have their own Fa. Assigning a TRegularX here copies the fields
    // up to TCustomRegular and leaves Fa and FBemessungsvorschrift unchanged.
    const auto* source = sameClass<TRegularY>(aSource);
    if (!source) return;
    Fa = source->Fa;
    FBemessungsvorschrift = source->FBemessungsvorschrift;
}

// All four groups exist from construction on, so Assign and the queries below use them without
// null checks.
TParameterReinforcementShear::TParameterReinforcementShear()
    : FZulageX(std::make_unique<TZulageX>()), FZulageY(std::make_unique<TZulageY>()),
      FRegularX(std::make_unique<TRegularX>()), FRegularY(std::make_unique<TRegularY>()) {}

TParameterReinforcementShear::~TParameterReinforcementShear() = default;

void TParameterReinforcementShear::Assign(const TCustomParameter& aSource) {
    const auto* source = sameClass<TParameterReinforcementShear>(aSource);
    if (!source) return;
    // Copies group by group into the existing objects, so pointers to them stay valid.
    FZulageX->Assign(*source->FZulageX);
    FZulageY->Assign(*source->FZulageY);
    FRegularX->Assign(*source->FRegularX);
    FRegularY->Assign(*source->FRegularY);
}

// An enabled FZulageX is enough by itself. HasEnabledAndRandStab is not asked here; the next query
// adds it. The Y pair follows the same split.
bool TParameterReinforcementShear::HasEnabledAndZulageOrRegularX() const {
    return FZulageX->FEnabled || FRegularX->HasEnabledAndRegular();
}
bool TParameterReinforcementShear::HasEnabledAndZulageOrRegularXOrRandstab() const {
    return FZulageX->FEnabled || FRegularX->HasEnabledAndRegular() || FRegularX->HasEnabledAndRandStab();
}
bool TParameterReinforcementShear::HasEnabledAndZulageOrRegularY() const {
    return FZulageY->FEnabled || FRegularY->HasEnabledAndRegular();
}
bool TParameterReinforcementShear::HasEnabledAndZulageOrRegularOrRandstabY() const {
    return FZulageY->FEnabled || FRegularY->HasEnabledAndRegular() || FRegularY->HasEnabledAndRandStab();
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TCustomReinforcement>& t) {
    // Each declaration lists the fields of its own class and reaches inherited ones through its
    // parent. A new stored field therefore has to be added both here and in the Assign of the same
    // class.
    t.name(QStringLiteral("ParameterReinforcement.TCustomReinforcement")).parent<TCustomParameter>();
    PERSIST_FIELD(t, Ffyk);
    PERSIST_FIELD(t, Fds);
    PERSIST_FIELD(t, FEnabled);
}
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementArea>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TParameterReinforcementArea"))
        .parent<TCustomReinforcement>();
    PERSIST_FIELD(t, FBuegelVorhanden);
    PERSIST_FIELD(t, Fs);
}
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementSplitting>& t) {
    // Has no fields beyond those of TCustomReinforcement.
    t.name(QStringLiteral("ParameterReinforcement.TParameterReinforcementSplitting"))
        .parent<TCustomReinforcement>();
}
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementTension>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TParameterReinforcementTension"))
        .parent<TCustomReinforcement>();
    PERSIST_FIELD(t, FVerbundbereich);
    PERSIST_FIELD(t, FAnzahlProBolzen);
    PERSIST_FIELD(t, FBuegelForm);
}
void declarePersistType(persistence::TypeBuilder<TCustomShear>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TCustomShear")).parent<TCustomReinforcement>();
    PERSIST_FIELD(t, FVerbundbereich);
    PERSIST_FIELD(t, FTypStabHaken);
}
void declarePersistType(persistence::TypeBuilder<TCustomZulage>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TCustomZulage")).parent<TCustomShear>();
    PERSIST_FIELD(t, FAnzahlProBolzen);
}
void declarePersistType(persistence::TypeBuilder<TZulageX>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TZulageX")).parent<TCustomZulage>();
}
void declarePersistType(persistence::TypeBuilder<TZulageY>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TZulageY")).parent<TCustomZulage>();
}
void declarePersistType(persistence::TypeBuilder<TCustomRegular>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TCustomRegular")).parent<TCustomShear>();
    PERSIST_FIELD(t, Fdsl);
    PERSIST_FIELD(t, FHasRandstab);
    PERSIST_FIELD(t, FHasBuegel);
}
void declarePersistType(persistence::TypeBuilder<TRegularX>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TRegularX")).parent<TCustomRegular>();
    PERSIST_FIELD(t, Fa);
}
void declarePersistType(persistence::TypeBuilder<TRegularY>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TRegularY")).parent<TCustomRegular>();
    PERSIST_FIELD(t, Fa);
    PERSIST_FIELD(t, FBemessungsvorschrift);
}
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementShear>& t) {
    t.name(QStringLiteral("ParameterReinforcement.TParameterReinforcementShear")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FZulageX);
    PERSIST_FIELD(t, FZulageY);
    PERSIST_FIELD(t, FRegularX);
    PERSIST_FIELD(t, FRegularY);
}
