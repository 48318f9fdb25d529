#pragma once
// The pair table of the intersection snaps: for the class whose IsIntersection runs (the caller) and the
// class of a partner entity, the routine that computes their crossing points in world coordinates, or an
// explicit "none". Entity classes register themselves with their parent class, so that a lookup walks the
// partner's class chain most derived first; the first entry found ends the search.
#include "cad/geometry/Point3D.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

class TCAD_Entity;

using TIntersectionRoutine = std::function<std::vector<TPoint3D>(TCAD_Entity& Self, TCAD_Entity& Partner)>;

class CADIntersections {
public:
    // Records an entity class with its parent class (none for a direct child of the entity base) and its
    // entity kind; registering a class again replaces its record.
    static void RegisterClass(std::type_index Class, std::optional<std::type_index> Parent,
                              std::uint8_t Kind);
    template <typename Class, typename Parent = void> static void RegisterClass(std::uint8_t Kind) {
        if constexpr (std::is_void_v<Parent>)
            RegisterClass(typeid(Class), std::nullopt, Kind);
        else
            RegisterClass(typeid(Class), typeid(Parent), Kind);
    }
    // The partner's registered class chain, most derived first; empty for an unregistered class.
    static std::vector<std::type_index> ClassChain(std::type_index Class);

    // The table every entity consults.
    static CADIntersections& Instance();

    void SetRoutine(std::type_index Caller, std::type_index Partner, TIntersectionRoutine Routine);
    // ClearsResult: meeting such a partner also withdraws what the intersection pass had found so far.
    void SetNone(std::type_index Caller, std::type_index Partner, bool ClearsResult = false);
    void Remove(std::type_index Caller, std::type_index Partner);
    void Clear() { FEntries.clear(); }
    // Enters the rows of the entity classes (replacing entries of the same pairs).
    void SetEntityRows();

    // The routine for the caller class and the partner's dynamic class; none when the first entry of the
    // chain is "none" or no class of the chain has an entry.
    const TIntersectionRoutine* Lookup(std::type_index Caller, const TCAD_Entity& Partner) const;
    // The crossing points of Self (as the caller class) and Partner; none without a routine.
    std::vector<TPoint3D> Intersect(std::type_index Caller, TCAD_Entity& Self, TCAD_Entity& Partner) const;
    // Whether the entry that decides for the partner is a "none" that clears the pass's result.
    bool ClearsResult(std::type_index Caller, const TCAD_Entity& Partner) const;

private:
    struct Entry {
        TIntersectionRoutine Routine; // empty: "none"
        bool ClearsResult = false;
    };
    const Entry* Find(std::type_index Caller, const TCAD_Entity& Partner) const;

    std::map<std::pair<std::type_index, std::type_index>, Entry> FEntries;
};

// The entity-pair routines. Each reads its two entities (points of entities in a block list mapped through
// the list's parentMatrix), appends the world points it finds to the caller's list (never clearing it) and
// answers whether it found any. SegmentOnly limits a line to the part between its end points.
class TLine_;
class TPlane_;
class TCircle_;
class TLWCircle_;
class TDisc_;
class TArc_;
class T3DFace_;
class TPolyline_;
class TLWPolyline_;
class TEllipse_;
class TPoint3DList;

bool Intersect_Line_Plane(const TLine_& Line, const TPlane_& Plane, TPoint3DList& aPoints, bool SegmentOnly);
bool Intersect_Line_Line(const TLine_& Line1, const TLine_& Line2, TPoint3D& aPoint, bool SegmentOnly);
bool Intersect_Line_Circle(const TLine_& Line, const TCircle_& Circle, TPoint3DList& aPoints,
                           bool SegmentOnly);
bool Intersect_Line_LWCircle(const TLine_& Line, const TLWCircle_& Circle, TPoint3DList& aPoints,
                             bool SegmentOnly);
