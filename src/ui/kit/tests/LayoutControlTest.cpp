/*
 * Checks the layout control and the image list, mostly without showing a window. Items and groups
 * are added to a control's root, and the tests then compare natural sizes, caption labels and
 * rendered pixels. Captions go in as markup and come back from the label as rich or plain text, so
 * both forms are compared. The image list tests record which pictures get drawn and when.
 */
#include "ui/kit/LayoutControl.h"
#include "ui/kit/Caption.h"
#include "ui/kit/ImageList.h"
#include "ui/kit/LineEdits.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include <vector>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Passing the label's text through a document removes tags and resolves entities, so
// `c<sub>11</sub>` gives c11.
QString shownText(const QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

} // namespace

TEST(LayoutControl, HiddenItemsTakeNoRoomAndGroupsAreFoundByName) {
    LayoutControl lc;
    LayoutGroup* group = lc.root()->addGroup(QStringLiteral("lgEdges"), LayoutGroup::Orientation::Vertical);
    group->addItem(QStringLiteral("c[sub]1[/sub]"), new NumericEdit, QStringLiteral("liC1"));
    LayoutItem* second =
        group->addItem(QStringLiteral("c[sub]2[/sub]"), new NumericEdit, QStringLiteral("liC2"));
    EXPECT_EQ(lc.group(QStringLiteral("lgEdges")), group);
    EXPECT_EQ(lc.item(QStringLiteral("liC2")), second);
    EXPECT_EQ(lc.group(QStringLiteral("lgMain")), lc.root());

    // Both heights are taken while the two items are visible, as the reference for hiding the
    // second and for showing it again.
    const int both = group->naturalSize().height();
    const int naturalBoth = lc.naturalHeight();
    second->setVisible(false);
    EXPECT_LT(group->naturalSize().height(), both);
    EXPECT_LT(lc.naturalHeight(), naturalBoth);
    second->setVisible(true);
    EXPECT_EQ(group->naturalSize().height(), both);
    // Natural sizes are computed without a layout pass: the control was never shown, so it does
    // not count as laid out.
    EXPECT_FALSE(lc.laidOut());
}

TEST(LayoutControl, CaptionsRenderMarkupAndCanBeHidden) {
    LayoutControl lc;
    LayoutItem* item = lc.root()->addItem(QStringLiteral("c[sub]11[/sub]"), new NumericEdit);
    EXPECT_TRUE(item->captionLabel()->text().contains(QStringLiteral("<sub>11</sub>")));
    EXPECT_EQ(shownText(item->captionLabel()), QStringLiteral("c11"));

    LayoutItem* heading = lc.root()->addHeading(QStringLiteral("A && B"));
    EXPECT_EQ(shownText(heading->captionLabel()), QStringLiteral("A & B"));
    EXPECT_EQ(heading->control(), nullptr);

    item->setCaptionVisible(false);
    EXPECT_TRUE(item->captionLabel()->isHidden());
    item->setEnabled(false);
    EXPECT_FALSE(item->control()->isEnabled());
}

// Captions without markup are shown as plain text: they must look as their rich text does, white space too.
TEST(LayoutControl, CaptionsLookAsTheirRichText) {
    // The samples cover leading, doubled, tab and newline white space, a character that HTML must
    // escape, an access key and real markup.
    for (const char* caption : {"Length", "Width b (mm):", " leading", "two  blanks", "tab\there",
                                "line\nbreak", "x < y", "&Access", "c[sub]11[/sub]"}) {
        SCOPED_TRACE(caption);
        const QString text = QString::fromUtf8(caption);
        LayoutControl lc;
        QLabel* shown = lc.root()->addItem(text, new NumericEdit)->captionLabel();
        QLabel* rich = lc.root()->addItem(text, new NumericEdit)->captionLabel();
        rich->setTextFormat(Qt::RichText);
        rich->setText(parseCaption(text).richText);
        EXPECT_EQ(shown->sizeHint(), rich->sizeHint());
        // Both labels get the same size, at least 200 by 30, so that a difference in alignment
        // inside spare room shows up too.
        const QSize size = shown->sizeHint().expandedTo(QSize(200, 30));
        shown->resize(size);
        rich->resize(size);
        EXPECT_TRUE(shown->grab().toImage() == rich->grab().toImage());
    }
}

TEST(LayoutControl, SubscriptIsDrawnLowerThanTheBaseText) {
    QLabel label;
    label.setTextFormat(Qt::RichText);
    label.setText(QStringLiteral("<span style='font-size:40px'>c<sub>11</sub></span>"));
    label.setStyleSheet(QStringLiteral("background: white; color: black"));
    label.adjustSize();
    const QImage image = label.grab().toImage();
    // The lowest dark row of the left half (the "c") lies above the lowest dark row of the right half ("11").
    auto lowestDark = [&](int from, int to) {
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = from; x < to; ++x)
                if (qGray(image.pixel(x, y)) < 128) return y;
        return -1;
    };
    // The dividing column is at a third of the width, since one letter stands before two digits.
    // Rows count downwards, so the lower subscript gives the larger row number.
    const int half = image.width() / 3;
    EXPECT_LT(lowestDark(0, half), lowestDark(half, image.width()));
}

