// The typed constructors of TCAD_EntityList: current values, creation with the class's kind byte, adding.
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/Attrib_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/DimensionAligned_.h"
#include "cad/entities/DimensionAngular_.h"
#include "cad/entities/DimensionLinear_.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/Insert_.h"
#include "cad/entities/LWCircle_.h"
#include "cad/entities/Leader_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/LensFlare_.h"
#include "cad/entities/Light_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/entities/Plane_.h"
#include "cad/entities/Point_.h"
#include "cad/entities/Polyface_mesh_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/Polyline_.h"
#include "cad/entities/RoundArrow_.h"
#include "cad/entities/Sphere_.h"
#include "cad/entities/Spline_.h"
#include "cad/entities/Text_.h"
#include "cad/entities/Viewport_.h"
#include "cad/entities/XLine_.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"
#include "platform/RuntimeErrors.h"

#include <exception>

namespace {

// Kind bytes of the classes made here.
constexpr std::uint8_t kPoint = 1, kLine = 2, kCircle = 3, kArc = 4, kText = 5, kAttrib = 6, kAttdef = 7,
                       kEllipse = 8, kInsert = 9, kLWPolyline = 12, k3DFace = 13, kSolid = 14,
                       kPolyfaceMesh = 15, kPolygonMesh = 16, kMText = 17, kRay = 18, kSpline = 19,
                       kHatch = 20, kPolyline = 21, kRoundArrow = 24, kArrow = 25, kLight = 26,
                       kLensFlare = 33, kViewport = 29, kLeader = 31, kPlane = 34, kSphere = 36, kXLine = 37,
                       kLWCircle = 38, kDisc = 39, kDimensionAligned = 41;
// Passed by both AddDimensionLinear and AddDimensionAngular, so for entities made here this byte
// alone does not tell those two classes apart.
constexpr std::uint8_t kDimensionLinear = 27;

// Snapshot of what the document supplies to a new entity, taken once per creation. The functions
// below build it after opening the write bracket and before calling an entity constructor, so one
// entity gets its colour index, layer, line type and handle from a single reading.
struct CurrentValues {
    explicit CurrentValues(TCAD_EntityList& list) : List(&list) {
        // The default member initialisers have already run when this body starts, so the four
        // fields can be handed over by reference. If the list has no document the call throws, no
        // CurrentValues comes into being and therefore no entity is created.
        list.GetCurrentIndexValues(ColIndex, LayerID, LinetypeID, Handle);
    }
    // Not owned. It is carried along because the entity constructors also want the list they are
    // made for, which lets Make work from this one object.
    TCAD_EntityList* List;
    std::int16_t ColIndex = 0;
    std::int32_t LayerID = 0;
    std::int32_t LinetypeID = 0;
    // Stays empty unless the document supplies a text; it goes in as the last argument of each
    // entity constructor, after the kind byte.
    QString Handle;
};

// Turns the numeric visibility argument into the bool the constructors take, with the sense
// inverted: 0 gives true, while 1 or any other value gives false. Passing the byte straight
// through would convert to the opposite meaning.
bool Visible(std::uint8_t Visibility_) {
    return Visibility_ == 0;
}

// Keeps the low eight bits and drops the rest without an error: 72 stays 72, 257 becomes 1 and -1
// becomes 255. Callers that need out-of-range flags rejected must check them beforehand.
std::uint8_t Byte(std::int32_t value) {
    return std::uint8_t(value & 0xFF);
}

// Makes a T from the class's own arguments followed by the current values, the list, the kind and the handle.
template <class T, class... Args>
std::unique_ptr<T> Make(const CurrentValues& c, std::uint8_t kind, const Args&... args) {
    // The tail of six arguments is a contract with the entity classes: colour index, layer, line
    // type, list, kind, handle, in that order. A class whose constructor deviates from it cannot
    // go through here and is built by hand, as in AddHatch, AddViewport and AddSphere. The class's
    // own arguments arrive as const references, so a constructor cannot take any of them by
    // non-const reference.
    return std::make_unique<T>(args..., c.ColIndex, c.LayerID, c.LinetypeID, c.List, kind, c.Handle);
}

// Hands ownership to the list and gives the caller a plain pointer to the same object. Callers
// must not delete the result.
template <class T> T* Adopt(TCAD_EntityList& list, std::unique_ptr<T> entity) {
    // Must be read before the move on the next line, because a moved-from unique_ptr holds null
    // and the function would then return nullptr for an entity that was added.
    T* raw = entity.get();
    list.AddEntity(std::move(entity));
    return raw;
}

// The whole procedure for one entity: bracket, current values, creation, adding.
template <class T, class... Args>
T* Construct(TCAD_EntityList& list, std::uint8_t kind, const Args&... args) {
    // Opened first and, as locals are destroyed in reverse order, closed last, so reading the
    // current values, creating and adding all fall inside it. It is also closed when one of these
    // steps throws.
    TCAD_EntityList::WriteScope bracket(list);
    const CurrentValues c(list);
    // The entity is complete before the list sees it. If its constructor throws, AddEntity is not
    // reached and the list gets nothing from this call.
    return Adopt(list, Make<T>(c, kind, args...));
}

// As Construct, but none when the creation or the adding raises.
template <class T, class... Args>
T* ConstructOrNone(TCAD_EntityList& list, std::uint8_t kind, const Args&... args) {
    // The try block encloses the whole of Construct, so the write bracket has already been closed
    // by stack unwinding when the handler runs.
    try {
        return Construct<T>(list, kind, args...);
    } catch (const std::exception&) {
        // Callers of the functions built on this must test the result for null, whereas those
        // built on Construct let the exception through. Only exceptions derived from
        // std::exception end here; others still propagate.
        return nullptr;
    }
}

// A dimension with its defining points set by Store (no setters, no notification), then notified once and
// added. The list is no persistent object, so the notification has no sender.
template <class T, class StoreFn>
T* ConstructDimension(TCAD_EntityList& list, std::uint8_t kind, StoreFn Store) {
    // Repeats the bracket and snapshot of Construct instead of calling it, because the points have
    // to be stored between creation and adding, and Construct leaves no gap for that.
    TCAD_EntityList::WriteScope bracket(list);
    const CurrentValues c(list);
    // The arguments common to these dimension classes are fixed: 1 in the place where the other
    // functions pass LW, line type scale 1.0, visible, and the Z axis as extrusion. The defining
    // points are not constructor arguments; they come from Store.
    auto dimension = Make<T>(c, kind, std::uint8_t(1), 1.0, true, ZAxis3D);
    // Runs synchronously while the dimension is still held by the local unique_ptr. The callers'
    // lambdas can therefore capture their parameters by reference, and a throw in Store destroys
    // the dimension without it having been added.
    Store(*dimension);
    // Has to follow Store, so that whatever reacts to the change finds the final points and not
    // the constructor's initial ones, and it comes before the list receives the entity.
    dimension->NotifyChange(nullptr);
    return Adopt(list, std::move(dimension));
}

} // namespace

