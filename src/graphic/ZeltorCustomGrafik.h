#pragma once
// The layer of every position drawing above the drawing base: the channel profile and the anchor bodies
// from the catalog channel's contours, and AddMassKette, one dimension of a dimension chain. The scale is
// fixed at 0.1 (millimetres in, centimetres in the document).
#include "graphic/CustomGrafik.h"

class TDBRail;

class TZeltorCustomGrafik : public TCustomGrafik {
public:
    using TCustomGrafik::TCustomGrafik;

    double GetScale() override;

    // Extension lines, dimension line and overshoots in colour 7 (no arrowheads); returns the text point,
    // moved by GetMassTextAbstand along the direction.
    TPoint3D AddMassKette(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                          TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2);
    // The channel profile as a closed polyline in the plane of aExtrusion, turned by aAngle about +Z and
    // moved to aPoint; none below two profile points.
    TLWPolyline_* AddSchienenKontur(const TDBRail& aRail, const TPoint3D& aPoint, const TPoint3D& aExtrusion,
                                    double aThickness, double aAngle);
    // The body of one anchor at aPoint: an extruded outline for the flat types (3, 4) or the second contour,
    // a surface of revolution otherwise; none below two contour points.
    TCAD_Entity* AddAnkerKontur(const TDBRail& aRail, const TPoint3D& aPoint, const TPoint3D& aDirection,
                                double aScaleX, double aCapOffset, double aShortening,
                                bool aUseSecondContour);
};

double InchToMm(double x);
