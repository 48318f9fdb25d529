/*
 * Exercises the object tree behind TUniversalList: lists hold objects, and an object can hold a
 * child list, a property list, short properties and references. The tests build small trees by
 * hand through NewItem and PrepareChildList, run one operation and compare names, IDs or counts,
 * so expected strings follow directly from insertion order. Three groups cover the tree itself,
 * its status and change tracking, and the merging, searching and copying between trees. Messages
 * the store shows are read back through lastText() and dialogs, which come from StoreTest. Helpers
 * shared by several tests are namesOf and buildChain.
 */
#include "StoreTestSupport.h"

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <random>

namespace {

class UniversalListTest : public StoreTest {};

// Joins the names of the list's direct entries without a separator, so a whole order can be
// compared as one string. Child lists are not entered.
QString namesOf(const TUniversalList& list) {
    QString names;
    for (int i = 0; i < list.Count(); ++i)
        names += list.Get(i)->Name();
    return names;
}

// Pins the rule for the next free ID: look at the objects with the highest ID2 in the tree, take
// the smallest ID among them and go one lower.
TEST_F(UniversalListTest, FindNextFreeIDCases) {
    struct Case {
        std::vector<std::pair<int32_t, uint8_t>> ids;
        int32_t id;
        uint8_t id2;
    };
    // With ID2 0 the search starts from -1, so positive IDs 5 and 7 still give -2. In the fifth
    // row ID2 1 is the highest, so -10 is ignored and the smaller of 12 and 30 gives 11. The last
    // row has reached the lower limit, so the ID starts again at -1 and ID2 rises to 1.
    const std::vector<Case> cases = {
        {{}, -2, 0},
        {{{5, 0}, {7, 0}}, -2, 0},
        {{{5, 0}, {-2, 0}}, -3, 0},
        {{{-10, 0}, {-4, 0}}, -11, 0},
        {{{-10, 0}, {12, 1}, {30, 1}}, 11, 1},
        {{{-2147483646, 0}}, -1, 1},
    };
    for (const Case& c : cases) {
        TUniversalList list;
        // The tested IDs sit one level below this object, so the search on the top list has to
        // descend. Its own ID 1 with ID2 0 never wins over the start value -1.
        TUniversalObject* parent = list.NewItem(1, 0, 1, QStringLiteral("top"));
        for (const auto& [id, id2] : c.ids)
            parent->PrepareChildList()->NewItem(id, id2, 1, QString());
        int32_t id = 0;
        uint8_t id2 = 0;
        list.FindNextFreeID(id, id2);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(id2, c.id2);
    }
    TUniversalList list;
    // A null first argument asks for an automatic ID. The second item must see the first, which
    // moves it from -2 to -3.
    TUniversalObject* first = list.NewItem(nullptr, 1, QStringLiteral("a"));
    TUniversalObject* second = list.NewItem(nullptr, 1, QStringLiteral("b"));
    EXPECT_EQ(first->ID(), -2);
    EXPECT_EQ(second->ID(), -3);
    // Type IDs are searched separately: both objects have type 1, so the first free one is still
    // -2, although that value is already in use as an object ID.
    EXPECT_EQ(list.FindNextFreeTypID(), -2);
}

// The next free ID the top list keeps between searches is the one a fresh walk of the tree gives, through
// automatic IDs in two trees in turn, ID changes (also to the smallest ID and to a higher ID2), deletions,
// moves, copies and cleared child lists.
TEST_F(UniversalListTest, KeptNextFreeIDFollowsEveryChange) {
    // Reference calculation without any kept state. A higher ID2 replaces the running minimum
    // outright, even by a larger ID; an equal ID2 lowers it. That makes the result independent of
    // the visiting order, except that -1 counts as a starting minimum for ID2 0.
    auto walked = [](const TUniversalList& list) {
        int32_t id = -1;
        uint8_t id2 = 0;
        list.ForEachObject([&](TUniversalObject& o) {
            if (o.ID2() == id2)
                id = std::min(id, o.ID());
            else if (o.ID2() > id2) {
                id = o.ID();
                id2 = o.ID2();
            }
        });
        return id == -2147483646 ? std::pair<int32_t, uint8_t>(-1, uint8_t(id2 + 1))
                                 : std::pair<int32_t, uint8_t>(id - 1, id2);
    };
    auto kept = [](const TUniversalList& list) {
        std::pair<int32_t, uint8_t> next;
        list.FindNextFreeID(next.first, next.second);
        return next;
    };
    // Two trees are changed in turn so that a kept value leaking from one top list into the other
    // would show up.
    TUniversalList trees[2];
    // Plain pointers into the trees, used for random picks. They dangle once their object is
    // destroyed, so the branches that delete or clear rebuild the vector from a walk of the tree.
    std::vector<TUniversalObject*> objects[2];
    // The fixed seed makes a failing step number reproducible.
    std::mt19937 random(124);
    auto pick = [&](int t) { return objects[t][random() % objects[t].size()]; };
    for (int step = 0; step < 4000; ++step) {
        const int t = step % 2;
        TUniversalList& tree = trees[t];
        std::vector<TUniversalObject*>& all = objects[t];
        // An empty tree forces operation 0, because pick() takes a remainder by the vector's size
        // and must not run on an empty one.
        const unsigned op = all.empty() ? 0 : random() % 10;
        if (op <= 3) {
            // The new item may land in a deep child list, but the automatic ID is always requested
            // from the tree's top list, passed as the first argument.
            TUniversalList* into = all.empty() || op == 0 ? &tree : pick(t)->PrepareChildList();
            all.push_back(into->NewItem(&tree, 1, QString()));
        } else if (op == 4) {
            TUniversalObject* o = pick(t);
            // One time in three the ID becomes walked().first + 1, normally the smallest one in
            // use, which creates a duplicate minimum. Otherwise it falls between -100 and 99, so
            // it can raise the minimum as well as lower it.
            o->SetID(random() % 3 == 0 ? walked(tree).first + 1 : int32_t(random() % 200) - 100);
        } else if (op == 5) {
            // ID2 moves within 0 to 2 in both directions, so the object that set the highest ID2
            // can also drop back and force the next free ID to be found among others.
            pick(t)->SetID2(uint8_t(random() % 3));
        } else if (op == 6 && tree.Count() > 1) {
            TUniversalObject* o = pick(t);
            o->Delete();
            // Deleting takes the subtree along, so other collected pointers may be gone too;
            // dropping just this one would not be enough.
            all.clear();
            tree.ForEachObject([&](TUniversalObject& x) { all.push_back(&x); });
        } else if (op == 7) {
            TUniversalObject* o = pick(t);
            TUniversalObject* target = pick(t);
            // An object must not be moved below itself, so the target is skipped when it is the
            // object or when IsObjectOneChild links the two.
            if (o != target && !target->IsObjectOneChild(o))
                o->ParentList()->MoveObjectIntoOtherChildList(o, target->PrepareChildList());
        } else if (op == 8) {
            all.push_back(tree.CopyItem(pick(t), false, false, 0));
        } else {
            TUniversalObject* o = pick(t);
            if (o->ChildList()) o->ChildList()->Clear();
            all.clear();
            tree.ForEachObject([&](TUniversalObject& x) { all.push_back(&x); });
        }
        ASSERT_EQ(kept(tree), walked(tree)) << "step " << step;
        // The tree that was not touched in this step is checked as well.
        ASSERT_EQ(kept(trees[1 - t]), walked(trees[1 - t])) << "step " << step;
    }
}

// Reserving gives nothing for a count below 1 and nothing while the room is there, else exactly the room
// asked for; adding to a full list then grows by the store's step. Alike for the object, property and number
// lists.
template <class List, class Add> void expectReserveAndGrowth(List& list, Add add) {
    // The list must arrive empty and without any reserved room, since the first checks expect a
    // refusal for 0 and a capacity of 0.
    EXPECT_FALSE(list.ReserveCapacity(0));
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_TRUE(list.ReserveCapacity(5));
    EXPECT_EQ(list.Capacity(), 5);
    for (int i = 0; i < 3; ++i)
        add(list, i);
    // Three of five places are taken, so two more fit: the call succeeds and the capacity stays 5.
    EXPECT_TRUE(list.ReserveCapacity(2));
    EXPECT_EQ(list.Capacity(), 5);
    // Three more than the three present need six places, and exactly six are provided, with no
    // rounding up to the growth step.
    EXPECT_TRUE(list.ReserveCapacity(3));
    EXPECT_EQ(list.Capacity(), 6);
    for (int i = 3; i < 6; ++i)
        add(list, i);
    EXPECT_EQ(list.Capacity(), 6);
    // The seventh entry meets a full list of six and takes the capacity to 10, four more at once.
    add(list, 6);
    EXPECT_EQ(list.Capacity(), 10);
}

TEST_F(UniversalListTest, ListsReserveAndGrowAlike) {
    TUniversalList objects;
    // IDs run downward from -1 and names carry the index, so entries stay distinct while the list
    // fills.
    expectReserveAndGrowth(
        objects, [](TUniversalList& l, int i) { l.NewItem(-1 - i, 0, 1, QStringLiteral("o%1").arg(i)); });
    TPropertyList props;
    expectReserveAndGrowth(
        props, [](TPropertyList& l, int i) { l.NewItem(-1 - i, QStringLiteral("p%1").arg(i), pkBoolean); });
    TIntegerDoubleList pairs;
    expectReserveAndGrowth(pairs, [](TIntegerDoubleList& l, int i) { l.NewItem(i, 0.5 * i); });
    TIntegerList2D rows(2);
    expectReserveAndGrowth(rows, [](TIntegerList2D& l, int) { l.NewItem(); });
}

TEST_F(UniversalListTest, InsertAtCountAppendsAndBeyondIsRefused) {
    TUniversalList list;
    list.NewItem(1, 0, 0, QStringLiteral("A"));
    list.NewItem(2, 0, 0, QStringLiteral("B"));
    // Index 2 equals the count and appends, giving ABC. Index 0 then shifts everything to DABC.
    // With four entries the highest accepted index is 4, so 5 is refused and E never appears.
    EXPECT_TRUE(
        list.Insert(2, std::make_unique<TUniversalObject>(3, 0, 0, 0, 0, QStringLiteral("C"), nullptr)));
    EXPECT_TRUE(
        list.Insert(0, std::make_unique<TUniversalObject>(4, 0, 0, 0, 0, QStringLiteral("D"), nullptr)));
    EXPECT_FALSE(
        list.Insert(5, std::make_unique<TUniversalObject>(5, 0, 0, 0, 0, QStringLiteral("E"), nullptr)));
    EXPECT_EQ(namesOf(list), QStringLiteral("DABC"));
    // The insertion at the front moved this entry from 1 to 2, so the index lookup must reflect
    // the shift. The next check shows that an object handed over as a unique_ptr gets the list as
    // its parent list.
    EXPECT_EQ(list.IndexOfObject(list.Get(2)), 2);
    EXPECT_EQ(list.Get(3)->ParentList(), &list);
}

TEST_F(UniversalListTest, GetOutsideTheRangeShowsTheIndexMessage) {
    TUniversalList list;
    list.NewItem(1, 0, 0, QString());
    list.NewItem(2, 0, 0, QString());
    // While messages are enabled, a bad index shows an error and returns null. The text names the
    // requested index and the highest valid one, count minus one, here 1.
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(
        lastText(),
        QStringLiteral(
            "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: -1, Maximal möglicher Wert: 1"));
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(
        lastText(),
        QStringLiteral(
            "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 2, Maximal möglicher Wert: 1"));
    ASSERT_EQ(dialogs->asked().size(), 2u);
    EXPECT_EQ(dialogs->asked()[0].kind, platform::MessageKind::Error);
    // This switch is global and decides how a bad index is reported: turned off, the same call
    // throws instead of showing a message. It is flipped last because the checks above depend on
    // the message.
    UniShowIndexErrorMessages = false;
    EXPECT_THROW(list.Get(2), EUniListIndexError);
}

TEST_F(UniversalListTest, UniqueNames) {
    TUniversalList list;
    list.NewItem(1, 0, 0, QStringLiteral("Rail"));
    list.NewItem(2, 0, 0, QStringLiteral("Rail1"));
    // Numbers are appended from 1 upward until the name is free: Rail and Rail1 are taken, so the
    // result is Rail2. A free name comes back unchanged, and an empty one stays empty without a
    // number.
    EXPECT_EQ(list.FindName_AlsEindeutig(QStringLiteral("Rail"), false, false, false),
              QStringLiteral("Rail2"));
    EXPECT_EQ(list.FindName_AlsEindeutig(QStringLiteral("Bolt"), false, false, false),
              QStringLiteral("Bolt"));
    EXPECT_EQ(list.FindName_AlsEindeutig(QString(), false, false, false), QString());
    TUniversalList other;
    other.NewItem(1, 0, 0, QStringLiteral("Rail"));
    EXPECT_EQ(other.FindName_AlsEindeutig(QStringLiteral("Rail"), false, false, true),
              QStringLiteral("Rail1"));
    // Here rail collides with the existing Rail despite the different case, and the number is
    // appended to the spelling that was asked for.
    EXPECT_EQ(other.FindName_AlsEindeutig(QStringLiteral("rail"), false, true, false),
              QStringLiteral("rail1"));
}

// Builds top -> child -> grandchild -> great-grandchild.
TUniversalObject* buildChain(TUniversalList& list) {
    // IDs run from 1 to 4 and each type is ten times the ID, so a search by type identifies one
    // level of the chain. The list owns the objects; the returned pointer is valid while they stay
    // in it.
    TUniversalObject* top = list.NewItem(1, 0, 10, QStringLiteral("top"));
    TUniversalObject* child = top->PrepareChildList()->NewItem(2, 0, 20, QStringLiteral("child"));
    TUniversalObject* grandchild = child->PrepareChildList()->NewItem(3, 0, 30, QStringLiteral("grandchild"));
    grandchild->PrepareChildList()->NewItem(4, 0, 40, QStringLiteral("great"));
    return top;
}

TEST_F(UniversalListTest, AssignWithMaxChildLevelTwoStopsBeforeGreatGrandchildren) {
    TUniversalList list;
    TUniversalObject* top = buildChain(list);
    top->SetShortPropertyLongInt(5, 7);
    TUniversalList target;
    TUniversalObject* copy = target.NewItem(9, 0, 0, QString());
    // A limit of 2 copies two generations below the object: child and grandchild arrive, the
    // fourth level does not. The target also takes over the source's ID, 1 instead of 9, and its
    // short properties.
    copy->Assign(top, true, true, 2);
    EXPECT_EQ(copy->ID(), 1);
    ASSERT_NE(copy->GetFirstChild(), nullptr);
    ASSERT_NE(copy->GetFirstChild()->GetFirstChild(), nullptr);
    EXPECT_EQ(copy->GetFirstChild()->GetFirstChild()->Name(), QStringLiteral("grandchild"));
    EXPECT_EQ(copy->GetFirstChild()->GetFirstChild()->GetFirstChild(), nullptr);
    int32_t value = 0;
    EXPECT_NE(copy->GetShortPropertyLongInt(5, value), nullptr);
    EXPECT_EQ(value, 7);

    TUniversalList all;
    // A level limit of 0 means no limit, so all four objects on four levels are copied.
    all.Assign(&list, false, false, 0, false);
    EXPECT_EQ(all.CountOfAllObjects(), 4);
    EXPECT_EQ(all.MaxLevel(), 4);
}

TEST_F(UniversalListTest, DeepSearchesApplyEveryCondition) {
    TUniversalList list;
    buildChain(list);
    // Parent ID and type must both fit. Type 40 exists in the tree but hangs below ID 3, so asking
    // for it under parent 2 finds nothing.
    TUniversalObject* found = list.SearchObjectByParent(2, 0, 30, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), QStringLiteral("grandchild"));
    EXPECT_EQ(list.SearchObjectByParent(2, 0, 40, false), nullptr);
    // With the last argument true the same search misses the grandchild, which does not lie in the
    // top list itself.
    EXPECT_EQ(list.SearchObjectByParent(2, 0, 30, true), nullptr);
    EXPECT_EQ(list.SearchObjectByNameAndParentID(QStringLiteral("GREAT"), 3, false, true)->ID(), 4);
    EXPECT_EQ(list.SearchObjectByNameAndParentID(QStringLiteral("great"), 2, false, true), nullptr);
    // Levels count from 1 at the top list, so the list that holds the grandchild is level 3.
    EXPECT_EQ(found->ParentList()->Level(), 3);
    EXPECT_EQ(found->ParentList()->TopList(), &list);
}