// Reads the document's current settings through output parameters. The CurrentValues constructor
// calls it for each new entity, so a change of current colour, layer or line type affects entities
// added afterwards without any state being kept in this file.
void TCAD_EntityList::GetCurrentIndexValues(std::int16_t& ColIndex, std::int32_t& LayerID,
                                            std::int32_t& LinetypeID, QString& Entityhandle) {
    // Comes before the check, so the handle is empty even when the function throws; the three
    // numeric outputs then keep the values the caller gave them.
    Entityhandle.clear();
    // A list must be attached to a document before any Add function is used, since each of them
    // passes through here before creating its entity.
    if (!FDocument) throw EInvalidArgument(QStringLiteral("The entity list has no document"));
    ColIndex = FDocument->CurrentColIndex();
    LayerID = FDocument->CurrentLayerID();
    LinetypeID = FDocument->CurrentLineTypeID();
    Entityhandle = FDocument->PendingHandle();
}

// Has no LW parameter and passes a fixed 1 in its place. The cast matters to the template, which
// deduces each argument type from what is written: a bare 1 would travel as an int.
TPoint_* TCAD_EntityList::AddPoint(double LineTypeScale_, std::uint8_t Visibility_,
                                   const TPoint3D& Extrusion_, double Thickness_, double Angle_,
                                   const TPoint3D& P1_) {
    return Construct<TPoint_>(*this, kPoint, std::uint8_t(1), LineTypeScale_, Visible(Visibility_),
                              Extrusion_, Thickness_, Angle_, P1_);
}

