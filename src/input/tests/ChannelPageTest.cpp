/*
 * GoogleTest cases that drive the channel input page through its own widgets and check what it
 * writes into the position. Each test opens the page with a product mode, a set-up function that
 * edits the position beforehand, and a small catalog built in memory, whose rows supply the
 * channel list, the length list, the limits and the anchor counts being checked. Combo picks, edit
 * exits or clicks then act on the page, and the test reads the model, the widget states, the
 * message numbers collected in env->delivered and the redraw requests. Expected numbers therefore
 * follow from the catalog rows, so a change to a row can break tests far away from it.
 */
#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "foundation/GetResources.h"
#include "input/EingabeLaengszug.h"
#include "input/EingabeSchieneSchraube.h"
#include "input/InputPageRegistry.h"
#include "input/InputPictures.h"
#include "input/InputServices.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include "QStringPrinter.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

using namespace input;

namespace {

// The values FTyp must hold while the all-channels entry is chosen, one for each material. Neither
// belongs to a row of the test catalog, so they cannot be mistaken for a single channel.
const QString kSteelDefault = QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}");
const QString kStainlessDefault = QStringLiteral("{61480EE2-0DC1-465F-A4C1-85D10CFD156A}");

struct Channel {
    int id;
    const char* guid;
    const char* name;
    TRailMaterial material;
    // The defaults describe an ordinary channel, so a row spells out only where it differs. P40
    // has to repeat atR because the fatigue value that it sets to 0 comes after the anchor type in
    // the aggregate.
    TAnkertyp anchor = atR;
    double fatigue = 5; // ΔN_Rk of every European-family data set
    bool dynamic = true;
    bool exactDynamic = true;
};

// The catalog of these tests: channel P28 in both materials, P40 without fatigue resistance, the short-anchor
// P50 S, with a few lengths each (300 mm has 3 anchors in steel P28, 2 in the others); lengths 100 … 6200 mm
// (4 … 250 in), minimum edge distance 50 mm (2 in).
std::unique_ptr<TCatalogLists> catalog() {
    auto lists = std::make_unique<TCatalogListsAdapter>();
    for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
        lists->Recreate(kind);
    // P28/15 appears twice under the same name with different materials, which is what lets a
    // material switch find its counterpart. P40 and P50 exist in steel only.
    const Channel channels[] = {
        {1, "{00000000-0000-0000-0000-000000000001}", "P28/15", rmst},
        {2, "{00000000-0000-0000-0000-000000000002}", "P28/15", rmA4},
        {3, "{00000000-0000-0000-0000-000000000003}", "P40/22", rmst, atR, 0},
        {4, "{00000000-0000-0000-0000-000000000004}", "P50/30", rmst, atS},
    };
    for (const Channel& c : channels) {
        TDBRail* rail = lists->Rails()->NewItem();
        rail->SetID(c.id);
        rail->SetGUID(QLatin1String(c.guid));
        rail->SetBezeichnung(QLatin1String(c.name));
        rail->SetMaterial(c.material);
        rail->SetAnkertyp(c.anchor);
        rail->SetIsDynamic(c.dynamic);
        rail->SetIsDynamicGenaueresVerfahren(c.exactDynamic);
        // The three data sets have different classes, so each pointer is cast to the common base
        // to give the initializer list one element type. The same limits go into all of them,
        // which keeps expected ranges equal across the European modes.
        for (TCustomDBRailData_EU* data :
             {static_cast<TCustomDBRailData_EU*>(rail->CEN()), static_cast<TCustomDBRailData_EU*>(rail->HK()),
              static_cast<TCustomDBRailData_EU*>(rail->EN1992_4())}) {
            data->SetDeltaNRksoo(c.fatigue);
            data->SetMinl(100);
            data->SetMaxl(6200);
            data->SetCmin(50);
            data->Setminhef(60);
            data->Setmaxhef(120);
            data->Setstypical(200);
        }
        for (TDBRailData_US* data : {rail->US_imperial(), rail->US_metrisch(), rail->CA()}) {
            // Of these three sets only US_imperial is filled in inches; US_metrisch and CA take
            // the millimetre figures. The inch limits are round numbers of their own, not exact
            // conversions: 4 in stands beside 100 mm, 250 in beside 6200 mm.
            const bool inches = data == rail->US_imperial();
            data->SetMinl(inches ? 4 : 100);
            data->SetMaxl(inches ? 250 : 6200);
            data->Setcamin(inches ? 2 : 50);
            data->Setminhef(inches ? 2.5 : 60);
            data->Setmaxhef(inches ? 5 : 120);
            data->Setstypical(inches ? 8 : 200);
        }
    }
    struct Length {
        int rail, mm;
        double inches;
        int anchors;
    };
    // The first number is the rail's ID from the table above. 300 mm is shared by P28, P28 in
    // stainless and P40, but with 3, 2 and 2 anchors, so a switch at a kept length shows up in the
    // count. 350 mm belongs to P40 alone and 250 mm to P50 S alone, so tests can tell from a
    // length which channel it came from.
    const Length lengths[] = {{1, 150, 5.9, 2},    {1, 300, 11.811, 3}, {1, 6167, 242.8, 25},
                              {2, 300, 11.811, 2}, {3, 300, 11.811, 2}, {3, 350, 13.78, 3},
                              {4, 250, 9.843, 2}};
    for (const Length& l : lengths) {
        TDBRailsLength* row = lists->RailsLengths()->NewItem();
        row->SetIDRail(l.rail);
        row->SetLaenge(l.mm);
        row->SetLaengeInch(l.inches);
        row->SetAnzahlAnker(l.anchors);
    }
    return lists;
}

