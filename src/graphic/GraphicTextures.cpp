/*
 * Computes the texture pictures of the materials from noise and simple waves. A material's name
 * selects the pattern and its size the edge length; MakePicture then passes Picture a row function
 * that fills one row of grey levels, which Picture rounds, tints and stores. Lattice values and
 * pore places come from fixed seeds, so equal pattern and size give an equal picture.
 * GraphicTextureImages relies on this to make each such pair once per call.
 */
#include "graphic/GraphicTextures.h"

#include "model/GraphicMaterials.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int DefaultSize = 64;

// Unsigned arithmetic wraps by definition, so a lattice point and seed give the same value on
// every run.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// The low 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
// reached.
float Unit(std::uint32_t h) {
    return float(h & 0xffffffu) / float(0x1000000);
}

// Value noise in 0..1 over a picture of aSize pixels, tileable: aCellsX × aCellsY lattice cells across it.
// Made a row at a time: the lattice rows are blended once per row, then each pixel blends two of them.
class ValueNoise {
public:
    ValueNoise(int aSize, int aCellsX, int aCellsY, std::uint32_t aSeed)
        : FSize(aSize), FCellsX(std::max(1, aCellsX)), FCellsY(std::max(1, aCellsY)),
          FLattice(std::size_t(FCellsX) * std::size_t(FCellsY)), FCell(std::size_t(aSize)),
          FWeight(std::size_t(aSize)), FRow(std::size_t(FCellsX) + 1) {
        for (int j = 0; j < FCellsY; ++j)
            for (int i = 0; i < FCellsX; ++i)
                FLattice[std::size_t(j) * std::size_t(FCellsX) + std::size_t(i)] =
                    Unit(Hash(std::uint32_t(i), std::uint32_t(j), aSeed));
        for (int x = 0; x < aSize; ++x) {
            // With 64 pixels and 8 cells, x = 63 gives f = 7.875: cell 7 and the smoothed weight
            // of 0.875, about 0.957. These depend on x alone, so they are worked out once for all
            // rows.
            const float f = float(x) * float(FCellsX) / float(aSize);
            FCell[std::size_t(x)] = int(f);
            FWeight[std::size_t(x)] = Smooth(f - float(int(f)));
        }
    }

    // Adds aAmount × the noise of row y to aRow.
    void AddRow(int y, float aAmount, float* aRow) {
        const float f = float(y) * float(FCellsY) / float(FSize);
        // The modulo makes the last lattice row blend into row 0, which lets the picture tile
        // vertically.
        const int j = int(f), j1 = (j + 1) % FCellsY;
        const float v = Smooth(f - float(j));
        const float* a = &FLattice[std::size_t(j) * std::size_t(FCellsX)];
        const float* b = &FLattice[std::size_t(j1) * std::size_t(FCellsX)];
        for (int i = 0; i < FCellsX; ++i)
            FRow[std::size_t(i)] = a[i] + (b[i] - a[i]) * v;
        // The extra entry lets the last cell read i + 1 without a modulo per pixel.
        FRow[std::size_t(FCellsX)] = FRow[0]; // wraps around
        for (int x = 0; x < FSize; ++x) {
            const std::size_t i = std::size_t(FCell[std::size_t(x)]);
            aRow[x] += aAmount * (FRow[i] + (FRow[i + 1] - FRow[i]) * FWeight[std::size_t(x)]);
        }
    }

private:
    // The slope is zero at t = 0 and t = 1, so neighbouring cells join without visible creases.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }

    int FSize, FCellsX, FCellsY;
    std::vector<float> FLattice;
    std::vector<int> FCell;
    std::vector<float> FWeight;
    // Scratch space that AddRow overwrites on each call, so one object must not serve two threads
    // at once.
    std::vector<float> FRow;
};

enum class TPattern { Concrete, BrushedSteel, Rebar, Thread, Machined };

