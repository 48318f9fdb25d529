/*
 * Checks the Add methods of TCAD_EntityList, which create an entity, fill it from the caller's
 * arguments and the document's current settings, and put it in the list. Two tables pair a
 * creating call with a check of its particulars, and a loop over each table builds a fresh
 * document and list, then compares kind, visibility, colour, layer, line type and handle before
 * running the check. The remaining tests cover calls that yield null or throw, fallback of the
 * current settings, pending handles and copying of caller data. ConstructorDocument supplies known
 * current values, so the expected numbers in the tables depend on its constructor.
 */
#include "FakeDocument.h"

#include "cad/entities/3DFace_.h"
#include "cad/entities/Arc_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/Attrib_.h"
#include "cad/entities/Circle_.h"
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
#include "cad/scene/GLSceneObject.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A document whose view takes the lights; current colour 5, layer "walls" (id 7) and line type "ByLayer".
class ConstructorDocument : public FakeDocument {
public:
    // The indexes count from zero and the base document already holds one layer, so the appended
    // layer lands at index 1. Entities are then expected to carry its id 7, not the index. Line
    // type index 1 likewise leads to the expected line type id 2. Changing these values breaks the
    // common expectations in both table loops.
    ConstructorDocument() {
        Layers.push_back(std::make_unique<FakeLayer>(7, QStringLiteral("walls")));
        CurrentLayerIndex = 1;
        CurrentLineTypeIndex = 1;
        CurrentColIndexValue = 5;
    }
    // The return value decides the outcome of AddLight: with true the light entity is created,
    // with false the caller gets null. LightWithoutViewIsNone clears ViewPresent to reach the
    // second path.
    bool AddLightSource(TGLLightSource* Light) override {
        if (!ViewPresent) return false;
        Root->AddChild(Light);
        return true;
    }
    // Created by the member initialiser, so a parent node exists before a test can add a light.
    std::unique_ptr<TGLBaseSceneObject> Root = std::make_unique<TGLBaseSceneObject>();
};

const TPoint3D UpAxis{0, 0, 1};
// The coordinates differ from point to point, so a swapped pair of arguments shows up in a
// comparison. D also serves as a direction and as an extrusion that differs from UpAxis, which
// proves that the argument was really passed on.
const TPoint3D A{1, 2, 3}, B{4, 5, 6}, C{7, 8, 9}, D{1, 0, 0};

