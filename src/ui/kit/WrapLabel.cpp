/*
 * Answers height-for-width questions from a ring of four remembered measurements. Each question
 * first compares the label's present look with the stored one and drops all heights when they
 * differ. Changes that the look does not hold, such as a new font, arrive through changeEvent and
 * drop the heights as well.
 */
#include "ui/kit/WrapLabel.h"

#include <QEvent>

namespace kit {

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
}

WrapLabel::Look WrapLabel::look() const {
    return {text(),       contentsMargins(), margin(),      indent(),   alignment(),       textFormat(),
            frameWidth(), minimumSize(),     maximumSize(), wordWrap(), buddy() != nullptr};
}

void WrapLabel::forgetHeights() const {
    FHeights.fill(Height{});
}

int WrapLabel::heightForWidth(int width) const {
    // The look holds no pixmap, so with one set the height is asked afresh and not stored.
    if (!pixmap().isNull()) return QLabel::heightForWidth(width);
    Look now = look();
    if (!(now == FLook)) {
        FLook = std::move(now);
        forgetHeights();
    }
    for (const Height& known : FHeights)
        if (known.width == width) return known.height;
    // The slots are filled in turn, so a fifth width takes the place of the first.
    Height& measured = FHeights[FNext];
    FNext = (FNext + 1) % FHeights.size();
    measured = {width, QLabel::heightForWidth(width)};
    return measured.height;
}

void WrapLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
        forgetHeights();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace kit
