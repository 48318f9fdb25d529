/*
 * Arranges caption-and-control rows in nested box layouts and pushes one look down the tree. A
 * LayoutControl holds a vertical root group; groups make their child groups and items as Qt
 * children, so parentage frees them and also lets an item find its group. An item whose caption
 * changes asks that group to line the captions up again, and applying a look ends with the same
 * step because fonts change label widths. The natural-size queries drop the cached size hints
 * throughout the tree before they measure.
 */
#include "ui/kit/LayoutControl.h"

#include "ui/kit/Caption.h"
#include "ui/kit/WinColor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace kit {

namespace {

// Whether HTML shows the text as written: it joins white space into single blanks.
bool readsTheSameAsHtml(const QString& text) {
    if (text.startsWith(u' ') || text.endsWith(u' ') || text.contains(QStringLiteral("  "))) return false;
    // Tabs, line breaks and non-breaking blanks count as space here too, so a text with one of
    // them is handled as rich text.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() && c != u' '; });
}

// Size hints of nested layouts are cached; a hidden item must count at once, also before the first show.
void invalidateLayouts(QLayout* layout) {
    // Works from the inside out: nested layouts and the layouts of contained widgets lose their
    // cached hints before the layout around them does, so the next size hint is computed from
    // fresh ones.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* nested = item->layout()) invalidateLayouts(nested);
        if (QWidget* widget = item->widget(); widget && widget->layout()) {
            invalidateLayouts(widget->layout());
            widget->updateGeometry();
        }
        item->invalidate();
    }
    layout->invalidate();
}

} // namespace

LayoutLook layoutLook(LayoutLookPreset preset) {
    // The cases override only what differs from the defaults. With lfMain the root offsets become
    // 4 and the control offsets stay 6; lfPrintPreview and lfImprint return the defaults
    // unchanged.
    LayoutLook look;
    switch (preset) {
    case lfInput:
        look.groupColor = Qt::white;
        look.rootOffsetX = look.rootOffsetY = 0;
        break;
    case lfForm:
        look.groupColor = Qt::white;
        look.rootOffsetX = look.rootOffsetY = 10;
        break;
    case lfMain:
        look.rootOffsetX = look.rootOffsetY = 4;
        break;
    case lfPlausibility:
    case lfGraphic:
        look.rootOffsetX = look.rootOffsetY = 0;
        break;
    case lfRecentFiles:
        look.rootOffsetX = look.rootOffsetY = 0;
        look.controlOffsetX = look.controlOffsetY = 0;
        break;
    case lfPrintPreview:
    case lfImprint:
        break;
    case lfRedCaption:
    case lfBlueCaption:
    case lfGreenCaption:
        look.captionColor = winColor(preset == lfRedCaption    ? kWinRed
                                     : preset == lfBlueCaption ? kWinBlue
                                                               : kWinGreen);
        look.controlBorderColor = QColor(0xc0, 0xc0, 0xc0);
        break;
    case lfBoldCaption:
        look.captionBold = true;
        break;
    }
    return look;
}

// The pointer goes into the map itself. Adding other looks does not move it, while adding the same
// name again changes the look it points to. Null means the name is unknown.
const LayoutLook* LayoutLookList::find(const QString& name) const {
    const auto it = FLooks.find(name);
    return it == FLooks.end() ? nullptr : &it->second;
}

LayoutItem::LayoutItem(const QString& caption, QWidget* control, QWidget* parent)
    : QWidget(parent), FControl(control), FLabel(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FLabel);
    // The item becomes the control's parent and so deletes it with itself. Stretch 1 gives the
    // control the width the caption leaves.
    if (control) {
        control->setParent(this);
        row->addWidget(control, 1);
    }
    setCaption(caption);
}

void LayoutItem::setCaption(const QString& caption) {
    FCaption = caption;
    const Caption parsed = parseCaption(caption);
    // A caption without markup is shown as plain text: a rich-text label keeps a text document of its own.
    const bool plain = parsed.richText == parsed.plainText && readsTheSameAsHtml(parsed.plainText);
    FLabel->setTextFormat(plain ? Qt::PlainText : Qt::RichText);
    FLabel->setText(plain ? parsed.plainText : parsed.richText);
    // The shortcut belongs to one caption's access key, so it goes with the old caption. The
    // pointer is cleared because the new caption may have no key, and the next call would then
    // delete the same object twice.
    delete FShortcut;
    FShortcut = nullptr;
    if (FControl && !parsed.accessKey.isNull()) {
        FShortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + parsed.accessKey), this);
        // The control is the connection's context object, so the connection ends with the control
        // and the captured pointer is not used after that.
        QObject::connect(FShortcut, &QShortcut::activated, FControl,
                         [control = FControl] { control->setFocus(Qt::ShortcutFocusReason); });
    }
    // Both conditions count, so a caption set while captions are switched off stays hidden until
    // setCaptionVisible(true).
    FLabel->setVisible(FCaptionVisible && !caption.isEmpty());
    if (auto* group = dynamic_cast<LayoutGroup*>(parentWidget())) group->alignCaptions();
}