int SizeOf(const TGraphicMaterial& aMaterial) {
    return aMaterial.TextureSize > 0 ? aMaterial.TextureSize : DefaultSize;
}

// Prefix matches let several materials share a pattern, and any name not listed falls back to
// Machined, so a textured material is never left without a pattern.
TPattern PatternOf(const QString& aName) {
    if (aName.startsWith(QLatin1String("Beton"))) return TPattern::Concrete;
    if (aName.startsWith(QLatin1String("Anbauteil"))) return TPattern::BrushedSteel;
    if (aName == QLatin1String("Bewehrung")) return TPattern::Rebar;
    if (aName == QLatin1String("Gewindestab")) return TPattern::Thread;
    return TPattern::Machined;
}

// An opaque square picture (the texture's own format) from grey levels made a row at a time by
// aRow(y, levels), the levels tinted by aTint (red, green, blue factors).
template <typename RowOfLevels> QImage Picture(int n, const std::array<float, 3>& aTint, RowOfLevels aRow) {
    // Tinting is done once per grey level, leaving four bytes to copy per pixel. With the brushed
    // steel tint, grey 200 becomes 194, 198, 206; the clamp catches bright levels whose factor
    // exceeds 1.
    std::array<std::array<uchar, 4>, 256> tinted{};
    for (int g = 0; g < 256; ++g)
        for (int c = 0; c < 3; ++c)
            tinted[std::size_t(g)][std::size_t(c)] =
                uchar(std::clamp(int(float(g) * aTint[std::size_t(c)] + 0.5f), 0, 255));
    for (auto& pixel : tinted)
        pixel[3] = 255;
    QImage image(n, n, QImage::Format_RGBA8888);
    std::vector<float> levels(static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        // Noise rows are added onto the buffer, so the previous row's levels must be cleared
        // first.
        std::fill(levels.begin(), levels.end(), 0.0f);
        aRow(y, levels.data());
        uchar* line = image.scanLine(y);
        for (int x = 0; x < n; ++x) {
            const int g = std::clamp(int(levels[std::size_t(x)] * 255.0f + 0.5f), 0, 255);
            std::memcpy(line + 4 * x, tinted[std::size_t(g)].data(), 4);
        }
    }
    return image;
}

// Darkens about aShare of the pixels (single-pixel pores), at places of a fixed sequence.
void Pores(QImage& aImage, double aShare, float aFactor) {
    const int n = aImage.width();
    // A share of 0.004 on a 64 pixel picture gives 16 pores (16.384 cut off). A place drawn twice
    // is darkened twice, so fewer distinct pixels may change.
    const int count = int(aShare * n * n);
    std::uint32_t state = 0x2545f491u;
    for (int k = 0; k < count; ++k) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are shifted out
        // before the modulo.
        const int x = int((state >> 8) % std::uint32_t(n));
        state = state * 1664525u + 1013904223u;
        const int y = int((state >> 8) % std::uint32_t(n));
        uchar* pixel = aImage.scanLine(y) + 4 * x;
        for (int c = 0; c < 3; ++c)
            pixel[c] = uchar(float(pixel[c]) * aFactor);
    }
}

