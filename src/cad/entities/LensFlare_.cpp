/*
 * Draws a lens flare as a flat overlay around the screen position of a 3D point. BuildList
 * projects the point, tests whether something hides it, adjusts the current size and then adds
 * glow, streaks, rays, ring and secondary discs to the picture by additive blending. The rays come
 * from a texture if PreRender, called through the render point, has made one, and are otherwise
 * drawn as lines. Both paths start from the same seed, which keeps the random pattern stable
 * between frames, and the circles use the sine tables that SetResolution fills.
 */
#include "cad/entities/LensFlare_.h"

#include "cad/entities/DocumentServices.h"
#include "cad/scene/CADEngineGlobals.h"
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLHandles.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneBuffer.h"
#include "platform/Exception.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#ifndef GL_CLAMP_TO_EDGE
// Some platforms ship a gl.h of OpenGL 1.1, which lacks this constant of version 1.2.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

void Color(const TGLColor& color) {
    glColor4fv(color.AsAddress());
}

// Sines and cosines of n angles evenly spaced from 0 to 360 degrees, first and last included.
void FillTable(int n, std::vector<float>& sines, std::vector<float>& cosines) {
    // A negative n gives empty tables. Entry 0 keeps the preset sine 0 and cosine 1.
    sines.assign(std::size_t(std::max(n, 0)), 0.0f);
    cosines.assign(sines.size(), 1.0f);
    for (int i = 1; i < n; ++i) {
        // Dividing by n - 1 makes the last entry repeat the first, which closes the circles drawn
        // from the table. n = 5 gives steps of 90 degrees and the sines 0, 1, 0, -1, 0. The loop
        // starts at 1, so n = 1 does not reach the division.
        const double a = 2 * std::numbers::pi * i / (n - 1);
        sines[std::size_t(i)] = float(std::sin(a));
        cosines[std::size_t(i)] = float(std::cos(a));
    }
}

// The rendering options of a flare drawing: additive blending without lighting, depth, fog, colour material
// or culling.
class FlareRenderOptions {
public:
    FlareRenderOptions() {
        // Saves the enable switches changed below; the depth mask is not part of this group.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_FOG);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // The source is weighted by its alpha and added: red 1 at alpha 0.3 over red 0.5 gives
        // 0.8. Colours with alpha 0 leave the picture unchanged, which is how the gradients fade
        // out.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    ~FlareRenderOptions() {
        // glPopAttrib does not cover the depth mask here, so writing is switched on again by hand.
        glDepthMask(GL_TRUE);
        glPopAttrib();
    }
    FlareRenderOptions(const FlareRenderOptions&) = delete;
    FlareRenderOptions& operator=(const FlareRenderOptions&) = delete;
};

// Keeps the engine's random seed across a drawing, also on error.
class SavedRandSeed {
public:
    // EngineRandSeed yields a reference, so this sets the engine's shared seed. The same start
    // value in every drawing repeats the same rays and discs; otherwise they would jump from frame
    // to frame.
    explicit SavedRandSeed(std::uint32_t seed) : FSaved(EngineRandSeed()) { EngineRandSeed() = seed; }
    ~SavedRandSeed() { EngineRandSeed() = FSaved; }
    SavedRandSeed(const SavedRandSeed&) = delete;
    SavedRandSeed& operator=(const SavedRandSeed&) = delete;

private:
    std::uint32_t FSaved;
};
} // namespace

TGLFlareGradient::TGLFlareGradient(TGLPersistent* AOwner)
    : TGLUpdateAbleObject(AOwner), FFromColor(this), FToColor(this) {}

TGLFlareGradient::TGLFlareGradient(TGLPersistent* AOwner, const TVector4f& fromColor,
                                   const TVector4f& toColor)
    : TGLFlareGradient(AOwner) {
    FFromColor.Initialize(fromColor);
    FToColor.Initialize(toColor);
}

void TGLFlareGradient::Assign(const TGLPersistent* Source) {
    // A source of another type is left to the base class.
    if (const auto* source = dynamic_cast<const TGLFlareGradient*>(Source)) {
        FFromColor.Assign(&source->FFromColor);
        FToColor.Assign(&source->FToColor);
        return;
    }
    TGLUpdateAbleObject::Assign(Source);
}

