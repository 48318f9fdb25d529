// A document registers every entity kind itself: copies and the XML reader keep POINT, LINE, CIRCLE and
// ELLIPSE without any registration by the caller.
#include "cad/entities/EntityKinds.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CADIntersections.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Point_.h"
#include "cad/entities/XmlTree.h"

#include <gtest/gtest.h>

#include <thread>
#include <typeindex>
#include <vector>

namespace {
// The kind codes of point, line, circle and ellipse. The position matters, since entry i is
// compared with entity i of a list, and the same codes are passed as the next-to-last constructor
// argument in FillFourKinds.
const std::vector<std::uint8_t> Kinds = {1, 2, 3, 8};

// One entity of each kind in the list, in the order of Kinds.
void FillFourKinds(TCAD_EntityList* list) {
    // Each entity is given the list as its owner and is then moved into that same list. Colour
    // index 7 is common to all four, so ExpectFourKinds can check one value.
    list->AddEntity(std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{1, 2, 3}, 7, 0, 0, list,
                                              1, QString()));
    list->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0}, TPoint3D{4, 5, 0},
                                             7, 0, 0, list, 2, QString()));
    list->AddEntity(std::make_unique<TCircle_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{6, 0, 0}, 2.5, 7, 0, 0,
                                               list, 3, QString()));
    list->AddEntity(std::make_unique<TEllipse_>(1, 1.0, true, ZAxis3D, 0, 0, 1.5, TPoint3D{9, 0, 0},
                                                TPoint3D{3, 0, 0}, 0.5, 7, 0, 0, list, 8, QString()));
}

// One entity of each kind, in order, with the colour index of FillFourKinds.
void ExpectFourKinds(const TCAD_EntityList* list) {
    // A failing ASSERT leaves only this helper, not the calling test. The null and count checks
    // come first because the loop indexes the list.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), int(Kinds.size()));
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        const TCAD_Entity* entity = list->GetItem(int(i));
        EXPECT_EQ(entity->EntityKind(), Kinds[i]) << i;
        EXPECT_EQ(entity->ColIndex(), 7) << i;
    }
}

// The geometry of FillFourKinds (copies carry it; the XML form of these kinds holds the base fields only).
void ExpectFourGeometries(const TCAD_EntityList* list) {
    ASSERT_EQ(list->Count(), int(Kinds.size()));
    EXPECT_EQ(static_cast<const TPoint_*>(list->GetItem(0))->P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(static_cast<const TLine_*>(list->GetItem(1))->P2(), (TPoint3D{4, 5, 0}));
    EXPECT_EQ(static_cast<const TCircle_*>(list->GetItem(2))->Radius(), 2.5);
    // The ellipse is derived from the arc and the circle, so a dynamic cast is used: a copy made
    // as one of the base classes would give null here.
    const auto* ellipse = dynamic_cast<const TEllipse_*>(list->GetItem(3));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->P2(), (TPoint3D{3, 0, 0}));
    EXPECT_EQ(ellipse->EndAngle(), 1.5);
}

class EntityKindsTest : public testing::Test {
protected:
    // New(true) creates the single floor, group and construction that construction() walks down
    // to.
    void SetUp() override { doc.New(true); }
    TUniversalCADObject* construction() {
        return doc.Floors->Get(0)->ChildList()->Get(0)->ChildList()->Get(0);
    }

    TCAD_Document doc;
};
} // namespace

TEST_F(EntityKindsTest, CopiesOfAConstructionKeepEveryKind) {
    construction()->PrepareEntityList();
    FillFourKinds(construction()->Entities());

    // The first copy stays within the same document and parent list. The second, by Assign,
    // crosses into another document, and both must bring over kinds and geometry.
    TUniversalCADObject* copy = construction()->ParentList()->CopyItem(construction(), true, false, true);
    ExpectFourKinds(copy->Entities());
    ExpectFourGeometries(copy->Entities());

    TCAD_Document other;
    other.New(true);
    TUniversalCADObject* target = other.Floors->Get(0)->ChildList()->Get(0)->ChildList()->Get(0);
    target->Assign(construction(), true, false);
    ExpectFourKinds(target->Entities());
    ExpectFourGeometries(target->Entities());
}

TEST_F(EntityKindsTest, TheXMLFormOfAnEntityListReadsBackComplete) {
    TCAD_EntityList list(&doc, eltStandard);
    FillFourKinds(&list);
    XmlDocument out;
    ASSERT_TRUE(list.SaveToXML(out.CreateDocumentElement("r"), "FEntityList"));

    XmlDocument in;
    // The list passes through serialised data and a second document, so nothing can be read from
    // the nodes that were written.
    ASSERT_TRUE(in.LoadFromData(out.SaveToData()));
    TCAD_EntityList back(&doc, eltStandard);
    // The list was saved as the only element below the root "r", so it is the root's first child.
    ASSERT_TRUE(back.LoadFromXML(in.DocumentElement()->Child(0)));
    ExpectFourKinds(&back);
    for (int i = 0; i < back.Count(); ++i)
        EXPECT_EQ(back.GetItem(i)->Entityhandle(), list.GetItem(i)->Entityhandle()) << i;
}

TEST_F(EntityKindsTest, ClassChainsRunToTheBaseAndRepeatedCallsChangeNothing) {
    // The fixture's document exists before the threads start, and four of them then register the
    // kinds at the same time. The chains below must still list each class once.
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(RegisterEntityKinds);
    // All threads are joined before the chains are read, so no registration is still running.
    for (std::thread& t : threads)
        t.join();
    // A chain starts with the class itself and climbs to the topmost registered shape: ellipse,
    // arc, circle. The common entity base is not part of it.
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TEllipse_)),
              (std::vector<std::type_index>{typeid(TEllipse_), typeid(TArc_), typeid(TCircle_)}));
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TRay_)),
              (std::vector<std::type_index>{typeid(TRay_), typeid(TLine_)}));
}
