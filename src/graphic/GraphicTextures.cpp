#include "graphic/GraphicTextures.h"

#include "model/GraphicMaterials.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr int DefaultSize = 64;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

float Unit(std::uint32_t h) {
    return float(h & 0xffffffu) / float(0x1000000);
}

// Value noise in 0..1 over a picture of aSize pixels, tileable: aCellsX × aCellsY lattice cells across it.
class ValueNoise {
public:
    ValueNoise(int aSize, int aCellsX, int aCellsY, std::uint32_t aSeed)
        : FCellsX(aCellsX), FCellsY(aCellsY), FStepX(float(aCellsX) / float(aSize)),
          FStepY(float(aCellsY) / float(aSize)), FLattice(std::size_t(aCellsX) * std::size_t(aCellsY)) {
        for (int j = 0; j < aCellsY; ++j)
            for (int i = 0; i < aCellsX; ++i)
                FLattice[std::size_t(j) * std::size_t(aCellsX) + std::size_t(i)] =
                    Unit(Hash(std::uint32_t(i), std::uint32_t(j), aSeed));
    }

    float At(int x, int y) const {
        const float fx = float(x) * FStepX, fy = float(y) * FStepY;
        const int i = int(fx), j = int(fy);
        const float u = Smooth(fx - float(i)), v = Smooth(fy - float(j));
        const int i1 = (i + 1) % FCellsX, j1 = (j + 1) % FCellsY;
        const float a = Cell(i, j) + (Cell(i1, j) - Cell(i, j)) * u;
        const float b = Cell(i, j1) + (Cell(i1, j1) - Cell(i, j1)) * u;
        return a + (b - a) * v;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Cell(int i, int j) const {
        return FLattice[std::size_t(j) * std::size_t(FCellsX) + std::size_t(i)];
    }

    int FCellsX, FCellsY;
    float FStepX, FStepY;
    std::vector<float> FLattice;
};

enum class TPattern { Concrete, BrushedSteel, Rebar, Thread, Machined };

TPattern PatternOf(const QString& aName) {
    if (aName.startsWith(QLatin1String("Beton"))) return TPattern::Concrete;
    if (aName.startsWith(QLatin1String("Anbauteil"))) return TPattern::BrushedSteel;
    if (aName == QLatin1String("Bewehrung")) return TPattern::Rebar;
    if (aName == QLatin1String("Gewindestab")) return TPattern::Thread;
    return TPattern::Machined;
}

// Grey level and tint of one pattern; fills aImage (Format_RGB32, square).
template <typename Grey> void Fill(QImage& aImage, float aRed, float aGreen, float aBlue, Grey grey) {
    const int n = aImage.width();
    for (int y = 0; y < n; ++y) {
        auto* line = reinterpret_cast<QRgb*>(aImage.scanLine(y));
        for (int x = 0; x < n; ++x) {
            const float g = std::clamp(grey(x, y), 0.0f, 1.0f);
            auto channel = [g](float tint) { return std::clamp(int(g * tint * 255.0f + 0.5f), 0, 255); };
            line[x] = qRgb(channel(aRed), channel(aGreen), channel(aBlue));
        }
    }
}

QImage MakePicture(TPattern aPattern, int n) {
    QImage image(n, n, QImage::Format_RGB32);
    constexpr float Pi = std::numbers::pi_v<float>;
    switch (aPattern) {
    case TPattern::Concrete: {
        // Cloudy grey cement with light aggregate grains and dark pores.
        const ValueNoise coarse(n, 8, 8, 11), middle(n, 32, 32, 12),
            fine(n, std::max(1, n / 4), std::max(1, n / 4), 13);
        const ValueNoise grains(n, std::max(1, n / 8), std::max(1, n / 8), 14);
        Fill(image, 1.0f, 1.0f, 0.98f, [&](int x, int y) {
            const float cloud = 0.5f * coarse.At(x, y) + 0.3f * middle.At(x, y) + 0.2f * fine.At(x, y);
            float g = 0.60f + 0.22f * (cloud - 0.5f);
            if (grains.At(x, y) > 0.78f) g += 0.06f;
            if (Unit(Hash(std::uint32_t(x), std::uint32_t(y), 15)) < 0.004f) g -= 0.22f;
            return g;
        });
        break;
    }
    case TPattern::BrushedSteel: {
        // Streaks along x.
        const ValueNoise streaks(n, 2, std::max(1, n / 2), 21), patches(n, 4, 4, 22);
        Fill(image, 0.97f, 0.99f, 1.03f, [&](int x, int y) {
            return 0.70f + 0.12f * (streaks.At(x, y) - 0.5f) + 0.06f * (patches.At(x, y) - 0.5f);
        });
        break;
    }
    case TPattern::Rebar: {
        // Dark steel with diagonal ribs (a whole number of ribs across the picture, so it tiles).
        const float period = float(std::max(4, n / 8));
        const ValueNoise rust(n, 8, 8, 31);
        Fill(image, 1.0f, 0.98f, 0.96f, [&](int x, int y) {
            const float rib = std::cos(2 * Pi * float(x + y) / period);
            return 0.50f + 0.10f * rib + 0.08f * (rust.At(x, y) - 0.5f);
        });
        break;
    }
    case TPattern::Thread: {
        // Thread turns across y, slightly slanted (one turn of lead over the picture's width).
        const float pitch = float(std::max(4, n / 8));
        Fill(image, 0.98f, 0.99f, 1.02f, [&](int x, int y) {
            const float turn = std::abs(std::sin(Pi * (float(y) + float(x) * pitch / float(n)) / pitch));
            return 0.50f + 0.25f * turn;
        });
        break;
    }
    case TPattern::Machined: {
        const ValueNoise grain(n, 8, 8, 41), scratches(n, std::max(1, n / 2), 4, 42);
        Fill(image, 0.98f, 0.99f, 1.02f, [&](int x, int y) {
            return 0.68f + 0.08f * (grain.At(x, y) - 0.5f) + 0.05f * (scratches.At(x, y) - 0.5f);
        });
        break;
    }
    }
    return image;
}

} // namespace

QImage GraphicTextureImage(const TGraphicMaterial& aMaterial) {
    if (!aMaterial.HasTexture) return {};
    const int size = aMaterial.TextureSize > 0 ? aMaterial.TextureSize : DefaultSize;
    const TPattern pattern = PatternOf(aMaterial.Name);
    static QMutex mutex;
    static QHash<quint64, QImage> made;
    const quint64 key = (quint64(pattern) << 32) | quint64(size);
    const QMutexLocker lock(&mutex);
    auto it = made.find(key);
    if (it == made.end()) it = made.insert(key, MakePicture(pattern, size));
    return *it;
}
