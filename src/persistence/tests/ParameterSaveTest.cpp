// The project-file schema: declared fields, the written keys, the header check and version chain, and the
// conversion of version 1 files.
#include "persistence/PersistJson.h"
#include "persistence/ZRB_ParameterSave_V2.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Returns the keys of the object at objectPath in the order they stand in the text. A text that
// does not parse, or a path that leads nowhere, gives an empty list, so the comparison in the
// calling test fails there instead of crashing.
QStringList keysInOrder(const QString& json, const QString& objectPath = QString()) {
    // Key order is what we test, so read the text by its own parser rather than QJsonObject (sorted keys).
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    if (!TPersist_Json::PersistObject_LoadFromJsonString(json, &persist, root)) return {};
    TPersistValue_Object* node = root;
    // An empty objectPath splits into no parts, so the loop is skipped and the root's own keys are
    // returned. "FLoads" takes one step down, "A/B" would take two.
    for (const QString& key : objectPath.split(u'/', Qt::SkipEmptyParts)) {
        // Guards the next step against a null node left by the one before; the check after the
        // loop does the same for the last step.
        if (!node) return {};
        node = node->Get_Object(key);
    }
    QStringList keys;
    if (node)
        for (const auto& pair : node->GetAllPairs<TPersistValue>())
            keys << pair.Key;
    return keys;
}

// Reads a JSON text into a version 2 object; the object is left as the load left it.
TLoadFileResult loadV2(const QString& json, TParameterSave_V2& target) {
    // The tree behind root is built through persist, so persist has to stay in scope until
    // LoadFromJSON has finished reading it.
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // A text that does not parse gives the same result as a refused header, so a case expecting
    // lfr_Error_Invalid cannot tell the two apart.
    if (!TPersist_Json::PersistObject_LoadFromJsonString(json, &persist, root)) return lfr_Error_Invalid;
    return target.LoadFromJSON(root);
}

