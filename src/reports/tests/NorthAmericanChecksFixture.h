#pragma once
// The North-American check builders opened up for the tests, over the report scene of ReportFixture.h. The
// stand-in calculation fills no North-American results, so the tests build the records themselves. Each
// module runs with the channel and bolt switched to its design code.
#include "CheckRows.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/DisplayUnits.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisUS.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"

#include <array>

template <class Module> class NARows : public CheckRows<Module> {
public:
    using Module::GetMassgebendeNachweise;
    using Module::NachweiseBetonQuer;
    using Module::NachweiseBetonZug;
    using Module::NachweiseKantenbewehrung;
    using Module::NachweisHerausziehen;
    using Module::NachweisPryoutX;
    using Module::NachweisPryoutY;
    using Module::NachweisRueckhangbewehrungV;
    using Module::NachweisSchraubeN;
    using Module::NachweisSchraubeV;
    using Module::NachweisSchraubeVHebelarm;
    using Module::NachweisVerankerungN;
    using Module::NachweisZusatzbewehrungN;

    void setScrew(TDBScrew* aScrew) { this->FScrew = aScrew; }
    TCalculationResult& result() { return this->FResult; }
    // The level-2 headlines.
    QStringList headlines() const {
        QStringList out;
        for (const auto& r : this->FNachweis2Array)
            out << r->s1;
        return out;
    }
    // Titles of the level-3 rows without their verdicts.
    QStringList titles() const {
        QStringList out;
        for (const auto& r : this->level3())
            out << r->s1;
        return out;
    }
};
using USiRows = NARows<TDataModulReport_USi>;
using USmRows = NARows<TDataModulReport_USm>;
using CARows = NARows<TDataModulReport_CA>;

class NorthAmericanTest : public ReportTest {
protected:
    void TearDown() override {
        ApplyProductModeDisplayUnits(pmEurope);
        ReportTest::TearDown();
    }
    // The position in aMode with the concrete grade and the display units of that code.
    void code(TProductMode aMode, TBetonGuete aGrade) {
        position->SetProductMode(aMode);
        position->Material().FBetonguete = aGrade;
        ApplyProductModeDisplayUnits(aMode);
    }
    // A module of the code with channel and bolt in that code.
    template <class Rows> std::unique_ptr<Rows> module(TProductMode aMode) {
        rail->SetProductMode(aMode);
        screw->SetProductMode(aMode);
        auto m = std::make_unique<Rows>();
        m->setRail(rail);
        m->setScrew(screw);
        return m;
    }
    // aRun on a fresh module of each code (USi, USm, CA); the formula lines of each.
    template <class Run> std::array<QStringList, 3> each(Run aRun) {
        auto i = module<USiRows>(pmUSA_imperial);
        aRun(*i);
        auto m = module<USmRows>(pmUSA_metric);
        aRun(*m);
        auto c = module<CARows>(pmCanada);
        aRun(*c);
        return {i->lines(), m->lines(), c->lines()};
    }
    void lightweight(bool aLightweight = true) {
        position->Material().FBetonguete = aLightweight ? bgLPsi4000 : bgPsi4000;
    }
    void seismic(TSeismicType aType) { position->Loads().FSeismicType = aType; }

    TAnchorLoadUS anchor;
    TDesignLoadUS load;
    const QString suffix = QStringLiteral(" (A1)");
};

// The lines of the three codes against what the test expects, each under its code's name.
inline void ExpectLines(const std::array<QStringList, 3>& aActual,
                        const std::array<QStringList, 3>& aExpected) {
    const char* names[] = {"USi", "USm", "CA"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(aActual[i], aExpected[i]);
    }
}
