/*
 * Builds in memory what a plausibility check reads, runs the checker on it and turns the result
 * into values a test can compare and print. The constructor fills the catalog lists, the position
 * and one result entry; a test then selects a mode or a bracket, edits fields directly and calls
 * check() or codes(). Order matters, because bracket() and the list helpers overwrite what was set
 * before. While a scene lives it occupies process-wide state such as the settings stores and
 * dmZRB, so two scenes must not overlap.
 */
#pragma once
// A scene: a catalog of one channel (ID 7) with one standard length and one connected bolt (ID 8), and a
// position that passes every plausibility rule under pmEurope; a case changes what it tests and compares the
// whole list of messages. dmZRB is installed with the position as its current one (its bolt-length check
// reads the bolt's own length and thread; its own catalog lists stay empty).
#include "QStringPrinter.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/CheckPlausibility.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/DisplayUnits.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// One expected message.
struct Message {
    int32_t code;
    TPlausibilityType type;
    // Takes part in the comparison. An expectation written without it, such as {536,
    // ptLokalError}, therefore demands an empty postfix and does not mean that any text will do.
    QString postfix = {};
    bool operator==(const Message&) const = default;
};
// Found by GoogleTest when a comparison fails, so the output shows readable messages instead of
// raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "{" << m.code << ", " << enumName(m.type) << ", \"" << m.postfix.toStdString() << "\"}";
}

inline LengthRecord mm(double v) {
    return {v, lu_mm};
}
// Lengths along the channel or the bracket width have their own record type and unit enumeration.
// FstartX, Fb, Fa and bolt positions take xmm(), while depths, heights and c1 distances take mm().
inline XLengthRecord xmm(double v) {
    return {v, OwnCustomUnits::lu_mm};
}
inline ForceRecord kN(double v) {
    return {v, fu_kN};
}

class PlausibilityScene {
public:
    PlausibilityScene() {
        // Postfixes are compared as text, so the number format must not depend on the machine's
        // locale.
        platform::FormatSettings::setCurrent({u'.', u','});
        // Keeps the options that tests save and reload in memory, away from the user's real
        // settings.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        rail = rails.NewItem();
        rail->SetID(7);
        // The values both families name alike.
        auto common = [](auto* d) {
            d->Sethef(150);
            d->Sethinst(100);
            d->SetProfilHoehe(30);
            // Half of this width gives the 20 mm overhang limit quoted in the bracket messages.
            d->SetProfilbreite(40);
            d->Setf(10);
            d->Setsmin(100);
            d->Setsmax(300);
            // With the 1050 mm channel this allows bolts from 25 to 1025 mm. The 1000 mm between
            // them also fits five anchors at the typical spacing of 250 mm.
            d->SetSchienenueberstand(25);
            d->SetMinl(100);
            d->Setstypical(250);
            d->Setminhef(60);
            d->Setmaxhef(150);
        };
        for (TCustomDBRailData_EU* d : europeanData(rail)) {
            common(d);
            d->SetCmin(100);
            d->SetCmin_T(90);
            d->SetCmin_fi_1(120);
            d->SetCmin_fi_n(140);
            d->SetCmin_slwc(100);
            d->SetCmin_slwc_T(100);
            d->SetGammaMsre_N(1.15);
        }
        // The imperial record is left out; a test in imperial mode has to set the values it relies
        // on.
        for (TDBRailData_US* d : {rail->US_metrisch(), rail->CA()}) {
            common(d);
            d->Setcamin(100);
            d->Setcamin_T(90);
            d->Setcamin_slwc(80);
            d->Setcamin_slwc_T(80);
            d->SetSeismicLoads(true);
        }
        length = lengths.NewItem();
        // Ties the length to the channel by its ID, which must match the one given to the rail
        // above.
        length->SetIDRail(7);
        length->SetLaenge(1050);
        length->SetLaengeInch(42);
        length->SetAnzahlAnker(5);

        bolt = screws.NewItem();
        bolt->SetID(8);
        bolt->SetDurchmesser(QStringLiteral("M12"));
        // The casts give the list one common element type, which a braced list in a range-based
        // for needs.
        for (TDBScrewData_Custom* d :
             {static_cast<TDBScrewData_Custom*>(bolt->CEN()), static_cast<TDBScrewData_Custom*>(bolt->HK()),
              static_cast<TDBScrewData_Custom*>(bolt->EN1992_4()),
              static_cast<TDBScrewData_Custom*>(bolt->US_metrisch()),
              static_cast<TDBScrewData_Custom*>(bolt->CA())})
            d->SetLaenge(100);
        for (TCustomDBScrewData_EU* d : {static_cast<TCustomDBScrewData_EU*>(bolt->CEN()),
                                         static_cast<TCustomDBScrewData_EU*>(bolt->HK()),
                                         static_cast<TCustomDBScrewData_EU*>(bolt->EN1992_4())}) {
            d->Setcmin_smin(50);
            d->SetNrks_fi90(5);
        }
        // The connection has to be added before GetConnection() looks it up, as the result is used
        // without a null check.
        connections.AddConnection(7, 8);
        TDBScrewConnectionData_EU* fire = connections.GetConnection(7, 8)->EN1992_4();
        fire->SetNrks30(5), fire->SetNrks60(5), fire->SetNrks90(5), fire->SetNrks120(5);
        fire->SetVrks30(5), fire->SetVrks60(5), fire->SetVrks90(5), fire->SetVrks120(5);

        TParameterChannel& ch = position.Channel();
        ch.FTyp = rail->GUID();
        ch.FLaenge = xmm(1050);
        ch.FChannelLength = clStandard;
        TParameterGeometry& g = position.Geometry();
        g.FChannelPosition = cpDecke;
        g.FBetonDicke = mm(200);
        g.FBetondeckung = mm(30);
        g.FC1_1Schiene = mm(200);
        g.FHasC1_1 = true;
        g.FC1_2Schiene = mm(200);
        g.FC2_1Schiene = xmm(200);
        g.FC2_2Schiene = xmm(200);
        g.FAnbauteildicke = xmm(10);
        position.Material().FBetonguete = bgC30_37;
        position.Material().FBetonRohdichte = DensityRecord(2400, du_kg_m3);
        // Comes before load(), which takes the first item of the load list.
        position.Loads().SetLoadType(ltSingle);
        load().FNg = kN(10);
        position.Einstellungen().FUserhef = mm(100);
        position.ReinforcementArea().FEnabled = true;
        position.ReinforcementTension().Ffyk = StressRecord(500, su_N_mm2);
        position.ReinforcementTension().Setds(mm(12));
        mode(pmEurope);
        // Hands out the address of a member, so dmZRB must not outlive the scene; the destructor
        // resets it before the members go.
        dmZRB->SetCurrentPosition(&position);
        candidate = position.Result().ResultList().NewResult();
        candidate->FRailGUID = rail->GUID();
    }
    // Releases dmZRB while the settings stores are still installed, then removes them. The display
    // units are put back to pmEurope so that a scene in a US mode does not change the texts of the
    // next test.
    ~PlausibilityScene() {
        dmZRB.reset();
        platform::SettingsStore::install(nullptr, nullptr);
        ApplyProductModeDisplayUnits(pmEurope);
    }

