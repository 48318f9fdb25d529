#pragma once
// Windows-style colour values (TColor: 0x00BBGGRR, or a system colour with the high bit set) and their
// conversion to RGBA floats: the one colour helper of the scene layer and of every user of colours.
// TGLColor is the scene graph's colour object with owner notification.
#include "cad/scene/GLPersistent.h"
#include "cad/scene/GLVectorTypes.h"

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clSystemColor = TColor(0xFF000000u);
// System colour codes carry the Windows COLOR_* index in the low byte.
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;

constexpr TColor RGBToColor(int r, int g, int b) {
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
    return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}

// A system colour (negative value) resolved through the fixed system-colour table; other values unchanged.
TColor ColorToRGB(TColor color);
// RGBA of a colour (system colours resolved), each channel / 255, with the given alpha.
TVector4f ConvertWinColor(TColor color, float alpha = 1.0f);
// The colour RGB(255 x red, 255 x green, 255 x blue), each rounded to the nearest integer, halves to even
// and clamped to 0..255; alpha is ignored.
TColor ConvertColorVector(const TVector4f& color);

class TGLColor : public TGLUpdateAbleObject {
public:
    explicit TGLColor(TGLPersistent* AOwner = nullptr);
    TGLColor(TGLPersistent* AOwner, const TVector4f& color);

    const TVector4f& Color() const { return FColor; }
    void SetColor(const TVector4f& color);
    // Sets the components without notification.
    void Initialize(const TVector4f& color) { FColor = color; }
    TColor AsWinColor() const { return ConvertColorVector(FColor); }
    void SetAsWinColor(TColor color);
    float Red() const { return FColor[0]; }
    float Green() const { return FColor[1]; }
    float Blue() const { return FColor[2]; }
    float Alpha() const { return FColor[3]; }
    void SetRed(float v) { SetComponent(0, v); }
    void SetGreen(float v) { SetComponent(1, v); }
    void SetBlue(float v) { SetComponent(2, v); }
    void SetAlpha(float v) { SetComponent(3, v); }
    const float* AsAddress() const { return FColor.data(); }

    void Assign(const TGLPersistent* Source) override;

private:
    void SetComponent(int index, float value);
    TVector4f FColor;
};