TEST(LayoutControl, NamedLooksSetOffsetsColoursAndCaptionFonts) {
    EXPECT_EQ(layoutLook(lfInput).rootOffsetX, 0);
    EXPECT_EQ(layoutLook(lfInput).groupColor, QColor(Qt::white));
    EXPECT_EQ(layoutLook(lfMain).rootOffsetY, 4);
    EXPECT_EQ(layoutLook(lfRecentFiles).controlOffsetX, 0);
    EXPECT_EQ(layoutLook(lfRedCaption).captionColor, QColor(255, 0, 0));
    EXPECT_EQ(layoutLook(lfBlueCaption).captionColor, QColor(0, 0, 255));
    EXPECT_EQ(layoutLook(lfGreenCaption).captionColor, QColor(0, 128, 0)); // the palette's green, not lime
    EXPECT_TRUE(layoutLook(lfBoldCaption).captionBold);

    LayoutControl lc;
    LayoutItem* item = lc.root()->addItem(QStringLiteral("Bold"), new NumericEdit);
    lc.setLook(layoutLook(lfBoldCaption));
    EXPECT_TRUE(item->captionLabel()->font().bold());
    // The same item under a look with root offset 0 gives the base width; the form below must be
    // wider by its offset of 10 on the left and on the right, 20 in all.
    const int tight = [] {
        LayoutControl other;
        other.root()->addItem(QStringLiteral("Bold"), new NumericEdit);
        other.setLook(layoutLook(lfInput));
        return other.naturalWidth();
    }();
    LayoutControl form;
    form.root()->addItem(QStringLiteral("Bold"), new NumericEdit);
    form.setLook(layoutLook(lfForm));
    EXPECT_EQ(form.naturalWidth(), tight + 2 * 10) << "root offsets 10 on both sides against 0";

    LayoutLookList list;
    list.add(QStringLiteral("lfInput"), layoutLook(lfInput));
    ASSERT_NE(list.find(QStringLiteral("lfInput")), nullptr);
    EXPECT_EQ(list.find(QStringLiteral("lfOther")), nullptr);
}

TEST(ImageList, FixedIndexesOfTheRecentFilesList) {
    const ImageList& images = recentFilesImages();
    ASSERT_EQ(images.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(images.picture(i).isNull());
    // Valid indexes run from 0 to 3, and one past the end answers with a null picture instead of
    // failing.
    EXPECT_TRUE(images.picture(4).isNull());
    EXPECT_NE(images.picture(2).toImage(), images.picture(3).toImage());
}

// Pictures drawn on first use sit at their indexes among added ones, each drawn once, at the list's size.
TEST(ImageList, DrawnPicturesAreMadeOnceWhenFirstAskedFor) {
    ImageList images(QSize(20, 20));
    images.add(QPixmap(10, 10));
    std::vector<int> drawn;
    // The callback gets the number within its own batch, not the list index: after the one added
    // picture, drawings 0, 1 and 2 stand at indexes 1, 2 and 3.
    images.addDrawn(3, [&](int k, QSize size) {
        drawn.push_back(k);
        // Drawing 2 ignores the requested size: 40 by 20 has to fit into 20 by 20, which halves it
        // to 20 by 10.
        QPixmap picture(k == 2 ? QSize(40, 20) : size);
        picture.fill(QColor(k * 100, 0, 0));
        return picture;
    });
    images.add(QPixmap());
    ASSERT_EQ(images.count(), 5);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(images.picture(0).size(), QSize(20, 20));
    EXPECT_EQ(images.picture(2).toImage().pixelColor(0, 0), QColor(100, 0, 0));
    EXPECT_EQ(images.picture(2).toImage().pixelColor(0, 0), QColor(100, 0, 0));
    EXPECT_EQ(images.icon(3).availableSizes(), QList<QSize>{QSize(20, 10)}); // scaled to fit, as add does
    // Index 2 was asked for twice but drawn once, and drawing 0 at index 1 has not been asked for
    // at all.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    // Replacing a picture that is still undrawn does not run its drawing, and neither do the null
    // picture at index 4 and the index past the end.
    images.replace(1, QPixmap(20, 20));
    EXPECT_TRUE(images.picture(4).isNull());
    EXPECT_TRUE(images.picture(5).isNull());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
}

TEST(LayoutControl, ItemsStandAtTheTopAndAnEmbeddedPageTakesTheRest) {
    LayoutControl lc;
    LayoutItem* edit = lc.root()->addItem(QStringLiteral("Edit"), new NumericEdit);
    auto* page = new QWidget;
    LayoutItem* pageItem = lc.root()->addPage(page, QStringLiteral("liPage"));
    lc.resize(300, 400);
    lc.show();
    EXPECT_EQ(edit->height(), edit->sizeHint().height());
    // Of the 400 pixels the edit row keeps its hint's height, and the page gets more than 300.
    EXPECT_GT(pageItem->height(), 300);

    LayoutControl plain;
    LayoutItem* only = plain.root()->addItem(QStringLiteral("Edit"), new NumericEdit);
    plain.resize(300, 400);
    plain.show();
    // Without a page nothing absorbs the spare height: the item must neither stretch nor be
    // centred in it.
    EXPECT_EQ(only->height(), only->sizeHint().height());
    EXPECT_LT(only->y(), 20);
    EXPECT_TRUE(plain.laidOut());
}
