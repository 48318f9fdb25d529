#pragma once
// Country flags drawn in code (stripes, a cross or a field with a mark) for the design codes and the
// user-interface languages.
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace ui {

enum class Flag {
    Europe,
    USA,
    Canada,
    HongKong,
    Australia,
    Switzerland,
    Germany,
    UK,
    France,
    Italy,
    Czechia,
    Poland,
    China,
    Denmark,
    Netherlands,
    Romania,
    Finland,
    Korea,
};

// The flag at its own size, 20 × 14 pixels.
QImage drawFlag(Flag aFlag);
// The flag fitted into a picture of aSize, centred on a transparent ground, with a thin outline.
QPixmap flagPicture(Flag aFlag, QSize aSize);

} // namespace ui
