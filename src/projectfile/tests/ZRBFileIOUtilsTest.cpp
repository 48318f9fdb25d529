// Project files: what a save and a load reproduce, what they adjust, the current-position index, and the
// failures that leave the project and the previous file as they were.
#include "projectfile/ZRBFileIOUtils.h"
#include "model/LoadedValueBounds.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "persistence/PersistContainer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Saves and loads projects in a temporary folder and compares what comes back with what was set. A
// test builds a project, saves it to the fixture's file and then reads it into a fresh project, or
// takes the saved JSON, changes a value and loads the result. Failures show up either as a result
// code or as an EProjectFileError, and the tests check that the target project keeps its content.
// The current position lives in the shared dmZRB, which is renewed for each test, so it must exist
// before a project is saved or loaded.
class ProjectFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Must stay declared after folder, whose path it uses when it is initialised. The fixture does
    // not create "sub", so the first save has to. Changed copies go into the folder itself, which
    // lets the interrupted-save test count the files in "sub".
    QString file = folder.filePath(QStringLiteral("sub/project.tqm"));

    void SetUp() override {
        RegisterPositionTypes(); // as the program does at start-up, for the position documents compared
        // A new data module per test keeps a current position set in one test out of the next.
        dmZRB = std::make_unique<TdmZRB>();
    }
    // Runs after the test body has ended, so projects local to the body are destroyed while the
    // data module still exists.
    void TearDown() override { dmZRB.reset(); }

    // The project owns the position; the reference is good for as long as the project keeps it.
    // Tests of the bar fix-up must overwrite FQEVStabtyp afterwards: with None, a pmUSA_imperial
    // position comes back as QEV_CANStab, while the QEV_USStab set here comes back unchanged.
    static TZRBPosition& addPosition(TProject& p, TProductMode aMode) {
        TZRBPosition& position = *p.Positions().NewPosition();
        position.Einstellungen().SetBemessungsverfahren(aMode);
        position.Channel().FQEVStabtyp = QEV_USStab; // no fix-up applies
        return position;
    }
    // Passes on both ways a load can fail: the returned code, and an EProjectFileError for a value
    // that is out of bounds or does not convert. Callers expecting the latter need a try block.
    TLoadFileResult load(TProject& aProject, const QString& aFile) {
        return TZRBFileIOUtils(&aProject).LoadFromFile(aFile);
    }
    void save(TProject& aProject) { TZRBFileIOUtils(&aProject).SaveToFile(file); }

    // A file that cannot be opened gives the same empty array as an empty file, so a test for
    // which the difference matters has to check for emptiness itself.
    static QByteArray readAll(const QString& aFile) {
        QFile f(aFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces earlier content, since opening with WriteOnly alone truncates. The file is closed
    // on return, so a load that follows sees the complete bytes. ASSERT_TRUE needs a void function
    // and leaves this function alone on failure, not the calling test.
    static void writeAll(const QString& aFile, const QByteArray& aBytes) {
        QFile f(aFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
    }
    // Skips the four tag bytes and inflates the zlib stream behind them. If inflating fails the
    // object is empty and lookups give defaults such as 0. The const return type selects the
    // reading operator[], which yields an undefined value for a missing key instead of inserting
    // it.
    const QJsonObject savedJson() const {
        const QByteArray bytes = readAll(file);
        const auto text = PersistContainer::Inflate(bytes.constData() + 4, bytes.size() - 4);
        return text ? QJsonDocument::fromJson(*text).object() : QJsonObject();
    }
    // Saves the project and reads it into a fresh one.
    std::unique_ptr<TProject> roundTrip(TProject& aProject) {
        // Leaves the saved file in place, so a caller can look at savedJson() after the round
        // trip.
        save(aProject);
        auto read = std::make_unique<TProject>();
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. The project
        // is returned after a failed load too, so callers assert the position count before they
        // index.
        EXPECT_EQ(load(*read, file), lfr_Success);
        return read;
    }
};

// Sets values across the parts of a position; the seed varies the quantity, name, user depth and
// rail, so seed 1 gives 4, "Pos 1", 141 mm and "{RAIL-1}". A value equal to the field's default
// would hide a field lost in the file. Changing anything here also changes the bytes that
// TheSavedBytesArePinned compares with its fixture.
void fillPosition(TZRBPosition& p, int seed) {
    p.FAnzahl = 3 + seed;
    p.FNumber = QStringLiteral("Pos %1").arg(seed);
    p.Einstellungen().FEStahlDurchEBeton = 6.5;
    p.Einstellungen().FLanguageID = 1031;
    p.Einstellungen().FIsUserhef = true;
    p.Einstellungen().FUserhef = LengthRecord(140 + seed, lu_mm);
    p.Channel().FTyp = QStringLiteral("{RAIL-%1}").arg(seed);
    p.Channel().FScrew = "{BOLT}";
    p.Channel().FLaenge = XLengthRecord(1050, OwnCustomUnits::lu_mm);
    p.Channel().FAnkeranzahl = 5;
    p.Channel().FRailMaterial = rmA4;
    p.Channel().FChannelLength = clUser;
    p.Channel().FEinzelSchiene = true;
    // With this flag set the anchor count is checked on loading; the 5 above lies inside the
    // accepted range of 2 to 100.
    p.Channel().FUserAnkeranzahl = true;
    p.Channel().FAbstand = LengthRecord(250, lu_mm);
    p.Geometry().FBetonDicke = LengthRecord(300, lu_mm);
    p.Geometry().FC1_1Schiene = LengthRecord(110, lu_mm);
    p.Geometry().FHasC1_1 = true;
    p.Geometry().FC2_2Schiene = XLengthRecord(600, OwnCustomUnits::lu_mm);
    p.Geometry().FAlphaM = 0.5;
    p.Geometry().FAbstandsmontage = true;
    p.Material().FBetonguete = bgC30_37;
    p.Material().FGerissen = true;
    p.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
    // Comes before the first load is fetched below, because the class of the list depends on the
    // load type and a reference taken earlier might not belong to the list that is saved.
    p.Loads().SetLoadType(ltPair);
    p.Loads().FGammag = 1.35;
    p.Loads().FGammaq = 1.5;
    p.Loads().FBemessungslasten = true;
    p.Loads().FSeismicKategorieType = seikCDEF;
    p.Loads().FFeuerwiderstandsdauer = fwdR90;
    p.Loads().FLastwechselzahl = 20000;
    p.Loads().FDruckleiste = true;
    TLoad& load = p.Loads().FLoads->Items(0);
    load.FNg = ForceRecord(4.5, fu_kN);
    load.FVydesign = ForceRecord(-2, fu_kN);
    load.Fx = XLengthRecord(125, OwnCustomUnits::lu_mm);
    load.FDeltaNEdesign = ForceRecord(0.75, fu_kN);
    p.ReinforcementArea().FEnabled = true;
    p.ReinforcementArea().Fds = LengthRecord(10, lu_mm);
    p.ReinforcementArea().Fs = LengthRecord(150, lu_mm);
    p.ReinforcementSplitting().FEnabled = true;
    p.ReinforcementSplitting().Ffyk = StressRecord(500, su_N_mm2);
    p.ReinforcementTension().FEnabled = true;
    p.ReinforcementTension().FVerbundbereich = VBII;
    p.ReinforcementTension().FAnzahlProBolzen = 2;
    p.ReinforcementTension().FBuegelForm = zbfGeraderBuegel;
    p.ReinforcementShear().ZulageX().FEnabled = true;
    p.ReinforcementShear().ZulageX().FAnzahlProBolzen = 4;
    p.ReinforcementShear().RegularX().Fa = LengthRecord(75, lu_mm);
    p.ReinforcementShear().RegularX().FHasBuegel = true;
    p.ReinforcementShear().RegularY().Fa = XLengthRecord(80, OwnCustomUnits::lu_mm);
    p.ReinforcementShear().RegularY().FBemessungsvorschrift = bvETAG;
    p.ReinforcementShear().RegularY().Fdsl = LengthRecord(12, lu_mm);
    p.ReinforcementShear().ZulageY().FTypStabHaken = rtsHaken;
    p.Bracket().Fd = LengthRecord(200, lu_mm);
    p.Bracket().Fy1 = LengthRecord(30, lu_mm);
    p.Bracket().FMx = MomentRecord(1.5, mu_kNm);
    p.Bracket().FLayoutSlotted = llt4b;
    // Two bolts with opposite signs, so that a lost sign or a swapped order changes the position's
    // document.
    p.Bracket().ScrewPositions().NewItem()->Fx = XLengthRecord(-50, OwnCustomUnits::lu_mm);
    p.Bracket().ScrewPositions().NewItem()->Fx = XLengthRecord(50, OwnCustomUnits::lu_mm);
    p.Revit().FFilePath = "/models/hall.rvt";
    p.Revit().FElementId = 4711;
    p.Revit().FScheduleLevel = "Level 2";
    p.Laengszug().FIsTR17080 = true;
}

} // namespace

// Works in three steps: fields that the file does not hold are given unusual values, the read
// project is checked for not having them, and then both sides are made equal so that whole
// documents can be compared. A new stored field belongs in fillPosition to be covered; a new field
// that is not stored needs the same treatment as the ones below.
TEST_F(ProjectFile, RoundTripReproducesEveryStoredField) {
    TProject project;
    project.FBauteil = "Wall";
    project.FBauvorhaben = "Hall";
    project.FProjektnummer = "2026-17";
    project.FAnschrift = "Main street 1";
    project.FBearbeiter = "A. Engineer";
    project.FDatum = TDate{46000.75}; // with a time of day
    fillPosition(addPosition(project, pmEN1992_4_2018), 1);
    fillPosition(addPosition(project, pmUSA_imperial), 2);
    addPosition(project, pmAustralia);

    // What is not stored.
    TZRBPosition& first = *project.Positions().Items(0);
    first.FProductModeOld = pmCanada;
    first.Loads().FLoads->Items(0).Fy = LengthRecord(9, lu_mm);
    first.ReinforcementArea().FBuegelVorhanden = true;
    first.Revit().FElementGuid = "guid";
    first.Revit().FDecisive = true;
    first.Material().FLightweightConcreteType = ctAllLightweight;
    first.Result().ResultList().NewResult();

    const auto read = roundTrip(project);
    EXPECT_EQ(read->FBauteil, "Wall");
    EXPECT_EQ(read->FBauvorhaben, "Hall");
    EXPECT_EQ(read->FProjektnummer, "2026-17");
    EXPECT_EQ(read->FAnschrift, "Main street 1");
    EXPECT_EQ(read->FBearbeiter, "A. Engineer");
    // Whole days are stored: 46000.75 comes back as 46000.
    EXPECT_EQ(read->FDatum, TDate{46000});
    ASSERT_EQ(read->Positions().Count(), 3);

    const TZRBPosition& back = *read->Positions().Items(0);
    EXPECT_EQ(back.Result().ResultList().Count(), 0);
    EXPECT_EQ(back.Loads().FLoads->Items(0).Fy.FValue, 0);
    EXPECT_FALSE(back.ReinforcementArea().FBuegelVorhanden);
    EXPECT_EQ(back.Revit().FElementGuid, "");
    EXPECT_FALSE(back.Revit().FDecisive);
    EXPECT_EQ(back.Material().FLightweightConcreteType, ctSandLightweight);
    // Checks that the old value did not travel; which value reading gives the field instead is
    // left open here.
    EXPECT_NE(back.FProductModeOld, pmCanada);

    // With those put back, each position's document (every field) is the same.
    first.FProductModeOld = back.FProductModeOld;
    // Copies the complete record rather than setting the value to 0, so that the unit matches too
    // when the documents are compared.
    first.Loads().FLoads->Items(0).Fy = back.Loads().FLoads->Items(0).Fy;
    first.ReinforcementArea().FBuegelVorhanden = false;
    first.Revit().FElementGuid.clear();
    first.Revit().FDecisive = false;
    first.Material().FLightweightConcreteType = ctSandLightweight;
    first.Result().ResultList().Clear();
    for (int i = 0; i < 3; ++i) {
        // Needed for the three positions, not just the first, because this field is not stored and
        // the documents contain it.
        read->Positions().Items(i)->FProductModeOld = project.Positions().Items(i)->FProductModeOld;
        EXPECT_EQ(read->Positions().Items(i)->ToJSON(), project.Positions().Items(i)->ToJSON()) << i;
    }
}

// A surrogate without its partner has no UTF-8 form; the name still comes back unit for unit.
TEST_F(ProjectFile, APositionNameWithALoneSurrogateReopensUnchanged) {
    // The first name is a high surrogate alone. The second has a low one followed by a high one,
    // the wrong order, so neither finds a partner. The third is a valid pair and shows that
    // ordinary text still travels.
    const QString names[] = {QString(QChar(0xD83D)), QStringLiteral("Pos ") + QChar(0xDC00) + QChar(0xD83E),
                             QString::fromUtf8("Pos 😀")};
    TProject project;
    for (const QString& name : names)
        addPosition(project, pmEN1992_4_2018).FNumber = name;
    const auto read = roundTrip(project);
    ASSERT_EQ(read->Positions().Count(), 3);
    // QString compares code unit by code unit, so a surrogate turned into a replacement character
    // would fail here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->Positions().Items(i)->FNumber, names[i]) << i;
}

TEST_F(ProjectFile, TheFileIsTheTaggedZlibStreamOfVersionTwo) {
    TProject project;
    // The result is added so that the empty FResults list checked below proves that results are
    // left out of the file.
    addPosition(project, pmEurope).Result().ResultList().NewResult();
    save(project);
    // The first four bytes are the tag that savedJson() skips; 78 9C is the two-byte zlib header
    // that starts the stream.
    EXPECT_TRUE(readAll(file).startsWith(QByteArray::fromHex("DC7F4102789C")));
    const QJsonObject json = savedJson();
    EXPECT_EQ(json["FVersion"].toInt(), 2);
    EXPECT_EQ(json["FSoftware"].toString(), "stZRB");
    EXPECT_EQ(json["FPositions"]["@Items"][0]["FResults"]["@Items"].toArray().size(), 0);
    // The default of -1 tells a missing key from a stored zero: only a number that is really in
    // the file can give 0.
    EXPECT_EQ(json["FPositions"]["@Items"][0]["FChannelLoad"]["FSeismicValue"].toDouble(-1), 0);
}

TEST_F(ProjectFile, DesignCodeEN1992_4IsStoredAsIts2018Edition) {
    TProject project;
    TZRBPosition& p = addPosition(project, pmEN1992_4);
    // Undoes the bar type set by addPosition, so the test also sees the missing bar being filled
    // in for this design code.
    p.Channel().FQEVStabtyp = None;
    const auto read = roundTrip(project);
    // Enumerations are stored by name, so the edition is checked as text in the file and as a
    // value in the project read back.
    EXPECT_EQ(savedJson()["FPositions"]["@Items"][0]["FEinstellungen"]["FBemessungsverfahren"].toString(),
              "pmEN1992_4_2018");
    EXPECT_EQ(read->Positions().Items(0)->Einstellungen().FBemessungsverfahren, pmEN1992_4_2018);
    EXPECT_EQ(read->Positions().Items(0)->Channel().FQEVStabtyp, QEV_EUStab);
}

// Each case saves a position with the given design code, place and bar, then checks the four
// things that reading may adjust: the place, the bar, FDruckleiste and the bracket's Fy1.
TEST_F(ProjectFile, FixUpsAfterReading) {
    struct Case {
        const char* what;
        TProductMode mode;
        TChannelPosition place;
        TQEVStabtyp qev;
        TChannelPosition expectedPlace;
        TQEVStabtyp expectedQev;
        bool expectedDruckleiste;
    };
    // A QEV place falls back to its plain counterpart under pmEurope but stays under
    // pmUSA_imperial. A bar is filled in only where it was None, and which one depends on the
    // design code; pmEurope and pmHongKong leave it None. The general bracket places clear
    // FDruckleiste, the others here keep it.
    const Case cases[] = {
        {"top of slab", pmEN1992_4_2018, cpTopOfSlabBracket, QEV_EUStab, cpTopOfSlabBracket, QEV_EUStab,
         true},
        {"general bracket", pmEN1992_4_2018, cpGeneralBracket, QEV_EUStab, cpGeneralBracket, QEV_EUStab,
         false},
        {"QEV bracket in Europe", pmEurope, cpGeneralBracket_QEV, QEV_EUStab, cpGeneralBracket, QEV_EUStab,
         false},
        {"QEV top of slab in Europe", pmEurope, cpTopOfSlabBracket_QEV, QEV_EUStab, cpTopOfSlabBracket,
         QEV_EUStab, true},
        {"QEV bracket where allowed", pmUSA_imperial, cpGeneralBracket_QEV, QEV_USStab, cpGeneralBracket_QEV,
         QEV_USStab, false},
        {"US imperial without bar", pmUSA_imperial, cpDecke, None, cpDecke, QEV_CANStab, true},
        {"Canada without bar", pmCanada, cpDecke, None, cpDecke, QEV_CANStab, true},
        {"Australia without bar", pmAustralia, cpDecke, None, cpDecke, QEV_EUStab, true},
        {"Europe without bar", pmEurope, cpDecke, None, cpDecke, None, true},
        {"Hong Kong without bar", pmHongKong, cpDecke, None, cpDecke, None, true},
    };
    for (const Case& c : cases) {
        TProject project;
        TZRBPosition& p = addPosition(project, c.mode);
        p.Geometry().FChannelPosition = c.place;
        p.Channel().FQEVStabtyp = c.qev;
        // Starts as true in each case, so a false afterwards can only come from the fix-up.
        p.Loads().FDruckleiste = true;
        p.Bracket().Fd = LengthRecord(180, lu_mm);
        // Fy1 is deliberately not half of Fd: 11 against 90. A value left alone and a value
        // recomputed can then be told apart.
        p.Bracket().Fy1 = LengthRecord(11, lu_mm);
        const auto read = roundTrip(project);
        const TZRBPosition& back = *read->Positions().Items(0);
        EXPECT_EQ(back.Geometry().FChannelPosition, c.expectedPlace) << c.what;
        EXPECT_EQ(back.Channel().FQEVStabtyp, c.expectedQev) << c.what;
        EXPECT_EQ(back.Loads().FDruckleiste, c.expectedDruckleiste) << c.what;
        const bool topOfSlab = c.place == cpTopOfSlabBracket || c.place == cpTopOfSlabBracket_QEV;
        // For the two top-of-slab places Fy1 becomes half of Fd, 180 / 2 = 90 mm; elsewhere the
        // stored 11 mm stays.
        EXPECT_DOUBLE_EQ(back.Bracket().Fy1.GetValueIn(lu_mm), topOfSlab ? 90.0 : 11.0) << c.what;
    }
}

// Each load type has its own list class with its own extra values. The test sets those the class
// has, then checks both the file and the list read back, so a value written under the wrong type
// is noticed as well as a lost one.
TEST_F(ProjectFile, ListValuesTravelByLoadType) {
    for (TLoadType type : {ltSingle, ltPair, ltRegular, ltNonregular, ltBracket}) {
        TProject project;
        TParameterChannelLoad& loads = addPosition(project, pmEurope).Loads();
        // Has to come before the list is fetched, since the casts below rely on the list having
        // the class that belongs to the type.
        loads.SetLoadType(type);
        TLoadList& list = *loads.FLoads;
        // Regular lists are expected to pass this cast too: the 220 checked for ltRegular further
        // down is set nowhere else.
        if (auto* pair = dynamic_cast<TLoadPair*>(&list))
            pair->FDistanceLoads = XLengthRecord(220, OwnCustomUnits::lu_mm);
        if (auto* row = dynamic_cast<TLoadRegular*>(&list)) row->FNumberOfLoads = 6;
        if (auto* nonRegular = dynamic_cast<TLoadNonRegular*>(&list))
            nonRegular->FToleranz = XLengthRecord(35, OwnCustomUnits::lu_mm);
        if (auto* bracket = dynamic_cast<TLoadBracket*>(&list))
            bracket->FToleranz = XLengthRecord(45, OwnCustomUnits::lu_mm);
        // The added load goes to the end and the count is taken afterwards, so count - 1 below is
        // the load with 3 kN.
        list.Add().FNq = ForceRecord(3, fu_kN);
        const int count = list.Count();

        const auto read = roundTrip(project);
        const QJsonObject fileList =
            savedJson()["FPositions"]["@Items"][0]["FChannelLoad"]["FLoads"].toObject();
        const TParameterChannelLoad& back = read->Positions().Items(0)->Loads();
        const std::string what(enumName(type));
        EXPECT_EQ(back.FLoadType, type) << what;
        ASSERT_EQ(back.FLoads->Count(), count) << what;
        EXPECT_EQ(back.FLoads->Items(count - 1).FNq.FValue, 3) << what;
        // A missing key reads as 0, so the checks for 0 below hold whether the value is absent or
        // stored as zero.
        const double distance = fileList["FDistanceLoads"]["FValue"].toDouble();
        const double tolerance = fileList["FToleranz"]["FValue"].toDouble();
        const int number = fileList["FNumberOfLoads"].toInt();
        switch (type) {
        case ltSingle:
            // The three numbers are not negative in this test, so one sum of 0 shows that none of
            // them was set.
            EXPECT_EQ(distance + tolerance + number, 0) << what;
            break;
        case ltPair:
            EXPECT_EQ(distance, 220);
            EXPECT_EQ(tolerance + number, 0);
            // A cast to a reference throws when the list has another class, which fails the test
            // instead of reading through a null pointer.
            EXPECT_EQ(dynamic_cast<const TLoadPair&>(*back.FLoads).FDistanceLoads.FValue, 220);
            break;
        case ltRegular:
            EXPECT_EQ(distance, 220);
            EXPECT_EQ(number, 6);
            EXPECT_EQ(dynamic_cast<const TLoadRegular&>(*back.FLoads).FNumberOfLoads, 6);
            EXPECT_EQ(dynamic_cast<const TLoadRegular&>(*back.FLoads).FDistanceLoads.FValue, 220);
            break;
        case ltNonregular:
            EXPECT_EQ(tolerance, 35);
            EXPECT_EQ(distance + number, 0);
            EXPECT_EQ(dynamic_cast<const TLoadNonRegular&>(*back.FLoads).FToleranz.FValue, 35);
            break;
        case ltBracket:
            EXPECT_EQ(tolerance, 45);
            EXPECT_EQ(distance + number, 0);
            EXPECT_EQ(dynamic_cast<const TLoadBracket&>(*back.FLoads).FToleranz.FValue, 45);
            break;
        }
    }
}

TEST_F(ProjectFile, CurrentPositionIndex) {
    TProject project;
    addPosition(project, pmEurope);
    addPosition(project, pmUSA_metric);
    dmZRB->SetCurrentPosition(project.Positions().Items(1));
    save(project);
    // The index counts from 0, so the second position is 1.
    EXPECT_EQ(savedJson()["FCurrentPositionID"].toInt(), 1);

    TProject read;
    ASSERT_EQ(load(read, file), lfr_Success);
    // The pointer is to the newly read project's own position, not to the one that was current
    // when the file was saved.
    EXPECT_EQ(dmZRB->CurrentPosition(), read.Positions().Items(1));

    // An index outside the positions leaves the current position as it was.
    TProject other;
    // Belongs to a project that the loads below do not touch, so the pointer stays valid and can
    // be compared after each of them.
    TZRBPosition& elsewhere = addPosition(other, pmEurope);
    const QJsonObject saved = savedJson();
    // With two positions the valid indices are 0 and 1: these are one below, one above and one far
    // above.
    for (int index : {-1, 2, 99}) {
        QJsonObject json = saved;
        json["FCurrentPositionID"] = index;
        // Written as plain JSON without tag or compression, a form that loading accepts as well.
        writeAll(file, QJsonDocument(json).toJson());
        dmZRB->SetCurrentPosition(&elsewhere);
        TProject again;
        ASSERT_EQ(load(again, file), lfr_Success) << index;
        EXPECT_EQ(dmZRB->CurrentPosition(), &elsewhere) << index;
    }

    // A position not in the project is stored as -1.
    save(project);
    EXPECT_EQ(savedJson()["FCurrentPositionID"].toInt(), -1);

    // Loading into the project whose position is current, from a file that selects none, frees that
    // position: there is no current position afterwards rather than a freed one.
    QJsonObject none = saved;
    none["FCurrentPositionID"] = -1;
    writeAll(file, QJsonDocument(none).toJson());
    dmZRB->SetCurrentPosition(read.Positions().Items(0));
    ASSERT_EQ(load(read, file), lfr_Success);
    EXPECT_EQ(dmZRB->CurrentPosition(), nullptr);
}

TEST_F(ProjectFile, AnEmptyProjectLoadsWithoutPositions) {
    TProject empty;
    const auto read = roundTrip(empty);
    EXPECT_EQ(read->Positions().Count(), 0);
    // Nothing has set a current position in this test, and an empty list has none to select.
    EXPECT_EQ(dmZRB->CurrentPosition(), nullptr);
}

// Covers the failures reported by a result code. Each case loads into a filled project and
// compares the position's document before and after, so a partly applied load would show.
TEST_F(ProjectFile, AFailedLoadLeavesTheProjectAsItWas) {
    TProject source;
    addPosition(source, pmEurope);
    save(source);
    const QJsonObject good = savedJson();
    const QByteArray saved = readAll(file);
    // Changes one top-level key of a good file; passing Undefined takes the key out. The result is
    // plain JSON, so these cases reach the header checks without involving compression.
    const auto withHeader = [&](const char* key, const QJsonValue& value) {
        QJsonObject json = good;
        if (value.isUndefined())
            json.remove(QLatin1String(key));
        else
            json[QLatin1String(key)] = value;
        return QJsonDocument(json).toJson(QJsonDocument::Compact);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        TLoadFileResult expected;
    };
    // A version above the current 2 has a result code of its own, so 7 gives lfr_Error_TooNew,
    // while the older 1 counts as invalid like the damaged files.
    const Case cases[] = {
        {"garbage", "not a project", lfr_Error_Invalid},
        {"truncated stream", saved.left(saved.size() / 2), lfr_Error_Invalid},
        {"empty file", QByteArray(), lfr_Error_Invalid},
        {"newer version", withHeader("FVersion", 7), lfr_Error_TooNew},
        {"version 1 header", withHeader("FVersion", 1), lfr_Error_Invalid},
        {"foreign software", withHeader("FSoftware", "stQPN"), lfr_Error_Invalid},
        {"no header", withHeader("FSoftwareGUID", QJsonValue::Undefined), lfr_Error_Invalid},
        {"JSON array", "[1,2,3]", lfr_Error_Invalid},
    };
    const QString bad = folder.filePath("bad.tqm");
    for (const Case& c : cases) {
        writeAll(bad, c.bytes);
        TProject project;
        project.FBauteil = "kept";
        fillPosition(addPosition(project, pmEurope), 7);
        // Taken right before the load, as the reference for an unchanged position.
        const QString before = project.Positions().Items(0)->ToJSON();
        EXPECT_EQ(load(project, bad), c.expected) << c.what;
        EXPECT_EQ(project.FBauteil, "kept") << c.what;
        ASSERT_EQ(project.Positions().Count(), 1) << c.what;
        EXPECT_EQ(project.Positions().Items(0)->ToJSON(), before) << c.what;
    }
    TProject project;
    // A file that does not exist gives the same code as an unreadable one and raises nothing.
    EXPECT_EQ(load(project, folder.filePath("missing.tqm")), lfr_Error_Invalid);
}

// A saved position whose values were changed in the file: values outside the load bounds refuse the whole
// file with a message naming the field, and leave the project as it was; values inside them load.
TEST_F(ProjectFile, ValuesOutsideTheLoadBoundsRefuseTheFileNamingTheField) {
    // The range is shared by the whole program, which is why it is taken out again at the end of
    // the test. Its numbers are in the unit of the position's design code: 200 in fits the inch
    // range of 4 to 240 and 300 in does not, whereas 200 would be an ordinary length in the
    // millimetre range.
    loadbounds::InstallChannelLengthRange([](TProductMode aMode) -> std::optional<loadbounds::TLengthRange> {
        if (aMode == pmUSA_imperial) return loadbounds::TLengthRange{4, 240}; // inches
        return loadbounds::TLengthRange{100, 6000};                           // millimetres
    });
    TProject source;
    TZRBPosition& saved = addPosition(source, pmEurope);
    saved.Channel().FChannelLength = clUser;
    // The anchor count is checked only when it is the user's: one of the cases clears this flag
    // and loads with a count of 100000000.
    saved.Channel().FUserAnkeranzahl = true;
    saved.Channel().FAnkeranzahl = 4;
    saved.Channel().FLaenge = XLengthRecord(1000, OwnCustomUnits::lu_mm);
    // A regular list has FNumberOfLoads, the field that the cases with 100 and 101 loads change.
    saved.Loads().SetLoadType(ltRegular);
    // Serves as the template that the bolt cases copy 500 or 501 times.
    saved.Bracket().ScrewPositions().NewItem()->Fx = XLengthRecord(50, OwnCustomUnits::lu_mm);
    save(source);
    const QJsonObject good = savedJson();
    // The file with one value of the first position changed: part, then field, then the new value.
    const auto changed = [&](std::initializer_list<std::pair<const char*, QJsonObject>> aParts) {
        QJsonObject json = good;
        QJsonObject positions = json["FPositions"].toObject();
        QJsonArray items = positions["@Items"].toArray();
        QJsonObject position = items[0].toObject();
        for (const auto& [part, fields] : aParts) {
            // An empty part: the position's own fields.
            QJsonObject record = *part ? position[QLatin1String(part)].toObject() : position;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                record[it.key()] = it.value();
            if (*part)
                position[QLatin1String(part)] = record;
            else
                position = record;
        }
        items[0] = position;
        positions["@Items"] = items;
        json["FPositions"] = positions;
        return QJsonDocument(json).toJson(QJsonDocument::Compact);
    };
    const auto length = [](double aValue, const char* aUnit) {
        return QJsonObject{{"FValue", aValue}, {"FUnit", aUnit}};
    };
    // Returns the complete list object with one number changed, since changed() replaces FLoads as
    // a whole and the other keys of the list would otherwise be lost.
    const auto regularLoads = [&](int aCount) {
        QJsonObject list = good["FPositions"]["@Items"][0]["FChannelLoad"]["FLoads"].toObject();
        list["FNumberOfLoads"] = aCount;
        return list;
    };
    // The first load or bolt of the saved lists, aCount times.
    const auto repeated = [&](const char* aPart, const char* aList, int aCount) {
        QJsonObject list = good["FPositions"]["@Items"][0][aPart][aList].toObject();
        QJsonArray items;
        for (int i = 0; i < aCount; ++i)
            items.append(list["@Items"][0]);
        list["@Items"] = items;
        return list;
    };
    // Also switches the type away from the saved ltRegular, so the limit met is the one on listed
    // loads, reported as FChannelLoad.FLoads, and not the one on FNumberOfLoads.
    const auto loads = [&](int aCount) {
        return changed(
            {{"FChannelLoad",
              {{"FLoadType", "ltNonregular"}, {"FLoads", repeated("FChannelLoad", "FLoads", aCount)}}}});
    };
    const auto bolts = [&](int aCount) {
        return changed(
            {{"FBracket",
              {{"FBracketScrewPositionList", repeated("FBracket", "FBracketScrewPositionList", aCount)}}}});
    };
    // A text of the project header rather than of a position; its fault is expected to carry
    // position number 0.
    QJsonObject longHeader = good;
    longHeader["FBauvorhaben"] = QString(loadbounds::kMaxTextLength + 1, QLatin1Char('x'));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* field; // in the message; nullptr: the file loads
    };
    // Most limits are tested on both sides: 100 and 101 anchors, 2 and 1, 6000 and 6001 mm, 500
    // and 501 loads or bolts. The thickness of 1e307 m is a finite double, but in millimetres it
    // would be 1e310, beyond the largest double of about 1.8e308. A thickness or quantity of 0
    // loads, a negative one is refused.
    const Case cases[] = {
        {"anchor count 100", changed({{"FChannel", {{"FAnkeranzahl", 100}}}}), nullptr},
        {"anchor count 2", changed({{"FChannel", {{"FAnkeranzahl", 2}}}}), nullptr},
        {"anchor count 101", changed({{"FChannel", {{"FAnkeranzahl", 101}}}}), "FChannel.FAnkeranzahl"},
        {"anchor count 1", changed({{"FChannel", {{"FAnkeranzahl", 1}}}}), "FChannel.FAnkeranzahl"},
        {"anchor count 1e8", changed({{"FChannel", {{"FAnkeranzahl", 100000000}}}}), "FChannel.FAnkeranzahl"},
        {"a computed anchor count is not the user's",
         changed({{"FChannel", {{"FAnkeranzahl", 100000000}, {"FUserAnkeranzahl", false}}}}), nullptr},
        {"length at the catalog's maximum", changed({{"FChannel", {{"FLaenge", length(6000, "lu_mm")}}}}),
         nullptr},
        {"length beyond it", changed({{"FChannel", {{"FLaenge", length(6001, "lu_mm")}}}}),
         "FChannel.FLaenge"},
        {"length 1e12", changed({{"FChannel", {{"FLaenge", length(1e12, "lu_mm")}}}}), "FChannel.FLaenge"},
        {"length below the minimum", changed({{"FChannel", {{"FLaenge", length(99, "lu_mm")}}}}),
         "FChannel.FLaenge"},
        {"an inch position's length in inches",
         changed({{"FEinstellungen", {{"FBemessungsverfahren", "pmUSA_imperial"}}},
                  {"FChannel", {{"FLaenge", length(200, "lu_in")}}}}),
         nullptr},
        {"an inch position beyond its range",
         changed({{"FEinstellungen", {{"FBemessungsverfahren", "pmUSA_imperial"}}},
                  {"FChannel", {{"FLaenge", length(300, "lu_in")}}}}),
         "FChannel.FLaenge"},
        {"100 regular loads", changed({{"FChannelLoad", {{"FLoads", regularLoads(100)}}}}), nullptr},
        {"101 regular loads", changed({{"FChannelLoad", {{"FLoads", regularLoads(101)}}}}),
         "FChannelLoad.FNumberOfLoads"},
        {"a member thickness that overflows its unit",
         changed({{"FGeometry", {{"FBetonDicke", length(1e307, "lu_m")}}}}), "FGeometry.FBetonDicke"},
        {"a text field of 64 KiB",
         changed({{"FChannel", {{"FTyp", QString(loadbounds::kMaxTextLength, QLatin1Char('x'))}}}}), nullptr},
        {"one character more",
         changed({{"FChannel", {{"FTyp", QString(loadbounds::kMaxTextLength + 1, QLatin1Char('x'))}}}}),
         "FChannel.FTyp"},
        {"a long header text", QJsonDocument(longHeader).toJson(QJsonDocument::Compact), "FBauvorhaben"},
        {"quantity 0", changed({{"", {{"FAnzahl", 0}}}}), nullptr},
        {"quantity -7", changed({{"", {{"FAnzahl", -7}}}}), "FAnzahl"},
        {"the smallest quantity", changed({{"", {{"FAnzahl", -2147483648.0}}}}), "FAnzahl"},
        {"member thickness 0", changed({{"FGeometry", {{"FBetonDicke", length(0, "lu_mm")}}}}), nullptr},
        {"a negative member thickness", changed({{"FGeometry", {{"FBetonDicke", length(-1, "lu_mm")}}}}),
         "FGeometry.FBetonDicke"},
        {"a negative fixture thickness", changed({{"FGeometry", {{"FAnbauteildicke", length(-5, "lu_mm")}}}}),
         "FGeometry.FAnbauteildicke"},
        {"a negative edge distance", changed({{"FGeometry", {{"FC1_1Schiene", length(-40, "lu_mm")}}}}),
         "FGeometry.FC1_1Schiene"},
        {"a negative concrete cover", changed({{"FGeometry", {{"FBetondeckung", length(-0.5, "lu_mm")}}}}),
         "FGeometry.FBetondeckung"},
        {"500 loads", loads(500), nullptr},
        {"501 loads", loads(501), "FChannelLoad.FLoads"},
        {"500 bracket bolts", bolts(500), nullptr},
        {"501 bracket bolts", bolts(501), "FBracket.FBracketScrewPositionList"},
    };
    const QString bad = folder.filePath("bounds.tqm");
    for (const Case& c : cases) {
        // Uses the packed form, unlike the failed-load test, which writes plain JSON.
        writeAll(bad, PersistContainer::Compress(c.bytes));
        TProject project;
        project.FBauteil = "kept";
        addPosition(project, pmEurope);
        if (!c.field) {
            EXPECT_EQ(load(project, bad), lfr_Success) << c.what;
            continue;
        }
        // A value out of bounds must raise an error; a load that merely returns, whatever its
        // code, is reported as a failure.
        try {
            load(project, bad);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const EProjectFileError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field)))
                << c.what << ": " << e.message().toStdString();
            EXPECT_EQ(e.Fault().Field, QLatin1String(c.field)) << c.what;
            // Positions are counted from 1 in a fault, and 0 stands for the project's own header
            // fields.
            EXPECT_EQ(e.Fault().Position, QLatin1String(c.field) == QLatin1String("FBauvorhaben") ? 0 : 1)
                << c.what;
        }
        EXPECT_EQ(project.FBauteil, "kept") << c.what;
        EXPECT_EQ(project.Positions().Count(), 1) << c.what;
    }
    // Takes the range out again, so that tests running later do not check lengths against it.
    loadbounds::InstallChannelLengthRange(nullptr);
}

