// Load positions, bracket results and the result container: maxima, governing rules, status, copies and
// the document form.
#include "CheckTestSupport.h"
#include "model/ParameterResult.h"

#include "persistence/PersistJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {
// Comparisons such as > or == with NaN are false, so a maximum built on them can silently drop it.
// Several tests below use it to make sure a NaN utilisation is not taken for a passing one.
const double kNotANumber = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();
// Passed when saving and again when loading, so both halves of the round trip work with the same
// instance options.
constexpr uint32_t kPositionDocumentType = 0x02010101;

// A North-American load position whose maximum is the raw value of its fatigue record.
TLaststellungUS* addUSPosition(TLaststellungList& aList, double aMaximum) {
    // NewLaststellung picks the class by the code, which is why the cast is valid for
    // pmUSA_metric. The list owns the position, so the returned pointer is valid only as long as
    // the list keeps it.
    auto* position = static_cast<TLaststellungUS*>(aList.NewLaststellung(pmUSA_metric, bvCEN, false, 100));
    position->FDynamic->FEta = aMaximum;
    return position;
}

QString json(TZRBResult& aResult) {
    // The round trip compares texts from two calls, so both must be written with these same
    // options.
    return TPersist_Json::Object_SaveToJsonString(
        aResult, TPersistInstanceOptions::fromInt(kPositionDocumentType), TPersistSaveOptions::fromInt(1));
}
} // namespace

class ResultModel : public ::testing::Test {
protected:
    // Loading recreates objects from the class names in the document, so the types have to be
    // registered before the first test of the suite.
    static void SetUpTestSuite() { registerResultTypes(); }
};

TEST_F(ResultModel, StatusByLimitAndUtilisation) {
    // Each row gives the permitted limit in percent, the utilisation of the single load position,
    // and the verdict expected from the two.
    struct Case {
        int32_t limit;
        double utilisation;
        TResultStatus status;
    };
    // Both bounds are inclusive. With a limit of 105, 100.0 is rsOK_, 100.01 to 105.0 is rs105 and
    // 105.01 is rsNotOK; with 100 there is no middle band, so 100.01 already fails. Infinity and
    // NaN fail under either limit, and a limit of 0 does not reject 50.
    const Case cases[] = {
        {105, 100.0, rsOK_},       {105, 100.01, rs105},        {105, 105.0, rs105},
        {105, 105.01, rsNotOK},    {105, kInfinity, rsNotOK},   {105, kNotANumber, rsNotOK},
        {100, 100.0, rsOK_},       {100, 100.01, rsNotOK},      {100, 104, rsNotOK},
        {100, kInfinity, rsNotOK}, {100, kNotANumber, rsNotOK}, {0, 50, rsOK_},
    };
    for (const Case& c : cases) {
        TParameterResult candidate;
        candidate.FLimit = c.limit;
        addUSPosition(*candidate.FLaststellungList, c.utilisation);
        EXPECT_EQ(candidate.GetStatus(true, pmUSA_metric), c.status) << c.limit << " " << c.utilisation;
    }
}

TEST_F(ResultModel, ErrorMessagesDecideBeforeTheUtilisation) {
    TParameterResult candidate;
    // A result without load positions has a utilisation of 0, no governing position and the status
    // rsOK_. Callers of GetMaxLaststellung must therefore handle null even when the status is
    // good.
    EXPECT_EQ(candidate.GetMaxAuslastung(true, pmEurope), 0);
    EXPECT_EQ(candidate.GetMaxLaststellung(true), nullptr);
    EXPECT_EQ(candidate.GetStatus(true, pmEurope), rsOK_);
    // A hint leaves the status alone; the error added next turns it to rsNotOK although there is
    // still no load position and so no utilisation above 0.
    candidate.FPlausibilityList->NewPlausibility(101, ptGlobalHinweis);
    EXPECT_EQ(candidate.GetStatus(true, pmEurope), rsOK_);
    candidate.FPlausibilityList->NewPlausibility(102, ptLokalError);
    EXPECT_EQ(candidate.GetStatus(true, pmEurope), rsNotOK);
}