// The pattern for most functions below: the class's own arguments in its constructor's order, then
// the six common ones appended by Make. Neighbouring arguments often share a type, so swapping P1_
// and P2_, or two doubles, still compiles and has to be checked against the class header.
TLine_* TCAD_EntityList::AddLine(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                 const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_,
                                 const TPoint3D& P2_) {
    return Construct<TLine_>(*this, kLine, LW, LineTypeScale_, Visible(Visibility_), Extrusion_, Thickness_,
                             P1_, P2_);
}

// Thickness, angle and radius are all doubles, with the centre argument between the second and
// third. The compiler would not notice thickness and angle being exchanged.
TCircle_* TCAD_EntityList::AddCircle(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                     const TPoint3D& Extrusion_, double Thickness_, double Angle_,
                                     const TPoint3D& P1_, double Radius_) {
    return Construct<TCircle_>(*this, kCircle, LW, LineTypeScale_, Visible(Visibility_), Extrusion_,
                               Thickness_, Angle_, P1_, Radius_);
}

// Same order as AddCircle with the end angle inserted after the start angle. Both angles are
// passed on unchanged; nothing is normalised or sorted here.
TArc_* TCAD_EntityList::AddArc(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                               const TPoint3D& Extrusion_, double Thickness_, double Angle_, double EndAngle_,
                               const TPoint3D& P1_, double Radius_) {
    return Construct<TArc_>(*this, kArc, LW, LineTypeScale_, Visible(Visibility_), Extrusion_, Thickness_,
                            Angle_, EndAngle_, P1_, Radius_);
}

// Written out instead of using Construct because empty text produces no entity. Callers must
// therefore expect nullptr here, although errors are still reported by exception.
TText_* TCAD_EntityList::AddText(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& Extr,
                                 double Thickness_, double Rotation_, const TPoint3D& StartPoint_,
                                 const TPoint3D& AlignmentPoint_, const QString& TextString_,
                                 const QString& TextStyle_, double TextHeight_, double XScale_,
                                 double ObliqueAngle_, std::int32_t Flag71_, std::int32_t Hor_Align,
                                 std::int32_t Flag73_) {
    TCAD_EntityList::WriteScope bracket(*this);
    const CurrentValues c(*this);
    // Stands after the snapshot, so a list without a document throws even for an empty string.
    // Only a zero-length text is refused; a single blank still makes an entity.
    if (TextString_.isEmpty()) return nullptr;
    // The three flags come in as 32-bit integers and the class gets bytes, so each is cut to its
    // low eight bits: a Flag71_ of 258 would arrive as 2.
    return Adopt(*this, Make<TText_>(c, kText, LW, LTS, Visible(Visibility_), Extr, Thickness_, Rotation_,
                                     StartPoint_, AlignmentPoint_, TextString_, TextStyle_, TextHeight_,
                                     XScale_, ObliqueAngle_, Byte(Flag71_), Byte(Hor_Align), Byte(Flag73_)));
}

