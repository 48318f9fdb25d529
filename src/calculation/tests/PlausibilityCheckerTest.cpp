#include "PlausibilityFixture.h"

#include "platform/SettingsStore.h"

namespace {

void storeNonLagerware(bool aValue) {
    TZeltorRegistry options;
    options.LoadFromRegistry();
    options.NonLagerware = aValue;
    ASSERT_TRUE(options.SaveToRegistryOptions());
}

} // namespace

TEST_F(PlausibilityTest, EveryResultOfThePositionIsChecked) {
    TParameterResult* missing = position.Result().ResultList().NewResult();
    missing->FRailGUID = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    missing->FPlausibilityList->NewPlausibility(507, ptLokalError);
    candidate->FPlausibilityList->NewPlausibility(999, ptGlobalError); // stale: cleared first
    position.Geometry().FC1_1Schiene = mm(99);

    checker.CheckPlausibilities(&rails, &lengths, &screws, &connections, position);
    EXPECT_EQ(messages(*candidate), (std::vector<Message>{{509, ptLokalError, "99 mm < 100 mm"}}));
    // A channel that is not in the catalog: one local error, no rule runs.
    EXPECT_EQ(messages(*missing), (std::vector<Message>{{kPlausibilityChannelNotInCatalog, ptLokalError}}));
    EXPECT_EQ(TPlausibility::TextNumber(kPlausibilityChannelNotInCatalog), 1195);

    // Running again gives the same lists.
    checker.CheckPlausibilities(&rails, &lengths, &screws, &connections, position);
    EXPECT_EQ(messages(*candidate), (std::vector<Message>{{509, ptLokalError, "99 mm < 100 mm"}}));
    EXPECT_EQ(messages(*missing).size(), 1u);
}

TEST_F(PlausibilityTest, TheOptionsAreReloadedForEveryRun) {
    bolt->SetVerfuegbarkeit(svAnfrage);
    storeNonLagerware(true);
    position.Result().ResultList().Clear();
    checker.CheckPlausibilities(&rails, &lengths, &screws, &connections,
                                position); // no results: still reloaded
    EXPECT_TRUE(checker.Options().NonLagerware);

    candidate = position.Result().ResultList().NewResult();
    candidate->FRailGUID = rail->GUID();
    checker.CheckPlausibilities(&rails, &lengths, &screws, &connections, position);
    EXPECT_EQ(messages(*candidate), std::vector<Message>{}); // a bolt on request may be proposed

    storeNonLagerware(false);
    EXPECT_EQ(check(), std::vector<Message>{}); // a single check keeps the options it has
    checker.CheckPlausibilities(&rails, &lengths, &screws, &connections, position);
    EXPECT_EQ(messages(*candidate), (std::vector<Message>{{518, ptLokalError}}));
}

TEST_F(PlausibilityTest, RuleOrderDecidesTheHardestMessage) {
    // Two local errors: the earlier rule's (5 before 7).
    rail->CEN()->Setsmin(260);
    position.Geometry().FC1_1Schiene = mm(99);
    check();
    EXPECT_EQ(candidate->PlausibilityList().GetHardestPlausibility()->Code(), 507);

    // A global error of a later rule (21) is harder than both.
    position.Loads().FFeuerwiderstandsdauer = fwdR60;
    position.Material().FBetonguete = bgC55_67;
    EXPECT_EQ(codes(), (std::vector<int32_t>{507, 569, 562}));
    EXPECT_EQ(candidate->PlausibilityList().GetHardestPlausibility()->Code(), 562);
}

TEST_F(PlausibilityTest, TheFirstFindingOfACodeKeepsItsPostfix) {
    // A rule that tests two things under one code keeps only its first finding.
    mode(pmUSA_metric);
    rail->US_metrisch()->SetProfilHoehe(90);
    rail->US_metrisch()->SetProfilbreite(120);
    EXPECT_EQ(check(), (std::vector<Message>{{578, ptLokalError, "hch / hef > 0.5"}}));
    // Two bolts before the channel start: the first one in list order is quoted.
    mode(pmEurope);
    bracket(cpGeneralBracket, {80, 20, 500, 1020});
    position.Bracket().FstartX = xmm(-60); // along the channel 20 and -40 mm
    EXPECT_EQ(check(), (std::vector<Message>{{541, ptLokalError, "(20 mm < 25 mm)"}}));
    // The bracket bolt search sorted the list, which stays sorted.
    EXPECT_EQ(position.Bracket().ScrewPositions().Items(0).Fx.GetValueIn(OwnCustomUnits::lu_mm), 20);
}

TEST_F(PlausibilityTest, UserDepthInformationComesFromTheCurrentPosition) {
    // The position under check has no user depth switched on; the current position of dmZRB has one below the
    // catalog depth: hmin = its 80 mm + delta h = 220 mm, and the test quotes the checked position's own
    // depth (100 mm) + delta h.
    TZRBPosition current;
    current.Assign(position);
    current.Einstellungen().FIsUserhef = true;
    current.Einstellungen().FUserhef = mm(80);
    for (TCustomDBRailData_EU* d : europeanData(rail))
        d->Setdeltahmin(140);
    dmZRB->SetCurrentPosition(&current);
    EXPECT_EQ(check(), (std::vector<Message>{{505, ptLokalError, "200 mm ≤ 240 mm"}}));
    dmZRB->SetCurrentPosition(&position);
    EXPECT_EQ(check(), std::vector<Message>{});
}
