#pragma once
// A bracket on top of the slab for the tests: 200 mm wide in the middle of the position's channel, two bolts
// 100 mm apart, its load point 20 mm left of their centroid, loaded by N, V_z (across the channel) and V_y
// (along it) in kN.
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"

inline void MakeTopOfSlabBracket(TZRBPosition& aPosition, double aN, double aVz, double aVy) {
    aPosition.Geometry().FChannelPosition = cpTopOfSlabBracket;
    aPosition.Loads().SetLoadType(ltBracket);
    TParameterBracket& bracket = aPosition.Bracket();
    const double length = aPosition.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm);
    bracket.FstartX = XLengthRecord(length / 2 - 100, OwnCustomUnits::lu_mm);
    bracket.Fb = XLengthRecord(200, OwnCustomUnits::lu_mm);
    bracket.Fd = LengthRecord(200, lu_mm);
    bracket.FUe = LengthRecord(50, lu_mm);
    bracket.Fh = LengthRecord(150, lu_mm);
    bracket.Fx1 = XLengthRecord(80, OwnCustomUnits::lu_mm);
    bracket.FN = ForceRecord(aN, fu_kN);
    bracket.FVz = ForceRecord(aVz, fu_kN);
    bracket.FVy = ForceRecord(aVy, fu_kN);
    bracket.ScrewPositions().Clear();
    for (double x : {50.0, 150.0})
        bracket.ScrewPositions().NewItem()->Fx = XLengthRecord(x, OwnCustomUnits::lu_mm);
}

// The same bracket as a general bracket on two channels 150 mm apart (overhangs 50 mm behind the first and
// 50 mm in front of the second channel), its load point 30 mm in front of the first channel's axis.
inline void MakeTwoRailBracket(TZRBPosition& aPosition, double aN, double aVz, double aVy) {
    MakeTopOfSlabBracket(aPosition, aN, aVz, aVy);
    aPosition.Geometry().FChannelPosition = cpTwoRailsBracket;
    aPosition.Channel().FAbstand = LengthRecord(150, lu_mm);
    TParameterBracket& bracket = aPosition.Bracket();
    bracket.Fd = LengthRecord(250, lu_mm);
    bracket.Fh = LengthRecord(0, lu_mm);
    bracket.Fy1 = LengthRecord(170, lu_mm); // y = Ue − d + y1 = −30 mm
}

// The same bracket at a QEV bracket position (cpTopOfSlabBracket_QEV or cpGeneralBracket_QEV) on the channel
// aQEVChannel (a GUID), with the QEV defaults of the bracket pages: c1,1 = 125 mm, a 180 mm member, a_r1 =
// 35 mm and the bolts at 37.5 and 162.5 mm; in US imperial 5 in, 7.5 in, 2 in, 1.5 and 6.5 in.
inline void MakeQEVBracket(TZRBPosition& aPosition, TChannelPosition aWhere, const QString& aQEVChannel,
                           double aN, double aVz, double aVy) {
    aPosition.Channel().FTyp = aQEVChannel;
    MakeTopOfSlabBracket(aPosition, aN, aVz, aVy);
    const bool inch = aPosition.ProductMode() == pmUSA_imperial;
    const TLengthUnit unit = inch ? lu_in : lu_mm;
    const auto xUnit = inch ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm;
    TParameterGeometry& geometry = aPosition.Geometry();
    geometry.FChannelPosition = aWhere;
    geometry.FHasC1_1 = true;
    geometry.FC1_1Schiene = LengthRecord(inch ? 5 : 125, unit);
    geometry.FBetonDicke = LengthRecord(inch ? 7.5 : 180, unit);
    TParameterBracket& bracket = aPosition.Bracket();
    bracket.FUe = LengthRecord(inch ? 2 : 35, unit);
    bracket.ScrewPositions().Clear();
    for (double x : {inch ? 1.5 : 37.5, inch ? 6.5 : 162.5})
        bracket.ScrewPositions().NewItem()->Fx = XLengthRecord(x, xUnit);
}
