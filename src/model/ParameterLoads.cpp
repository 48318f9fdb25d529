/*
 * Answers questions about a load arrangement, copies it and declares how it is persisted.
 * TParameterChannelLoad owns one list object whose class follows FLoadType; SetLoadType creates
 * it, and until then FLoads is null. The list owns its TLoad objects, and its queries scan them
 * through shared helper templates that read either the design values or the characteristic parts.
 * Copying a parameter first recreates the list with SetLoadType and then fills it through the
 * virtual Assign of the list class.
 */
#include "model/ParameterLoads.h"

#include "foundation/GetResources.h"
#include "model/ModelErrors.h"
#include "persistence/FoundationRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A load component as a number in its display unit; magnitudes up to 1e-16 count as zero.
bool isNonZero(const ForceRecord& v) {
    return std::abs(v.GetValue()) > 1e-16;
}

// An empty list gives false. Items are dereferenced unchecked, so the list must hold no null
// pointers.
template <class Pred> bool anyLoad(const TLoadList& list, Pred pred) {
    return std::any_of(list.FItems.begin(), list.FItems.end(), [&](const auto& load) { return pred(*load); });
}

// The shear components a test reads: the design value or the two characteristic parts.
template <class Test>
bool anyComponent(const TLoadList& list, bool design, ForceRecord TLoad::*d, ForceRecord TLoad::*g,
                  ForceRecord TLoad::*q, Test test) {
    // The g and q parts are tested one by one and are not added up. With g = 10 and q = -3 both
    // the positive and the negative query answer true, although the sum is 7.
    return anyLoad(list, [&](const TLoad& l) { return design ? test(l.*d) : (test(l.*g) || test(l.*q)); });
}

// The sign tests have no tolerance: -1e-20 is negative here, while isNonZero takes it as zero.
bool negative(const ForceRecord& v) {
    return v.GetValue() < 0;
}
bool positive(const ForceRecord& v) {
    return v.GetValue() > 0;
}

} // namespace

// ---- TLoad ----

ForceRecord TLoad::Nd(double gammag, double gammaq, bool bemessungslasten) const {
    // Entered design values ignore both factors. Otherwise g = 10 and q = 4 with factors 1.35 and
    // 1.5 give 13.5 + 6 = 19.5.
    return bemessungslasten ? FNdesign : FNg * gammag + FNq * gammaq;
}
ForceRecord TLoad::Vxd(double gammag, double gammaq, bool bemessungslasten) const {
    return bemessungslasten ? FVxdesign : FVxg * gammag + FVxq * gammaq;
}
ForceRecord TLoad::Vyd(double gammag, double gammaq, bool bemessungslasten) const {
    return bemessungslasten ? FVydesign : FVyg * gammag + FVyq * gammaq;
}
ForceRecord TLoad::DeltaNEd(double Gammaffat, bool bemessungslasten) const {
    // This component has a single characteristic value, so one factor replaces the g and q pair
    // used above.
    return bemessungslasten ? FDeltaNEdesign : FDeltaNek * Gammaffat;
}

bool TLoadComparer::operator()(const TLoad& a, const TLoad& b) const {
    return TXLengthValue::LessThan(a.Fx.GetValue(), b.Fx.GetValue());
}

// ---- lists ----

TLoad& TLoadList::Add() {
    // The vector holds pointers, so the returned reference stays valid while further loads are
    // added. It dangles once Assign clears the list or the list itself is replaced.
    FItems.push_back(std::make_unique<TLoad>());
    return *FItems.back();
}

void TLoadList::Assign(const TLoadList& aSource) {
    // Without this check a self-assignment would clear the very items it is about to copy.
    if (&aSource == this) return;
    FItems.clear();
    for (const auto& load : aSource.FItems)
        Add().Assign(*load);
}

bool TLoadList::HasLaengslast(bool b) const {
    return anyComponent(*this, b, &TLoad::FVxdesign, &TLoad::FVxg, &TLoad::FVxq, isNonZero);
}
bool TLoadList::HasQuerlast(bool b) const {
    // An x component is enough, so a purely longitudinal load answers true; the y components are
    // read when no x component is found.
    return HasLaengslast(b) ||
           anyComponent(*this, b, &TLoad::FVydesign, &TLoad::FVyg, &TLoad::FVyq, isNonZero);
}
bool TLoadList::HasNegativeQuerlastX(bool b) const {
    return anyComponent(*this, b, &TLoad::FVxdesign, &TLoad::FVxg, &TLoad::FVxq, negative);
}
bool TLoadList::HasPositiveQuerlastX(bool b) const {
    return anyComponent(*this, b, &TLoad::FVxdesign, &TLoad::FVxg, &TLoad::FVxq, positive);
}
bool TLoadList::HasNegativeQuerlastY(bool b) const {
    return anyComponent(*this, b, &TLoad::FVydesign, &TLoad::FVyg, &TLoad::FVyq, negative);
}
bool TLoadList::HasPositiveQuerlastY(bool b) const {
    return anyComponent(*this, b, &TLoad::FVydesign, &TLoad::FVyg, &TLoad::FVyq, positive);
}

