// Legacy project import: the mapping of a legacy file into positions, the design-code dependent properties
// and units, what is declined, refused and raised, and the project left untouched when nothing is imported.
#include "LegacyProjectFiles.h"

#include "foundation/GetResources.h"
#include "model/LoadedValueBounds.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniCommon.h"
#include "objectstore/UniStream.h"
#include "platform/DialogService.h"
#include "projectfile/ZRBFileIOUtils.h"
#include "projectfile/ZRBUnilistFileIOUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using L = LegacyFile;

// Two overloads are needed because LengthRecord and XLengthRecord take their unit from different
// enums, lu_mm and OwnCustomUnits::lu_mm. The results are compared with EXPECT_EQ, so a length
// written in mm has to come back without any rounding.
double mm(const LengthRecord& r) {
    return r.GetValueIn(lu_mm);
}
double mm(const XLengthRecord& r) {
    return r.GetValueIn(OwnCustomUnits::lu_mm);
}
double kN(const ForceRecord& r) {
    return r.GetValueIn(fu_kN);
}

// A project with one position of every part, European design code.
void writeFullProject(LegacyFile& f) {
    TUniversalObject& project = *f.project;
    L::text(project, 7, "Bauteil A");
    L::text(project, 1, "Vorhaben B");
    L::text(project, 2, "4711");
    L::text(project, 3, "Hauptstrasse 1");
    L::text(project, 4, "Bearbeiter C");
    L::text(project, 6, "C:\\alt\\projekt.zrb");
    L::date(project, 5, 45000);

    TUniversalObject& p = f.position("Pos 1", 3);
    // Child kind 11 carries the design code in property 1, and this code decides which property
    // numbers and units are read in the other parts. Code 1 is expected as pmEurope.
    TUniversalObject& settings = L::child(p, 11);
    L::integer(settings, 1, 1);
    L::real(settings, 2, 6.5);
    L::integer(settings, 3, 1030);
    // Code 2 stands for pmUSA_imperial, so if this part won over the first one, the design code
    // check and the European values below would both fail.
    L::integer(L::child(p, 11), 1, 2); // a second settings part is not read

    TUniversalObject& geometry = L::child(p, 1);
    L::real(geometry, 201, 100);
    L::real(geometry, 202, 110);
    L::real(geometry, 203, 120);
    L::real(geometry, 204, 130);
    // Only flags 5 and 7 are written. FHasC1_1 and FHasC2_1 must become true while FHasC1_2 and
    // FHasC2_2 stay false, although all four distances are present.
    L::boolean(geometry, 5, true);
    L::boolean(geometry, 7, true);
    L::real(geometry, 209, 250);
    L::boolean(geometry, 10, true);
    L::real(geometry, 11, 12);
    // A European position must take 12 mm from property 11 and ignore this one. Under code 2 the
    // same property 111 is the thickness in inches.
    L::real(geometry, 111, 99); // the imperial thickness
    L::real(geometry, 12, 15);
    L::real(geometry, 13, 0.5);
    L::real(geometry, 215, 30);
    L::integer(geometry, 16, 4);

    TUniversalObject& concrete = L::child(p, 2);
    // The stored grade is not in order of strength: 28 is bgLC80_88 and 29 is bgC28_35.
    // ConcreteGradesByDesignCode lists more of the mapping.
    L::integer(concrete, 1, 29);
    L::boolean(concrete, 2, true);
    L::real(concrete, 3, 2400);

    TUniversalObject& channel = L::child(p, 3);
    L::text(channel, 1, "rail-guid");
    L::integer(channel, 3, 4);
    L::text(channel, 4, "bolt-guid");
    L::integer(channel, 5, 1);
    L::integer(channel, 6, 1);
    L::boolean(channel, 7, true);
    L::boolean(channel, 8, true);
    L::integer(channel, 2, 1050);

    TUniversalObject& loads = L::child(p, 4);
    // Load type 2 selects a TLoadRegular list, and only because of that do the spacing in property
    // 100 and the load count in property 101 have a place to go.
    L::integer(loads, 4, 2);
    L::real(loads, 100, 200);
    L::byte(loads, 101, 3);
    L::real(loads, 1, 1.35);
    L::real(loads, 2, 1.5);
    L::boolean(loads, 3, true);
    L::integer(loads, 6, 2);
    L::boolean(loads, 7, true);
    L::boolean(loads, 10, true);
    L::boolean(loads, 11, true);
    L::integer(loads, 18, 2);
    L::integer(loads, 12, 3);
    L::integer(loads, 19, 3);
    L::boolean(loads, 20, true);
    L::integer(loads, 21, 1000);
    L::real(loads, 22, 1.1);
    TUniversalObject& load = L::child(loads, 0);
    // Each force gets ten times its property number, so a mix-up of two properties shows in the
    // value: property 16 must arrive as 160 kN in FDeltaNek, and property 9 as 90 kN in FVxg.
    // Property 7 is missing from the list because it is the position along x, not a force.
    const int loadProperties[] = {1, 2, 5, 9, 10, 3, 4, 8, 6, 16, 14};
    for (int n : loadProperties)
        L::real(load, n, n * 10);
    L::real(load, 7, 150);
    L::real(L::child(loads, 0), 1, 20); // no property 7: at x = 0

    TUniversalObject& area = L::child(p, 5);
    L::integer(area, 1, 500);
    L::real(area, 2, 10);
    // The European position must keep the 500 N/mm² of property 1; a result of 999 would mean that
    // the design code was ignored when choosing the property.
    L::real(area, 201, 999); // the North-American strength
    L::integer(area, 3, 150);
    // One stored part feeds two model objects: these two flags enable ReinforcementArea and
    // ReinforcementSplitting.
    L::boolean(area, 10, true);
    L::boolean(area, 20, true);

    // The file holds a single shear part, but its strength, diameter, bond and hook type are
    // expected in both ZulageY and RegularY.
    TUniversalObject& shear = L::child(p, 6);
    L::integer(shear, 1, 520);
    L::real(shear, 2, 8);
    L::real(shear, 7, 12);
    L::integer(shear, 4, 1);
    L::boolean(shear, 16, true);
    L::boolean(shear, 17, true);
    // Mode 1 on its own enables ZulageY and leaves RegularY off, as ShearReinforcementModes
    // expects. Here the edge bar flag 16 is set as well, and both are expected to be enabled.
    L::integer(shear, 12, 1);
    L::integer(shear, 13, 1);
    L::integer(shear, 6, 100);
    L::byte(shear, 8, 2);
    L::integer(shear, 15, 1);

    TUniversalObject& tension = L::child(p, 7);
    L::integer(tension, 1, 550);
    L::real(tension, 2, 14);
    L::integer(tension, 4, 1);
    L::integer(tension, 5, 1);
    L::byte(tension, 8, 4);
    L::byte(tension, 18, 1);

    TUniversalObject& bracket = L::child(p, 10);
    L::real(bracket, 201, 300);
    L::real(bracket, 202, 20);
    L::real(bracket, 213, 40);
    L::real(bracket, 17, 55);
    L::real(bracket, 6, 12.5);
    L::real(bracket, 16, 3.25);
    L::integer(bracket, 44, 16);
    // This child comes before the bolt part, so the bolts have to be found by their kind and not
    // by taking the first child.
    L::child(bracket, 2); // not the bolt part
    TUniversalObject& bolts = L::child(bracket, 1);
    // The bolts are stored out of order on purpose. The import is expected to deliver them
    // ascending by x, as -40, 20, 80.
    for (double x : {80.0, -40.0, 20.0})
        L::real(L::child(bolts, 0), 1, x);
    L::real(L::child(L::child(bracket, 1), 0), 1, 500); // a second bolt part is not read

    // Results in a legacy file are dropped: the imported position must have an empty result list
    // even though this part exists.
    L::child(p, 8); // stored results
}