TEST_F(UniversalListTest, GapSortOrderIsReproduced) {
    TUniversalList list;
    // Duplicate sort orders are deliberate: A, C and F share 3, and B, E and G share 1. They
    // expose how the sort arranges equal entries.
    const int orders[] = {3, 1, 3, 2, 1, 3, 1};
    for (int i = 0; i < 7; ++i)
        list.NewItem(i + 1, 0, 0, QString(QChar('A' + i)))->SetSortOrder(orders[i]);
    list.SortOrderSort(true, true);
    // The sort is not stable, and its exact result is fixed here. A stable sort would give
    // BEGDACF, so swapping the algorithm changes the order of equal entries and fails this check.
    EXPECT_EQ(namesOf(list), QStringLiteral("GBEDCFA"));
    // Objects remember their own position, which has to be rewritten after sorting.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Get(i)->InternListIndex(), i);
    TUniversalList again;
    for (int i = 0; i < 7; ++i)
        again.NewItem(i + 1, 0, 0, QString(QChar('A' + i)))->SetSortOrder(orders[i]);
    again.SortOrderSort(true, false);
    // Descending order reverses the groups but not their insides: CFA and GBE read the same in
    // both directions.
    EXPECT_EQ(namesOf(again), QStringLiteral("CFADGBE"));
}