TLoad& TLoadSingle::Load() const {
    // On an empty list the upper bound is -1, so index 0 fails the check before front() is
    // reached, which would be undefined behaviour there.
    CheckListIndex(0, Count() - 1);
    return *FItems.front();
}

void TLoadSingle::SetLoad(std::unique_ptr<TLoad> aLoad) {
    // Takes ownership and destroys the former first load, so references obtained from Load()
    // before this call dangle. Any further items stay as they are. The new pointer must not be
    // null, because the queries dereference it.
    if (FItems.empty())
        FItems.push_back(std::move(aLoad));
    else
        FItems.front() = std::move(aLoad);
}

void TLoadPair::Assign(const TLoadList& aSource) {
    // The loads are taken from a list of any class, the distance just from a pair or a class
    // derived from it. With another source the present distance is kept.
    TLoadList::Assign(aSource);
    if (const auto* source = dynamic_cast<const TLoadPair*>(&aSource))
        FDistanceLoads = source->FDistanceLoads;
}

void TLoadRegular::Assign(const TLoadList& aSource) {
    TLoadPair::Assign(aSource);
    if (const auto* source = dynamic_cast<const TLoadRegular*>(&aSource))
        FNumberOfLoads = source->FNumberOfLoads;
}

void TLoadNonRegular::Assign(const TLoadList& aSource) {
    TLoadList::Assign(aSource);
    if (const auto* source = dynamic_cast<const TLoadNonRegular*>(&aSource)) FToleranz = source->FToleranz;
}

void TLoadBracket::Assign(const TLoadList& aSource) {
    TLoadList::Assign(aSource);
    if (const auto* source = dynamic_cast<const TLoadBracket*>(&aSource)) FToleranz = source->FToleranz;
}

LengthRecord TLoadBracket::Maxy() const {
    // The start value lies below any realistic coordinate, so the first load replaces it. With y
    // values of 50, 120 and 80 mm the result moves from 50 to 120 and stays there.
    LengthRecord result(double(std::numeric_limits<int32_t>::min()), lu_mm);
    for (const auto& load : FItems)
        result = MaxLengthValue(load->Fy, result);
    return result;
}

// ---- TParameterChannelLoad ----

void TParameterChannelLoad::SetLoadType(TLoadType Value) {
    FLoadType = Value;
    // The old list goes with all its loads, even when the type is unchanged. Pointers from
    // LoadList() and references to its loads are invalid afterwards.
    FLoads.reset();
    const XLengthRecord spacing(100, OwnCustomUnits::lu_mm);
    switch (Value) {
    case ltSingle:
        FLoads = std::make_unique<TLoadSingle>();
        break;
    case ltPair: {
        auto pair = std::make_unique<TLoadPair>();
        pair->FDistanceLoads = spacing;
        FLoads = std::move(pair);
        break;
    }
    case ltRegular: {
        auto row = std::make_unique<TLoadRegular>();
        row->FDistanceLoads = spacing;
        // The count is a field of its own and does not size the list, which starts with one load
        // like the others.
        row->FNumberOfLoads = 2;
        FLoads = std::move(row);
        break;
    }
    case ltNonregular:
        FLoads = std::make_unique<TLoadNonRegular>();
        break;
    case ltBracket:
        FLoads = std::make_unique<TLoadBracket>();
        break;
    }
    // FLoads is dereferenced here, so Value has to be one of the cases above.
    if (Value != ltBracket) FLoads->Add();
}

void TParameterChannelLoad::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterChannelLoad*>(&aSource);
    // A source of another class is ignored without an error. Self-assignment must stop here,
    // because SetLoadType below would destroy the loads before they are copied.
    if (!source || source == this) return;
    FLastwechselzahl = source->FLastwechselzahl;
    FDruckleiste = source->FDruckleiste;
    FSeismicType = source->FSeismicType;
    FGammaq = source->FGammaq;
    FIsVereinfachterNachweis = source->FIsVereinfachterNachweis;
    FGammaFfat = source->FGammaFfat;
    FDynamischeBelastung = source->FDynamischeBelastung;
    FVerschiebebereich = source->FVerschiebebereich;
    FBrandbeanspruchungTyp = source->FBrandbeanspruchungTyp;
    FFeuerwiderstandsdauer = source->FFeuerwiderstandsdauer;
    FSeismicKategorieType = source->FSeismicKategorieType;
    FBemessungslasten = source->FBemessungslasten;
    // Has to run before the list is copied: it creates a list of the matching class, so that the
    // class-specific members such as distance and tolerance are copied too. The preset load is
    // then cleared by the list's Assign.
    SetLoadType(source->FLoadType);
    FGammag = source->FGammag;
    // A source without a list (made by Create alone) leaves the fresh preset list.
    if (source->FLoads) FLoads->Assign(*source->FLoads);
}