// Unlike AddText this has no test for an empty TextString_, so an attribute with a tag and no
// value is still created and added. The five flags are cut to bytes.
TAttrib_* TCAD_EntityList::AddAttrib(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                     const TPoint3D& Extr, double Thickness_, double Rotation_,
                                     const TPoint3D& StartPoint_, const TPoint3D& AlignmentPoint_,
                                     const QString& TextString_, const QString& TagStr_,
                                     const QString& TextStyle_, double TextHeight_, double XScale_,
                                     double ObliqueAngle_, std::int32_t Flag70_, std::int32_t Flag71_,
                                     std::int32_t Hor_Align, std::int32_t Flag73_, std::int32_t Flag74_) {
    return Construct<TAttrib_>(*this, kAttrib, LW, LTS, Visible(Visibility_), Extr, Thickness_, Rotation_,
                               StartPoint_, AlignmentPoint_, TextString_, TagStr_, TextStyle_, TextHeight_,
                               XScale_, ObliqueAngle_, Byte(Flag70_), Byte(Flag71_), Byte(Hor_Align),
                               Byte(Flag73_), Byte(Flag74_));
}

// Matches AddAttrib with the prompt inserted between tag and text style. Four strings stand side
// by side, so an exchanged pair would compile and only show up in the data.
TAttdef_* TCAD_EntityList::AddAttdef(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                     const TPoint3D& Extr, double Thickness_, double Rotation_,
                                     const TPoint3D& StartPoint_, const TPoint3D& AlignmentPoint_,
                                     const QString& TextString_, const QString& TagStr_,
                                     const QString& Promptstr_, const QString& TextStyle_, double TextHeight_,
                                     double XScale_, double ObliqueAngle_, std::int32_t Flag70_,
                                     std::int32_t Flag71_, std::int32_t Hor_Align, std::int32_t Flag73_,
                                     std::int32_t Flag74_) {
    return Construct<TAttdef_>(*this, kAttdef, LW, LTS, Visible(Visibility_), Extr, Thickness_, Rotation_,
                               StartPoint_, AlignmentPoint_, TextString_, TagStr_, Promptstr_, TextStyle_,
                               TextHeight_, XScale_, ObliqueAngle_, Byte(Flag70_), Byte(Flag71_),
                               Byte(Hor_Align), Byte(Flag73_), Byte(Flag74_));
}

// P1_ and P2_ are followed by the ratio, and all three go through as given, without a check that
// the ratio lies in a particular range.
TEllipse_* TCAD_EntityList::AddEllipse(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                       const TPoint3D& Extrusion_, double Thickness_, double Angle_,
                                       double EndAngle_, const TPoint3D& P1_, const TPoint3D& P2_,
                                       double Ratio_) {
    return Construct<TEllipse_>(*this, kEllipse, LW, LineTypeScale_, Visible(Visibility_), Extrusion_,
                                Thickness_, Angle_, EndAngle_, P1_, P2_, Ratio_);
}

// The order changes on the way to the class: rotation moves behind insertion point and scale, and
// the block name goes from the middle to the very end. The name is not looked up here, so an
// unknown block raises no error at this point.
TInsert_* TCAD_EntityList::AddInsert(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                     const TPoint3D& Extr, double Thickness_, double Rotation_,
                                     const QString& Blockname_, const TPoint3D& StartPoint_,
                                     const TPoint3D& Scale_, double Flag44_, double Flag45_,
                                     std::uint8_t Flag66_, std::uint8_t Flag70_, std::uint8_t Flag71_) {
    return Construct<TInsert_>(*this, kInsert, LW, LTS, Visible(Visibility_), Extr, Thickness_, StartPoint_,
                               Scale_, Rotation_, Flag44_, Flag45_, Flag66_, Flag70_, Flag71_, Blockname_);
}

// Flag70_ goes behind Flag38_ and Flag43_ and is widened to 16 bits. Points and bulges are
// separate lists and their lengths are not compared here, so keeping them matched is up to the
// caller.
TLWPolyline_* TCAD_EntityList::AddLWPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                             const TPoint3D& Extr, double Thickness_,
                                             const TPointList& Points_, const TBulgeList& Bulges_,
                                             std::uint8_t Flag70_, double Flag38_, double Flag43_) {
    return Construct<TLWPolyline_>(*this, kLWPolyline, LW, LTS, Visible(Visibility_), Extr, Thickness_,
                                   Points_, Bulges_, Flag38_, Flag43_, std::int16_t(Flag70_));
}