// Builds a minimal file: one data field plus the header keys asked for. A null QString leaves its
// key out, while an empty but non-null one would still be written. The version goes in as a
// number, so "-1" becomes -1. QJsonObject sorts its keys, so the header does not stand here in the
// order a real save gives it.
QString withHeader(const QString& guid, const QString& software, const QString& version) {
    QJsonObject o{{"FBauteil", "Wall 3"}};
    if (!guid.isNull()) o.insert("FSoftwareGUID", guid);
    if (!software.isNull()) o.insert("FSoftware", software);
    if (!version.isNull()) o.insert("FVersion", version.toInt());
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// checkDeclaredFields answers with an empty text when the declaration matches the list, otherwise
// with a text that shows up in the failure. Each list names only the class's own fields: the three
// header fields are checked on TCustomParameterSave and not repeated for the classes that write
// them too. A field that is added, renamed or moved needs its list changed here as well.
TEST(ParameterSave, DeclaredFieldsFollowTheStoredOrder) {
    using persistence::checkDeclaredFields;
    EXPECT_EQ(checkDeclaredFields<TCustomParameterSave>({"FSoftwareGUID", "FSoftware", "FVersion"}), "");
    const QStringList header{"FBauteil",    "FBauvorhaben", "FProjektnummer", "FAnschrift",
                             "FBearbeiter", "FDate",        "FPositions",     "FCurrentPositionID"};
    // Both versions are held to one list, because their top-level fields agree; the versions
    // differ inside the positions.
    EXPECT_EQ(checkDeclaredFields<TParameterSave_V1>(header), "");
    EXPECT_EQ(checkDeclaredFields<TParameterSave_V2>(header), "");
    EXPECT_EQ(checkDeclaredFields<TPosition_IOV1>({"FAnzahl", "FNumber", "FReinforcement", "FEinstellungen",
                                                   "FChannel", "FGeometry", "FMaterial", "FChannelLoad",
                                                   "FReinforcementShear", "FReinforcementTension", "FBracket",
                                                   "FResults", "FRevitData", "FLaengszug"}),
              "");
    // Against version 1, FReinforcement has given way to FReinforcementArea and
    // FReinforcementSplitting, which makes 15 fields out of 14. Tension now stands before shear,
    // and FEinstellungen follows the reinforcement parts.
    EXPECT_EQ(checkDeclaredFields<TPosition_IOV2>(
                  {"FAnzahl", "FNumber", "FReinforcementArea", "FReinforcementSplitting",
                   "FReinforcementTension", "FReinforcementShear", "FEinstellungen", "FChannel", "FGeometry",
                   "FMaterial", "FChannelLoad", "FBracket", "FResults", "FRevitData", "FLaengszug"}),
              "");
    EXPECT_EQ(checkDeclaredFields<TChannelLoad_IOV1>(
                  {"FLastwechselzahl", "FDruckleiste", "FSeismicValue", "FSeismicType", "FGammaq",
                   "FIsVereinfachterNachweis", "FGammaFfat", "FDynamischeBelastung", "FVerschiebebereich",
                   "FBrandbeanspruchungTyp", "FFeuerwiderstandsdauer", "FSeismicKategorieType",
                   "FBemessungslasten", "FLoadType", "FGammag", "FLoads"}),
              "");
    EXPECT_EQ(checkDeclaredFields<TBracket_IOV1>({"Fbp",
                                                  "Fcp",
                                                  "Fh",
                                                  "FN",
                                                  "FstartX",
                                                  "Fb",
                                                  "Fz1",
                                                  "Fa",
                                                  "FPhase",
                                                  "FVz",
                                                  "Fx1",
                                                  "FDM",
                                                  "Fy1",
                                                  "FUe",
                                                  "FVy",
                                                  "Fd",
                                                  "FBracketScrewPositionList",
                                                  "FMz",
                                                  "FMx",
                                                  "FMy",
                                                  "Fhp",
                                                  "FLanglochType"}),
              "");
    EXPECT_EQ(checkDeclaredFields<TGeometry_IOV1>(
                  {"FAbstand", "FAbstandsmontage", "FChannelPosition", "FBetondeckung", "FC2_2Schiene",
                   "FHasC2_2", "FC2_1Schiene", "FC1_2Schiene", "FHasC2_1", "FHasC1_2", "FC1_1Schiene",
                   "FHasC1_1", "FAnbauteildicke", "FAlphaM", "FBetonDicke"}),
              "");
    EXPECT_EQ(
        checkDeclaredFields<TLoad_IO>({"FVxq", "FVyq", "FNdesign", "FNg", "FVxdesign", "Fx", "FVydesign",
                                       "FDeltaNek", "FVxg", "FVyg", "FDeltaNEdesign", "FNq"}),
        "");
    // The spelling FLightWeightContreteType is also the key in the written JSON, as the next test
    // reads it back. Renaming the field would therefore change the file format.
    EXPECT_EQ(checkDeclaredFields<TMaterial_IOV1>(
                  {"FGerissen", "FBetonguete", "FBetonRohdichte", "FLightWeightContreteType"}),
              "");
}

// Saves one position holding one load and one screw position, so that typed list items appear in
// the text, and leaves FResults untouched to see how an empty list is written. The remaining
// values are those a new object starts with, so this test also pins the defaults.
TEST(ParameterSave, VersionTwoWritesItsKeysHeaderLastAndEmptyResults) {
    TParameterSave_V2 save;
    // The list keeps ownership of what NewItem returns; the plain pointer is only for filling the
    // item and stays usable while save lives.
    TPosition_IOV2* position = save.FPositions->NewItem();
    position->FChannelLoad->FLoads->NewItem();
    position->FBracket->FBracketScrewPositionList->NewItem();
    const QString json = save.JSON();

    // The eight fields of the class come first and the three inherited header fields last, eleven
    // keys in all, because the engine writes a class's own fields before those of its ancestors.
    EXPECT_EQ(keysInOrder(json),
              (QStringList{"FBauteil", "FBauvorhaben", "FProjektnummer", "FAnschrift", "FBearbeiter", "FDate",
                           "FPositions", "FCurrentPositionID", "FSoftwareGUID", "FSoftware", "FVersion"}));
    // Order no longer matters from here on, so Qt's parser will do for looking up values by key.
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_EQ(root["FSoftwareGUID"].toString(), "{0BAC8D5A-690D-4D39-B218-6786034FD1EE}");
    EXPECT_EQ(root["FSoftware"].toString(), "stZRB");
    EXPECT_EQ(root["FVersion"].toInt(), 2);
    // A date that was not set is still written as a date text, neither null nor left out.
    EXPECT_EQ(root["FDate"].toString(), "1899-12-30");

    const QJsonObject item = root["FPositions"]["@Items"][0].toObject();
    // The type name is a unit name, a dot and the class name. It is stored in files, so renaming
    // either half changes what a reader has to recognise.
    EXPECT_EQ(item["@Type"].toString(), "ZRB_ParameterSave_V2.TPosition_IOV2");
    // An empty result list is still written, as an object with nothing but an empty "@Items".
    EXPECT_EQ(item["FResults"].toObject(), (QJsonObject{{"@Items", QJsonArray()}}));
    // Loads and screw positions keep their V1 unit name even inside a version 2 file, since both
    // versions share these classes. Changing that prefix would touch version 2 files too.
    EXPECT_EQ(item["FChannelLoad"]["FLoads"]["@Items"][0]["@Type"].toString(),
              "ZRB_ParameterSave_V1.TLoad_IO");
    EXPECT_EQ(item["FBracket"]["FBracketScrewPositionList"]["@Items"][0]["@Type"].toString(),
              "ZRB_ParameterSave_V1.TBracketScrewPosition_IOV1");
    // Enum values are stored by name, not by number, so an enumerator's name is part of the file
    // format.
    EXPECT_EQ(item["FMaterial"]["FLightWeightContreteType"].toString(), "ctSandLightweight");
    EXPECT_EQ(item["FChannel"]["FQEVStabtyp"].toString(), "None");
    // A length is an object of value and unit name, so a zero length still records its unit.
    EXPECT_EQ(item["FGeometry"]["FBetonDicke"].toObject(), (QJsonObject{{"FValue", 0}, {"FUnit", "lu_mm"}}));

    // Key order of the nested objects, on their own texts.
    EXPECT_EQ(keysInOrder(position->FReinforcementShear->JSON()),
              (QStringList{"FZulageX", "FZulageY", "FRegularX", "FRegularY", "FEnabled", "Fds", "Ffyk"}));
    EXPECT_EQ(keysInOrder(position->FReinforcementShear->FRegularY->JSON()),
              (QStringList{"Fa", "FBemessungsvorschrift", "Fdsl", "FHasRandstab", "FHasBuegel",
                           "FVerbundbereich", "FTypStabHaken", "FEnabled", "Fds", "Ffyk"}));
    EXPECT_EQ(keysInOrder(position->FReinforcementArea->JSON()),
              (QStringList{"Fs", "FEnabled", "Fds", "Ffyk"}));
    // For a list object, "@Items" comes ahead of the list's own fields.
    EXPECT_EQ(keysInOrder(position->FChannelLoad->JSON(), "FLoads"),
              (QStringList{"@Items", "FDistanceLoads", "FToleranz", "FNumberOfLoads"}));
}

// Runs each header through a full load and checks the result code together with what reached the
// object. Product, GUID and version must all fit; a failure in one is enough to refuse the file.
TEST(ParameterSave, HeaderCheckAndVersionChain) {
    const QString guid = QStringLiteral("{0BAC8D5A-690D-4D39-B218-6786034FD1EE}");
    struct Case {
        const char* what;
        QString json;
        TLoadFileResult expected;
        // Tells whether FBauteil must have arrived: "Wall 3" after a successful load, still empty
        // after a refused one.
        bool loaded;
    };
    // Version 2 is read directly. Version 0, or no version key, goes through the version 1 reader
    // and is converted. A header saying 1 is refused, because version 1 objects carry the number
    // 0. 7 is above 2 and so too new, and -1, taken as unsigned, turns into a huge number and ends
    // the same way. The right GUID with another software name is refused, as is the right name
    // with another GUID.
    const Case cases[] = {
        {"version 2", withHeader(guid, "stZRB", "2"), lfr_Success, true},
        {"version 0 reads as version 1", withHeader(guid, "stZRB", "0"), lfr_Success, true},
        {"missing version is 0", withHeader(guid, "stZRB", QString()), lfr_Success, true},
        {"version 1 header", withHeader(guid, "stZRB", "1"), lfr_Error_Invalid, false},
        {"newer version", withHeader(guid, "stZRB", "7"), lfr_Error_TooNew, false},
        {"negative version counts as unsigned", withHeader(guid, "stZRB", "-1"), lfr_Error_TooNew, false},
        {"sibling product", withHeader(guid, "stQPN", "2"), lfr_Error_Invalid, false},
        {"foreign GUID", withHeader("{00000000-0000-0000-0000-000000000001}", "stZRB", "2"),
         lfr_Error_Invalid, false},
        {"no header at all", withHeader(QString(), QString(), QString()), lfr_Error_Invalid, false},
        {"empty object", "{}", lfr_Error_Invalid, false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that "Wall 3" from a successful load cannot be mistaken
        // for a value read from a refused file.
        TParameterSave_V2 save;
        EXPECT_EQ(loadV2(c.json, save), c.expected) << c.what;
        EXPECT_EQ(save.FBauteil, c.loaded ? "Wall 3" : "") << c.what;
        // The object keeps its own version whatever the file said: after reading a version 0 file
        // it still reports 2.
        EXPECT_EQ(save.Version(), 2u) << c.what;
    }
}

// Pins the number that leads a version 1 file into the conversion. If these objects wrote 1, their
// files would meet the refusal tested in HeaderCheckAndVersionChain.
TEST(ParameterSave, VersionOneObjectsCarryVersionZero) {
    TParameterSave_V1 v1;
    EXPECT_EQ(v1.Version(), 0u);
    // The fallback -1 separates a missing key from a written 0; with the usual fallback of 0 both
    // would pass.
    EXPECT_EQ(QJsonDocument::fromJson(v1.JSON().toUtf8()).object()["FVersion"].toInt(-1), 0);
    EXPECT_EQ(TParameterSave_V0().FSoftware, ParameterSave::stNone);
}

namespace {

// A version 1 file with one position whose parts are filled by aFill.
template <class Fill> QString versionOneFile(Fill aFill) {
    // The text is made by a real version 1 object, so it carries the matching header and version
    // 0, and loading it into a version 2 object takes the conversion path.
    TParameterSave_V1 v1;
    v1.FBauteil = "Slab";
    v1.FDate = TDate{45000};
    v1.FCurrentPositionID = 0;
    auto position = std::make_unique<TPosition_IOV1>();
    position->FAnzahl = 4;
    position->FNumber = "P1";
    // Filling has to come before the move below, which leaves the local pointer null.
    aFill(*position);
    v1.FPositions->FItems.push_back(std::move(position));
    return v1.JSON();
}

// Loads a version 1 text into a version 2 object and hands it over to the caller. EXPECT is used
// because ASSERT works only in functions returning void. Callers read FItems[0] directly, relying
// on the single position checked here.
std::unique_ptr<TParameterSave_V2> converted(const QString& json) {
    auto save = std::make_unique<TParameterSave_V2>();
    EXPECT_EQ(loadV2(json, *save), lfr_Success);
    EXPECT_EQ(save->FPositions->FItems.size(), 1u);
    return save;
}

} // namespace

// Version 1 keeps one set of shear values with a type; version 2 has separate X and Y parts, each
// with its own switch. The type decides which Y parts are on, while the values are copied whether
// the part is on or off.
TEST(ParameterSave, ConversionOfShearReinforcementByItsType) {
    struct Case {
        TReinforcementTypeShearZulage type;
        // Varied only for rtbRegular, where it decides FHasBuegel: true gives true, false gives
        // false, and FRegularY is on either way.
        bool hasZulage;
        bool zulageY, regularY, hasBuegel;
    };
    // rtbNone and rtbRebarTails switch nothing on, rtbZulage switches on both Y parts, and
    // rtbRegular only FRegularY. The table holds for FHasRandstab set to true, as it is in each
    // case.
    const Case cases[] = {
        {rtbNone, true, false, false, false},    {rtbRebarTails, true, false, false, false},
        {rtbZulage, true, true, true, false},    {rtbRegular, true, false, true, true},
        {rtbRegular, false, false, true, false},
    };
    for (const Case& c : cases) {
        const auto save = converted(versionOneFile([&](TPosition_IOV1& p) {
            TReinforcementShear_IOV1& s = *p.FReinforcementShear;
            s.FTypZulage = c.type;
            s.FHasZulage = c.hasZulage;
            s.FHasRandstab = true;
            // The numbers differ from field to field (12, 500, 10, 150, 3), so a value copied into
            // the wrong field shows up.
            s.Fds = LengthRecord(12, lu_mm);
            s.Ffyk = StressRecord(500, su_N_mm2);
            s.Fdsl = LengthRecord(10, lu_mm);
            s.FVB = VBII;
            // XLengthRecord takes its unit from OwnCustomUnits, which has an lu_mm of its own; the
            // qualifier picks that one over the plain lu_mm used for Fds.
            s.Fa = XLengthRecord(150, OwnCustomUnits::lu_mm);
            s.FAnzahlProBolzen = 3;
            s.FTypStabHaken = rtsHaken;
            s.FBemessungsvorschrift = bvETAG;
        }));
        const TReinforcementShear_IOV2& shear = *save->FPositions->FItems[0]->FReinforcementShear;
        const std::string what = std::string(enumName(c.type)) + (c.hasZulage ? " with" : " without");
        // The version 1 values go to the Y parts only, so both X parts stay off for every type.
        EXPECT_FALSE(shear.FZulageX->FEnabled) << what;
        EXPECT_FALSE(shear.FRegularX->FEnabled) << what;
        EXPECT_EQ(shear.FZulageY->FEnabled, c.zulageY) << what;
        EXPECT_EQ(shear.FRegularY->FEnabled, c.regularY) << what;
        EXPECT_EQ(shear.FRegularY->FHasBuegel, c.hasBuegel) << what;
        // These checks also run for rtbNone, where both Y parts are off: switching a part off must
        // not lose the values entered for it.
        const TRegularYIO& y = *shear.FRegularY;
        EXPECT_TRUE(y.FHasRandstab);
        EXPECT_EQ(y.Fds.FValue, 12);
        EXPECT_EQ(shear.FZulageY->Fds.FValue, 12);
        EXPECT_EQ(y.Ffyk.FValue, 500);
        EXPECT_EQ(shear.FZulageY->Ffyk.FValue, 500);
        EXPECT_EQ(y.Fdsl.FValue, 10);
        EXPECT_EQ(y.FVerbundbereich, VBII);
        EXPECT_EQ(shear.FZulageY->FVerbundbereich, VBII);
        EXPECT_EQ(y.Fa.FValue, 150);
        EXPECT_EQ(shear.FZulageY->FAnzahlProBolzen, 3);
        EXPECT_EQ(y.FTypStabHaken, rtsHaken);
        EXPECT_EQ(shear.FZulageY->FTypStabHaken, rtsHaken);
        EXPECT_EQ(y.FBemessungsvorschrift, bvETAG);
        EXPECT_EQ(shear.FRegularX->Fds.FValue, 0); // the X parts keep their construction values
    }
}

// One FReinforcement object of version 1 feeds two parts of version 2, the area and the splitting
// reinforcement, which share its diameter and strength but are switched separately.
TEST(ParameterSave, ConversionOfSurfaceSplittingAndTensionReinforcement) {
    const auto save = converted(versionOneFile([](TPosition_IOV1& p) {
        // Off here while the splitting flags are on, so a conversion that used one switch for both
        // parts would be caught.
        p.FReinforcement->FVorhanden = false;
        p.FReinforcement->FSpaltbewehrung = true;
        p.FReinforcement->FBuegelVorhanden = true;
        p.FReinforcement->Fds = LengthRecord(8, lu_mm);
        p.FReinforcement->Ffyk = StressRecord(420, su_N_mm2);
        p.FReinforcement->Fs = LengthRecord(150, lu_mm);
        p.FReinforcementTension->FReinforcementType = rttZulage;
        p.FReinforcementTension->FVB = VBII;
        p.FReinforcementTension->FAnzahlProBolzen = 2;
        p.FReinforcementTension->FBuegelForm = zbfGeraderBuegel;
        p.FReinforcementTension->Fds = LengthRecord(16, lu_mm);
    }));
    const TPosition_IOV2& p = *save->FPositions->FItems[0];
    EXPECT_EQ(p.FAnzahl, 4);
    EXPECT_EQ(p.FNumber, "P1");
    EXPECT_FALSE(p.FReinforcementArea->FEnabled);
    // The spacing 150 and the diameter 8 arrive although the area part is off.
    EXPECT_EQ(p.FReinforcementArea->Fs.FValue, 150);
    EXPECT_EQ(p.FReinforcementArea->Fds.FValue, 8);
    EXPECT_TRUE(p.FReinforcementSplitting->FEnabled);
    EXPECT_EQ(p.FReinforcementSplitting->Fds.FValue, 8);
    EXPECT_EQ(p.FReinforcementSplitting->Ffyk.FValue, 420);
    EXPECT_TRUE(p.FReinforcementTension->FEnabled);
    EXPECT_EQ(p.FReinforcementTension->FVerbundbereich, VBII);
    EXPECT_EQ(p.FReinforcementTension->FAnzahlProBolzen, 2);
    EXPECT_EQ(p.FReinforcementTension->FBuegelForm, zbfGeraderBuegel);
    EXPECT_EQ(p.FReinforcementTension->Fds.FValue, 16);

    // Only rttZulage leads to an enabled tension part; the two other types must leave it off.
    for (TReinforcementTypeTension type : {rttNone, rttRebarAnchor}) {
        const auto other = converted(
            versionOneFile([&](TPosition_IOV1& q) { q.FReinforcementTension->FReinforcementType = type; }));
        EXPECT_FALSE(other->FPositions->FItems[0]->FReinforcementTension->FEnabled) << enumName(type);
    }
}

// Sets at least one telling value in each part that is copied as a whole, and adds a result, the
// one thing that must not come across.
TEST(ParameterSave, ConversionCopiesHeaderAndWholePartsAndDropsResults) {
    const auto save = converted(versionOneFile([](TPosition_IOV1& p) {
        p.FChannel->FTyp = "{RAIL}";
        p.FChannel->FQEVStabtyp = QEV_EUStab;
        // Given in inches so that line by line copying of the number alone would be noticed: the
        // unit has to arrive as lu_in.
        p.FChannel->FLaenge = XLengthRecord(12, OwnCustomUnits::lu_in);
        p.FGeometry->FChannelPosition = cpGeneralBracket;
        p.FMaterial->FLightWeightContreteType = ctAllLightweight;
        p.FChannelLoad->FLoadType = ltRegular;
        // Set to 3 although only one load is added: the count is a stored field of its own and is
        // copied as it stands, not worked out from the items.
        p.FChannelLoad->FLoads->FNumberOfLoads = 3;
        p.FChannelLoad->FLoads->NewItem()->FNg = ForceRecord(7, fu_kN);
        p.FBracket->FBracketScrewPositionList->NewItem()->Fx = XLengthRecord(40, OwnCustomUnits::lu_mm);
        p.FRevitData->FElementId = 77;
        p.FLaengszug->FIsTR17080 = true;
        p.FEinstellungen->FBemessungsverfahren = pmUSA_imperial;
        // Without a result in the source, the check for an empty list at the end would prove
        // nothing.
        p.FResults->AddResult();
    }));
    EXPECT_EQ(save->FBauteil, "Slab");
    EXPECT_EQ(save->FDate, TDate{45000});
    EXPECT_EQ(save->FCurrentPositionID, 0);
    EXPECT_EQ(save->Version(), 2u);
    const TPosition_IOV2& p = *save->FPositions->FItems[0];
    EXPECT_EQ(p.FChannel->FTyp, "{RAIL}");
    EXPECT_EQ(p.FChannel->FQEVStabtyp, QEV_EUStab);
    EXPECT_EQ(p.FChannel->FLaenge.FUnit, OwnCustomUnits::lu_in);
    EXPECT_EQ(p.FGeometry->FChannelPosition, cpGeneralBracket);
    EXPECT_EQ(p.FMaterial->FLightWeightContreteType, ctAllLightweight);
    EXPECT_EQ(p.FChannelLoad->FLoadType, ltRegular);
    EXPECT_EQ(p.FChannelLoad->FLoads->FNumberOfLoads, 3);
    // ASSERT, because the next line reads item 0 and must not run on an empty list.
    ASSERT_EQ(p.FChannelLoad->FLoads->FItems.size(), 1u);
    EXPECT_EQ(p.FChannelLoad->FLoads->FItems[0]->FNg.FValue, 7);
    ASSERT_EQ(p.FBracket->FBracketScrewPositionList->FItems.size(), 1u);
    EXPECT_EQ(p.FBracket->FBracketScrewPositionList->FItems[0]->Fx.FValue, 40);
    EXPECT_EQ(p.FRevitData->FElementId, 77);
    EXPECT_TRUE(p.FLaengszug->FIsTR17080);
    EXPECT_EQ(p.FEinstellungen->FBemessungsverfahren, pmUSA_imperial);
    EXPECT_TRUE(p.FResults->FItems.empty());
}

// The conversion accepts a version 1 object only. Both a V0 object and another V2 object give
// false, and the "x" in the second would show up in save if anything had been copied before the
// refusal.
TEST(ParameterSave, ConvertingFromAnythingButVersionOneChangesNothing) {
    TParameterSave_V2 save;
    TParameterSave_V0 v0;
    EXPECT_FALSE(save.ConvertFromOlderVersion(v0));
    TParameterSave_V2 other;
    other.FBauteil = "x";
    EXPECT_FALSE(save.ConvertFromOlderVersion(other));
    EXPECT_EQ(save.FBauteil, "");
}

TEST(ParameterSave, JsonPropertyIgnoresTextThatIsNoObject) {
    TChannel_IOV2 channel;
    channel.FTyp = "kept";
    // Valid JSON, but an array at the top, so there are no fields to read and the object stays as
    // it was.
    channel.SetJSON("[1,2]");
    EXPECT_EQ(channel.FTyp, "kept");
    // A key without a matching field is passed over, and the known one beside it is still read.
    channel.SetJSON(R"({"FTyp":"new","FUnknown":1})");
    EXPECT_EQ(channel.FTyp, "new");
}
