/*
 * Models reinforcement as a tree of parameter classes: one base carries a stress, a bar diameter
 * and an enable flag, and the derived classes add arrangement flags, counts and factors.
 * Calculating code reads a diameter through a getter that takes the product mode, so a change of
 * mode alters the result but not the entry. Shear reinforcement is no group of its own but a
 * container of four, two Zulage and two regular ones, each for X and Y.
 */
#pragma once
// The four reinforcement groups of a position. Bar diameters are stored as entered and read back snapped
// to a bar size of the design code (Getds, Getdsl); GetdsValue/SetdsValue give the stored value.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

#include <memory>

class TCustomReinforcement : public TCustomParameter {
public:
    StressRecord Ffyk;
    LengthRecord Fds;
    bool FEnabled = false;

    void Assign(const TCustomParameter& aSource) override;

    // Takes the product mode on each call, and no snapped value is stored beside Fds. The same
    // entry can thus give different diameters under two modes, and results are comparable only for
    // the same pm.
    LengthRecord Getds(TProductMode pm) const;
    // Stores without snapping, exactly as SetdsValue does, so Getds(pm) may afterwards return
    // another diameter than the one passed in here.
    void Setds(const LengthRecord& aValue) { Fds = aValue; }
    const LengthRecord& GetdsValue() const { return Fds; }
    void SetdsValue(const LengthRecord& aValue) { Fds = aValue; }

    // The diameter snapped to a bar size of pm; under pmEN1992_4 the stored value.
    static LengthRecord SnapToBarSize(const LengthRecord& aDiameter, TProductMode pm);
    static LengthRecord GetBarSizeToLengthValue(TReinforcementBarSizeTypeUS aReinforcementBarSizeType);
    // "# 3" .. "# 6"; empty for every other size.
    static QString GetBarSizeUSToStr(TReinforcementBarSizeTypeUS aReinforcementBarSizeType);
    static LengthRecord GetBarSizeCAToLengthValue(TReinforcementBarSizeTypeCA aReinforcementBarSizeType);
    static QString GetBarSizeCAToStr(TReinforcementBarSizeTypeCA aReinforcementBarSizeType);
    // The argument is a bare double with no unit the compiler could check, so the caller picks
    // between this and GetMmToBarSize by the unit of its number.
    static TReinforcementBarSizeTypeUS GetInToBarSize(double value);
    static TReinforcementBarSizeTypeUS GetMmToBarSize(double value);
    static TReinforcementBarSizeTypeCA GetMmToBarSizeCA(double value);

protected:
    // π/4 d² with d = Getds(pm) in the current length display unit.
    double barArea(TProductMode pm) const;
};

class TParameterReinforcementArea : public TCustomReinforcement {
public:
    bool FBuegelVorhanden = false;
    LengthRecord Fs;

    void Assign(const TCustomParameter& aSource) override;
    TBewehrungsTyp GetBewehrungsTypEU() const;
};

// Adds no members, so Assign is the inherited one; the separate type gives the group its own
// persistence declaration.
class TParameterReinforcementSplitting : public TCustomReinforcement {};

class TParameterReinforcementTension : public TCustomReinforcement {
public:
    TVerbundbereich FVerbundbereich = VBI;
    uint8_t FAnzahlProBolzen = 0;
    TZugBuegelForm FBuegelForm = zbfWinkelBuegl;

    void Assign(const TCustomParameter& aSource) override;
    double Asvorh(TProductMode pm) const;
    // Every form other than zbfGeraderBuegel gets 0.7, so a newly built object, whose form is
    // zbfWinkelBuegl, returns 0.7.
    double Get_alpha_a() const { return FBuegelForm == zbfGeraderBuegel ? 1.0 : 0.7; }
    // Every zone other than VBI gets 0.7. The zone starts as VBI, so an object whose zone was
    // never set returns the full 1.0.
    double Get_k6() const { return FVerbundbereich == VBI ? 1.0 : 0.7; }
    double Get_k7() const { return 1.0; }
    double Get_minl1(TProductMode pm) const;
    QString VerbundbereichAsString() const;
};

// Base of all four shear groups, by way of TCustomZulage and TCustomRegular, so a change to its
// fields or factors reaches each of them.
class TCustomShear : public TCustomReinforcement {
public:
    TVerbundbereich FVerbundbereich = VBI;
    TReinforcementTypeShear FTypStabHaken = rtsStab;