bool TParameterChannelLoad::HasLoadsRichtungBauteilrand(TBauteilrand Rand) const {
    // No list exists before the first SetLoadType, which counts as no load towards the edge.
    if (!FLoads) return false;
    switch (Rand) {
    case brC11:
        return anyLoad(*FLoads, [](const TLoad& l) { return positive(l.FVydesign); });
    case brC12:
        return anyLoad(*FLoads, [](const TLoad& l) { return negative(l.FVydesign); });
    default:
        return false;
    }
}

QString TParameterChannelLoad::BeflammungsrichtungToString() const {
    // The texts come from the resources by number; a value without a case gives an empty string.
    switch (FBrandbeanspruchungTyp) {
    case brEinseitig:
        return GetResText(20000016);
    case brMehrseitig:
        return GetResText(20000017);
    default:
        return QString();
    }
}

QString TParameterChannelLoad::FeuerwiderstandsdauerToString() const {
    // These class names are fixed literals, not resource texts. fwdNone has no case and gives an
    // empty string.
    switch (FFeuerwiderstandsdauer) {
    case fwdR30:
        return QStringLiteral("R30");
    case fwdR60:
        return QStringLiteral("R60");
    case fwdR90:
        return QStringLiteral("R90");
    case fwdR120:
        return QStringLiteral("R120");
    default:
        return QString();
    }
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TLoad>& t) {
    // A new member of TLoad needs a line here to be declared, while TLoad::Assign copies it
    // without a change.
    t.name(QStringLiteral("ParameterLoads.TLoad"));
    PERSIST_FIELD(t, FVxq);
    PERSIST_FIELD(t, FVyq);
    PERSIST_FIELD(t, FNdesign);
    PERSIST_FIELD(t, FNg);
    PERSIST_FIELD(t, FVxdesign);
    PERSIST_FIELD(t, Fx);
    PERSIST_FIELD(t, Fy);
    PERSIST_FIELD(t, FVydesign);
    PERSIST_FIELD(t, FDeltaNek);
    PERSIST_FIELD(t, FVxg);
    PERSIST_FIELD(t, FVyg);
    PERSIST_FIELD(t, FDeltaNEdesign);
    PERSIST_FIELD(t, FNq);
}
void declarePersistType(persistence::TypeBuilder<TLoadList>& t) {
    // The items are declared once at the base; the list classes below reach them through their
    // parent and add just their own fields.
    t.name(QStringLiteral("ParameterLoads.TLoadList")).listItems<&TLoadList::FItems>();
}
void declarePersistType(persistence::TypeBuilder<TLoadSingle>& t) {
    t.name(QStringLiteral("ParameterLoads.TLoadSingle")).parent<TLoadList>();
}
void declarePersistType(persistence::TypeBuilder<TLoadPair>& t) {
    t.name(QStringLiteral("ParameterLoads.TLoadPair")).parent<TLoadSingle>();
    PERSIST_FIELD(t, FDistanceLoads).persist();
}
void declarePersistType(persistence::TypeBuilder<TLoadRegular>& t) {
    t.name(QStringLiteral("ParameterLoads.TLoadRegular")).parent<TLoadPair>();
    PERSIST_FIELD(t, FNumberOfLoads).persist();
}
void declarePersistType(persistence::TypeBuilder<TLoadNonRegular>& t) {
    t.name(QStringLiteral("ParameterLoads.TLoadNonRegular")).parent<TLoadList>();
    PERSIST_FIELD(t, FToleranz).persist();
}
void declarePersistType(persistence::TypeBuilder<TLoadBracket>& t) {
    t.name(QStringLiteral("ParameterLoads.TLoadBracket")).parent<TLoadList>();
    PERSIST_FIELD(t, FToleranz).persist();
}
void declarePersistType(persistence::TypeBuilder<TParameterChannelLoad>& t) {
    t.name(QStringLiteral("ParameterLoads.TParameterChannelLoad")).parent<TCustomParameter>();
    // A new field has to be added both here and in TParameterChannelLoad::Assign, since neither is
    // derived from the other.
    PERSIST_FIELD(t, FLastwechselzahl);
    PERSIST_FIELD(t, FDruckleiste);
    PERSIST_FIELD(t, FSeismicType);
    PERSIST_FIELD(t, FGammaq);
    PERSIST_FIELD(t, FIsVereinfachterNachweis);
    PERSIST_FIELD(t, FGammaFfat);
    PERSIST_FIELD(t, FDynamischeBelastung);
    PERSIST_FIELD(t, FVerschiebebereich);
    PERSIST_FIELD(t, FBrandbeanspruchungTyp);
    PERSIST_FIELD(t, FFeuerwiderstandsdauer);
    PERSIST_FIELD(t, FSeismicKategorieType);
    PERSIST_FIELD(t, FBemessungslasten);
    PERSIST_FIELD(t, FLoadType);
    PERSIST_FIELD(t, FGammag);
    PERSIST_FIELD(t, FLoads).instanceOptions(0x01010101);
}
