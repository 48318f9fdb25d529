#pragma once
// TfrmCustomRibbon: the base of forms that only carry a ribbon tab (rtMain) for a main window to merge. The
// actions of alMain reach ActButtonExecute. The gallery helpers fill and show the forms' galleries. Linking
// this unit installs the system's hand cursor as the kit's hand-point cursor.
#include "ui/CustomForm.h"
#include "ui/kit/ImageList.h"

namespace kit {
class ActionList;
class BarManager;
class GalleryBarItem;
class GalleryGroup;
class GalleryItem;
class Ribbon;
class RibbonTab;
} // namespace kit

namespace shell {

class TfrmCustomRibbon : public ui::TfrmCustom {
public:
    explicit TfrmCustomRibbon(QWidget* aOwner = nullptr);
    ~TfrmCustomRibbon() override;

    // A new group whose header shows the caption; the header is hidden for an empty caption.
    kit::GalleryGroup* AddGalleryGroup(kit::GalleryBarItem* aGalleryItem, const QString& aCaption);
    // A new item with the caption (also its hint), image index and description.
    kit::GalleryItem* AddGalleryItem(kit::GalleryGroup* aGroup, const QString& aCaption, int aImageIndex,
                                     const QString& aDescription);
    // The bar item shows its selected item: prefix + " " + caption (the caption alone without a prefix) and
    // the item's picture; without a selection its caption becomes its hint and it shows no image.
    void ShowGalleryItem(kit::GalleryBarItem* aBarItem, const QString& aPrefix);

    kit::BarManager* bmMain;
    kit::Ribbon* rbMain;
    kit::RibbonTab* rtMain;
    kit::ActionList* alMain;
    kit::ImageList il16{QSize(16, 16)};
    kit::ImageList il32{QSize(32, 32)};
};

} // namespace shell
