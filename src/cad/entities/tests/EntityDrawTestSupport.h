#pragma once
// Test support for the drawing and picking tests of the entity classes: a document with a view of a given
// size, a line type with dash elements whose pattern generation a test may install, a GL fixture that
// captures what an entity emits, and the identity screen mapping.
#include "FakeDocument.h"

#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLTestCapture.h"
#include "cad/scene/tests/GLTestSupport.h"

#include <array>
#include <cfloat>
#include <functional>
#include <numbers>
#include <utility>

// A view whose GL control has the given size, and a real font manager; the world maps to pixels as in
// FakeDocument (x, y as they stand), so (100, 100) lies 100 pixels from the origin in both directions.
class ViewDocument : public FakeDocument {
public:
    QSize ControlSize() const override { return Control; }
    TFontManager* FontManager() override { return &Fonts; }
    QSize Control{200, 100};
    TFontManager Fonts;
};

// A line type with dash elements. Without a generator it makes no patterns.
class DashedLineType : public FakeLineType {
public:
    using Generator = std::function<void(TCAD_Entity* entity, TCAD_EntityList* list)>;
    DashedLineType(std::int32_t id, QString name) : FakeLineType(id, std::move(name)) {}
    std::int32_t DashCount() const override { return 2; }
    bool MakesPatterns() const override { return bool(MakePattern); }
    void GetLTypePoints(TCAD_Entity* entity, TCAD_EntityList* list) const override {
        ++Calls;
        if (MakePattern) MakePattern(entity, list);
    }
    Generator MakePattern;
    mutable int Calls = 0;
};

// Pixels as FakeDocument maps them.
inline TPoint IdentityMap(const TPoint3D& P, const Matrix* OCS) {
    const TPoint3D q = OCS ? TransformPoint(P, *OCS) : P;
    return {std::int32_t(std::lround(q.x)), std::int32_t(std::lround(q.y))};
}

inline TFangContextInfo IdentityContext(std::uint8_t width = 9) {
    TFangContextInfo context;
    context.Fangrectwidth = width;
    context.map_fn = IdentityMap;
    return context;
}

constexpr double Pi = std::numbers::pi;

// A snap result that every candidate within reach beats.
inline TFangResult FreshResult(double squareDistance = DBL_MAX) {
    TFangResult result;
    result.SquareDistance = squareDistance;
    return result;
}

// A current GL context with the test projection (Ppu pixels per unit, origin at the viewport centre) and a
// document with one standard list. A fixture may choose another viewport size and scale before SetUp.
class EntityGLTest : public OffscreenGLTest {
protected:
    void SetUp() override {
        OffscreenGLTest::SetUp();
        if (Width != kWidth || Height != kHeight) {
            target.Resize(QSize(Width, Height));
            ASSERT_TRUE(target.MakeCurrent());
        }
        ApplyGLTestProjection(Width, Height, Ppu);
        glLineWidth(1);
        glPointSize(1);
    }
    // What Render of the entity emits.
    std::vector<GLCapturedPrimitive> Capture(TCAD_Entity& entity, TParentDrawStates states = {}) {
        return Capture([&] { entity.Render(rci, states); });
    }
    std::vector<GLCapturedPrimitive> Capture(const std::function<void()>& draw) {
        GLFeedbackCapture capture;
        capture.Begin();
        try {
            draw();
        } catch (...) {
            capture.End();
            throw;
        }
        return capture.End();
    }
    // Whether Render of the entity emits nothing, and the current normal and texture coordinate it leaves
    // (both set to other values first), in a frame that rasterises or rasterises nothing.
    std::pair<bool, std::array<float, 8>> EmptyAndCurrentState(TCAD_Entity& entity, bool rasterisesNothing) {
        rci.rasterisesNothing = rasterisesNothing;
        glNormal3f(0.6f, 0.8f, 0);
        glTexCoord2f(-7, -9);
        const bool empty = Capture(entity).empty();
        rci.rasterisesNothing = false;
        std::array<float, 8> current{};
        glGetFloatv(GL_CURRENT_NORMAL, current.data());
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current.data() + 4);
        return {empty, current};
    }
    static int CountOf(const std::vector<GLCapturedPrimitive>& primitives, GLPrimitiveKind kind) {
        int n = 0;
        for (const auto& p : primitives)
            n += p.kind == kind;
        return n;
    }
    // Window x, y of a drawing point in the test projection.
    float WindowX(double x) const { return Width / 2.0f + float(x) * Ppu; }
    float WindowY(double y) const { return Height / 2.0f + float(y) * Ppu; }

    int Width = kWidth;
    int Height = kHeight;
    float Ppu = 2;
    ViewDocument doc;
    TCAD_EntityList list{&doc, eltStandard};
    TRenderContextInfo rci;
};
