// The load arrows, sliding ranges and load value labels of the position drawing.
#include "PositionDrawingParts.h"
#include "QStringPrinter.h"

#include "foundation/CustomUnits.h"
#include "foundation/OwnCustomUnits.h"
#include "model/ParameterResult.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace drawingparts;

// Tests of single load arrows and sliding ranges. A test adds symbols to one construction named
// "Test" and reads them back from a dump of the document. Calls take millimetres while dumped
// entities are in document units of 10 mm, so expected values are a tenth of the arguments.
class LoadSymbols : public PositionDrawingPartsTest {
protected:
    void SetUp() override {
        PositionDrawingPartsTest::SetUp();
        loads().SetLoadType(ltBracket); // no arrows of the rebuild
        drawing->ReBuildAll();
        // Opened after the rebuild so that "Test" is the current construction when a test adds its
        // symbols, and a test starts with it empty.
        drawing->OpenConstruction(QStringLiteral("Test"));
    }
    // Takes a new dump on each call, so a result reflects only what was drawn before it. A missing
    // construction looks the same as an empty one.
    std::vector<DumpEntity> TestEntities() const {
        for (const DumpConstruction& c : drawing->Dump())
            if (c.name == QLatin1String("Test")) return c.entities;
        return {};
    }
};

// The sign of the length selects which end of the arrow sits at P. The cases run on one drawing
// and build on each other, because LastMaxPos carries over from one to the next; reordering them
// changes the expected maxPos values.
TEST_F(LoadSymbols, AddPfeilPutsTheTipAtPForANegativeLengthAndWidensTheLargestReach) {
    struct Case {
        const char* name;
        TPoint3D P, D;
        int length;
        TPoint3D start, direction; // of the arrow, mm
        // The reach so far, kept per axis by magnitude but with its sign. The second arrow ends at
        // z = 30 + 200 = 230, which leaves 330 standing; the third reaches y = -400 and keeps z =
        // 330.
        TPoint3D maxPos;
    } cases[] = {
        {"negative: starts at P + |L| D, points at P",
         {0, 0, 30},
         {0, 0, 1},
         -300,
         {0, 0, 330},
         {0, 0, -1},
         {0, 0, 330}},
        {"positive: starts at P along D", {0, 0, 30}, {0, 0, 1}, 200, {0, 0, 30}, {0, 0, 1}, {0, 0, 330}},
        {"a larger magnitude on another axis",
         {0, 0, 0},
         {0, -1, 0},
         400,
         {0, 0, 0},
         {0, -1, 0},
         {0, -400, 330}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arrows pile up in the same construction, so the check is for growth by exactly one, and
        // the new arrow is the last entity.
        const std::size_t before = TestEntities().size();
        drawing->AddPfeil(c.P, c.D, c.length, 20);
        const std::vector<DumpEntity> entities = TestEntities();
        ASSERT_EQ(entities.size(), before + 1);
        const DumpEntity& arrow = entities.back();
        EXPECT_EQ(arrow.kind, QStringLiteral("ARROW"));
        EXPECT_EQ(arrow.color, 20);
        ExpectNear(arrow.extrusion, c.direction, {}, 1e-6);
        // The dumped point is in the coordinate system given by the entity's extrusion, so it is
        // turned back to world coordinates before comparing. A start of 330 mm is expected at 33
        // units.
        ExpectNear(arrow.points[0].FromOcsToWcs(arrow.extrusion), c.start.Scale(0.1), {}, 1e-6);
        ExpectNear(drawing->LastMaxPos(), c.maxPos, {}, 1e-6);
    }
    const std::size_t before = TestEntities().size();
    drawing->AddPfeil({0, 0, 30}, {0, 0, 1}, 0, 20);
    EXPECT_EQ(TestEntities().size(), before) << "length 0 draws nothing";
}

// The head is taken out of the total length rather than added to it: 2 units of head and 28 of
// shaft make the 30 units of a 300 mm arrow.
TEST_F(LoadSymbols, AddPfeilShapesTheArrow) {
    drawing->AddPfeil({0, 0, 30}, {0, 0, 1}, -300, 20);
    const DrawnArrow shape = drawing->LastArrow();
    EXPECT_DOUBLE_EQ(shape.radiusSchaft, 0.2);
    EXPECT_DOUBLE_EQ(shape.radiusSpitze, 0.7);
    EXPECT_DOUBLE_EQ(shape.lengthSpitze, 2);
    EXPECT_DOUBLE_EQ(shape.lengthSchaft, 28); // (300 - 20) mm
    EXPECT_EQ(shape.segments, 32);
    EXPECT_FALSE(shape.lit);
}

TEST_F(LoadSymbols, AddLastToleranzDrawsTheRangeAndItsEndMarksOrNothingWithoutEndMarks) {
    // A zero dP2 means no end marks, and that suppresses the whole symbol. Since nothing is added
    // here, the count of three below belongs to the second call alone.
    drawing->AddLastToleranz({-100, 0, 50}, {100, 0, 50}, {0, 0, 0}, 20);
    EXPECT_TRUE(TestEntities().empty()) << "not even the line between the ends";
    drawing->AddLastToleranz({-100, 0, 50}, {100, 0, 50}, {0, 0, 15}, 20);
    const std::vector<DumpEntity> lines = TestEntities();
    ASSERT_EQ(lines.size(), 3u);
    // The range itself comes first, then the mark at P1 and the mark at P2. Each mark runs from
    // its end minus dP2 to its end plus dP2: z = 50 - 15 = 35 mm to 65 mm, that is 3.5 to 6.5
    // units.
    const TPoint3D expected[][2] = {
        {{-10, 0, 5}, {10, 0, 5}}, {{-10, 0, 3.5}, {-10, 0, 6.5}}, {{10, 0, 3.5}, {10, 0, 6.5}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].kind, QStringLiteral("LINE"));
        EXPECT_EQ(lines[i].color, 20);
        ExpectNear(lines[i].points[0], expected[i][0], {}, 1e-6);
        ExpectNear(lines[i].points[1], expected[i][1], {}, 1e-6);
    }
}