// Gives each test a project that already has content, a scripted dialog service and a temporary
// file. Tests either call ImportLegacyProject through import() or go through
// TProject::LoadFromFile after installing a file format, which also covers what follows a declined
// or refused import.
class LegacyImport : public ::testing::Test {
protected:
    // Must stay declared before file, whose initializer uses it; members are initialized in
    // declaration order. The directory and what the tests wrote in it are removed when the fixture
    // is destroyed.
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("legacy.tqm"));
    platform::ScriptedDialogService* dialogs = nullptr;

    void SetUp() override {
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        // The raw pointer has to be taken before the move, since the unique_ptr is empty
        // afterwards. It does not own the service and is meant for use only until TearDown
        // replaces it.
        dialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
        UniShowErrorMessages = true;
        // What the project held before: an import replaces it, anything else leaves it.
        project.FBauteil = QStringLiteral("before");
        project.FPositions->FItems.push_back(std::make_unique<TZRBPosition>());
        project.Positions().Items(0)->FNumber = QStringLiteral("old");
    }
    // The dialog service and the file format are installed globally, so both are reset here;
    // otherwise a format installed by one test would still be active in the next.
    void TearDown() override {
        platform::DialogService::install(nullptr);
        TProjectFileFormat::Install({});
    }

    TLegacyImportResult import(const QString& aFile) { return ImportLegacyProject(project, aFile); }
    // Writes the file and imports it in one step, in packed form unless told otherwise. A failed
    // save is reported with EXPECT_TRUE because the ASSERT macros return without a value and
    // cannot be used in a function that returns a result.
    TLegacyImportResult import(LegacyFile& f, bool packed = true) {
        EXPECT_TRUE(f.save(file, packed));
        return import(file);
    }
    // Compares with the state left by SetUp, so it is meaningful only while the test itself has
    // not loaded or changed anything. The count is checked before Items(0) is accessed, which
    // keeps an emptied project from being indexed.
    bool untouched() const {
        return project.FBauteil == QStringLiteral("before") && project.Positions().Count() == 1 &&
               project.Positions().Items(0)->FNumber == QStringLiteral("old");
    }
    // Returns void so that ASSERT_TRUE can be used. The local QFile closes on return, so the bytes
    // are flushed before a test reads the file.
    void writeBytes(const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    // A store file whose only short property has the given kind byte.
    QByteArray withPropertyKind(uint8_t kind) {
        LegacyFile f;
        L::byte(*f.project, 1, 7);
        QByteArray bytes = f.bytes();
        const QByteArray byteProperty = QByteArray::fromHex("09010000000b0a");
        // The pattern is the encoding expected for the property written above, and its last byte
        // is the kind that gets replaced. EXPECT_GE reports it if LegacyFile no longer writes the
        // property in this form, in which case the pattern must be adapted.
        const qsizetype at = bytes.indexOf(byteProperty);
        EXPECT_GE(at, 0);
        bytes[at + byteProperty.size() - 1] = char(kind);
        return bytes;
    }

    TProject project;
};