// Here the extrusion precedes the visibility, in the parameters as well as in the constructor
// call, contrary to most neighbours. The flag byte is widened to 16 bits and goes last.
T3DFace_* TCAD_EntityList::Add3DFace(std::uint8_t LW, double LineTypeScale_, const TPoint3D& Extr_,
                                     std::uint8_t Visibility_, const TPoint3D& P1_, const TPoint3D& P2_,
                                     const TPoint3D& P3_, const TPoint3D& P4_, std::uint8_t Flag70_) {
    return Construct<T3DFace_>(*this, k3DFace, LW, LineTypeScale_, Extr_, Visible(Visibility_), P1_, P2_, P3_,
                               P4_, std::int16_t(Flag70_));
}

// The four corners come before extrusion and thickness, in the order given; they are neither
// reordered nor tested for coinciding points.
TSolid_* TCAD_EntityList::AddSolid(std::uint8_t LW, double LTS, std::uint8_t Visibility_, const TPoint3D& P1_,
                                   const TPoint3D& P2_, const TPoint3D& P3_, const TPoint3D& P4_,
                                   const TPoint3D& Extrusion_, double Thickness_) {
    return Construct<TSolid_>(*this, kSolid, LW, LTS, Visible(Visibility_), P1_, P2_, P3_, P4_, Extrusion_,
                              Thickness_);
}

// Flag70_ is reduced to a byte while both counts keep their full 32 bits. The counts are not
// compared with the size of the vertex list, so the caller has to supply figures that fit it.
TPolyface_mesh_* TCAD_EntityList::AddPolyFace_mesh(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                                   const TPoint3D& Extr, const TVertexList* VertexList_,
                                                   double StartWidth_, double EndWidth_, std::int32_t Flag70_,
                                                   std::int32_t PointCount, std::int32_t FaceCount) {
    return Construct<TPolyface_mesh_>(*this, kPolyfaceMesh, LW, LTS, Visible(Visibility_), Extr, VertexList_,
                                      StartWidth_, EndWidth_, Byte(Flag70_), PointCount, FaceCount);
}

// The six flags are already bytes and need no reduction. They are six neighbours of one type, so
// their order is held only by the position in this call.
TPolygon_mesh_* TCAD_EntityList::AddPolygon_mesh(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                                 const TPoint3D& Extr, const TPoint3D& P1_,
                                                 const TVertexList* VertexList_, std::uint8_t Flag70_,
                                                 std::uint8_t Flag71_, std::uint8_t Flag72_,
                                                 std::uint8_t Flag73_, std::uint8_t Flag74_,
                                                 std::uint8_t Flag75_) {
    return Construct<TPolygon_mesh_>(*this, kPolygonMesh, LW, LTS, Visible(Visibility_), Extr, P1_,
                                     VertexList_, Flag70_, Flag71_, Flag72_, Flag73_, Flag74_, Flag75_);
}

// Follows AddText with three extra doubles, Flag42_ to Flag44_, between XScale_ and ObliqueAngle_.
// Empty text is not filtered out here: the entity is created all the same.
TMText_* TCAD_EntityList::AddMText(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                   const TPoint3D& Extr, double Thickness_, double Rotation_,
                                   const TPoint3D& StartPoint_, const TPoint3D& AlignmentPoint_,
                                   const QString& TextString_, const QString& TextStyle_, double TextHeight_,
                                   double XScale_, double Flag42_, double Flag43_, double Flag44_,
                                   double ObliqueAngle_, std::int32_t Flag71_, std::int32_t Hor_Align,
                                   std::int32_t Flag73_) {
    return Construct<TMText_>(*this, kMText, LW, LTS, Visible(Visibility_), Extr, Thickness_, Rotation_,
                              StartPoint_, AlignmentPoint_, TextString_, TextStyle_, TextHeight_, XScale_,
                              Flag42_, Flag43_, Flag44_, ObliqueAngle_, Byte(Flag71_), Byte(Hor_Align),
                              Byte(Flag73_));
}