const QString kP28 = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString kP28A4 = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString kP40 = QStringLiteral("{00000000-0000-0000-0000-000000000003}");
const QString kP50S = QStringLiteral("{00000000-0000-0000-0000-000000000004}");

class ChannelPage : public InputPageFixture<TfrmEingabeSchieneSchraube> {
protected:
    // Can be called several times in one test to compare modes or set-ups. Every call builds a new
    // catalog, so flags that a test changed on a rail do not carry over to the next opening.
    void openWith(TProductMode aMode, const std::function<void(TZRBPosition&)>& aSetup = {}) {
        open(aMode, aSetup, catalog());
    }
    // Sets the flag and the GUID together, because the page expresses the choice of one channel
    // through both: the all-channels choice has the flag off and a special GUID in FTyp.
    static void single(TZRBPosition& p, const QString& aGUID) {
        p.Channel().SetEinzelSchiene(true);
        p.Channel().FTyp = aGUID;
    }
    // The GUIDs the channel list offers, after the all-channels entry.
    QStringList offered() const {
        QStringList guids;
        for (int i = 1; i < page->cbSchiene->count(); ++i)
            guids << page->cbSchiene->itemData(i).toString();
        return guids;
    }
    QStringList lengthTexts() const {
        QStringList texts;
        for (int i = 0; i < page->cbLaenge->count(); ++i)
            texts << page->cbLaenge->itemText(i);
        return texts;
    }
    TParameterChannel& channel() const { return position().Channel(); }
    double length() const { return channel().FLaenge.GetValue(); }
    // Setting the text alone commits nothing; the explicit exit call runs the step that reads,
    // limits and stores the length. This spares the tests real focus changes, which
    // LeavingTheTypedLengthCommitsIt covers.
    void typeLength(const QString& aText) {
        page->cbLaenge->setEditText(aText);
        page->Editoren().ComboBoxExit(page->cbLaenge);
    }
    // The value counts in the unit of the opened mode: 700 means millimetres under
    // pmEN1992_4_2018, while 20 means inches under pmUSA_imperial.
    void userLength(TZRBPosition& p, double aValue) {
        p.Channel().FChannelLength = clUser;
        p.Channel().FLaenge.SetValueInGlobalUnit(aValue, true);
    }
};

} // namespace

// Steel P28 must turn into the stainless row of the same name. The length stays at 300 mm, but the
// count has to be read again from the new channel's row, so 3 becomes 2 in both the model and the
// edit.
TEST_F(ChannelPage, AMaterialSwitchKeepsTheProfileOfASingleChannel) {
    loadTexts(); // the finish texts of the entries
    // The expectations depend on this resource text having two characters, so with other texts the
    // test is skipped instead of failing.
    if (GetResText(1282).size() != 2) GTEST_SKIP() << "the finish text of steel channels is not two letters";
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
        p.Channel().FAnkeranzahl = 3;
    });
    ASSERT_EQ(page->cbSchiene->currentData().toString(), kP28);
    page->cbMaterial->setItemIndexNotifying(page->cbMaterial->findData(1));
    EXPECT_EQ(channel().FRailMaterial, rmA4);
    EXPECT_EQ(channel().FTyp, kP28A4);
    EXPECT_EQ(page->cbSchiene->currentData().toString(), kP28A4);
    EXPECT_EQ(channel().FAnkeranzahl, 2) << "the stainless channel's count at the kept length";
    EXPECT_DOUBLE_EQ(page->edtAnkeranzahl->value(), 2);
}