TEST_F(LegacyImport, ReadsTheHeaderAndEveryPartOfAPosition) {
    LegacyFile f;
    writeFullProject(f);
    ASSERT_EQ(import(f), TLegacyImportResult::Imported);
    EXPECT_TRUE(dialogs->asked().empty());

    EXPECT_EQ(project.FBauteil, "Bauteil A");
    EXPECT_EQ(project.FBauvorhaben, "Vorhaben B");
    EXPECT_EQ(project.FProjektnummer, "4711");
    EXPECT_EQ(project.FAnschrift, "Hauptstrasse 1");
    EXPECT_EQ(project.FBearbeiter, "Bearbeiter C");
    EXPECT_EQ(project.FFileName, "C:\\alt\\projekt.zrb");
    EXPECT_EQ(project.FDatum.Value, 45000);
    // An exact count of 1 also shows that the position from SetUp was replaced and the imported
    // one not appended to it.
    ASSERT_EQ(project.Positions().Count(), 1);
    const TZRBPosition& p = *project.Positions().Items(0);
    EXPECT_EQ(p.FNumber, "Pos 1");
    EXPECT_EQ(p.FAnzahl, 3);

    const TParameterEinstellungen& s = p.Einstellungen();
    EXPECT_EQ(s.FBemessungsverfahren, pmEurope);
    EXPECT_EQ(s.FEStahlDurchEBeton, 6.5);
    EXPECT_EQ(s.FLanguageID, 1030);
    EXPECT_FALSE(s.FIsUserhef);
    // No user-defined embedment is written to the file, so the flag must be off and the value must
    // be 100 mm, not zero.
    EXPECT_EQ(mm(s.FUserhef), 100);

    const TParameterGeometry& g = p.Geometry();
    EXPECT_EQ(mm(g.FC1_1Schiene), 100);
    EXPECT_EQ(mm(g.FC1_2Schiene), 110);
    EXPECT_EQ(mm(g.FC2_1Schiene), 120);
    EXPECT_EQ(mm(g.FC2_2Schiene), 130);
    EXPECT_TRUE(g.FHasC1_1 && !g.FHasC1_2 && g.FHasC2_1 && !g.FHasC2_2);
    EXPECT_EQ(mm(g.FBetonDicke), 250);
    EXPECT_TRUE(g.FAbstandsmontage);
    EXPECT_EQ(mm(g.FAnbauteildicke), 12);
    EXPECT_EQ(mm(g.FAbstand), 15);
    EXPECT_EQ(g.FAlphaM, 0.5);
    EXPECT_EQ(mm(g.FBetondeckung), 30);
    EXPECT_EQ(g.FChannelPosition, cpRippeSeitlich);

    EXPECT_EQ(p.Material().FBetonguete, bgC28_35);
    EXPECT_TRUE(p.Material().FGerissen);
    EXPECT_EQ(p.Material().FBetonRohdichte.GetValueIn(du_kg_m3), 2400);

    const TParameterChannel& c = p.Channel();
    EXPECT_EQ(c.FTyp, "rail-guid");
    EXPECT_EQ(c.FAnkeranzahl, 4);
    EXPECT_EQ(c.FScrew, "bolt-guid");
    EXPECT_EQ(c.FRailMaterial, rmA4);
    EXPECT_EQ(c.FChannelLength, clUser);
    EXPECT_TRUE(c.FEinzelSchiene && c.FUserAnkeranzahl);
    EXPECT_EQ(mm(c.FLaenge), 1050);

    const TParameterChannelLoad& l = p.Loads();
    EXPECT_EQ(l.FLoadType, ltRegular);
    // The cast gives null for any other list type, and the ASSERT then stops before the row is
    // dereferenced.
    const auto* row = dynamic_cast<const TLoadRegular*>(l.LoadList());
    ASSERT_TRUE(row);
    EXPECT_EQ(mm(row->FDistanceLoads), 200);
    EXPECT_EQ(row->FNumberOfLoads, 3);
    EXPECT_EQ(l.FGammag, 1.35);
    EXPECT_EQ(l.FGammaq, 1.5);
    EXPECT_TRUE(l.FBemessungslasten && l.FDynamischeBelastung && l.FVerschiebebereich && l.FDruckleiste);
    EXPECT_EQ(l.FBrandbeanspruchungTyp, brVierseitig);
    EXPECT_EQ(l.FSeismicKategorieType, seikCDEF);
    EXPECT_EQ(l.FSeismicType, seiOptionD);
    EXPECT_EQ(l.FFeuerwiderstandsdauer, fwdR90);
    EXPECT_TRUE(l.FIsVereinfachterNachweis);
    EXPECT_EQ(l.FLastwechselzahl, 1000);
    EXPECT_EQ(l.FGammaFfat, 1.1);
    // Only the file's loads: none of the setter's presets survive.
    ASSERT_EQ(row->Count(), 2);
    const TLoad& first = row->Items(0);
    // Pairs each force with the property number it came from; the expected value is that number
    // times ten, matching the loop in writeFullProject.
    const std::pair<const ForceRecord*, int> forces[] = {
        {&first.FNg, 1},       {&first.FNq, 2},        {&first.FNdesign, 5},       {&first.FVxg, 9},
        {&first.FVxq, 10},     {&first.FVyg, 3},       {&first.FVyq, 4},           {&first.FVxdesign, 8},
        {&first.FVydesign, 6}, {&first.FDeltaNek, 16}, {&first.FDeltaNEdesign, 14}};
    for (const auto& [force, n] : forces)
        EXPECT_EQ(kN(*force), n * 10) << "property " << n;
    EXPECT_EQ(mm(first.Fx), 150);
    // No y coordinate is written for the load, so it has to be zero and must not pick up the x
    // value.
    EXPECT_EQ(mm(first.Fy), 0);
    EXPECT_EQ(kN(row->Items(1).FNg), 20);
    EXPECT_EQ(mm(row->Items(1).Fx), 0);

    const TParameterReinforcementArea& area = p.ReinforcementArea();
    EXPECT_EQ(area.Ffyk.GetValueIn(su_N_mm2), 500);
    EXPECT_EQ(mm(area.GetdsValue()), 10);
    EXPECT_EQ(mm(area.Fs), 150);
    EXPECT_TRUE(area.FEnabled);
    EXPECT_TRUE(p.ReinforcementSplitting().FEnabled);

    const TParameterReinforcementShear& shear = p.ReinforcementShear();
    // ZulageY and RegularY are of different types, and the braced list needs a single element
    // type, hence the casts to their common base.
    for (const TCustomShear* part : {static_cast<const TCustomShear*>(&shear.ZulageY()),
                                     static_cast<const TCustomShear*>(&shear.RegularY())}) {
        EXPECT_EQ(part->Ffyk.GetValueIn(su_N_mm2), 520);
        EXPECT_EQ(mm(part->GetdsValue()), 8);
        EXPECT_EQ(part->FVerbundbereich, VBII);
        EXPECT_EQ(part->FTypStabHaken, rtsHaken);
    }
    // The file has no direction for the shear reinforcement; everything goes to the Y members, and
    // the X members have to stay disabled.
    EXPECT_FALSE(shear.ZulageX().FEnabled || shear.RegularX().FEnabled);
    EXPECT_TRUE(shear.ZulageY().FEnabled);
    EXPECT_TRUE(shear.RegularY().FEnabled && shear.RegularY().FHasBuegel && shear.RegularY().FHasRandstab);
    EXPECT_EQ(mm(shear.RegularY().Fa), 100);
    EXPECT_EQ(mm(shear.RegularY().GetdslValue()), 12);
    EXPECT_EQ(shear.ZulageY().FAnzahlProBolzen, 2);
    EXPECT_EQ(shear.RegularY().FBemessungsvorschrift, bvETAG);

    const TParameterReinforcementTension& tension = p.ReinforcementTension();
    EXPECT_EQ(tension.Ffyk.GetValueIn(su_N_mm2), 550);
    EXPECT_EQ(mm(tension.GetdsValue()), 14);
    EXPECT_EQ(tension.FVerbundbereich, VBII);
    EXPECT_TRUE(tension.FEnabled);
    EXPECT_EQ(tension.FAnzahlProBolzen, 4);
    EXPECT_EQ(tension.FBuegelForm, zbfGeraderBuegel);

    const TParameterBracket& b = p.Bracket();
    EXPECT_EQ(mm(b.Fb), 300);
    EXPECT_EQ(mm(b.Fd), 20);
    EXPECT_EQ(mm(b.FstartX), 40);
    EXPECT_EQ(mm(b.Fa), 55);
    EXPECT_EQ(kN(b.FN), 12.5);
    EXPECT_EQ(b.FMz.GetValueIn(mu_kNm), 3.25);
    EXPECT_EQ(mm(b.FDM), 16);
    ASSERT_EQ(b.ScrewPositions().Count(), 3);
    EXPECT_EQ(mm(b.ScrewPositions().Items(0).Fx), -40);
    EXPECT_EQ(mm(b.ScrewPositions().Items(1).Fx), 20);
    EXPECT_EQ(mm(b.ScrewPositions().Items(2).Fx), 80);

    EXPECT_EQ(p.Result().ResultList().Count(), 0);
}

