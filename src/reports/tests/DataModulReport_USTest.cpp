// The North-American module family: registration, the governing records and the verdict of the check rows.
#include "NorthAmericanChecksFixture.h"
#include "model/Laststellung.h"
#include "reports/ReportModuleRegistry.h"

namespace {

class NorthAmericanFamilyTest : public NorthAmericanTest {};

// A North-American load position with anchors and design loads of the given anchor-steel utilisations.
std::unique_ptr<TLaststellungUS> loadPosition(std::initializer_list<double> aEtas) {
    auto ls = std::make_unique<TLaststellungUS>();
    for (double eta : aEtas) {
        auto* a = static_cast<TAnchorLoadUS*>(ls->Ankerlasten().NewAnchorload(pmUSA_imperial, atR, false));
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = eta;
        auto* d = static_cast<TDesignLoadUS*>(ls->Bemessungslasten().NewDesignload(pmUSA_imperial, false));
        d->FZugSchraube->FNWGefuehrt = true;
        d->FZugSchraube->FEta = eta;
    }
    return ls;
}

} // namespace

TEST_F(NorthAmericanFamilyTest, RegistryCreatesTheThreeModulesByName) {
    RegisterReportModules();
    const auto usi = CreateReportModule(QStringLiteral("TDataModulReport_USi"));
    const auto usm = CreateReportModule(QStringLiteral("TDataModulReport_USm"));
    const auto ca = CreateReportModule(QStringLiteral("TDataModulReport_CA"));
    ASSERT_TRUE(dynamic_cast<TDataModulReport_USi*>(usi.get()));
    ASSERT_TRUE(dynamic_cast<TDataModulReport_USm*>(usm.get()));
    ASSERT_TRUE(dynamic_cast<TDataModulReport_CA*>(ca.get()));
    EXPECT_EQ(dynamic_cast<TDataModulReportUSFamily&>(*usm).Profile().report.className,
              QStringLiteral("TDataModulReport_USm"));
    EXPECT_EQ(dynamic_cast<TDataModulReportUSFamily&>(*ca).Profile().code, NorthAmericanCode::Canada);
}

TEST_F(NorthAmericanFamilyTest, GoverningRecordsAreTheFirstOfTheHighestUtilisation) {
    const auto ls = loadPosition({40, 80, 80});
    auto m = module<USiRows>(pmUSA_imperial);
    m->result().LS = ls.get();
    const auto governing = m->GetMassgebendeNachweise();
    EXPECT_EQ(m->result().MassgebendeAL, 1);
    EXPECT_EQ(m->result().MassgebendeDL, 1);
    EXPECT_EQ(governing.anchor, ls->Ankerlasten()[1]);
    EXPECT_EQ(governing.load, ls->Bemessungslasten()[1]);

    // Empty lists: -1 and no records; a load position of another family leaves the indices alone.
    const auto empty = loadPosition({});
    m->result().LS = empty.get();
    const auto none = m->GetMassgebendeNachweise();
    EXPECT_EQ(m->result().MassgebendeAL, -1);
    EXPECT_EQ(m->result().MassgebendeDL, -1);
    EXPECT_FALSE(none.anchor);
    EXPECT_FALSE(none.load);
    m->result().LS = ls1;
    m->result().MassgebendeAL = 7;
    m->GetMassgebendeNachweise();
    EXPECT_EQ(m->result().MassgebendeAL, 7);
}

TEST_F(NorthAmericanFamilyTest, CheckRowVerdicts) {
    auto m = module<USiRows>(pmUSA_imperial);
    // Not performed: the title row and «1335».
    m->NachweisAnkerN(suffix, &anchor);
    EXPECT_EQ(m->rows(), QStringList{QStringLiteral("«1337» (A1)|")});
    EXPECT_EQ(m->lines(), QStringList{QStringLiteral("«1335» | ")});
    // Over the limit without the 105 % option: «1334», and FAllOK stays false for the checks after it.
    anchor.FZugAnker->FNWGefuehrt = true;
    anchor.FZugAnker->FEta = 101;
    anchor.FZugAnkerSchiene->FNWGefuehrt = true;
    anchor.FZugAnkerSchiene->FEta = 20;
    m->NachweisAnkerN(suffix, &anchor);
    m->NachweisVerbindungN(suffix, &anchor);
    EXPECT_EQ(m->rows().mid(1),
              QStringList({QStringLiteral("«1337» (A1)|«1334»"), QStringLiteral("«1338» (A1)|«300002»")}));
    EXPECT_TRUE(m->lines()[3].endsWith(QStringLiteral("= 1.01 > 1")));
    EXPECT_FALSE(m->allOK());
    // Without an anchor record: nothing.
    m->NachweisAnkerN(suffix, nullptr);
    EXPECT_EQ(m->rows().size(), 3);
}