// P40 has no stainless row, so the single choice cannot be kept. The page drops to the
// all-channels entry with the stainless GUID, and the list then holds the one stainless channel of
// the catalog.
TEST_F(ChannelPage, AMaterialSwitchWithAProfileMissingInTheOtherMaterialFallsBackToAllChannels) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { single(p, kP40); });
    page->cbMaterial->setItemIndexNotifying(page->cbMaterial->findData(1));
    EXPECT_FALSE(channel().FEinzelSchiene);
    EXPECT_EQ(channel().FTyp, kStainlessDefault);
    EXPECT_EQ(page->cbSchiene->currentIndex(), 0);
    EXPECT_EQ(offered(), QStringList{kP28A4});
}

// Both openings use the same loads, so the difference comes from the mode alone: P40's resistance
// of 0 removes it under pmEurope but not under pmUSA_imperial.
TEST_F(ChannelPage, DynamicLoadsFilterByFatigueResistanceOnlyInTheEuropeanFamily) {
    auto dynamic = [](TZRBPosition& p) {
        p.Loads().FDynamischeBelastung = true;
        p.Loads().FIsVereinfachterNachweis = true;
    };
    openWith(pmEurope, dynamic);
    EXPECT_EQ(offered(), QStringList{kP28}) << "P40 has no fatigue resistance, P50 S needs user hef";
    openWith(pmUSA_imperial, dynamic);
    EXPECT_EQ(offered(), (QStringList{kP28, kP40}));
}

// With the simplified verification off, a channel's own flag for the exact method decides.
// Clearing it on P40 must remove P40 even in the imperial mode, where the fatigue resistance does
// not filter.
TEST_F(ChannelPage, TheExactDynamicVerificationNeedsItsFlagInEveryCode) {
    openWith(pmUSA_imperial, [](TZRBPosition& p) {
        p.Loads().FDynamischeBelastung = true;
        p.Loads().FIsVereinfachterNachweis = false;
    });
    EXPECT_EQ(offered(), (QStringList{kP28, kP40}));
    TDBRail* p40 = CatalogLists()->Rails()->GetRailByGUID(kP40);
    ASSERT_NE(p40, nullptr);
    p40->SetIsDynamicGenaueresVerfahren(false);
    // These checks confirm the preconditions right before the refresh, so a failure below points
    // at the filter and not at the set-up.
    ASSERT_FALSE(p40->GetIsDynamicGenaueresVerfahren());
    ASSERT_TRUE(position().Loads().FDynamischeBelastung);
    ASSERT_FALSE(position().Loads().FIsVereinfachterNachweis);
    // The catalog row was changed behind the page's back; initialising the editors again fills the
    // list from the new state.
    page->InitEditoren();
    EXPECT_EQ(offered(), QStringList{kP28});
}

TEST_F(ChannelPage, ShortAnchorChannelsOnlyWithUserHef) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { p.Einstellungen().FIsUserhef = true; });
    EXPECT_TRUE(offered().contains(kP50S));
    openWith(pmEN1992_4_2018);
    EXPECT_FALSE(offered().contains(kP50S));
}

// The user-defined hef survives the change to all channels, and is cleared when one channel is
// picked. The order of the two picks matters: the flag must still be set after the first for the
// second to prove anything.
TEST_F(ChannelPage, TheAllChannelsEntryWritesTheSpecialGUIDAndASingleChannelSwitchesUserHefOff) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        single(p, kP28);
        p.Einstellungen().FIsUserhef = true;
    });
    page->cbSchiene->setItemIndexNotifying(0);
    EXPECT_FALSE(channel().FEinzelSchiene);
    EXPECT_EQ(channel().FTyp, kSteelDefault);
    EXPECT_TRUE(position().Einstellungen().FIsUserhef);

    page->cbSchiene->setItemIndexNotifying(page->cbSchiene->findData(kP28));
    EXPECT_TRUE(channel().FEinzelSchiene);
    EXPECT_EQ(channel().FTyp, kP28);
    EXPECT_FALSE(position().Einstellungen().FIsUserhef);
}

