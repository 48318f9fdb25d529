// The position drawing's data, rebuild pipeline and short draw steps, on a catalog double with two channels
// and three bolts.
#include "PositionDrawingHarness.h"
#include "PositionDrawingParts.h"
#include "QStringPrinter.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "foundation/DoubleList.h"
#include "graphic/FrontFaceBracket.h"
#include "graphic/GeneralBracket.h"
#include "graphic/SimpleAnbauteil.h"
#include "graphic/TopOfSlabBracket.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Keys by which positions and results refer to channels and bolts. They are separate from the
// numeric ID, which links a channel to its standard lengths.
const QString kRailA = QStringLiteral("{00000000-0000-0000-0000-00000000000a}");
const QString kRailB = QStringLiteral("{00000000-0000-0000-0000-00000000000b}");
const QString kScrewM12 = QStringLiteral("{00000000-0000-0000-0000-000000000112}");
const QString kScrewM16 = QStringLiteral("{00000000-0000-0000-0000-000000000116}");
const QString kScrewM20 = QStringLiteral("{00000000-0000-0000-0000-000000000120}");

using drawingparts::L;
using drawingparts::WallPosition;
using drawingparts::X;

// Two European channels, 40 x 25 with an overhang of 25 mm: A, and B suited for rebar tails; bolts M12, M16,
// M20. With aEmpty the lists exist but hold nothing.
std::unique_ptr<TCatalogLists> CatalogDouble(bool aEmpty = false) {
    // Three catalog states can be tested with this: filled, lists without rows (aEmpty), and no
    // catalog at all, for which UseCatalog takes a null pointer.
    auto lists = std::make_unique<TCatalogListsAdapter>();
    for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
        lists->Recreate(kind);
    if (aEmpty) return lists;
    // Channel A gets ID 1 and B gets 2. The length rows below refer to A by that number, so the
    // order of the GUIDs in the loop matters; it also makes A the first channel of the catalog.
    int id = 1;
    for (const QString& guid : {kRailA, kRailB}) {
        TDBRail* rail = lists->Rails()->NewItem();
        rail->SetID(id++);
        rail->SetGUID(guid);
        rail->SetProductMode(pmEurope);
        // The one difference between the channels. It moves the upper limit of the areas from 500
        // to 700 for B.
        rail->SetIsGeeignetFuerRebarTails(guid == kRailB);
        rail->CustomEU()->SetProfilbreite(40);
        rail->CustomEU()->SetProfilHoehe(25);
        // Enters the anchor spacing at both ends: a 300 mm channel with two anchors has them 300 -
        // 2 * 25 = 250 mm apart.
        rail->CustomEU()->SetSchienenueberstand(25);
    }
    // standard lengths of channel A: 100 mm with one anchor, 300 mm with two, 1000 mm with three
    for (const auto& [length, anchors] : {std::pair{100, 1}, std::pair{300, 2}, std::pair{1000, 3}}) {
        TDBRailsLength* row = lists->RailsLengths()->NewItem();
        row->SetIDRail(1);
        row->SetLaenge(length);
        row->SetAnzahlAnker(anchors);
    }
    const std::pair<QString, const char*> screws[] = {
        {kScrewM12, "M12"}, {kScrewM16, "M16"}, {kScrewM20, "M20"}};
    for (const auto& [guid, diameter] : screws) {
        TDBScrew* screw = lists->Screws()->NewItem();
        screw->SetGUID(guid);
        screw->SetProductMode(pmEurope);
        // The catalog holds the diameter as text; the drawing has to get the number 12 out of
        // "M12".
        screw->SetDurchmesser(QLatin1String(diameter));
        screw->SetScrewType(stB2);
    }
    return lists;
}

