#pragma once
// Small concrete drawings over the drawing base and helpers that read what a provider made and what is
// selected.
#include "QStringPrinter.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "graphic/ZeltorCustomGrafik.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <memory>
#include <set>

// A drawing of the base layer (scale by the display unit).
class BaseGrafik : public TCustomGrafik {
public:
    using TCustomGrafik::TCustomGrafik;
    void SetViewRotation() override { ++rotations; }
    int rotations = 0;
};

// A position drawing layer with a text orientation and background of its own.
class TestGrafik : public TZeltorCustomGrafik {
public:
    using TZeltorCustomGrafik::TZeltorCustomGrafik;
    void SetViewRotation() override { ++rotations; }
    void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                           TPoint3D& aP3, TPoint3D& aP4) override {
        aP1 = {aMin.x, aMin.y, aMin.z};
        aP2 = {aMax.x, aMin.y, aMin.z};
        aP3 = {aMin.x, aMax.y, aMin.z};
        aP4 = {aMax.x, aMax.y, aMin.z};
    }
    int rotations = 0;
};

class GrafikTest : public testing::Test {
protected:
    void SetUp() override { grafik = createGrafik<TestGrafik>(nullptr, nullptr); }
    TCAD_Document& doc() { return *grafik->Document(); }
    TUniversalCADObject* current() { return doc().CurrentConstruction(); }
    int count() { return current()->Entities() ? current()->Entities()->Count() : 0; }
    template <class T> T* last() {
        TCAD_EntityList* list = current()->Entities();
        return list ? dynamic_cast<T*>(list->GetItem(list->Count() - 1)) : nullptr;
    }
    std::unique_ptr<TestGrafik> grafik;
};

inline void ExpectPoint(const TPoint3D& actual, const TPoint3D& expected, const char* what = "",
                        double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The ids of the selected constructions.
inline std::set<int> Selected(TCAD_Document& doc) {
    std::set<int> ids;
    for (int i = 0; i < doc.Fang->SelectedConstr.Count(); ++i)
        ids.insert(doc.Fang->SelectedConstr[i]);
    return ids;
}

inline void SaveShot(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/w85"));
    image.save(QStringLiteral("/tmp/shots/w85/") + name + QStringLiteral(".png"));
}