// Returns the entity as T, or null after recording a non-fatal failure. An ASSERT macro can't be
// used here because it needs a function returning void. The cast also accepts classes derived from
// T, so cases that must exclude a related class add a second cast expecting null.
template <class T> T* As(TCAD_Entity* entity) {
    auto* typed = dynamic_cast<T*>(entity);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// Gives each point a second argument of 0 and keeps the order of the initialiser list, which the
// polyline tests rely on when they read items by index.
TVertexList PointVertices(std::initializer_list<TPoint3D> points) {
    TVertexList list;
    for (const TPoint3D& p : points)
        list.AddPoint(p, 0);
    return list;
}

// One row of the table. The name appears in failure output, and kind is the number that
// EntityKind() must report.
struct ConstructorCase {
    const char* name;
    std::uint8_t kind;
    // Visibility is a parameter because the loop runs each row with 0, 1 and 2, while the other
    // arguments stay fixed inside the lambda.
    std::function<TCAD_Entity*(TCAD_EntityList&, std::uint8_t visibility)> make;
    // Checks the class and what the constructor passes on (its particulars).
    std::function<void(TCAD_Entity*)> check;
};

// The static local gives the lambdas an address that stays valid after they return, and one that a
// check can later compare with the entity's own list. It holds four vertices, a number the mesh
// and polyline rows depend on.
const TVertexList& SharedVertices() {
    static const TVertexList vertices = PointVertices({A, B, C, D});
    return vertices;
}

// Rows use distinct numbers for neighbouring arguments where the check reads them back, so that a
// value landing in the wrong field is noticed. Keep that property when adding a row, and keep kind
// in step with the class.
std::vector<ConstructorCase> ConstructorCases() {
    return {
        {"AddPoint", 1,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddPoint(2.0, v, UpAxis, 0.5, 30, A); },
         [](TCAD_Entity* e) {
             // AddPoint has no line width argument, so the 1 is supplied by the method. The
             // leading 2.0 is the line type scale.
             auto* p = As<TPoint_>(e);
             EXPECT_EQ(p->LineWidth(), 1);
             EXPECT_EQ(p->Angle(), 30);
             EXPECT_EQ(p->LineTypeScale(), 2.0);
         }},
        {"AddLine", 2,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddLine(3, 1, v, UpAxis, 0.5, A, B); },
         [](TCAD_Entity* e) {
             // The first argument is the line width, here 3 so that it can't be confused with the
             // 1 that follows it.
             auto* line = As<TLine_>(e);
             EXPECT_EQ(line->LineWidth(), 3);
             EXPECT_EQ(line->P2(), B);
             EXPECT_EQ(line->Thickness(), 0.5);
         }},
        {"AddCircle", 3,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddCircle(1, 1, v, UpAxis, 0, 0, A, 2.5); },
         [](TCAD_Entity* e) { EXPECT_EQ(As<TCircle_>(e)->Radius(), 2.5); }},
        {"AddArc", 4,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddArc(1, 1, v, UpAxis, 0, 10, 80, A, 2.5); },
         [](TCAD_Entity* e) {
             // The angles 10 and 80 come before the centre and radius. Reading back 80 shows that
             // the end angle wasn't replaced by the start angle.
             auto* arc = As<TArc_>(e);
             EXPECT_EQ(arc->EndAngle(), 80);
             EXPECT_EQ(arc->Radius(), 2.5);
         }},
        {"AddText", 5,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // Of the trailing numbers, 2.5 must arrive as the text height and 2 as Flag71. Its
             // neighbours are 0 and 1, so a shift by one position fails the check.
             return l.AddText(1, 1, v, UpAxis, 0, 0, A, B, QStringLiteral("abc"), QStringLiteral("Standard"),
                              2.5, 1, 0, 2, 1, 3);
         },
         [](TCAD_Entity* e) {
             auto* text = As<TText_>(e);
             // Stops the check before the pointer is used. ASSERT leaves only this lambda, so the
             // loop goes on with the next row.
             ASSERT_NE(text, nullptr);
             // The cast above would also let a derived class through, so this one rules out an
             // MText entity.
             EXPECT_EQ(dynamic_cast<TMText_*>(e), nullptr);
             EXPECT_EQ(text->TextStr(), QStringLiteral("abc"));
             EXPECT_EQ(text->TextHeight(), 2.5);
             EXPECT_EQ(text->Flag71(), 2);
         }},
        {"AddAttrib", 6,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.AddAttrib(1, 1, v, UpAxis, 0, 0, A, B, QStringLiteral("val"), QStringLiteral("TAG"), {},
                                2, 1, 0, 0, 0, 0, 0, 0);
         },
         [](TCAD_Entity* e) {
             // The value is passed before the tag, and this pair of comparisons fails if the two
             // strings are exchanged.
             auto* attrib = As<TAttrib_>(e);
             EXPECT_EQ(attrib->TagStr(), QStringLiteral("TAG"));
             EXPECT_EQ(attrib->TextStr(), QStringLiteral("val"));
         }},
        {"AddAttdef", 7,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.AddAttdef(1, 1, v, UpAxis, 0, 0, A, B, QStringLiteral("val"), QStringLiteral("TAG"),
                                QStringLiteral("Prompt?"), {}, 2, 1, 0, 0, 0, 0, 0, 0);
         },
         [](TCAD_Entity* e) {
             // Same order as AddAttrib with the prompt following the tag. The class and the kind
             // number differ from those of an attribute.
             auto* attdef = As<TAttdef_>(e);
             EXPECT_EQ(attdef->TagStr(), QStringLiteral("TAG"));
             EXPECT_EQ(attdef->Promptstr(), QStringLiteral("Prompt?"));
         }},
        {"AddEllipse", 8,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.AddEllipse(1, 1, v, UpAxis, 0, 0, 6.28, A, D, 0.4);
         },
         [](TCAD_Entity* e) {
             auto* ellipse = As<TEllipse_>(e);
             EXPECT_EQ(ellipse->Radius(), 0.4) << "the ratio goes to the radius";
             EXPECT_EQ(ellipse->P2(), D);
         }},
        {"AddInsert", 9,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // The scale point is followed by 1.5 and 2.5 for Flag44 and Flag45, then a 0, then 3
             // and 4 for Flag70 and Flag71.
             return l.AddInsert(1, 1, v, UpAxis, 0, 45, QStringLiteral("BLK"), A, TPoint3D{2, 3, 4}, 1.5, 2.5,
                                0, 3, 4);
         },
         [](TCAD_Entity* e) {
             auto* insert = As<TInsert_>(e);
             EXPECT_EQ(insert->BlockName(), QStringLiteral("BLK"));
             EXPECT_EQ(insert->Flag44(), 1.5);
             EXPECT_EQ(insert->Flag45(), 2.5);
             EXPECT_EQ(insert->Flag70(), 3);
             EXPECT_EQ(insert->Flag71(), 4);
         }},
        {"AddLWPolyLine", 12,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // The bulge list has one entry per point. After the lists, 1 goes to Flag70 and 2.5
             // to Flag38.
             return l.AddLWPolyLine(1, 1, v, UpAxis, 0, TPointList{A, B, C}, TBulgeList{0, 0, 0}, 1, 2.5, 0);
         },
         [](TCAD_Entity* e) {
             auto* poly = As<TLWPolyline_>(e);
             EXPECT_EQ(poly->Flag70(), 1);
             EXPECT_EQ(poly->Flag38(), 2.5);
         }},
        {"Add3DFace", 13,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.Add3DFace(1, 1, TPoint3D{0, 1, 0}, v, A, B, C, D, 5);
         },
         [](TCAD_Entity* e) {
             auto* face = As<T3DFace_>(e);
             // Add3DFace and AddSolid take the same four corners, so the check makes sure a face
             // isn't a solid as well.
             EXPECT_EQ(dynamic_cast<TSolid_*>(e), nullptr);
             EXPECT_EQ(face->Extrusion(), (TPoint3D{0, 1, 0})) << "the extrusion comes before the visibility";
             EXPECT_EQ(face->Flag70(), 5);
         }},
        {"AddSolid", 14,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddSolid(1, 1, v, A, B, C, D, UpAxis, 4); },
         [](TCAD_Entity* e) { EXPECT_EQ(As<TSolid_>(e)->Thickness(), 4); }},
        {"AddPolyFace_mesh", 15,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // 0x140 is 0x100 + 0x40. Keeping the low byte drops 0x100 and leaves the 0x40
             // expected in Flag70. The counts 3 and 1 together match the four shared vertices.
             return l.AddPolyFace_mesh(1, 1, v, UpAxis, &SharedVertices(), 0, 0, 0x140, 3, 1);
         },
         [](TCAD_Entity* e) {
             auto* mesh = As<TPolyface_mesh_>(e);
             EXPECT_EQ(mesh->Flag70(), 0x40) << "only the low byte";
             EXPECT_EQ(mesh->PointCount(), 3);
             EXPECT_EQ(mesh->FaceCount(), 1);
         }},
        {"AddPolygon_mesh", 16,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // A 2 by 2 mesh matches the four shared vertices, and the two sizes are read back
             // from Flag71 and Flag72.
             return l.AddPolygon_mesh(1, 1, v, UpAxis, A, &SharedVertices(), 0, 2, 2, 0, 0, 0);
         },
         [](TCAD_Entity* e) {
             auto* mesh = As<TPolygon_mesh_>(e);
             EXPECT_EQ(mesh->Flag71, 2);
             EXPECT_EQ(mesh->Flag72, 2);
         }},
        {"AddMText", 17,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // The 1000 is read back through XScale() and the 5 through Flag71(). Both differ from
             // the surrounding ones and zeros.
             return l.AddMText(1, 1, v, UpAxis, 0, 0, A, A, QStringLiteral("abc"), {}, 2.5, 1000, 1, 1, 1, 0,
                               5, 0, 0);
         },
         [](TCAD_Entity* e) {
             auto* mtext = As<TMText_>(e);
             EXPECT_EQ(mtext->Flag71(), 5);
             EXPECT_EQ(mtext->XScale(), 1000);
         }},
        {"AddRay", 18, [](TCAD_EntityList& l, std::uint8_t v) { return l.AddRay(1, 1, v, UpAxis, 0, A, D); },
         [](TCAD_Entity* e) { As<TRay_>(e); }},
        {"AddSpline", 19,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddSpline(1, 1, v, UpAxis, A, B, 1, 3); },
         [](TCAD_Entity* e) {
             auto* spline = As<TSpline_>(e);
             EXPECT_EQ(spline->SplineFlag(), 1);
             EXPECT_EQ(spline->Degree(), 3);
         }},
        {"AddPolyLine (vertices)", 21,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // The 2 after the point is the thickness, and 0.5 and 0.75 are the start and end
             // widths.
             return l.AddPolyLine(1, 1, v, UpAxis, A, 2, &SharedVertices(), 0.5, 0.75, 1);
         },
         [](TCAD_Entity* e) {
             auto* poly = As<TPolyline_>(e);
             EXPECT_EQ(poly->VertexList().Count(), 4);
             // Compares addresses, not contents: the polyline must hold its own list, since the
             // caller stays free to change or destroy the one it passed.
             EXPECT_NE(&poly->VertexList(), &SharedVertices()) << "a copy";
             EXPECT_EQ(poly->StartWidth(), 0.5);
             EXPECT_EQ(poly->EndWidth(), 0.75);
             EXPECT_EQ(poly->Thickness(), 2);
         }},
        {"AddPolyLine (points)", 21,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // This list is local to the lambda and gone by the time the check runs, so the check
             // reads vertices the polyline holds itself.
             TPoint3DList points;
             for (const TPoint3D& p : {A, B, C})
                 points.Add(p);
             return l.AddPolyLine(1, 1, v, UpAxis, A, 0, points, 0, 0, 0);
         },
         [](TCAD_Entity* e) {
             auto* poly = As<TPolyline_>(e);
             // Must be fatal, because the following lines read items 0 to 2 and need three
             // vertices to exist.
             ASSERT_EQ(poly->VertexList().Count(), 3);
             EXPECT_EQ(poly->VertexList().Item(0).P, A);
             EXPECT_EQ(poly->VertexList().Item(1).P, B);
             EXPECT_EQ(poly->VertexList().Item(2).P, C);
             EXPECT_EQ(poly->VertexList().Item(2).Bulge, 0);
         }},
        {"AddRoundArrow", 24,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.AddRoundArrow(1, 1, v, UpAxis, 16, 0, 90, 5, 0.5, 1, 2, A);
         },
         [](TCAD_Entity* e) { EXPECT_EQ(As<TRoundArrow_>(e)->Radius(), 5); }},
        {"AddArrow", 25,
         [](TCAD_EntityList& l, std::uint8_t v) { return l.AddArrow(1, 1, v, UpAxis, 16, 0.5, 1, 2, 8, A); },
         [](TCAD_Entity* e) { EXPECT_EQ(As<TArrow_>(e)->LengthSchaft(), 8); }},
        {"AddLight", 26,
         [](TCAD_EntityList& l, std::uint8_t v) {
             // Succeeds only because the document accepts the light source through AddLightSource.
             // Without a view the same call gives null.
             return l.AddLight(1, 1, v, A, true, 0.5f, 0.25f, 45, 2, 1, 0, 0, 0, lsOmni, TPoint3D{0, 0, -1});
         },
         [](TCAD_Entity* e) { As<TLight_>(e); }},
        {"AddLensflare", 33, [](TCAD_EntityList& l, std::uint8_t v) { return l.AddLensflare(v, A); },
         [](TCAD_Entity* e) { As<TLensFlare_>(e); }},
        {"AddHatch", 20,
         [](TCAD_EntityList& l, std::uint8_t v) {
             return l.AddHatch(2, 1.5, v, D, QStringLiteral("ANSI31"), 0.25, A, 1);
         },
         [](TCAD_Entity* e) {
             auto* hatch = As<THatch_>(e);
             EXPECT_EQ(hatch->Name(), QStringLiteral("ANSI31"));
             EXPECT_TRUE(hatch->SolidFill());
             EXPECT_EQ(hatch->P1(), A);
             EXPECT_EQ(hatch->Angle(), 0.25);
             EXPECT_EQ(hatch->Extrusion(), D);
             // AddHatch takes no thickness, so 0 is the method's own value.
             EXPECT_EQ(hatch->Thickness(), 0);
             // A new hatch starts without paths. It already has its own entity list, though,
             // marked as a hatch list and tied to the same document as the hatch.
             EXPECT_TRUE(hatch->PathListArray().empty());
             EXPECT_EQ(hatch->HatchEntities().ListType(), eltHatchlist);
             EXPECT_EQ(hatch->HatchEntities().Document(), e->Document());
         }},
    };
}

