#include "CatalogTestSupport.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "platform/DelphiFormat.h"

TEST_F(CatalogTest, LengthMatchRoundsHalfToEven) {
    TUniversalList store;
    const std::pair<int32_t, int32_t> lengths[] = {{1250, 5}, {1252, 6}, {1250, 7}};
    int id = 1;
    for (auto [length, anchors] : lengths) {
        TUniversalObject* uo = entry(store, id++, QString());
        uo->SetShortPropertyLongInt(1, 7); // IDRail
        uo->SetShortPropertyLongInt(2, length);
        uo->SetShortPropertyLongInt(3, anchors);
        uo->SetShortPropertyDouble(5, length / 25.0);
    }
    TDBRailsLengthlist list;
    load(list, store);
    EXPECT_EQ(list.GetRaillength(7, 1250.4, pmEurope)->GetAnzahlAnker(), 7); // the later of two
    EXPECT_EQ(list.GetRaillength(7, 1250.5, pmEurope)->GetLaenge(), 1250);
    EXPECT_EQ(list.GetRaillength(7, 1251.5, pmEurope)->GetLaenge(), 1252);
    EXPECT_EQ(list.GetRaillength(7, 1251.0, pmEurope), nullptr);
    EXPECT_EQ(list.GetRaillength(8, 1250, pmEurope), nullptr);
    EXPECT_EQ(list.GetRaillength(7, 50.08, pmUSA_imperial)->GetLaenge(), 1252);
    EXPECT_EQ(list.GetRaillengthByLength(1252, pmCanada)->GetAnzahlAnker(), 6);

    std::vector<TDBRailsLength*> found;
    list.GetRailLengthsForRail(8, &found);
    EXPECT_TRUE(found.empty());
    list.GetRailLengthsForRail(7, &found);
    EXPECT_EQ(found.size(), 3u);
    list.GetRailLengthsForRail(7, nullptr);
    list.DeleteByRailID(7);
    EXPECT_EQ(list.Count(), 0);
}

class ScrewCatalogTest : public CatalogTest {
protected:
    TUniversalObject* screw(int32_t id, const QString& thread) {
        TUniversalObject* uo = entry(store, id, "ZRS " + thread);
        if (!thread.isEmpty()) uo->SetShortPropertyText(5, thread);
        return uo;
    }
    TUniversalList store;
};

TEST_F(ScrewCatalogTest, BoltsSortByDiameterDescendingWithOthersLast) {
    screw(1, "M12");
    screw(2, "");
    screw(3, "M20");
    screw(4, "m16");
    screw(5, "M10");
    TDBScrewslist list;
    load(list, store);
    std::vector<int32_t> order;
    for (int i = 0; i < list.ItemCount(); ++i)
        order.push_back(list.GetItem(i)->ID());
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 3), (std::vector<int32_t>{3, 1, 5}));
    EXPECT_EQ(list.GetScrewByID(4)->GewindeDurchmesserTyp(), gdtNone);
    EXPECT_EQ(list.GetScrewByID(2)->GewindeDurchmesserTyp(), gdtNone);
    EXPECT_EQ(list.GetScrewByID(1)->GewindeDurchmesserTyp(), gdtM12);
    // Removal by identity, even among bolts of equal diameter.
    TDBScrew* m10 = list.GetScrewByID(5);
    list.RemoveObject(m10);
    EXPECT_EQ(list.GetScrewByID(5), nullptr);
    EXPECT_NE(list.GetScrewByID(1), nullptr);
}

TEST_F(ScrewCatalogTest, StoredValuesMapTheirEnumerations) {
    TUniversalObject* uo = screw(1, "M12");
    TDBScrew bolt;
    bolt.Initialize(uo);
    uo->SetShortPropertyLongInt(12, 5);
    EXPECT_EQ(bolt.GetScrewType(), stB6);
    bolt.SetScrewType(stB6);
    int32_t stored = 0;
    uo->GetShortPropertyLongInt(12, stored);
    EXPECT_EQ(stored, 5);
    bolt.SetScrewType(stB5);
    uo->GetShortPropertyLongInt(12, stored);
    EXPECT_EQ(stored, 6);
    uo->SetShortPropertyLongInt(12, 13);
    EXPECT_EQ(bolt.GetScrewType(), stNone);
    uo->SetShortPropertyLongInt(2, 9);
    EXPECT_EQ(bolt.GetGuete(), sg4_6);
    bolt.SetGuete(sgA4_70);
    EXPECT_EQ(bolt.GetGuete(), sgA4_70);
    uo->SetShortPropertyLongInt(3, 2);
    EXPECT_EQ(bolt.GetAusfuehrung(), saFv);
    uo->SetShortPropertyLongInt(4, 2);
    EXPECT_EQ(bolt.GetVerfuegbarkeit(), svLager);
}