// A value the field's type cannot take (a name the enumeration does not have, text where a number stands)
// refuses the file, naming the position, the field and the value; the same field with a value of its type
// loads as stored.
TEST_F(ProjectFile, AValueThatDoesNotConvertRefusesTheFileNamingIt) {
    TProject source;
    addPosition(source, pmEurope);
    // The changed position is the second one, so the expected fault position of 2 cannot come from
    // a counter left at its start.
    fillPosition(addPosition(source, pmEurope), 2);
    save(source);
    const QJsonObject good = savedJson();
    // The second position with one value of a record changed: the path of keys, then the value.
    const auto changed = [&](QStringList aPath, const QJsonValue& aValue) {
        const std::function<QJsonValue(const QJsonValue&, QStringList)> set = [&](const QJsonValue& aNode,
                                                                                  QStringList aKeys) {
            if (aKeys.isEmpty()) return aValue;
            const QString key = aKeys.takeFirst();
            if (aNode.isArray()) {
                QJsonArray array = aNode.toArray();
                array[key.toInt()] = set(array[key.toInt()], aKeys);
                return QJsonValue(array);
            }
            QJsonObject object = aNode.toObject();
            object[key] = set(object[key], aKeys);
            return QJsonValue(object);
        };
        // The index "1" picks the second position, as the JSON array counts from 0.
        aPath = QStringList{"FPositions", "@Items", "1"} + aPath;
        return QJsonDocument(set(good, aPath).toObject()).toJson(QJsonDocument::Compact);
    };
    struct Case {
        const char* what;
        QStringList path;
        QJsonValue value;
        const char* field; // nullptr: loads, and the value reads back as stored
    };
    // Enumeration names match whatever their letter case, so "PMEUROPE" loads. In a fault an entry
    // of a list is written with its index in brackets and without "@Items", as in
    // FChannelLoad.FLoads[0].FNg.FValue.
    const Case cases[] = {
        {"an unknown design code",
         {"FEinstellungen", "FBemessungsverfahren"},
         "pmMars",
         "FEinstellungen.FBemessungsverfahren"},
        {"an unknown channel position",
         {"FGeometry", "FChannelPosition"},
         "pmMars",
         "FGeometry.FChannelPosition"},
        {"a known channel position", {"FGeometry", "FChannelPosition"}, "cpTopOfSlabBracket", nullptr},
        {"a design code in other letter case",
         {"FEinstellungen", "FBemessungsverfahren"},
         "PMEUROPE",
         nullptr},
        {"text as the quantity", {"FAnzahl"}, "tolv", "FAnzahl"},
        {"text as a load",
         {"FChannelLoad", "FLoads", "@Items", "0", "FNg", "FValue"},
         "tolv",
         "FChannelLoad.FLoads[0].FNg.FValue"},
        {"a load's unit that does not exist",
         {"FChannelLoad", "FLoads", "@Items", "0", "FNg", "FUnit"},
         "fu_Mars",
         "FChannelLoad.FLoads[0].FNg.FUnit"},
        {"a number as a load", {"FChannelLoad", "FLoads", "@Items", "0", "FNg", "FValue"}, 12, nullptr},
        {"an object as a flag", {"FMaterial", "FGerissen"}, QJsonObject{}, "FMaterial.FGerissen"},
    };
    const QString bad = folder.filePath("values.tqm");
    for (const Case& c : cases) {
        writeAll(bad, PersistContainer::Compress(changed(c.path, c.value)));
        TProject project;
        project.FBauteil = "kept";
        if (!c.field) {
            ASSERT_EQ(load(project, bad), lfr_Success) << c.what;
            continue;
        }
        try {
            load(project, bad);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const EProjectFileError& e) {
            // The kind separates these faults from those for a value that converts but lies
            // outside its bounds.
            EXPECT_EQ(e.Fault().Kind, TProjectFileFault::TKind::NotConvertible) << c.what;
            EXPECT_EQ(e.Fault().Position, 2) << c.what;
            EXPECT_EQ(e.Fault().Field, QLatin1String(c.field)) << c.what;
            // The faulty value is compared only where it is text; for the object given as a flag
            // there is no text to expect.
            if (c.value.isString()) EXPECT_EQ(e.Fault().Value, c.value.toString()) << c.what;
        }
        EXPECT_EQ(project.FBauteil, "kept") << c.what;
        // The project started without positions, so a count of 0 shows that the intact first
        // position was not left behind either.
        EXPECT_EQ(project.Positions().Count(), 0) << c.what;
    }
    // Values of their types read back as stored.
    TProject project;
    writeAll(bad, PersistContainer::Compress(
                      changed({"FChannelLoad", "FLoads", "@Items", "0", "FNg", "FValue"}, 12)));
    ASSERT_EQ(load(project, bad), lfr_Success);
    EXPECT_DOUBLE_EQ(project.Positions().Items(1)->Loads().FLoads->Items(0).FNg.FValue, 12);
    writeAll(bad,
             PersistContainer::Compress(changed({"FGeometry", "FChannelPosition"}, "cpTopOfSlabBracket")));
    // Loads into the project already filled above. The positions are replaced, not appended, so
    // index 1 is again the file's second position.
    ASSERT_EQ(load(project, bad), lfr_Success);
    EXPECT_EQ(project.Positions().Items(1)->Geometry().FChannelPosition, cpTopOfSlabBracket);
}