// Fixture that ties a catalog, the data module, a wall position and the drawing together. Tests
// change the position's parameters directly, rebuild, and read back what the harness recorded:
// steps, groups, lists and areas. Writing a parameter field does not mark the drawing, so a test
// either calls ReBuildAll or marks it with SetPosition before RebuildIfPending.
class PositionDrawing : public testing::Test {
protected:
    void SetUp() override { UseCatalog(CatalogDouble()); }
    // The drawing goes before dmZRB, through which it finds its channels. dmZRB is no member of
    // the fixture and would otherwise stay filled after the test.
    void TearDown() override {
        drawing.reset();
        dmZRB.reset();
    }
    // Can be called again within a test. It replaces the position and the drawing as well, so
    // references taken from them earlier are no longer valid.
    void UseCatalog(std::unique_ptr<TCatalogLists> aCatalog) {
        drawing.reset();
        dmZRB = std::make_unique<TdmZRB>(std::move(aCatalog));
        // Replaced after the old dmZRB is gone, so that no data module is left pointing at the
        // position being freed.
        position = WallPosition(kRailA);
        dmZRB->SetCurrentPosition(position.get());
        drawing = std::make_unique<PositionDrawingHarness>();
        drawing->SetPosition(position.get());
    }
    TParameterGeometry& g() { return position->Geometry(); }
    TParameterChannelLoad& loads() { return position->Loads(); }
    // Works with the catalog of CatalogDouble only: the cast to a reference throws for another
    // type, and there is nothing to cast without a catalog.
    TDBRailsList& rails() { return *dynamic_cast<TCatalogListsAdapter&>(*dmZRB->Catalog()).Rails(); }
    // Rebuilds unconditionally, because the parameter fields changed by the tests do not set the
    // pending flag.
    std::vector<double> LoadsAfterRebuild() {
        drawing->ReBuildAll();
        return drawing->LastList();
    }
    // Replaces the loads with one at each x, measured from the channel's left end. The load type
    // is set first since it decides which list LoadList returns; the cast throws if the type does
    // not fit.
    void NonRegular(const std::vector<double>& aX) {
        loads().SetLoadType(ltNonregular);
        auto& list = dynamic_cast<TLoadNonRegular&>(*loads().LoadList());
        // Removes loads already in the list, so that the count is that of aX even when a test
        // calls this twice.
        while (list.Count() > 0)
            list.FItems.pop_back();
        for (double x : aX)
            list.NewLoad()->Fx = X(x);
    }

    // Declared before the drawing, so that it is destroyed after the drawing that refers to it.
    std::unique_ptr<TZRBPosition> position;
    std::unique_ptr<PositionDrawingHarness> drawing;
};

// Compares in order, so a correct set in the wrong sequence fails. The size is asserted first,
// which leaves this helper before an index could run past the shorter list; the calling test goes
// on.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  const QString& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what.toStdString() << " #" << i;
}

// ---- the pipeline

TEST_F(PositionDrawing, RebuildRunsTheStepsInOrderAndOpensTheGroupsInThatOrder) {
    loads().SetLoadType(ltRegular);
    // Without smLasten the step DrawMasskettenLasten would be left out of the list below.
    drawing->SetShowMassketten({smLasten, smBeton});
    drawing->ReBuildAll();
    EXPECT_EQ(drawing->TakeSteps(),
              QStringList({"DrawLights", "DrawSchiene", "DrawBewehrung", "DrawLasten", "DrawAnbauteile",
                           "DrawSchrauben", "DrawMassketten", "DrawMasskettenLasten", "DrawBeton"}));
    EXPECT_FALSE(drawing->RebuildPending());
    // Every group the drawing opens stands in the pipeline's order (the draw steps of other units may add
    // the channel, bolt and label groups between them).
    const QStringList order = {"Light",     "Schiene",    "Bewehrung",        "Lasten", "Anbauteile",
                               "Schrauben", "Massketten", "MasskettenLasten", "Beton"};
    const QStringList groups = drawing->Groups();
    // Groups that must be present. The loop after this one checks only the order of those it
    // finds, and would pass on an empty list.
    for (const char* own : {"Light", "Bewehrung", "Lasten", "Anbauteile", "Massketten", "Beton"})
        EXPECT_TRUE(groups.contains(QLatin1String(own))) << own;
    int last = -1;
    for (const QString& group : groups) {
        const int at = int(order.indexOf(group));
        if (at < 0) continue; // groups of the builders
        // Strictly greater, so a group opened a second time fails as well as one out of order.
        EXPECT_GT(at, last) << group.toStdString();
        last = at;
    }
    const std::vector<DrawnObject> floor = drawing->Floor();
    // Gives the first object of that name, or the end of the list if there is none.
    auto find = [&](const char* aName) {
        return std::find_if(floor.begin(), floor.end(),
                            [&](const DrawnObject& o) { return o.name == aName; });
    };
    EXPECT_EQ(find("Lasten")->sortOrder, 401);
    EXPECT_EQ(find("Massketten")->sortOrder, 402);
    EXPECT_EQ(find("Beton")->sortOrder, 0);
    EXPECT_EQ(find("Anbauteil1")->sortOrder, 511);
    ASSERT_NE(find("Light1"), floor.end());
    EXPECT_EQ(find("Light1")->entities, 2); // the two light sources
}

