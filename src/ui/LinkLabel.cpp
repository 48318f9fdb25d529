/*
 * Swaps a label's font colour, and optionally its underline, while the pointer is over it. The
 * enter and leave events both go through SetHovered, which saves the current look on entering and
 * puts it back on leaving. The colour lives in the label's palette and the style in its QFont, so
 * what is shown is read back from there.
 */
#include "ui/LinkLabel.h"

#include "ui/kit/Cursors.h"

#include <QEnterEvent>

namespace ui {

TKVBLinkLabel::TKVBLinkLabel(QWidget* aOwner) : QLabel(aOwner) {
    setCursor(kit::cursorForId(kit::crHandPoint));
    SetFontColor(QColor(0, 102, 204));
    fHoverFontColor = QColor(51, 153, 255);
    // Gives a leave something to restore even when no enter has saved a look yet.
    fNormalFontColor = FontColor();
    fNormalFontStyle = FontStyle();
}

QColor TKVBLinkLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TKVBLinkLabel::SetFontColor(const QColor& aColor) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, aColor);
    setPalette(p);
}

TKVBLinkLabel::TFontStyle TKVBLinkLabel::FontStyle() const {
    const QFont f = font();
    return {f.bold(), f.italic(), f.underline(), f.strikeOut()};
}

void TKVBLinkLabel::SetFontStyle(const TFontStyle& aStyle) {
    QFont f = font();
    f.setBold(aStyle.Bold);
    f.setItalic(aStyle.Italic);
    f.setUnderline(aStyle.Underline);
    f.setStrikeOut(aStyle.StrikeOut);
    setFont(f);
}

void TKVBLinkLabel::SetHovered(bool aHovered) {
    // A second enter in a row would otherwise save the hover colour as the normal one.
    if (aHovered == fHovered) return;
    fHovered = aHovered;
    if (!isEnabled()) return;
    if (aHovered) {
        fNormalFontColor = FontColor();
        fNormalFontStyle = FontStyle();
        SetFontColor(fHoverFontColor);
        if (fUnderlineOnHover) {
            TFontStyle underlined = fNormalFontStyle;
            underlined.Underline = true;
            SetFontStyle(underlined);
        }
    } else {
        SetFontColor(fNormalFontColor);
        if (fUnderlineOnHover) SetFontStyle(fNormalFontStyle);
    }
}

void TKVBLinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    SetHovered(true);
}

void TKVBLinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetHovered(false);
}

} // namespace ui