TLensFlare_::TLensFlare_(bool Visibility_, const TPoint3D& Position_, std::int16_t ColIndex_,
                         std::int32_t LayerID_, std::int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_,
                         std::uint8_t EntityKind_, const QString& Entityhandle_)
    : TPoint_(1, 1.0, Visibility_, ZAxis3D, 0, 0, Position_, ColIndex_, LayerID_, LinetypeID_,
              ParentEntityList_, EntityKind_, Entityhandle_),
      FTexRays(std::make_unique<TGLTextureHandle>()),
      FGlowGradient(nullptr, {1, 1, 0.8f, 0.3f}, {1, 0.2f, 0, 0}),
      FRingGradient(nullptr, {0.5f, 0.2f, 0, 0.1f}, {0.5f, 0.4f, 0, 0.1f}),
      FStreaksGradient(nullptr, {1, 1, 1, 0.2f}, {0.2f, 0, 1, 0}),
      FRaysGradient(nullptr, {1, 0.8f, 0.5f, 0.05f}, {0.5f, 0.2f, 0, 0}),
      FSecondariesGradient(nullptr, {0, 0.2f, 1, 0}, {0, 0.8f, 0.2f, 0.15f}) {
    TGLObjectStyles style = ObjectStyle();
    // The picture depends on the camera and on a size that changes between frames, so it is drawn
    // directly. It also covers far more of the screen than its point, so visibility culling would
    // drop it too early.
    style.include(osDirectDraw);
    style.include(osNoVisibilityCulling);
    SetObjectStyle(style);
    // Goes through the setter so that the tables are filled too: 64 entries for the circles and
    // 1280 for the rays.
    SetResolution(64);
}

TLensFlare_::~TLensFlare_() {
    // The render point holds callbacks that capture this object, so they must be unregistered
    // before it goes away.
    SetPreRenderPoint(nullptr);
}

void TLensFlare_::SetSize(std::int32_t value) {
    FSize = value;
    StructureChanged();
}
void TLensFlare_::SetSeed(std::int32_t value) {
    FSeed = value;
    StructureChanged();
}
void TLensFlare_::SetSqueeze(float value) {
    FSqueeze = value;
    StructureChanged();
}
void TLensFlare_::SetNumStreaks(std::int32_t value) {
    FNumStreaks = value;
    StructureChanged();
}
void TLensFlare_::SetStreakWidth(float value) {
    FStreakWidth = value;
    StructureChanged();
}
void TLensFlare_::SetStreakAngle(float value) {
    FStreakAngle = value;
    StructureChanged();
}
void TLensFlare_::SetNumSecs(std::int32_t value) {
    FNumSecs = value;
    StructureChanged();
}

void TLensFlare_::SetResolution(std::int32_t value) {
    // The tables depend on nothing but the resolution, so an equal value can leave them as they
    // are.
    if (value == FResolution) return;
    FResolution = value;
    StructureChanged();
    FillTable(value, FSinRes, FCosRes);
    // Rays get 20 times as many directions as a circle has points; BuildList and PreRender share
    // this table.
    FillTable(20 * std::max(value, 0), FSin20Res, FCos20Res);
}

void TLensFlare_::SetAutoZTest(bool value) {
    if (value == FAutoZTest) return;
    FAutoZTest = value;
    StructureChanged();
}

void TLensFlare_::SetElements(TFlareElements value) {
    if (value == FElements) return;
    FElements = value;
    StructureChanged();
}

void TLensFlare_::SetGlowGradient(const TGLFlareGradient& value) {
    FGlowGradient.Assign(&value);
    StructureChanged();
}

void TLensFlare_::SetPreRenderPoint(TGLRenderPoint* value) {
    if (value == FPreRenderPoint) return;
    // The old render point must let go of the callbacks first, or it would keep calling this flare
    // after the switch.
    if (FPreRenderPoint) FPreRenderPoint->UnRegisterCallback(this);
    FPreRenderPoint = value;
    if (!value) return;
    // The first callback draws the rays' texture. The second just forgets the pointer, after which
    // the setter and the destructor have nothing left to unregister.
    value->RegisterCallback(
        this,
        [this](TRenderContextInfo& rci) {
            // The rays' texture is copied from the pixels drawn, which a frame rasterising nothing lacks.
            if (rci.buffer && !rci.rasterisesNothing) PreRender(*rci.buffer);
        },
        [this] { FPreRenderPoint = nullptr; });
}

void TLensFlare_::DrawRaysAsLines(float radius) const {
    glLineWidth(1);
    glBegin(GL_LINES);
    // One ray per table entry, taking one random number each from the shared engine, so the number
    // of entries also determines which numbers later callers get.
    for (std::size_t i = 0; i < FSin20Res.size(); ++i) {
        // Rays with an odd index are half as long again: a random value of 0.8 at radius 100 gives
        // 80 for an even index and 120 for an odd one.
        float length = radius * float(EngineRandom());
        if (i & 1) length *= 1.5f;
        Color(FRaysGradient.FromColor());
        glVertex2f(0, 0);
        Color(FRaysGradient.ToColor());
        glVertex2f(length * FCos20Res[i], FSqueeze * length * FSin20Res[i]);
    }
    glEnd();
}