// Covers the property numbers that depend on the design code. Code 2 reads the 100 series in psi
// and inches, while code 4 reads strength and diameter from the 200 series in N/mm² and mm.
TEST_F(LegacyImport, NorthAmericanPositionsReadTheirOwnPropertiesAndUnits) {
    LegacyFile f;
    TUniversalObject& imperial = f.positionWithCode(2);
    L::real(L::child(imperial, 1), 111, 0.5);
    TUniversalObject& area = L::child(imperial, 5);
    L::real(area, 101, 60000);
    L::real(area, 102, 0.5);
    // A decoy: under code 2 the strength must come from property 101, so 500 must not appear.
    L::integer(area, 1, 500); // the European strength
    TUniversalObject& shear = L::child(imperial, 6);
    L::real(shear, 107, 0.625);
    TUniversalObject& canada = f.positionWithCode(4);
    TUniversalObject& tension = L::child(canada, 7);
    L::real(tension, 201, 400);
    L::real(tension, 202, 15);
    // Without a settings part there is no design code at all; the position then falls back to
    // pmEurope and the default embedment.
    f.position(QStringLiteral("no settings"), 1);
    // Saved unpacked, so that both storage forms are read somewhere in these tests.
    ASSERT_EQ(import(f, false), TLegacyImportResult::Imported);
    ASSERT_EQ(project.Positions().Count(), 3);

    const TZRBPosition& us = *project.Positions().Items(0);
    EXPECT_EQ(us.Einstellungen().FBemessungsverfahren, pmUSA_imperial);
    EXPECT_EQ(us.Geometry().FAnbauteildicke.GetValueIn(OwnCustomUnits::lu_in), 0.5);
    // EXPECT_DOUBLE_EQ allows for a few units of rounding in the psi conversion, which an exact
    // comparison would not.
    EXPECT_DOUBLE_EQ(us.ReinforcementArea().Ffyk.GetValueIn(su_psi), 60000);
    EXPECT_EQ(us.ReinforcementArea().GetdsValue().GetValueIn(lu_in), 0.5);
    EXPECT_EQ(us.ReinforcementShear().RegularY().GetdslValue().GetValueIn(lu_in), 0.625);
    EXPECT_EQ(mm(us.Einstellungen().FUserhef), 100);

    const TZRBPosition& ca = *project.Positions().Items(1);
    EXPECT_EQ(ca.Einstellungen().FBemessungsverfahren, pmCanada);
    EXPECT_EQ(ca.ReinforcementTension().Ffyk.GetValueIn(su_N_mm2), 400);
    EXPECT_EQ(mm(ca.ReinforcementTension().GetdsValue()), 15);

    const TZRBPosition& plain = *project.Positions().Items(2);
    EXPECT_EQ(plain.Einstellungen().FBemessungsverfahren, pmEurope);
    EXPECT_FALSE(plain.Einstellungen().FIsUserhef);
    EXPECT_EQ(mm(plain.Einstellungen().FUserhef), 100);
    // A position without a loads part still gets a list object, but an empty one.
    ASSERT_TRUE(plain.Loads().LoadList());
    EXPECT_EQ(plain.Loads().LoadList()->Count(), 0);
}

