#pragma once
// The edge breakout at the QEV bracket positions: a QEV channel's plate carries bars that take part of the
// shear towards the edge c1,1. Each family first fills and performs the record's plain edge part (V_Rd,c);
// these fill the bars' part and perform the check against max(V_Rd,a; V_Rd,c).
class TDBRail;
class TQuerbetonkantenbruchQEVAS5216;
class TQuerbetonkantenbruchQEVEN1992_4;
class TQuerBetonkantenbruchCAN_QEV;
class TQuerBetonkantenbruchUS_QEV;
class TZRBPosition;

namespace tervane {

// The QEV bar of a channel of the QEV line: diameter and length in the design code's length unit.
struct QEVBar {
    double diameter = 0, length = 0;
};

// A QEV channel at a QEV bracket position with the edge c1,1: the edge check towards c1,1 is the QEV one.
bool isQEVEdge(const TZRBPosition& aPosition, const TDBRail& aRail);

// EN 1992-4 (kN, mm, N/mm²; f_bd the bond strength of the position's concrete).
void fillQEVEdge(TQuerbetonkantenbruchQEVEN1992_4& aCheck, const QEVBar& aBar, double aFbd);
// AS 5216 (kN, mm, N/mm²; f_ck the position's strength).
void fillQEVEdge(TQuerbetonkantenbruchQEVAS5216& aCheck, const QEVBar& aBar, double aFck);
// US imperial and metric, Canada, in the code's units (lbs, in, psi in US imperial, else kN, mm, N/mm²);
// f'c the strength of the edge breakout, φ that of the concrete in shear.
struct QEVUnits {
    bool imperial;
    double phi;
};
void fillQEVEdge(TQuerBetonkantenbruchUS_QEV& aCheck, const QEVBar& aBar, double aFc, const QEVUnits& aUnits);
void fillQEVEdge(TQuerBetonkantenbruchCAN_QEV& aCheck, const QEVBar& aBar, double aFc,
                 const QEVUnits& aUnits);

} // namespace tervane