TEST_F(ScrewCatalogTest, LongitudinalAndDynamicChecks) {
    TDBScrew plain, serrated, toothed;
    plain.Initialize(screw(1, "M12"));
    serrated.Initialize(screw(2, "M12"));
    toothed.Initialize(screw(3, "M12"));
    serrated.SetIsKerbzahnSchraube(true);
    toothed.SetIsZahnSchraube(true);
    struct Case {
        bool longitudinal, seismic, plain, serrated, toothed;
    };
    const Case cases[] = {{false, false, true, false, true},
                          {true, false, false, true, true},
                          {false, true, false, true, true},
                          {true, true, false, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(plain.CheckLaengskraft(c.longitudinal, c.seismic), c.plain);
        EXPECT_EQ(serrated.CheckLaengskraft(c.longitudinal, c.seismic), c.serrated);
        EXPECT_EQ(toothed.CheckLaengskraft(c.longitudinal, c.seismic), c.toothed);
    }
    EXPECT_TRUE(plain.CheckDynamic(false));
    EXPECT_FALSE(plain.CheckDynamic(true));
    plain.SetIsDynamic(true);
    EXPECT_TRUE(plain.CheckDynamic(true));
}

TEST_F(ScrewCatalogTest, LengthsDiametersAndDesignation) {
    TDBScrew bolt;
    bolt.Initialize(screw(1, "M12"));
    bolt.CEN()->SetLaenge(50);
    bolt.US_imperial()->SetLaenge(2);
    EXPECT_EQ(bolt.US_imperial()->DurchmesserAsValue("M12"), 12 / 25.4);
    EXPECT_EQ(bolt.CA()->DurchmesserAsValue("M30"), 30.0);
    EXPECT_EQ(bolt.CEN()->DurchmesserAsValue("M14"), 0.0);
    bolt.SetProductMode(pmUSA_imperial);
    EXPECT_EQ(bolt.GetLaenge().FUnit, OwnCustomUnits::lu_in);
    EXPECT_EQ(bolt.GetLaenge().FValue, 2.0);
    EXPECT_EQ(bolt.GetDurchmesserAsValue("M12").FUnit, lu_in);
    EXPECT_EQ(bolt.US(), bolt.US_imperial());
    bolt.SetProductMode(pmCanada);
    EXPECT_EQ(bolt.US(), bolt.US_metrisch()); // the Canadian object is of another class
    EXPECT_EQ(bolt.Data(), bolt.CA());
    EXPECT_EQ(bolt.GetLaenge().FUnit, OwnCustomUnits::lu_mm);
    bolt.SetProductMode(pmEN1992_4);
    EXPECT_EQ(bolt.GetLaenge().FValue, 0.0);
    EXPECT_EQ(bolt.GetGueteAsString(), QString());
    bolt.SetProductMode(pmEurope);
    // Designation, "x", the length in the general format, finish and grade (texts from the language library).
    const QString text = bolt.GetBezeichnungLong();
    EXPECT_TRUE(text.startsWith("ZRS M12x50 ")) << text.toStdString();
    EXPECT_EQ(text, "ZRS M12x50 " + bolt.GetAusfuehrungAsString() + " " + bolt.GetGueteAsString());
    bolt.CEN()->SetLaenge(37.5);
    EXPECT_TRUE(bolt.GetBezeichnungLong().startsWith("ZRS M12x" + platform::FloatToStr(37.5L) + " "));
}

class ConnectionCatalogTest : public CatalogTest {
protected:
    TUniversalObject* connection(int32_t id, int32_t rail, int32_t screw) {
        TUniversalObject* uo = entry(store, id, QString());
        uo->SetShortPropertyLongInt(1, rail);
        uo->SetShortPropertyLongInt(2, screw);
        return uo;
    }
    TUniversalList store;
};

TEST_F(ConnectionCatalogTest, DuplicatePairKeepsTheLaterAndSurvivesDeletingTheFirst) {
    connection(1, 10, 20);
    connection(2, 10, 21);
    connection(3, 10, 20);
    TDBScrewConnectionlist list;
    load(list, store);
    EXPECT_EQ(list.GetConnection(10, 20)->ID(), 3);
    EXPECT_TRUE(list.IsConnected(10, 21));
    EXPECT_FALSE(list.IsConnected(11, 20));
    EXPECT_FALSE(list.IsConnected(nullptr, nullptr));
    EXPECT_TRUE(list.DeleteConnection(10, 20)); // deletes the first (ID 1)
    ASSERT_NE(list.GetConnection(10, 20), nullptr);
    EXPECT_EQ(list.GetConnection(10, 20)->ID(), 3);
    EXPECT_TRUE(list.DeleteConnection(10, 20));
    EXPECT_EQ(list.GetConnection(10, 20), nullptr);
    EXPECT_FALSE(list.DeleteConnection(10, 20));

    list.AddConnection(10, 21); // registered: nothing changes
    EXPECT_EQ(list.ItemCount(), 1);
    list.AddConnection(12, 21);
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.GetConnection(12, 21)->GUID(), QString());
    list.DeleteByScrewID(21);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ConnectionCatalogTest, SetItemReregistersThePair) {
    connection(1, 10, 20);
    connection(2, 11, 20);
    TDBScrewConnectionlist list;
    load(list, store);
    auto replacement = std::make_unique<TDBScrewConnection>();
    replacement->Initialize(list.GetItem(1)->Uniobject());
    TDBScrewConnection* raw = replacement.get();
    list.SetItem(0, std::move(replacement));
    EXPECT_EQ(list.GetConnection(10, 20), nullptr);
    EXPECT_EQ(list.GetConnection(11, 20), raw);
}