// Two conditions must hold together: a 3D or front view, and smLasten in the chain set. The side
// and result views fail the first, the last case fails the second.
TEST_F(PositionDrawing, LoadLabelsOnlyIn3DAndFrontViewsWithLoadsShown) {
    struct Case {
        TGrafikAnsicht view;
        TShowMassketten show;
        bool labels;
    };
    const Case cases[] = {{gr3D, {smLasten}, true},
                          {gr2DOben, {smLasten, smRest}, true},
                          {gr2DSeite, {smLasten}, false},
                          {gr2DErgebnis, {smLasten}, false},
                          {gr3D, {smBeton, smRest}, false}};
    for (const Case& c : cases) {
        drawing->SetGrafikansicht(c.view);
        drawing->SetShowMassketten(c.show);
        drawing->ReBuildAll();
        // TakeSteps also empties the record, so a step from the previous case cannot pass for one
        // of this case.
        EXPECT_EQ(drawing->TakeSteps().contains(QStringLiteral("DrawMasskettenLasten")), c.labels)
            << int(c.view);
    }
}

// A channel key that is not found falls back to the first row, A. The second half picks B to show
// that a known key is really looked up and does not end at the first row too.
TEST_F(PositionDrawing, UnknownChannelDrawsTheFirstOfTheCatalog) {
    position->Channel().FTyp = QStringLiteral("{not in the catalog}");
    drawing->ReBuildAll();
    EXPECT_EQ(drawing->Rail(), rails().GetRailByGUID(kRailA));
    position->Channel().FTyp = kRailB;
    drawing->ReBuildAll();
    EXPECT_EQ(drawing->Rail(), rails().GetRailByGUID(kRailB));
}

// A rebuild that finds no channel still counts as done. If the flag stayed set, each
// RebuildIfPending would start over without anything to draw.
TEST_F(PositionDrawing, EmptyCatalogOrMissingListsDrawNothingAndClearTheFlag) {
    for (bool lists : {true, false}) {
        UseCatalog(lists ? CatalogDouble(true) : nullptr);
        drawing->ReBuildAll();
        EXPECT_EQ(drawing->Rail(), nullptr);
        EXPECT_TRUE(drawing->Floor().empty());
        EXPECT_TRUE(drawing->TakeSteps().isEmpty());
        EXPECT_FALSE(drawing->RebuildPending());
    }
}

TEST_F(PositionDrawing, NoPositionDrawsNothing) {
    drawing->ReBuildAll();
    // Makes sure there was something to remove; the empty floor below then shows that the old
    // content was cleared.
    ASSERT_FALSE(drawing->Floor().empty());
    drawing->SetPosition(nullptr);
    drawing->ReBuildAll();
    EXPECT_EQ(drawing->Rail(), nullptr);
    EXPECT_TRUE(drawing->Floor().empty());
    EXPECT_TRUE(drawing->LastList().empty());
    EXPECT_FALSE(drawing->RebuildPending());
}

// Raises in the first, a middle and the last step. The flag may be cleared only after the whole
// pipeline has run, or a half drawn picture would count as current.
TEST_F(PositionDrawing, RaisingStepLeavesTheDrawingPendingAndTheNextRebuildTriesAgain) {
    for (const char* step : {"DrawLights", "DrawAnbauteile", "DrawBeton"}) {
        // Marks the drawing again after the previous pass, even though the position is the same.
        drawing->SetPosition(position.get());
        drawing->RaiseOnceIn(QLatin1String(step));
        EXPECT_THROW(drawing->RebuildIfPending(), EAssertionFailed) << step;
        EXPECT_TRUE(drawing->RebuildPending()) << step;
        // Discards the steps of the failed run. DrawBeton, the last step, must then come from the
        // second one.
        drawing->TakeSteps();
        drawing->RebuildIfPending();
        EXPECT_FALSE(drawing->RebuildPending()) << step;
        EXPECT_TRUE(drawing->TakeSteps().contains(QStringLiteral("DrawBeton"))) << step;
    }
}