// ---- the labels

class LoadLabels : public PositionDrawingPartsTest {
protected:
    void SetUp() override {
        PositionDrawingPartsTest::SetUp();
        drawing->SetShowMassketten({smLasten, smBeton});
        drawing->SetGrafikansicht(gr3D);
    }
    // The label texts in drawing order.
    QStringList Texts() {
        QStringList texts;
        for (const DrawnLabel& label : drawing->Labels())
            texts << label.text;
        return texts;
    }
    // Reads the kinds of value from the list rather than from the drawn text, so a check on them
    // does not depend on symbols, units or number format.
    std::vector<TLastMassWert> Types() {
        std::vector<TLastMassWert> types;
        for (const auto& [sortOrder, mass] : drawing->LastMassList())
            types.push_back(mass.Typ);
        return types;
    }
    // Six different values, in the order in which the labels appear, so that a swapped component
    // shows up in the expected texts.
    void Characteristic(TLoad& aLoad) {
        aLoad.FNg = kN(1);
        aLoad.FNq = kN(2);
        aLoad.FVyg = kN(3);
        aLoad.FVyq = kN(4);
        aLoad.FVxg = kN(5);
        aLoad.FVxq = kN(6);
    }
};

// Only the first load gets values, yet both blocks must show them.
TEST_F(LoadLabels, APairGivesTwoEqualBlocksOfTheFirstLoad) {
    loads().SetLoadType(ltPair);
    loads().FBemessungslasten = true;
    TLoad& load = loads().LoadList()->Items(0);
    load.FNdesign = kN(12.5);
    load.FVydesign = kN(3);
    load.FVxdesign = kN(1);
    drawing->ReBuildAll();
    const QStringList block = {"Nd = 12.50 kN", "Vyd = 3.00 kN", "Vxd = 1.00 kN"};
    EXPECT_EQ(Texts(), block + block);
    const TLastMassList list = drawing->LastMassList();
    ASSERT_EQ(list.size(), 6u);
    // The numbering runs through all blocks without a gap. With three labels per load, mass index
    // 4 has sort order 2004 and belongs to load 4 / 3 = 1.
    for (const auto& [sortOrder, mass] : list) {
        EXPECT_EQ(mass.SortOrder, sortOrder);
        EXPECT_EQ(mass.SortOrder, 2000 + mass.MassIndex);
        EXPECT_EQ(mass.LastIndex, mass.MassIndex / 3);
    }
    // one background per load
    std::vector<QString> backgrounds;
    for (const DumpConstruction& c : drawing->Dump())
        if (c.sortOrder == 510) {
            backgrounds.push_back(c.name);
            ASSERT_EQ(c.entities.size(), 1u);
            EXPECT_EQ(c.entities[0].kind, QStringLiteral("SOLID"));
            EXPECT_EQ(c.entities[0].color, 255);
            EXPECT_EQ(c.entities[0].pxFlag, 7);
        }
    EXPECT_EQ(backgrounds,
              (std::vector<QString>{"Massketten_Last0_Hintergrund", "Massketten_Last1_Hintergrund"}));
}

