#pragma once
// The owning, ordered container of the entities of one document: factory by kind (a registration table),
// handles, change notification to its owner, one render pass, line width, line type and visibility rules,
// and the loops over its entities. TCADEntityComparer orders entities by their SortOrder.
#include "cad/entities/CADEntity.h"
#include "cad/geometry/PointArrays.h"
#include <functional>
#include <memory>
#include <vector>

class DocumentServices;
class EntityListOwner;
class TCAD_LTypeView;
class XmlNode;
class TVertexList;
class TPoint3DList;
class TPoint_;
class TLine_;
class TRay_;
class TCircle_;
class TArc_;
class TEllipse_;
class TText_;
class TMText_;
class TAttrib_;
class TAttdef_;
class TInsert_;
class TLWPolyline_;
class TPolyline_;
class T3DFace_;
class TSolid_;
class TPolyface_mesh_;
class TPolygon_mesh_;
class TSpline_;
class TRoundArrow_;
class TArrow_;
class TLight_;
class THatch_;
class TDimensionLinear_;
class TDimensionAligned_;
class TDimensionAngular_;
class TPlane_;
class TSphere_;
class TXLine_;
class TLeader_;
class TLWCircle_;
class TDisc_;
class TViewport_;
enum TLightStyle : std::uint8_t;

#define FASTRION_TEntityListType_VALUES(X)                                                                   \
    X(eltStandard) X(eltBlock) X(eltLinetype) X(eltHatchlist) X(eltDimension) X(eltAttrib)
FASTRION_ENUM(TEntityListType, uint8_t, "CADEntityList", FASTRION_TEntityListType_VALUES)

#define FASTRION_TSelectDrawStyle_VALUES(X) X(sdLayer) X(sdSelected) X(sdHighlighted)
FASTRION_ENUM(TSelectDrawStyle, uint8_t, "CADEntityList", FASTRION_TSelectDrawStyle_VALUES)

inline constexpr TColor NoBlendColor = 0x1FFFFFFF;

// A list event: the sender is the list itself, or the entity whose change the list passes on.
using TListNotifyEvent = std::function<void(const void* Sender)>;

class TCAD_EntityList {
public:
    // Makes a new entity of one kind with the factory defaults, its parent list set to the given list.
    using EntityCreator = std::function<std::unique_ptr<TCAD_Entity>(TCAD_EntityList* list)>;
    // Registers (or replaces) the creator of a kind. Only the factory's kinds are accepted (1-9, 12-21, 24,
    // 25, 27, 29, 31, 34, 35, 41); any other raises EInvalidArgument.
    static void RegisterEntityKind(std::uint8_t kind, EntityCreator creator);
    static bool IsFactoryKind(std::uint8_t kind);

    TCAD_EntityList(DocumentServices* Document_, TEntityListType ListType);
    ~TCAD_EntityList();
    TCAD_EntityList(const TCAD_EntityList&) = delete;
    TCAD_EntityList& operator=(const TCAD_EntityList&) = delete;

