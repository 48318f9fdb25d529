/*
 * Checks how polyline nodes, which add a start and an end width to a point, report changes and
 * copy one another. A change travels from the node through its collection to the owner's
 * StructureChanged, which a counting subclass tallies.
 */
#include "cad/scene/CADNodes.h"
#include "cad/scene/GLKVBObjects.h"

#include <gtest/gtest.h>

namespace {

class CountingDrawable : public TGLKVBSceneObject {
public:
    void StructureChanged() override {
        ++structureChanges;
        TGLKVBSceneObject::StructureChanged();
    }
    int structureChanges = 0;
};

// Null when the collection's factory made a plain node.
TGLPolyLineNode* wideNode(TGLNode* node) {
    return dynamic_cast<TGLPolyLineNode*>(node);
}

} // namespace

TEST(TGLPolyLineNodes, WidthChangesReachTheOwnerOnlyWhenTheyChange) {
    CountingDrawable owner;
    TGLPolyLineNodes nodes(&owner);
    TGLPolyLineNode* node = wideNode(nodes.AddNode(1, 2, 3));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->StartWidth(), 1.0);
    EXPECT_EQ(node->EndWidth(), 1.0);
    // Adding the node has already reported a change, so the count restarts here.
    owner.structureChanges = 0;

    // The width is 1.0 already, and setting an equal value reports nothing.
    node->SetStartWidth(1.0);
    EXPECT_EQ(owner.structureChanges, 0);
    node->SetStartWidth(2.5);
    EXPECT_EQ(owner.structureChanges, 1);
    node->SetEndWidth(0.5);
    node->SetX(7);
    // One change each for the start width, the end width and the coordinate.
    EXPECT_EQ(owner.structureChanges, 3);
    EXPECT_EQ(node->StartWidth(), 2.5);
    EXPECT_EQ(node->EndWidth(), 0.5);

    // One change for a node added with its coordinates.
    nodes.AddNode(4, 5, 6);
    EXPECT_EQ(owner.structureChanges, 4);
}

TEST(TGLPolyLineNodes, WithoutOwnerNobodyIsTold) {
    TGLPolyLineNodes nodes;
    int handlerCalls = 0;
    nodes.OnNotifyChange = [&handlerCalls](TGLPersistent*) { ++handlerCalls; };
    TGLPolyLineNode* node = wideNode(nodes.Add());
    ASSERT_TRUE(node);
    node->SetStartWidth(3);
    node->SetY(1);
    // The collection's own handler is silent too when there is no owner, though the values are
    // still stored.
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(node->StartWidth(), 3);
}

TEST(TGLPolyLineNodes, AssignCopiesWidthsOnlyFromWideNodes) {
    TGLPolyLineNodes nodes;
    TGLPolyLineNode* target = wideNode(nodes.AddNode(0, 0, 0));
    TGLPolyLineNode* wide = wideNode(nodes.AddNode(1, 1, 1));
    ASSERT_TRUE(target && wide);
    target->SetStartWidth(4);
    target->SetEndWidth(5);

    TGLNodes plainNodes;
    TGLNode* plain = plainNodes.AddNode(7, 8, 9);
    // A plain node has no widths to give, so only the coordinates change and 4 and 5 remain.
    target->Assign(plain);
    EXPECT_EQ(target->AsAffineVector(), (TAffineVector{7, 8, 9}));
    EXPECT_EQ(target->StartWidth(), 4);
    EXPECT_EQ(target->EndWidth(), 5);

    wide->SetStartWidth(0.25);
    target->Assign(wide);
    EXPECT_EQ(target->AsAffineVector(), (TAffineVector{1, 1, 1}));
    EXPECT_EQ(target->StartWidth(), 0.25);
    // The source never had its end width set, so its default of 1.0 replaces the 5.
    EXPECT_EQ(target->EndWidth(), 1.0);
}

TEST(TGLPolyLineNodes, APlainNodeFactoryGivesNodesWithoutWidths) {
    CountingDrawable owner;
    // The factory passed here replaces the one that makes nodes with widths.
    TGLPolyLineNodes nodes(&owner, [](TGLNodes* c) { return std::make_unique<TGLNode>(c); });
    TGLNode* node = nodes.AddNode(1, 2, 3);
    EXPECT_EQ(wideNode(node), nullptr);
    owner.structureChanges = 0;
    node->SetZ(4);
    EXPECT_EQ(owner.structureChanges, 1);
}
