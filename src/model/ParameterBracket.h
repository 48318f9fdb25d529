#pragma once
// The bracket of the bracket positions: dimensions, forces and moments on it, the load application point,
// the bolt diameter, the slotted-hole layout and the bolt positions along the channel.
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorRecords.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

#include <memory>
#include <vector>

class TBracketScrewPosition : public TCustomParameter {
public:
    XLengthRecord Fx;
    void Assign(const TCustomParameter& aSource) override;
};

// Orders positions by x ascending (tolerant, in the display unit).
struct TBracketScrewPositionComparer {
    bool operator()(const TBracketScrewPosition& a, const TBracketScrewPosition& b) const;
};

class TBracketScrewPositionList {
public:
    std::vector<std::unique_ptr<TBracketScrewPosition>> FItems;

    int Count() const { return int(FItems.size()); }
    TBracketScrewPosition& Items(int aIndex) const { return *FItems.at(aIndex); }
    void Clear() { FItems.clear(); }
    void Sort();

    TBracketScrewPosition* NewItem();
    void Assign(const TBracketScrewPositionList& aSource);
    // Centres the existing positions on the width b with pitch s (numbers in the display unit).
    void Arrange(double b, double s);
    // x1 - x0; -1 in the display unit for fewer than two positions.
    XLengthRecord GetFirstDistance() const;
    // The mean x; 0 for an empty list.
    XLengthRecord SchwerpunktX() const;
};

class TParameterBracket : public TCustomParameter {
public:
    TParameterBracket();
    ~TParameterBracket() override;

    std::unique_ptr<TBracketScrewPositionList> FBracketScrewPositionList; // property ScrewPositions
    LengthRecord Fbp;
    LengthRecord Fcp;
    LengthRecord Fh;
    ForceRecord FN;
    XLengthRecord FstartX;
    XLengthRecord Fb;
    LengthRecord Fz1;
    LengthRecord FPhase;
    ForceRecord FVz;
    XLengthRecord Fx1;
    LengthRecord Fy1;
    LengthRecord FUe;
    ForceRecord FVy;
    LengthRecord Fd;
    MomentRecord FMz;
    MomentRecord FMx;
    MomentRecord FMy;
    LengthRecord Fhp;
    XLengthRecord Fa;
    LengthRecord FDM; // property Schraubendurchmesser
    TLanglochType FLayoutSlotted = lltnone;

    TBracketScrewPositionList& ScrewPositions() const { return *FBracketScrewPositionList; }

    void Assign(const TCustomParameter& aSource) override;
    bool HasQuerlast() const;
    bool HasLaengslast(bool IsTwoRails) const;
    TLoadRecord LoadRecord() const;
};

void declarePersistType(persistence::TypeBuilder<TBracketScrewPosition>& t);
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionList>& t);
void declarePersistType(persistence::TypeBuilder<TParameterBracket>& t);