bool TLensFlare_::ProjectedPixel(const TGLSceneBuffer& buffer, TPoint& pixel) const {
    const TGLCamera* camera = buffer.Camera();
    DocumentServices* document = Document();
    if (!camera || !document || !document->HasView()) return false;
    const TAffineVector eye = camera->AbsolutePosition(), forward = camera->AbsoluteDirection();
    const TPoint3D& p = P1();
    // The dot product with the viewing direction is positive for a point in front of the camera. A
    // point behind it could still project to a pixel, so it is rejected first; the negated
    // comparison rejects NaN as well.
    const double ahead =
        (p.x - eye[0]) * forward[0] + (p.y - eye[1]) * forward[1] + (p.z - eye[2]) * forward[2];
    if (!(ahead > 0)) return false;
    pixel = document->CAD_to_Screen(p, document->GetCurrentOCS());
    // A saturated projection lies far outside the viewport.
    return pixel.X >= 0 && pixel.X < buffer.Width() && pixel.Y >= 0 && pixel.Y < buffer.Height();
}

void TLensFlare_::TestOcclusion(TGLSceneBuffer& buffer, const TPoint& pixel, float vx, float vy) {
    if (FDynamic && TGLOcclusionQueryHandle::IsSupported()) {
        // Until a query has been made there is no result to read, and the flare counts as visible.
        FFlareIsNotOccluded = true;
        // The test shape is there just to be counted, so neither colour nor depth may be written.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        if (!FOcclusionQuery) FOcclusionQuery = std::make_unique<TGLOcclusionQueryHandle>();
        // Reads the result of the query from an earlier drawing before starting a new one, so the
        // answer lags one drawing behind. The first time, the query is just allocated.
        if (FOcclusionQuery->IsAllocatedForContext())
            FFlareIsNotOccluded = FOcclusionQuery->PixelCount() != 0;
        else
            FOcclusionQuery->AllocateHandle();
        FOcclusionQuery->BeginQuery();
        glDepthFunc(GL_GEQUAL);
        // A small diamond reaching 2 units to each side of the flare's centre, so a few pixels
        // decide rather than one.
        glBegin(GL_QUADS);
        glVertex3f(vx + 2, vy, 1);
        glVertex3f(vx, vy + 2, 1);
        glVertex3f(vx - 2, vy, 1);
        glVertex3f(vx, vy - 2, 1);
        glEnd();
        glDepthFunc(GL_LESS);
        FOcclusionQuery->EndQuery();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        return;
    }
    // The buffer is read with Y counted from the bottom, the pixel's Y counts from the top, hence
    // the flip.
    const float depth = buffer.PixelToDistance(pixel.X, buffer.Height() - pixel.Y);
    const TAffineVector eye = buffer.Camera()->AbsolutePosition();
    const TPoint3D& p = P1();
    const double distance = std::sqrt((p.x - eye[0]) * (p.x - eye[0]) + (p.y - eye[1]) * (p.y - eye[1]) +
                                      (p.z - eye[2]) * (p.z - eye[2]));
    // The flare is hidden when the surface at its pixel is at least one unit nearer than the
    // point. Distance 100 with depth 99.5 is visible, with depth 90 it is not. The tolerance lets
    // a point on a surface show.
    FFlareIsNotOccluded = distance - depth < 1;
}