// Setters only set the flag, and RebuildIfPending does the work once for however many writes came
// before it. The count stays at 1 through four writes and rises to 2 with the next call, while the
// call after that finds nothing to do.
TEST_F(PositionDrawing, PropertyWritesOnlyMarkAndCostOneRebuild) {
    EXPECT_TRUE(drawing->RebuildPending()); // after construction
    drawing->RebuildIfPending();
    ASSERT_EQ(drawing->Rebuilds(), 1);
    drawing->RebuildIfPending();
    EXPECT_EQ(drawing->Rebuilds(), 1);

    drawing->SetPosition(position.get()); // the same position marks too
    drawing->SetShowMassketten({smLasten});
    drawing->SetIsErgebnisGrafik(true);
    drawing->SetShowMassketten({smSchiene});
    EXPECT_EQ(drawing->Rebuilds(), 1);
    drawing->RebuildIfPending();
    drawing->RebuildIfPending();
    EXPECT_EQ(drawing->Rebuilds(), 2);

    // Unchanged values do not mark.
    drawing->SetIsErgebnisGrafik(true);
    // Unchanged although the value differs from the last one written: in a result drawing both
    // lead to the same fixed chain set, and it is the set in effect that is compared.
    drawing->SetShowMassketten({smLasten});
    EXPECT_FALSE(drawing->RebuildPending());
}

TEST_F(PositionDrawing, ResultDrawingNarrowsTheDimensionChains) {
    EXPECT_EQ(drawing->ShowMassketten(), TShowMassketten({smBeton, smRest}));
    drawing->SetIsErgebnisGrafik(true);
    const TShowMassketten result{smLasten, smBeton, smBracket};
    EXPECT_EQ(drawing->ShowMassketten(), result);
    // Whatever is written, even the empty set, the result drawing keeps its own chains.
    for (TShowMassketten value :
         {TShowMassketten{smLasten}, TShowMassketten{smSchiene, smRest}, TShowMassketten{}}) {
        drawing->SetShowMassketten(value);
        EXPECT_EQ(drawing->ShowMassketten(), result);
    }
    drawing->SetIsErgebnisGrafik(false);
    // Leaving the result drawing restores neither the set from before nor the one written last.
    // The result set stays with smBracket replaced by smRest.
    EXPECT_EQ(drawing->ShowMassketten(), TShowMassketten({smLasten, smBeton, smRest}));
    drawing->SetShowMassketten({smSchiene});
    EXPECT_EQ(drawing->ShowMassketten(), TShowMassketten({smSchiene}));
}

// ---- the drawing data

TEST_F(PositionDrawing, AnchorsAreCentredOnTheChannel) {
    struct Case {
        double length;
        TChannelLength kind;
        int userCount;
        std::vector<double> expected;
    };
    // spacing (L - 2 * 25) / (n - 1)
    const Case cases[] = {{100, clStandard, 0, {0}},
                          {300, clStandard, 0, {-125, 125}},
                          {1000, clStandard, 0, {-475, 0, 475}},
                          {1000, clUser, 4, {-475, -475.0 / 3, 475.0 / 3, 475}},
                          {700, clStandard, 0, {}}};
    for (const Case& c : cases) {
        position->Channel().FLaenge = X(c.length);
        position->Channel().FChannelLength = c.kind;
        // This field is the switch and the next one the number. With the switch off the count
        // comes from the catalog row for the length.
        position->Channel().FUserAnkeranzahl = c.userCount > 0;
        position->Channel().FAnkeranzahl = c.userCount;
        drawing->ReBuildAll();
        ExpectValues(drawing->AnkerList(), c.expected, QStringLiteral("%1 mm").arg(c.length));
    }
}

// The double fills in European values only. The US position must still get 300 - 50 = 250 mm
// between its two anchors.
TEST_F(PositionDrawing, AnchorsTakeTheEuropeanValuesWhateverTheDesignCode) {
    position->SetProductMode(pmUSA_metric);
    position->Channel().FLaenge = X(300);
    drawing->ReBuildAll();
    ExpectValues(drawing->AnkerList(), {-125, 125}, QStringLiteral("pmUSA_metric"));
}