    DocumentServices* Document() const { return FDocument; }
    TSelectDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TSelectDrawStyle value);
    TEntityListType ListType() const { return FListType; }
    void SetListType(TEntityListType value) { FListType = value; }
    std::int32_t BlockColInx() const { return FBlockcolinx; }
    void SetBlockColInx(std::int32_t value);
    const TMaterialInfo& BlockMaterialInfo() const { return FBlockMaterialInfo; }
    // Set by the insert that draws the block.
    void SetBlockMaterialInfo(const TMaterialInfo& value) { FBlockMaterialInfo = value; }
    std::int32_t ListFlag() const { return FListFlag; }
    void SetListFlag(std::int32_t value) { FListFlag = value; }
    EntityListOwner* ParentObject() const { return FParentObject; }
    void SetParentObject(EntityListOwner* value);
    const Matrix& parentMatrix() const { return FParentmatrix; }
    void SetParentMatrix(const Matrix& value) { FParentmatrix = value; }
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor value) { FBlendColor = value; }
    std::uint8_t BlendIntensity() const { return FBlendIntensity; }
    void SetBlendIntensity(std::uint8_t value) { FBlendIntensity = value; }
    int accessflag() const { return FAccessflag; }

    TListNotifyEvent OnChange;
    TListNotifyEvent OnDataChange;

    void BeginWrite() { ++FAccessflag; }
    void EndWrite() { --FAccessflag; }
    // Brackets writes to a list, also when an exception passes.
    class WriteScope {
    public:
        explicit WriteScope(TCAD_EntityList& list) : FList(list) { FList.BeginWrite(); }
        ~WriteScope() { FList.EndWrite(); }
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;

    private:
        TCAD_EntityList& FList;
    };

    int Count() const { return int(FEntities.size()); }
    // None for an index outside the list.
    TCAD_Entity* GetItem(int Index) const;
    // Replaces the entry and hands the previous entity to the caller; for an index outside the list nothing
    // changes and Item comes back.
    [[nodiscard]] std::unique_ptr<TCAD_Entity> SetItem(int Index, std::unique_ptr<TCAD_Entity> Item);

    bool AddEntity(std::unique_ptr<TCAD_Entity> Entity);
    bool AddEntityWithParent(std::unique_ptr<TCAD_Entity> Entity);
    // Removes the first occurrence. With DoDeleteEntity it is freed, else handed to the caller. An entity
    // the list does not hold is neither freed nor returned (another list may own it). Always notifies.
    std::unique_ptr<TCAD_Entity> RemoveEntity(TCAD_Entity* Entity, bool DoDeleteEntity);
    void Clear();
    // Hands every entity to the caller (in list order) and raises only the data event.
    [[nodiscard]] std::vector<std::unique_ptr<TCAD_Entity>> ClearListOnly();
    // Frees the current entries, then copies the source's document, styles, block data, entities and flag.
    void assign(const TCAD_EntityList* Source);
    void CopyEntityList(const TCAD_EntityList* SourceList);
    // A new entity of the source's kind with its data; none (and nothing added) for a kind the factory
    // does not make.
    TCAD_Entity* CopyItem(const TCAD_Entity* SourceItem);
    TCAD_Entity* NewItem(std::uint8_t EntityKind_);
    void EntitiesChanged(const TCAD_EntityList* AEntities);
    void ChooseAll(bool aChoosed);
    void ClearAllLtypeELists();
    bool ReserveCapacity(std::uint16_t ItemCount_ToReserve);
    void ResetCapacity();
    std::size_t Capacity() const { return FEntities.capacity(); }
    TCAD_Entity* GetEntityByHandle(const QString& ahandle) const;

    // The document's current colour index, layer id and line type id and its pending handle. A missing
    // current layer or line type is replaced by the first of its table; with an empty table the id is 0.
    // Raises EInvalidArgument when the list has no document.
    void GetCurrentIndexValues(std::int16_t& ColIndex, std::int32_t& LayerID, std::int32_t& LinetypeID,
                               QString& Entityhandle);

    // The typed constructors (CADEntityConstructors.cpp): each makes one entity of its class stamped with
    // the document's current values, adds it (which gives it a handle) and returns it. Visibility_ 0 is
    // visible, anything else invisible. The write bracket is closed again on every path.
    TPoint_* AddPoint(double LineTypeScale_, std::uint8_t Visibility_, const TPoint3D& Extrusion_,
                      double Thickness_, double Angle_, const TPoint3D& P1_);
    TLine_* AddLine(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                    const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_, const TPoint3D& P2_);
    TCircle_* AddCircle(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                        const TPoint3D& Extrusion_, double Thickness_, double Angle_, const TPoint3D& P1_,
                        double Radius_);
    TArc_* AddArc(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                  const TPoint3D& Extrusion_, double Thickness_, double Angle_, double EndAngle_,
                  const TPoint3D& P1_, double Radius_);
    // None (and nothing added) for an empty TextString_.
    TText_* AddText(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                    double Thickness_, double Rotation_, const TPoint3D& StartPoint_,
                    const TPoint3D& AlignmentPoint_, const QString& TextString_, const QString& TextStyle_,
                    double TextHeight_, double XScale_, double ObliqueAngle_, std::int32_t Flag71_,
                    std::int32_t Hor_Align, std::int32_t Flag73_);
    TAttrib_* AddAttrib(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                        double Thickness_, double Rotation_, const TPoint3D& StartPoint_,
                        const TPoint3D& AlignmentPoint_, const QString& TextString_, const QString& TagStr_,
                        const QString& TextStyle_, double TextHeight_, double XScale_, double ObliqueAngle_,
                        std::int32_t Flag70_, std::int32_t Flag71_, std::int32_t Hor_Align,
                        std::int32_t Flag73_, std::int32_t Flag74_);
    TAttdef_* AddAttdef(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                        double Thickness_, double Rotation_, const TPoint3D& StartPoint_,
                        const TPoint3D& AlignmentPoint_, const QString& TextString_, const QString& TagStr_,
                        const QString& Promptstr_, const QString& TextStyle_, double TextHeight_,
                        double XScale_, double ObliqueAngle_, std::int32_t Flag70_, std::int32_t Flag71_,
                        std::int32_t Hor_Align, std::int32_t Flag73_, std::int32_t Flag74_);
    // Ratio_ is the axis ratio (the ellipse's Radius).
    TEllipse_* AddEllipse(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                          const TPoint3D& Extrusion_, double Thickness_, double Angle_, double EndAngle_,
                          const TPoint3D& P1_, const TPoint3D& P2_, double Ratio_);
    TInsert_* AddInsert(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                        double Thickness_, double Rotation_, const QString& Blockname_,
                        const TPoint3D& StartPoint_, const TPoint3D& Scale_, double Flag44_, double Flag45_,
                        std::uint8_t Flag66_, std::uint8_t Flag70_, std::uint8_t Flag71_);
    TLWPolyline_* AddLWPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                                double Thickness_, const TPointList& Points_, const TBulgeList& Bulges_,
                                std::uint8_t Flag70_, double Flag38_, double Flag43_);
    // The extrusion comes before the visibility.
    T3DFace_* Add3DFace(std::uint8_t LW, double LineTypeScale_, const TPoint3D& Extr_,
                        std::uint8_t Visibility_, const TPoint3D& P1_, const TPoint3D& P2_,
                        const TPoint3D& P3_, const TPoint3D& P4_, std::uint8_t Flag70_);
    TSolid_* AddSolid(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& P1_,
                      const TPoint3D& P2_, const TPoint3D& P3_, const TPoint3D& P4_,
                      const TPoint3D& Extrusion_, double Thickness_);
    // The mesh keeps the low byte of Flag70_.
    TPolyface_mesh_* AddPolyFace_mesh(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                      const TPoint3D& Extr, const TVertexList* VertexList_,
                                      double StartWidth_, double EndWidth_, std::int32_t Flag70_,
                                      std::int32_t PointCount, std::int32_t FaceCount);
    TPolygon_mesh_* AddPolygon_mesh(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                    const TPoint3D& Extr, const TPoint3D& P1_, const TVertexList* VertexList_,
                                    std::uint8_t Flag70_, std::uint8_t Flag71_, std::uint8_t Flag72_,
                                    std::uint8_t Flag73_, std::uint8_t Flag74_, std::uint8_t Flag75_);
    // An empty text is accepted.
    TMText_* AddMText(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                      double Thickness_, double Rotation_, const TPoint3D& StartPoint_,
                      const TPoint3D& AlignmentPoint_, const QString& TextString_, const QString& TextStyle_,
                      double TextHeight_, double XScale_, double Flag42_, double Flag43_, double Flag44_,
                      double ObliqueAngle_, std::int32_t Flag71_, std::int32_t Hor_Align,
                      std::int32_t Flag73_);
    TRay_* AddRay(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                  const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_, const TPoint3D& P2_);
    TSpline_* AddSpline(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                        const TPoint3D& P3_, const TPoint3D& P4_, std::uint8_t SplineFlag_,
                        std::int32_t Degree_);
    // The polyline copies the vertex list; the caller keeps its own.
    TPolyline_* AddPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                            const TPoint3D& P1_, double Thickness_, const TVertexList* VertexList_,
                            double StartWidth_, double EndWidth_, std::uint8_t Flag70_);
    // One vertex per point, only its point set.
    TPolyline_* AddPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                            const TPoint3D& P1_, double Thickness_, const TPoint3DList& Points_,
                            double StartWidth_, double EndWidth_, std::uint8_t Flag70_);
    // The arrows and the light answer none when they cannot be created or added.
    TRoundArrow_* AddRoundArrow(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_,
                                const TPoint3D& Extr, std::int32_t ASegments, double AStartAngle,
                                double AEndAngle, double ARadius, double ARadiusSchaft, double ARadiusSpitze,
                                double ALengthSpitze, const TPoint3D& P1_);
    TArrow_* AddArrow(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_, const TPoint3D& Extr,
                      std::int32_t ASegments, double ARadiusSchaft, double ARadiusSpitze,
                      double ALengthSpitze, double ALengthSchaft, const TPoint3D& P1_);
    // None without a view in the document.
    TLight_* AddLight(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_, const TPoint3D& P1_,
                      bool AShining, float ALinearAttenuation, float AQuadraticAttenuation, float ASpotCutOff,
                      float ASpotExponent, float AConstAttenuation, TColor ASpecular, TColor ADiffuse,
                      TColor AAmbient, TLightStyle ALightStyle, const TPoint3D& ASpotDirection);
    TCAD_Entity* AddLensflare(std::uint8_t Visibility_, const TPoint3D& Position_);
    // Solidfill_ 1 is solid; the boundary paths are set on the hatch afterwards.
    THatch_* AddHatch(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                      const TPoint3D& Extrusion_, const QString& Namestr, double Angle_, const TPoint3D& P1_,
                      std::uint8_t Solidfill_);
    // The dimensions: line width 1, line-type scale 1, visible, extrusion (0, 0, 1); the defining points are
    // stored directly, then one NotifyChange. Their parts are generated at the first drawing.
    TDimensionLinear_* AddDimensionLinear(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                          const TPoint3D& P2_);
    // Kind 27, the byte of the linear dimension.
    TDimensionAngular_* AddDimensionAngular(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                            const TPoint3D& P2_, const TPoint3D& P3_,
                                            const TPoint3D& ArcDefPoint);
    TDimensionAligned_* AddDimensionAligned(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                            const TPoint3D& P2_);
    // Line width 1.
    TViewport_* AddViewport(double LineTypeScale_, std::uint8_t Visibility_, const TPoint3D& Extrusion_,
                            const QString& name);
    // Line width 1; the vertices are set afterwards (`TLeader_::SetLeaderPoints`).
    TLeader_* AddLeader(double LineTypeScale_, std::uint8_t Visibility_, const TPoint3D& Extrusion_);
    TPlane_* AddPlane(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                      const TPoint3D& Extrusion_, double Thickness_, double Angle_, const TPoint3D& P1_);
    // Line width 1, line-type scale 1, 32 segments; the sphere takes no line type.
    TSphere_* AddSphere(std::uint8_t Visibility_, const TPoint3D& Extrusion_, const TPoint3D& P1_,
                        double Radius_);
    // P2_ is the direction (normalised by the construction line).
    TXLine_* AddXLine(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                      const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_,
                      const TPoint3D& P2_);
    // Line width 1, line-type scale 1, visible, thickness 0, angle 0.
    TLWCircle_* AddLWCircle(const TPoint3D& Extrusion_, const TPoint3D& P1_, double Radius_);
    TDisc_* AddDisc(const TPoint3D& Extrusion_, const TPoint3D& P1_, double Radius_, double InnerRadius_);

    void Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle DrawStyle,
                           TParentDrawStates ParentDrawStates);
    std::uint8_t GetEntityLineWidth(const TCAD_Entity* Entity, TParentDrawStates ParentDrawStates) const;
    const TCAD_LTypeView* GetEntityLType(const TCAD_Entity* Entity) const;
    bool GetEntityVisible(const TCAD_Entity* AEntity) const;
    bool max_min_extents(TPoint3D& emax, TPoint3D& emin);
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult);
    void Move_AllEntities(const TPoint3D& Relativ_dPoint);

    // The XML form (CADEntityListXML.cpp): an "entitylist" element with the list fields and its entities.
    // The reader empties the list first; entities of kinds the factory does not make are skipped.
    bool SaveToXML(XmlNode* aParentNode, const QString& aName) const;
    bool LoadFromXML(const XmlNode* aEntityListNode);

    // The handler bound to the OnChange of every entity the list adds or copies.
    void EntityChanged(TGLPersistent* Sender);
    TNotifyEvent EntityChangeHandler();

private:
    void DoChange(const void* Sender);
    void DoDataChange(const void* Sender);
    void Append(std::unique_ptr<TCAD_Entity> Entity, bool ForceStructureChanged);
    bool IsLayerDrawn(const TCAD_Entity* Entity) const;

    std::vector<std::unique_ptr<TCAD_Entity>> FEntities;
    int FAccessflag = 0;
    DocumentServices* FDocument;
    TSelectDrawStyle FDrawStyle = sdLayer;
    TEntityListType FListType;
    std::int32_t FBlockcolinx = 0;
    TMaterialInfo FBlockMaterialInfo;
    std::int32_t FListFlag = 0;
    EntityListOwner* FParentObject = nullptr;
    Matrix FParentmatrix = IdentityMatrix;
    TColor FBlendColor = NoBlendColor;
    std::uint8_t FBlendIntensity = 0;
};

// Orders entities by SortOrder, smallest first.
class TCADEntityComparer {
public:
    int Compare(const TCAD_Entity* Left, const TCAD_Entity* Right) const;
};
