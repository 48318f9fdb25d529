// The input data of the national EN 1992-4 variants: the design basis of each country, the rows of the
// EN 1992-4 module otherwise, and the two rows the variants write their own way.
#include "FamilyFillRig.h"

#include "model/ParameterGeometry.h"

#include <functional>

namespace {

using DRig = FillRig<TDataModulReport_EN1992_4_D>;
using CHRig = FillRig<TDataModulReport_EN1992_4_CH>;
using UKRig = FillRig<TDataModulReport_EN1992_4_UK>;

// Compares the input rows of the D, CH and UK variants with those of the European module, and
// checks the design basis, approval, fire and concrete rows directly. Each table entry pairs a
// product mode with three basis texts and a function that builds that country's rows, so one loop
// runs the same checks for the three countries. Position, rail and candidate are shared fixture
// state: a test picks the mode, changes that state and asks for the rows last. Where cases would
// influence each other, the scene is rebuilt between them.
struct Country {
    const char* name;
    TProductMode mode;
    const char *plain, *fire, *fatigue;
    std::function<QStringList()> rows;
};

class NationalInputDataTest : public FamilyFillTest {
protected:
    // The base runs first, so the two settings below hold over whatever it assigned. fresh() comes
    // through here as well, which gives each rebuilt scene the same start.
    void SetUp() override {
        FamilyFillTest::SetUp();
        candidate->FAnkeranzahl = 0;
        position->Loads().SetLoadType(ltSingle);
    }
    // The lambdas capture this, not the scene's pointers, so a table built once still works after
    // fresh() has replaced the scene. Rows are built at each call, from the state at that moment.
    std::vector<Country> countries() {
        return {{"D", pmEN1992_4_2018_D, "«20001203»", "«20001207»", "«20001204»",
                 [this] { return rowsOf<DRig>(); }},
                {"CH", pmEN1992_4_2018_CH, "«20001223»", "«20001224»", "«20001225»",
                 [this] { return rowsOf<CHRig>(); }},
                {"UK", pmEN1992_4_2018_UK, "«20001226»", "«20001227»", "«20001228»",
                 [this] { return rowsOf<UKRig>(); }}};
    }
    // The rows of the EN 1992-4 module for the same position, with the country's design basis.
    QStringList europeanRows(const Country& aCountry) {
        // Joining lets one chain of replacements reach each row. The separator must not occur
        // inside a row, or the split would return more rows than went in, so a control character
        // serves.
        QString rows = rowsOf<ENRig>().join(QChar(0x1F));
        rows.replace(QStringLiteral("«20001220»"), utf8(aCountry.plain))
            .replace(QStringLiteral("«20001221»"), utf8(aCountry.fire))
            .replace(QStringLiteral("«20001222»"), utf8(aCountry.fatigue));
        // An empty row list comes back as one empty string, so two modules that both write nothing
        // do not compare equal.
        return rows.split(QChar(0x1F));
    }
    // A fresh scene for the next case of a table.
    void fresh() {
        // gtest runs its own SetUp before and TearDown after the test body, so this order keeps
        // the calls paired. Callers pick the mode again afterwards.
        TearDown();
        SetUp();
    }
};

} // namespace

TEST_F(NationalInputDataTest, EachCountryGivesItsDesignBasisFatigueBeforeFire) {
    struct Case {
        bool fatigue;
        TFeuerwiderstandsdauer fire;
        // A member pointer names the expected text without a country, so the same four cases serve
        // each entry. With fatigue and R60 together, D expects «20001204» rather than the fire
        // text «20001207».
        const char* Country::*basis;
    };
    const Case cases[] = {{false, fwdNone, &Country::plain},
                          {false, fwdR60, &Country::fire},
                          {true, fwdNone, &Country::fatigue},
                          {true, fwdR60, &Country::fatigue}};
    for (const Country& country : countries()) {
        use(country.mode);
        for (const Case& c : cases) {
            position->Loads().FDynamischeBelastung = c.fatigue;
            position->Loads().FFeuerwiderstandsdauer = c.fire;
            // Comparing with a one-entry list also proves that the row is printed once.
            EXPECT_EQ(labelled(country.rows(), "«20000201»"),
                      QStringList{utf8("«20000201»: | ") + utf8(country.*c.basis)})
                << country.name << c.fatigue << int(c.fire);
        }
    }
}