// The code selects both the property and the table: codes 1, 5 and 7 read property 1, code 2 reads
// 101, code 3 reads 201 and code 4 reads 302. An unknown number falls back to bgC30_37, bgPsi2500
// or bg30Mpa. The same number can therefore be valid in one table only: 15 is bgPsi10000 under
// code 2, but under code 3 already 13 is unknown.
TEST_F(LegacyImport, ConcreteGradesByDesignCode) {
    struct Case {
        int32_t code, property, value;
        TBetonGuete grade;
    };
    const Case cases[] = {
        {1, 1, 0, bgC12_15},      {1, 1, 28, bgLC80_88},    {1, 1, 29, bgC28_35},     {1, 1, 30, bgC32_40},
        {1, 1, 31, bgC30_37},     {1, 1, -1, bgC30_37},     {5, 1, 3, bgC25_30},      {7, 1, 4, bgC30_37},
        {2, 101, 0, bgPsi2500},   {2, 101, 1, bgPsi3000},   {2, 101, 15, bgPsi10000}, {2, 101, 16, bgPsi2500},
        {2, 101, 50, bgLPsi2500}, {2, 101, 62, bgLPsi8500}, {2, 101, 63, bgPsi2500},  {2, 1, 3, bgPsi2500},
        {3, 201, 12, bgPsi8500},  {3, 201, 13, bgPsi2500},  {3, 201, 55, bgLPsi5000}, {4, 302, 4, bg30Mpa},
        {4, 302, 5, bg32Mpa},     {4, 302, 10, bg70Mpa},    {4, 302, 11, bg30Mpa},    {4, 302, 50, bgL15Mpa},
        {4, 302, 57, bgL40MPa},   {4, 302, 58, bg30Mpa},
    };
    LegacyFile f;
    // Writes one position per case in table order, so that index i finds both the case and its
    // position again.
    for (const Case& c : cases)
        L::integer(L::child(f.positionWithCode(c.code), 2), c.property, c.value);
    // A grade stored as another kind than an integer reads as 0.
    L::real(L::child(f.positionWithCode(1), 2), 1, 29);
    ASSERT_EQ(import(f), TLegacyImportResult::Imported);
    ASSERT_EQ(project.Positions().Count(), int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(project.Positions().Items(int(i))->Material().FBetonguete, cases[i].grade)
            << "code " << cases[i].code << ", property " << cases[i].property << " = " << cases[i].value;
    // The real number 29 must not be converted to the grade bgC28_35. Reading as 0 gives bgC12_15,
    // which also differs from the bgC30_37 used for unknown numbers.
    EXPECT_EQ(project.Positions().Items(int(std::size(cases)))->Material().FBetonguete, bgC12_15);
}

TEST_F(LegacyImport, LoadListsOfEveryTypeWithoutPresets) {
    struct Case {
        int32_t stored;
        TLoadType type;
    };
    // The last entry is an unknown type and must be treated as ltSingle.
    const Case cases[] = {{0, ltSingle},     {1, ltPair},    {2, ltRegular},
                          {3, ltNonregular}, {4, ltBracket}, {9, ltSingle}};
    LegacyFile f;
    for (const Case& c : cases) {
        // Each position gets the properties of all list types, so the checks also show that a list
        // takes only what belongs to its type. No load is written, so anything in a list would be
        // a leftover preset.
        TUniversalObject& loads = L::child(f.position(QStringLiteral("P"), 1), 4);
        L::integer(loads, 4, c.stored);
        L::real(loads, 100, 250);
        L::byte(loads, 101, 5);
        L::integer(loads, 102, 7);
        L::integer(loads, 19, 5); // no such fire resistance
    }
    ASSERT_EQ(import(f), TLegacyImportResult::Imported);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored);
        const TParameterChannelLoad& l = project.Positions().Items(int(i))->Loads();
        EXPECT_EQ(l.FLoadType, cases[i].type);
        EXPECT_EQ(l.FFeuerwiderstandsdauer, fwdNone);
        ASSERT_TRUE(l.LoadList());
        EXPECT_EQ(l.LoadList()->Count(), 0);
        // typeid needs the dereferenced object to see its dynamic type and throws on a null
        // pointer, which is why the list is asserted first. Unlike dynamic_cast it accepts only
        // the exact class, and that justifies the static_cast in the branches.
        const TLoadList* list = l.LoadList();
        switch (cases[i].type) {
        case ltSingle:
            EXPECT_EQ(typeid(*list), typeid(TLoadSingle));
            break;
        case ltPair:
            ASSERT_EQ(typeid(*list), typeid(TLoadPair));
            EXPECT_EQ(mm(static_cast<const TLoadPair*>(list)->FDistanceLoads), 250);
            break;
        case ltRegular:
            ASSERT_EQ(typeid(*list), typeid(TLoadRegular));
            EXPECT_EQ(mm(static_cast<const TLoadRegular*>(list)->FDistanceLoads), 250);
            EXPECT_EQ(static_cast<const TLoadRegular*>(list)->FNumberOfLoads, 5);
            break;
        case ltNonregular:
            ASSERT_EQ(typeid(*list), typeid(TLoadNonRegular));
            EXPECT_EQ(mm(static_cast<const TLoadNonRegular*>(list)->FToleranz), 7);
            break;
        case ltBracket:
            ASSERT_EQ(typeid(*list), typeid(TLoadBracket));
            EXPECT_EQ(mm(static_cast<const TLoadBracket*>(list)->FToleranz), 7);
            break;
        }
    }
}