// Takes the same arguments as AddLine and differs from it only in class and kind byte.
TRay_* TCAD_EntityList::AddRay(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                               const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_,
                               const TPoint3D& P2_) {
    return Construct<TRay_>(*this, kRay, LW, LineTypeScale_, Visible(Visibility_), Extrusion_, Thickness_,
                            P1_, P2_);
}

// Degree and flag change places: the parameters end with flag then degree, the class wants degree
// then flag. Both are integers, so leaving them in parameter order would still convert implicitly.
TSpline_* TCAD_EntityList::AddSpline(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                     const TPoint3D& Extr, const TPoint3D& P3_, const TPoint3D& P4_,
                                     std::uint8_t SplineFlag_, std::int32_t Degree_) {
    return Construct<TSpline_>(*this, kSpline, LW, LTS, Visible(Visibility_), Extr, P3_, P4_, Degree_,
                               SplineFlag_);
}

// The variant that does the work; the overload taking a point list converts its points and ends
// here.
TPolyline_* TCAD_EntityList::AddPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                         const TPoint3D& Extr, const TPoint3D& P1_, double Thickness_,
                                         const TVertexList* VertexList_, double StartWidth_, double EndWidth_,
                                         std::uint8_t Flag70_) {
    return Construct<TPolyline_>(*this, kPolyline, LW, LTS, Visible(Visibility_), Extr, P1_, Thickness_,
                                 VertexList_, StartWidth_, EndWidth_, Flag70_);
}

// Convenience overload for plain points. Three points give a list of three vertices in the same
// order; an empty point list gives an empty vertex list, not a null pointer.
TPolyline_* TCAD_EntityList::AddPolyLine(std::uint8_t LW, double LTS, std::uint8_t Visibility_,
                                         const TPoint3D& Extr, const TPoint3D& P1_, double Thickness_,
                                         const TPoint3DList& Points_, double StartWidth_, double EndWidth_,
                                         std::uint8_t Flag70_) {
    // Lives on the stack and is destroyed when this function returns, so TPolyline_ must take what
    // it needs from it during construction and must not keep the pointer.
    TVertexList vertices;
    for (const TPoint3D& p : Points_) {
        auto vertex = std::make_unique<TPXVertex>();
        // Only the position is set; the other vertex data keep the defaults of TPXVertex, and the
        // start and end widths reach the polyline as separate arguments.
        vertex->P = p;
        vertices.Items().push_back(std::move(vertex));
    }
    // Passing the address selects the vertex list overload. The write bracket opens only inside
    // that call, after the conversion is complete.
    return AddPolyLine(LW, LTS, Visibility_, Extr, P1_, Thickness_, &vertices, StartWidth_, EndWidth_,
                       Flag70_);
}

// Returns nullptr when creation or adding raises a standard exception, so the caller must test the
// result. The segment count and radii are not checked before the class sees them.
TRoundArrow_* TCAD_EntityList::AddRoundArrow(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_,
                                             const TPoint3D& Extr, std::int32_t ASegments, double AStartAngle,
                                             double AEndAngle, double ARadius, double ARadiusSchaft,
                                             double ARadiusSpitze, double ALengthSpitze,
                                             const TPoint3D& P1_) {
    return ConstructOrNone<TRoundArrow_>(*this, kRoundArrow, LW, LineTypeScale, Visible(Visibility_), Extr,
                                         ASegments, AStartAngle, AEndAngle, ARadius, ARadiusSchaft,
                                         ARadiusSpitze, ALengthSpitze, P1_);
}

// The result can be null, as with AddRoundArrow. The four measures are all doubles, so only their
// position tells them apart: lengths 5 (shaft) and 2 (tip) with radii 0.5 and 1 reach the class as
// 5, 0.5, 1, 2.
TArrow_* TCAD_EntityList::AddArrow(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_,
                                   const TPoint3D& Extr, std::int32_t ASegments, double ARadiusSchaft,
                                   double ARadiusSpitze, double ALengthSpitze, double ALengthSchaft,
                                   const TPoint3D& P1_) {
    // The class takes the shaft length second.
    return ConstructOrNone<TArrow_>(*this, kArrow, LW, LineTypeScale, Visible(Visibility_), Extr, ASegments,
                                    ALengthSchaft, ARadiusSchaft, ARadiusSpitze, ALengthSpitze, P1_);
}