// Results are measured from the middle of the channel, here 1000 mm long. Single, pair and regular
// loads are centred: four at 100 mm span 300 and start at -150. Non-regular loads count from the
// left end, so 100 becomes 100 - 500 = -400. Bracket bolts count from the bracket's start: 300 +
// 150 - 500 = -50.
TEST_F(PositionDrawing, LoadPositionsByLoadType) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::vector<double> expected;
    };
    // The cases run one after the other on the same position, so each setup chooses its load type
    // before it casts the list to the matching class.
    const Case cases[] = {
        {"single", [&] { loads().SetLoadType(ltSingle); }, {0}},
        {"pair 200",
         [&] {
             loads().SetLoadType(ltPair);
             dynamic_cast<TLoadPair&>(*loads().LoadList()).FDistanceLoads = X(200);
         },
         {-100, 100}},
        {"three regular at 150",
         [&] {
             loads().SetLoadType(ltRegular);
             auto& regular = dynamic_cast<TLoadRegular&>(*loads().LoadList());
             regular.FDistanceLoads = X(150);
             regular.FNumberOfLoads = 3;
         },
         {-150, 0, 150}},
        {"four regular at 100",
         [&] {
             loads().SetLoadType(ltRegular);
             auto& regular = dynamic_cast<TLoadRegular&>(*loads().LoadList());
             regular.FDistanceLoads = X(100);
             regular.FNumberOfLoads = 4;
         },
         {-150, -50, 50, 150}},
        {"non-regular 100, 400",
         [&] {
             NonRegular({100, 400});
         },
         {-400, -100}},
        {"bracket",
         [&] {
             loads().SetLoadType(ltBracket);
             TParameterBracket& bracket = position->Bracket();
             bracket.FstartX = X(300);
             bracket.ScrewPositions().Clear();
             for (double x : {0.0, 150.0})
                 bracket.ScrewPositions().NewItem()->Fx = X(x);
         },
         {-200, -50}},
        {"bracket without bolts",
         [&] {
             loads().SetLoadType(ltBracket);
             position->Bracket().ScrewPositions().Clear();
         },
         {}},
    };
    for (const Case& c : cases) {
        c.setup();
        ExpectValues(LoadsAfterRebuild(), c.expected, QLatin1String(c.what));
    }
}

// A result drawing takes its loads from the result that belongs to the drawn channel, not from the
// load input. Positions are shifted as for the input: 250 - 500 = -250 and 400 - 500 = -100.
TEST_F(PositionDrawing, ResultDrawingTakesTheDesignLoadsOfTheGoverningLoadPosition) {
    drawing->SetIsErgebnisGrafik(true);
    // No result for the channel type: no loads.
    EXPECT_TRUE(LoadsAfterRebuild().empty());
    EXPECT_EQ(drawing->MaxLaststellung(), nullptr);

    // A result for the other channel, placed first, so that taking the first entry instead of
    // comparing the GUID would give no loads.
    TParameterResult* other = position->Result().ResultList().NewResult();
    other->FRailGUID = kRailB;
    TParameterResult* result = position->Result().ResultList().NewResult();
    result->FRailGUID = kRailA;
    TCustomLaststellung* ls = result->LaststellungsList().NewLaststellung(pmEurope, bvCEN, false, 100);
    ASSERT_NE(ls, nullptr);
    for (double x : {250.0, 400.0})
        ls->Bemessungslasten().NewDesignload(pmEurope, false)->Fx = X(x);
    ExpectValues(LoadsAfterRebuild(), {-250, -100}, QStringLiteral("result"));
    EXPECT_EQ(drawing->MaxLaststellung(), ls);

    // Recomputed results replace the load position: the drawing keeps no pointer from an earlier rebuild.
    position->Result().ResultList().Clear();
    EXPECT_TRUE(LoadsAfterRebuild().empty());
    EXPECT_EQ(drawing->MaxLaststellung(), nullptr);
}

// Without edges the three areas are equal: 750 beyond each end of the channel at ±500, 500 below
// it, and 500 above, or 700 for the channel suited for rebar tails.
TEST_F(PositionDrawing, AreasWithoutEdges) {
    for (const QString& rail : {kRailA, kRailB}) {
        position->Channel().FTyp = rail;
        drawing->ReBuildAll();
        const double oben = rail == kRailB ? 700 : 500;
        for (const TArea& a :
             {drawing->AreaBeton(), drawing->AreaBewehrungFeld(), drawing->AreaBewehrungQuer()}) {
            EXPECT_DOUBLE_EQ(a.unten, -500);
            EXPECT_DOUBLE_EQ(a.oben, oben);
            EXPECT_DOUBLE_EQ(a.links, -500 - 750);
            EXPECT_DOUBLE_EQ(a.rechts, 500 + 750);
        }
    }
}

