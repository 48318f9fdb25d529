#include "CatalogTestSupport.h"

#include "catalog/DBRail.h"

#include <QFileInfo>

#include <cmath>
#include <set>

namespace {
const QString guidA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString guidB = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
} // namespace

TEST_F(CatalogTest, ChannelFileLoadsAndCompletesMissingChildren) {
    TUniversalList store;
    TUniversalObject* first = entry(store, 1, "ZRB 28/15", guidA);
    TUniversalObject* eu = child(first, 3, 10);
    eu->SetShortPropertyDouble(7, 28.0);    // Profilbreite
    eu->SetShortPropertyLongInt(1004, 150); // Minl
    TUniversalObject* contour = child(first, 1, 11);
    for (int i = 0; i < 3; ++i) {
        TUniversalObject* p = contour->PrepareChildList()->NewItem(20 + i, 0, 0, "Konturpunkt");
        p->SetShortPropertyDouble(2, i == 1 ? 15.5 : -3.0);
    }
    entry(store, 2, "ZRB 38/17", guidB);
    entry(store, 3, "ZRB 28/15 copy", guidA);

    TDBRailsList rails;
    load(rails, store);
    ASSERT_EQ(rails.Count(), 3);
    EXPECT_EQ(rails.GetRailByGUID(guidA)->ID(), 3); // the last match
    EXPECT_EQ(rails.GetRailByGUID(guidB.toLower()), nullptr);
    EXPECT_EQ(rails.GetRailByID(2)->Bezeichnung(), "ZRB 38/17");
    EXPECT_EQ(rails.GetItem(-1), nullptr);
    EXPECT_EQ(rails.GetItem(3), nullptr);

    TDBRail* rail = rails.GetItem(0);
    EXPECT_DOUBLE_EQ(rail->CEN()->GetProfilbreite(), 28.0);
    EXPECT_EQ(rail->CEN()->GetMinl(), 150);
    EXPECT_EQ(rail->RailKonturlist()->Count(), 3);
    EXPECT_DOUBLE_EQ(rail->RailKonturlist()->MaxY(), 15.5);
    EXPECT_EQ(rail->AnchorKonturlist()->MaxY(), 0.0);
    // Every missing child exists now, in binding order after the ones the file had.
    const TUniversalList* children = rail->Uniobject()->ChildList();
    std::set<int32_t> ids;
    std::vector<TDataChild> all(RailContourChildren.begin(), RailContourChildren.end());
    all.insert(all.end(), RailDataChildren.begin(), RailDataChildren.end());
    for (const TDataChild& c : all) {
        const TUniversalObject* found = children->SearchObjectByTypID(c.typID, true);
        ASSERT_NE(found, nullptr) << c.typID;
        if (c.typID != 1 && c.typID != 3) {
            EXPECT_EQ(found->Name(), QLatin1String(c.name));
        }
        ids.insert(found->ID());
    }
    EXPECT_EQ(ids.size(), all.size()); // distinct IDs
    EXPECT_EQ(rail->HK()->Uniobject()->Name(), "DatenHKMetrisch");
    EXPECT_EQ(rail->HK()->GetProfilbreite(), 0.0);
    EXPECT_EQ(rail->HK()->GetFormelDeltaNRks0(), QString());

    // Values are never cached: a write is seen by every reader at once.
    rail->HK()->SetCmin(75.0);
    EXPECT_DOUBLE_EQ(rails.GetItem(0)->HK()->GetCmin(), 75.0);
}

TEST_F(CatalogTest, MissingFileIsWrittenEmptyAndWrongKeyLeavesListEmpty) {
    TDBRailsList rails;
    EXPECT_TRUE(rails.Initialize(path("new.db"), key));
    EXPECT_TRUE(QFileInfo::exists(path("new.db")));
    EXPECT_EQ(rails.Count(), 0);
    EXPECT_EQ(rails.GetMaxL(), 0.0);
    EXPECT_EQ(rails.GetMinL(), 2147483647.0);

    TUniversalList store;
    entry(store, 1, "ZRB 28/15", guidA);
    ASSERT_TRUE(store.SaveTo_File(path("keyed.db"), true, key, false, 0));
    TDBRailsList wrongKey;
    EXPECT_TRUE(wrongKey.Initialize(path("keyed.db"), QStringLiteral("ffffffffffffffffffffffffffffffff")));
    EXPECT_EQ(wrongKey.Count(), 0);
    EXPECT_FALSE(dialogs->asked().empty()); // the store reports the refusal
}