TEST(TypedConstructorsTest, EachMakesItsClassStampedWithTheCurrentValuesAndTheNextHandle) {
    for (const ConstructorCase& c : ConstructorCases()) {
        // Zero means visible and other values mean invisible. Testing 2 as well as 1 shows that
        // the argument is treated as zero or non-zero.
        for (std::uint8_t visibility : {0, 1, 2}) {
            // The cast to int prints the visibility as a number, because an std::uint8_t would be
            // written as a character.
            SCOPED_TRACE(testing::Message() << c.name << " visibility " << int(visibility));
            // Built anew for each run, so the seed, the tables and the list count don't carry over
            // from the previous row.
            ConstructorDocument doc;
            // The handle is the seed written in hexadecimal: 0x2A gives the string "2A", and the
            // seed then moves on to 0x2B. A seed containing a letter tells hexadecimal from
            // decimal, which would read "42".
            doc.Handseed = 0x2A;
            // Declared after the document so that it is destroyed first, as it holds a pointer to
            // the document.
            TCAD_EntityList list{&doc, eltStandard};
            TCAD_Entity* e = c.make(list, visibility);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->EntityKind(), c.kind);
            EXPECT_EQ(e->Visibility(), visibility == 0);
            EXPECT_EQ(e->ColIndex(), 5);
            EXPECT_EQ(e->LayerID(), 7);
            EXPECT_EQ(e->LineTypeID(), 2);
            EXPECT_EQ(e->ParentEntityList(), &list);
            EXPECT_EQ(e->Entityhandle(), QStringLiteral("2A"));
            EXPECT_EQ(doc.Handseed, 0x2B);
            EXPECT_EQ(list.Count(), 1);
            EXPECT_EQ(list.GetItem(0), e);
            // Zero means that write access opened during the call has been closed again.
            EXPECT_EQ(list.accessflag(), 0);
            c.check(e);
        }
    }
}