TEST_F(ResultModel, ANaNUtilisationReachesTheVerdictInEveryFamily) {
    TParameterResult european;
    auto* eu = european.FLaststellungList->NewLaststellung(pmEurope, bvCEN, false, 100);
    // The NaN goes into a design load here and for EN 1992-4, but into the fatigue record of the
    // load position for North America. It has to pass through each family's own chain of maxima.
    static_cast<TDesignLoadEU*>(eu->FBemessungslastList->NewDesignload(pmEurope, false))
        ->FQuerRebarTailsVerbund->FEta = kNotANumber;
    TParameterResult en;
    auto* enPosition = en.FLaststellungList2->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    static_cast<TDesignLoadEN1992_4*>(enPosition->FBemessungslastList->NewDesignload(pmEN1992_4_2018, false))
        ->FQuerRebarTailsVerbund->FEta = kNotANumber; // the last step of the maximum, so nothing replaces it
    TParameterResult us;
    addUSPosition(*us.FLaststellungList, kNotANumber);
    // The same mode argument is used for all three, so the NaN has to come through whichever list
    // or class holds it.
    for (TParameterResult* candidate : {&european, &en, &us}) {
        // Tested with isnan because NaN does not equal even itself, so EXPECT_EQ could not
        // succeed.
        EXPECT_TRUE(std::isnan(candidate->GetMaxAuslastung(true, pmEurope)));
        EXPECT_EQ(candidate->GetStatus(true, pmEurope), rsNotOK);
    }
}

TEST_F(ResultModel, GoverningLoadPositionAndItsTieBreaks) {
    // Equal maxima of 50: the second governs by a greater anchor maximum, else by a greater edge value.
    auto withAnchor = [](TLaststellungList& list, double anchorRaw, double edge) {
        // The design load pins the overall maximum at 50, so the two other arguments vary only
        // what decides between equals. anchorRaw may go up to 50 without changing that maximum.
        auto* position = list.NewLaststellung(pmEurope, bvCEN, false, 100);
        auto* anchor =
            static_cast<TAnchorLoadEU*>(position->FAnkerlastList->NewAnchorload(pmEurope, atR, false));
        anchor->FDynamicStahlversagen->FEta = anchorRaw;
        // With 0 the edge check is not performed at all, which leaves it as created instead of
        // performed with a value of zero.
        if (edge > 0) perform(*anchor->FQuerBetonkantenbruch1_1, edge);
        auto* design =
            static_cast<TDesignLoadEU*>(position->FBemessungslastList->NewDesignload(pmEurope, false));
        design->FQuerRebarTailsStahl->FEta = 50;
        return position;
    };
    TLaststellungList byAnchor;
    // Both positions reach 50 overall, but the anchor of the first contributes 0 and that of the
    // second 50, so the later one wins.
    withAnchor(byAnchor, 0, 0);
    auto* second = withAnchor(byAnchor, 50, 0);
    EXPECT_EQ(byAnchor.GetMaxLaststellung(true), second);

    TLaststellungList byEdge;
    // The anchor maxima are now equal as well, and the edge values of 0 and 10 decide.
    withAnchor(byEdge, 50, 0);
    second = withAnchor(byEdge, 50, 10);
    EXPECT_EQ(byEdge.GetMaxLaststellung(true), second);

    TLaststellungList allEqual;
    // With everything equal the earlier position stays: a later one has to be greater in one of
    // the compared values to replace it.
    auto* first = withAnchor(allEqual, 50, 10);
    withAnchor(allEqual, 50, 10);
    EXPECT_EQ(allEqual.GetMaxLaststellung(true), first);

    TParameterResult candidate; // the second list wins only when strictly more utilised
    auto* inFirst = addUSPosition(*candidate.FLaststellungList, 80);
    addUSPosition(*candidate.FLaststellungList2, 80);
    EXPECT_EQ(candidate.GetMaxLaststellung(true), inFirst);
    // Infinity is treated as a value like any other in the maximum. It beats the 80 of the first
    // list and is reported unchanged, and the status then fails.
    auto* higher = addUSPosition(*candidate.FLaststellungList2, kInfinity);
    EXPECT_EQ(candidate.GetMaxLaststellung(true), higher);
    EXPECT_EQ(candidate.GetMaxAuslastung(true, pmUSA_metric), kInfinity);
    EXPECT_EQ(candidate.GetStatus(true, pmUSA_metric), rsNotOK);
}