// No widget is touched here: opening the page is enough to replace a GUID the catalog does not
// know and to write the fallback into the position.
TEST_F(ChannelPage, AnUnknownChannelTurnsIntoTheAllChannelsChoice) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { single(p, QStringLiteral("{nowhere}")); });
    EXPECT_EQ(page->cbSchiene->currentIndex(), 0);
    EXPECT_EQ(channel().FTyp, kSteelDefault);
    EXPECT_FALSE(channel().FEinzelSchiene);
}

// With all channels and a catalog length there is no single count to show. A user length brings
// the row back, with the check box usable but the edit locked until the box is ticked.
TEST_F(ChannelPage, TheAnchorCountRowIsHiddenForAllChannelsWithACatalogLength) {
    openWith(pmEN1992_4_2018);
    EXPECT_TRUE(page->lgAnkeranzahl->isHidden());
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) { userLength(p, 700); });
    EXPECT_FALSE(page->lgAnkeranzahl->isHidden());
    EXPECT_TRUE(page->chkAnkeranzahl->isEnabled());
    EXPECT_FALSE(page->edtAnkeranzahl->isEnabled());
}

TEST_F(ChannelPage, TheLengthListOfASingleChannelHoldsItsCatalogLengths) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
    });
    EXPECT_EQ(lengthTexts(),
              (QStringList{QStringLiteral("150 mm"), QStringLiteral("300 mm"), QStringLiteral("6167 mm")}));
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("300 mm"));
    EXPECT_TRUE(page->cbLaenge->lineEdit()->isReadOnly()) << "a catalog length is picked, not typed";
}

// 150 mm lies below the 200 mm that these positions require, as the first case of TypedUserLengths
// shows. 250 mm exists for P50 S only, which the channel list leaves out without user hef, so its
// presence proves that the length list applies no such filter.
TEST_F(ChannelPage, QEVPositionsSkipShortLengths) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
    });
    EXPECT_FALSE(lengthTexts().contains(QStringLiteral("150 mm")));
    EXPECT_TRUE(lengthTexts().contains(QStringLiteral("250 mm")))
        << "every length of a channel the code shows, whatever the channel list filters";
}

// Typed lengths are brought into the permitted range before they are stored. The QEV positions
// raise 150 mm to 200 mm and 6 in to 8 in; elsewhere the catalog limits apply, so 99999 becomes
// 6200, 20 becomes 100 and 300 in becomes 250. A decimal comma is read, and 1200,5 ends as whole
// millimetres. The combo must then show the stored value, not the typed one.
TEST_F(ChannelPage, TypedUserLengths) {
    struct Case {
        TProductMode mode;
        TChannelPosition where;
        // Differs from the stored result in each case, so that a real change takes place and
        // exactly one 3002 is delivered.
        double before;
        QString typed;
        double stored;
        QString shown;
    };
    const Case cases[] = {
        {pmEN1992_4_2018, cpTopOfSlabBracket_QEV, 700, QStringLiteral("150"), 200, QStringLiteral("200 mm")},
        {pmUSA_imperial, cpGeneralBracket_QEV, 20, QStringLiteral("6"), 8, QStringLiteral("8.000 in")},
        {pmEN1992_4_2018, cpDecke, 700, QStringLiteral("1200,5"), 1200, QStringLiteral("1200 mm")},
        {pmEN1992_4_2018, cpDecke, 700, QStringLiteral("99999"), 6200, QStringLiteral("6200 mm")},
        {pmEN1992_4_2018, cpDecke, 700, QStringLiteral("20"), 100, QStringLiteral("100 mm")},
        {pmUSA_imperial, cpDecke, 20, QStringLiteral("300 in"), 250, QStringLiteral("250.000 in")},
    };
    for (const Case& c : cases) {
        openWith(c.mode, [&](TZRBPosition& p) {
            p.Geometry().FChannelPosition = c.where;
            userLength(p, c.before);
        });
        SCOPED_TRACE(c.typed.toStdString());
        typeLength(c.typed);
        EXPECT_DOUBLE_EQ(length(), c.stored);
        EXPECT_EQ(page->cbLaenge->currentText(), c.shown);
        EXPECT_EQ(env->delivered, std::vector<int>{3002});
    }
}

// Text that reads back as the stored length must not count as a change, so no message goes out.
TEST_F(ChannelPage, AnEqualTypedLengthWritesNothing) {
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) { userLength(p, 700); });
    typeLength(QStringLiteral("700 mm"));
    EXPECT_DOUBLE_EQ(length(), 700);
    EXPECT_TRUE(env->delivered.empty());
}

