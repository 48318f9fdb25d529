// What the result overview offers after a calculation can be continued: whenever a candidate is plausible the
// focused one is, it is the position's channel, Videre leads to a bolt step with a result and the result
// panel then names channel and bolt; when none is plausible the overview is in its global-error mode, where
// Videre only closes. A table of positions that fail for some of their candidates, each calculated after a
// first calculation chose a channel of the unchanged position.
#include "InvariantProgram.h"

#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "result/ResultOverviewForm.h"
#include "shell/FastriMain.h"
#include "shell/ZRBResultForm.h"
#include "shell/ZRBStartForm.h"
#include "ui/kit/PushButton.h"
#include "ui/kit/TreeList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QStandardItem>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

struct OverviewLook {
    bool Shown = false;
    bool AnyPlausible = false;
    bool GlobalError = false;
};

bool waitFor(const std::function<bool()>& aDone) {
    const QDeadlineTimer deadline(30000);
    while (!aDone() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return aDone();
}

// Checks the overview's channel step, then walks on with Videre to its end.
void walkOverview(QWidget& aForm, OverviewLook& aLook) {
    auto* overview = dynamic_cast<result::TfrmResultOverview*>(&aForm);
    if (!overview) {
        aForm.close();
        return;
    }
    aLook.Shown = true;
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    kit::TreeList& tree = *overview->tlResults;
    for (int i = 0; i < tree.rootCount(); ++i)
        if (const result::TTreeListResult* payload = overview->GetNodeResult(tree.root(i)))
            aLook.AnyPlausible = aLook.AnyPlausible || payload->IsPlausibel;
    aLook.GlobalError = overview->ErgebnisTyp() == etGlobalError;
    if (aLook.GlobalError) {
        EXPECT_FALSE(aLook.AnyPlausible) << "the global-error mode, although a candidate is plausible";
        overview->btnOK->click();
        return;
    }
    EXPECT_TRUE(aLook.AnyPlausible)
        << "no candidate is plausible: the overview must be in its global-error mode";
    if (!aLook.AnyPlausible) {
        overview->btnOK->click(); // the bolt step, if it opens, has nothing to show
        aForm.close();
        return;
    }
    const result::TTreeListResult* focused = overview->GetNodeResult(tree.focusedNode());
    ASSERT_NE(focused, nullptr) << "nothing is focused";
    EXPECT_TRUE(focused->IsPlausibel)
        << "a rejected candidate is focused: " << focused->Bezeichnung.toStdString();
    EXPECT_EQ(position.Channel().FTyp, focused->Rail) << "the focused candidate is the position's channel";
    const TParameterResult* chosen = position.FindChannelResult();
    ASSERT_NE(chosen, nullptr);
    const TPlausibility* hardest = chosen->PlausibilityList().GetHardestPlausibility();
    EXPECT_FALSE(hardest && (hardest->Typ() == ptLokalError || hardest->Typ() == ptGlobalError))
        << "Videre leads to the bolt step of a rejected channel";

    overview->btnOK->click(); // the bolt step recalculates the channel with its bolt
    EXPECT_TRUE(waitFor([&] { return overview->btnOK->isEnabled(); }));
    EXPECT_NE(overview->lblErgebnisSchieneAnzeige->text(), QStringLiteral("-"));
    overview->btnOK->click();
    if (aForm.isVisible()) aForm.close();
}

struct OverviewCase {
    const char* Name;
    TProductMode Mode;
    std::function<void(TZRBPosition&)> Change; // after the first calculation
};

void setLength(LengthRecord& aLength, double aMillimetres) {
    aLength.SetValueInGlobalUnit(aMillimetres, false);
}

TLoad* firstLoad(TZRBPosition& aPosition) {
    TLoadList* list = aPosition.Loads().LoadList();
    return list && list->Count() > 0 ? &list->Items(0) : nullptr;
}

const OverviewCase kCases[] = {
    {"EN 1992-4:2018, reinforced, h 300, c1 150, Vx", pmEN1992_4_2018,
     [](TZRBPosition& p) {
         p.ReinforcementTension().FEnabled = true;
         setLength(p.ReinforcementTension().Fds, 8);
         setLength(p.Geometry().FBetonDicke, 300);
         setLength(p.Geometry().FC1_1Schiene, 150);
         if (TLoad* load = firstLoad(p)) load->FVxdesign.SetValueInGlobalUnit(5, false);
     }},
    {"EN 1992-4:2018, thin member", pmEN1992_4_2018,
     [](TZRBPosition& p) { setLength(p.Geometry().FBetonDicke, 100); }},
    {"EN 1992-4:2018, close to the edge", pmEN1992_4_2018,
     [](TZRBPosition& p) { setLength(p.Geometry().FC1_1Schiene, 40); }},
    {"Canada, Vx 1", pmCanada,
     [](TZRBPosition& p) {
         if (TLoad* load = firstLoad(p)) load->FVxdesign.SetValueInGlobalUnit(1, false);
     }},
    {"Canada, thin member", pmCanada, [](TZRBPosition& p) { setLength(p.Geometry().FBetonDicke, 100); }},
    {"European method, thin member", pmEurope,
     [](TZRBPosition& p) { setLength(p.Geometry().FBetonDicke, 90); }},
    {"Hong Kong, close to the edge", pmHongKong,
     [](TZRBPosition& p) { setLength(p.Geometry().FC1_1Schiene, 40); }},
    {"AS 5216, thin member", pmAustralia, [](TZRBPosition& p) { setLength(p.Geometry().FBetonDicke, 100); }},
};

class OverviewInvariant : public ::testing::Test {
protected:
    // Calculates and checks the overview and the result panel.
    OverviewLook CalculateAndCheck() {
        OverviewLook look;
        FProgram.OnModal([&look](QWidget& aForm) { walkOverview(aForm, look); });
        EXPECT_TRUE(FProgram.Calculate());
        FProgram.OnModal({});
        EXPECT_TRUE(look.Shown || !dmZRB->CurrentPosition()->Result().ResultList().Count())
            << "a calculation with candidates shows the overview";
        if (look.AnyPlausible) {
            auto* panel = dynamic_cast<shell::TfrmZRBResult*>(FProgram.Main().FFormResult.get());
            EXPECT_TRUE(panel && panel->lblChannelValue->text() != QStringLiteral("-"));
        }
        return look;
    }
    void StartPosition(TProductMode aMode) {
        dmZRB->SetChanged(false);
        FProgram.Main().NewProject();
        if (dmZRB->CurrentPosition()->ProductMode() != aMode) {
            FProgram.Dialogs().answerNext(platform::dbYes);
            FProgram.Start().DesignMethodClick(aMode);
        }
    }

    InvariantProgram FProgram;
};

TEST_F(OverviewInvariant, WhatTheOverviewOffersCanBeContinued) {
    for (const OverviewCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        StartPosition(c.Mode);
        CalculateAndCheck();
        c.Change(*dmZRB->CurrentPosition());
        dmZRB->ProjectChanged(0);
        CalculateAndCheck();
    }
}

// Hong Kong, a top-of-slab bracket with fire design: a longitudinal load rejects every candidate (fire design
// is not possible with longitudinal loads); taken away again, the next calculation is not rejected for it.
TEST_F(OverviewInvariant, ALongitudinalLoadTakenAwayNoLongerRejectsTheFireDesign) {
    StartPosition(pmHongKong);
    TZRBPosition& position = *dmZRB->CurrentPosition();
    position.Loads().SetLoadType(ltBracket);
    position.Geometry().FChannelPosition = cpTopOfSlabBracket;
    dmZRB->ProjectChanged(2001);
    position.Loads().FFeuerwiderstandsdauer = fwdR90;
    position.ReinforcementArea().FEnabled = true;
    position.Bracket().FN.SetValueInGlobalUnit(5, false);
    position.Bracket().FVy.SetValueInGlobalUnit(1, false);
    dmZRB->ProjectChanged(0);
    const QString rejected = GetResText(20000093);
    const OverviewLook withLongitudinal = CalculateAndCheck();
    EXPECT_TRUE(withLongitudinal.GlobalError);
    EXPECT_EQ(FProgram.Main().redtHinweise->toPlainText(), rejected);

    position.Bracket().FVy.SetValueInGlobalUnit(0, false);
    dmZRB->ProjectChanged(0);
    EXPECT_NE(FProgram.Main().redtHinweise->toPlainText(), rejected);
    const OverviewLook without = CalculateAndCheck();
    EXPECT_TRUE(without.AnyPlausible);
    EXPECT_NE(FProgram.Main().redtHinweise->toPlainText(), rejected);
}

} // namespace