TEST_F(LoadLabels, ThreeRegularCharacteristicLoadsGiveSevenLabelsPerBlock) {
    loads().SetLoadType(ltRegular);
    // The cast to a reference throws if the list is of another kind, so the load type has to be
    // set to regular first.
    auto& row = dynamic_cast<TLoadRegular&>(*loads().LoadList());
    row.FNumberOfLoads = 3;
    row.FDistanceLoads = X(150);
    // Only the first load is filled; the third block is compared with the same texts below, so the
    // row repeats the first load's values.
    Characteristic(row.Items(0));
    drawing->ReBuildAll();
    const std::vector<DrawnLabel> labels = drawing->Labels();
    // Six characteristic values and the spacing make 7 labels per load, 21 for three loads. Index
    // 7 is therefore the first label of the second load, Last1.
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[7].name, QStringLiteral("Massketten_7_Last1"));
    for (int i = 7; i < 14; ++i)
        EXPECT_EQ(labels[i].sortOrder, 2000 + i);
    const QStringList first = {"Ng = 1.00 kN",  "Nq = 2.00 kN",  "Vyg = 3.00 kN", "Vyq = 4.00 kN",
                               "Vxg = 5.00 kN", "Vxq = 6.00 kN", "a = 150 mm"};
    EXPECT_EQ(Texts().mid(0, 7), first);
    EXPECT_EQ(Texts().mid(14, 7), first);
    const std::vector<int> block = {lwNg, lwNq, lwVg, lwVq, lwVxg, lwVxq, lwL};
    const std::vector<TLastMassWert> types = Types();
    EXPECT_EQ(std::vector<int>(types.begin() + 7, types.begin() + 14), block);
}