// Text without a number leaves the length alone and puts the current entry back into the edit. The
// imperial part uses 6.5 in to show that restoring the text does not round the value to whole
// inches.
TEST_F(ChannelPage, AnUnreadableTypedLengthSelectsTheCurrentEntryAgainAndKeepsAFraction) {
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) { userLength(p, 700); });
    typeLength(QStringLiteral("long"));
    EXPECT_DOUBLE_EQ(length(), 700);
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("700 mm"));

    openWith(pmUSA_imperial, [this](TZRBPosition& p) { userLength(p, 6.5); });
    EXPECT_TRUE(lengthTexts().contains(QStringLiteral("6.500 in")));
    typeLength(QStringLiteral("six"));
    EXPECT_DOUBLE_EQ(length(), 6.5);
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("6.500 in"));
}

// Imperial lists take the inch column of the catalog rows, shown with three decimals. The pick
// stores 242.8 itself, not a value converted from 6167 mm, and the count of 25 comes from the same
// row.
TEST_F(ChannelPage, AnImperialCatalogLengthKeepsItsFractionAndItsAnchorCount) {
    openWith(pmUSA_imperial, [](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(11.811, true);
    });
    EXPECT_EQ(lengthTexts(), (QStringList{QStringLiteral("5.900 in"), QStringLiteral("11.811 in"),
                                          QStringLiteral("242.800 in")}));
    EXPECT_EQ(page->cbLaenge->currentIndex(), 1);
    page->cbLaenge->setItemIndexNotifying(2);
    EXPECT_DOUBLE_EQ(length(), 242.8);
    EXPECT_EQ(channel().FAnkeranzahl, 25);
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("242.800 in"));
}

TEST_F(ChannelPage, AChosenLengthCentresTheBracket) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        single(p, kP28);
        p.Geometry().FChannelPosition = cpTopOfSlabBracket;
        p.Bracket().Fb.SetValueInGlobalUnit(100, true);
        p.Channel().FLaenge.SetValueInGlobalUnit(150, true);
    });
    // Entry 1 is P28's 300 mm. Centring the 100 mm wide bracket on it gives a start of (300 - 100)
    // / 2 = 100.
    page->cbLaenge->setItemIndexNotifying(1);
    EXPECT_DOUBLE_EQ(length(), 300);
    EXPECT_DOUBLE_EQ(position().Bracket().FstartX.GetValue(), 100);
    EXPECT_EQ(channel().FAnkeranzahl, 3);
}

// The bracket distance moves by the same amount as the spacing: 300 to 350 is 50 more, so Fd goes
// from 120 to 170.
TEST_F(ChannelPage, ChannelSpacingMovesTheBracketDistance) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpTwoRailsBracket;
        p.Channel().FAbstand.SetValueInGlobalUnit(300, true);
        p.Bracket().Fd.SetValueInGlobalUnit(120, true);
    });
    EXPECT_FALSE(page->lgSchienenAbstand->isHidden());
    EXPECT_DOUBLE_EQ(page->edtSchienenAbstand->minimum(), 100) << "twice the smallest edge distance";
    page->Editoren().ValidateEditExit(page->edtSchienenAbstand);
    EXPECT_TRUE(env->delivered.empty()) << "unchanged: nothing moves";
    // Set without notifying, so the value reaches the model through the exit call that follows and
    // the messages below belong to that step alone.
    page->edtSchienenAbstand->setValueSilently(350);
    page->Editoren().ValidateEditExit(page->edtSchienenAbstand);
    EXPECT_DOUBLE_EQ(position().Channel().FAbstand.GetValue(), 350);
    EXPECT_DOUBLE_EQ(position().Bracket().Fd.GetValue(), 170);
    EXPECT_EQ(env->delivered, std::vector<int>{3008});
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene}));
}

// The stored count starts at 0, so the 6 cannot be left over from the set-up. Ticking also unlocks
// the edit for a count of the user's own.
TEST_F(ChannelPage, TickingTheAnchorCountRecomputesItAndRequestsARedraw) {
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) {
        single(p, kP28);
        userLength(p, 1000);
        p.Channel().FAnkeranzahl = 0;
    });
    page->chkAnkeranzahl->click();
    EXPECT_TRUE(channel().FUserAnkeranzahl);
    EXPECT_EQ(channel().FAnkeranzahl, 6) << "1000 mm at the typical spacing of 200 mm";
    EXPECT_EQ(env->delivered, (std::vector<int>{3004, 6}));
    EXPECT_TRUE(page->edtAnkeranzahl->isEnabled());
}

