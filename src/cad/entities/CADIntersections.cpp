/*
 * Finds the intersection points of two entities by looking up a routine for an ordered pair of
 * classes. The caller class must match a row exactly, while the partner is tried from its dynamic
 * type up through its registered parents, so a row for a base class also serves derived partners.
 * The parents come from a registry shared by the whole process, the rows from the table object,
 * and the shared table fills its rows on first use. A row may also hold no routine, which ends the
 * climb. Partner classes must be registered before a lookup, or their chain is empty and no row is
 * found.
 */
#include "cad/entities/CADIntersections.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/CADEntity.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Plane_.h"
#include "cad/entities/Polyline_.h"
#include "cad/geometry/Point3DList.h"

namespace {

struct ClassRecord {
    // Empty for a root class, which ends the walk in ClassChain.
    std::optional<std::type_index> Parent;
    std::uint8_t Kind = 0;
};

// The map is a function-local static, built on the first call, so RegisterClass also works from
// static initialisers of other source files, whatever their order.
std::map<std::type_index, ClassRecord>& Classes() {
    static std::map<std::type_index, ClassRecord> classes;
    return classes;
}

} // namespace

// A second registration of a class replaces its parent and kind. The parent may be registered
// later, since links are followed only when a chain is asked for.
void CADIntersections::RegisterClass(std::type_index Class, std::optional<std::type_index> Parent,
                                     std::uint8_t Kind) {
    Classes().insert_or_assign(Class, ClassRecord{Parent, Kind});
}

// The chain starts with the class itself and goes on to ever more general parents. With C under B
// under A, asking for C gives C, B, A.
std::vector<std::type_index> CADIntersections::ClassChain(std::type_index Class) {
    std::vector<std::type_index> chain;
    const auto& classes = Classes();
    std::optional<std::type_index> current = Class;
    while (current) {
        const auto it = classes.find(*current);
        // A class that is not registered is left out and ends the chain, so rows for it or for
        // anything above it are not reached.
        if (it == classes.end()) break;
        // A registration loop must not hang the lookup.
        for (const std::type_index& seen : chain)
            if (seen == *current) return chain;
        chain.push_back(*current);
        current = it->second.Parent;
    }
    return chain;
}

// Built once, on first use, and handed out by reference, so a row changed through it is changed
// for all users of the shared table.
CADIntersections& CADIntersections::Instance() {
    static CADIntersections table = [] {
        CADIntersections rows;
        rows.SetEntityRows();
        return rows;
    }();
    return table;
}

// The pair is ordered: a row for (line, circle) does not serve (circle, line). An earlier row for
// the same pair is replaced, including one made by SetNone.
void CADIntersections::SetRoutine(std::type_index Caller, std::type_index Partner,
                                  TIntersectionRoutine Routine) {
    FEntries.insert_or_assign({Caller, Partner}, Entry{std::move(Routine), false});
}

// Stores a row with an empty routine. Unlike a missing row it is found by Find and so stops the
// climb to a parent's row.
void CADIntersections::SetNone(std::type_index Caller, std::type_index Partner, bool ClearsResult) {
    FEntries.insert_or_assign({Caller, Partner}, Entry{TIntersectionRoutine(), ClearsResult});
}

// After this a lookup may succeed with the row of a parent class of Partner; use SetNone to rule
// the pair out.
void CADIntersections::Remove(std::type_index Caller, std::type_index Partner) {
    FEntries.erase({Caller, Partner});
}

// The nearest class in the partner's chain wins, whatever the order in which rows were added. The
// pointer leads into FEntries and must not be kept past a removal of that row.
const CADIntersections::Entry* CADIntersections::Find(std::type_index Caller,
                                                      const TCAD_Entity& Partner) const {
    if (FEntries.empty()) return nullptr;
    for (const std::type_index& cls : ClassChain(typeid(Partner))) {
        const auto it = FEntries.find({Caller, cls});
        if (it != FEntries.end()) return &it->second;
    }
    return nullptr;
}

// Null covers both a missing row and one made by SetNone; ClearsResult tells apart those that ask
// for clearing.
const TIntersectionRoutine* CADIntersections::Lookup(std::type_index Caller,
                                                     const TCAD_Entity& Partner) const {
    const Entry* entry = Find(Caller, Partner);
    return entry && entry->Routine ? &entry->Routine : nullptr;
}

// True only if the nearest row has no routine and carries the flag; a pair without a row gives
// false.
bool CADIntersections::ClearsResult(std::type_index Caller, const TCAD_Entity& Partner) const {
    const Entry* entry = Find(Caller, Partner);
    return entry && !entry->Routine && entry->ClearsResult;
}

// An empty vector can mean no routine or no points found. Self must be of the class named by
// Caller, because the entity rows cast it to that class and give no points if the cast fails.
std::vector<TPoint3D> CADIntersections::Intersect(std::type_index Caller, TCAD_Entity& Self,
                                                  TCAD_Entity& Partner) const {
    const TIntersectionRoutine* routine = Lookup(Caller, Partner);
    return routine ? (*routine)(Self, Partner) : std::vector<TPoint3D>();
}

namespace {

std::vector<TPoint3D> PointsOf(const TPoint3DList& aList) {
    std::vector<TPoint3D> points;
    for (int i = 0; i < aList.Count(); ++i)
        points.push_back(aList.Items(i));
    return points;
}

// A table entry over a routine of the classes A (the caller) and B (the partner's class of the row).
template <typename A, typename B, typename F> TIntersectionRoutine Row(F Routine) {
    // The wrapper gives routines over concrete classes one common signature. The casts accept
    // derived objects, which is needed because a partner may have reached the row through its
    // chain; a failed cast yields an empty list.
    return [Routine](TCAD_Entity& Self, TCAD_Entity& Partner) {
        const A* a = dynamic_cast<const A*>(&Self);
        const B* b = dynamic_cast<const B*>(&Partner);
        TPoint3DList found;
        if (a && b) Routine(*a, *b, found);
        return PointsOf(found);
    };
}

} // namespace