// Has no extrusion parameter and passes the Z axis instead. The attenuation values are floats in a
// row, with the constant one after the spot values, not beside the other two. A failure gives
// nullptr.
TLight_* TCAD_EntityList::AddLight(std::uint8_t LW, double LineTypeScale, std::uint8_t Visibility_,
                                   const TPoint3D& P1_, bool AShining, float ALinearAttenuation,
                                   float AQuadraticAttenuation, float ASpotCutOff, float ASpotExponent,
                                   float AConstAttenuation, TColor ASpecular, TColor ADiffuse,
                                   TColor AAmbient, TLightStyle ALightStyle, const TPoint3D& ASpotDirection) {
    return ConstructOrNone<TLight_>(*this, kLight, LW, LineTypeScale, Visible(Visibility_), ZAxis3D, P1_,
                                    AShining, ALinearAttenuation, AQuadraticAttenuation, ASpotCutOff,
                                    ASpotExponent, AConstAttenuation, ASpecular, ADiffuse, AAmbient,
                                    ALightStyle, ASpotDirection);
}

// Hands over only visibility and position ahead of the common tail, without LW or line type scale.
// The result is typed as the base class, so a caller needing TLensFlare_ members has to cast.
TCAD_Entity* TCAD_EntityList::AddLensflare(std::uint8_t Visibility_, const TPoint3D& Position_) {
    return Construct<TLensFlare_>(*this, kLensFlare, Visible(Visibility_), Position_);
}

THatch_* TCAD_EntityList::AddHatch(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                   const TPoint3D& Extrusion_, const QString& Namestr, double Angle_,
                                   const TPoint3D& P1_, std::uint8_t Solidfill_) {
    // The hatch takes the current values in the middle of its arguments.
    WriteScope bracket(*this);
    // The snapshot is still taken as a whole, but its fields are then placed by hand: colour,
    // layer, line type and list after the extrusion, kind and handle at the end. Make can only
    // append them as one block.
    const CurrentValues c(*this);
    return Adopt(*this, std::make_unique<THatch_>(LW, LineTypeScale_, Visible(Visibility_), Extrusion_,
                                                  c.ColIndex, c.LayerID, c.LinetypeID, this, Namestr, Angle_,
                                                  P1_, Solidfill_, kHatch, c.Handle));
}

// The definition point of the dimension line goes first, then the two measured points. The line
// angle is set to 0 inside the lambda, so it is in place before the single notification and before
// the list receives the dimension.
TDimensionLinear_* TCAD_EntityList::AddDimensionLinear(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                                       const TPoint3D& P2_) {
    return ConstructDimension<TDimensionLinear_>(*this, kDimensionLinear, [&](TDimensionLinear_& d) {
        d.StoreDefPoints(LineDefPoint_, P1_, P2_);
        d.SetAngleLines(0);
    });
}

// The numbering shifts by one: the parameter P3_ is stored as the class's P4, since LineDefPoint_,
// P1_ and P2_ already fill the three points of StoreDefPoints. The arc point follows separately,
// and all five are set before the notification.
TDimensionAngular_* TCAD_EntityList::AddDimensionAngular(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                                         const TPoint3D& P2_, const TPoint3D& P3_,
                                                         const TPoint3D& ArcDefPoint) {
    return ConstructDimension<TDimensionAngular_>(*this, kDimensionLinear, [&](TDimensionAngular_& d) {
        d.StoreDefPoints(LineDefPoint_, P1_, P2_);
        d.StoreP4(P3_);
        d.SetAcrDefPoint(ArcDefPoint);
    });
}