TEST_F(CatalogTest, ProductModeSelectsDataObjects) {
    TDBRail rail;
    struct Row {
        TProductMode mode;
        TDBRailData_Custom* data;
        TDBRailData_US* us;
        TCustomDBRailData_EU* eu;
    };
    const Row rows[] = {
        {pmUSA_imperial, rail.US_imperial(), rail.US_imperial(), rail.CEN()},
        {pmUSA_metric, rail.US_metrisch(), rail.US_metrisch(), rail.CEN()},
        {pmCanada, rail.CA(), rail.CA(), rail.CEN()},
        {pmHongKong, rail.HK(), rail.US_imperial(), rail.HK()},
        {pmAustralia, rail.EN1992_4(), rail.US_imperial(), rail.EN1992_4()},
        {pmEN1992_4_2018, rail.EN1992_4(), rail.US_imperial(), rail.EN1992_4()},
        {pmEN1992_4_2018_D, rail.EN1992_4(), rail.US_imperial(), rail.EN1992_4()},
        {pmEN1992_4_2018_CH, rail.EN1992_4(), rail.US_imperial(), rail.EN1992_4()},
        {pmEN1992_4_2018_UK, rail.EN1992_4(), rail.US_imperial(), rail.EN1992_4()},
        {pmEurope, rail.CEN(), rail.US_imperial(), rail.CEN()},
        {pmEN1992_4, rail.CEN(), rail.US_imperial(), rail.CEN()},
    };
    for (const Row& row : rows) {
        rail.SetProductMode(row.mode);
        EXPECT_EQ(rail.Data(), row.data) << std::string(enumName(row.mode));
        EXPECT_EQ(rail.US(), row.us) << std::string(enumName(row.mode));
        EXPECT_EQ(rail.CustomEU(), row.eu) << std::string(enumName(row.mode));
    }
}

TEST_F(CatalogTest, TypeLevelValuesMapTheirEnumerationsAndDefaults) {
    TUniversalList store;
    TUniversalObject* uo = entry(store, 1, "ZRB");
    TDBRail rail;
    rail.Initialize(uo);
    EXPECT_EQ(rail.GetAnkertyp(), atR);
    EXPECT_TRUE(rail.GetShowInUSVersion());
    EXPECT_FALSE(rail.GetIsQEVSchiene());
    uo->SetShortPropertyLongInt(3, 9);
    EXPECT_EQ(rail.GetAnkertyp(), atR1);
    rail.SetAnkertyp(atRT);
    EXPECT_EQ(rail.GetAnkertypName(), "RT");
    EXPECT_EQ(rail.GetCEICEName(), QString());
    rail.SetAnkertyp(atT140);
    EXPECT_EQ(rail.GetCEICEName(), "ICE");
    uo->SetShortPropertyLongInt(2, 7);
    EXPECT_EQ(rail.GetMaterial(), rmst);
    rail.SetMaterial(rmA4);
    EXPECT_EQ(rail.GetAusfuehrungAsString(), "A4");
    rail.SetMaterial(rmNone); // stores nothing
    EXPECT_EQ(rail.GetMaterial(), rmA4);
    rail.SetShowInUSVersion(false);
    EXPECT_FALSE(rail.GetShowInUSVersion());
    rail.SetHerstellungsart(haWarm);
    EXPECT_EQ(rail.GetHerstellungsart(), haWarm);
}

TEST_F(CatalogTest, ValueOfAnotherKindReadsDefaultAndIsNotOverwritten) {
    TUniversalList store;
    TDBRail rail;
    rail.Initialize(entry(store, 1, "ZRB"));
    TUniversalObject* eu = rail.CEN()->Uniobject();
    eu->SetShortPropertyLongInt(17, 80);   // Cmin as an integer
    eu->SetShortPropertyDouble(18, 100.0); // smin as a double
    EXPECT_EQ(rail.CEN()->GetCmin(), 0.0);
    EXPECT_EQ(rail.CEN()->Getsmin(), 0);
    rail.CEN()->SetCmin(90.0);
    int32_t stored = 0;
    ASSERT_NE(eu->GetShortPropertyLongInt(17, stored), nullptr);
    EXPECT_EQ(stored, 80);
    // North-American ids: Vsl_alpha1 is 50, Vsl_alpha2 49; Minl a double with its fraction.
    TUniversalObject* us = rail.US_metrisch()->Uniobject();
    us->SetShortPropertyDouble(50, 1.5);
    us->SetShortPropertyDouble(49, 2.5);
    us->SetShortPropertyDouble(76, 1250.5);
    EXPECT_EQ(rail.US_metrisch()->GetVsl_alpha1(), 1.5);
    EXPECT_EQ(rail.US_metrisch()->GetVsl_alpha2(), 2.5);
    EXPECT_EQ(rail.US_metrisch()->GetMinl(), 1250.5);
}

