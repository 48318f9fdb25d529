#pragma once
// TKVBLinkLabel: a label that looks and behaves like a hyperlink. It shows the hand-point cursor; under the
// pointer an enabled label takes the hover colour and, with UnderlineOnHover, is underlined; leaving brings
// the colour and style from before back.
#include <QColor>
#include <QFont>
#include <QLabel>

namespace ui {

class TKVBLinkLabel : public QLabel {
public:
    explicit TKVBLinkLabel(QWidget* aOwner = nullptr);

    QColor HoverColor() const { return fHoverFontColor; }
    void SetHoverColor(const QColor& aColor) { fHoverFontColor = aColor; }
    bool UnderlineOnHover() const { return fUnderlineOnHover; }
    void SetUnderlineOnHover(bool aOn) { fUnderlineOnHover = aOn; }

    // The font colour and style as shown.
    QColor FontColor() const;
    void SetFontColor(const QColor& aColor);
    bool Hovered() const { return fHovered; }

    // The hover switch: nothing when unchanged.
    void SetHovered(bool aHovered);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TFontStyle {
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        bool StrikeOut = false;
    };
    TFontStyle FontStyle() const;
    void SetFontStyle(const TFontStyle& aStyle);

    QColor fNormalFontColor;
    QColor fHoverFontColor;
    TFontStyle fNormalFontStyle;
    bool fUnderlineOnHover = true;
    bool fHovered = false;
};

} // namespace ui
