/*
 * Exercises text runs and the font manager behind them in a real OpenGL context, judging them by
 * rendered pixels, by feedback captures and by which display lists are alive. Pictures and
 * captures share one projection, so both see the text in the same place. A run is prepared before
 * it is built: Prepare ties it to a font entry of the manager, and BuildList draws from that
 * entry's dictionary. OpenGL deletes a list only under a context that shares it, so some tests
 * drop or switch the current context on purpose.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLKVBText.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLTestCapture.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <algorithm>
#include <set>

namespace {

class GLTextTest : public OffscreenGLTest {
protected:
    static constexpr float kScale = 20;   // pixels per em
    static constexpr float kPenX = -1.5f; // the pen starts 30 pixels left of the centre
    // The scale comes before the translation, so kPenX counts in ems: -1.5 * 20 gives the 30
    // pixels.
    void Project() {
        ApplyGLTestProjection(kWidth, kHeight, 1);
        glScalef(kScale, kScale, 1);
        glTranslatef(kPenX, 0, 0);
    }
    // Captured coordinates are window pixels with y growing upwards, while the rows of a QImage
    // count downwards from the top.
    std::vector<GLCapturedPrimitive> Capture(const std::function<void()>& draw) {
        Project();
        GLFeedbackCapture capture;
        capture.Begin();
        draw();
        return capture.End();
    }
    // Clears to black and draws in white, so two pictures are equal exactly when the draw
    // callbacks leave the same pixels. glFinish makes sure the drawing is complete before it is
    // read back.
    QImage Picture(const std::function<void()>& draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        Project();
        draw();
        glFinish();
        return target.ToImage();
    }
    // Red alone is enough because the text is white on black; a pixel at half brightness or less
    // does not count as ink.
    static int InkPixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qRed(image.pixel(x, y)) > 128 ? 1 : 0;
        return count;
    }
    // Scans from the bottom row upwards, so the first hit is the answer. A picture without ink
    // gives -1.
    static int LowestInkRow(const QImage& image) { // from the top
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 128) return y;
        return -1;
    }
    // The entry's own handle is a list name as well, so it is gathered with the Base of the
    // glyphs. The set counts a shared name once.
    static std::set<std::uint32_t> ListNames(const TFontEntry& entry) {
        std::set<std::uint32_t> names{entry.Handle()};
        for (const auto& [code, glyph] : entry.Dictionary().Items())
            names.insert(glyph.Base);
        return names;
    }
    TRenderContextInfo rci{};
    // As a fixture member the manager outlives the runs that a test body declares, which give
    // their entries back when they are destroyed.
    TFontManager manager;
};

// Display lists are checked through their pixels: Mesa cannot replay lists in feedback mode.
TEST_F(GLTextTest, RunCallsOneGlyphListPerCharacterEachAdvancingThePen) {
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("AB"));
    run.Prepare();
    ASSERT_NE(run.TextFontEntry(), nullptr);
    const TglDataDictionary& dictionary = run.TextFontEntry()->Dictionary();
    const TGlyphData* a = dictionary.Find('A');
    const TGlyphData* b = dictionary.Find('B');
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Base, b->Base);
    // The advance is a fraction of the em: 1366 / 2048 is about 0.667, or 13.3 pixels at kScale.
    EXPECT_NEAR(a->GlyphMetricsFloat.gmfCellIncX, 1366.0 / 2048, 1e-4);

    TGLGlyphSource& source = manager.GlyphSource(QStringLiteral("Arial"), {});
    const QImage drawn = Picture([&] { run.BuildList(rci); });
    // Draws the same text by hand. Starting again from the identity keeps B independent of
    // whatever A left in the matrix: its pen is at -1.5 + 0.667 = -0.833 em, 16.7 pixels left of
    // the centre.
    const QImage expected = Picture([&] {
        source.EmitGlyph(u'A');
        glLoadIdentity();
        glScalef(kScale, kScale, 1);
        glTranslatef(kPenX + a->GlyphMetricsFloat.gmfCellIncX, 0, 0);
        source.EmitGlyph(u'B');
    });
    // The ink counts guard the comparison below, since two empty pictures, or two that both lack
    // the B, would also be equal.
    const QImage onlyA = Picture([&] { glCallList(a->Base); });
    EXPECT_GT(InkPixels(onlyA), 20);
    EXPECT_GT(InkPixels(drawn), InkPixels(onlyA) + 20);
    EXPECT_EQ(drawn, expected);
}

TEST_F(GLTextTest, AFrameCapturedInFeedbackModeDrawsTheGlyphsWithoutTheirListsAsTheListsDo) {
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("AB"));
    run.Prepare();
    const QImage withLists = Picture([&] { run.BuildList(rci); });
    // The same prepared run now takes the path without lists; the flag stays set for the capture
    // below, which could not replay them.
    rci.glyphsWithoutLists = true;
    EXPECT_EQ(Picture([&] { run.BuildList(rci); }), withLists);

    const std::vector<GLCapturedPrimitive> captured = Capture([&] { run.BuildList(rci); });
    // The limits start at the opposite edges so that the first vertex replaces both. With no
    // vertices they would stay inverted, hence the check for an empty capture.
    float left = kWidth, right = 0;
    for (const GLCapturedPrimitive& primitive : captured)
        for (const GLCapturedVertex& v : primitive.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
    ASSERT_FALSE(captured.empty());
    // The limit is 22 pixels. The cell of A is only 13.3 wide, so a B drawn on top of A would not
    // reach it.
    EXPECT_GT(right - left, 1.1f * kScale) << "both glyphs, the second one advanced";
}

TEST_F(GLTextTest, StackedRunIsRaisedByItsTallestGlyph) {
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("A"));
    run.TextDescription().SetVerticalOffset(0.6);
    run.Prepare();
    const float height = run.TextFontEntry()->Dictionary().Find('A')->GlyphMetricsFloat.gmfBlackBoxY;
    const int raised = LowestInkRow(Picture([&] { run.BuildList(rci); }));
    // The run is not prepared again: BuildList reads the offset when it draws, and the glyphs do
    // not depend on it.
    run.TextDescription().SetVerticalOffset(0);
    const int plain = LowestInkRow(Picture([&] { run.BuildList(rci); }));
    // Rows count from the top, so the raised text has the smaller row. The offset is a fraction of
    // the glyph height: for an A of about 0.69 em it is 0.6 * 0.69 * 20, some 8 pixels. One pixel
    // of slack covers rounding to whole rows.
    EXPECT_NEAR(plain - raised, 0.6 * height * kScale, 1.0);
}

TEST_F(GLTextTest, RunsOfOneFontShareTheEntryAndTheLastReleaseFreesIt) {
    // The last release must free the lists whether or not a context is current at that moment.
    for (const bool contextCurrent : {true, false}) {
        SCOPED_TRACE(contextCurrent ? "in a frame" : "outside a frame");
        std::set<std::uint32_t> names;
        {
            auto first = std::make_unique<TGLTextItem>(&manager);
            TGLTextItem second(&manager);
            first->SetText(QStringLiteral("AB"));
            second.SetText(QStringLiteral("BC"));
            first->Prepare();
            second.Prepare();
            ASSERT_EQ(first->TextFontEntry(), second.TextFontEntry());
            EXPECT_EQ(first->TextFontEntry()->RefCount(), 2);
            // A, B and C: the B that both texts use is stored once.
            EXPECT_EQ(first->TextFontEntry()->Dictionary().Items().size(), 3u);
            names = ListNames(*first->TextFontEntry());
            first.reset();
            EXPECT_EQ(manager.EntryCount(), 1);
            // The second run dies at the closing brace, so in this round the last reference is
            // given back with no context current.
            if (!contextCurrent) target.DoneCurrent();
        }
        EXPECT_EQ(manager.EntryCount(), 0);
        EXPECT_EQ(manager.PendingListCount(), 0);
        // glIsList needs a current context, and the second round has just given it up.
        ASSERT_TRUE(target.MakeCurrent());
        for (std::uint32_t name : names)
            EXPECT_FALSE(glIsList(name)) << name;
    }
}

TEST_F(GLTextTest, ListsFreedUnderAForeignContextWaitForTheirShareGroup) {
    QOffscreenSurface surface;
    surface.setFormat(GLSurfaceFormat());
    surface.create();
    QOpenGLContext foreign; // a context of a share group of its own
    foreign.setFormat(GLSurfaceFormat());
    ASSERT_TRUE(foreign.create());
    // Lists belong to a share group. If both contexts were in one group, the deletion would
    // succeed at once and the test would show nothing.
    ASSERT_NE(foreign.shareGroup(), QOpenGLContext::currentContext()->shareGroup());

    std::set<std::uint32_t> names;
    {
        TGLTextItem run(&manager);
        run.SetText(QStringLiteral("xy"));
        run.Prepare();
        names = ListNames(*run.TextFontEntry());
        // Switched inside the block, after the names are noted, so that the run's destructor
        // releases the entry under the foreign context.
        ASSERT_TRUE(foreign.makeCurrent(&surface));
    }
    EXPECT_EQ(manager.EntryCount(), 0);
    EXPECT_EQ(manager.PendingListCount(), int(names.size()));
    // Must leave the names alone: in the foreign group the same numbers could belong to other
    // lists.
    manager.DeletePendingLists();
    EXPECT_EQ(manager.PendingListCount(), int(names.size())) << "not in the foreign group";
    foreign.doneCurrent();
    ASSERT_TRUE(target.MakeCurrent());
    for (std::uint32_t name : names)
        EXPECT_TRUE(glIsList(name)) << name;
    manager.Clear(); // the next frame
    EXPECT_EQ(manager.PendingListCount(), 0);
    for (std::uint32_t name : names)
        EXPECT_FALSE(glIsList(name)) << name;
}

TEST_F(GLTextTest, FramesClearedBeforeDrawingKeepTheListsBounded) {
    std::vector<std::unique_ptr<TGLTextItem>> runs;
    for (const char* text : {"Hello ", "World", "Ab"}) {
        runs.push_back(std::make_unique<TGLTextItem>(&manager));
        runs.back()->SetText(QString::fromLatin1(text));
    }
    // Only "Ab" is bold, so the three runs need two entries: a plain one shared by the first two
    // and a bold one.
    runs.back()->TextDescription().SetTextStyle({fsBold});
    std::set<std::uint32_t> seen;
    std::size_t perFrame = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Clearing takes the entries away from runs that still exist. They must forget their
        // pointers, or the next Prepare would work with a freed entry.
        manager.Clear();
        for (const auto& run : runs)
            EXPECT_EQ(run->TextFontEntry(), nullptr) << "the drop notice reaches every run";
        std::set<std::uint32_t> names;
        for (const auto& run : runs) {
            run->Prepare();
            run->BuildList(rci);
            const auto entryNames = ListNames(*run->TextFontEntry());
            names.insert(entryNames.begin(), entryNames.end());
        }
        perFrame = names.size();
        seen.insert(names.begin(), names.end());
    }
    // Names may be reused after deletion, so the test counts which of all the names seen are still
    // lists. If frames leaked, the count would exceed what the last frame used.
    std::size_t live = 0;
    for (std::uint32_t name : seen)
        live += glIsList(name) ? 1 : 0;
    EXPECT_EQ(live, perFrame);
    EXPECT_EQ(manager.EntryCount(), 2);
}

TEST_F(GLTextTest, DrawingWithALostGlyphRaises) {
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("A"));
    run.Prepare();
    // Deletes the list behind the manager's back. The dictionary still has the item, so the error
    // speaks of the list and not of the item.
    glDeleteLists(run.TextFontEntry()->Dictionary().Find('A')->Base, 1);
    GLint startDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &startDepth);
    try {
        run.BuildList(rci);
        FAIL() << "no error";
    } catch (const EGLTextError& e) {
        EXPECT_EQ(e.message(), "Displaylist for \"A\" not found (TGLTextItem.BuildList)");
    }
    // Now the item is gone too, and as the run is not prepared again, BuildList reports the
    // earlier of the two failures.
    manager.Clear();
    try {
        run.BuildList(rci);
        FAIL() << "no error";
    } catch (const EGLTextError& e) {
        EXPECT_EQ(e.message(), "Dictionary item for \"A\" not found (TGLTextItem.BuildList)");
    }
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, startDepth) << "the list state is popped on the error";
}

TEST_F(GLTextTest, PrepareAddsTheGlyphsOfAChangedText) {
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("A"));
    run.Prepare();
    TFontEntry* entry = run.TextFontEntry();
    run.SetText(QStringLiteral("AQ"));
    run.Prepare();
    EXPECT_EQ(run.TextFontEntry(), entry);
    // A second Prepare with the same font must not take another reference, or the entry would
    // outlive the run.
    EXPECT_EQ(entry->RefCount(), 1);
    EXPECT_NE(entry->Dictionary().Find('Q'), nullptr);
    EXPECT_NO_THROW(run.BuildList(rci));
}

TEST_F(GLTextTest, GlyphsNeedAContext) {
    target.DoneCurrent();
    TGLTextItem run(&manager);
    run.SetText(QStringLiteral("A"));
    try {
        run.Prepare();
        FAIL() << "no error";
    } catch (const EGLTextError& e) {
        EXPECT_EQ(e.message(), "FontManager: no more display lists available");
    }
    // A failed Prepare leaves nothing half done: the run has no entry and the manager keeps none.
    EXPECT_EQ(run.TextFontEntry(), nullptr);
    EXPECT_EQ(manager.EntryCount(), 0);
    ASSERT_TRUE(target.MakeCurrent());
}

TEST_F(GLTextTest, UnderlineAddsABarAcrossTheCell) {
    // A plain space has no ink, so whatever the underlined one emits is the bar.
    EXPECT_TRUE(Capture([&] { manager.GlyphSource(QStringLiteral("Arial"), {}).EmitGlyph(u' '); }).empty());
    const auto bar =
        Capture([&] { manager.GlyphSource(QStringLiteral("Arial"), {fsUnderline}).EmitGlyph(u' '); });
    ASSERT_FALSE(bar.empty());
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& p : bar)
        for (const auto& v : p.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
        }
    const float advance = manager.GlyphSource(QStringLiteral("Arial"), {}).Metrics(u' ').gmfCellIncX;
    EXPECT_NEAR(maxX - minX, advance * kScale, 0.01);
    // The pen's baseline lies at half the window height and y grows upwards, so smaller values are
    // below it.
    EXPECT_LT(maxY, kHeight / 2.0f) << "below the baseline";
}

} // namespace