// Three rules meet here. An edge limits the concrete at its own distance, the reinforcement stops
// 30 short of it, and the edge reinforcement reaches half its spacing plus 2.8 times the governing
// c1 beyond the channel ends. The steps build on each other, since edges set earlier stay in
// place.
TEST_F(PositionDrawing, AreasWithEdgesAndTheEdgeReinforcementExtent) {
    position->ReinforcementShear().RegularY().Fa = X(150);
    g().FHasC1_1 = true;
    // The edge at 100 gives -100 for the concrete and -100 + 30 = -70 for both reinforcement
    // areas. The field area keeps its 750 to the side, as there is no c2 edge yet.
    g().FC1_1Schiene = L(100);
    drawing->ReBuildAll();
    TArea beton = drawing->AreaBeton(), feld = drawing->AreaBewehrungFeld(),
          quer = drawing->AreaBewehrungQuer();
    EXPECT_DOUBLE_EQ(beton.unten, -100);
    EXPECT_DOUBLE_EQ(feld.unten, -70);
    EXPECT_DOUBLE_EQ(quer.unten, -70);
    EXPECT_DOUBLE_EQ(feld.links, -1250);
    // 150 / 2 + 2.8 * 100 = 355 beyond each channel end
    EXPECT_DOUBLE_EQ(quer.links, -500 - 355);
    EXPECT_DOUBLE_EQ(quer.rechts, 500 + 355);

    // never beyond the cover line of an existing c2 edge
    g().FHasC2_1 = true;
    // The edge stands at -500 - 200 = -700 and its cover line at -670. The extent of 355 would
    // reach -855, so it is cut off there; the right side has no edge and keeps 855.
    g().FC2_1Schiene = X(200);
    g().FHasC1_2 = true;
    g().FC1_2Schiene = L(50);
    drawing->ReBuildAll();
    // The areas are copies and have to be fetched again after each rebuild.
    beton = drawing->AreaBeton(), feld = drawing->AreaBewehrungFeld(), quer = drawing->AreaBewehrungQuer();
    EXPECT_DOUBLE_EQ(beton.links, -700);
    EXPECT_DOUBLE_EQ(feld.links, -670);
    EXPECT_DOUBLE_EQ(quer.links, -670);
    EXPECT_DOUBLE_EQ(beton.oben, 50);
    EXPECT_DOUBLE_EQ(feld.oben, 20);
    EXPECT_DOUBLE_EQ(quer.rechts, 500 + 355); // c1,2 (50) is below c1,1 (100)

    // the larger c1,2 governs, unless the slab of a rib is drawn
    g().FC1_2Schiene = L(200);
    drawing->ReBuildAll();
    // Now c1,2 = 200 governs: 150 / 2 + 2.8 * 200 = 75 + 560 = 635 beyond the channel end.
    EXPECT_DOUBLE_EQ(drawing->AreaBewehrungQuer().rechts, 500 + 75 + 560);
    g().FChannelPosition = cpRippeSeitlich;
    drawing->ReBuildAll();
    // Confirms the condition under test: the slab is drawn because 200 is more than 120. The
    // extent then goes back to c1,1 = 100 and with it to 355.
    ASSERT_TRUE(drawing->GetDrawDeckeWhenRippeSeite());
    EXPECT_DOUBLE_EQ(drawing->AreaBewehrungQuer().rechts, 500 + 355);
}

// Both flags ask for more than 120, not for 120 itself: the thickness counts for the rib from
// below, c1,2 for the rib at the side. A wall sets neither, however large the values. No rebuild
// is needed, as the flags are worked out from the position on each call.
TEST_F(PositionDrawing, SlabFlagsCompareStrictly) {
    struct Case {
        TChannelPosition where;
        double thickness, c12;
        bool c12Edge, unten, seite;
    };
    const Case cases[] = {
        {cpRippeUnten, 120, 500, true, false, false},   {cpRippeUnten, 120.5, 500, true, true, false},
        {cpWand, 300, 300, true, false, false},         {cpRippeSeitlich, 300, 120, true, false, false},
        {cpRippeSeitlich, 300, 121, true, false, true}, {cpRippeSeitlich, 300, 121, false, false, true},
    };
    for (const Case& c : cases) {
        g().FChannelPosition = c.where;
        g().FBetonDicke = L(c.thickness);
        g().FHasC1_2 = c.c12Edge;
        g().FC1_2Schiene = L(c.c12);
        EXPECT_EQ(drawing->GetDrawDeckeWhenRippeUnten(), c.unten) << int(c.where) << " " << c.thickness;
        // without the edge c1,2 BetonC12 is 500 but the flag needs the edge
        EXPECT_EQ(drawing->GetDrawDeckeWhenRippeSeite(), c.seite && c.c12Edge)
            << int(c.where) << " " << c.c12;
    }
}