TEST_F(CatalogTest, ValueTablesHaveOneIdPerValue) {
    auto distinct = [](TCatalogValueTable table) {
        std::set<int32_t> ids;
        std::set<std::string> names;
        for (const TCatalogValueDef& d : table) {
            ids.insert(d.id);
            names.insert(d.name);
        }
        return ids.size() == table.size() && names.size() == table.size();
    };
    EXPECT_TRUE(distinct(TCustomDBRailData_EU::ValueTable()));
    EXPECT_TRUE(distinct(TDBRailData_US::ValueTable()));
    EXPECT_TRUE(distinct(TDBRail::ValueTable()));
    EXPECT_EQ(TCustomDBRailData_EU::ValueTable().size(), 121u + 22u + 21u);
    EXPECT_EQ(TDBRailData_US::ValueTable().size(), 115u);
}

TEST_F(CatalogTest, AssignCopiesValuesAndGivesANewId) {
    TUniversalList store;
    TDBRail source, copy;
    source.Initialize(entry(store, 1, "ZRB 28/15", guidA));
    copy.Initialize(entry(store, 2, "other"));
    source.CEN()->SetCmin(50.0);
    source.CEN()->SetkcrN(7.0); // not copied
    source.EN1992_4()->SetAh(12.0);
    source.EN1992_4()->Setk8(3.0); // not copied
    source.US_imperial()->Setcamin(2.0);
    source.US_imperial()->SetNsl_seis(9.0); // not copied
    source.SetProductMode(pmCanada);
    copy.Assign(&source);
    EXPECT_EQ(copy.Bezeichnung(), "ZRB 28/15");
    EXPECT_EQ(copy.GUID(), guidA);
    EXPECT_NE(copy.ID(), source.ID());
    EXPECT_EQ(store.SearchObjectByID(copy.ID(), 0, false), copy.Uniobject());
    EXPECT_EQ(copy.CEN()->GetCmin(), 50.0);
    EXPECT_EQ(copy.CEN()->GetkcrN(), 0.0);
    EXPECT_EQ(copy.EN1992_4()->GetAh(), 12.0);
    EXPECT_EQ(copy.EN1992_4()->Getk8(), 0.0);
    EXPECT_EQ(copy.US_imperial()->Getcamin(), 2.0);
    EXPECT_EQ(copy.US_imperial()->GetNsl_seis(), 0.0);
    EXPECT_EQ(copy.Data(), copy.CA());
}

TEST_F(CatalogTest, RebarTailLayout) {
    TUniversalList store;
    TDBRail rail;
    rail.Initialize(entry(store, 1, "ZRB-RT"));
    rail.CEN()->SetRebartail_l_11(100);
    rail.CEN()->SetRebartail_DeltaC1(25);
    rail.CEN()->SetRebartail_Cmax(200);
    struct Case {
        double edge;
        TTypCa1 typ;
        int32_t anzahl;
        double dist;
    };
    const Case cases[] = {{180, tca1_Staffel, 4, 175},
                          {250, tca1_max, 5, 200},
                          {99, tca1_err, 0, 0},
                          {100, tca1_min, 1, 100},
                          {150, tca1_Staffel, 3, 150}};
    for (const Case& c : cases) {
        const TCa1Info info = rail.GetRebarTailCa1(c.edge);
        EXPECT_EQ(info.Typ, c.typ) << c.edge;
        EXPECT_EQ(info.Anzahl, c.anzahl) << c.edge;
        EXPECT_DOUBLE_EQ(info.dist, c.dist) << c.edge;
    }
    rail.SetProductMode(pmEN1992_4); // no data: l = Cmax = 0
    EXPECT_EQ(rail.GetRebarTailCa1(10).Typ, tca1_min);
    EXPECT_EQ(rail.GetRebarTaill_l2().FValue, 0.0);
    rail.SetProductMode(pmUSA_imperial);
    rail.US_imperial()->SetRebartail_ds(0.5);
    const LengthRecord ds = rail.GetRebarTail_ds();
    EXPECT_EQ(ds.FUnit, lu_in);
    EXPECT_EQ(ds.FValue, 0.5);
}

