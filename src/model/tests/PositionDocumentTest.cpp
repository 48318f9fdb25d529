// The position document: the wire format with the calculation library, compared byte for byte.
#include "foundation/DisplayUnits.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A default EN 1992-4:2018 position.
const char* const kDefaultDocument =
    R"json({"FEinstellungen":{"FLanguageID":0,"FBemessungsverfahren":"pmEN1992_4_2018","FEStahlDurchEBeton":0,"FIsUserhef":false,"FUserhef":{"FValue":100,"FUnit":"lu_mm"}},)json"
    R"json("FChannel":{"FTyp":"{83B21312-1B3E-407C-A61C-C3964840D82C}","FLaenge":{"FValue":300,"FUnit":"lu_mm"},"FAnkeranzahl":0,"FScrew":"","FRailMaterial":"rmst","FChannelLength":"clStandard","FEinzelSchiene":false,"FUserAnkeranzahl":false,"FAbstand":{"FValue":400,"FUnit":"lu_mm"},"FQEVStabtyp":"QEV_EUStab"},)json"
    R"json("FGeometry":{"FAbstand":{"FValue":0,"FUnit":"lu_mm"},"FAbstandsmontage":false,"FChannelPosition":"cpWand","FBetondeckung":{"FValue":25,"FUnit":"lu_mm"},"FC2_2Schiene":{"FValue":750,"FUnit":"lu_mm"},"FHasC2_2":false,"FC2_1Schiene":{"FValue":750,"FUnit":"lu_mm"},"FC1_2Schiene":{"FValue":500,"FUnit":"lu_mm"},"FHasC2_1":false,"FHasC1_2":false,"FC1_1Schiene":{"FValue":500,"FUnit":"lu_mm"},"FHasC1_1":false,"FAnbauteildicke":{"FValue":10,"FUnit":"lu_mm"},"FAlphaM":1,"FBetonDicke":{"FValue":240,"FUnit":"lu_mm"}},)json"
    R"json("FMaterial":{"FGerissen":true,"FBetonguete":"bgC30_37","FBetonRohdichte":{"FValue":1600,"FUnit":"du_kg_m3"},"FLightweightConcreteType":"ctSandLightweight"},)json"
    R"json("FLoads":{"FLastwechselzahl":2000000,"FDruckleiste":false,"FSeismicType":"seiNone","FGammaq":1.5,"FIsVereinfachterNachweis":false,"FGammaFfat":1.2,"FDynamischeBelastung":false,"FVerschiebebereich":false,"FBrandbeanspruchungTyp":"brEinseitig","FFeuerwiderstandsdauer":"fwdNone","FSeismicKategorieType":"seikNone","FBemessungslasten":true,"FLoadType":"ltSingle","FGammag":1.35,"FLoads":{"@Type":"ParameterLoads.TLoadSingle","@Items":[{"@Type":"ParameterLoads.TLoad","FVxq":{"FValue":0,"FUnit":"fu_N"},"FVyq":{"FValue":0,"FUnit":"fu_N"},"FNdesign":{"FValue":0,"FUnit":"fu_N"},"FNg":{"FValue":0,"FUnit":"fu_N"},"FVxdesign":{"FValue":0,"FUnit":"fu_N"},"Fx":{"FValue":0,"FUnit":"lu_mm"},"Fy":{"FValue":0,"FUnit":"lu_mm"},"FVydesign":{"FValue":0,"FUnit":"fu_N"},"FDeltaNek":{"FValue":0,"FUnit":"fu_N"},"FVxg":{"FValue":0,"FUnit":"fu_N"},"FVyg":{"FValue":0,"FUnit":"fu_N"},"FDeltaNEdesign":{"FValue":0,"FUnit":"fu_N"},"FNq":{"FValue":0,"FUnit":"fu_N"}}]}},)json"
    R"json("FReinforcementArea":{"FBuegelVorhanden":false,"Fs":{"FValue":150,"FUnit":"lu_mm"},"Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":8,"FUnit":"lu_mm"},"FEnabled":false},)json"
    R"json("FReinforcementShear":{"FZulageX":{"FAnzahlProBolzen":1,"FVerbundbereich":"VBI","FTypStabHaken":"rtsHaken","Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":0,"FUnit":"lu_mm"},"FEnabled":false},"FZulageY":{"FAnzahlProBolzen":1,"FVerbundbereich":"VBI","FTypStabHaken":"rtsHaken","Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":0,"FUnit":"lu_mm"},"FEnabled":false},"FRegularX":{"Fa":{"FValue":75,"FUnit":"lu_mm"},"Fdsl":{"FValue":12,"FUnit":"lu_mm"},"FHasRandstab":false,"FHasBuegel":false,"FVerbundbereich":"VBI","FTypStabHaken":"rtsHaken","Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":8,"FUnit":"lu_mm"},"FEnabled":false},"FRegularY":{"Fa":{"FValue":75,"FUnit":"lu_mm"},"FBemessungsvorschrift":"bvETAG","Fdsl":{"FValue":12,"FUnit":"lu_mm"},"FHasRandstab":true,"FHasBuegel":false,"FVerbundbereich":"VBI","FTypStabHaken":"rtsHaken","Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":8,"FUnit":"lu_mm"},"FEnabled":false}},)json"
    R"json("FReinforcementTension":{"FVerbundbereich":"VBI","FAnzahlProBolzen":1,"FBuegelForm":"zbfGeraderBuegel","Ffyk":{"FValue":500,"FUnit":"su_N_mm2"},"Fds":{"FValue":8,"FUnit":"lu_mm"},"FEnabled":false},)json"
    R"json("FReinforcementSplitting":{"Ffyk":{"FValue":0,"FUnit":"su_kN_m2"},"Fds":{"FValue":0,"FUnit":"lu_mm"},"FEnabled":false},)json"
    R"json("FBracket":{"FBracketScrewPositionList":{"@Items":[]},"Fbp":{"FValue":0,"FUnit":"lu_mm"},"Fcp":{"FValue":0,"FUnit":"lu_mm"},"Fh":{"FValue":0,"FUnit":"lu_mm"},"FN":{"FValue":0,"FUnit":"fu_N"},"FstartX":{"FValue":0,"FUnit":"lu_mm"},"Fb":{"FValue":0,"FUnit":"lu_mm"},"Fz1":{"FValue":0,"FUnit":"lu_mm"},"FPhase":{"FValue":0,"FUnit":"lu_mm"},"FVz":{"FValue":0,"FUnit":"fu_N"},"Fx1":{"FValue":0,"FUnit":"lu_mm"},"Fy1":{"FValue":0,"FUnit":"lu_mm"},"FUe":{"FValue":0,"FUnit":"lu_mm"},"FVy":{"FValue":0,"FUnit":"fu_N"},"Fd":{"FValue":0,"FUnit":"lu_mm"},"FMz":{"FValue":0,"FUnit":"mu_kNm"},"FMx":{"FValue":0,"FUnit":"mu_kNm"},"FMy":{"FValue":0,"FUnit":"mu_kNm"},"Fhp":{"FValue":0,"FUnit":"lu_mm"},"Fa":{"FValue":0,"FUnit":"lu_mm"},"FDM":{"FValue":0,"FUnit":"lu_mm"},"FLayoutSlotted":"lltnone"},)json"
    R"json("FResult":{"FResultList":{"@Items":[]}},)json"
    R"json("FAnzahl":0,)json"
    R"json("FNumber":"",)json"
    R"json("FProductModeOld":"pmEurope",)json"
    R"json("FRevit":{"FFilePath":"","FRevitVersion":"","FElementId":-1,"FElementGuid":"","FElementName":"","FFamilyName":"","FHost":"","FScheduleLevel":"","FDecisive":false},)json"
    R"json("FLaengszug":{"FIsTR17080":false}})json";

