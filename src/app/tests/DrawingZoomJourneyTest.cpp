// A drawing zoomed to the whole drawing shows all of it: the dimension texts at its border lie inside the
// view (the edge distances of a slab-edge bracket in inches, far to the right of the 3D view).
#include "BracketJourneySteps.h"
#include "DrawingSteps.h"
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "foundation/ZeltorTypeDefs.h"
#include "shell/FastriMain.h"

#include <QStringList>

#include <gtest/gtest.h>

using journey::Journey;

TEST(JourneyDrawingZoom, TheWholeDrawingHoldsTheDimensionTextsAfterATabChange) {
    Journey::Options options;
    options.StoredDesignCode = int(pmUSA_imperial);
    Journey j(options);
    journey::Steps steps(j);
    journey::BracketSteps bracket(j);
    journey::DrawingSteps drawing(j);
    steps.ChooseChannelPosition(cpFrontFaceBracket);
    bracket.TypeLoads(QStringLiteral("2000"), QStringLiteral("3000"), journey::BracketSteps::Shear::Across);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBeton).CaptionId)); // the edge distance chains
    drawing.ShowTab(1);                                                      // the plan
    drawing.ShowTab(0);                                                      // back to 3D: zoomed to all
    Journey::Settle(500);

    const journey::DrawingSteps::Shown shown = drawing.GrabDrawing();
    ASSERT_FALSE(shown.Rendered.isNull());
    j.GrabMainWindow(QStringLiteral("drawing-zoom-3d"));
    const QRect view = shown.Rendered.rect();
    const std::vector<journey::DrawingSteps::ShownText> texts = drawing.Texts();
    QStringList cut;
    int edges = 0;
    for (const journey::DrawingSteps::ShownText& text : texts) {
        if (text.Text.endsWith(QStringLiteral(";4 in"))) ++edges;
        if (!view.contains(text.Area))
            cut << QStringLiteral("%1 at (%2 %3)-(%4 %5)")
                       .arg(text.Text)
                       .arg(text.Area.left())
                       .arg(text.Area.top())
                       .arg(text.Area.right())
                       .arg(text.Area.bottom());
    }
    EXPECT_EQ(edges, 2) << "the texts of c1,1 and c1,2";
    EXPECT_TRUE(cut.isEmpty()) << "view " << view.width() << " x " << view.height()
                               << ", cut: " << cut.join(QStringLiteral("; ")).toStdString();
}
