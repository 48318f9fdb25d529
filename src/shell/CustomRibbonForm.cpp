/*
 * Sets up a form whose ribbon stays hidden and holds one tab, with the bar manager, the actions
 * and the image lists tied together in the constructor. The gallery helpers then work in sequence:
 * a group from AddGalleryGroup is passed to AddGalleryItem, and ShowGalleryItem copies the
 * selected item onto the bar item. A null group or bar item passes through these helpers without
 * effect, so calls can be chained unchecked.
 */
#include "shell/CustomRibbonForm.h"

#include "ui/CommonUtils.h"
#include "ui/HandCursor.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/Ribbon.h"

#include <QCoreApplication>

namespace {
void installHandCursorAtStart() {
    ui::InstallHandCursor();
}
} // namespace
// Runs while the QCoreApplication object is being constructed, not during static initialisation,
// when no application exists yet.
Q_COREAPP_STARTUP_FUNCTION(installHandCursorAtStart)

namespace shell {

// Members initialise in the order the header declares them: rbMain needs bmMain and rtMain needs
// rbMain, so keep that order there.
TfrmCustomRibbon::TfrmCustomRibbon(QWidget* aOwner)
    : ui::TfrmCustom(aOwner), bmMain(new kit::BarManager(this)), rbMain(new kit::Ribbon(*bmMain, this)),
      rtMain(rbMain->addTab(QStringLiteral("rtMain"))), alMain(new kit::ActionList(this)) {
    setObjectName(QStringLiteral("frmCustomRibbon"));
    rbMain->hide(); // the tab shows in the main window it is merged into
    bmMain->setImages(&il16, &il32);
    bmMain->setCustomizingPopupAllowed(false);
    alMain->setImages(&il16);
    // The call is virtual, so an action reaches the override of the derived form.
    alMain->setExecuteHandler([this](kit::Action& action) { ActButtonExecute(&action); });
}

TfrmCustomRibbon::~TfrmCustomRibbon() = default;

kit::GalleryGroup* TfrmCustomRibbon::AddGalleryGroup(kit::GalleryBarItem* aGalleryItem,
                                                     const QString& aCaption) {
    if (!aGalleryItem) return nullptr;
    kit::GalleryGroup* group = aGalleryItem->addGroup();
    group->caption = aCaption;
    group->headerVisible = !aCaption.isEmpty();
    return group;
}

kit::GalleryItem* TfrmCustomRibbon::AddGalleryItem(kit::GalleryGroup* aGroup, const QString& aCaption,
                                                   int aImageIndex, const QString& aDescription) {
    if (!aGroup) return nullptr;
    kit::GalleryItem* item = aGroup->addItem();
    item->caption = aCaption;
    item->description = aDescription;
    item->hint = aCaption;
    item->imageIndex = aImageIndex;
    return item;
}

void TfrmCustomRibbon::ShowGalleryItem(kit::GalleryBarItem* aBarItem, const QString& aPrefix) {
    if (!aBarItem) return;
    const kit::GalleryItem* selected = aBarItem->selectedItem();
    if (!selected) {
        aBarItem->setCaption(aBarItem->hint());
        aBarItem->setGlyph(QPixmap());
        aBarItem->setImageIndex(-1);
        return;
    }
    aBarItem->setCaption(aPrefix.isEmpty() ? selected->caption
                                           : aPrefix + QLatin1Char(' ') + selected->caption);
    if (!selected->glyph.isNull()) {
        const int side = ui::TCommonUtils::GetResolution(32);
        // The picture is fitted into a square without distortion: with a side of 32, a 64x16 glyph
        // becomes 32x8.
        aBarItem->setGlyph(selected->glyph.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        // Clears the picture of the item shown before, which would otherwise stay beside the new
        // caption.
        aBarItem->setGlyph(QPixmap());
    }
    aBarItem->setImageIndex(selected->imageIndex);
}

} // namespace shell