// Property 12 chooses between additional and regular reinforcement. In mode 0 the stirrup flag
// must have no effect: it is set in the file, yet FHasBuegel is expected to be false.
TEST_F(LegacyImport, ShearReinforcementModes) {
    struct Case {
        int32_t mode;
        bool zulage, regular, stirrups;
    };
    // Edge bar (16) off, stirrups (17) on.
    const Case cases[] = {{1, true, false, true}, {2, false, true, true}, {0, false, false, false}};
    LegacyFile f;
    for (const Case& c : cases) {
        TUniversalObject& shear = L::child(f.position(QStringLiteral("P"), 1), 6);
        L::integer(shear, 12, c.mode);
        L::boolean(shear, 17, true);
    }
    ASSERT_EQ(import(f), TLegacyImportResult::Imported);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TParameterReinforcementShear& shear = project.Positions().Items(int(i))->ReinforcementShear();
        EXPECT_EQ(shear.ZulageY().FEnabled, cases[i].zulage) << cases[i].mode;
        EXPECT_EQ(shear.RegularY().FEnabled, cases[i].regular) << cases[i].mode;
        EXPECT_EQ(shear.RegularY().FHasBuegel, cases[i].stirrups) << cases[i].mode;
    }
}

// An out-of-bounds value raises EProjectFileError instead of returning Refused, and the message
// has to contain the path of the field. All cases share one project, so the values must be checked
// before anything is written to it.
TEST_F(LegacyImport, ValuesOutsideTheLoadBoundsRefuseTheFileNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(TUniversalObject& position)> write;
        const char* field;
    };
    const Case cases[] = {
        {"user anchor count 1e8",
         [](TUniversalObject& p) {
             TUniversalObject& channel = LegacyFile::child(p, 3);
             LegacyFile::integer(channel, 3, 100000000);
             LegacyFile::boolean(channel, 8, true);
         },
         "FChannel.FAnkeranzahl"},
        {"a member thickness that is not a number",
         [](TUniversalObject& p) { LegacyFile::real(LegacyFile::child(p, 1), 209, std::nan("")); },
         "FGeometry.FBetonDicke"},
        {"a position number of 64 KiB and one",
         [](TUniversalObject& p) {
             // One character more than the limit, so the smallest length that has to be refused.
             LegacyFile::text(p, 1, QString(loadbounds::kMaxTextLength + 1, QLatin1Char('x')));
         },
         "FNumber"},
    };
    for (const Case& c : cases) {
        LegacyFile f;
        c.write(f.position(QStringLiteral("P"), 1));
        // Uses try instead of EXPECT_THROW because the message has to be examined. ADD_FAILURE
        // does not end the test, so the remaining cases still run.
        try {
            import(f);
            ADD_FAILURE() << c.what << ": imported";
        } catch (const EProjectFileError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field)))
                << c.what << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(untouched()) << c.what;
    }
}