TEST_F(ConnectionCatalogTest, LongitudinalShearByDesignCode) {
    TDBScrewConnection c;
    c.Initialize(connection(1, 1, 1));
    EXPECT_TRUE(c.CheckLaengskraft(false));
    const TProductMode modes[] = {pmEurope,    pmHongKong,     pmEN1992_4,   pmEN1992_4_2018,
                                  pmAustralia, pmUSA_imperial, pmUSA_metric, pmCanada};
    for (TProductMode mode : modes) {
        c.SetProductMode(mode);
        EXPECT_FALSE(c.CheckLaengskraft(true)) << int(mode);
    }
    c.EU()->SetVrkslx(5);
    c.EU()->SetGamma_Mslx(1.8);
    c.HK()->SetVrkslx(5);
    c.HK()->SetGamma_Mslx(1.8);
    c.EN1992_4()->SetVrkslx(5);
    c.EN1992_4()->SetGamma_Mslx(1.8);
    c.US_imperial()->SetVslx(1000);
    c.US_imperial()->SetPhi_Vslx(0.75);
    c.US_metrisch()->SetVslx(4);
    c.US_metrisch()->SetPhi_Vslx(0.75);
    c.CA()->SetVslx(4);
    c.CA()->SetR_Vslx(0.7);
    for (TProductMode mode : modes) {
        c.SetProductMode(mode);
        EXPECT_TRUE(c.CheckLaengskraft(true)) << int(mode);
    }
    c.CA()->SetVslx(1e-9);
    c.CA()->SetR_Vslx(1e-8); // product 1e-17 counts as zero
    c.SetProductMode(pmCanada);
    EXPECT_FALSE(c.CheckLaengskraft(true));
}

TEST_F(ConnectionCatalogTest, SeismicPairCheck) {
    connection(1, 10, 20);
    TDBScrewConnectionlist list;
    load(list, store);
    TUniversalList railStore, screwStore;
    TDBRail rail;
    rail.Initialize(entry(railStore, 10, "ZRB"));
    TDBScrew plain, serrated;
    plain.Initialize(entry(screwStore, 20, "plain"));
    serrated.Initialize(entry(screwStore, 21, "serrated"));
    serrated.SetIsKerbzahnSchraube(true);
    list.AddConnection(10, 21);
    for (TDBScrewConnection* c : {list.GetConnection(10, 20), list.GetConnection(10, 21)}) {
        c->US_metrisch()->SetVss_seismic(0.5);
        c->US_metrisch()->SetNss_seismic(1.2);
    }
    EXPECT_TRUE(list.CheckSeismic(pmUSA_metric, seikCDEF, &serrated, &rail, false));
    EXPECT_FALSE(list.CheckSeismic(pmUSA_metric, seikCDEF, &plain, &rail, true));
    rail.SetIsZahnSchiene(true);
    EXPECT_TRUE(list.CheckSeismic(pmUSA_metric, seikCDEF, &plain, &rail, false));
    EXPECT_FALSE(list.CheckSeismic(pmUSA_imperial, seikCDEF, &plain, &rail, false)); // no seismic values
    EXPECT_FALSE(list.CheckSeismic(pmCanada, seikCDEF, &plain, &rail, false));
    EXPECT_FALSE(list.CheckSeismic(pmEN1992_4, seikCDEF, &plain, &rail, false));
    for (TProductMode mode : {pmEurope, pmHongKong, pmAustralia, pmEN1992_4_2018_UK})
        EXPECT_TRUE(list.CheckSeismic(mode, seikCDEF, nullptr, nullptr, false));
    for (TSeismicKategorieType category : {seikNone, seikAB})
        for (TProductMode mode : {pmEN1992_4, pmCanada, pmUSA_imperial})
            EXPECT_TRUE(list.CheckSeismic(mode, category, &plain, &rail, false));
    TDBScrew unconnected;
    unconnected.Initialize(entry(screwStore, 99, "none"));
    EXPECT_FALSE(list.CheckSeismic(pmUSA_metric, seikCDEF, &unconnected, &rail, false));
}

TEST_F(ConnectionCatalogTest, AssignCopiesNorthAmericanAndFireValuesOnly) {
    TDBScrewConnection source, copy;
    source.Initialize(connection(1, 10, 20));
    copy.Initialize(connection(2, 11, 21));
    source.EU()->SetNrks90(7);
    source.EU()->SetVrkslx(3); // not copied
    source.CA()->SetR_Vscx(0.65);
    copy.Assign(&source);
    EXPECT_EQ(copy.RailID(), 10);
    EXPECT_EQ(copy.EU()->GetNrks90(), 7.0);
    EXPECT_EQ(copy.EU()->GetVrkslx(), 0.0);
    EXPECT_EQ(copy.CA()->GetR_Vscx(), 0.65);
}