// Gives each test its own document and list. The member order matters: the list takes the address
// of doc and must be destroyed before it.
class ConstructorTest : public testing::Test {
protected:
    ConstructorDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
};

TEST_F(ConstructorTest, EmptyTextMakesNoTextButEmptyMTextIsAdded) {
    // An invalid index leaves a trace: fetching the current values rewrites it to 0. The later
    // comparison with 0 thus proves that AddText fetched them before giving up on the empty
    // string.
    doc.CurrentLayerIndex = -1;
    EXPECT_EQ(list.AddText(1, 1, 0, UpAxis, 0, 0, A, A, {}, {}, 2, 1, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(list.Count(), 0);
    // The seed is still at its starting value, so the refused text used up no handle.
    EXPECT_EQ(doc.Handseed, 1);
    EXPECT_EQ(list.accessflag(), 0);
    EXPECT_EQ(doc.CurrentLayerIndex, 0) << "the current values were fetched";

    TMText_* mtext = list.AddMText(1, 1, 0, UpAxis, 0, 0, A, A, {}, {}, 2, 1000, 1, 1, 1, 0, 1, 0, 0);
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(mtext->EntityKind(), 17);
    EXPECT_TRUE(mtext->TextStr().isEmpty());
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ConstructorTest, ArrowTakesItsValuesByName) {
    // The order of the four sizes is easy to get wrong: Schaft radius 0.25, Spitze radius 0.75,
    // Spitze length 1.5, Schaft length 6. The lengths come in the reverse order of the radii.
    TArrow_* arrow = list.AddArrow(1, 1, 0, UpAxis, 12, 0.25, 0.75, 1.5, 6, A);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->RadiusSchaft(), 0.25);
    EXPECT_EQ(arrow->RadiusSpitze(), 0.75);
    EXPECT_EQ(arrow->LengthSpitze(), 1.5);
    EXPECT_EQ(arrow->LengthSchaft(), 6);
}

TEST_F(ConstructorTest, MissingCurrentLayerOrLineTypeBecomesTheFirst) {
    // One index is too high and the other negative, which covers both ends of the range. The
    // fallback also writes 0 back into the document, so later entities start from the corrected
    // index.
    doc.CurrentLayerIndex = 5;
    doc.CurrentLineTypeIndex = -1;
    TLine_* line = list.AddLine(1, 1, 0, UpAxis, 0, A, B);
    EXPECT_EQ(doc.CurrentLayerIndex, 0);
    EXPECT_EQ(line->LayerID(), doc.Layers[0]->ID());
    EXPECT_EQ(doc.CurrentLineTypeIndex, 0);
    // The id of the first line type is 1 although its index is 0, so this compares the id and not
    // the index.
    EXPECT_EQ(line->LineTypeID(), 1);

    // With empty tables the entity gets layer and line type 0.
    doc.Layers.clear();
    doc.LineTypes.clear();
    line = list.AddLine(1, 1, 0, UpAxis, 0, A, B);
    EXPECT_EQ(line->LayerID(), 0);
    EXPECT_EQ(line->LineTypeID(), 0);
}

TEST_F(ConstructorTest, PendingHandleIsTakenInsteadOfTheSeed) {
    // A pending handle is used as it stands, and the seed keeps its value 1 for the next entity
    // without one.
    doc.PendingHandleValue = QStringLiteral("FF");
    EXPECT_EQ(list.AddCircle(1, 1, 0, UpAxis, 0, 0, A, 1)->Entityhandle(), QStringLiteral("FF"));
    EXPECT_EQ(doc.Handseed, 1);
}

TEST_F(ConstructorTest, LightWithoutViewIsNone) {
    // Makes AddLightSource return false. AddLight must then leave no entity in the list, use up no
    // handle and close its write access.
    doc.ViewPresent = false;
    EXPECT_EQ(list.AddLight(1, 1, 0, A, true, 0, 0, 180, 0, 1, 0, 0, 0, lsOmni, UpAxis), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(doc.Handseed, 1);
    EXPECT_EQ(list.accessflag(), 0);
}

TEST_F(ConstructorTest, PointsFormLeavesTheCallersPointsAndVertexFormTheCallersVertices) {
    TPoint3DList points;
    points.Add(A);
    points.Add(B);
    list.AddPolyLine(1, 1, 0, UpAxis, A, 0, points, 0, 0, 0);
    EXPECT_EQ(points.Count(), 2);

    TVertexList vertices = PointVertices({A, B});
    TPolyline_* poly = list.AddPolyLine(1, 1, 0, UpAxis, A, 0, &vertices, 0, 0, 0);
    // Changing a vertex and then clearing the list tests both the copied values and the copied
    // count. The polyline must still hold two vertices, the first one at A.
    vertices.Item(0).P = C;
    vertices.Clear();
    ASSERT_EQ(poly->VertexList().Count(), 2);
    EXPECT_EQ(poly->VertexList().Item(0).P, A);
}

// The further constructors: their fixed values instead of the caller's visibility and line type.
struct FurtherCase {
    const char* name;
    std::uint8_t kind;
    // Takes no visibility, since a row fixes it in its own call or the method has no such
    // argument.
    std::function<TCAD_Entity*(TCAD_EntityList&)> make;
    // Expected result, not an argument: AddPlane passes 1 and so expects false.
    bool visible;
    // Expected line type id: 2 is the document's current one, while the sphere rows expect 0.
    std::int32_t lineType;
    std::function<void(TCAD_Entity*)> check;
};

std::vector<FurtherCase> FurtherCases() {
    return {
        {"AddViewport", 29, [](TCAD_EntityList& l) { return l.AddViewport(2, 0, D, QStringLiteral("VP")); },
         true, 2,
         [](TCAD_Entity* e) {
             // The caller gives the scale 2, visibility 0 and extrusion D. The line width 1 comes
             // from the method.
             auto* viewport = As<TViewport_>(e);
             EXPECT_EQ(viewport->Name(), QStringLiteral("VP"));
             EXPECT_EQ(viewport->LineWidth(), 1);
             EXPECT_EQ(viewport->LineTypeScale(), 2);
             EXPECT_EQ(viewport->Extrusion(), D);
         }},
        {"AddLeader", 31, [](TCAD_EntityList& l) { return l.AddLeader(2, 0, D); }, true, 2,
         [](TCAD_Entity* e) {
             auto* leader = As<TLeader_>(e);
             EXPECT_EQ(leader->LineWidth(), 1);
             EXPECT_EQ(leader->LineTypeScale(), 2);
             EXPECT_EQ(leader->Extrusion(), D);
         }},
        {"AddPlane", 34, [](TCAD_EntityList& l) { return l.AddPlane(3, 2, 1, D, 0.5, 30, A); }, false, 2,
         [](TCAD_Entity* e) {
             // The first two arguments are line width 3 and line type scale 2. The third, 1, is
             // the visibility, which makes the plane invisible.
             auto* plane = As<TPlane_>(e);
             EXPECT_EQ(plane->LineWidth(), 3);
             EXPECT_EQ(plane->LineTypeScale(), 2);
             EXPECT_EQ(plane->Extrusion(), D);
             EXPECT_EQ(plane->Thickness(), 0.5);
             EXPECT_EQ(plane->Angle(), 30);
             EXPECT_EQ(plane->P1(), A);
         }},
        {"AddSphere", 36, [](TCAD_EntityList& l) { return l.AddSphere(0, UpAxis, A, 2.5); }, true, 0,
         [](TCAD_Entity* e) {
             // AddSphere takes only visibility, extrusion, centre and radius. Width 1, scale 1.0,
             // 32 segments and line type 0 are its own values, so the document's current line type
             // isn't used here.
             auto* sphere = As<TSphere_>(e);
             EXPECT_EQ(sphere->LineWidth(), 1);
             EXPECT_EQ(sphere->LineTypeScale(), 1.0);
             EXPECT_EQ(sphere->Segments(), 32);
             EXPECT_EQ(sphere->Radius(), 2.5);
             EXPECT_EQ(sphere->P1(), A);
         }},
        {"AddSphere (invisible)", 36, [](TCAD_EntityList& l) { return l.AddSphere(4, UpAxis, A, 1); }, false,
         0, [](TCAD_Entity* e) { As<TSphere_>(e); }},
        {"AddXLine", 37,
         [](TCAD_EntityList& l) {
             return l.AddXLine(2, 1, 0, UpAxis, 0.5, A, TPoint3D{0, 3, 4});
         },
         true, 2,
         [](TCAD_Entity* e) {
             auto* xline = As<TXLine_>(e);
             EXPECT_EQ(xline->P1(), A);
             // The direction {0, 3, 4} has length 5, so P2 becomes {0, 0.6, 0.8}. P2 holds the
             // unit direction itself, not a second point on the line, which would be A plus that
             // vector. The tolerance allows for rounding in the division.
             EXPECT_NEAR(xline->P2().x, 0, 1e-12);
             EXPECT_NEAR(xline->P2().y, 0.6, 1e-12) << "the direction is normalised";
             EXPECT_NEAR(xline->P2().z, 0.8, 1e-12);
             EXPECT_EQ(xline->Thickness(), 0.5);
             EXPECT_EQ(xline->LineWidth(), 2);
         }},
        {"AddLWCircle", 38, [](TCAD_EntityList& l) { return l.AddLWCircle(D, A, 2.5); }, true, 2,
         [](TCAD_Entity* e) {
             auto* circle = As<TLWCircle_>(e);
             // Keeps the light circle apart from the disc, which has its own kind 39 and an inner
             // radius.
             EXPECT_EQ(dynamic_cast<TDisc_*>(e), nullptr);
             EXPECT_EQ(circle->LineWidth(), 1);
             EXPECT_EQ(circle->LineTypeScale(), 1.0);
             EXPECT_EQ(circle->Thickness(), 0);
             EXPECT_EQ(circle->Angle(), 0);
             EXPECT_EQ(circle->Extrusion(), D);
             EXPECT_EQ(circle->Radius(), 2.5);
         }},
        {"AddDisc", 39, [](TCAD_EntityList& l) { return l.AddDisc(UpAxis, A, 2.5, 1.5); }, true, 2,
         [](TCAD_Entity* e) {
             // The outer radius 2.5 is passed before the inner radius 1.5.
             auto* disc = As<TDisc_>(e);
             EXPECT_EQ(disc->LineWidth(), 1);
             EXPECT_EQ(disc->LineTypeScale(), 1.0);
             EXPECT_EQ(disc->Thickness(), 0);
             EXPECT_EQ(disc->Angle(), 0);
             EXPECT_EQ(disc->Radius(), 2.5);
             EXPECT_EQ(disc->InnerRadius(), 1.5);
         }},
    };
}

// Runs the same common comparisons as the first table, but takes the expected visibility and line
// type from the row because these methods don't share one rule for them.
TEST(TypedConstructorsTest, FurtherConstructorsMakeTheirClassWithTheirFixedValues) {
    for (const FurtherCase& c : FurtherCases()) {
        SCOPED_TRACE(c.name);
        ConstructorDocument doc;
        doc.Handseed = 0x2A;
        TCAD_EntityList list{&doc, eltStandard};
        TCAD_Entity* e = c.make(list);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->EntityKind(), c.kind);
        EXPECT_EQ(e->Visibility(), c.visible);
        EXPECT_EQ(e->ColIndex(), 5);
        EXPECT_EQ(e->LayerID(), 7);
        EXPECT_EQ(e->LineTypeID(), c.lineType);
        EXPECT_EQ(e->Entityhandle(), QStringLiteral("2A"));
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetItem(0), e);
        EXPECT_EQ(list.accessflag(), 0);
        c.check(e);
    }
}