// Clearing the list also removes the project object with its header. The import still counts as
// successful: the old positions go, but the header fields keep their values because the file has
// none to offer.
TEST_F(LegacyImport, AnEmptyListLeavesAProjectWithoutPositions) {
    LegacyFile f;
    f.list.Clear();
    ASSERT_EQ(import(f), TLegacyImportResult::Imported);
    EXPECT_EQ(project.Positions().Count(), 0);
    EXPECT_EQ(project.FBauteil, "before");
}

TEST_F(LegacyImport, UpdateNumberThreeIsImportedAndFourRefusedWithOneMessage) {
    TProjectFileFormat format = ZRBProjectFileFormat(ImportLegacyProject);
    int jsonReads = 0;
    // Replaces the JSON reader by a counter. It must stay at zero for both files, since a refused
    // legacy file must not be handed on to the second reader.
    format.Read = [&](TProject&, const QString&) {
        ++jsonReads;
        return lfr_Error_Invalid;
    };
    TProjectFileFormat::Install(format);

    LegacyFile current(3);
    current.position(QStringLiteral("accepted"), 1);
    ASSERT_TRUE(current.save(file));
    // Goes through LoadFromFile and not import(), because the message and the choice of reader are
    // part of what is checked here.
    EXPECT_TRUE(project.LoadFromFile(file));
    ASSERT_EQ(project.Positions().Count(), 1);
    EXPECT_EQ(project.Positions().Items(0)->FNumber, "accepted");
    EXPECT_TRUE(dialogs->asked().empty());

    LegacyFile newer(4);
    newer.position(QStringLiteral("refused"), 1);
    ASSERT_TRUE(newer.save(file));
    // A fresh marker, as the successful load above has already replaced the state that untouched()
    // looks for.
    project.FBauteil = QStringLiteral("kept");
    EXPECT_FALSE(project.LoadFromFile(file));
    EXPECT_EQ(project.FBauteil, "kept");
    EXPECT_EQ(project.Positions().Items(0)->FNumber, "accepted");
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs->asked()[0].buttons, platform::DialogButtons(platform::dbOK));
    EXPECT_EQ(dialogs->asked()[0].text, GetResText(1612));
    EXPECT_EQ(jsonReads, 0);
}

