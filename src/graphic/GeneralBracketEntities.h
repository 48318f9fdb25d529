#pragma once
// What the general bracket builders do on entities beyond BuilderEntities (the builders read the design
// model and cannot include the entity headers): the boundary paths of the two-rail plate hatch, entity lists
// of the drawing's document in document units handed to the hatch when it is made, and the finish of the
// moment arrows.
#include "cad/geometry/PointArrays.h"
#include "graphic/ZRBGraphicObjects.h"

#include <memory>

class TCAD_Document;

namespace builder {

class TPlateHatchPaths {
public:
    explicit TPlateHatchPaths(TCAD_Document& aDocument);
    ~TPlateHatchPaths();
    TPlateHatchPaths(const TPlateHatchPaths&) = delete;
    TPlateHatchPaths& operator=(const TPlateHatchPaths&) = delete;

    // A hatch-list path with one closed light-weight polyline (extrusion +Z, elevation 0).
    void AddPolylinePath(const TPointList& Points, const TBulgeList& Bulges);
    // A hatch-list path with one full arc about aCentre (extrusion +Z).
    void AddCirclePath(const TPoint3D& aCentre, double aRadius);
    // A standard list with a copy of aEntity as polyline path (list flag 2); aEntity leaves its own list
    // and is freed. Nothing for none.
    void MoveEntityToPath(TLWPolyline_* aEntity);
    // The solid hatch made through AddHatch (extrusion +Z, no pattern name, P1 at the origin) with these
    // paths, aThickness and aMaterial; none (and the paths dropped) when AddHatch makes none.
    THatch_* Fill(const TAddHatchFunc& AddHatch, double aThickness, const char* aMaterial);

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// Colour index and lighting off.
void FinishRoundArrow(TRoundArrow_* aArrow, std::int16_t aColor);
// The elevation (Flag38) of a light-weight polyline, in document units.
void SetElevation(TLWPolyline_* aEntity, double aElevation);

} // namespace builder
