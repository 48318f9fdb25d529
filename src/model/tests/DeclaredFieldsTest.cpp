// Every persisted input class declares its own fields in their stored order (the keys of the documents).
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterRevit.h"

#include <gtest/gtest.h>

using persistence::checkDeclaredFields;

// checkDeclaredFields gets the expected names and returns a text, and an empty QString stands for
// full agreement. EXPECT is used instead of ASSERT, so one class that disagrees does not hide the
// results of the classes after it.
TEST(DeclaredFields, SettingsChannelGeometry) {
    // An empty list is a real expectation, not a gap: the class must declare no field of its own,
    // so adding one there fails this line.
    EXPECT_EQ(checkDeclaredFields<TCustomParameter>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TParameterEinstellungen>(
                  {"FLanguageID", "FBemessungsverfahren", "FEStahlDurchEBeton", "FIsUserhef", "FUserhef"}),
              QString());
    EXPECT_EQ(checkDeclaredFields<TParameterChannel>({"FTyp", "FLaenge", "FAnkeranzahl", "FScrew",
                                                      "FRailMaterial", "FChannelLength", "FEinzelSchiene",
                                                      "FUserAnkeranzahl", "FAbstand", "FQEVStabtyp"}),
              QString());
    // The stored order is neither alphabetical nor sorted by edge: FC2_2Schiene comes before
    // FHasC2_2, while the two C1_2 and C2_1 distances are followed by their flags in swapped
    // order. Tidying the list here or in the class would break the match.
    EXPECT_EQ(checkDeclaredFields<TParameterGeometry>(
                  {"FAbstand", "FAbstandsmontage", "FChannelPosition", "FBetondeckung", "FC2_2Schiene",
                   "FHasC2_2", "FC2_1Schiene", "FC1_2Schiene", "FHasC2_1", "FHasC1_2", "FC1_1Schiene",
                   "FHasC1_1", "FAnbauteildicke", "FAlphaM", "FBetonDicke"}),
              QString());
}

// Only own fields are listed. Inherited ones are checked at the class that declares them, so
// TRegularX names just Fa here although a TRegularX also has Fdsl, which stands in the line for
// TCustomRegular.
TEST(DeclaredFields, MaterialAndReinforcement) {
    EXPECT_EQ(checkDeclaredFields<TParameterMaterial>(
                  {"FGerissen", "FBetonguete", "FBetonRohdichte", "FLightweightConcreteType"}),
              QString());
    EXPECT_EQ(checkDeclaredFields<TCustomReinforcement>({"Ffyk", "Fds", "FEnabled"}), QString());
    EXPECT_EQ(checkDeclaredFields<TParameterReinforcementArea>({"FBuegelVorhanden", "Fs"}), QString());
    // Adds nothing of its own, so a new member declared in this class has to be entered here as
    // well.
    EXPECT_EQ(checkDeclaredFields<TParameterReinforcementSplitting>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TParameterReinforcementTension>(
                  {"FVerbundbereich", "FAnzahlProBolzen", "FBuegelForm"}),
              QString());
    EXPECT_EQ(checkDeclaredFields<TCustomShear>({"FVerbundbereich", "FTypStabHaken"}), QString());
    EXPECT_EQ(checkDeclaredFields<TCustomZulage>({"FAnzahlProBolzen"}), QString());
    EXPECT_EQ(checkDeclaredFields<TZulageX>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TZulageY>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TCustomRegular>({"Fdsl", "FHasRandstab", "FHasBuegel"}), QString());
    EXPECT_EQ(checkDeclaredFields<TRegularX>({"Fa"}), QString());
    // The Y group declares one field more than the X group, so the two lists must not be merged
    // into one.
    EXPECT_EQ(checkDeclaredFields<TRegularY>({"Fa", "FBemessungsvorschrift"}), QString());
    // The four groups are fields themselves, and their own contents are covered by the lines
    // above. Both Zulage groups come before both Regular groups.
    EXPECT_EQ(
        checkDeclaredFields<TParameterReinforcementShear>({"FZulageX", "FZulageY", "FRegularX", "FRegularY"}),
        QString());
}

TEST(DeclaredFields, LoadsBracketAndSmallParts) {
    // Permanent, variable and design values are mixed in the stored order, with Fx and Fy between
    // them. Sorting them by kind would change the order that is checked.
    EXPECT_EQ(checkDeclaredFields<TLoad>({"FVxq", "FVyq", "FNdesign", "FNg", "FVxdesign", "Fx", "Fy",
                                          "FVydesign", "FDeltaNek", "FVxg", "FVyg", "FDeltaNEdesign", "FNq"}),
              QString());
    // The loads held by the list are not declared fields, which is why the list is empty even
    // though a TLoadList carries items.
    EXPECT_EQ(checkDeclaredFields<TLoadList>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TLoadSingle>({}), QString());
    EXPECT_EQ(checkDeclaredFields<TLoadPair>({"FDistanceLoads"}), QString());
    // A TLoadRegular also has FDistanceLoads, but only FNumberOfLoads counts as its own field.
    EXPECT_EQ(checkDeclaredFields<TLoadRegular>({"FNumberOfLoads"}), QString());
    EXPECT_EQ(checkDeclaredFields<TLoadNonRegular>({"FToleranz"}), QString());
    EXPECT_EQ(checkDeclaredFields<TLoadBracket>({"FToleranz"}), QString());
    EXPECT_EQ(checkDeclaredFields<TParameterChannelLoad>(
                  {"FLastwechselzahl", "FDruckleiste", "FSeismicType", "FGammaq", "FIsVereinfachterNachweis",
                   "FGammaFfat", "FDynamischeBelastung", "FVerschiebebereich", "FBrandbeanspruchungTyp",
                   "FFeuerwiderstandsdauer", "FSeismicKategorieType", "FBemessungslasten", "FLoadType",
                   "FGammag", "FLoads"}),
              QString());
    EXPECT_EQ(checkDeclaredFields<TBracketScrewPosition>({"Fx"}), QString());
    EXPECT_EQ(checkDeclaredFields<TBracketScrewPositionList>({}), QString());
    // Spelling is part of the name: FstartX has a small s, and Fd, FDM and Fb are separate fields.
    // Renaming a member for style therefore changes a stored key.
    EXPECT_EQ(checkDeclaredFields<TParameterBracket>({"FBracketScrewPositionList",
                                                      "Fbp",
                                                      "Fcp",
                                                      "Fh",
                                                      "FN",
                                                      "FstartX",
                                                      "Fb",
                                                      "Fz1",
                                                      "FPhase",
                                                      "FVz",
                                                      "Fx1",
                                                      "Fy1",
                                                      "FUe",
                                                      "FVy",
                                                      "Fd",
                                                      "FMz",
                                                      "FMx",
                                                      "FMy",
                                                      "Fhp",
                                                      "Fa",
                                                      "FDM",
                                                      "FLayoutSlotted"}),
              QString());
    EXPECT_EQ(checkDeclaredFields<TParameterLaengszug>({"FIsTR17080"}), QString());
    // FDecisive is a stored field like the others, although Assign of this class leaves the flag
    // of its target alone.
    EXPECT_EQ(checkDeclaredFields<TParameterRevit>({"FFilePath", "FRevitVersion", "FElementId",
                                                    "FElementGuid", "FElementName", "FFamilyName", "FHost",
                                                    "FScheduleLevel", "FDecisive"}),
              QString());
}
