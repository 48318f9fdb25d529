// Clicks on a rebuilt position drawing, through the snap tool of its off-screen view.
#include "GrafikTestSupport.h"
#include "ViewTestWorld.h"

#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "graphic/ZRBGraphic2D.h"
#include "graphic/ZRBGraphic3D.h"

#include <map>
#include <set>

namespace {

// The pixel size of the view; the grid in Pickable runs over the same range.
constexpr int kWidth = 480, kHeight = 360;

// Show builds and renders a view, Pickable probes it for what can be hit, and Click sends a press
// and a release to a pixel found that way. The pixels hold only for the view as Show left it, so
// they have to be looked up again after another Show.
class ClickTest : public testing::Test {
protected:
    static TCAD_View& View(TBrakvikCustomGrafik& g) { return *g.Document()->CurrentView(); }
    // The view in its start view, rendered off screen.
    void Show(TBrakvikCustomGrafik& g) {
        // The size is set before the start view is taken and the rendering comes last, so that
        // later picks refer to the finished view of 480 x 360 pixels.
        g.SetPosition(world.Position());
        g.ReBuildAll();
        View(g).SetSize(kWidth, kHeight);
        g.DoRotateOrigin(nullptr);
        View(g).Render();
    }
    // The sort orders the snap tool picks anywhere on a grid over the view, each with a pixel where it is
    // the only hit when there is one.
    static std::map<int, TPoint> Pickable(TBrakvikCustomGrafik& g) {
        std::map<int, TPoint> found;
        std::set<int> alone;
        // Probes 40 x 30 pixels, 12 apart; something narrower than that can slip through the grid.
        for (int y = 4; y < kHeight; y += 12)
            for (int x = 4; x < kWidth; x += 12) {
                const std::vector<int> picked = PickedAt(g, {x, y});
                // The first hit stores a pixel even if others are hit there too. The first pixel
                // where the sort order is alone replaces it, and from then on insert fails and
                // emplace changes nothing. An entry may thus still be a shared pixel, which
                // callers have to check.
                for (int sortOrder : picked)
                    if (picked.size() == 1 && alone.insert(sortOrder).second)
                        found[sortOrder] = {x, y};
                    else
                        found.emplace(sortOrder, TPoint{x, y});
            }
        return found;
    }
    // The pixel of a point given in millimetres.
    static TPoint PixelOf(TBrakvikCustomGrafik& g, const TPoint3D& aMillimetres) {
        // The scale turns millimetres into drawing units before the projection to the screen.
        const double s = g.GetScale();
        const Matrix ocs = View(g).GetCurrentOCS();
        return View(g).CAD_to_Screen({aMillimetres.x * s, aMillimetres.y * s, aMillimetres.z * s}, &ocs);
    }
    // Returns one entry per construction hit, so constructions with the same sort order appear
    // repeatedly, and a size of 1 means a single construction.
    static std::vector<int> PickedAt(TBrakvikCustomGrafik& g, TPoint at) {
        TIntegerList ids;
        g.Document()->Fang->IsConstructionAtPoint(at.X, at.Y, &ids);
        std::vector<int> sortOrders;
        for (int i = 0; i < ids.Count(); ++i)
            sortOrders.push_back(g.Document()->Floors->SearchObjectByID(ids[i], false)->SortOrder());
        return sortOrders;
    }
    // A left click through the view; the sort orders the drawing reports.
    std::vector<int> Click(TBrakvikCustomGrafik& g, TPoint at) {
        std::vector<int> reported;
        g.SetOnConstructionClicked(
            [&reported](int32_t aSortOrder, const TLastMassList&) { reported.push_back(aSortOrder); });
        TCAD_View& view = View(g);
        // Press and release fall on the same pixel, so there is no drag. As in Qt's own events,
        // the released button is no longer among the pressed ones.
        view.Mouse_Down(&view, Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, at.X, at.Y);
        view.Mouse_Up(&view, Qt::LeftButton, {Qt::NoModifier, Qt::NoButton}, at.X, at.Y);
        // The handler refers to the local vector and must be gone before the function returns.
        g.SetOnConstructionClicked(nullptr);
        return reported;
    }
    static std::string Names(const std::map<int, TPoint>& aFound) {
        std::string text;
        for (const auto& [sortOrder, at] : aFound)
            text += std::to_string(sortOrder) + " ";
        return text;
    }

    ViewTestWorld world;
};

TEST_F(ClickTest, TheConcreteSideFacesOfThe3DViewArePickedAndReported) {
    const auto view = createGrafik<TBrakvikGrafik_3D>(nullptr, nullptr);
    if (!View(*view).HasGL()) GTEST_SKIP() << "no GL context";
    for (TChannelPosition position : {cpWand, cpDecke}) {
        world.SetChannelPosition(position);
        Show(*view);
        const std::map<int, TPoint> found = Pickable(*view);
        EXPECT_TRUE(found.contains(506)) << position << ": " << Names(found);
        // Looks for a side face whose pixel hits nothing else; only then must the click report
        // exactly this sort order.
        const auto face = std::find_if(found.begin(), found.end(), [&](const auto& entry) {
            return entry.first >= 501 && entry.first <= 504 && PickedAt(*view, entry.second).size() == 1;
        });
        ASSERT_NE(face, found.end()) << position << ": " << Names(found);
        EXPECT_FALSE(found.contains(507)) << "the member body is made without the snap flag";
        EXPECT_EQ(Click(*view, face->second), std::vector<int>{face->first}) << position;
    }
}

// The front face is the member body, made without the snap flag: a press on it is left to the pan.
TEST_F(ClickTest, TheFrontViewPicksTheChannelAndTheChainsAndPansOverTheBody) {
    const auto view = createGrafik<TBrakvikGrafik_2D_Oben>(nullptr, nullptr);
    if (!View(*view).HasGL()) GTEST_SKIP() << "no GL context";
    Show(*view);
    const std::map<int, TPoint> found = Pickable(*view);
    EXPECT_TRUE(found.contains(506)) << Names(found);
    EXPECT_FALSE(found.contains(507)) << Names(found);
    // Needed before at(526), which throws for a missing key.
    ASSERT_TRUE(found.contains(526)) << Names(found);
    const std::vector<int> chain = Click(*view, found.at(526));
    ASSERT_EQ(chain.size(), 1u);
    // The pixel for 526 may be shared with neighbouring chains, so any of 524 to 529 is accepted,
    // but only one report.
    EXPECT_TRUE(chain.front() >= 524 && chain.front() <= 529) << chain.front();

    const TArea& area = view->AreaBeton();
    // A spot 40 mm and 30 mm inside two edges of the concrete area; the next check confirms that
    // nothing can be picked there.
    const TPoint body = PixelOf(*view, {area.links + 40, area.unten + 30, 0});
    EXPECT_TRUE(PickedAt(*view, body).empty()) << testing::PrintToString(PickedAt(*view, body));
    EXPECT_TRUE(Click(*view, body).empty());
    TCAD_View& v = View(*view);
    v.Mouse_Down(&v, Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, body.X, body.Y);
    v.Mouse_Move(&v, {Qt::NoModifier, Qt::LeftButton}, body.X + 20, body.Y + 10);
    // Read while the button is still down, in the middle of the drag.
    EXPECT_NE(view->Document()->Zoom->MouseInteraction().CurrentState(), csNone) << "the drag pans";
    v.Mouse_Up(&v, Qt::LeftButton, {Qt::NoModifier, Qt::NoButton}, body.X + 20, body.Y + 10);
}

} // namespace