// Differs from the linear dimension in taking no line angle; instead the text midpoint is
// explicitly stored as the origin, again before the notification.
TDimensionAligned_* TCAD_EntityList::AddDimensionAligned(const TPoint3D& LineDefPoint_, const TPoint3D& P1_,
                                                         const TPoint3D& P2_) {
    return ConstructDimension<TDimensionAligned_>(*this, kDimensionAligned, [&](TDimensionAligned_& d) {
        d.StoreDefPoints(LineDefPoint_, P1_, P2_);
        d.StoreTextMidPoint(TPoint3D{0, 0, 0});
    });
}

TViewport_* TCAD_EntityList::AddViewport(double LineTypeScale_, std::uint8_t Visibility_,
                                         const TPoint3D& Extrusion_, const QString& name) {
    // The viewport takes its name before the list.
    WriteScope bracket(*this);
    // Used field by field because the name sits between the line type and the list, in the middle
    // of the block that Make would append without a break.
    const CurrentValues c(*this);
    return Adopt(*this, std::make_unique<TViewport_>(std::uint8_t(1), LineTypeScale_, Visible(Visibility_),
                                                     Extrusion_, c.ColIndex, c.LayerID, c.LinetypeID, name,
                                                     this, kViewport, c.Handle));
}

TPlane_* TCAD_EntityList::AddPlane(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                   const TPoint3D& Extrusion_, double Thickness_, double Angle_,
                                   const TPoint3D& P1_) {
    return Construct<TPlane_>(*this, kPlane, LW, LineTypeScale_, Visible(Visibility_), Extrusion_, Thickness_,
                              Angle_, P1_);
}

// Takes neither LW nor line type scale from the caller and passes fixed values for both. A radius
// of zero or below is not refused here.
TSphere_* TCAD_EntityList::AddSphere(std::uint8_t Visibility_, const TPoint3D& Extrusion_,
                                     const TPoint3D& P1_, double Radius_) {
    // The sphere takes the current colour and layer but no line type.
    WriteScope bracket(*this);
    // Also reads the current line type, which is then left unused: the constructor tail goes from
    // layer straight to the list, and that gap is why Make does not fit.
    const CurrentValues c(*this);
    return Adopt(*this,
                 std::make_unique<TSphere_>(std::uint8_t(1), 1.0, Visible(Visibility_), Extrusion_, P1_, 32,
                                            Radius_, c.ColIndex, c.LayerID, this, kSphere, c.Handle));
}

// Has the same argument list as AddLine and AddRay, so a caller picking the wrong one of the three
// gets no compile error from its arguments.
TXLine_* TCAD_EntityList::AddXLine(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                   const TPoint3D& Extrusion_, double Thickness_, const TPoint3D& P1_,
                                   const TPoint3D& P2_) {
    return Construct<TXLine_>(*this, kXLine, LW, LineTypeScale_, Visible(Visibility_), Extrusion_, Thickness_,
                              P1_, P2_);
}

// Sets up the leader without any points, so these have to be supplied through the returned pointer
// after it has already been added to the list.
TLeader_* TCAD_EntityList::AddLeader(double LineTypeScale_, std::uint8_t Visibility_, const TPoint3D& Extrusion_) {
    return Construct<TLeader_>(*this, kLeader, std::uint8_t(1), LineTypeScale_, Visible(Visibility_), Extrusion_);
}

TLWCircle_* TCAD_EntityList::AddLWCircle(const TPoint3D& Extrusion_, const TPoint3D& P1_, double Radius_) {
    return Construct<TLWCircle_>(*this, kLWCircle, std::uint8_t(1), 1.0, true, Extrusion_, 0.0, 0.0, P1_,
                                 Radius_);
}

// The same fixed values as AddLWCircle, with the inner radius added last. Outer and inner radius
// are neighbouring doubles and are not compared, so the caller has to keep their order.
TDisc_* TCAD_EntityList::AddDisc(const TPoint3D& Extrusion_, const TPoint3D& P1_, double Radius_,
                                 double InnerRadius_) {
    return Construct<TDisc_>(*this, kDisc, std::uint8_t(1), 1.0, true, Extrusion_, 0.0, 0.0, P1_, Radius_,
                             InnerRadius_);
}