// Gives each test its own position, set up for EN 1992-4:2018, with settings kept in memory. The
// installed settings stores and the display units outlive the fixture, so SetUp and TearDown must
// stay paired or the state of one test would reach the next.
class PositionDocument : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede InitPosition, so that any setting read while the position is filled comes
        // from these in-memory stores and not from the machine.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        // Documents name classes in "@Type", such as ParameterLoads.TLoadSingle, and the reader
        // builds the load list from that name, so the types are registered before any document is
        // handled.
        RegisterPositionTypes();
        FPosition.InitPosition(pmEN1992_4_2018);
    }
    void TearDown() override {
        platform::SettingsStore::install(nullptr, nullptr);
        ApplyProductModeDisplayUnits(pmEurope);
    }
    // Constructed before SetUp runs and destroyed after TearDown; until InitPosition it has no
    // load list.
    TZRBPosition FPosition;
};

} // namespace

TEST_F(PositionDocument, DefaultPositionGolden) {
    // The whole text is compared, so key order, number spelling such as 1.35 and the absence of
    // blanks between tokens all count. A written field that is added, renamed or moved anywhere in
    // the position fails here, because it changes the format shared with the calculation library.
    EXPECT_EQ(FPosition.ToJSON(), QString::fromUtf8(kDefaultDocument));
}