TEST_F(UniversalListTest, ShortPropertyAccess) {
    TUniversalList list;
    TUniversalObject* object = list.NewItem(1, 0, 0, QString());
    double d = 9.0;
    // A missing short property gives null and still overwrites the output, 9.0 becoming 0.0, so
    // callers cannot rely on a preset default surviving.
    EXPECT_EQ(object->GetShortPropertyDouble(4, d), nullptr);
    EXPECT_EQ(d, 0.0);
    object->SetShortPropertyText(4, QStringLiteral("x"));
    // A short property keeps the kind it was created with. Reading or writing a text one as a
    // double returns null, and the stored text stays intact.
    EXPECT_EQ(object->GetShortPropertyDouble(4, d), nullptr);
    EXPECT_EQ(object->SetShortPropertyDouble(4, 1.5), nullptr);
    QString text;
    EXPECT_NE(object->GetShortPropertyText(4, text), nullptr);
    EXPECT_EQ(text, QStringLiteral("x"));

    // Setting an ID that does not exist yet creates the property with the matching kind and
    // appends it at the end.
    TPropertyObject_Short* created = object->SetShortPropertyLongInt(8, 7);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->PropertyKind(), pkLongInt);
    EXPECT_EQ(created->ID(), 8);
    EXPECT_EQ(object->ShortProps()->Items(object->ShortProps()->Count() - 1), created);

    double date = 0;
    // For a missing date the fallback is today's date rather than zero.
    EXPECT_EQ(object->GetShortPropertyDate(99, date), nullptr);
    EXPECT_EQ(date, UniToday());
}