// Each row: caller class, partner class, the call on a (caller), b (partner) and the list l.
#define PAIR_ROW(Caller, Partner, Call)                                                                      \
    SetRoutine(                                                                                              \
        typeid(Caller), typeid(Partner),                                                                     \
        Row<Caller, Partner>([](const Caller& a, const Partner& b, TPoint3DList& l) { return Call; }))

// Each pair is entered in one direction only: the line and circle pair, for example, stands under
// TLine_ and has no row here with TCircle_ as caller.
void CADIntersections::SetEntityRows() {
    // The entity classes pass true for segment only.
    SetRoutine(typeid(TLine_), typeid(TLine_), [](TCAD_Entity& Self, TCAD_Entity& Partner) {
        // This row is written out because Intersect_Line_Line returns a bool and a single point
        // instead of filling a list, which PAIR_ROW expects.
        const auto* a = dynamic_cast<const TLine_*>(&Self);
        const auto* b = dynamic_cast<const TLine_*>(&Partner);
        TPoint3D p{};
        if (a && b && Intersect_Line_Line(*a, *b, p, true)) return std::vector<TPoint3D>{p};
        return std::vector<TPoint3D>();
    });
    PAIR_ROW(TLine_, T3DFace_, Intersect_Line_3DFace(a, b, l, true));
    PAIR_ROW(TLine_, TEllipse_, Intersect_Line_Ellipse(a, b, l, true));
    PAIR_ROW(TLine_, TArc_, Intersect_Line_Arc(a, b, l, true));
    PAIR_ROW(TLine_, TDisc_, Intersect_Line_Disc(a, b, l, true));
    PAIR_ROW(TLine_, TLWCircle_, Intersect_Line_LWCircle(a, b, l, true));
    PAIR_ROW(TLine_, TCircle_, Intersect_Line_Circle(a, b, l, true));
    PAIR_ROW(TLine_, TLWPolyline_, Intersect_Line_LWPolyline(a, b, l, true));
    PAIR_ROW(TLine_, TPolyline_, Intersect_Line_Polyline(a, b, l, true));
    PAIR_ROW(TLine_, TPlane_, Intersect_Line_Plane(a, b, l, true));

    // Without this row an ellipse partner would climb to the arc row below and be computed as an
    // arc.
    SetNone(typeid(TCircle_), typeid(TEllipse_));
    PAIR_ROW(TCircle_, TArc_, Intersect_Circle_Arc(a, b, l));
    PAIR_ROW(TCircle_, TCircle_, Intersect_Circle_Circle(a, b, l));
    PAIR_ROW(TCircle_, TLWPolyline_, Intersect_Circle_LWPolyline(a, b, l));
    PAIR_ROW(TCircle_, TPolyline_, Intersect_Circle_Polyline(a, b, l));
    PAIR_ROW(TCircle_, T3DFace_, Intersect_Circle_3DFace(a, b, l));

    // An ellipse partner reaches the arc row through its chain.
    PAIR_ROW(TArc_, TArc_, Intersect_Arc_Arc(a, b, l));
    PAIR_ROW(TArc_, T3DFace_, Intersect_Arc_3DFace(a, b, l));
    PAIR_ROW(TArc_, TPolyline_, Intersect_Arc_Polyline(a, b, l));

    // The caller class is not climbed, so an ellipse as caller does not pick up the rows of TArc_
    // and needs its own.
    SetNone(typeid(TEllipse_), typeid(TEllipse_));
    SetNone(typeid(TEllipse_), typeid(TArc_));
    PAIR_ROW(TEllipse_, T3DFace_, Intersect_Ellipse_3DFace(a, b, l));
    PAIR_ROW(TEllipse_, TPolyline_, Intersect_Ellipse_Polyline(a, b, l));

    PAIR_ROW(TPolyline_, TPolyline_, Intersect_Polyline_Polyline(a, b, l));
    PAIR_ROW(TLWPolyline_, TLWPolyline_, Intersect_LWPolyline_LWPolyline(a, b, l));
    PAIR_ROW(T3DFace_, T3DFace_, Intersect_3DFace_3DFace(a, b, l));
    PAIR_ROW(T3DFace_, TLWPolyline_, Intersect_3DFace_LWPolyline(a, b, l));
    PAIR_ROW(T3DFace_, TPolyline_, Intersect_3DFace_Polyline(a, b, l));

    // As with TCircle_, this keeps an ellipse from reaching the arc row, but here ClearsResult
    // also answers true for the pair.
    SetNone(typeid(TLWCircle_), typeid(TEllipse_), true);
    // The rows of TCircle_ do not carry over to a TLWCircle_ caller, so they are repeated here,
    // several with the same Intersect_Circle routines.
    PAIR_ROW(TLWCircle_, TArc_, Intersect_Circle_Arc(a, b, l));
    PAIR_ROW(TLWCircle_, TLWCircle_, Intersect_LWCircle_LWCircle(a, b, l));
    PAIR_ROW(TLWCircle_, TCircle_, Intersect_LWCircle_Circle(a, b, l));
    PAIR_ROW(TLWCircle_, TLWPolyline_, Intersect_Circle_LWPolyline(a, b, l));
    PAIR_ROW(TLWCircle_, TPolyline_, Intersect_Circle_Polyline(a, b, l));
    PAIR_ROW(TLWCircle_, T3DFace_, Intersect_Circle_3DFace(a, b, l));
}

#undef PAIR_ROW