// With dynamic loading the Vx entries drop out and one fatigue value takes their place: three
// labels instead of Vxd for design loads, and five for characteristic loads, where one entry
// replaces both Vxg and Vxq.
TEST_F(LoadLabels, DynamicLoadingShowsTheFatigueRangeInPlaceOfTheLongitudinalShear) {
    struct Case {
        bool design;
        std::vector<TLastMassWert> types;
    } cases[] = {{true, {lwNd, lwVd, lwDeltaNEd}}, {false, {lwNg, lwNq, lwVg, lwVq, lwDeltaNEk}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        loads().SetLoadType(ltSingle);
        loads().FBemessungslasten = c.design;
        loads().FDynamischeBelastung = true;
        loads().LoadList()->Items(0).FDeltaNEdesign = kN(0.5);
        drawing->ReBuildAll();
        EXPECT_EQ(Types(), c.types);
    }
    // The last case ran with characteristic loads, whose label does not take up the 0.5 kN set as
    // the design value.
    EXPECT_EQ(Texts().last(), QStringLiteral("ΔNEk = 0.00 kN"));
}

TEST_F(LoadLabels, SymbolsAndFormatsFollowTheDesignCodeAndTheDisplayUnits) {
    struct Case {
        TProductMode mode;
        bool design;
        TLengthUnit length;
        OwnCustomUnits::TXLengthUnit xlength;
        TForceUnit force;
        ForceRecord n;
        QStringList texts;
        // Default for the cases that leave it out; only the imperial case gives its own spacing,
        // in inches.
        XLengthRecord spacing = X(150);
    } cases[] = {
        {pmEurope,
         true,
         lu_mm,
         OwnCustomUnits::lu_mm,
         fu_kN,
         kN(12.5),
         {"Nd = 12.50 kN", "Vyd = 0.00 kN", "Vxd = 0.00 kN", "a = 150 mm"}},
        {pmUSA_imperial,
         false,
         lu_in,
         OwnCustomUnits::lu_in,
         fu_lbf,
         ForceRecord(1200, fu_lbf),
         {"ND = 1200 lbf", "NL = 0 lbf", "VyD = 0 lbf", "VyL = 0 lbf", "VxD = 0 lbf", "VxL = 0 lbf",
          "a = 5.906 in"},
         XLengthRecord(5.906, OwnCustomUnits::lu_in)},
        {pmUSA_metric,
         true,
         lu_mm,
         OwnCustomUnits::lu_mm,
         fu_kN,
         kN(12.5),
         {"Nu = 12.50 kN", "Vyu = 0.00 kN", "Vxu = 0.00 kN", "a = 150 mm"}},
        {pmHongKong,
         true,
         lu_mm,
         OwnCustomUnits::lu_mm,
         fu_kN,
         kN(12.5),
         {"Nch = 12.50 kN", "Vych = 0.00 kN", "Vxch = 0.00 kN", "a = 150 mm"}},
        {pmHongKong,
         false,
         lu_mm,
         OwnCustomUnits::lu_mm,
         fu_kN,
         kN(12.5),
         {" = 12.50 kN", " = 0.00 kN", " = 0.00 kN", " = 0.00 kN", " = 0.00 kN", " = 0.00 kN", "a = 150 mm"}},
        {pmEN1992_4,
         true,
         lu_mm,
         OwnCustomUnits::lu_mm,
         fu_kN,
         kN(12.5),
         {" = 12.50 kN", " = 0.00 kN", " = 0.00 kN", " = 150 mm"}},
    };
    // The display units are global to the process, so they are saved here and put back in each
    // pass to keep other tests unaffected.
    const auto savedLength = TLengthValue::GlobalUnit;
    const auto savedXLength = TXLengthValue::GlobalUnit;
    const auto savedForce = TForceValue::GlobalUnit;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1, design %2").arg(int(c.mode)).arg(c.design).toStdString());
        position->SetProductMode(c.mode);
        loads().SetLoadType(ltRegular);
        auto& row = dynamic_cast<TLoadRegular&>(*loads().LoadList());
        // Even a row of a single load gets the spacing label, which is why each expected list ends
        // with one.
        row.FNumberOfLoads = 1;
        row.FDistanceLoads = c.spacing;
        loads().FBemessungslasten = c.design;
        // The same force goes into the design and the characteristic field, so the design flag
        // alone decides which one is labelled.
        row.Items(0).FNdesign = c.n;
        row.Items(0).FNg = c.n;
        TLengthValue::GlobalUnit = c.length;
        TXLengthValue::GlobalUnit = c.xlength;
        TForceValue::GlobalUnit = c.force;
        drawing->ReBuildAll();
        // Restored before the texts are read: the labels must have been formatted during the
        // rebuild, not when they are queried.
        TLengthValue::GlobalUnit = savedLength;
        TXLengthValue::GlobalUnit = savedXLength;
        TForceValue::GlobalUnit = savedForce;
        EXPECT_EQ(Texts(), c.texts);
    }
}

TEST_F(LoadLabels, NonRegularLoadsAreLabelledWithTheirX) {
    NonRegular({100, 400});
    drawing->ReBuildAll();
    const QStringList texts = Texts();
    // Two loads with six characteristic values and their x each, so the x labels close the blocks
    // at indices 6 and 13.
    ASSERT_EQ(texts.size(), 14);
    EXPECT_EQ(texts[6], QStringLiteral("x = 100 mm"));
    EXPECT_EQ(texts[13], QStringLiteral("x = 400 mm"));
}