TEST_F(NationalInputDataTest, OtherwiseTheRowsOfTheEuropeanModule) {
    // The setups whose rows the EN 1992-4 tests check row by row: the variants write the same.
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"plain", [] {}},
        {"longitudinal, TR 17080",
         [&] {
             longitudinalLoad();
             position->Laengszug().FIsTR17080 = true;
         }},
        {"longitudinal", [&] { longitudinalLoad(); }},
        {"rebar tails, fire",
         [&] {
             rail->SetIsGeeignetFuerRebarTails(true);
             position->Loads().FFeuerwiderstandsdauer = fwdR90;
             // A rebar-tail channel shows text 1313 whatever the shear input.
             position->ReinforcementShear().RegularY().FEnabled = true;
             position->ReinforcementShear().RegularY().FHasBuegel = true;
         }},
        {"rebar anchors", [&] { rail->SetAnkertyp(atRT); }},
        // These rows too as EN 1992-4 writes them: the density with its separator, and on a QEV bracket the
        // note that the planner designs the edge reinforcement.
        {"lightweight concrete",
         [&] {
             position->Material().FBetonguete = bgLC25_28;
             position->Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
             position->Material().FGerissen = true;
         }},
        {"QEV bracket", [&] { at(cpTopOfSlabBracket_QEV); }},
        {"two rails, slotted at front",
         [&] {
             at(cpTwoRailsBracket);
             position->Bracket().FLayoutSlotted = llt4a;
         }},
        {"short anchors, thin member, different anchor count",
         [&] {
             rail->EN1992_4()->Sethef(100);
             rail->EN1992_4()->Setminhef(60);
             rail->EN1992_4()->Setmaxhef(100);
             rail->EN1992_4()->Sethinst(150);
             position->Einstellungen().FIsUserhef = true;
             // 80 mm lies inside the 60 to 100 range set above and differs from the rail's own
             // 100, so the case covers a depth chosen by the user.
             position->Einstellungen().FUserhef = mm(80);
             position->Geometry().FBetonDicke = mm(160);
             candidate->FAnkeranzahl = 3;
         }},
        {"reinforcement", [&] { reinforcement(); }},
    };
    for (const Country& country : countries()) {
        for (const Case& c : cases) {
            // The rebuild has to come first, since it discards what the case before changed. The
            // case's setup runs last, directly before both modules read the same scene.
            fresh();
            use(country.mode);
            c.setUp();
            const QStringList rows = country.rows();
            EXPECT_EQ(rows, europeanRows(country)) << country.name << ": " << c.name;
            // Equality alone would still hold if both modules lost the same rows; the minimum of 8
            // catches that.
            EXPECT_GE(rows.size(), 8);
        }
    }
}

TEST_F(NationalInputDataTest, ApprovalAndMethodAtTheQEVAndTwoRailPositions) {
    for (const Country& country : countries()) {
        use(country.mode);
        const QString b = utf8(country.plain);
        struct Case {
            TChannelPosition where;
            bool longitudinal, tr17080;
            bool approval;
            QString method;
        };
        // The last case sets the TR 17080 flag and a longitudinal load as the two-rail bracket
        // does, yet expects the QEV text in place of the CEN/TR 17080 suffix.
        const Case cases[] = {
            {cpDecke, false, false, true, b},
            {cpTwoRailsEqualLoads, false, false, false, b},
            {cpTwoRailsBracket, true, true, false, b + QStringLiteral(", CEN/TR 17080")},
            {cpGeneralBracket_QEV, false, false, false, b + utf8(", «20000191»")},
            {cpTopOfSlabBracket_QEV, true, true, false, b + utf8(", «20000191»")},
        };
        for (const Case& c : cases) {
            fresh();
            use(country.mode);
            at(c.where);
            if (c.longitudinal) longitudinalLoad();
            position->Laengszug().FIsTR17080 = c.tr17080;
            const QStringList rows = country.rows();
            EXPECT_EQ(labelled(rows, "«20000200»").size(), c.approval ? 1 : 0)
                << country.name << int(c.where);
            EXPECT_EQ(labelled(rows, "«20000201»"), QStringList{utf8("«20000201»: | ") + c.method})
                << country.name << int(c.where);
        }
    }
}

TEST_F(NationalInputDataTest, FireRowByDurationAndExposure) {
    for (const Country& country : countries()) {
        use(country.mode);
        // The country before leaves R120 on the shared position, so the check for an absent row
        // needs this reset.
        position->Loads().FFeuerwiderstandsdauer = fwdNone;
        EXPECT_TRUE(labelled(country.rows(), "«20000018»").isEmpty()) << country.name;
        position->Loads().FFeuerwiderstandsdauer = fwdR120;
        const std::pair<TBeflammungsrichtung, const char*> exposures[] = {{brEinseitig, "«20000016»"},
                                                                          {brDreiseitig, ""},
                                                                          {brVierseitig, ""},
                                                                          {brMehrseitig, "«20000017»"}};
        for (const auto& [exposure, text] : exposures) {
            position->Loads().FBrandbeanspruchungTyp = exposure;
            EXPECT_EQ(labelled(country.rows(), "«20000018»"),
                      QStringList{utf8("«20000018»: | «20000019» = R120, «20000020» = ") + utf8(text)})
                << country.name << int(exposure);
        }
    }
}

// A catalog value the report has no channel for reads 0, as a value missing from the channel's record.
TEST_F(NationalInputDataTest, AMissingCatalogValueReadsZero) {
    for (const Country& country : countries()) {
        fresh();
        use(country.mode);
        position->Channel().FTyp = QStringLiteral("{unknown}");
        const QStringList concrete = labelled(country.rows(), "«1309»");
        // Stops the test before concrete[0] would be read from an empty list.
        ASSERT_EQ(concrete.size(), 1) << country.name;
        EXPECT_TRUE(concrete[0].contains(utf8("«1440» = 0 mm"))) << concrete[0].toStdString();
    }
}