// The vectors are compared in order, so a zoom requested before the update fails the test.
TEST_F(ChannelPage, AttachedPartThicknessSendsUpdateThenZoom) {
    openWith(pmEN1992_4_2018,
             [](TZRBPosition& p) { p.Geometry().FAnbauteildicke.SetValueInGlobalUnit(10, true); });
    page->edtAnbauteildicke->setValueSilently(15);
    page->Editoren().ValidateEditExit(page->edtAnbauteildicke);
    EXPECT_DOUBLE_EQ(position().Geometry().FAnbauteildicke.GetValue(), 15);
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene}));
}

// Limits and formats change together with the mode: three decimals and inch limits on one side,
// whole millimetres on the other. The spacing minimum of 4 in is twice the catalog's 2 in edge
// distance, as 100 mm is twice 50 mm.
TEST_F(ChannelPage, EditFormatsFollowTheUnitSystem) {
    openWith(pmUSA_imperial, [](TZRBPosition& p) { p.Loads().SetLoadType(ltBracket); });
    EXPECT_EQ(page->edtAnbauteildicke->decimals(), 3);
    EXPECT_DOUBLE_EQ(page->edtAnbauteildicke->maximum(), 40);
    EXPECT_DOUBLE_EQ(page->edtUserhef->minimum(), 1);
    EXPECT_DOUBLE_EQ(page->edtUserhef->maximum(), 100);
    EXPECT_DOUBLE_EQ(page->edtSchienenAbstand->minimum(), 4);
    openWith(pmEN1992_4_2018);
    EXPECT_EQ(page->edtAnbauteildicke->format(), kit::NumericEdit::Format::Integer);
    EXPECT_DOUBLE_EQ(page->edtAnbauteildicke->maximum(), 500);
    EXPECT_DOUBLE_EQ(page->edtEinspanngrad->maximum(), 2);
    EXPECT_EQ(page->edtEinspanngrad->decimals(), 1);
}

TEST_F(ChannelPage, APressOnTheStandOffHighlightsItOnlyWhenTheGroupWasInactive) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { p.Geometry().FAbstandsmontage = true; });
    // Another group is made active first, so that the first press finds the page's group inactive.
    dmZRB->SetActiveNavBarGroup(Beton);
    QTest::mousePress(page->edtMontageAbstand, Qt::LeftButton);
    EXPECT_EQ(env->graphic().calls,
              (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomSchiene"),
                           QStringLiteral("HighlightConstuction 523")}));
    // Emptying the record separates the two presses: the first one has activated the group, so the
    // second must add no calls at all.
    env->graphic().calls.clear();
    QTest::mousePress(page->edtMontageAbstand, Qt::LeftButton);
    EXPECT_TRUE(env->graphic().calls.isEmpty());
}

// Ticking the stand-off reveals both of its rows and the tip must carry a picture that really
// draws in a popup.
TEST_F(ChannelPage, StandOffRowsAndTheirTip) {
    setOptions(false, true);
    openWith(pmEN1992_4_2018);
    EXPECT_TRUE(page->lgMontageAbstand->isHidden());
    page->chkAbstandsmontage->click();
    EXPECT_FALSE(page->lgMontageAbstand->isHidden());
    EXPECT_FALSE(page->lgEinspanngrad->isHidden());
    EXPECT_EQ(env->delivered, (std::vector<int>{2015, 6}));
    const kit::ScreenTip* tip = page->TipController().tipOf(page->chkAbstandsmontage);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->shownPicture().isNull());
    EXPECT_TRUE(kit::showsHint(page->chkAbstandsmontage));
    kit::ScreenTipPopup popup;
    popup.setTip(*tip);
    popup.show();
    EXPECT_TRUE(isDrawn(grabShot(popup, QStringLiteral("channel-page-stand-off-tip"))));

    // The position is changed directly, which the page does not notice by itself here, so the
    // hints are loaded by hand. The tip is read through the pointer fetched earlier, so LoadHints
    // has to update that tip in place.
    position().Geometry().FChannelPosition = cpTopOfSlabBracket;
    page->LoadHints();
    EXPECT_EQ(tip->shownPicture().toImage(),
              QPixmap(InputPictureFile(QStringLiteral("LanglochKonsole"))).toImage())
        << "a bracket shows its slotted holes";
}