TEST_F(CatalogTest, DefaultBoltDiameterByProfileWidth) {
    TUniversalList store;
    TDBRail rail;
    rail.Initialize(entry(store, 1, "ZRB"));
    const std::pair<double, int32_t> cases[] = {{0, 10},    {37, 10}, {37.5, 12}, {48, 12},    {50, 16},
                                                {54.5, 20}, {71, 20}, {100, 24},  {100.5, 10}, {-1, 10}};
    for (auto [width, diameter] : cases) {
        rail.CEN()->SetProfilbreite(width);
        EXPECT_EQ(rail.GetDefaultSchraubendurchmesser(), diameter) << width;
    }
    // North-American codes use the European data.
    rail.SetProductMode(pmUSA_metric);
    rail.US_metrisch()->SetProfilbreite(50);
    EXPECT_EQ(rail.GetDefaultSchraubendurchmesser(), 10);
}

TEST_F(CatalogTest, ListExtremesAndSearches) {
    TUniversalList store;
    for (int i = 1; i <= 3; ++i)
        entry(store, i, QStringLiteral("ZRB %1-RT").arg(27 + i));
    entry(store, 4, "ZRB 29");
    TDBRailsList rails;
    load(rails, store);
    const double cmin[] = {60, 45, 80};
    for (int i = 0; i < 3; ++i) {
        rails.GetItem(i)->CEN()->SetCmin(cmin[i]);
        rails.GetItem(i)->CEN()->SetMaxl(1000 * (i + 1));
        rails.GetItem(i)->CEN()->SetMinl(100 * (i + 1));
        rails.GetItem(i)->US_imperial()->Setcamin(1.5 + i);
    }
    rails.GetItem(1)->SetShowInEU_CENVersion(false);
    rails.GetItem(3)->CEN()->SetCmin(70);
    EXPECT_EQ(rails.GetMinC(), 60.0);
    EXPECT_EQ(rails.GetMaxL(), 3000.0);
    EXPECT_EQ(rails.GetMinL(), 0.0); // the fourth channel has no Minl
    rails.SetProductMode(pmUSA_imperial);
    EXPECT_EQ(rails.GetMinC(), 0.0);
    for (int i = 0; i < 4; ++i)
        rails.GetItem(i)->SetShowInUSVersion(false);
    EXPECT_EQ(rails.GetMinC(), 2147483647.0);
    rails.SetProductMode(pmEN1992_4);
    EXPECT_EQ(rails.GetMaxL(), 0.0);

    EXPECT_EQ(rails.GetParnterRail_NonRT(rails.GetItem(1))->ID(), 4);
    EXPECT_EQ(rails.GetParnterRail_NonRT(rails.GetItem(0)), nullptr);
    rails.GetItem(2)->SetMaterial(rmA4);
    EXPECT_EQ(rails.GetRail(" zrb ", "st", "R")->ID(), 4);
    EXPECT_EQ(rails.GetRail("30-RT", "A4", "X")->ID(), 3);
    EXPECT_EQ(rails.GetRail("ZRB", "A4", "T128"), nullptr);
    rails.GetItem(0)->SetHerstellungsart(haWarm);
    rails.Sort();
    EXPECT_EQ(rails.GetItem(0)->ID(), 1);
    EXPECT_EQ(rails.GetItem(1)->Bezeichnung(), "ZRB 29");
}

TEST_F(CatalogTest, NewItemAndRemoveObject) {
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(path("rails.db"), key));
    TDBRail* a = rails.NewItem();
    TDBRail* b = rails.NewItem();
    EXPECT_EQ(a->GUID().size(), 38);
    EXPECT_EQ(a->GUID(), a->GUID().toUpper());
    EXPECT_NE(a->ID(), b->ID());
    EXPECT_NE(a->CEN()->Uniobject(), nullptr);
    rails.RemoveObject(a);
    EXPECT_EQ(rails.Count(), 1);
    EXPECT_EQ(rails.GetItem(0), b);
}
