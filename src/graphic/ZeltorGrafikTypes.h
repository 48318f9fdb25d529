#pragma once
// TPositionGrafik: the read-only view of a design position that the position drawings use (it owns
// nothing and never changes the position): edge distances with the drawing defaults, the channel ends, the
// spacer distance, design loads by load index, the scale of load arrows and the bolt heads' widths and
// outlines.
#include "cad/geometry/PointArrays.h"
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"

class TZRBPosition;
class TParameterChannel;
class TParameterGeometry;
class TParameterChannelLoad;
class TParameterBracket;
class TLoad;
class TPoint3DList;

// The bounds of the drawn concrete member in builder millimetres: oben the largest y, unten the smallest y,
// rechts the largest x, links the smallest x.
struct TArea {
    double oben = 0;
    double unten = 0;
    double rechts = 0;
    double links = 0;
};

class TPositionGrafik {
public:
    explicit TPositionGrafik(const TZRBPosition& aPosition) : FPosition(&aPosition) {}

    const TZRBPosition& Position() const { return *FPosition; }
    const TParameterChannel& Channel() const;
    const TParameterGeometry& Geometry() const;
    const TParameterChannelLoad& Loads() const;
    const TParameterBracket& Bracket() const;

    // The edge distances, 500 mm (c1) and 750 mm (c2) where the member has no edge on that side; c1,1 of a
    // two-rail bracket adds the channel spacing.
    LengthRecord BetonC11() const;
    LengthRecord BetonC12() const;
    XLengthRecord BetonC21() const;
    XLengthRecord BetonC22() const;
    // The spacer distance of a stand-off installation, else 0.
    XLengthRecord AbstandWhenAbstandsmontage() const;
    // The channel ends; the channel is centred on x = 0.
    XLengthRecord SchieneLinks() const;
    XLengthRecord SchieneRechts() const;
    // The drawn concrete area of a rebuild; aRebarTails: the channel suits rebar tails (the c1,2 side then
    // defaults to 700 mm, else 500 mm).
    TArea AreaBeton(bool aRebarTails) const;
    // The slab of a ribbed member is drawn: below a rib thicker than the slab, beside a rib whose c1,2 edge
    // lies further than the slab's thickness.
    bool DrawDeckeWhenRippeUnten() const;
    bool DrawDeckeWhenRippeSeite() const;
    // The base point of the load dimensions (key 5 of the named points), in mm.
    TPoint3D LastMassBasePoint() const;
    // Amplitude in mm of the break lines where a concrete member is cut off.
    double MaxAmp() const { return 20; }

    // The design tension, transverse and longitudinal shear of a load: the one load for single, pair and
    // regular loads (index ignored), the indexed one for non-regular loads (EArgumentOutOfRangeException
    // outside the list), 0 otherwise.
    ForceRecord GetLastZug(int index) const;
    ForceRecord GetLastQuer(int index) const;
    ForceRecord GetLastQuerX(int index) const;
    // The factors that turn kN into arrow lengths in mm: 300 / the largest load; 0 where all are 0.
    void InitLastPfeillaengen(double& MaxN, double& MaxV) const;
    void InitLastPfeillaengen(double& MaxN, double& MaxV, double& MaxVx) const;

    // The width of the bolt head in mm. d is rounded half to even; a diameter the head's table does not
    // list takes the nearest listed one (the smaller on a tie).
    static LengthRecord GetScrewWidth(TScrewType ScrewType, double d);
    // The closed outline of the bolt head in mm (x across the channel, y along the bolt), one bulge per
    // point; empty for stNone.
    static void GetCADPointsBolt(TScrewType ScrewType, TPoint3DList& PktList, TBulgeList& Bulges);

private:
    // The load the index names, none where the load type has no loads to draw.
    const TLoad* LoadAt(int index) const;
    void MaxLoads(double& MaxN, double& MaxV, double& MaxVx) const;

    const TZRBPosition* FPosition;
};