bool Intersect_Line_Disc(const TLine_& Line, const TDisc_& Disc, TPoint3DList& aPoints, bool SegmentOnly);
bool Intersect_Line_Arc(const TLine_& Line, const TArc_& Arc, TPoint3DList& aPoints, bool SegmentOnly);
bool Intersect_Line_3DFace(const TLine_& Line, const T3DFace_& Face, TPoint3DList& aPoints, bool SegmentOnly);
bool Intersect_Circle_Circle(const TCircle_& Circle1, const TCircle_& Circle2, TPoint3DList& aPoints);
bool Intersect_LWCircle_LWCircle(const TLWCircle_& Circle1, const TLWCircle_& Circle2, TPoint3DList& aPoints);
bool Intersect_LWCircle_Circle(const TLWCircle_& Circle1, const TCircle_& Circle2, TPoint3DList& aPoints);
// The circle routines take either circle class.
bool Intersect_Circle_Arc(const TCircle_& Circle, const TArc_& Arc, TPoint3DList& aPoints);
bool Intersect_Circle_Arc(const TLWCircle_& Circle, const TArc_& Arc, TPoint3DList& aPoints);
bool Intersect_Circle_3DFace(const TCircle_& Circle, const T3DFace_& Face, TPoint3DList& aPoints);
bool Intersect_Circle_3DFace(const TLWCircle_& Circle, const T3DFace_& Face, TPoint3DList& aPoints);
bool Intersect_Circle_LWPolyline(const TCircle_& Circle, const TLWPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Circle_LWPolyline(const TLWCircle_& Circle, const TLWPolyline_& Polyline,
                                 TPoint3DList& aPoints);
bool Intersect_Circle_Polyline(const TCircle_& Circle, const TPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Circle_Polyline(const TLWCircle_& Circle, const TPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Arc_Arc(const TArc_& Arc1, const TArc_& Arc2, TPoint3DList& aPoints);
bool Intersect_Arc_3DFace(const TArc_& Arc, const T3DFace_& Face, TPoint3DList& aPoints);
bool Intersect_3DFace_3DFace(const T3DFace_& Face1, const T3DFace_& Face2, TPoint3DList& aPoints);

// Polylines are walked segment by segment (the closing segment of a closed one last, with the last
// vertex's bulge): straight segments as lines, bulge segments as arcs of their bulge circles.
bool Intersect_Arc_Polyline(const TArc_& Arc, const TPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Line_LWPolyline(const TLine_& Line, const TLWPolyline_& Polyline, TPoint3DList& aPoints,
                               bool SegmentOnly);
bool Intersect_Line_Polyline(const TLine_& Line, const TPolyline_& Polyline, TPoint3DList& aPoints,
                             bool SegmentOnly);
bool Intersect_3DFace_LWPolyline(const T3DFace_& Face, const TLWPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_3DFace_Polyline(const T3DFace_& Face, const TPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Polyline_Polyline(const TPolyline_& Polyline1, const TPolyline_& Polyline2,
                                 TPoint3DList& aPoints);
bool Intersect_LWPolyline_LWPolyline(const TLWPolyline_& Polyline1, const TLWPolyline_& Polyline2,
                                     TPoint3DList& aPoints);

// The whole ellipse (its parameter range not applied, neither entity block-mapped): the line is mapped
// onto the ellipse's circle of the major-axis length, projected onto its plane, and the hits mapped back.
bool Intersect_Line_Ellipse(const TLine_& Line, const TEllipse_& Ellipse, TPoint3DList& aPoints,
                            bool SegmentOnly);
// Each segment (a bulge segment as its chord) or face edge as a line segment, its points taken from the
// entity's OCS to world coordinates (not block-mapped, as the ellipse is not).
bool Intersect_Ellipse_Polyline(const TEllipse_& Ellipse, const TPolyline_& Polyline, TPoint3DList& aPoints);
bool Intersect_Ellipse_3DFace(const TEllipse_& Ellipse, const T3DFace_& Face, TPoint3DList& aPoints);
