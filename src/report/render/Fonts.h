#pragma once
// The fonts of the reports. "MetaPro-Normal" and "MetaPro-Bold" (a narrow sans the layout's cell widths are
// made for) are Liberation Sans and Liberation Sans Bold (they hold U+0387, ψ, ϕ, Φ, Δ, ≤, ≥, √, ∞, ², æ, ø,
// å, "–"); "SimSun" is a CJK font when fontconfig has one, else DejaVu Sans; Arial, Helvetica and Tahoma are
// Liberation Sans, Times New Roman is Liberation Serif, Courier New is Liberation Mono (their metric
// stand-ins); any other name is DejaVu Sans. A character a face lacks (U+2055 in Liberation Sans) is drawn
// from DejaVu Sans.
#include <QFont>
#include <QString>

namespace report::render {

struct ResolvedFont {
    QString family;
    bool bold = false; // the name itself asks for bold ("MetaPro-Bold")
};

ResolvedFont resolveFont(const QString& reportFontName);

// The font to lay out and draw with: outline, unhinted (so its metrics scale with the resolution).
QFont makeFont(const QString& reportFontName, double sizePt, bool bold, bool italic);

} // namespace report::render
