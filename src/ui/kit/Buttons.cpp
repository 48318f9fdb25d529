#include "ui/kit/Buttons.h"

#include "ui/kit/Caption.h"

#include <QButtonGroup>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kit {

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

void RadioButton::setWordWrap(bool on) {
    if (FWordWrap == on) return;
    FWordWrap = on;
    // Wrapped, the button may be narrower than its one-line caption and taller than one line.
    QSizePolicy policy(on ? QSizePolicy::Preferred : QSizePolicy::Minimum,
                       on ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::RadioButton);
    policy.setHeightForWidth(on);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

int RadioButton::textWidthAt(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicatorAndMargins =
        style()->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(0, 0), this).width();
    return std::max(1, width - indicatorAndMargins);
}

QSize RadioButton::minimumSizeHint() const {
    if (!FWordWrap) return QRadioButton::minimumSizeHint();
    const QString caption = parseCaption(text()).plainText;
    int widest = 0;
    for (const QString& word : caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const int oneLine = QRadioButton::sizeHint().width();
    const int width = std::min(oneLine, oneLine - fontMetrics().horizontalAdvance(caption) + widest);
    return {width, QRadioButton::sizeHint().height()};
}

int RadioButton::heightForWidth(int width) const {
    if (!FWordWrap) return QRadioButton::heightForWidth(width);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect lines =
        fontMetrics().boundingRect(QRect(0, 0, textWidthAt(width), QWIDGETSIZE_MAX), kCaptionFlags, text());
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, lines.size(), this).height();
}

QRect RadioButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    contents.setWidth(std::min(contents.width(), textWidthAt(width())));
    return QStyle::visualRect(layoutDirection(), rect(), contents);
}

void RadioButton::paintEvent(QPaintEvent* event) {
    if (!FWordWrap) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
    const QRect caption = captionRect();
    painter.drawItemText(caption, kCaptionFlags, option.palette, isEnabled(), text(), QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = painter.boundingRect(caption, kCaptionFlags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool RadioButton::hitButton(const QPoint& position) const {
    // The click rectangle of the style is the one-line caption's.
    return FWordWrap ? rect().contains(position) : QRadioButton::hitButton(position);
}

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), Control(this), FGroup(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGroup->setExclusive(true);
    connect(FGroup, &QButtonGroup::idClicked, this, [this] {
        emit events()->clicked();
        userChanged();
    });
}

int RadioGroup::addItem(const QString& caption) {
    auto* button = new QRadioButton(caption, this);
    const int index = count();
    FGroup->addButton(button, index);
    FButtons.push_back(button);
    watch(button);
    layout()->addWidget(button);
    return index;
}

void RadioGroup::clear() {
    for (QRadioButton* button : FButtons) {
        FGroup->removeButton(button);
        delete button;
    }
    FButtons.clear();
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < count() ? FButtons[size_t(index)] : nullptr;
}

int RadioGroup::itemIndex() const {
    return FGroup->checkedId();
}

void RadioGroup::setItemIndexSilently(int index) {
    Silently silently(*this);
    if (QRadioButton* chosen = button(index)) {
        chosen->setChecked(true);
        return;
    }
    FGroup->setExclusive(false);
    for (QRadioButton* b : FButtons)
        b->setChecked(false);
    FGroup->setExclusive(true);
}

void RadioGroup::setItemIndexNotifying(int index) {
    setItemIndexSilently(index);
    emit events()->changed();
}

} // namespace kit