// The range comes from the 60 and 120 of the chosen channel's data. With all channels there is no
// single range: the tip still exists, but its text is empty and no hint is shown.
TEST_F(ChannelPage, TheHefTipShowsTheRangeOfASingleChannel) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { single(p, kP28); });
    const kit::ScreenTip* tip = page->TipController().tipOf(page->edtUserhef);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text, QStringLiteral("60 mm ≤ hef ≤ 120 mm"));
    EXPECT_TRUE(kit::showsHint(page->edtUserhef));
    openWith(pmEN1992_4_2018);
    EXPECT_TRUE(page->TipController().tipOf(page->edtUserhef)->text.isEmpty());
    EXPECT_FALSE(kit::showsHint(page->edtUserhef));
}

// Numbers of drawing elements lead to their input widgets: 522 to the attached part thickness, 521
// to the length combo.
TEST_F(ChannelPage, ADrawingClickFocusesItsEdit) {
    openWith(pmEN1992_4_2018);
    page->ConstructionClicked(522);
    EXPECT_TRUE(page->edtAnbauteildicke->hasFocus());
    page->ConstructionClicked(521);
    EXPECT_TRUE(page->cbLaenge->hasFocus());
}

TEST_F(ChannelPage, AnotherChannelPositionReloadsTheCaptions) {
    openWith(pmEN1992_4_2018);
    EXPECT_FALSE(page->lgSchienenPosition->isHidden());
    // The entries carry the enum value as an integer, so the lookup needs the cast.
    page->cbSchienenPosition->setItemIndexNotifying(page->cbSchienenPosition->findData(int(cpBoden)));
    EXPECT_EQ(position().Geometry().FChannelPosition, cpBoden);
    EXPECT_EQ(env->delivered, (std::vector<int>{2001, 7}));
}

TEST_F(ChannelPage, LongerChannelSwitchesLongitudinalTensionOff) {
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
        p.Channel().FAnkeranzahl = 3;
        p.Laengszug().FIsTR17080 = true;
    });
    // The tension page must be attached before the length is picked, because it takes part in this
    // check as a second page on the same position.
    auto tension = createPage<TfrmEingabeLaengszug>(&host);
    env->Attach(*tension);
    page->cbLaenge->setItemIndexNotifying(2); // 6167 mm, 25 anchors
    EXPECT_EQ(channel().FAnkeranzahl, 25);
    EXPECT_FALSE(position().Laengszug().FIsTR17080);
    // Detached before the body ends, since env outlives the local page.
    env->Detach(*tension);
}

TEST_F(ChannelPage, RendersOffscreenAndIsRegistered) {
    loadTexts();
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) {
        single(p, kP28);
        userLength(p, 700);
        p.Geometry().FAbstandsmontage = true;
    });
    EXPECT_TRUE(isDrawn(grabShot(host, QStringLiteral("channel-page"))));
    // Registration has to come before creating a page by its name. The created page is a temporary
    // that lives until the end of the check, so the cast pointer is still valid when it is
    // compared.
    RegisterInputPages();
    EXPECT_NE(dynamic_cast<TfrmEingabeSchieneSchraube*>(
                  CreateInputPage(QStringLiteral("TfrmEingabeSchieneSchraube")).get()),
              nullptr);
}

// No catalog row starts as a QEV channel, so the list is empty until P40 gets the flag. The last
// opening brings a new catalog in which P40 is unflagged again, and yet both channels are offered,
// so pmEurope really ignores the flag.
TEST_F(ChannelPage, QEVBracketsWithTheEdgeOfferOnlyQEVChannels) {
    auto qev = [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpGeneralBracket_QEV;
        p.Geometry().FHasC1_1 = true;
    };
    openWith(pmEN1992_4_2018, qev);
    EXPECT_TRUE(offered().isEmpty());
    CatalogLists()->Rails()->GetRailByGUID(kP40)->SetIsQEVSchiene(true);
    page->InitEditoren();
    EXPECT_EQ(offered(), QStringList{kP40});
    openWith(pmEurope, qev);
    EXPECT_EQ(offered(), (QStringList{kP28, kP40})) << "the European method knows no QEV filter";
}