// Limits the size of files the process may write, so that a save fails in the middle, and checks
// that the earlier file and its folder are as before.
TEST_F(ProjectFile, AnInterruptedSaveLeavesThePreviousFileReadable) {
    TProject small;
    small.FBauteil = "previous";
    addPosition(small, pmEurope);
    save(small);
    const QByteArray previous = readAll(file);

    TProject large;
    // Forty positions make the packed file larger than the limit set below, which allows 100 bytes
    // more than the small project took.
    for (int i = 0; i < 40; ++i)
        fillPosition(addPosition(large, pmEurope), i);
    // Writes beyond the limit fail part-way, as a full disk would.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Lowers only the soft limit; the hard one stays, so the process is allowed to raise the limit
    // again afterwards.
    limited.rlim_cur = rlim_t(previous.size() + 100);
    setrlimit(RLIMIT_FSIZE, &limited);
    bool raised = false;
    // The error is caught here so that the limit, which applies to the whole process, is lifted
    // before the checks run.
    try {
        save(large);
    } catch (const Exception&) {
        raised = true;
    }
    // The limit goes back before the signal handler does, so no write can meet the limit while the
    // default handling is in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(raised);
    EXPECT_EQ(readAll(file), previous);
    TProject read;
    EXPECT_EQ(load(read, file), lfr_Success);
    EXPECT_EQ(read.FBauteil, "previous");
    // Counts hidden files too: the failed save must not leave a temporary file beside the project.
    EXPECT_EQ(QDir(folder.filePath("sub")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ProjectFile, InstalledAsTheProjectFileFormat) {
    // The import passed in declines each file, which leaves it to the JSON reader. The format is
    // installed for the whole program, and installing an empty one at the end undoes that.
    TProjectFileFormat::Install(
        ZRBProjectFileFormat([](TProject&, const QString&) { return TLegacyImportResult::Declined; }));
    TProject project;
    project.FBauteil = "installed";
    addPosition(project, pmEurope);
    project.SaveToFile(file);
    TProject read;
    EXPECT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.FBauteil, "installed");
    EXPECT_EQ(read.Positions().Count(), 1);
    TProjectFileFormat::Install({});
}

// The bytes of a saved multi-position project are pinned: any change to what is written or how it is
// compressed shows here. The fixture is the file as written when the writer was last changed on purpose.
TEST_F(ProjectFile, TheSavedBytesArePinned) {
    TProject project;
    // Mixes characters that JSON has to escape (quote, backslash, tab, U+0001) with umlauts of two
    // UTF-8 bytes and a symbol of four.
    project.FBauteil = QStringLiteral("Wand \"Nord\" \\ Achse\t3 \u00e4\u00f6\u00fc\u00df \U0001F3D7 \x01");
    project.FBauvorhaben = "Hall";
    project.FProjektnummer = "2026-17";
    project.FAnschrift = "Main street 1\r\nTown";
    project.FBearbeiter = "A. Engineer";
    project.FDatum = TDate{46000.75};
    const TLoadType types[] = {ltSingle, ltPair, ltRegular, ltNonregular, ltBracket};
    const TProductMode modes[] = {pmEN1992_4_2018, pmUSA_imperial, pmEurope, pmCanada, pmAustralia};
    for (int i = 0; i < 5; ++i) {
        TZRBPosition& p = addPosition(project, modes[i]);
        fillPosition(p, i);
        TParameterChannelLoad& loads = p.Loads();
        // Replaces the ltPair set by fillPosition, so the list must be fetched after this line.
        loads.SetLoadType(types[i]);
        loads.FGammag = 1.35 + 0.1 * i;
        TLoadList& list = *loads.FLoads;
        using OwnCustomUnits::lu_mm;
        if (auto* pair = dynamic_cast<TLoadPair*>(&list)) pair->FDistanceLoads = XLengthRecord(220.5, lu_mm);
        if (auto* row = dynamic_cast<TLoadRegular*>(&list)) row->FNumberOfLoads = 6;
        if (auto* nonRegular = dynamic_cast<TLoadNonRegular*>(&list))
            nonRegular->FToleranz = XLengthRecord(35, lu_mm);
        // A very small number, to pin how such values are written; the 1e21 below does the same
        // for very large ones.
        if (auto* bracket = dynamic_cast<TLoadBracket*>(&list))
            bracket->FToleranz = XLengthRecord(1e-7, lu_mm);
        // Position i gets i more loads, so the first gets none. The values are 0, -3.25 and -6.5
        // for k = 0 to 2. The large term counts only for k = 3, reached by the last position,
        // where -9.75 is too small to change 1e21 in a double.
        for (int k = 0; k < i; ++k)
            list.Add().FNq = ForceRecord(-3.25 * k + 1e21 * (k == 3), fu_kN);
    }
    // The added result must not show in the bytes, since results are not stored.
    project.Positions().Items(2)->Result().ResultList().NewResult();
    dmZRB->SetCurrentPosition(project.Positions().Items(3));
    save(project);

    // The folder of the fixture comes from an environment variable; if that is not set, the path
    // does not lead to the fixture.
    const QByteArray expected =
        readAll(QString::fromLocal8Bit(qgetenv("FASTRION_TEST_DATA")) + "/pinned_project.tqm");
    const QByteArray actual = readAll(file);
    // An empty array means the fixture was not found or not readable; stopping here keeps that
    // from being reported as a difference in the saved bytes.
    ASSERT_FALSE(expected.isEmpty());
    if (actual == expected) return;
    // Points at the first difference of the texts.
    const QByteArray want =
        PersistContainer::Inflate(expected.constData() + 4, expected.size() - 4).value_or("");
    const QByteArray got = PersistContainer::Inflate(actual.constData() + 4, actual.size() - 4).value_or("");
    qsizetype at = 0;
    // Stops at the first differing byte or at the end of the shorter text. If the texts are equal
    // throughout, the position reported is their length, and the difference lies in the tag or the
    // compression.
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    ADD_FAILURE() << "the saved file differs from the pinned one; texts differ at " << at
                  << ":\n  pinned: " << want.mid(at - 40, 120).toStdString()
                  << "\n  saved:  " << got.mid(at - 40, 120).toStdString();
}
