/*
 * Checks the CAD colour registry, a list that starts with 257 entries, each handed out by BeginUse
 * and given back by EndUse, by index or by pointer. The cases cover the palette, searching and
 * appending, indexes outside the list, removal of counted entries, and blending. An entry's colour
 * is read from its emission. Tests that need a registry build their own, so positions and use
 * counts start afresh.
 */
#include "cad/scene/ACADColors.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

// Takes one use and gives it back, so reading a counted entry that has no other user also removes
// it from the list. The colour is therefore copied before EndUse, and the entry is not touched
// after it.
TColor emissionOf(TKVBCADColors& colors, int index) {
    TKVBCADColor* entry = colors.BeginUse(index);
    const TColor result = entry->FrontProperties().Emission().PXColor();
    EXPECT_EQ(entry->BackProperties().Emission().PXColor(), result) << "index " << index;
    colors.EndUse(entry);
    return result;
}

} // namespace

TEST(TKVBCADColors, PaletteHoldsTheTabledColours) {
    TKVBCADColors colors;
    ASSERT_EQ(colors.Count(), 257);
    struct Case {
        int index;
        int r, g, b;
    };
    // Red stands at both 1 and 10, and white at 0, 255 and 256, so a search by colour has to
    // settle which index wins.
    const Case cases[] = {
        {0, 255, 255, 255}, {1, 255, 0, 0},       {7, 0, 0, 0},         {9, 192, 192, 192}, {10, 255, 0, 0},
        {24, 153, 51, 0},   {94, 0, 144, 0},      {126, 0, 76, 57},     {242, 159, 0, 41},  {249, 38, 19, 24},
        {250, 84, 84, 84},  {255, 255, 255, 255}, {256, 255, 255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emissionOf(colors, c.index), RGBToColor(c.r, c.g, c.b)) << "index " << c.index;

    TKVBCADColor* entry = colors.BeginUse(1);
    // Palette entries are not counted for deletion: they stay in the list when their last use is
    // given back.
    EXPECT_FALSE(entry->RefCountDeletion());
    EXPECT_EQ(entry->OwnerList(), &colors);
    EXPECT_EQ(entry->FrontProperties().Diffuse().Color(), (TVector4f{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(entry->FrontProperties().Emission().Alpha(), 1);
    colors.EndUse(entry);
}

TEST(TKVBCADColors, AddOrGetColorFindsTheFirstMatchOrAppendsOnce) {
    TKVBCADColors colors;
    // Red is found at 1 before 10, and nothing is appended.
    EXPECT_EQ(colors.AddOrGetColor(RGBToColor(255, 0, 0), false), 1);
    EXPECT_EQ(colors.Count(), 257);
    const TColor unknown = RGBToColor(1, 2, 3);
    // The new entry takes the old Count() as its index; the second call finds it there instead of
    // adding another.
    EXPECT_EQ(colors.AddOrGetColor(unknown, false), 257);
    EXPECT_EQ(colors.AddOrGetColor(unknown, false), 257);
    EXPECT_EQ(colors.Count(), 258);
    EXPECT_EQ(emissionOf(colors, 257), unknown);
    // The standard colour (black emission) is not searched: black is index 7.
    EXPECT_EQ(colors.AddOrGetColor(clBlack, false), 7);
}

TEST(TKVBCADColors, IndexesOutsideTheListMeanTheStandardColour) {
    TKVBCADColors colors;
    TKVBCADColor* standard = colors.BeginUse(-1);
    EXPECT_EQ(standard->FrontProperties().Emission().Color(), (TVector4f{0, 0, 0, 1}));
    EXPECT_EQ(standard->FrontProperties().Ambient().Color(), (TVector4f{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(colors.BeginUse(-7), standard);
    EXPECT_EQ(colors.BeginUse(colors.Count()), standard);
    // The uses taken through -1, -7 and Count() all land on the one standard entry.
    EXPECT_EQ(standard->RefCount(), 3);

    TKVBCADColor* red = colors.BeginUse(1);
    // Giving back is stricter than taking: of the outside indexes tried here, only -1 releases a
    // use of the standard colour, and the others change nothing.
    colors.EndUse(colors.Count() + 5);
    colors.EndUse(-2);
    EXPECT_EQ(standard->RefCount(), 3);
    EXPECT_EQ(red->RefCount(), 1);
    EXPECT_EQ(colors.Count(), 257);

    colors.EndUse(-1);
    EXPECT_EQ(standard->RefCount(), 2);
    colors.EndUse(1);
    // One EndUse more than there were BeginUse calls: the count stays at 0 instead of going below
    // it.
    colors.EndUse(1);
    EXPECT_EQ(red->RefCount(), 0);
    EXPECT_EQ(colors.BeginUse(1), red);
}

TEST(TKVBCADColors, CountedEntryLeavesWhenItsLastUserIsGone) {
    TKVBCADColors colors;
    const int counted = colors.AddColor(RGBToColor(1, 1, 1), true);
    const int kept = colors.AddColor(RGBToColor(2, 2, 2), false);
    ASSERT_EQ(counted, 257);
    ASSERT_EQ(kept, 258);

    TKVBCADColor* entry = colors.BeginUse(counted);
    colors.BeginUse(counted);
    // The first of two uses is given back, so the entry stays. The second removes it, entry must
    // not be used any more, and the kept colour moves from 258 to 257.
    colors.EndUse(entry);
    EXPECT_EQ(colors.Count(), 259);
    colors.EndUse(counted);
    EXPECT_EQ(colors.Count(), 258);
    EXPECT_EQ(emissionOf(colors, 257), RGBToColor(2, 2, 2));

    // A counted entry that was never used stays until one use is given back.
    const int idle = colors.AddColor(RGBToColor(3, 3, 3), true);
    EXPECT_EQ(colors.Count(), 259);
    // The idle entry sits at 258, so an entry passed in ready-made goes to 259. The null that
    // follows is refused before the list grows.
    EXPECT_EQ(colors.AddColor(std::make_unique<TKVBCADColor>(&colors, false)), 259);
    EXPECT_THROW(colors.AddColor(nullptr), EInvalidArgument);
    EXPECT_EQ(colors.Count(), 260);
    // This is the idle entry's first and last use, so reading its colour drops the count from 260
    // to 259.
    EXPECT_EQ(emissionOf(colors, idle), RGBToColor(3, 3, 3));
    EXPECT_EQ(colors.Count(), 259);
}

TEST(TKVBCADColors, BlendColorsMixesEachChannel) {
    struct Case {
        TColor a, b;
        int intensity;
        TColor expected;
    };
    const TColor c = RGBToColor(12, 200, 77);
    // The intensity is the share of b out of 255. With 51, a fifth, red goes from 255 to 204,
    // green from 0 to 51, and the equal blue stays 100. Mixing a colour with itself must give it
    // back unchanged, with no rounding loss.
    const Case cases[] = {
        {clBlack, clWhite, 128, RGBToColor(128, 128, 128)},
        {clBlack, clWhite, 0, clBlack},
        {clBlack, clWhite, 255, clWhite},
        {c, c, 0, c},
        {c, c, 99, c},
        {c, c, 255, c},
        {RGBToColor(255, 0, 100), RGBToColor(0, 255, 100), 51, RGBToColor(204, 51, 100)},
        // System colour codes are taken as plain values; the result has no high byte.
        {clBtnFace, clBtnFace, 10, RGBToColor(15, 0, 0)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TKVBCADColors::BlendColors(k.a, k.b, std::uint8_t(k.intensity)), k.expected)
            << std::hex << k.a << " " << k.b << " " << std::dec << k.intensity;
}
