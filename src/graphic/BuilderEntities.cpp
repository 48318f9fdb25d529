/*
 * Finishes freshly built drawing entities, binds the drawing calls to one graphic, and grows
 * bounding boxes by an entity's extents. The finishing helpers change the entity in place and do
 * nothing for a null pointer, so the result of an add call can be passed straight on.
 * TGrafikProviders wraps the add methods of a TZeltorCustomGrafik in callables, so that builders
 * can draw without knowing that class. The UpdateExtents overloads accumulate: repeated calls with
 * the same two corners yield the box around all the entities passed.
 */
#include "graphic/BuilderEntities.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "graphic/DrawingTypes.h"
#include "graphic/ZRBGraphicObjects.h"
#include "graphic/ZeltorCustomGrafik.h"

#include <algorithm>

namespace builder {
namespace {

// A negative flag or a null material leaves that property as it is: with 7 and nullptr the flag is
// set and the brush stays. The material name is read as Latin-1.
void FinishEntity(TCAD_Entity* aEntity, std::int32_t aPXFlag, const char* aMaterial) {
    if (!aEntity) return;
    if (aPXFlag >= 0) aEntity->SetPXFlag(aPXFlag);
    if (aMaterial) aEntity->SetPrivateBrush(QString::fromLatin1(aMaterial));
}
} // namespace

// The conversion to TCAD_Entity* needs the full class definition, which the entity includes above
// supply.
void Finish(TLWPolyline_* aEntity, std::int32_t aPXFlag, const char* aMaterial) {
    FinishEntity(aEntity, aPXFlag, aMaterial);
}

void Finish(TSolid_* aEntity, std::int32_t aPXFlag, const char* aMaterial) {
    FinishEntity(aEntity, aPXFlag, aMaterial);
}

void Unlit(TLWPolyline_* aEntity) {
    if (aEntity) aEntity->EnableLightning(false);
}

void Unlit(TSolid_* aEntity) {
    if (aEntity) aEntity->EnableLightning(false);
}

void FinishRing(TCircle_* aCircle, std::int16_t aColor) {
    if (!aCircle) return;
    aCircle->SetColIndex(aColor);
    aCircle->SetPXFlag(7);
    aCircle->SetSegments(64);
    aCircle->EnableLightning(false);
}

void SetColor(TMText_* aText, std::int16_t aColor) {
    if (aText) aText->SetColIndex(aColor);
}

void SetColor(TLWPolyline_* aEntity, std::int16_t aColor) {
    if (aEntity) aEntity->SetColIndex(aColor);
}

// The second argument here is the colour, not the flag as in the other Finish overloads. A
// negative flag is not skipped but passed on, and segments and lighting stay untouched, unlike in
// FinishRing.
void Finish(TCircle_* aCircle, std::int16_t aColor, std::int32_t aPXFlag) {
    if (!aCircle) return;
    aCircle->SetColIndex(aColor);
    aCircle->SetPXFlag(aPXFlag);
}

void Unlit(TCircle_* aCircle) {
    if (aCircle) aCircle->EnableLightning(false);
}

void SetLineType(TLine_* aLine, std::int32_t aLineType, double aScale) {
    if (!aLine) return;
    aLine->SetLineTypeID(aLineType);
    aLine->SetLineTypeScale(aScale);
}

} // namespace builder

// ---- providers bound to a drawing

TGrafikProviders::TGrafikProviders(TZeltorCustomGrafik& g)
    : AddLine([&g](const TPoint3D& a, const TPoint3D& b, std::int32_t c, std::int32_t w) {
          // Every callable holds g by reference and forwards at the time of the call, so the
          // graphic must outlive this object and any copies of its callables.
          return g.AddLine(a, b, c, w);
      }),
      AddPoly([&g](std::int32_t c, const TPoint3D& e, const TPoint3DList& p, const TBulgeList& b, double t,
                   std::int16_t f) { return g.AddPoly(c, e, p, b, t, f); }),
      AddSolid([&g](std::int32_t c, const TFourPoints& p, const TPoint3D& e) { return g.AddSolid(c, p, e); }),
      AddCircle([&g](const TPoint3D& e, double t, double a, const TPoint3D& p, double r) {
          return g.AddCircle(e, t, a, p, r);
      }),
      AddRoundArrow([&g](const TPoint3D& e, std::int32_t s, double a0, double a1, double r, double rs,
                         double rt, double lt,
                         const TPoint3D& p) { return g.AddRoundArrow(e, s, a0, a1, r, rs, rt, lt, p); }),
      AddText([&g](const QString& t, const TPoint3D& p, const TPoint3D& e, std::int32_t f, double h,
                   double a) { return g.AddText(t, p, e, f, h, a); }),
      AddMassText(
          [&g](const TPoint3D& p, const QString& t, std::int32_t f) { return g.AddMassText(p, t, f); }),
      NewCon([&g](const QString& gr, const QString& c, std::int32_t s, bool f) {
          return g.AddConstruction(gr, c, s, f);
      }),
      GetMassTextHeight([&g] { return g.GetMassTextHeight(); }),
      AddMassKette([&g](const TPoint3D& a, const TPoint3D& b, const TPoint3D& d, TMassTextAnchorMode m,
                        double o1, double o2) { return g.AddMassKette(a, b, d, m, o1, o2); }) {}

void TCustomAnbauteil::UpdateExtents(TCAD_Entity* aEntity, TPoint3D& aMax, TPoint3D& aMin) {
    if (!aEntity) return;
    // The box starts inverted, so an entity that reports no extents leaves the caller's corners
    // unchanged in the merge below.
    TPoint3D emax{-NoExtent, -NoExtent, -NoExtent};
    TPoint3D emin{NoExtent, NoExtent, NoExtent};
    aEntity->Max_Min_Extents(emax, emin);
    // With aMin.x = 6 and aMax.x = 10, an entity from 4 to 12 widens the range to 4 ... 12, while
    // one from 7 to 9 changes nothing.
    aMax = {std::max(aMax.x, emax.x), std::max(aMax.y, emax.y), std::max(aMax.z, emax.z)};
    aMin = {std::min(aMin.x, emin.x), std::min(aMin.y, emin.y), std::min(aMin.z, emin.z)};
}

void TCustomAnbauteil::UpdateExtents(TMText_* aEntity, TPoint3D& aMax, TPoint3D& aMin) {
    // The cast selects the TCAD_Entity overload; without it this function would call itself
    // endlessly.
    UpdateExtents(static_cast<TCAD_Entity*>(aEntity), aMax, aMin);
}