// 350 mm does not exist for P28, so the page falls back to the first entry of the rebuilt list,
// 150 mm with 2 anchors. The channel's message 3005 goes out before the length's 3002.
TEST_F(ChannelPage, ChoosingASingleChannelRebuildsTheLengthListAndTakesItsFirstLength) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { p.Channel().FLaenge.SetValueInGlobalUnit(350, true); });
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("350 mm")) << "P40's length among all lengths";
    page->cbSchiene->setItemIndexNotifying(page->cbSchiene->findData(kP28));
    EXPECT_EQ(lengthTexts(),
              (QStringList{QStringLiteral("150 mm"), QStringLiteral("300 mm"), QStringLiteral("6167 mm")}));
    EXPECT_DOUBLE_EQ(length(), 150);
    EXPECT_EQ(channel().FAnkeranzahl, 2);
    EXPECT_EQ(env->delivered, (std::vector<int>{3005, 3002}));
    EXPECT_FALSE(page->lgAnkeranzahl->isHidden());
    EXPECT_FALSE(page->chkAnkeranzahl->isEnabled()) << "a catalog length fixes the count";
}

// Keeping the length must not skip the anchor lookup: 300 mm means 3 anchors for P28 but 2 for
// P40.
TEST_F(ChannelPage, AnotherChannelKeepingTheLengthShowsItsOwnAnchorCount) {
    auto p28At300 = [](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
        p.Channel().FAnkeranzahl = 3;
    };
    openWith(pmEN1992_4_2018, p28At300);
    page->cbSchiene->setItemIndexNotifying(page->cbSchiene->findData(kP40));
    EXPECT_DOUBLE_EQ(length(), 300) << "P40 has the length too";
    EXPECT_EQ(channel().FAnkeranzahl, 2);
    EXPECT_DOUBLE_EQ(page->edtAnkeranzahl->value(), 2);
}

// The change of length type also clears the user hef flag and unlocks both the length text and the
// anchor check box, which a catalog length keeps locked.
TEST_F(ChannelPage, SwitchingToAUserLengthMakesTheLengthTypable) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) {
        single(p, kP28);
        p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
        p.Einstellungen().FIsUserhef = true;
    });
    page->cbLaengenTyp->setItemIndexNotifying(page->cbLaengenTyp->findData(int(clUser)));
    EXPECT_EQ(channel().FChannelLength, clUser);
    EXPECT_FALSE(position().Einstellungen().FIsUserhef);
    EXPECT_FALSE(page->cbLaenge->lineEdit()->isReadOnly());
    EXPECT_EQ(env->delivered, (std::vector<int>{3006, 6}));
    EXPECT_TRUE(page->chkAnkeranzahl->isEnabled());
}

TEST_F(ChannelPage, TheImperialHefRangeHasThreeDecimals) {
    openWith(pmUSA_imperial, [](TZRBPosition& p) { single(p, kP28); });
    EXPECT_EQ(page->TipController().tipOf(page->edtUserhef)->text,
              QStringLiteral("2.500 in ≤ hef ≤ 5.000 in"));
}

// The flag starts on, so the click switches it off and hides the dependent item.
TEST_F(ChannelPage, UserHefRowsFollowTheChannelAndTheFlag) {
    openWith(pmEN1992_4_2018, [](TZRBPosition& p) { p.Einstellungen().FIsUserhef = true; });
    EXPECT_FALSE(page->lgUserhef->isHidden());
    EXPECT_FALSE(page->liUserhef3->isHidden());
    page->chkIsUserhef->click();
    EXPECT_TRUE(page->liUserhef3->isHidden());
    EXPECT_EQ(env->delivered, (std::vector<int>{1056, 6}));
}

// Uses real focus and key events instead of typeLength, so it also proves that leaving the combo
// triggers the commit.
TEST_F(ChannelPage, LeavingTheTypedLengthCommitsIt) {
    openWith(pmEN1992_4_2018, [this](TZRBPosition& p) { userLength(p, 700); });
    page->cbLaenge->setFocus(Qt::TabFocusReason);
    // Selecting everything lets the typed 900 replace the old text instead of being added to it.
    page->cbLaenge->lineEdit()->selectAll();
    QTest::keyClicks(page->cbLaenge->lineEdit(), QStringLiteral("900"));
    EXPECT_TRUE(env->delivered.empty()) << "typing alone writes nothing";
    page->edtAnbauteildicke->setFocus(Qt::TabFocusReason);
    EXPECT_DOUBLE_EQ(length(), 900);
    EXPECT_EQ(page->cbLaenge->currentText(), QStringLiteral("900 mm"));
    EXPECT_EQ(env->delivered, std::vector<int>{3002});
}