TEST_F(ResultModel, LoadPositionMaximaAndText) {
    TLaststellungList list;
    // For this code no load position is created: the call returns null and the list stays empty,
    // so a caller cannot use the result unchecked.
    EXPECT_EQ(list.NewLaststellung(pmEN1992_4, bvCEN, false, 100), nullptr);
    EXPECT_EQ(list.Count(), 0);
    auto* position = list.NewLaststellung(pmHongKong, bvETAG, true, 105);
    EXPECT_EQ(position->FBemessungsvorschrift, bvETAG);
    EXPECT_TRUE(position->IsSeismic());
    EXPECT_EQ(position->FLimit, 105);
    EXPECT_EQ(position->GetMaxAuslastung(true), 0);
    // Without any loads the interaction still fills its output, with -1 in both ids to show that
    // no anchor and no load governs.
    TInteraktionResultEU r;
    static_cast<TLaststellungEU*>(position)->GetInteraktion(true, r);
    EXPECT_EQ(r.AnchorID, -1);
    EXPECT_EQ(r.LoadID, -1);

    position->FDeltaX = XLengthRecord(120, OwnCustomUnits::lu_mm);
    // The lookup compares lengths across units: 120 mm is found as 0.12 m. 0.121 m is 121 mm, and
    // that single millimetre is already enough to miss.
    EXPECT_EQ(list.GetLaststellungAtX(XLengthRecord(0.12, OwnCustomUnits::lu_m)), position);
    EXPECT_EQ(list.GetLaststellungAtX(XLengthRecord(0.121, OwnCustomUnits::lu_m)), nullptr);

    // The format settings are shared, so they are saved and put back after the checks. The
    // separators are fixed because the expected text contains a decimal point; 85.374 is cut to
    // two decimals as 85.37.
    const auto saved = platform::FormatSettings::current();
    platform::FormatSettings::setCurrent({u'.', u','});
    TLaststellungList us;
    EXPECT_EQ(addUSPosition(us, 85.374)->GetMaxAuslastungAsString(true), QString("85.37 %"));
    EXPECT_EQ(addUSPosition(us, kInfinity)->GetMaxAuslastungAsString(true), QString::fromUtf8("∞ %"));
    platform::FormatSettings::setCurrent(saved);
}

TEST_F(ResultModel, CandidateInteractionKeepsTheEarlierOnTiesAndStaysClearedAtZero) {
    TParameterResult candidate;
    TInteraktionResultUS r;
    // This position has a fatigue utilisation of 10 but no loads, so its interaction is 0 and does
    // not count as governing: the ids stay at -1.
    addUSPosition(*candidate.FLaststellungList, 10);
    candidate.GetInteraktionUS(true, r);
    EXPECT_EQ(r.AnchorID, -1);
    EXPECT_EQ(r.LoadID, -1);

    // Two positions with identical loads make a tie. For each, tension 40 % and shear 30 % combine
    // as 0.4² + 0.3² = 0.16 + 0.09 = 0.25, reported as 25 %.
    for (double eta : {40.0, 40.0}) {
        auto* position = addUSPosition(*candidate.FLaststellungList, 0);
        auto* load =
            static_cast<TDesignLoadUS*>(position->FBemessungslastList->NewDesignload(pmUSA_metric, false));
        perform(*load->FZugSchraube, eta);
        perform(*load->FQuerSchraube, 30);
    }
    candidate.GetInteraktionUS(true, r);
    EXPECT_EQ(r.LoadID, 0);
    EXPECT_NEAR(r.ValueLoadScrew, 25, 1e-9);
}