TEST_F(PositionDrawing, BuilderByChannelPosition) {
    struct Case {
        TChannelPosition where;
        const char* builder;
    };
    const Case cases[] = {
        {cpDecke, "simple"},
        {cpWand, "simple"},
        {cpBoden, "simple"},
        {cpRippeUnten, "simple"},
        {cpRippeSeitlich, "simple"},
        {cpStirnseitig, "simple"},
        {cpTwoRailsEqualLoads, "simple"},
        {cpTopOfSlabBracket, "top"},
        {cpTopOfSlabBracket_QEV, "top"},
        {cpFrontFaceBracket, "front"},
    };
    for (const Case& c : cases) {
        g().FChannelPosition = c.where;
        // The caller owns the builder; it is destroyed at the end of each pass.
        const std::unique_ptr<TCustomAnbauteil> builder = drawing->CreateAnbauteil();
        // The first cast that succeeds names the kind, so a derived class has to be asked for
        // before its base. A null builder fails them all and gives "none".
        const char* kind = dynamic_cast<TGeneralBracketTwoRails*>(builder.get())  ? "two rails"
                           : dynamic_cast<TGeneralBracketOneRail*>(builder.get()) ? "general"
                           : dynamic_cast<TTopOfSlabBracket*>(builder.get())      ? "top"
                           : dynamic_cast<TFrontFaceBracket*>(builder.get())      ? "front"
                           : dynamic_cast<TSimpleAnbauteil*>(builder.get())       ? "simple"
                                                                                  : "none";
        EXPECT_STREQ(kind, c.builder) << int(c.where);
    }
    drawing->SetPosition(nullptr);
    EXPECT_EQ(drawing->CreateAnbauteil(), nullptr);
}

// Runs through the enumeration by number, so a channel position added later is covered without a
// change here.
TEST_F(PositionDrawing, EveryChannelPositionRebuilds) {
    for (int i = 0; i < enumCount<TChannelPosition>(); ++i) {
        const auto where = TChannelPosition(i);
        g().FChannelPosition = where;
        // Bracket positions get a bracket load with two bolts, the others a single load, so that
        // load type and channel position fit together.
        if (g().IsKonsole()) {
            loads().SetLoadType(ltBracket);
            position->Bracket().FstartX = X(300);
            // The position is kept for the whole loop; without this the bolts of earlier passes
            // would add up.
            position->Bracket().ScrewPositions().Clear();
            for (double x : {0.0, 150.0})
                position->Bracket().ScrewPositions().NewItem()->Fx = X(x);
        } else {
            loads().SetLoadType(ltSingle);
        }
        position->Channel().FAbstand = L(200);
        // Sets the pending flag that the field writes above leave alone. Without it
        // RebuildIfPending would do nothing and the test would pass on the old drawing.
        drawing->SetPosition(position.get());
        EXPECT_NO_THROW(drawing->RebuildIfPending()) << int(where);
        EXPECT_FALSE(drawing->RebuildPending()) << int(where);
        EXPECT_TRUE(drawing->Groups().contains(QStringLiteral("Anbauteile"))) << int(where);
    }
}

TEST_F(PositionDrawing, TwoRailBracketPlateIsAHatchInTheAttachedPart) {
    loads().SetLoadType(ltBracket);
    position->Bracket().FstartX = X(300);
    position->Bracket().Fb = X(300);
    position->Bracket().ScrewPositions().Clear();
    for (double x : {50.0, 250.0})
        position->Bracket().ScrewPositions().NewItem()->Fx = X(x);
    position->Channel().FAbstand = L(200);
    // The general bracket is the counterpart: with the same parameters its attached part has no
    // hatch, so the one counted for two rails is the plate.
    for (const auto& [where, hatches] : {std::pair{cpTwoRailsBracket, 1}, std::pair{cpGeneralBracket, 0}}) {
        g().FChannelPosition = where;
        drawing->ReBuildAll();
        EXPECT_EQ(drawing->Hatches(QStringLiteral("Anbauteil1")), hatches) << int(where);
    }
}

// One rebuild serves all cases, because the diameter is read from the chosen bolt on each call.
TEST_F(PositionDrawing, BoltDiameterForDrawing) {
    drawing->ReBuildAll();
    // none chosen and none qualifies: the channel's default for a profile 40 wide
    position->Channel().FScrew.clear();
    EXPECT_DOUBLE_EQ(drawing->GetSchraubenDurchmesser(), 12);
    const std::pair<QString, double> cases[] = {{kScrewM12, 12}, {kScrewM16, 16}, {kScrewM20, 20}};
    for (const auto& [guid, diameter] : cases) {
        position->Channel().FScrew = guid;
        EXPECT_DOUBLE_EQ(drawing->GetSchraubenDurchmesser(), diameter);
    }
}

// ---- the short draw steps