    static std::vector<TCustomDBRailData_EU*> europeanData(TDBRail* r) {
        return {r->CEN(), r->HK(), r->EN1992_4()};
    }

    // The design code of the position and the catalog lists.
    void mode(TProductMode m) {
        // Saved and written back so that switching the mode leaves the test's choice of design or
        // characteristic loads untouched.
        const bool designLoads = position.Loads().FBemessungslasten;
        position.SetProductMode(m);
        position.Loads().FBemessungslasten = designLoads;
        rails.SetProductMode(m);
        screws.SetProductMode(m);
        connections.SetProductMode(m);
    }

    // The index is passed on as it is, so the load must exist; the result can be modified even
    // through a const scene.
    TLoad& load(int i = 0) const { return position.Loads().LoadList()->Items(i); }
    // A load list of ltNonregular (or ltBracket) with loads at these x (mm).
    void loadsAt(std::initializer_list<double> xs, TLoadType type = ltNonregular) {
        // The type is set first and the list fetched again afterwards, so the loads go into the
        // list that belongs to the new type.
        position.Loads().SetLoadType(type);
        position.Loads().LoadList()->FItems.clear();
        for (double x : xs)
            position.Loads().LoadList()->Add().Fx = xmm(x);
    }
    // Bracket bolts at these x (mm) along the bracket.
    void bracketBolts(std::initializer_list<double> xs) {
        TBracketScrewPositionList& list = position.Bracket().ScrewPositions();
        // Replaces the bolts instead of adding to them. The order given is kept, which lets a test
        // pass unsorted positions.
        list.Clear();
        for (double x : xs)
            list.NewItem()->Fx = xmm(x);
    }

    // A bracket position whose bracket fits the channel: width 1040 mm from x = 5 mm, bolts at these x.
    void bracket(TChannelPosition aPosition,
                 std::initializer_list<double> aBolts = {20, 270, 520, 770, 1020}) {
        position.Geometry().FChannelPosition = aPosition;
        position.Loads().SetLoadType(ltBracket);
        TParameterBracket& b = position.Bracket();
        // With the default bolts this gives 25 to 1025 mm along the channel, exactly on both
        // limits, so a small shift either way is enough to cause a finding.
        b.FstartX = xmm(5);
        b.Fb = xmm(1040);
        b.Fd = mm(150);
        b.Fh = mm(100);
        b.FUe = mm(50);
        // The webs end up around 470 and 570 mm, clear of the middle bolt at 520 mm.
        b.Fa = xmm(100);
        bracketBolts(aBolts);
    }

    std::vector<Message> check() {
        // Works with the options the checker already holds; only CheckPlausibilities() reloads
        // them. Repeated calls are fine, as the list then holds the findings of the latest run.
        checker.CheckPlausibility(rail, &lengths, &screws, &connections, position, *candidate);
        return messages(*candidate);
    }
    static std::vector<Message> messages(const TParameterResult& r) {
        std::vector<Message> out;
        const TPlausibilityList& list = r.PlausibilityList();
        for (int i = 0; i < list.Count(); ++i)
            out.push_back({list.Items(i)->Code(), list.Items(i)->Typ(), list.Items(i)->Postfix()});
        return out;
    }
    // Runs a new check instead of reading the previous result, so changes made since then are
    // included.
    std::vector<int32_t> codes() {
        std::vector<int32_t> out;
        for (const Message& m : check())
            out.push_back(m.code);
        return out;
    }

    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    // These three point to items held by the lists above, which own them.
    TDBRail* rail = nullptr;
    TDBRailsLength* length = nullptr;
    TDBScrew* bolt = nullptr;

    TZRBPosition position;
    // Points into the position's result list; a test that clears the list must assign a new entry
    // before calling check().
    TParameterResult* candidate = nullptr;
    TCheckPlausibility checker;
};

// GoogleTest creates a new object for each TEST_F, so such a test starts with a fresh scene and
// can use its members directly.
class PlausibilityTest : public ::testing::Test, public PlausibilityScene {};
