/*
 * Checks how an intersection table finds the routine for two entities: the calling class picks a
 * row, and the partner's chain of registered classes, most derived first, is searched in that row.
 * SetUp registers a three-level chain through static calls, while the entries live in the
 * fixture's own table. Counting routines show which entry was chosen, and an explicit "none" entry
 * ends the search just as a routine does. The last test checks the chains of the real curve
 * classes and needs no table.
 */
#include "FakeDocument.h"

#include "cad/entities/CADIntersections.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/Line_.h"

#include <gtest/gtest.h>

namespace {

class ClassA : public TestEntity {
public:
    using TestEntity::TestEntity;
};
class ClassB : public ClassA {
public:
    using ClassA::ClassA;
};
class ClassC : public ClassB {
public:
    using ClassB::ClassB;
};
class Unregistered : public TestEntity {
public:
    using TestEntity::TestEntity;
};
// Serves purely as a row key through typeid. Because self is a ClassA, its calls also show that
// the row follows the type passed in, not the object.
struct Caller {};

class CADIntersectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CADIntersections::RegisterClass<ClassA>(3);
        // The second template argument names the base class and repeats the C++ inheritance;
        // ClassChain follows these links from C through B to A.
        CADIntersections::RegisterClass<ClassB, ClassA>(4);
        CADIntersections::RegisterClass<ClassC, ClassB>(8);
    }
    TIntersectionRoutine Counting(int& calls, TPoint3D point) {
        // The counter is captured by reference, so it must outlive every call of the routine; the
        // point is copied.
        return [&calls, point](TCAD_Entity&, TCAD_Entity&) {
            ++calls;
            return std::vector<TPoint3D>{point};
        };
    }
    FakeDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    ClassC partnerC{&list, 8};
    ClassA self{&list, 3};
    CADIntersections table;
};

} // namespace

TEST_F(CADIntersectionsTest, TheChainRunsMostDerivedFirst) {
    const std::vector<std::type_index> chain = CADIntersections::ClassChain(typeid(ClassC));
    EXPECT_EQ(chain, (std::vector<std::type_index>{typeid(ClassC), typeid(ClassB), typeid(ClassA)}));
    EXPECT_TRUE(CADIntersections::ClassChain(typeid(Unregistered)).empty());
}

TEST_F(CADIntersectionsTest, TheFirstEntryOfThePartnersChainDecides) {
    struct Case {
        const char* name;
        bool routineForA, noneForB, routineForC;
        int callsA, callsC;
    };
    // The search order is C, B, A. In the second case C has no entry and B says "none", so the
    // routine for A is not reached and both counts stay 0.
    const Case cases[] = {
        {"routine for A reaches C", true, false, false, 1, 0},
        {"none for B hides A's routine", true, true, false, 0, 0},
        {"C's own routine first", true, false, true, 0, 1},
        {"no entry at all", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        table.Clear();
        int callsA = 0, callsC = 0;
        if (c.routineForA) table.SetRoutine(typeid(Caller), typeid(ClassA), Counting(callsA, {1, 0, 0}));
        if (c.noneForB) table.SetNone(typeid(Caller), typeid(ClassB));
        if (c.routineForC) table.SetRoutine(typeid(Caller), typeid(ClassC), Counting(callsC, {3, 0, 0}));
        const std::vector<TPoint3D> points = table.Intersect(typeid(Caller), self, partnerC);
        EXPECT_EQ(callsA, c.callsA) << c.name;
        EXPECT_EQ(callsC, c.callsC) << c.name;
        // A counting routine returns one point per call, so the number of points must equal the
        // number of calls.
        EXPECT_EQ(points.size(), std::size_t(c.callsA + c.callsC)) << c.name;
    }
}

TEST_F(CADIntersectionsTest, RowsBelongToTheirCallerClassAndUnregisteredPartnersGetNothing) {
    int calls = 0;
    table.SetRoutine(typeid(ClassA), typeid(ClassA), Counting(calls, {1, 0, 0}));
    EXPECT_EQ(table.Lookup(typeid(ClassB), partnerC), nullptr); // no fallback to the caller's base
    EXPECT_NE(table.Lookup(typeid(ClassA), partnerC), nullptr);
    Unregistered stranger(&list, 9);
    EXPECT_TRUE(table.Intersect(typeid(ClassA), self, stranger).empty());
    EXPECT_EQ(calls, 0);
}

TEST(CADIntersectionsClasses, TheCurvesRegisterMostDerivedFirst) {
    // Here the most derived class registers first, the reverse of SetUp, and the chain read
    // afterwards must still be complete.
    TEllipse_::RegisterEntityKind();
    TArc_::RegisterEntityKind();
    TCircle_::RegisterEntityKind();
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TEllipse_)),
              (std::vector<std::type_index>{typeid(TEllipse_), typeid(TArc_), typeid(TCircle_)}));
    TLine_::RegisterEntityKind();
    TRay_::RegisterEntityKind();
    EXPECT_EQ(CADIntersections::ClassChain(typeid(TRay_)),
              (std::vector<std::type_index>{typeid(TRay_), typeid(TLine_)}));
}