TEST_F(PositionDrawing, LoadBasePointUnderKeyFive) {
    struct Case {
        bool standOff;
        double abstand, thickness, z;
    };
    const Case cases[] = {{false, 0, 20, 30},  {false, 0, 45, 45}, {true, 25, 20, 45},    {true, 5, 5, 30},
                          {false, 25, 20, 30}, {false, 0, 30, 30}, {false, 0, 30.5, 30.5}};
    for (const Case& c : cases) {
        g().FAbstandsmontage = c.standOff;
        g().FAbstand = X(c.abstand);
        g().FAnbauteildicke = X(c.thickness);
        drawing->ReBuildAll();
        TPoint3D p;
        // The point is filled only when one is found, so the coordinates are not looked at
        // otherwise.
        ASSERT_TRUE(drawing->BasePoint(p));
        EXPECT_DOUBLE_EQ(p.x, 0);
        EXPECT_DOUBLE_EQ(p.y, 0);
        EXPECT_DOUBLE_EQ(p.z, c.z) << c.abstand << " + " << c.thickness;
    }
}

TEST_F(PositionDrawing, TwoWhiteLightsInLightOne) {
    drawing->ReBuildAll();
    // Length factor of the second light's direction (0, -1, -2): its length is the root of 5,
    // which gives about -0.447214 and -0.894427. Both are rounded to six decimals to match the
    // harness text.
    const double n = 1 / std::sqrt(5.0);
    // lsOmni, lsParallel; positions scaled by 0.1, directions normalised
    EXPECT_EQ(drawing->Lights(),
              QStringList({QStringLiteral("1 (0 0 80) (0 0 -1) 1 0.007 0 0 60 ffffff ffffff ffffff 1"),
                           QStringLiteral("2 (-30 40 80) (0 %1 %2) 0 0 0 0 60 ffffff ffffff ffffff 1")
                               .arg(QString::number(std::round(-n * 1e6) / 1e6, 'g', 10),
                                    QString::number(std::round(-2 * n * 1e6) / 1e6, 'g', 10))}));
}

// Exactly 1000 loads pass and one more raises. They may share the same x, as the limit concerns
// their number and not their places.
TEST_F(PositionDrawing, MoreThanThousandLoadPositionsRaise) {
    NonRegular(std::vector<double>(1000, 500));
    EXPECT_NO_THROW(drawing->ReBuildAll());
    NonRegular(std::vector<double>(1001, 500));
    for (TGrafikAnsicht view : {gr3D, gr2DSeite}) {
        drawing->SetGrafikansicht(view);
        // Marks the drawing again, so that RebuildIfPending runs the pipeline for this view.
        drawing->SetPosition(position.get());
        // Caught by hand because the message is compared too; reaching ADD_FAILURE means that
        // nothing was raised.
        try {
            drawing->RebuildIfPending();
            ADD_FAILURE() << "no assertion";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Es gibt zuviele Lasten. SortOrders soLasten_Start und "
                                                  "soLasten_End entsprechend anpassen."));
        }
        EXPECT_TRUE(drawing->RebuildPending());
    }
}

// The place in this list is the rank in a click, with later entries winning: the bolt 509 stands
// behind the channel 506 and is taken before it. The second list names sort orders that are never
// selected although they have a rank, such as 510.
TEST_F(PositionDrawing, SelectionDataOfTheDrawing) {
    const std::vector<std::int32_t> order = {507, 508, 501, 502, 503, 504, 401, 402, 403, 512, 513,
                                             514, 506, 511, 509, 505, 518, 519, 510, 520, 521, 522,
                                             523, 524, 525, 526, 527, 528, 529, 530, 531, 532};
    EXPECT_EQ(drawing->PriorityOrder(), order);
    EXPECT_EQ(drawing->DontSelect(), std::vector<std::int32_t>({505, 518, 519, 510, 532}));
}

TEST_F(PositionDrawing, DefaultWallPositionRendersAPicture) {
    // A harness without a position gives the empty background. It is rendered at the same size, as
    // images of different size would be unequal anyway.
    PositionDrawingHarness empty;
    const QImage blank = empty.Render(800, 600);
    drawing->ReBuildAll();
    const QImage picture = drawing->Render(800, 600);
    // Saved before the checks, so the picture is there to look at when one of them fails.
    drawing->SaveShot(picture, QStringLiteral("wall-position"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_NE(picture, blank);
    // Counts sampled pixels that differ from the corner pixel, not distinct colours. With every
    // seventh pixel in both directions that is 115 * 86 = 9890 samples, of which more than 100
    // must differ; a few stray pixels do not pass for a drawing.
    int colours = 0;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours += picture.pixel(x, y) != first;
    EXPECT_GT(colours, 100);
}

} // namespace
