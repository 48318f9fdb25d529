#pragma once
// The concrete member around the channel: position, thickness, cover, the four edge distances, fixture
// thickness and stand-off installation.
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

class TParameterGeometry : public TCustomParameter {
public:
    XLengthRecord FAbstand;
    bool FAbstandsmontage = false;
    TChannelPosition FChannelPosition = cpDecke;
    LengthRecord FBetondeckung;
    XLengthRecord FC2_2Schiene;
    bool FHasC2_2 = false;
    XLengthRecord FC2_1Schiene;
    LengthRecord FC1_2Schiene;
    bool FHasC2_1 = false;
    bool FHasC1_2 = false;
    LengthRecord FC1_1Schiene;
    bool FHasC1_1 = false;
    XLengthRecord FAnbauteildicke;
    double FAlphaM = 0;       // property Abstandsmontage_Alpham
    LengthRecord FBetonDicke; // property Betondicke

    void Assign(const TCustomParameter& aSource) override;
    bool HasEdge() const { return FHasC1_1 || FHasC1_2 || FHasC2_1 || FHasC2_2; }
    bool IsKonsole() const;

    // Whether the channel is far enough from that edge for it not to matter: the edge distance in mm is
    // greater than max(10 hef, 60 dnom), dnom being the I-anchor diameter for short anchors, else the round
    // anchor's (both in mm, from the channel's EN 1992-4 catalog data).
    bool IsFernSchieneC1_1(double aDnomIAnker, double aDnomRundAnker, double aCurrentHef,
                           bool aIsKurzAnker) const;
    bool IsFernSchieneC1_2(double aDnomIAnker, double aDnomRundAnker, double aCurrentHef,
                           bool aIsKurzAnker) const;
    bool IsFernSchieneC2_1(double aDnomIAnker, double aDnomRundAnker, double aCurrentHef,
                           bool aIsKurzAnker) const;
    bool IsFernSchieneC2_2(double aDnomIAnker, double aDnomRundAnker, double aCurrentHef,
                           bool aIsKurzAnker) const;
};
void declarePersistType(persistence::TypeBuilder<TParameterGeometry>& t);