TEST_F(ResultModel, NorthAmericanPartnerIsNeverCopied) {
    TLaststellungUS source, partner, target;
    partner.FLimit = 7;
    // The setter stores a copy of its own, as the different address and the equal limit show. The
    // caller keeps its object and may let it go out of scope.
    source.SetPartnerLaststellung(&partner);
    ASSERT_NE(source.PartnerLaststellung(), nullptr);
    EXPECT_NE(source.PartnerLaststellung(), &partner);
    EXPECT_EQ(source.PartnerLaststellung()->FLimit, 7);
    // Passing null does not clear a partner that is already set.
    source.SetPartnerLaststellung(nullptr);
    EXPECT_NE(source.PartnerLaststellung(), nullptr);

    target.SetPartnerLaststellung(&partner);
    // Both sides have a partner at this point. The null afterwards shows that Assign neither takes
    // over the source's partner nor keeps the target's old one.
    target.Assign(source);
    EXPECT_EQ(target.PartnerLaststellung(), nullptr);
}

TEST_F(ResultModel, LookupsByChannelGUID) {
    TResultList list;
    EXPECT_EQ(list.GetResultByChannelGUID("a"), nullptr);
    // Nothing found is reported as null by one lookup and as -1 by the other; an empty list is no
    // special case.
    EXPECT_EQ(list.GetResultIDByChannelGUID("a"), -1);
    auto* first = list.NewResult();
    first->FRailGUID = "{ABC}";
    // The duplicate GUID checks that both lookups stop at the first match and agree on it, index
    // 0. Letter case must match exactly.
    list.NewResult()->FRailGUID = "{ABC}";
    EXPECT_EQ(list.GetResultByChannelGUID("{ABC}"), first);
    EXPECT_EQ(list.GetResultIDByChannelGUID("{ABC}"), 0);
    EXPECT_EQ(list.GetResultByChannelGUID("{abc}"), nullptr);
}

TEST_F(ResultModel, DeepCopiesAreIndependentAndTheDocumentRoundTrips) {
    // Filled with one position each of the European, Australian and North American families,
    // spread over both lists and with nested anchors, loads and pressure points, so that copying
    // and saving meet different classes in the same containers.
    TZRBResult source;
    auto* candidate = source.FResultList->NewResult();
    candidate->FRailGUID = "{RAIL}";
    candidate->FScrewGUID = "{SCREW}";
    candidate->FErrorValue = 3;
    candidate->FAnkeranzahl = 4;
    candidate->FLimit = 105;
    candidate->FPlausibilityList->NewPlausibility(101, ptLokalHinweis, "x");
    auto* eu = candidate->FLaststellungList->NewLaststellung(pmEurope, bvCEN, false, 100);
    perform(
        *static_cast<TDesignLoadEU*>(eu->FBemessungslastList->NewDesignload(pmEurope, true))->FZugSchraube,
        12);
    eu->FAnkerlastList->NewAnchorload(pmEurope, atR, false);
    // Given in inches, so the unit has to be carried along with the number when the document is
    // written and read.
    eu->Flb_Zug = LengthRecord(3, lu_in);
    eu->FBracketResult->FPressurePointList_g->NewItem()->FSigma = StressRecord(-2, su_N_mm2);
    auto* en = candidate->FLaststellungList->NewLaststellung(pmAustralia, bvETAG, true, 100);
    // Pushed in directly so that the element's class is certain, which the typeid check further
    // down depends on.
    en->FBemessungslastList->FItems.push_back(std::make_unique<TDesignLoadAS5216>());
    en->FAnkerlastList->NewAnchorload(pmAustralia, atR, false);
    auto* us = addUSPosition(*candidate->FLaststellungList2, 55);
    us->FAnkerlastList->NewAnchorload(pmCanada, atRT, false);
    TLaststellungUS partner;
    partner.FLimit = 9;
    // The partner is copied here and belongs to the position, not to the local variable.
    us->SetPartnerLaststellung(&partner);

    TZRBResult copy;
    copy.Assign(source);
    ASSERT_EQ(copy.FResultList->Count(), 1);
    TParameterResult* copied = (*copy.FResultList)[0];
    EXPECT_NE(copied, candidate);
    EXPECT_EQ(copied->FScrewGUID, "{SCREW}");
    EXPECT_EQ(copied->FPlausibilityList->Count(), 1);
    // typeid on the dereferenced element gives its real class. A copy made as the base class would
    // still have the right count but fail here.
    EXPECT_EQ(typeid(*(*copied->FLaststellungList)[1]->FBemessungslastList->FItems[0]),
              typeid(TDesignLoadAS5216));
    // The 55 comes from the second list, while the European load in the first reaches only 12, so
    // the maximum has to look at both lists.
    EXPECT_EQ(copied->GetMaxAuslastung(true, pmEurope), 55);
    {
        TZRBResult temporary;
        // This copy is destroyed at the end of the block. If it shared owned objects with the
        // source, the next check would read freed memory.
        temporary.Assign(source);
    }
    EXPECT_EQ(candidate->GetMaxAuslastung(true, pmEurope), 55);

    const QString text = json(source);
    // Class and field names are stored in the document and used to read it back, FIsSeimic in
    // exactly this spelling. Renaming one changes the document form.
    for (const char* name :
         {"ParameterResult.TParameterResult", "ParameterResult.TLaststellungEU",
          "ParameterResult.TLaststellungEN1992_4", "ParameterResult.TLaststellungUS",
          "ParameterResult.TDesignLoadAS5216", "ParameterResult.TAnchorLoadUS",
          "ParameterResult.TPressurePoint", "ParameterPlausibility.TPlausibility", "\"FIsSeimic\""})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    TZRBResult loaded;
    ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(
        text, loaded, TPersistInstanceOptions::fromInt(kPositionDocumentType)));
    // Saving the loaded object must give the same text again, which compares every saved field at
    // once without listing them.
    EXPECT_EQ(json(loaded), text);
    auto* loadedUS = static_cast<TLaststellungUS*>((*(*loaded.FResultList)[0]->FLaststellungList2)[0]);
    // Unlike Assign, the document does keep the partner, and with it its limit of 9.
    ASSERT_NE(loadedUS->PartnerLaststellung(), nullptr);
    EXPECT_EQ(loadedUS->PartnerLaststellung()->FLimit, 9);
    EXPECT_EQ(static_cast<TAnchorLoadUS*>(loadedUS->FAnkerlastList->FItems[0].get())->FAnkertyp, atRT);
}

