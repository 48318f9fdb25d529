/*
 * Checks the name and ordinal tables kept for the enumerations. A generic round trip runs over two
 * type lists, walking the ordinals of an enumeration and turning each into its name and back. The
 * other tests pin what that walk cannot notice: exact counts, ordinals in irregular stretches, the
 * case rules of the name lookup and the bits of the set type. The tests share no state, so their
 * order does not matter.
 */
#include "foundation/CommonTypeDefs.h"
#include "foundation/GetResources.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Carries types only. An empty object of it lets expectAllRoundTrip deduce the pack from its
// argument.
template <typename... E> struct EnumList {};

using SharedEnums =
    EnumList<TRailMaterial, TAnkertyp, THerstellungsart, TBetonGuete, TScrewGuete, TScrewAusfuehrung,
             TScrewVerfuegbarkeit, TScrewType, TCADFillmode, TGrafikAnsicht, TLastMassWert,
             TShowMassketteGroup, TProductMode, TGewindeDurchmesserType, TFeuerwiderstandsdauer,
             TBeflammungsrichtung, TReinforcementBarSizeTypeUS, TReinforcementBarSizeTypeCA, TLoadFileResult,
             TLightweightConcreteType, TDirectionType, TLanglochType, TLoadType, TVerbundbereich,
             TReinforcementTypeShearZulage, TReinforcementTypeShear, TReinforcementTypeTension,
             TChannelPosition, TChannelLength, TPlausibilityType, TBemessungsvorschrift, TBewehrungsTyp,
             TBauteilrand, TErgebnisTyp, TQEVStabtyp, TResultStatus, TInteraktionType, TReportType,
             TNavBarGroupType, TGrafikUpdateAction, TNachweisFormat, TNachweisAuswahl, TZugBuegelForm,
             TBracketErgebnistyp, TSeismicKategorieType, TSeismicType, TVxCase>;

using UnitAndLanguageEnums =
    EnumList<TLengthUnit, TSurfaceUnit, TSectionModulusUnit, TAreaMomentOfInertiaUnit, TForceUnit,
             TMomentUnit, TWeightUnit, TLineLoadUnit, TLineMomentUnit, TStressUnit, TDensityUnit,
             TSpecificWeightUnit, TTemperatureUnit, TSpeedUnit, TVolumeUnit, TXLengthUnit, TLanguageSelect,
             TErrorState>;

// Requires the ordinals of E to run from 0 to count - 1 without gaps, each with a name of its own
// that leads back to the same value.
template <NamedEnum E> void expectRoundTrip() {
    const EnumInfo& info = enumInfo<E>();
    SCOPED_TRACE(std::string(info.typeName));
    // A count of 0 would let the loop below pass without checking anything. The assertion leaves
    // this function only, so the remaining types are still tested.
    ASSERT_GT(info.count, 0);
    std::set<std::string_view> seen;
    for (int ordinal = 0; ordinal < info.count; ++ordinal) {
        const std::string_view name = enumName(E(ordinal));
        EXPECT_FALSE(name.empty());
        // insert() reports false for a name already seen, so two ordinals sharing a name fail
        // here. The set holds views, so the names must outlive the loop.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(enumFromName<E>(name), E(ordinal)) << name;
        EXPECT_EQ(enumFromOrdinal<E>(ordinal), E(ordinal));
    }
    // The bounds are tested one step outside on both sides: count and -1 give no value, and the
    // name for count is empty.
    EXPECT_EQ(enumFromOrdinal<E>(info.count), std::nullopt);
    EXPECT_EQ(enumFromOrdinal<E>(-1), std::nullopt);
    EXPECT_TRUE(info.nameOf(info.count).empty());
}

template <typename... E> void expectAllRoundTrip(EnumList<E...>) {
    (expectRoundTrip<E>(), ...);
}

} // namespace

TEST(EnumNames, EveryEnumerationRoundTripsNameAndOrdinal) {
    expectAllRoundTrip(SharedEnums{});
    expectAllRoundTrip(UnitAndLanguageEnums{});
}

TEST(EnumNames, CountsAndIrregularOrdinals) {
    struct Case {
        const EnumInfo& info;
        int count;
    };
    // The round trip takes its upper bound from the table itself, so an enumerator missing from
    // the end would pass there. These fixed counts catch it.
    const Case cases[] = {
        {enumInfo<TBetonGuete>(), 95},         {enumInfo<TProductMode>(), 11},
        {enumInfo<TChannelPosition>(), 13},    {enumInfo<TNachweisFormat>(), 14},
        {enumInfo<TGrafikUpdateAction>(), 11}, {enumInfo<TReinforcementBarSizeTypeUS>(), 13},
        {enumInfo<TNavBarGroupType>(), 12},    {enumInfo<TMomentUnit>(), 11},
        {enumInfo<TLineLoadUnit>(), 16},       {enumInfo<TStressUnit>(), 12},
        {enumInfo<TLanguageSelect>(), 24},     {enumInfo<TXLengthUnit>(), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.info.count, c.count) << c.info.typeName;

    EXPECT_EQ(enumName(TBetonGuete(74)), "bgL20Mpa");
    EXPECT_EQ(enumName(TBetonGuete(75)), "bgL25MPa");
    EXPECT_EQ(int(bgC30_37_TWK94), 29);
    EXPECT_EQ(int(bgLPsi10000), 45);
    EXPECT_EQ(int(bg15Mpa), 62);
    EXPECT_EQ(int(bgC28_35), 84);
    EXPECT_EQ(int(N20), 88);
    EXPECT_EQ(int(N80), 94);
    EXPECT_EQ(int(rbst2), 5);
    EXPECT_EQ(enumName(TReinforcementBarSizeTypeUS(5)), "rbst2");
    EXPECT_EQ(int(pmEN1992_4_2018_UK), 10);
    EXPECT_EQ(int(cpGeneralBracket_QEV), 12);
    EXPECT_EQ(enumName(None), "None");
    EXPECT_EQ(enumInfo<TProductMode>().unitName, "CommonTypeDefs");
    EXPECT_EQ(enumInfo<TVxCase>().unitName, "ZeltorTypeDefs");
}

TEST(EnumNames, NameLookupIsExactUnlessAskedOtherwise) {
    EXPECT_EQ(enumFromName<TBetonGuete>("bgl25mpa"), std::nullopt);
    EXPECT_EQ(enumFromName<TBetonGuete>("bgl25mpa", false), bgL25MPa);
    // The text differs from the enumerator only in the case of one letter, and still needs the
    // lookup that ignores case.
    EXPECT_EQ(enumFromName<TBetonGuete>("bgL25Mpa", false), bgL25MPa);
    EXPECT_EQ(enumFromName<TProductMode>(""), std::nullopt);
    EXPECT_EQ(enumFromName<TProductMode>("pmEurope "), std::nullopt);
}

TEST(EnumNames, SetOfDimensionChainGroups) {
    TShowMassketten set{smLasten, smBracket};
    EXPECT_TRUE(set.contains(smLasten));
    EXPECT_FALSE(set.contains(smBeton));
    // The two members sit at bits 0 and 4, hence 0b10001.
    EXPECT_EQ(set.bits(), 0b10001u);
    set.exclude(smLasten);
    set.include(smRest);
    EXPECT_EQ(set, (TShowMassketten{smRest, smBracket}));
    // Bits beyond the five members are dropped: 32 set bits go in, 0b11111 comes out.
    EXPECT_EQ(TShowMassketten::fromBits(0xFFFFFFFFu).bits(), 0b11111u);
}
