/*
 * Converts Windows-style colour integers to float RGBA and back, and implements a colour object
 * that tells its owner about changes. Integers go through ColorToRGB first, so a system colour is
 * already plain RGB when it is split into channels. SetAsWinColor and Assign both store through
 * SetColor, which ends in NotifyChange.
 */
#include "cad/scene/GLColor.h"

#include "platform/DelphiRound.h"

#include <algorithm>

namespace {

// The Windows default system colours by COLOR_* index, as RGB.
constexpr TColor kSystemColors[] = {
    RGBToColor(200, 200, 200), RGBToColor(0, 0, 0),       RGBToColor(153, 180, 209),
    RGBToColor(191, 205, 219), RGBToColor(240, 240, 240), RGBToColor(255, 255, 255),
    RGBToColor(100, 100, 100), RGBToColor(0, 0, 0),       RGBToColor(0, 0, 0),
    RGBToColor(0, 0, 0),       RGBToColor(180, 180, 180), RGBToColor(244, 247, 252),
    RGBToColor(171, 171, 171), RGBToColor(0, 120, 215),   RGBToColor(255, 255, 255),
    RGBToColor(240, 240, 240), RGBToColor(160, 160, 160), RGBToColor(109, 109, 109),
    RGBToColor(0, 0, 0),       RGBToColor(0, 0, 0),       RGBToColor(255, 255, 255),
    RGBToColor(105, 105, 105), RGBToColor(227, 227, 227), RGBToColor(0, 0, 0),
    RGBToColor(255, 255, 225), RGBToColor(0, 0, 0),       RGBToColor(0, 102, 204),
    RGBToColor(185, 209, 234), RGBToColor(215, 228, 242), RGBToColor(51, 153, 255),
    RGBToColor(240, 240, 240),
};

// The clamp comes before the narrowing to int, so 2.0 gives 510 and then 255, and -0.1 gives 0. A
// half goes to the even neighbour: 0.5 gives 127.5 and then 128.
int channel(float v) {
    return int(std::clamp<std::int64_t>(platform::Round(double(v) * 255.0), 0, 255));
}

} // namespace

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    // clBtnFace carries 15 in its low byte and gives (240, 240, 240); an index above 30, the
    // table's last, gives black.
    const int index = color & 0xFF;
    return index < int(std::size(kSystemColors)) ? kSystemColors[index] : clBlack;
}

TVector4f ConvertWinColor(TColor color, float alpha) {
    const TColor rgb = ColorToRGB(color);
    return {float(GetRValue(rgb)) / 255.0f, float(GetGValue(rgb)) / 255.0f, float(GetBValue(rgb)) / 255.0f,
            alpha};
}

TColor ConvertColorVector(const TVector4f& color) {
    return RGBToColor(channel(color[0]), channel(color[1]), channel(color[2]));
}

TGLColor::TGLColor(TGLPersistent* AOwner) : TGLUpdateAbleObject(AOwner), FColor{0, 0, 0, 1} {}

TGLColor::TGLColor(TGLPersistent* AOwner, const TVector4f& color)
    : TGLUpdateAbleObject(AOwner), FColor(color) {}

void TGLColor::SetColor(const TVector4f& color) {
    FColor = color;
    NotifyChange(this);
}

void TGLColor::SetAsWinColor(TColor color) {
    SetColor(ConvertWinColor(color));
}

// Unlike SetColor, this stays silent when the value does not change.
void TGLColor::SetComponent(int index, float value) {
    if (FColor[index] == value) return;
    FColor[index] = value;
    NotifyChange(this);
}

void TGLColor::Assign(const TGLPersistent* Source) {
    if (auto* other = dynamic_cast<const TGLColor*>(Source)) {
        SetColor(other->FColor);
        return;
    }
    TGLUpdateAbleObject::Assign(Source);
}
