#pragma once

#include <QLabel>

#include <array>

namespace kit {

// A word-wrapped label that remembers the heights it gave for its last few widths. QLabel lays its text out
// again for every heightForWidth, and one layout pass asks for the same two or three widths several times.
class WrapLabel : public QLabel {
public:
    explicit WrapLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What QLabel's height for a width depends on besides the font, style and layout direction, whose changes
    // clear the heights.
    struct Look {
        QString text;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        int frameWidth = 0;
        QSize minimumSize;
        QSize maximumSize;
        bool wordWrap = false;
        bool hasBuddy = false;
        bool operator==(const Look&) const = default;
    };
    struct Height {
        int width = -1;
        int height = 0;
    };
    Look look() const;
    void forgetHeights() const;

    mutable Look FLook;
    mutable std::array<Height, 4> FHeights;
    mutable std::size_t FNext = 0;
};

} // namespace kit