TEST_F(PositionDocument, RegularLoadListTypeFirstThenItemsThenOwnFields) {
    // Replaces the default TLoadSingle with a TLoadRegular that already holds one load, so
    // Items(0) is valid without a call to NewLoad.
    FPosition.Loads().SetLoadType(ltRegular);
    auto& row = dynamic_cast<TLoadRegular&>(*FPosition.Loads().LoadList());
    // The count is a plain field: 3 here leaves @Items with its single load.
    row.FNumberOfLoads = 3;
    row.FDistanceLoads = XLengthRecord(250, OwnCustomUnits::lu_mm);
    // Value and unit are written as given: 12.5 fu_kN is not turned into 12500 fu_N, while the
    // untouched forces keep 0 fu_N.
    row.Items(0).FNg = ForceRecord(12.5, fu_kN);
    // The fragment runs on to the FReinforcementArea key, which pins down that nothing follows
    // FDistanceLoads in the list or FLoads in its parent. The list's own fields come after @Items
    // although its @Type comes first.
    const QString expected = QStringLiteral(
        R"json("FLoadType":"ltRegular","FGammag":1.35,"FLoads":{"@Type":"ParameterLoads.TLoadRegular","@Items":[{"@Type":"ParameterLoads.TLoad",)json"
        R"json("FVxq":{"FValue":0,"FUnit":"fu_N"},"FVyq":{"FValue":0,"FUnit":"fu_N"},"FNdesign":{"FValue":0,"FUnit":"fu_N"},)json"
        R"json("FNg":{"FValue":12.5,"FUnit":"fu_kN"},"FVxdesign":{"FValue":0,"FUnit":"fu_N"},"Fx":{"FValue":0,"FUnit":"lu_mm"},)json"
        R"json("Fy":{"FValue":0,"FUnit":"lu_mm"},"FVydesign":{"FValue":0,"FUnit":"fu_N"},"FDeltaNek":{"FValue":0,"FUnit":"fu_N"},)json"
        R"json("FVxg":{"FValue":0,"FUnit":"fu_N"},"FVyg":{"FValue":0,"FUnit":"fu_N"},"FDeltaNEdesign":{"FValue":0,"FUnit":"fu_N"},)json"
        R"json("FNq":{"FValue":0,"FUnit":"fu_N"}}],"FNumberOfLoads":3,"FDistanceLoads":{"FValue":250,"FUnit":"lu_mm"}}},)json"
        R"json("FReinforcementArea":)json");
    EXPECT_TRUE(FPosition.ToJSON().contains(expected)) << qPrintable(FPosition.ToJSON());
}

TEST_F(PositionDocument, BracketScrewPositionsCarryTheirTypeLast) {
    // An empty list writes neither a type of its own nor a placeholder item.
    EXPECT_TRUE(FPosition.ToJSON().contains(
        QStringLiteral(R"json("FBracket":{"FBracketScrewPositionList":{"@Items":[]},"Fbp":)json")));
    FPosition.Bracket().ScrewPositions().NewItem()->Fx = XLengthRecord(40, OwnCustomUnits::lu_mm);
    // Unlike a TLoad, where @Type opens the object, a screw position closes with it after Fx, so
    // code that reads these items cannot count on meeting the type first.
    EXPECT_TRUE(FPosition.ToJSON().contains(QStringLiteral(
        R"json("FBracketScrewPositionList":{"@Items":[{"Fx":{"FValue":40,"FUnit":"lu_mm"},"@Type":"ParameterBracket.TBracketScrewPosition"}]},)json")));
}