TEST_F(UniversalListTest, AssignNoneDeletesTheObjectAndMovingIntoOwnSubtreeIsRefused) {
    TUniversalList list;
    TUniversalObject* top = buildChain(list);
    list.NewItem(5, 0, 0, QStringLiteral("second"));
    TUniversalObject* grandchild = list.SearchObjectByID(3, 0, false);
    // The target list lies inside the subtree of top, so accepting the move would cut that branch
    // loose from the tree as a loop.
    EXPECT_FALSE(list.MoveObjectIntoOtherChildList(top, grandchild->ChildList()));
    // The object is moved, not copied, so the pointer stays usable. It is appended behind second,
    // loses its parent ID and is marked as moved.
    EXPECT_TRUE(list.MoveObjectIntoOtherChildList(grandchild, &list));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(grandchild->ParentID(), 0);
    EXPECT_TRUE(grandchild->Status_Moved());
    EXPECT_FALSE(top->GetFirstChild()->ChildsExists());
    // Assigning null deletes the object itself, here second at index 1, and takes it out of the
    // list. A pointer to it must not be used afterwards.
    list.Get(1)->Assign(nullptr, false, false, 0);
    EXPECT_EQ(namesOf(list), QStringLiteral("topgrandchild"));
}

TEST_F(UniversalListTest, PreOrderNavigation) {
    TUniversalList list;
    TUniversalObject* top = buildChain(list);
    TUniversalObject* second = list.NewItem(5, 0, 0, QStringLiteral("second"));
    QStringList forward;
    // GetNext visits an object before its children and leaves a finished branch for the next entry
    // above it; GetPrev walks the exact reverse.
    for (TUniversalObject* o = top; o; o = o->GetNext())
        forward << o->Name();
    EXPECT_EQ(forward, (QStringList{"top", "child", "grandchild", "great", "second"}));
    QStringList backward;
    for (TUniversalObject* o = second; o; o = o->GetPrev())
        backward << o->Name();
    EXPECT_EQ(backward, (QStringList{"second", "great", "grandchild", "child", "top"}));

    // The filter captures nothing and receives its limit through the untyped second argument, so
    // the caller must pass a pointer to an int that outlives the call.
    const auto typeAtLeast = [](const TUniversalObject* o, const void* v) {
        return o->TypID() >= *static_cast<const int*>(v);
    };
    const int minimum = 30;
    // From top, child with type 20 is passed over and grandchild with 30 fits. Backward from
    // second, great with 40 is the first hit. The sibling search looks at second alone, whose type
    // 0 is too small.
    EXPECT_EQ(top->GetNext(typeAtLeast, &minimum)->Name(), QStringLiteral("grandchild"));
    EXPECT_EQ(second->GetPrev(typeAtLeast, &minimum)->Name(), QStringLiteral("great"));
    EXPECT_EQ(top->GetNextSibling(typeAtLeast, &minimum), nullptr);

    // A view refers to objects without owning them. It receives the ancestors of great from the
    // top down, without great itself, and destroying it leaves all five objects in the tree.
    auto view = TUniversalList::CreateView();
    ASSERT_TRUE(list.GetParentOfParent_ObjectList(list.SearchObjectByID(4, 0, false), view.get(), true));
    EXPECT_EQ(namesOf(*view), QStringLiteral("topchildgrandchild"));
    view.reset();
    EXPECT_EQ(list.CountOfAllObjects(), 5);
}