TEST(TypedConstructorsTest, ARaisingConstructorLeavesTheWriteBracketClosed) {
    // A list without a document makes creation fail, which exercises the error path of the
    // methods. The same list is used throughout, so write access left open by one call would show
    // up in the checks after it.
    TCAD_EntityList orphan{nullptr, eltStandard};
    EXPECT_THROW(orphan.AddLine(1, 1, 0, UpAxis, 0, A, B), EInvalidArgument);
    EXPECT_EQ(orphan.accessflag(), 0);
    // The text is non-empty on purpose, as an empty one makes no entity even with a valid
    // document.
    EXPECT_THROW(orphan.AddText(1, 1, 0, UpAxis, 0, 0, A, A, QStringLiteral("x"), {}, 1, 1, 0, 0, 0, 0),
                 EInvalidArgument);
    EXPECT_EQ(orphan.accessflag(), 0);
    // The arrows and the light swallow the failure.
    EXPECT_EQ(orphan.AddArrow(1, 1, 0, UpAxis, 8, 1, 2, 3, 4, A), nullptr);
    EXPECT_EQ(orphan.AddRoundArrow(1, 1, 0, UpAxis, 8, 0, 90, 5, 1, 2, 3, A), nullptr);
    EXPECT_EQ(orphan.accessflag(), 0);
    EXPECT_THROW(orphan.AddSphere(0, UpAxis, A, 1), EInvalidArgument);
    EXPECT_THROW(orphan.AddDimensionLinear(A, B, C), EInvalidArgument);
    EXPECT_EQ(orphan.accessflag(), 0);
    // Neither the throwing calls nor those returning null may leave an entity behind.
    EXPECT_EQ(orphan.Count(), 0);
}

} // namespace
