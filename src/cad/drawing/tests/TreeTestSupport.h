/*
 * Gives tests a new document whose tree has a floor, a group and a construction, and puts real
 * points into the entity list of any tree object.
 */
#pragma once
// A document with a standard floor and helpers that put points into constructions.
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Point_.h"

#include <gtest/gtest.h>

inline TPoint_* AddPoint(TUniversalCADObject* object, const TPoint3D& p, std::int32_t layerID = 0,
                         std::int16_t colIndex = 256, bool visible = true) {
    // Has to come before Entities(), which the point's constructor and AddEntity both use.
    object->PrepareEntityList();
    auto point = std::make_unique<TPoint_>(1, 1.0, visible, ZAxis3D, 0, 0, p, colIndex, layerID, 0,
                                           object->Entities(), 1, QString());
    TPoint_* raw = point.get();
    object->Entities()->AddEntity(std::move(point));
    return raw;
}

class TreeTest : public testing::Test {
protected:
    static void SetUpTestSuite() { TPoint_::RegisterEntityKind(); }
    void SetUp() override { doc.New(true); }
    // These look up the first child at each call, so after a Delete they may give another object
    // or find none.
    TUniversalCADObject* floor() { return doc.Floors->Get(0); }
    TUniversalCADObject* group() { return floor()->ChildList()->Get(0); }
    TUniversalCADObject* construction() { return group()->ChildList()->Get(0); }

    TCAD_Document doc;
};