TEST_F(UniversalListTest, GetAllTypIDAndCommonRoutines) {
    TUniversalList list;
    buildChain(list);
    list.NewItem(5, 0, 20, QString());
    TIntegerList types;
    list.GetAllTypID(&types, false);
    // Type 20 occurs twice among the five objects and is listed once.
    EXPECT_EQ(types.Count(), 4);
    // The accepted range is not symmetric: the same magnitude passes with a plus sign and fails
    // with a minus sign.
    EXPECT_FALSE(UniIsSingleValue(-3.35e38));
    EXPECT_TRUE(UniIsSingleValue(3.35e38));
    // The reported name can differ in case from the enumerator, a kind without a name yields an
    // empty string, and adding 128 to a kind still gives the name of the base kind.
    EXPECT_EQ(UniPropertyKindName(pkMultilist), QStringLiteral("pkMultiList"));
    EXPECT_EQ(UniPropertyKindName(pkTableFormel), QString());
    EXPECT_EQ(UniPropertyKindName(128 + pkDouble), QStringLiteral("pkDouble"));
    EXPECT_EQ(UniCharNLength(pkChar35), 35);
}

} // namespace

namespace {

class ChangeTrackingTest : public StoreTest {};

TEST_F(ChangeTrackingTest, DeletedLastIterationAndSkippingChildren) {
    TUniversalList list;
    list.NewItem(1, 0, 0, QStringLiteral("A"));
    TUniversalObject* b = list.NewItem(2, 0, 0, QStringLiteral("B"));
    // NewItem returns the new object, so the chain hangs B1 below B and B2 below B1.
    b->PrepareChildList()
        ->NewItem(3, 0, 0, QStringLiteral("B1"))
        ->PrepareChildList()
        ->NewItem(4, 0, 0, QStringLiteral("B2"));
    b->ChildList()->NewItem(6, 0, 0, QStringLiteral("B3")); // a second child after the grandchild
    list.NewItem(5, 0, 0, QStringLiteral("C"));
    b->SetStatus_Deleted(true);
    QString order;
    // The list itself holds the iteration state, so InitializeSearchNext must come before the
    // first GetNextObject and again before a second pass. B is deleted and moves to the end, yet
    // its children are still visited at their usual place.
    list.InitializeSearchNext(stAll, orDeletedLast);
    for (TUniversalObject* o = list.GetNextObject(); o; o = list.GetNextObject())
        order += o->Name() + QLatin1Char(' ');
    EXPECT_EQ(order, QStringLiteral("A B1 B2 B3 C B "));

    order.clear();
    list.InitializeSearchNext(stAll, orNormal);
    for (TUniversalObject* o = list.GetNextObject(); o; o = list.GetNextObject()) {
        order += o->Name() + QLatin1Char(' ');
        // Skipping concerns the object returned last, so it must be called before fetching the
        // next one. B1, B2 and B3 are left out and the walk goes on with C.
        if (o == b) list.SkipChildObjects();
    }
    EXPECT_EQ(order, QStringLiteral("A B C "));
}

TEST_F(ChangeTrackingTest, ChangeFilters) {
    TUniversalList list;
    TUniversalObject* object = list.NewItem(7, 0, 3, QStringLiteral("o"));
    TPropertyObject* property = object->PreparePropertyList()->NewItem(1, QStringLiteral("p"), pkText);
    // Passing false leaves the properties alone: the object is no longer changed, but its freshly
    // created property still counts as new.
    object->ResetStatus(false);
    EXPECT_FALSE(object->HasObjectChanges(stObjectChanged, false, false));
    EXPECT_TRUE(object->HasObjectChanges(stPropertyNew, false, false));
    property->ResetStatus(false, false);
    property->SetStatus_New(true);
    EXPECT_FALSE(property->HasPropertyChanges(stPropertyChanged));
    EXPECT_TRUE(property->HasPropertyChanges(stPropertyNew));
    EXPECT_TRUE(property->HasPropertyChanges(stAll));
    object->PrepareChildList()->NewItem(-2, 0, 3, QStringLiteral("new"));
    // The new object is one level down, so it is found only when the search includes child lists.
    EXPECT_FALSE(list.HasListChanges(stObjectNew, false));
    EXPECT_TRUE(list.HasListChanges(stObjectNew, true));
    // Two objects count: the child is new, and its parent, itself reset, carries a property marked
    // as new.
    EXPECT_EQ(list.CalcListWithChanges(stAllChanging), 2);

    // The child is new but now lies below a deleted parent. It therefore counts under newObjects
    // and deletedChildren, not under onlyNew.
    object->SetStatus_Deleted(true);
    const auto counts = list.CountOfAllObjectStatus(false);
    EXPECT_EQ(counts.all, 2);
    EXPECT_EQ(counts.newObjects, 1);
    EXPECT_EQ(counts.onlyDeleted, 1);
    EXPECT_EQ(counts.onlyNew, 0);
    EXPECT_EQ(counts.deletedChildren, 1);

    object->GetFirstChild()->SetServerInfo(siError);
    EXPECT_FALSE(list.HasListServerInfo(UniServerInfoSet(siError), false));
    // One matching member of the set is enough: the child carries siError, and siInfo occurs
    // nowhere.
    EXPECT_TRUE(list.HasListServerInfo(UniServerInfoSet(siError) | UniServerInfoSet(siInfo), true));
    property->SetPropServerInfo(siWarning);
    EXPECT_TRUE(object->HasObjectServerInfo(UniServerInfoSet(siWarning), false, false));

    TUniversalList types;
    types.NewItem(1, 0, 3, QStringLiteral("type"))->SetImageIndex(12);
    // The type list is matched by type, 3 on both sides, and the image index 12 reaches the child
    // level too.
    list.UpdateImageIndex_WithTypList(&types, false);
    EXPECT_EQ(object->ImageIndex(), 12);
    EXPECT_EQ(object->GetFirstChild()->ImageIndex(), 12);
}

} // namespace