    void Assign(const TCustomParameter& aSource) override;
    double Asvorh(TProductMode pm) const;
    // Same rule as TParameterReinforcementTension::Get_k6, but written out a second time, so a
    // change of the factors has to be made in both places.
    double Get_k6() const { return FVerbundbereich == VBI ? 1.0 : 0.7; }
    double Get_k7() const { return 1.0; }
    QString VerbundbereichAsString() const;
};

class TCustomZulage : public TCustomShear {
public:
    uint8_t FAnzahlProBolzen = 0;

    void Assign(const TCustomParameter& aSource) override;
};
class TZulageX : public TCustomZulage {};
class TZulageY : public TCustomZulage {};

class TCustomRegular : public TCustomShear {
public:
    LengthRecord Fdsl;
    bool FHasRandstab = false;
    bool FHasBuegel = false;

    void Assign(const TCustomParameter& aSource) override;
    // Snaps Fdsl on its own, without regard to Fds, and returns a new record; the stored value
    // stays as entered.
    LengthRecord Getdsl(TProductMode pm) const { return SnapToBarSize(Fdsl, pm); }
    void Setdsl(const LengthRecord& aValue) { Fdsl = aValue; }
    const LengthRecord& GetdslValue() const { return Fdsl; }
    void SetdslValue(const LengthRecord& aValue) { Fdsl = aValue; }
    // The detail flags can stay set while FEnabled is off. Asking through this method and the two
    // below, and not through the flags, keeps a disabled group from counting.
    bool HasEnabledAndRandStab() const { return FEnabled && FHasRandstab; }
    // "Regular" stands for FHasBuegel here: an enabled group with only FHasRandstab set returns
    // false.
    bool HasEnabledAndRegular() const { return FEnabled && FHasBuegel; }
    bool HasEnabledAndRegularAndRandstab() const { return FEnabled && FHasRandstab && FHasBuegel; }
};

class TRegularX : public TCustomRegular {
public:
    // A LengthRecord here but an XLengthRecord in TRegularY, so the two cannot be reached through
    // TCustomRegular.
    LengthRecord Fa;

    void Assign(const TCustomParameter& aSource) override;
};

class TRegularY : public TCustomRegular {
public:
    XLengthRecord Fa;
    TBemessungsvorschrift FBemessungsvorschrift = bvCEN;

    void Assign(const TCustomParameter& aSource) override;
};

class TParameterReinforcementShear : public TCustomParameter {
public:
    TParameterReinforcementShear();
    ~TParameterReinforcementShear() override;

    // Owned by this object, which makes the class non-copyable; contents are transferred with
    // Assign. The accessors below dereference without a check, so each pointer has to be filled
    // before its accessor is used.
    std::unique_ptr<TZulageX> FZulageX;
    std::unique_ptr<TZulageY> FZulageY;
    std::unique_ptr<TRegularX> FRegularX;
    std::unique_ptr<TRegularY> FRegularY;

    // Hands out a mutable reference from a const method: a const container does not make its
    // groups const.
    TZulageX& ZulageX() const { return *FZulageX; }
    TZulageY& ZulageY() const { return *FZulageY; }
    TRegularX& RegularX() const { return *FRegularX; }
    TRegularY& RegularY() const { return *FRegularY; }

    void Assign(const TCustomParameter& aSource) override;
    bool HasEnabledAndZulageOrRegularX() const;
    bool HasEnabledAndZulageOrRegularXOrRandstab() const;
    bool HasEnabledAndZulageOrRegularY() const;
    bool HasEnabledAndZulageOrRegularOrRandstabY() const;
};

void declarePersistType(persistence::TypeBuilder<TCustomReinforcement>& t);
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementArea>& t);
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementSplitting>& t);
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementTension>& t);
void declarePersistType(persistence::TypeBuilder<TCustomShear>& t);
void declarePersistType(persistence::TypeBuilder<TCustomZulage>& t);
void declarePersistType(persistence::TypeBuilder<TZulageX>& t);
void declarePersistType(persistence::TypeBuilder<TZulageY>& t);
void declarePersistType(persistence::TypeBuilder<TCustomRegular>& t);
void declarePersistType(persistence::TypeBuilder<TRegularX>& t);
void declarePersistType(persistence::TypeBuilder<TRegularY>& t);
void declarePersistType(persistence::TypeBuilder<TParameterReinforcementShear>& t);