TEST_F(ResultModel, BracketResultPressuresListsAndCopies) {
    TBracketResult bracket;
    EXPECT_EQ(bracket.GetMaxPressure().GetValue(), 0);
    // Stresses of -3 and 2 give a maximum pressure of 3: the magnitude counts, not the sign. A
    // plain maximum would have returned 2.
    bracket.FPressurePointList_d->NewItem()->FSigma = StressRecord(-3, su_N_mm2);
    bracket.FPressurePointList_d->NewItem()->FSigma = StressRecord(2, su_N_mm2);
    EXPECT_EQ(bracket.GetMaxPressure().GetValueIn(su_N_mm2), 3);
    EXPECT_EQ(bracket.GetPressurePointList(etDesign), bracket.FPressurePointList_d.get());
    // A type number with no case of its own behaves differently per method: the list lookup falls
    // back to the design list, GetN gives 0, and SetN below changes nothing, so FN_d stays 0
    // instead of becoming 9.
    EXPECT_EQ(bracket.GetPressurePointList(TBracketErgebnistyp(7)), bracket.FPressurePointList_d.get());
    EXPECT_EQ(bracket.GetN(TBracketErgebnistyp(7)).GetValue(), 0);
    bracket.SetN(etq, ForceRecord(5, fu_kN));
    bracket.SetN(TBracketErgebnistyp(7), ForceRecord(9, fu_kN));
    EXPECT_EQ(bracket.FN_q.FValue, 5);
    EXPECT_EQ(bracket.FN_d.FValue, 0);

    auto replacement = std::make_unique<TPressurePointList>();
    // The address is noted before ownership moves to the bracket, since replacement is empty after
    // the move. The getter must then return this very object, not a copy.
    TPressurePointList* kept = replacement.get();
    bracket.SetPressurePointList(etg, std::move(replacement));
    EXPECT_EQ(bracket.GetPressurePointList(etg), kept);

    for (int i = 0; i < 5; ++i) {
        bracket.FBracketScrewPositionResultList->FItems.push_back(
            std::make_unique<TBracketScrewPositionResult>());
        // Each entry gets its own index as force, so a copy in the wrong order would show, and
        // only entry 1 is marked as FIsLangLoch.
        bracket.FBracketScrewPositionResultList->FItems.back()->SetN(etg, ForceRecord(i, fu_kN));
    }
    bracket.FBracketScrewPositionResultList->FItems[1]->FIsLangLoch = true;
    TBracketResult copy;
    copy.Assign(bracket);
    ASSERT_EQ(copy.FBracketScrewPositionResultList->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        // Different addresses together with equal forces show a deep copy that keeps the order.
        EXPECT_NE(copy.FBracketScrewPositionResultList->FItems[i].get(),
                  bracket.FBracketScrewPositionResultList->FItems[i].get());
        EXPECT_EQ(copy.FBracketScrewPositionResultList->FItems[i]->GetN(etg).FValue, i);
    }
    EXPECT_TRUE(copy.FBracketScrewPositionResultList->FItems[1]->FIsLangLoch);
    EXPECT_EQ(copy.GetMaxPressure().GetValueIn(su_N_mm2), 3);

    const QString text = bracket.ToJSON();
    EXPECT_TRUE(text.contains("ParameterResult.TBracketScrewPositionResult"));
    TBracketResult loaded;
    ASSERT_TRUE(loaded.FromJSON(text));
    EXPECT_EQ(loaded.ToJSON(), text);
    // A text that cannot be parsed is reported by false, without an exception, and must not leave
    // the object half loaded: it still saves as the text from before.
    EXPECT_FALSE(loaded.FromJSON("{not json"));
    EXPECT_EQ(loaded.ToJSON(), text);
}