void TLensFlare_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    // The overlay takes no part in picking, and without a buffer there is neither camera nor
    // viewport size.
    if (rci.drawState == dsPicking || !rci.buffer) return;
    TGLSceneBuffer& buffer = *rci.buffer;
    const SavedRandSeed seed{std::uint32_t(FSeed)};
    TPoint pixel{0, 0};
    const bool onScreen = ProjectedPixel(buffer, pixel);
    // Positions are measured from the viewport's centre: at 800 x 600 pixel (500, 200) becomes vx
    // 100, vy 100.
    const float width = float(buffer.Width()), height = float(buffer.Height());
    // The pixel's Y counts from the top, the flare is drawn with Y up.
    const float vx = float(pixel.X) - width / 2, vy = height / 2 - float(pixel.Y);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const TMatrix4f base = buffer.BaseProjectionMatrix();
    glLoadMatrixf(base.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Scales pixel units around the centre to the range -1 to 1: at a width of 800, x 400 lands on
    // the right edge.
    glScalef(2 / width, 2 / height, 1);
    glMatrixMode(GL_MODELVIEW);
    // Restores both matrix stacks on every way out, including the early return for size 0 and an
    // exception, and leaves the modelview mode active.
    struct PopMatrices {
        ~PopMatrices() {
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
        }
    } popMatrices;

    // Has to run before FlareRenderOptions switches the depth test off, because the occlusion
    // query counts the pixels that pass it.
    if (onScreen && FAutoZTest) TestOcclusion(buffer, pixel, vx, vy);
    const bool shown = onScreen && FFlareIsNotOccluded;
    // Growing to full size takes a time of 0.1: size 50 with a time step of 0.02 changes by 10 per
    // drawing, so five drawings.
    const float step = FDeltaTime * 10 * float(FSize);
    // A static flare switches on and off at once; a dynamic one grows and shrinks in steps, held
    // between 0 and FSize.
    if (!FDynamic)
        FCurrSize = shown ? float(FSize) : 0;
    else if (shown)
        FCurrSize = std::min(FCurrSize + step, float(FSize));
    else
        FCurrSize = std::max(FCurrSize - step, 0.0f);
    // A flare of size 0 has nothing to show.
    if (!(FCurrSize > 0)) return;

    const FlareRenderOptions options;
    const float r = FCurrSize, q = FSqueeze;
    const std::size_t res = FSinRes.size();
    if (FElements.contains(feGlow) || FElements.contains(feRing) || FElements.contains(feStreaks) ||
        FElements.contains(feRays)) {
        glPushMatrix();
        glTranslatef(vx, vy, 0);
        if (FElements.contains(feGlow)) {
            // The fan runs from the centre's colour to the edge colour; q flattens or stretches it
            // vertically.
            glBegin(GL_TRIANGLE_FAN);
            Color(FGlowGradient.FromColor());
            glVertex2f(0, 0);
            Color(FGlowGradient.ToColor());
            for (std::size_t i = 0; i < res; ++i)
                glVertex2f(r * FCosRes[i], q * r * FSinRes[i]);
            glEnd();
        }
        if (FElements.contains(feStreaks)) {
            glEnable(GL_LINE_SMOOTH);
            glLineWidth(FStreakWidth);
            glBegin(GL_LINES);
            for (int k = 0; k < FNumStreaks; ++k) {
                // Streaks share the full circle evenly, starting at FStreakAngle: 6 streaks from 5
                // degrees stand at 5, 65, 125 and so on. With none the loop does not run, so there
                // is no division by zero.
                const float a = FStreakAngle * Pi / 180 + float(k) * 2 * Pi / float(FNumStreaks);
                Color(FStreaksGradient.FromColor());
                glVertex2f(0, 0);
                Color(FStreaksGradient.ToColor());
                glVertex2f(1.5f * r * std::cos(a), q * 1.5f * r * std::sin(a));
            }
            glEnd();
            glDisable(GL_LINE_SMOOTH);
        }
        if (FElements.contains(feRays)) {
            // A handle exists once PreRender has run; until then the same pattern is drawn line by
            // line.
            if (FTexRays->Handle() != 0) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, FTexRays->Handle());
                // The texture already holds the gradient colours and the squeeze, so its texels
                // replace the current colour and the square is not squeezed again.
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                glBegin(GL_QUADS);
                glTexCoord2f(0, 0);
                glVertex2f(-r, -r);
                glTexCoord2f(1, 0);
                glVertex2f(r, -r);
                glTexCoord2f(1, 1);
                glVertex2f(r, r);
                glTexCoord2f(0, 1);
                glVertex2f(-r, r);
                glEnd();
                glDisable(GL_TEXTURE_2D);
            } else {
                DrawRaysAsLines(r);
            }
        }
        if (FElements.contains(feRing)) {
            // The ring lies at 0.6 of the flare's radius with a band of w to either side before
            // that factor: r = 150 gives w = 10 and a ring from 84 to 96 with its line at 90.
            const float w = r / 15;
            // The previous point of the circle. It starts at angle 0, equal to table entry 0, so
            // the first pass draws quads without area.
            float c0 = 0.6f, s0 = 0;
            const TGLColor& inner = FGlowGradient.ToColor();
            const TGLColor& ring = FRingGradient.FromColor();
            glBegin(GL_QUADS);
            for (std::size_t i = 0; i < res; ++i) {
                const float c = c0, s = s0;
                c0 = 0.6f * FCosRes[i];
                s0 = 0.6f * q * FSinRes[i];
                Color(inner);
                glVertex2f((r - w) * c, (r - w) * s);
                Color(ring);
                glVertex2f(r * c, q * r * s);
                glVertex2f(r * c0, r * s0);
                Color(inner);
                glVertex2f((r - w) * c0, (r - w) * s0);

                Color(ring);
                glVertex2f(r * c, r * s);
                glVertex2f(r * c0, r * s0);
                Color(inner);
                glVertex2f((r + w) * c0, (r + w) * s0);
                glVertex2f((r + w) * c, (r + w) * s);
            }
            glEnd();
        }
        glPopMatrix();
    }
    if (FElements.contains(feSecondaries)) {
        // The translation to the flare has been popped, so these discs are placed from the
        // viewport's centre.
        for (int n = 1; n <= FNumSecs; ++n) {
            // t places a disc on the line through the flare and the centre: 0 is the centre,
            // negative values lie on the far side. A random value of 0.75 gives 0.5 and then 0.4,
            // which keeps discs off the flare itself; 0.25 gives -0.5 unchanged.
            float t = 2 * float(EngineRandom()) - 1;
            if (t >= 0) t *= 0.8f;
            const float cx = t * vx, cy = t * vy;
            // Discs 3, 6, 9 and so on take the glow's colours, the others the secondary ones.
            const TGLFlareGradient& gradient = n % 3 == 0 ? FGlowGradient : FSecondariesGradient;
            // Adding 0.1 keeps a disc from vanishing: at size 100 a random value of 0 still gives
            // radius 2.5, and 0.5 gives 15.
            const float radius = (float(EngineRandom()) + 0.1f) * r * 0.25f;
            glBegin(GL_TRIANGLE_FAN);
            Color(gradient.FromColor());
            glVertex2f(cx, cy);
            Color(gradient.ToColor());
            for (std::size_t j = 0; j < res; ++j)
                glVertex2f(cx + radius * FCosRes[j], cy + radius * FSinRes[j]);
            glEnd();
        }
    }
}