TEST_F(PositionDocument, ReadIntoABarePositionBuildsTheNamedLoadList) {
    FPosition.Loads().SetLoadType(ltNonregular);
    auto& list = dynamic_cast<TLoadNonRegular&>(*FPosition.Loads().LoadList());
    list.FToleranz = XLengthRecord(5, OwnCustomUnits::lu_mm);
    // SetLoadType left one load in the list, so this is the second, at index 1. JSON has no NaN,
    // which is why the value travels as null.
    list.NewLoad()->FNdesign = ForceRecord(NAN, fu_kN);
    FPosition.FNumber = QStringLiteral("Pos \"A\"");
    const QString document = FPosition.ToJSON();
    EXPECT_TRUE(document.contains(QStringLiteral(R"json("FNdesign":{"FValue":null,"FUnit":"fu_kN"})json")));

    // Without InitPosition there is no load list to fill, so its class can come only from the
    // @Type in the document.
    TZRBPosition bare;
    ASSERT_EQ(bare.Loads().LoadList(), nullptr);
    EXPECT_TRUE(bare.FromJSON(document));
    auto* read = dynamic_cast<TLoadNonRegular*>(bare.Loads().LoadList());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);
    // NaN equals nothing, itself included, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(read->Items(1).FNdesign.FValue));
    EXPECT_DOUBLE_EQ(read->FToleranz.FValue, 5);
    EXPECT_EQ(bare.FNumber, QStringLiteral("Pos \"A\""));
    // Writing again and comparing the texts covers the fields not checked one by one.
    EXPECT_EQ(bare.ToJSON(), document);
}

TEST_F(PositionDocument, UnparsableTextIsReportedAndChangesNothing) {
    const QString before = FPosition.ToJSON();
    // Four ways to fail: no text, an object cut off after a key, valid JSON whose top level is an
    // array, and plain words. The position is compared after each, so a partly applied document
    // would show.
    for (const char* text : {"", "{\"FAnzahl\":", "[1,2]", "not json"}) {
        EXPECT_FALSE(FPosition.FromJSON(QString::fromUtf8(text))) << text;
        EXPECT_EQ(FPosition.ToJSON(), before) << text;
    }
    // Missing and unknown keys are no failure; a value of the wrong kind leaves its field.
    EXPECT_TRUE(FPosition.FromJSON(QStringLiteral(R"json({"FAnzahl":4,"FUnknown":1,"FNumber":12})json")));
    EXPECT_EQ(FPosition.FAnzahl, 4);
    // FNumber holds text and 12 is a number, so it keeps its former empty value while FAnzahl
    // takes the 4.
    EXPECT_EQ(FPosition.FNumber, QString());
}

// An infinite utilisation (a check whose resistance is 0) comes back infinite through the document, both
// signs; NaN still crosses as null.
TEST_F(PositionDocument, InfiniteValuesCrossAsTextAndNaNAsNull) {
    // Builds the path from result through Laststellung to design load; the same three steps, each
    // with index 0, find the entry again after reading.
    auto* ls = FPosition.Result().ResultList().NewResult()->LaststellungsList().NewLaststellung(
        pmEN1992_4_2018, bvCEN, false, 100);
    ASSERT_NE(ls, nullptr);
    TCustomDesignLoad* design = ls->Bemessungslasten().NewDesignload(pmEN1992_4_2018, false);
    ASSERT_NE(design, nullptr);
    auto& bolt = *dynamic_cast<TCustomDesignLoadEN1992_4&>(*design).FZugSchraube;
    bolt.FNWGefuehrt = true;
    bolt.FEta = INFINITY;
    bolt.FNRds = -INFINITY;
    bolt.FNrks = NAN;
    const QString document = FPosition.ToJSON();
    // JSON numbers cannot express infinity, so it is written as a string. A numeric field such as
    // FEta must therefore accept this text when read, an exception to the rule that a value of the
    // wrong kind leaves its field alone.
    EXPECT_TRUE(document.contains(QStringLiteral(R"json("FEta":"Infinity")json")));
    EXPECT_TRUE(document.contains(QStringLiteral(R"json("FNRds":"-Infinity")json")));
    EXPECT_TRUE(document.contains(QStringLiteral(R"json("FNrks":null)json")));

    TZRBPosition read;
    ASSERT_TRUE(read.FromJSON(document));
    const TParameterResult& result = *read.Result().ResultList()[0];
    const auto& readBolt =
        *dynamic_cast<const TCustomDesignLoadEN1992_4&>(*result.LaststellungsList()[0]->Bemessungslasten()[0])
             .FZugSchraube;
    // Infinity equals itself and differs from its negative, so plain equality also checks the
    // sign.
    EXPECT_EQ(readBolt.FEta, INFINITY);
    EXPECT_EQ(readBolt.FNRds, -INFINITY);
    EXPECT_TRUE(std::isnan(readBolt.FNrks));
    // The infinite FEta has to come through as the maximum, so a check without resistance is not
    // hidden behind finite values.
    EXPECT_EQ(result.GetMaxAuslastung(true, pmEN1992_4_2018), INFINITY);
    EXPECT_EQ(read.ToJSON(), document);
}
