#pragma once
// A gallery bar item: named groups of items (tag, caption, description, hint, image index or a glyph of its
// own), one selected item, and a click handler that callers may detach while they change the gallery. The
// item itself shows a caption and a picture (an image index of the gallery's images, or a glyph).
#include "ui/kit/BarItems.h"

#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class GalleryGroup;

class GalleryItem {
public:
    explicit GalleryItem(GalleryGroup& group) : FGroup(group) {}

    GalleryGroup& group() const { return FGroup; }
    int tag = 0;
    QString caption;
    QString description;
    QString hint;
    int imageIndex = -1;
    // A picture of its own (shown in place of the image index when set) and its source size.
    QPixmap glyph;
    QSize glyphSourceSize;

private:
    GalleryGroup& FGroup;
};

class GalleryGroup {
public:
    GalleryGroup(const QString& name) : FName(name) {}

    QString name() const { return FName; }
    QString caption;
    bool headerVisible = true;

    GalleryItem* addItem();
    const std::vector<std::unique_ptr<GalleryItem>>& items() const { return FItems; }

private:
    QString FName;
    std::vector<std::unique_ptr<GalleryItem>> FItems;
};

class GalleryBarItem : public BarItem {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(GalleryItem& item)>;

    explicit GalleryBarItem(BarManager& manager) : BarItem(manager) {}

    GalleryGroup* addGroup(const QString& name = QString());
    const std::vector<std::unique_ptr<GalleryGroup>>& groups() const { return FGroups; }
    GalleryGroup* group(const QString& name) const;
    GalleryItem* findByTag(int tag) const;
    void clear();

    // The gallery's pictures for the items' image indexes (the manager's large images when not set).
    void setImages(const ImageList* images) { FImages = images; }
    const ImageList* images() const;

    GalleryItem* selectedItem() const { return FSelected; }
    // Selects without calling the click handler.
    void setSelectedItem(GalleryItem* item);
    // Selects the item and calls the click handler, as a user's click does.
    void clickItem(GalleryItem* item);
    // Installs the click handler (an empty one detaches it) and returns the one it replaced.
    ClickHandler setClickHandler(ClickHandler handler);

    // The bar item's own picture; a set glyph shows in place of the image index.
    void setGlyph(const QPixmap& glyph);
    QPixmap glyph() const { return FGlyph; }

    bool isLarge() const override { return true; }
    QWidget* createView(QWidget* parent) override;

private:
    std::vector<std::unique_ptr<GalleryGroup>> FGroups;
    const ImageList* FImages = nullptr;
    GalleryItem* FSelected = nullptr;
    ClickHandler FClick;
    QPixmap FGlyph;
};

} // namespace kit
