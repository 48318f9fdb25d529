#pragma once
// The HATCH entity (kind 20): an area bounded by boundary paths (entity lists of lines, arcs, ellipse arcs,
// light-weight polylines and splines in the hatch's OCS), filled solid through the GLU tessellator (front and
// back, again at the thickness) or covered with the generated LINEs and POINTs of its pattern line families.
// P1 is the elevation point and OCS origin; the angle is stored only.
#include "cad/entities/Point_.h"
#include "cad/geometry/Point2D.h"
#include "cad/geometry/PointArrays.h"

#include <QStringList>

#include <memory>
#include <vector>

// One pattern line family: parallel lines at PatternLineAngle (radians) through the base point, shifted by
// the offset from line to line, with dash lengths (positive dash, negative gap, 0 dot); in the hatch's OCS.
struct THatchpatterndata {
    double PatternLineAngle = 0;
    TPoint2D PatternLineBasePoint{0, 0};
    TPoint2D PatternLineOffset{0, 0};
    std::int16_t NumberOfDashLengthItems = 0;
    TDoubleArray DashLength;
};
using THatchPatternDataArray = std::vector<THatchpatterndata>;
using TCAD_EntityListArray = std::vector<std::unique_ptr<TCAD_EntityList>>;

class THatch_ : public TPoint_ {
public:
    // SolidFill_ exactly 1 is solid. No paths, pattern lines or seed points; all flags 0; an empty pattern
    // entity list (eltHatchlist) of the parent list's document.
    THatch_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex_,
            std::int32_t LayerID_, std::int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_,
            const QString& NameStr_, double Angle_, const TPoint3D& P1_, std::uint8_t SolidFill_,
            std::uint8_t EntityKind_, const QString& Entityhandle);
    ~THatch_() override;

    // Registers the factory's creator of kind 20.
    static void RegisterEntityKind();

    // The boundary paths; each list's ListFlag carries the path type bits (1 external, 16 outermost).
    const TCAD_EntityListArray& PathListArray() const { return FPathlistarray; }
    // The hatch takes the lists over; notifies.
    void SetPathListArray(TCAD_EntityListArray value);
    const THatchPatternDataArray& PatternLineData() const { return FPatternLineData; }
    void SetPatternLineData(THatchPatternDataArray value);
    const TPointList& SeedPoints() const { return FSeedPoints; }
    void SetSeedPoints(TPointList value);
    // None when the hatch has no source boundaries.
    const QStringList* SourceBoundaries() const { return FSourceBoundaries.get(); }
    void SetSourceBoundaries(std::unique_ptr<QStringList> value);

    const QString& Name() const { return FName; }
    void SetName(const QString& value);
    double Flag41() const { return FFlag41; }
    void SetFlag41(double value);
    double Flag47() const { return FFlag47; }
    void SetFlag47(double value);
    double Flag52() const { return FFlag52; }
    void SetFlag52(double value);
    bool SolidFill() const { return FSolidFill; }
    void SetSolidFill(bool value);
    bool Flag71() const { return FFlag71; }
    void SetFlag71(bool value);
    // Hatch style: 0 normal (odd parity), 1 outer, 2 ignore islands.
    std::uint8_t Flag75() const { return FFlag75; }
    void SetFlag75(std::uint8_t value);
    std::uint8_t Flag76() const { return FFlag76; }
    void SetFlag76(std::uint8_t value);
    std::uint8_t Flag77() const { return FFlag77; }
    void SetFlag77(std::uint8_t value);
    std::uint8_t Flag78() const { return FFlag78; }
    void SetFlag78(std::uint8_t value);

    // One point list per path in the hatch's OCS, rebuilt at every change.
    const std::vector<TPointList>& PointListArray() const { return FPointListarray; }
    // The generated pattern entities.
    TCAD_EntityList& HatchEntities() const { return *FHatchentities; }

    // Boundary points, the pattern, the hatch's thickness (and PXFlag 4 with one) on every path entity,
    // then the base notification.
    void NotifyChange(TGLPersistent* Sender) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // Without any boundary point the extents stay dirty (none).
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // Only joins the touched list: a hatch offers no snap points.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    // P1 moves in world coordinates, the pattern base points by the offset's x and y.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 80; }

    // The point lists from the path entities (lines, arcs and ellipses by the 0x80 rule, light-weight
    // polylines at their elevation, splines).
    void RebuildBoundaryPoints();
    // The pattern entities of the families in HatchEntities, ByBlock (colour 0); the document's current
    // colour is restored on every path. Nothing without a document.
    void GeneratePattern();

private:
    // Fills the contours of the paths chosen by the hatch style, front (0, 0, 1) and back (0, 0, -1).
    void TessellateSolidFill();
    // The context with the offset (0, 0, Thickness) added to its matrix.
    static TFangContextInfo Lifted(const TFangContextInfo& FangContext, double Thickness, Matrix& Storage);

    TCAD_EntityListArray FPathlistarray;
    QString FName;
    std::vector<TPointList> FPointListarray;
    double FFlag41 = 0;
    double FFlag47 = 0;
    double FFlag52 = 0;
    bool FSolidFill;
    bool FFlag71 = false;
    std::uint8_t FFlag75 = 0;
    std::uint8_t FFlag76 = 0;
    std::uint8_t FFlag77 = 0;
    std::uint8_t FFlag78 = 0;
    TPointList FSeedPoints;
    THatchPatternDataArray FPatternLineData;
    std::unique_ptr<QStringList> FSourceBoundaries;
    std::unique_ptr<TCAD_EntityList> FHatchentities;
};
