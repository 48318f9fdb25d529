/*
 * Keeps a list of colour entries that callers address by position, and counts how often an entry
 * is lent out. The constructor fills the list from a constant table, so position and palette index
 * agree; colours added later go behind them. BeginUse lends an entry by pointer and EndUse takes
 * it back, after which ReleaseIfUnused may erase it. An erase closes the gap in the list, so a
 * stored index past the palette can come to mean another colour, whereas a lent pointer stays good
 * until its entry is freed.
 */
#include "cad/scene/ACADColors.h"

#include "platform/DelphiRound.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <cmath>

namespace {

struct PaletteColor {
    int r, g, b;
};

// Indexes 0..256, five a row, each row led by the index of its first entry.
// clang-format off
constexpr PaletteColor kPalette[] = {
    /*   0 */ {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
    /*   5 */ {0, 0, 255}, {255, 0, 255}, {0, 0, 0}, {128, 128, 128}, {192, 192, 192},
    /*  10 */ {255, 0, 0}, {255, 128, 128}, {166, 0, 0}, {166, 83, 83}, {128, 0, 0},
    /*  15 */ {128, 64, 64}, {76, 0, 0}, {76, 38, 38}, {38, 0, 0}, {38, 19, 19},
    /*  20 */ {255, 64, 0}, {255, 159, 128}, {166, 41, 0}, {166, 104, 83}, {153, 51, 0},
    /*  25 */ {128, 80, 64}, {76, 19, 0}, {76, 48, 38}, {38, 10, 0}, {38, 24, 19},
    /*  30 */ {255, 128, 0}, {255, 191, 128}, {166, 83, 0}, {166, 124, 83}, {128, 64, 0},
    /*  35 */ {128, 96, 64}, {76, 38, 0}, {76, 57, 38}, {38, 19, 0}, {38, 29, 19},
    /*  40 */ {255, 191, 0}, {255, 223, 128}, {166, 124, 0}, {166, 145, 83}, {128, 96, 0},
    /*  45 */ {128, 112, 64}, {76, 57, 0}, {76, 67, 38}, {38, 29, 0}, {38, 33, 19},
    /*  50 */ {255, 255, 0}, {255, 255, 128}, {166, 166, 0}, {166, 166, 83}, {128, 128, 0},
    /*  55 */ {128, 128, 64}, {76, 76, 0}, {76, 76, 38}, {38, 38, 0}, {38, 38, 19},
    /*  60 */ {191, 255, 0}, {223, 255, 128}, {124, 166, 0}, {145, 166, 83}, {96, 128, 0},
    /*  65 */ {112, 128, 64}, {57, 76, 0}, {67, 76, 38}, {29, 38, 0}, {33, 38, 19},
    /*  70 */ {128, 255, 0}, {191, 255, 128}, {83, 166, 0}, {124, 166, 83}, {64, 128, 0},
    /*  75 */ {96, 128, 64}, {38, 76, 0}, {57, 76, 38}, {19, 38, 0}, {29, 38, 19},
    /*  80 */ {64, 255, 0}, {159, 255, 128}, {30, 166, 0}, {104, 166, 83}, {32, 128, 0},
    /*  85 */ {80, 128, 64}, {19, 76, 0}, {48, 76, 38}, {10, 38, 0}, {24, 38, 19},
    /*  90 */ {0, 255, 0}, {128, 255, 128}, {0, 166, 0}, {83, 166, 83}, {0, 144, 0},
    /*  95 */ {64, 128, 64}, {0, 76, 0}, {38, 76, 38}, {0, 38, 0}, {19, 38, 19},
    /* 100 */ {0, 255, 64}, {128, 255, 159}, {0, 166, 41}, {83, 166, 104}, {0, 128, 32},
    /* 105 */ {64, 128, 80}, {0, 76, 19}, {38, 76, 48}, {0, 38, 10}, {19, 38, 24},
    /* 110 */ {0, 255, 128}, {128, 255, 191}, {0, 166, 83}, {83, 166, 124}, {0, 128, 64},
    /* 115 */ {64, 128, 96}, {0, 76, 38}, {38, 76, 57}, {0, 38, 19}, {19, 38, 29},
    /* 120 */ {0, 255, 191}, {128, 255, 223}, {0, 166, 124}, {83, 166, 145}, {0, 128, 96},
    /* 125 */ {64, 128, 112}, {0, 76, 57}, {38, 76, 67}, {0, 38, 29}, {19, 38, 33},
    /* 130 */ {0, 255, 255}, {128, 255, 255}, {0, 166, 166}, {83, 166, 166}, {0, 128, 128},
    /* 135 */ {64, 128, 128}, {0, 76, 76}, {38, 76, 76}, {0, 38, 38}, {19, 38, 38},
    /* 140 */ {0, 191, 255}, {128, 223, 255}, {0, 124, 166}, {83, 145, 166}, {0, 96, 128},
    /* 145 */ {64, 112, 128}, {0, 57, 76}, {38, 67, 76}, {0, 29, 38}, {19, 33, 38},
    /* 150 */ {0, 128, 255}, {128, 191, 255}, {0, 83, 166}, {83, 124, 166}, {0, 64, 128},
    /* 155 */ {64, 96, 128}, {0, 38, 76}, {38, 57, 76}, {0, 19, 38}, {19, 29, 38},
    /* 160 */ {0, 64, 255}, {128, 159, 255}, {0, 41, 166}, {83, 104, 166}, {0, 32, 128},
    /* 165 */ {64, 80, 128}, {0, 19, 76}, {38, 48, 76}, {0, 10, 38}, {19, 24, 38},
    /* 170 */ {0, 0, 255}, {128, 128, 255}, {0, 0, 166}, {83, 83, 166}, {0, 0, 128},
    /* 175 */ {64, 64, 128}, {0, 0, 76}, {38, 38, 76}, {0, 0, 38}, {19, 19, 38},
    /* 180 */ {64, 0, 255}, {159, 128, 255}, {41, 0, 166}, {104, 83, 166}, {32, 0, 128},
    /* 185 */ {80, 64, 128}, {19, 0, 76}, {48, 38, 76}, {10, 0, 38}, {24, 19, 38},
    /* 190 */ {128, 0, 255}, {191, 128, 255}, {83, 0, 166}, {124, 83, 166}, {64, 0, 128},
    /* 195 */ {96, 64, 128}, {38, 0, 76}, {57, 38, 76}, {19, 0, 38}, {29, 19, 38},
    /* 200 */ {191, 0, 255}, {223, 128, 255}, {124, 0, 166}, {145, 83, 166}, {96, 0, 128},
    /* 205 */ {112, 64, 128}, {57, 0, 76}, {67, 38, 76}, {29, 0, 38}, {33, 19, 38},
    /* 210 */ {255, 0, 255}, {255, 128, 255}, {166, 0, 166}, {166, 83, 166}, {128, 0, 128},
    /* 215 */ {128, 64, 128}, {76, 0, 76}, {76, 38, 76}, {38, 0, 38}, {38, 19, 38},
    /* 220 */ {255, 0, 191}, {255, 128, 223}, {166, 0, 124}, {166, 83, 145}, {128, 0, 96},
    /* 225 */ {128, 64, 112}, {76, 0, 57}, {76, 38, 67}, {38, 0, 29}, {38, 19, 33},
    /* 230 */ {255, 0, 128}, {255, 128, 191}, {166, 0, 83}, {166, 83, 124}, {128, 0, 64},
    /* 235 */ {128, 64, 96}, {76, 0, 38}, {76, 38, 57}, {38, 0, 19}, {38, 19, 29},
    /* 240 */ {255, 0, 64}, {255, 128, 159}, {159, 0, 41}, {166, 83, 104}, {128, 0, 32},
    /* 245 */ {128, 64, 80}, {76, 0, 19}, {76, 38, 48}, {38, 0, 10}, {38, 19, 24},
    /* 250 */ {84, 84, 84}, {118, 118, 118}, {152, 152, 152}, {187, 187, 187}, {221, 221, 221},
    /* 255 */ {255, 255, 255}, {255, 255, 255},
};
// clang-format on
static_assert(std::size(kPalette) == 257);

// The difference is signed, so the blend runs downwards as well: from 200 to 100 at intensity 51
// it is 200 - 100 x 51 / 255 = 180. Intensity 0 gives c1 and 255 gives c2. An exact half cannot
// arise because 255 is odd, so the tie rule of Round does not matter here.
int blendChannel(int c1, int c2, std::uint8_t intensity) {
    return int(platform::Round(c1 + double(c2 - c1) * intensity / 255.0));
}

} // namespace

// The entry only stores the list pointer; it joins the list when AddColor takes it over. Its use
// count starts at 0, and nothing removes it before a release check runs on it.
TKVBCADColor::TKVBCADColor(TKVBCADColors* OwnerList, bool RefCountDeletion)
    : FRefCountDeletion(RefCountDeletion), FOwnerList(OwnerList), FFrontProperties(this),
      FBackProperties(this) {}

// The standard colour lives outside FList and is made without the deletion flag, so giving it back
// never frees it.
TKVBCADColors::TKVBCADColors() : FStdColor(std::make_unique<TKVBCADColor>(this, false)) {
    FillStandardColors();
}

// The order is spelled out because a vector does not promise one for destroying its elements. Use
// counts are not consulted, so pointers still on loan dangle afterwards.
TKVBCADColors::~TKVBCADColors() {
    FStdColor.reset();
    while (!FList.empty())
        FList.pop_back();
}

// Must run on an empty list, since the position becomes the palette index. The false flag keeps
// ReleaseIfUnused from erasing these entries, so later erases never shift them.
void TKVBCADColors::FillStandardColors() {
    for (const PaletteColor& c : kPalette)
        AddColor(RGBToColor(c.r, c.g, c.b), false);
}

std::int32_t TKVBCADColors::AddColor(std::unique_ptr<TKVBCADColor> entry) {
    // Checked before the list is touched, so a failed call leaves the registry as it was.
    if (!entry) throw EInvalidArgument(QStringLiteral("A colour registry entry is missing."));
    FList.push_back(std::move(entry));
    return Count() - 1;
}

std::int32_t TKVBCADColors::AddColor(TColor Color, bool RefCountDeletion) {
    auto entry = std::make_unique<TKVBCADColor>(this, RefCountDeletion);
    entry->FrontProperties().PXSetColor(Color);
    entry->BackProperties().PXSetColor(Color);
    return AddColor(std::move(entry));
}

// Searches from the front, so of equal colours the lowest index wins: red stands at 1 and 10 in
// the palette, and a match answers 1. On a hit the deletion flag passed in is ignored and the
// entry keeps its own. The use count is not raised; that takes a BeginUse.
std::int32_t TKVBCADColors::AddOrGetColor(TColor aColor, bool aRefCountDeletion) {
    for (std::int32_t i = 0; i < Count(); ++i)
        if (FList[size_t(i)]->FrontProperties().Emission().PXColor() == aColor) return i;
    return AddColor(aColor, aRefCountDeletion);
}

TKVBCADColor* TKVBCADColors::BeginUse(std::int32_t ColorIndex) {
    TKVBCADColor* entry =
        ColorIndex >= 0 && ColorIndex < Count() ? FList[size_t(ColorIndex)].get() : FStdColor.get();
    // The fallback entry is counted like any other. Giving back by pointer reaches this same entry
    // even if its index has moved in the meantime.
    ++entry->FRefCount;
    return entry;
}

void TKVBCADColors::EndUse(TKVBCADColor* entry) {
    if (!entry) return;
    // The release check runs even when the count was already 0, so giving back an entry that was
    // never lent frees it if its deletion flag is set. The caller must not use the pointer after
    // this.
    if (entry->FRefCount > 0) --entry->FRefCount;
    ReleaseIfUnused(entry);
}

void TKVBCADColors::EndUse(std::int32_t ColorIndex) {
    if (ColorIndex == -1)
        EndUse(FStdColor.get());
    else if (ColorIndex >= 0 && ColorIndex < Count())
        EndUse(FList[size_t(ColorIndex)].get());
}

void TKVBCADColors::ReleaseIfUnused(TKVBCADColor* entry) {
    // Reads the entry before looking for it in the list, so the pointer must still refer to a live
    // object.
    if (!entry || entry->FRefCount != 0 || !entry->FRefCountDeletion) return;
    const auto it =
        std::find_if(FList.begin(), FList.end(), [entry](const auto& e) { return e.get() == entry; });
    // An entry that belongs to another registry is not found and stays untouched. With 260
    // entries, erasing index 257 turns 258 into 257 and 259 into 258.
    if (it != FList.end()) FList.erase(it);
}

TColor TKVBCADColors::BlendColors(TColor aColor1, TColor aColor2, std::uint8_t aIntensity) {
    return RGBToColor(blendChannel(GetRValue(aColor1), GetRValue(aColor2), aIntensity),
                      blendChannel(GetGValue(aColor1), GetGValue(aColor2), aIntensity),
                      blendChannel(GetBValue(aColor1), GetBValue(aColor2), aIntensity));
}