// Declined means that the file is not a legacy one and leaves the decision to the next reader,
// without a message. The second half shows this chain in LoadFromFile, where the JSON reader then
// loads the same file.
TEST_F(LegacyImport, AProjectFileIsDeclinedAndReadByTheJsonReader) {
    TProject saved;
    saved.FBauteil = QStringLiteral("json");
    saved.FPositions->FItems.push_back(std::make_unique<TZRBPosition>());
    TZRBFileIOUtils(&saved).SaveToFile(file);
    EXPECT_FALSE(TZRBUniversalList::IsUniListProject(file));
    EXPECT_EQ(import(file), TLegacyImportResult::Declined);
    EXPECT_TRUE(untouched());

    TProjectFileFormat::Install(ZRBProjectFileFormat(ImportLegacyProject));
    EXPECT_TRUE(project.LoadFromFile(file));
    EXPECT_EQ(project.FBauteil, "json");
    EXPECT_TRUE(dialogs->asked().empty());
}

TEST_F(LegacyImport, FilesTooShortOrMissingRaiseTheirReadErrorToTheCaller) {
    TProjectFileFormat::Install(ZRBProjectFileFormat(ImportLegacyProject));
    // Lengths of 3, 0 and 4 bytes, each below the five needed to recognize the format. Such files
    // raise EUniStreamReadError through LoadFromFile, whereas a missing file raises
    // EProjectFileError.
    for (const QByteArray& bytes : {QByteArray("abc"), QByteArray(), QByteArray("\x01\x45\xAD\xF4")}) {
        writeBytes(bytes);
        EXPECT_THROW(project.LoadFromFile(file), EUniStreamReadError) << bytes.size() << " bytes";
        EXPECT_TRUE(untouched());
    }
    writeBytes("hello"); // five bytes are enough to tell
    EXPECT_EQ(import(file), TLegacyImportResult::Declined);
    EXPECT_THROW(project.LoadFromFile(folder.filePath(QStringLiteral("missing.tqm"))), EProjectFileError);
    EXPECT_TRUE(untouched());
}

TEST_F(LegacyImport, AStoreFileTheStoreCannotLoadIsRefusedWithTheStoresMessage) {
    LegacyFile f;
    writeFullProject(f);
    const QByteArray whole = f.bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Three kinds of damage at different depths: a single property, the end of the data, and the
    // header. The last case replaces bytes 10 and 11 and keeps the length, so nothing else moves.
    const Case cases[] = {
        {"a property kind the store does not read", withPropertyKind(pkTAVUUser)},
        {"a cut body", whole.left(whole.size() / 2)},
        {"a store version out of range", whole.left(10) + QByteArray::fromHex("6300") + whole.mid(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(c.bytes);
        // The damage must leave the start of the file recognizable; otherwise the import would
        // return Declined and the loading error would never be reached.
        ASSERT_TRUE(TZRBUniversalList::IsUniListProject(file));
        // The service collects messages over all cases, so each case counts from here, and index
        // shown is the message it caused.
        const size_t shown = dialogs->asked().size();
        EXPECT_EQ(import(file), TLegacyImportResult::Refused);
        EXPECT_TRUE(untouched());
        // The store's one message, and no second reader's.
        ASSERT_EQ(dialogs->asked().size(), shown + 1);
        EXPECT_FALSE(dialogs->asked()[shown].text.isEmpty());
    }
}

// Writes the fuzz corpus of the import into $FASTRION_WRITE_LEGACY_CORPUS (when set).
TEST_F(LegacyImport, WritesTheFuzzCorpus) {
    const QString out = qEnvironmentVariable("FASTRION_WRITE_LEGACY_CORPUS");
    if (out.isEmpty()) GTEST_SKIP() << "FASTRION_WRITE_LEGACY_CORPUS is not set";
    QDir().mkpath(out);
    // A failed ASSERT_TRUE returns only from the lambda, so the test is marked as failed but the
    // other corpus files are still written.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(QDir(out).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    LegacyFile full;
    writeFullProject(full);
    write("full_packed.db", full.bytes(true));
    write("full_plain.db", full.bytes(false));
    LegacyFile codes;
    // Property 1 is read as the grade under the European codes only, so codes 2, 3 and 4 take the
    // path where their own grade property is absent.
    for (int32_t code : {0, 2, 3, 4, 5})
        L::integer(L::child(codes.positionWithCode(code), 2), 1, 29);
    write("codes.db", codes.bytes(false));
    LegacyFile newer(4);
    newer.position(QStringLiteral("P"), 1);
    write("update4.db", newer.bytes(false));
    LegacyFile empty;
    empty.list.Clear();
    write("empty.db", empty.bytes(false));
    write("unknown_kind.db", withPropertyKind(pkTAVUUser));
    // The length is given explicitly; three bytes are too few to recognize the format and lead
    // into the read error.
    write("short.db", QByteArray("\x01\x45\xAD", 3));
}

} // namespace