void LayoutItem::setCaptionVisible(bool visible) {
    FCaptionVisible = visible;
    FLabel->setVisible(visible && !FCaption.isEmpty());
    if (auto* group = dynamic_cast<LayoutGroup*>(parentWidget())) group->alignCaptions();
}

void LayoutItem::applyLook(const LayoutLook& look) {
    QPalette palette = FLabel->palette();
    // Without a caption colour the item's own text colour is put back, so a plain look applied
    // after a red one undoes the red; the font's bold flag below is likewise set either way.
    palette.setColor(QPalette::WindowText, look.captionColor.isValid()
                                               ? look.captionColor
                                               : QWidget::palette().color(QPalette::WindowText));
    FLabel->setPalette(palette);
    QFont font = FLabel->font();
    font.setBold(look.captionBold);
    FLabel->setFont(font);
    // The horizontal control offset serves here as the gap between the caption and its control.
    if (auto* row = qobject_cast<QBoxLayout*>(layout())) row->setSpacing(look.controlOffsetX);
    if (FControl && look.controlBorderColor.isValid() && !FControl->inherits("QAbstractButton"))
        FControl->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(look.controlBorderColor.name()));
}

LayoutGroup::LayoutGroup(const QString& name, Orientation orientation, QWidget* parent)
    : QWidget(parent), FOrientation(orientation) {
    setObjectName(name);
    // Two layouts are nested: the outer one takes the optional caption and the body, the body
    // takes the items. The root offsets are margins of the outer one and so enclose the caption as
    // well.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FBody = new QBoxLayout(orientation == Orientation::Horizontal ? QBoxLayout::LeftToRight
                                                                  : QBoxLayout::TopToBottom);
    FBody->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(FBody);
    // Items of a vertical group stand at its top; only embedded pages take the height left over.
    if (orientation == Orientation::Vertical) FBody->addStretch(0);
}

// A vertical group ends in a stretch that must stay last, so a widget goes in just before it: with
// two items and the stretch the count is 3 and the new widget gets index 2. A horizontal group has
// no such stretch and appends.
void LayoutGroup::insert(QWidget* widget, int stretch) {
    FBody->insertWidget(FOrientation == Orientation::Vertical ? FBody->count() - 1 : FBody->count(), widget,
                        stretch);
}

LayoutGroup* LayoutGroup::addGroup(const QString& name, Orientation orientation) {
    auto* group = new LayoutGroup(name, orientation, this);
    insert(group, 0);
    return group;
}

LayoutItem* LayoutGroup::addItem(const QString& caption, QWidget* control, const QString& name) {
    auto* item = new LayoutItem(caption, control, this);
    item->setObjectName(name);
    insert(item, 0);
    // The item's constructor already asked for an alignment, but it was not in the layout then;
    // only now is its caption measured with the others.
    alignCaptions();
    return item;
}

LayoutItem* LayoutGroup::addHeading(const QString& caption, const QString& name) {
    return addItem(caption, nullptr, name);
}

LayoutItem* LayoutGroup::addPage(QWidget* page, const QString& name) {
    auto* item = new LayoutItem(QString(), page, this);
    item->setObjectName(name);
    item->setCaptionVisible(false);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretch 1 against the trailing stretch's 0 is what gives the page the spare height of a
    // vertical group.
    insert(item, 1);
    return item;
}

void LayoutGroup::addStretch() {
    // In a vertical group the new stretch also goes before the trailing one, which keeps that one
    // last as insert() expects. Index -1 appends.
    FBody->insertStretch(FOrientation == Orientation::Vertical ? FBody->count() - 1 : -1, 1);
}

