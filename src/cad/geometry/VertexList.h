#pragma once
// Polyline vertices with bulges, the owning vertex list and the bulge-segment geometry.
#include "cad/geometry/PointArrays.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Base of the engine's lists: an id and the id of the parent.
class TCAD_List {
public:
    virtual ~TCAD_List() = default;

    int ID() const { return FID; }
    void SetID(int aValue) { FID = aValue; }
    int ParentID() const { return FParentID; }
    void SetParentID(int aValue) { FParentID = aValue; }

private:
    int FID = 0;
    int FParentID = 0;
};

// One polyline vertex; Bulge turns the segment to the next vertex into an arc (tan of a quarter of the
// included angle, positive counter-clockwise).
class TPXVertex {
public:
    // Bit of Flag70 that marks a spline frame control point.
    static constexpr int32_t SplineFrameFlag = 16;

    TPoint3D P{};
    QString handle;
    double Startwidth = 0;
    double Endwidth = 0;
    double Bulge = 0;
    double Tangente = 0;
    TPoint3D Extrusion{};
    int32_t Flag70 = 0;
    int32_t Flag71 = 0;
    int32_t Flag72 = 0;
    int32_t Flag73 = 0;
    int32_t Flag74 = 0;

    double X() const { return P.x; }
    double Y() const { return P.y; }
    double Z() const { return P.z; }
    void SetX(double aValue) { P.x = aValue; }
    void SetY(double aValue) { P.y = aValue; }
    void SetZ(double aValue) { P.z = aValue; }
    bool IsSplineFrame() const { return (Flag70 & SplineFrameFlag) != 0; }

    void assign(const TPXVertex& source) { *this = source; }
};

// An ordered list that owns its vertices.
class TVertexList : public TCAD_List {
public:
    using TVertexItems = std::vector<std::unique_ptr<TPXVertex>>;

    TVertexItems& Items() { return FItems; }
    const TVertexItems& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    // Raises for an index outside the list.
    TPXVertex& Item(int aIndex) const;

    // A vertex at the origin with extrusion ZAxis3D, appended and returned.
    TPXVertex& NewItem();
    bool AddPoint(const TPoint3D& P, double Bulge);
    // Before Index (0 .. Count); the list takes ownership.
    void Insert(int Index, std::unique_ptr<TPXVertex> Vertex);
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    // A full copy of every vertex of source; null leaves the list empty.
    void Assign(const TVertexList* source);

    void Move(const TPoint3D& vector);
    // Counter-clockwise about the world Z axis through the origin.
    void Rotate(double angleInDeg);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);
    TPointList ToPointList() const;
    TBulgeList ToBulgeList() const;

    // The outline with bulge arcs tessellated at Segments points a full turn; bit 0 of Flag70 closes it.
    // Raises for an empty list.
    TPointList GetPolylinePoints(int32_t Flag70, uint8_t Segments) const;
    // The same honouring spline frame control points: they contribute only with SPLFrame and end no arc.
    TPointList GetPolylinePoints(uint8_t Flag70, bool SPLFrame, uint8_t Segments) const;
    // The tessellation of one bulge arc, end points included, at least 4 points.
    static TPointList ArcToPoints(const TPoint3D& aCentre, int aSegments, double aRadius, double aStartAngle,
                                  double aEndAngle);

private:
    void AppendSegment(TPointList& aResult, const TPoint3D& aFrom, const TPoint3D& aTo, double aBulge,
                       uint8_t aSegments) const;
    void CheckIndex(int aIndex, int aLimit) const;

    TVertexItems FItems;
};

// Centre and radius of the arc of the bulge segment P1 -> P2; nothing is written for a zero bulge.
void GetBulgeArcCentre(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& aCentre, double& aRadius,
                       double aBulge);
// The counter-clockwise angle range (radians) about aCentre from P1 to P2; aEndAngle >= aStartAngle.
void GetArcAnglesFromPoints(const TPoint3D& aCentre, const TPoint3D& P1, const TPoint3D& P2,
                            double& aStartAngle, double& aEndAngle);
