#include "CatalogTestSupport.h"

#include "catalog/DBRailData.h"

#include <cmath>

class ComputedValuesTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        for (auto* data :
             {static_cast<TBaseObject*>(&eu), static_cast<TBaseObject*>(&en), static_cast<TBaseObject*>(&us)})
            data->Initialize(store.NewItem(store.FindNextFreeID_OnlyID1(), 0, 3, "data"));
    }
    TUniversalList store;
    TDBRailData_EU eu;
    TDBRailData_EN1992_4 en;
    TDBRailData_US us;
};

TEST_F(ComputedValuesTest, EmbedmentFactorAndCharacteristicSpacing) {
    EXPECT_EQ(eu.Alphach(), 0.0);
    eu.Sethef(180);
    EXPECT_EQ(eu.Alphach(), 1.0);
    eu.Sethef(100);
    EXPECT_NEAR(eu.Alphach(), std::pow(100.0 / 180.0, 0.15), 1e-15);
    eu.Sethef(250);
    EXPECT_EQ(eu.Alphach(), 1.0);
    EXPECT_NEAR(TCustomDBRailData_EU::Scrn(100), 2 * 100 * (2.8 - 1.3 * 100 / 180.0), 1e-12);
    EXPECT_EQ(TCustomDBRailData_EU::Scrn(300), 900.0);
    EXPECT_EQ(TCustomDBRailData_EU::Ccrn(300), 450.0);
    EXPECT_NEAR(TDBRailData_US::Scrn(pmUSA_imperial, 4), 2 * 4 * (2.8 - 1.3 * 4 / 7.1), 1e-12);
    EXPECT_EQ(TDBRailData_US::Scrn(pmUSA_metric, 4), 2 * 4 * (2.8 - 1.3 * 4 / 180.0));
    EXPECT_EQ(TDBRailData_US::Alphachn(pmUSA_imperial, 7.1), 1.0);
    EXPECT_LT(TDBRailData_US::Alphachn(pmUSA_metric, 7.1), 1.0);
}

TEST_F(ComputedValuesTest, FireValueByExposureAndWidth) {
    eu.SetBrandEinseitigU(12);
    eu.SetBrandDreiseitigU150(40);
    eu.SetBrandDreiseitigU250(30);
    eu.SetBrandDreiseitigU300(25);
    eu.SetBrandDreiseitigU400(20);
    eu.SetBrandVierseitigU400(18);
    eu.SetBrandVierseitigU300(21);
    const std::tuple<TBeflammungsrichtung, int, double> cases[] = {
        {brEinseitig, 999, 12},  {brDreiseitig, 100, 40},   {brDreiseitig, 200, 35},
        {brDreiseitig, 250, 30}, {brDreiseitig, 275, 27.5}, {brDreiseitig, 400, 20},
        {brVierseitig, 500, 18}, {brVierseitig, 350, 19.5}, {brMehrseitig, 200, 0}};
    for (auto [exposure, width, u] : cases)
        EXPECT_DOUBLE_EQ(eu.GetU(exposure, width), u) << exposure << " " << width;
}

TEST_F(ComputedValuesTest, ConcreteGradeFactors) {
    EXPECT_EQ(eu.GetFaktorBetonguete(bgC20_25), 0.0);
    eu.SetPsiC20_25(1.1);
    eu.SetPsiC50_60(1.9);
    const std::pair<TBetonGuete, double> euCases[] = {
        {bgC16_20, 4.0 / 3.0}, {bgC20_25, 1.1},  {bgC90_105, 1.9},
        {bgC28_35, 7.0 / 3.0}, {bgLC16_18, 1.2}, {bgLC80_88, 55.0 / 15.0},
        {bgC12_15, 1},         {bgPsi4000, 1},   {N20, 1}};
    for (auto [grade, factor] : euCases)
        EXPECT_EQ(eu.GetFaktorBetonguete(grade), factor) << grade;
    const std::pair<TBetonGuete, double> enCases[] = {{bgC28_35, 35.0 / 12.0}, {bgCube35, 28.0 / 12.0},
                                                      {bgC30_37, 2.5},         {N80, 80.0 / 12.0},
                                                      {bgLC12_13, 1},          {bgLC70_77, 50.0 / 12.0}};
    for (auto [grade, factor] : enCases)
        EXPECT_EQ(en.GetFaktorBetonguete(grade), factor) << grade;
    const std::pair<TBetonGuete, double> usCases[] = {{bgPsi2500, 1},
                                                      {bgPsi3000, 1.2},
                                                      {bgLPsi10000, 4.0},
                                                      {bgPsi6500, 2.6},
                                                      {bgL50MPa, 1},
                                                      {bg25Mpa, 1.4534883720930232},
                                                      {bg70Mpa, 4.069767441860465},
                                                      {bgC20_25, 1}};
    for (auto [grade, factor] : usCases)
        EXPECT_EQ(TDBRailData_US::GetFaktorBetonguete(grade), factor) << grade;
}