QImage MakePicture(TPattern aPattern, int n) {
    constexpr float Pi = std::numbers::pi_v<float>;
    switch (aPattern) {
    case TPattern::Concrete: {
        // Cloudy grey cement with light aggregate grains and dark pores.
        ValueNoise coarse(n, 8, 8, 11), middle(n, 32, 32, 12), fine(n, n / 4, n / 4, 13);
        ValueNoise grains(n, n / 8, n / 8, 14);
        std::vector<float> grain(static_cast<std::size_t>(n));
        // Levels stay between 0.49 and 0.77 (0.49 + 0.11 + 0.066 + 0.044 + 0.06), so the clamp in
        // Picture cuts nothing off here.
        QImage image = Picture(n, {1.0f, 1.0f, 0.98f}, [&](int y, float* row) {
            coarse.AddRow(y, 0.11f, row);
            middle.AddRow(y, 0.066f, row);
            fine.AddRow(y, 0.044f, row);
            std::fill(grain.begin(), grain.end(), 0.0f);
            grains.AddRow(y, 1, grain.data());
            for (int x = 0; x < n; ++x)
                row[x] += 0.49f + (grain[std::size_t(x)] > 0.78f ? 0.06f : 0.0f);
        });
        Pores(image, 0.004, 0.65f);
        return image;
    }
    case TPattern::BrushedSteel: {
        // Streaks along x.
        ValueNoise streaks(n, 2, n / 2, 21), patches(n, 4, 4, 22);
        return Picture(n, {0.97f, 0.99f, 1.03f}, [&](int y, float* row) {
            streaks.AddRow(y, 0.12f, row);
            patches.AddRow(y, 0.06f, row);
            for (int x = 0; x < n; ++x)
                row[x] += 0.61f;
        });
    }
    case TPattern::Rebar: {
        // Dark steel with diagonal ribs (a whole number of ribs across the picture, so it tiles).
        const int period = std::max(4, n / 8);
        ValueNoise rust(n, 8, 8, 31);
        return Picture(n, {1.0f, 0.98f, 0.96f}, [&](int y, float* row) {
            rust.AddRow(y, 0.08f, row);
            for (int x = 0; x < n; ++x)
                row[x] += 0.46f + 0.10f * std::cos(2 * Pi * float((x + y) % period) / float(period));
        });
    }
    case TPattern::Thread: {
        // Thread turns across y, slightly slanted (one turn of lead over the picture's width).
        const float pitch = float(std::max(4, n / 8));
        return Picture(n, {0.98f, 0.99f, 1.02f}, [&](int y, float* row) {
            // The slant term grows to exactly one pitch at x = n, and the absolute sine repeats
            // after one pitch, so the left and right edges meet.
            for (int x = 0; x < n; ++x)
                row[x] =
                    0.50f + 0.25f * std::abs(std::sin(Pi * (float(y) + float(x) * pitch / float(n)) / pitch));
        });
    }
    case TPattern::Machined: {
        // The scratch cells are narrow in x and a quarter of the picture high, so these marks run
        // along y, across the direction of the brushed steel streaks.
        ValueNoise grain(n, 8, 8, 41), scratches(n, n / 2, 4, 42);
        return Picture(n, {0.98f, 0.99f, 1.02f}, [&](int y, float* row) {
            grain.AddRow(y, 0.08f, row);
            scratches.AddRow(y, 0.05f, row);
            for (int x = 0; x < n; ++x)
                row[x] += 0.615f;
        });
    }
    }
    return {};
}

} // namespace

QImage GraphicTextureImage(const TGraphicMaterial& aMaterial) {
    if (!aMaterial.HasTexture) return {};
    return MakePicture(PatternOf(aMaterial.Name), SizeOf(aMaterial));
}

std::vector<QImage> GraphicTextureImages(const std::vector<TGraphicMaterial>& aMaterials) {
    QHash<quint64, QImage> made;
    std::vector<QImage> result;
    result.reserve(aMaterials.size());
    for (const TGraphicMaterial& material : aMaterials) {
        if (!material.HasTexture) {
            // The null image keeps result indices equal to material indices, on which the material
            // library depends.
            result.emplace_back();
            continue;
        }
        // Pattern in the upper 32 bits, size in the lower: materials whose names select the same
        // pattern at the same size share one picture, and QImage's implicit sharing makes the
        // copies cheap.
        const quint64 key = (quint64(PatternOf(material.Name)) << 32) | quint64(SizeOf(material));
        auto it = made.find(key);
        if (it == made.end()) it = made.insert(key, GraphicTextureImage(material));
        result.push_back(*it);
    }
    return result;
}
