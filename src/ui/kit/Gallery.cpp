/*
 * Holds a gallery's groups and items and builds its tool button with a drop-down menu. The menu is
 * filled from the groups each time it opens; a triggered entry goes through clickItem(), which
 * selects the item and then calls the click handler. The button redraws itself on
 * appearanceChanged.
 */
#include "ui/kit/Gallery.h"

#include "ui/kit/ImageList.h"
#include "ui/kit/RetiredViews.h"

#include <QMenu>
#include <QToolButton>

namespace kit {

// Items are held by pointer, so the returned address stays valid while the group grows.
GalleryItem* GalleryGroup::addItem() {
    FItems.push_back(std::make_unique<GalleryItem>(*this));
    return FItems.back().get();
}

GalleryGroup* GalleryBarItem::addGroup(const QString& name) {
    FGroups.push_back(std::make_unique<GalleryGroup>(name));
    notify();
    return FGroups.back().get();
}

GalleryGroup* GalleryBarItem::group(const QString& name) const {
    for (const auto& group : FGroups)
        if (group->name() == name) return group.get();
    return nullptr;
}

GalleryItem* GalleryBarItem::findByTag(int tag) const {
    for (const auto& group : FGroups)
        for (const auto& item : group->items())
            if (item->tag == tag) return item.get();
    return nullptr;
}

void GalleryBarItem::clear() {
    // The selection points into the groups, so it is dropped before they are destroyed; item and
    // group pointers held by callers end here as well.
    FSelected = nullptr;
    FGroups.clear();
    notify();
}

const ImageList* GalleryBarItem::images() const {
    return FImages ? FImages : manager().largeImages();
}

void GalleryBarItem::setSelectedItem(GalleryItem* item) {
    FSelected = item;
    notify();
}

// The selection is set first, so the handler already sees the item as selectedItem(). Null clears
// the selection and calls no handler.
void GalleryBarItem::clickItem(GalleryItem* item) {
    setSelectedItem(item);
    if (item && FClick) FClick(*item);
}

GalleryBarItem::ClickHandler GalleryBarItem::setClickHandler(ClickHandler handler) {
    // After the swap the parameter holds the old handler, so a caller can detach with an empty one
    // and later put the returned one back.
    std::swap(FClick, handler);
    return handler;
}

void GalleryBarItem::setGlyph(const QPixmap& glyph) {
    FGlyph = glyph;
    notify();
}

namespace {

QIcon pictureOf(const ImageList* images, int index, const QPixmap& glyph) {
    if (!glyph.isNull()) return QIcon(glyph);
    return images ? images->icon(index) : QIcon();
}

} // namespace

QWidget* GalleryBarItem::createView(QWidget* parent) {
    auto* button = new DropDownButton(parent);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const auto& group : FGroups) {
            if (group->headerVisible && !group->caption.isEmpty()) menu->addSection(group->caption);
            for (const auto& item : group->items()) {
                QAction* entry =
                    menu->addAction(pictureOf(images(), item->imageIndex, item->glyph), item->caption);
                entry->setToolTip(item->hint);
                entry->setStatusTip(item->description);
                entry->setCheckable(true);
                entry->setChecked(item.get() == FSelected);
                GalleryItem* target = item.get();
                QObject::connect(entry, &QAction::triggered, this, [this, target] { clickItem(target); });
            }
        }
    });
    auto update = [this, button] {
        button->setIcon(pictureOf(images(), imageIndex(), FGlyph));
        button->setText(caption());
        button->setToolTip(hint());
        button->setEnabled(isEnabled());
        button->setVisible(isVisible());
    };
    update();
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(this, &BarItem::appearanceChanged, button, update);
    return button;
}

} // namespace kit