namespace {

class MergingTest : public StoreTest {};

TEST_F(MergingTest, AssignOnlyNewerData) {
    TUniversalList list;
    TUniversalObject* target = list.NewItem(1, 0, 0, QStringLiteral("old"));
    TUniversalObject* source = list.NewItem(1, 0, 0, QStringLiteral("new"));
    target->SetSecurityValue(1);
    source->SetSecurityValue(3);
    bool changed = false;
    bool onlySecurity = false;
    // Update numbers are equal, so the name stays old, but the differing security value is taken
    // over and reported through both output flags.
    target->Assign_OnlyNewerData(source, false, false, true, false, false, changed, false, onlySecurity);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(onlySecurity);
    EXPECT_EQ(target->SecurityValue(), 3);
    EXPECT_EQ(target->Name(), QStringLiteral("old"));

    // A higher update number makes the whole object newer, so the name follows. The caller's data
    // pointer survives and the target is not marked as changed, because the merge is not a user
    // edit.
    source->SetUpdateNr(2);
    int tag = 5;
    target->SetData(&tag);
    target->Assign_OnlyNewerData(source, false, false, true, false, false, changed, false, onlySecurity);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(onlySecurity);
    EXPECT_EQ(target->Name(), QStringLiteral("new"));
    EXPECT_EQ(target->Data(), &tag);
    EXPECT_FALSE(target->Status_Changed());

    // A short value six seconds later replaces the target's even with equal update numbers.
    target->SetShortPropertyDouble(4, 1.0)->SetLastUpdate(40000.0);
    // Times are counted in days, so 6.0 / 86400.0 is six seconds.
    source->SetShortPropertyDouble(4, 2.0)->SetLastUpdate(40000.0 + 6.0 / 86400.0);
    source->SetShortPropertyDouble(5, 3.0);
    target->Assign_OnlyNewerData(source, true, true, true, false, false, changed, false, onlySecurity);
    double value = 0;
    target->GetShortPropertyDouble(4, value);
    EXPECT_EQ(value, 2.0);
    // Short property 5 existed in the source alone and is added to the target.
    EXPECT_NE(target->GetShortPropertyDouble(5, value), nullptr);
    EXPECT_TRUE(changed);
}

TEST_F(MergingTest, UpdateWithOtherListRefusesIDZeroAndMergesTheRest) {
    TUniversalList list;
    list.NewItem(1, 0, 4, QStringLiteral("kept"));
    TUniversalList other;
    other.NewItem(0, 0, 4, QStringLiteral("nameless"));
    other.NewItem(1, 0, 4, QStringLiteral("renamed"));
    other.NewItem(2, 0, 4, QStringLiteral("added"));
    // Entries are matched by ID. ID 0 identifies nothing, so that entry is refused with a message
    // while the rest goes on: ID 1 is renamed in place and ID 2 is appended, without a changed
    // mark.
    list.Update_WithOtherList(&other, false, false, false, false);
    EXPECT_EQ(lastText(),
              QStringLiteral(
                  "Objekt >nameless< wird nicht übernommen, da ID=0! (Keine eindeutige Zuordnung möglich)"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->Name(), QStringLiteral("renamed"));
    EXPECT_FALSE(list.Get(1)->Status_Changed());
    EXPECT_EQ(list.ListStatus(), lsReady);
}

TEST_F(MergingTest, ReferenceSearchAndRenumbering) {
    TUniversalList list;
    TUniversalObject* a = list.NewItem(1, 0, 4, QStringLiteral("a"));
    TUniversalObject* b = a->PrepareChildList()->NewItem(2, 0, 4, QStringLiteral("b"));
    for (TUniversalObject* o : {a, b}) {
        // The references are built with their object as owner and then handed over by SetRefs,
        // after which refs is empty. The cast is valid because the kind given to NewItem fixes the
        // class created.
        auto refs = std::make_unique<TPropertyList_Short>(o);
        static_cast<TPr_Text_Short*>(refs->NewItem(nullptr, pkText))->SetValue_Text(o->Name());
        o->SetRefs(std::move(refs));
    }
    TPropertyList_Short wanted;
    static_cast<TPr_Text_Short*>(wanted.NewItem(nullptr, pkText))->SetValue_Text(QStringLiteral("b"));
    EXPECT_EQ(list.SearchObjectByRef(&wanted, false), b);
    // With true the child level is not searched, and b sits below a.
    EXPECT_EQ(list.SearchObjectByRef(&wanted, true), nullptr);
    EXPECT_TRUE(list.FindAndReplace_ParentID(0, 0, 9, 0, false, false));
    EXPECT_EQ(a->ParentID(), 9);
    // Replacing a type by itself changes nothing and is reported as false.
    EXPECT_FALSE(list.FindAndReplace_TypID(4, 4, true));
    EXPECT_TRUE(list.FindAndReplace_ObjectID(2, 20, 0, 0, false));
    EXPECT_EQ(b->ID(), 20);
}

TEST_F(MergingTest, NamePatterns) {
    // These bit positions match the status bits of the search object in SearchNameEx, where bit 3
    // again turns on splitting.
    constexpr uint32_t caseSensitive = 1u << 1, anchored = 1u << 2, split = 1u << 3;
    struct Case {
        const char* text;
        const char* pattern;
        uint32_t status;
        bool matches;
    };
    // Without the anchored bit a pattern may match anywhere in the text. With splitting, the
    // pieces between stars must occur in order, so sch*28*15 fits and sch*15*28 does not.
    // Anchoring ties the first piece to the start and the last to the end, unless a star stands
    // there; that is why ene* fails and *28* fits.
    for (const Case& c : std::initializer_list<Case>{
             {"Schiene", "*", 0, true},
             {"Schiene", "*.*", anchored, true},
             {"Schiene", "schiene", 0, true},
             {"Schiene", "schiene", caseSensitive, false},
             {"Schiene 28/15", "ene 2", 0, true},
             {"Schiene 28/15", "ene 2", anchored, false},
             {"Schiene", "sch?ene", anchored, true},
             {"Schienen", "schiene", anchored, false}, // no "*": exact length
             {"Schiene 28/15", "sch*28*15", split | anchored, true},
             {"Schiene 28/15", "sch*15*28", split, false},
             {"Schiene 28/15", "*28*", split | anchored, true},
             {"Schiene 28/15", "ene*", split | anchored, false},
             {"Schiene 28/15", "sch*15", anchored, false}, // "*" taken literally without splitting
         })
        EXPECT_EQ(UniMatchesSearchText(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.status),
                  c.matches)
            << c.text << " / " << c.pattern << " / " << c.status;
}

TEST_F(MergingTest, PatternAndReferenceSearchesCopyTheMatches) {
    TUniversalList list;
    TUniversalObject* a = list.NewItem(1, 0, 4, QStringLiteral("Anker"));
    // Bit 0 separates the two names that fit the pattern, so the first search, limited to objects
    // with the bit clear, returns b alone.
    a->SetObjectStatusBit(0, true);
    TUniversalObject* b = a->PrepareChildList()->NewItem(2, 0, 4, QStringLiteral("Ankerschiene"));
    b->PreparePropertyList()->NewItem(1, QStringLiteral("x"), pkText);
    b->SetStatus_Archiv(true);
    list.NewItem(3, 0, 4, QStringLiteral("Bolzen"));

    TUniversalObject search(0, 0, 0, 0, 0, QStringLiteral("anker*"), nullptr);
    search.SetObjectStatusBit(3, true);
    search.SetObjectStatusBit(5, true); // objects with status bit 0 clear
    TUniversalList result;
    int count = 0;
    EXPECT_TRUE(list.SearchNameEx(search, result, count, 7, 99));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(result.Get(0)->ID(), 2);
    // The hits are copies adjusted for display: they carry the given selected index and type, lose
    // the archive mark and come without properties. The source objects keep theirs.
    EXPECT_EQ(result.Get(0)->SelectedIndex(), 7);
    EXPECT_EQ(result.Get(0)->TypID(), 99);
    EXPECT_FALSE(result.Get(0)->Status_Archiv());
    EXPECT_EQ(result.Get(0)->Props(), nullptr);
    search.SetObjectStatusBit(6, true);
    EXPECT_TRUE(list.SearchNameEx(search, result, count, 1, 99));
    // Only Anker and Ankerschiene fit the pattern, so 3 means the earlier hit stays in the result
    // and the counter runs on: 1 + 2.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(result.Get(2)->TypID(), 4);

    for (TUniversalObject* o : {a, b}) {
        auto refs = std::make_unique<TPropertyList_Short>(o);
        // Object a carries the references 1 and 8, b carries 2 and 8; the second value is the same
        // on purpose.
        static_cast<TPr_LongInt_Short*>(refs->NewItem(nullptr, pkLongInt))->SetValue(int32_t(o->ID()));
        static_cast<TPr_LongInt_Short*>(refs->NewItem(nullptr, pkLongInt))->SetValue(8);
        o->SetRefs(std::move(refs));
    }
    auto wanted = std::make_unique<TPropertyList_Short>(&search);
    static_cast<TPr_LongInt_Short*>(wanted->NewItem(nullptr, pkLongInt))->SetValue(2);
    static_cast<TPr_LongInt_Short*>(wanted->NewItem(nullptr, pkLongInt))->SetValue(0);
    search.SetRefs(std::move(wanted));
    // The search object's properties act as switches, paired with its references by position. The
    // first is true, so 2 is compared; the second is false, so the wanted 0 against the stored 8
    // does no harm.
    TPropertyList* selected = search.PreparePropertyList();
    static_cast<TPr_Boolean*>(selected->NewItem(1, QStringLiteral("id"), pkBoolean))->SetValue_Boolean(true);
    selected->NewItem(2, QStringLiteral("frei"), pkBoolean); // False: not compared
    EXPECT_TRUE(UniMatchesRefValues(*b, search));
    EXPECT_FALSE(UniMatchesRefValues(*a, search));
    // Bit 8 turns the comparison round. Now a matches, since 1 differs from 2, and the search
    // returns a instead of b.
    search.SetObjectStatusBit(8, true); // all must differ
    EXPECT_TRUE(UniMatchesRefValues(*a, search));
    TUniversalList refResult;
    int refCount = 0;
    EXPECT_TRUE(list.SearchRefEx(search, refResult, refCount, 0, 55));
    ASSERT_EQ(refCount, 1);
    EXPECT_EQ(refResult.Get(0)->ID(), 1);
    EXPECT_EQ(refResult.Get(0)->TypID(), 4);
}

TEST_F(MergingTest, AddAsNewItemsCopiesAsUnsavedNewObjects) {
    TUniversalList source;
    TUniversalObject* item = source.NewItem(5, 0, 4, QStringLiteral("Anker"));
    item->SetServerInfo(siPrivateChanged);
    item->SetLastUpdate(40000.0);
    item->PreparePropertyList()->NewItem(12, QStringLiteral("a"), pkText);
    item->PreparePropertyList()->NewItem(13, QStringLiteral("b"), pkText);
    item->SetShortPropertyDouble(12, 2.5);
    item->PrepareChildList()->NewItem(6, 0, 4, QStringLiteral("Kind"));

    TUniversalList target;
    TUniversalObject* parent = target.NewItem(1, 0, 1, QStringLiteral("Anker"));
    parent->SetObjectStatusBit(0, true);
    TUniversalList* children = parent->PrepareChildList();
    QStringList labels;
    int steps = 0;
    // The copies go into a child list, but their IDs come from the top list of the target tree.
    children->AddAsNewItems(
        &source, true, true, true, true, true, false, [&](const QString& text) { labels << text; },
        [&] { ++steps; });
    ASSERT_EQ(children->Count(), 1);
    TUniversalObject* copy = children->Get(0);
    EXPECT_EQ(copy->ID(), -2);                        // the next free identity of the top list
    // The parent is also called Anker but lives in another list, so the name needs no number.
    EXPECT_EQ(copy->Name(), QStringLiteral("Anker")); // unique within the child list
    EXPECT_EQ(copy->ParentID(), 1);
    EXPECT_EQ(copy->ServerInfo(), siNone);
    EXPECT_TRUE(copy->Status_Changed());
    // The source never had bit 0 set; the copy gets it from the new parent.
    EXPECT_TRUE(copy->GetObjectStatusBit(0));
    // The source's time 40000.0 is not carried over; a fixed value takes its place.
    EXPECT_EQ(copy->LastUpdate(), 36526.0);
    ASSERT_NE(copy->Props(), nullptr);
    // Properties are renumbered downward from -1 in their order, while short properties keep their
    // ID, because it tells which value they hold.
    EXPECT_EQ(copy->Props()->Items(0)->ID(), -1);
    EXPECT_EQ(copy->Props()->Items(1)->ID(), -2);
    EXPECT_TRUE(copy->Props()->Items(1)->Status_New());
    EXPECT_EQ(copy->ShortProps()->Items(0)->ID(), 12);
    ASSERT_NE(copy->ChildList(), nullptr);
    EXPECT_EQ(copy->ChildList()->Get(0)->ID(), -3);
    // Child objects are renumbered after their parent and must point to its new ID, -2, not to the
    // source's 5.
    EXPECT_EQ(copy->ChildList()->Get(0)->ParentID(), -2);
    EXPECT_EQ(labels, (QStringList{"Bearbeite: Anker", "Bearbeite: Kind"}));
    // Both callbacks run once per copied object, children included.
    EXPECT_EQ(steps, 2);

    children->AddAsNewItems(&source, false, false, false, false, true, false);
    // With the flags off the copy keeps ID 5 and comes without properties. The name must now
    // change, because the first copy already holds Anker in this list.
    EXPECT_EQ(children->Get(1)->ID(), 5);
    EXPECT_NE(children->Get(1)->Name(), QStringLiteral("Anker")); // made unique in this list
    EXPECT_EQ(children->Get(1)->Props(), nullptr);
}

} // namespace
