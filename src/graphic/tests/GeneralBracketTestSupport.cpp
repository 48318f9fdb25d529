/*
 * Flattens the hatch found under a document's current floor into plain values that tests can
 * compare. The search walks the construction tree depth first, and each hatch it meets overwrites
 * the previous one's data while the count keeps growing. Without a current floor the result keeps
 * its defaults, with a count of zero.
 */
#include "GeneralBracketTestSupport.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/geometry/VertexList.h"

namespace brackettest {
namespace {

HatchPathInfo PathOf(const TCAD_EntityList& aList) {
    HatchPathInfo info;
    info.hatchList = aList.ListType() == eltHatchlist;
    info.listFlag = aList.ListFlag();
    info.entities = aList.Count();
    // Only the first entity is described, so a path of several shows up through the entity count
    // alone. With a null entity the kind stays empty.
    TCAD_Entity* e = aList.GetItem(0);
    if (auto* arc = dynamic_cast<TArc_*>(e)) {
        info.kind = QStringLiteral("ARC");
        info.points = {arc->P1()};
        info.radius = arc->Radius();
        info.startAngle = arc->Angle();
        info.endAngle = arc->EndAngle();
    } else if (auto* poly = dynamic_cast<TLWPolyline_*>(e)) {
        info.kind = QStringLiteral("LWPOLYLINE");
        info.points = poly->VertexList().ToPointList();
        info.bulges = poly->VertexList().ToBulgeList();
        info.elevation = poly->Flag38();
    } else if (e) {
        info.kind = QString::number(e->EntityKind());
    }
    return info;
}

void Search(TUniversalCADList* aList, HatchInfo& aInfo) {
    for (int i = 0; aList && i < aList->Count(); ++i) {
        TUniversalCADObject* o = aList->Get(i);
        // Children come before the object's own entities, so a parent's hatch replaces one found
        // below it.
        Search(o->ChildList(), aInfo);
        for (int k = 0; o->Entities() && k < o->Entities()->Count(); ++k) {
            auto* hatch = dynamic_cast<THatch_*>(o->Entities()->GetItem(k));
            if (!hatch) continue;
            ++aInfo.count;
            // Paths are appended, so those of an earlier hatch must go first.
            aInfo.paths.clear();
            aInfo.construction = o->Name();
            aInfo.thickness = hatch->Thickness();
            aInfo.material = hatch->PrivateBrush();
            aInfo.solid = hatch->SolidFill();
            for (const auto& path : hatch->PathListArray())
                aInfo.paths.push_back(PathOf(*path));
        }
    }
}
} // namespace

HatchInfo FindHatch(TCAD_Document& aDocument) {
    HatchInfo info;
    if (aDocument.CurrentFloor()) Search(aDocument.CurrentFloor()->ChildList(), info);
    return info;
}

} // namespace brackettest
