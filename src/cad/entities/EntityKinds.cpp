/*
 * Fills the entity factory and the intersection table by calling the static registration of each
 * entity class in one fixed sequence. It has to run before entities are created by their kind
 * code, and a new entity class needs its own call in the list.
 */
#include "cad/entities/EntityKinds.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/Attrib_.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/DimensionAligned_.h"
#include "cad/entities/DimensionLinear_.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/Insert_.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/Leader_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/entities/Plane_.h"
#include "cad/entities/Point_.h"
#include "cad/entities/Polyface_mesh_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/RoundArrow_.h"
#include "cad/entities/ShadowPlane_.h"
#include "cad/entities/Sphere_.h"
#include "cad/entities/Viewport_.h"
#include "cad/entities/Spline_.h"
#include "cad/entities/Text_.h"

#include <mutex>

void RegisterEntityKinds() {
    static std::once_flag once;
    // Threads that arrive during the first run wait until it has finished. If a registration
    // throws, the flag stays unset and the next call starts again from the top of the list. A
    // registration must not call RegisterEntityKinds itself, since it would wait for its own end.
    std::call_once(once, [] {
        TPoint_::RegisterEntityKind();
        TLine_::RegisterEntityKind();
        TRay_::RegisterEntityKind();
        TCircle_::RegisterEntityKind();
        TArc_::RegisterEntityKind();
        // The ellipse registers TArc_ as its base class for intersections, so it stays behind the
        // arc.
        TEllipse_::RegisterEntityKind();
        TText_::RegisterEntityKind();
        TAttrib_::RegisterEntityKind();
        TAttdef_::RegisterEntityKind();
        TMText_::RegisterEntityKind();
        TLWPolyline_::RegisterEntityKind();
        TPolyline_::RegisterEntityKind();
        TPolygon_mesh_::RegisterEntityKind();
        TPolyface_mesh_::RegisterEntityKind();
        T3DFace_::RegisterEntityKind();
        TSolid_::RegisterEntityKind();
        TArrow_::RegisterEntityKind();
        TRoundArrow_::RegisterEntityKind();
        TSpline_::RegisterEntityKind();
        TInsert_::RegisterEntityKind();
        TLWCircle_::RegisterEntityKind();
        TDisc_::RegisterEntityKind();
        TPlane_::RegisterEntityKind();
        TShadowPlane_::RegisterEntityKind();
        TSphere_::RegisterEntityKind();
        TViewport_::RegisterEntityKind();
        TDimensionLinear_::RegisterEntityKind();
        TDimensionAligned_::RegisterEntityKind();
        THatch_::RegisterEntityKind();
        TLeader_::RegisterEntityKind();
    });
}