TEST_F(ResultModel, ALoadPositionTakesEveryGroupOfItsGoverningLoads) {
    TLaststellungEN1992_4 position;
    // Has to equal the limit passed to the two direct calls below, otherwise the values compared
    // would rest on different limits.
    position.FLimit = 100;
    auto* anchor = static_cast<TAnchorLoadEN1992_4*>(
        position.FAnkerlastList->NewAnchorload(pmEN1992_4_2018, atR, false));
    auto* design = static_cast<TDesignLoadEN1992_4*>(
        position.FBemessungslastList->NewDesignload(pmEN1992_4_2018, false));
    // Distinct utilisations, so that a field taken from the wrong place shows.
    const std::pair<TNachweis*, double> checks[] = {{anchor->FZugBetonausbruch.get(), 30},
                                                    {anchor->FQuerBetonkantenbruch1_1.get(), 20},
                                                    {anchor->FQuerXPryout.get(), 10},
                                                    {anchor->FZugAnker.get(), 40},
                                                    {anchor->FQuerAnkerX.get(), 15},
                                                    {anchor->FQuerAnkerY1.get(), 25},
                                                    {anchor->FQuerAnkerY2.get(), 5},
                                                    {design->FZugProfilschenkel.get(), 35},
                                                    {design->FQuerXAufbiegungSchiene.get(), 12},
                                                    {design->FQuerYAufbiegungSchiene1.get(), 22},
                                                    {design->FQuerYAufbiegungSchiene2.get(), 18},
                                                    {design->FZugSchraube.get(), 33},
                                                    {design->FQuerSchraube.get(), 27}};
    for (const auto& [check, eta] : checks)
        perform(*check, eta);

    TInteraktionResultEN1992_4 fromAnchor, fromDesign, r;
    // The anchor and the design load are asked directly for reference results. As the position
    // holds just one of each, they must be the governing ones, and the position's own result has
    // to combine both.
    anchor->GetInteraktion(bvCEN, 100, fromAnchor);
    design->GetInteraktion(true, 100, fromDesign);
    position.GetInteraktion(true, r);
    // Pointers to members let one loop compare many fields and need a common field type; the
    // fields of other types are compared one by one further down. Exact equality is right because
    // the position takes these values over.
    for (auto field :
         {&TInteraktionResultEN1992_4::betaNAnchorBeton, &TInteraktionResultEN1992_4::betaVyAnchorBeton,
          &TInteraktionResultEN1992_4::betaVxAnchorBeton, &TInteraktionResultEN1992_4::alphaAnchorBeton,
          &TInteraktionResultEN1992_4::ValueAnchorBeton, &TInteraktionResultEN1992_4::betaNAnchorStahl,
          &TInteraktionResultEN1992_4::betaVxAnchorStahl, &TInteraktionResultEN1992_4::betaVyAnchorStahl,
          &TInteraktionResultEN1992_4::alphaAnchorStahl, &TInteraktionResultEN1992_4::ValueAnchorStahl})
        EXPECT_EQ(r.*field, fromAnchor.*field);
    // The rail and screw groups come from the design load, so a position that filled just the
    // anchor part would fail here.
    for (auto field :
         {&TInteraktionResultEN1992_4::betaNLoadRail, &TInteraktionResultEN1992_4::betaVxLoadRail,
          &TInteraktionResultEN1992_4::betaVyLoadRail, &TInteraktionResultEN1992_4::alphaLoadRail,
          &TInteraktionResultEN1992_4::ValueLoadRail, &TInteraktionResultEN1992_4::betaNLoadScrew,
          &TInteraktionResultEN1992_4::betaVLoadScrew, &TInteraktionResultEN1992_4::alphaLoadScrew,
          &TInteraktionResultEN1992_4::ValueLoadScrew})
        EXPECT_EQ(r.*field, fromDesign.*field);
    EXPECT_EQ(r.NachweisFormatBeton, fromAnchor.NachweisFormatBeton);
    EXPECT_EQ(r.NachweisFormatStahl, fromAnchor.NachweisFormatStahl);
    EXPECT_EQ(r.NachweisAnchorStahl, fromAnchor.NachweisAnchorStahl);
    EXPECT_EQ(r.NachweisFormatRail, fromDesign.NachweisFormatRail);
    EXPECT_EQ(r.NachweisLoadRail, fromDesign.NachweisLoadRail);
    EXPECT_EQ(r.NachweisFormatScrew, fromDesign.NachweisFormatScrew);
    // Every group arrives whole: the betas of the performed checks (steel and rail of the chosen variant).
    const double betas[] = {r.betaNAnchorBeton,  r.betaVyAnchorBeton, r.betaVxAnchorBeton, r.betaNAnchorStahl,
                            r.betaVxAnchorStahl, r.betaVyAnchorStahl, r.betaNLoadRail,     r.betaVxLoadRail,
                            r.betaVyLoadRail,    r.betaNLoadScrew,    r.betaVLoadScrew};
    // Steel in the y direction and the rail each have two variants, with 25 or 5 for the anchor
    // and 22 or 18 for the rail. The result names the variant it chose, and the expected beta
    // follows that choice, so the test does not prescribe which one governs.
    const bool anchor1 = r.NachweisAnchorStahl == tna1, rail1 = r.NachweisLoadRail == tna1;
    // Same order as betas: the concrete edge check with 20 belongs to the y direction and stands
    // before the pryout check with 10 for x. Swapped directions would show at these two places.
    const double expected[] = {30, 20, 10, 40, 15, anchor1 ? 25.0 : 5.0, 35, 12, rail1 ? 22.0 : 18.0, 33, 27};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(betas[i], expected[i]) << i;
    EXPECT_EQ(r.alphaAnchorBeton, 1.5);
    EXPECT_EQ(r.alphaLoadScrew, 2.0);
    // Equality with the reference results would also hold if both sides had stayed at zero, so the
    // combined values must be greater than 0 as well.
    for (double value : {r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew})
        EXPECT_GT(value, 0);
    EXPECT_NE(r.NachweisFormatStahl, nfOhneInteraktion);
    EXPECT_NE(r.NachweisFormatRail, nfOhneInteraktion);
}