void TLensFlare_::PreRender(TGLSceneBuffer& activeBuffer) {
    // The texture is made once; a non-zero handle ends later calls here.
    if (FTexRays->Handle() != 0) return;
    // In BuildList, too, the rays take the first random numbers after seeding, so the texture
    // shows the same pattern as the lines.
    const SavedRandSeed seed{std::uint32_t(FSeed)};
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit is one pixel with the origin at the bottom left, matching the window
        // coordinates of the copy below.
        glOrtho(0, activeBuffer.Width(), 0, activeBuffer.Height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        {
            const FlareRenderOptions options;
            GLint maxSize = 0;
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
            // The edge is a power of two of at least 1.5 times the size, unless the limit cuts it.
            // Size 40 gives 64; size 50 reaches 64, which is below 75, and becomes 128.
            int n = 1;
            while (n < FSize)
                n *= 2;
            if (float(n) < 1.5f * float(FSize)) n *= 2;
            n = std::min(n, int(maxSize));
            // With blending on, black would add nothing. Switched off, the quad overwrites the
            // area, so the rays are drawn on a clean black ground that adds nothing to the later
            // picture.
            glDisable(GL_BLEND);
            glColor4f(0, 0, 0, 0);
            glBegin(GL_QUADS);
            glVertex2f(0, 0);
            glVertex2f(float(n + 4), 0);
            glVertex2f(float(n + 4), float(n + 4));
            glVertex2f(0, float(n + 4));
            glEnd();
            glEnable(GL_BLEND);
            glPushMatrix();
            // The centre lies 2 pixels further in than n / 2 because the copy starts at (2, 2); in
            // the texture it ends up exactly in the middle. Rays longer than n / 2 may be cut at
            // the border.
            glTranslatef(float(n) / 2 + 2, float(n) / 2 + 2, 0);
            DrawRaysAsLines(float(n) / 2);
            glPopMatrix();
            glBindTexture(GL_TEXTURE_2D, FTexRays->AllocateHandle());
            // Clamping keeps linear filtering from mixing in texels of the opposite border.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The default filter expects mipmaps, which this texture does not have; without this
            // line it would be incomplete and not be applied.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, n, n, 0);
        }
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    // Checked after matrices and options are restored, so the exception leaves the matrix stacks
    // balanced; the saved seed is put back as it passes.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        throw Exception(
            QStringLiteral("Rendering the lens flare's rays failed (GL error 0x%1)").arg(error, 0, 16));
}
