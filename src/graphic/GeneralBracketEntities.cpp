/*
 * Gathers the boundary paths of a solid hatch, one entity list per path, and hands them all over
 * in one step. Polylines, circles and moved entities can be added in any order before Fill, which
 * leaves the collection empty whether or not a hatch was made, so a further hatch needs its paths
 * added anew. The two free functions at the end only set properties on an entity that already
 * exists.
 */
#include "graphic/GeneralBracketEntities.h"

#include "cad/drawing/CADDocument.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/RoundArrow_.h"
#include "graphic/BuilderUnits.h"

#include <numbers>

using builderunits::ZPlus;

namespace builder {
namespace {
// The path-type bit of a polyline boundary.
constexpr std::int32_t PolylinePathFlag = 2;
} // namespace

struct TPlateHatchPaths::Impl {
    TCAD_Document& Document;
    TCAD_EntityListArray Paths;

    TCAD_EntityList& NewPath(TEntityListType aType) {
        Paths.push_back(std::make_unique<TCAD_EntityList>(&Document, aType));
        return *Paths.back();
    }
};

TPlateHatchPaths::TPlateHatchPaths(TCAD_Document& aDocument) : FImpl(new Impl{aDocument, {}}) {}

TPlateHatchPaths::~TPlateHatchPaths() = default;

void TPlateHatchPaths::AddPolylinePath(const TPointList& Points, const TBulgeList& Bulges) {
    FImpl->NewPath(eltHatchlist).AddLWPolyLine(1, 1, 0, ZPlus, 0, Points, Bulges, 1, 0, 0);
}

void TPlateHatchPaths::AddCirclePath(const TPoint3D& aCentre, double aRadius) {
    FImpl->NewPath(eltHatchlist).AddArc(1, 1, 0, ZPlus, 0, 0, 2 * std::numbers::pi, aCentre, aRadius);
}

void TPlateHatchPaths::MoveEntityToPath(TLWPolyline_* aEntity) {
    if (!aEntity) return;
    TCAD_EntityList& path = FImpl->NewPath(eltStandard);
    path.CopyItem(aEntity);
    path.SetListFlag(PolylinePathFlag);
    // This has to come after CopyItem, which still reads aEntity; the caller's pointer must not be
    // used afterwards.
    if (TCAD_EntityList* owner = aEntity->ParentEntityList()) owner->RemoveEntity(aEntity, true);
}

THatch_* TPlateHatchPaths::Fill(const TAddHatchFunc& AddHatch, double aThickness, const char* aMaterial) {
    THatch_* hatch = AddHatch(1, 1.0, 0, ZPlus, QString(), 0, {0, 0, 0}, 1);
    if (!hatch) {
        FImpl->Paths.clear();
        return nullptr;
    }
    hatch->SetThickness(aThickness);
    hatch->SetPathListArray(std::move(FImpl->Paths));
    // Moving from a vector does not by itself guarantee an empty one, so the clear makes sure no
    // old path reaches a second Fill.
    FImpl->Paths.clear();
    if (aMaterial) hatch->SetPrivateBrush(QString::fromLatin1(aMaterial));
    return hatch;
}

void FinishRoundArrow(TRoundArrow_* aArrow, std::int16_t aColor) {
    if (!aArrow) return;
    aArrow->SetColIndex(aColor);
    aArrow->EnableLightning(false);
}

void SetElevation(TLWPolyline_* aEntity, double aElevation) {
    if (aEntity) aEntity->SetFlag38(aElevation);
}

} // namespace builder