void LayoutGroup::setCaption(const QString& caption) {
    // The label is made with the first caption and kept from then on; index 0 places it above the
    // body.
    if (!FCaption) {
        FCaption = new QLabel(this);
        FCaption->setTextFormat(Qt::RichText);
        QFont font = FCaption->font();
        font.setBold(true);
        FCaption->setFont(font);
        static_cast<QBoxLayout*>(layout())->insertWidget(0, FCaption);
    }
    FCaption->setText(parseCaption(caption).richText);
    FCaption->setVisible(!caption.isEmpty());
}

// Takes two passes: the first finds the widest caption, the second gives that width to the
// captions it measured, so hints of 40, 72 and 55 all end at 72. Headings, pages and items with a
// hidden or empty caption are left out. The test reads the caption flag and not the widget's
// visibility, so it works before the first show, and an item hidden as a whole still counts.
void LayoutGroup::alignCaptions() {
    if (FOrientation != Orientation::Vertical) return;
    int width = 0;
    std::vector<LayoutItem*> items;
    for (int i = 0; i < FBody->count(); ++i) {
        // A stretch has no widget; the cast of null gives null and the entry is skipped.
        auto* item = dynamic_cast<LayoutItem*>(FBody->itemAt(i)->widget());
        if (!item || !item->control() || item->isCaptionVisible() == false || item->caption().isEmpty())
            continue;
        item->captionLabel()->setMinimumWidth(0);
        width = std::max(width, item->captionLabel()->sizeHint().width());
        items.push_back(item);
    }
    for (LayoutItem* item : items)
        item->captionLabel()->setMinimumWidth(width);
}

void LayoutGroup::applyLook(const LayoutLook& look, bool root) {
    // An invalid colour leaves the palette and the fill as they are.
    if (look.groupColor.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, look.groupColor);
        setPalette(palette);
        setAutoFillBackground(true);
    }
    // Only the root gets margins; with them on nested groups too, the content would be indented
    // further at each level.
    if (root)
        layout()->setContentsMargins(look.rootOffsetX, look.rootOffsetY, look.rootOffsetX, look.rootOffsetY);
    FBody->setSpacing(FOrientation == Orientation::Horizontal ? look.controlOffsetX : look.controlOffsetY);
    for (int i = 0; i < FBody->count(); ++i) {
        QWidget* child = FBody->itemAt(i)->widget();
        if (auto* group = dynamic_cast<LayoutGroup*>(child)) group->applyLook(look, false);
        if (auto* item = dynamic_cast<LayoutItem*>(child)) item->applyLook(look);
    }
    // Comes after the items have their new fonts, since a bold caption is wider than the one
    // measured before.
    alignCaptions();
}

LayoutControl::LayoutControl(QWidget* parent)
    : QWidget(parent),
      FRoot(new LayoutGroup(QStringLiteral("lgMain"), LayoutGroup::Orientation::Vertical, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FRoot);
    setLook(LayoutLook());
}

LayoutGroup* LayoutControl::group(const QString& name) const {
    // findChild() searches descendants only, so the root is compared first.
    if (FRoot->objectName() == name) return FRoot;
    return FRoot->findChild<LayoutGroup*>(name);
}

LayoutItem* LayoutControl::item(const QString& name) const {
    return FRoot->findChild<LayoutItem*>(name);
}

void LayoutControl::beginUpdate() {
    if (FUpdates++ == 0) setUpdatesEnabled(false);
}

void LayoutControl::endUpdate() {
    // An endUpdate() without a beginUpdate() is ignored, which keeps the counter from going below
    // zero. After two begins the first end takes it from 2 to 1 and returns; the second reaches 0
    // and goes on.
    if (FUpdates == 0 || --FUpdates > 0) return;
    setUpdatesEnabled(true);
    if (layout() && (!FLayOutWhenShown || isVisible())) layout()->activate();
    update();
}

// The look reaches the groups and items that exist at the time of the call. Content added later
// gets it with the next setLook().
void LayoutControl::setLook(const LayoutLook& look) {
    FLook = look;
    FRoot->applyLook(look, true);
}

QSize LayoutGroup::naturalSize() const {
    invalidateLayouts(layout());
    return layout()->sizeHint();
}

QSize LayoutControl::naturalSize() const {
    invalidateLayouts(layout());
    return layout()->sizeHint();
}

int LayoutControl::naturalHeight(int width) const {
    invalidateLayouts(layout());
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                         : layout()->sizeHint().height();
}

void LayoutControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize while hidden does not count as laid out on screen. Once set, the flag is not
    // cleared again.
    if (isVisible()) FLaidOut = true;
}

void LayoutControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FLaidOut = true;
}

} // namespace kit