TEST_F(LoadLabels, BracketLoadsGetNoLabelsAndEmptyTheListOfAnEarlierRebuild) {
    // This first rebuild with the single load fills the list; without it the check for an empty
    // list would prove nothing.
    drawing->ReBuildAll();
    ASSERT_FALSE(drawing->LastMassList().empty());
    loads().SetLoadType(ltBracket);
    drawing->ReBuildAll();
    EXPECT_TRUE(drawing->LastMassList().empty());
    EXPECT_TRUE(drawing->Labels().empty());
}

// The first case has to be a labelling one, since the later cases expect its six entries to
// survive. A rebuild that does not label leaves the list alone, unlike one with bracket loads,
// which clears it.
TEST_F(LoadLabels, OnlyTheThreeDAndFrontViewsWithLoadChainsLabelAndOtherRebuildsKeepTheList) {
    struct Case {
        TGrafikAnsicht view;
        TShowMassketten show;
        bool labelled;
    } cases[] = {{gr3D, {smLasten}, true},
                 {gr2DOben, {smLasten}, true},
                 {gr2DSeite, {smLasten}, false},
                 {gr3D, {smBeton, smRest}, false},
                 {gr2DErgebnis, {smLasten}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.view));
        drawing->SetGrafikansicht(c.view);
        drawing->SetShowMassketten(c.show);
        drawing->ReBuildAll();
        EXPECT_EQ(drawing->Labels().size(), c.labelled ? 6u : 0u);
        EXPECT_EQ(drawing->LastMassList().size(), 6u) << "the list of the last labelling stays";
    }
}

TEST_F(LoadLabels, ABlockWhoseTextsAreNotPlacedGetsNoBackground) {
    // A result drawing without a result has no load positions: the builder places no text.
    drawing->SetIsErgebnisGrafik(true);
    drawing->SetGrafikansicht(gr3D);
    drawing->ReBuildAll();
    ASSERT_TRUE(drawing->LastList().empty());
    // The list is filled even though no text is placed, so it cannot serve as proof that labels
    // were drawn.
    EXPECT_EQ(drawing->LastMassList().size(), 6u);
    for (const DumpConstruction& c : drawing->Dump())
        EXPECT_NE(c.sortOrder, 510) << "a background without extents would span the whole number range";
}

// Two limits apply: 500 loads can be labelled, while the load step itself still accepts 501 in the
// side view, which has no labels, and refuses 1001. At 1001 in the 3D view both are exceeded and
// the arrow message appears, so the load step checks first.
TEST_F(LoadLabels, LimitsOfTheLoadStepAndOfTheLabels) {
    const QString labels = QStringLiteral(
        "Es gibt zuviele Lasten. soLastMassketten_Start und soLastMassketten_End entsprechend anpassen");
    const QString arrows = QStringLiteral(
        "Es gibt zuviele Lasten. SortOrders soLasten_Start und soLasten_End entsprechend anpassen.");
    struct Case {
        int loads;
        TGrafikAnsicht view;
        QString raised; // empty: drawn
    } cases[] = {
        {500, gr3D, {}},      {501, gr3D, labels},       {501, gr2DOben, labels},
        {501, gr2DSeite, {}}, {1001, gr2DSeite, arrows}, {1001, gr3D, arrows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 loads, view %2").arg(c.loads).arg(int(c.view)).toStdString());
        std::vector<double> x;
        for (int i = 0; i < c.loads; ++i)
            x.push_back(i);
        NonRegular(x);
        drawing->SetGrafikansicht(c.view);
        drawing->SetShowMassketten({smLasten});
        drawing->SetPosition(position.get());
        QString raised;
        try {
            drawing->ReBuildAll();
        } catch (const EAssertionFailed& e) {
            raised = e.message();
        }
        EXPECT_EQ(raised, c.raised);
        // A rebuild that raises stays pending, while one that completes clears the flag.
        EXPECT_EQ(drawing->RebuildPending(), !c.raised.isEmpty());
    }
}

} // namespace
