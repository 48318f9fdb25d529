/*
 * Checks the colours, underline and cursor of a link label as the pointer comes and goes, and the
 * cursor registered for the hand id. Hovering is driven either by enter and leave events sent
 * straight to the widget or by SetHovered, so no real mouse is needed.
 */
#include "ui/LinkLabel.h"
#include "ui/HandCursor.h"
#include "ui/kit/Cursors.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

using ui::TKVBLinkLabel;

namespace {

void enter(QWidget& widget) {
    // sendEvent handles the event before it returns, so the event can live on the stack and the
    // caller can check the label at once.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(LinkLabel, StartsAsALinkWithTheHandCursor) {
    TKVBLinkLabel label;
    EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
    EXPECT_EQ(label.HoverColor(), QColor(51, 153, 255));
    EXPECT_TRUE(label.UnderlineOnHover());
    EXPECT_FALSE(label.Hovered());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(LinkLabel, HoverSwitchesColourAndStyleAndLeavingRestoresThem) {
    const struct {
        bool enabled;
        bool underlineOnHover;
        bool bold;
        QColor hoverColour;
        bool hoverUnderline;
    } cases[] = {
        {true, true, false, QColor(51, 153, 255), true},
        {true, true, true, QColor(51, 153, 255), true}, // the other style bits stay
        {true, false, false, QColor(51, 153, 255), false},
        {false, true, false, QColor(0, 102, 204), false}, // disabled: unchanged
    };
    for (const auto& c : cases) {
        TKVBLinkLabel label;
        QFont font = label.font();
        font.setBold(c.bold);
        label.setFont(font);
        label.SetUnderlineOnHover(c.underlineOnHover);
        // Set before the pointer enters, because the state at that moment decides the look. A
        // disabled label still reports Hovered but keeps its colour and gets no underline.
        label.setEnabled(c.enabled);
        enter(label);
        EXPECT_TRUE(label.Hovered());
        EXPECT_EQ(label.FontColor(), c.hoverColour) << c.enabled << c.underlineOnHover;
        EXPECT_EQ(label.font().underline(), c.hoverUnderline) << c.enabled << c.underlineOnHover;
        EXPECT_EQ(label.font().bold(), c.bold);
        leave(label);
        EXPECT_FALSE(label.Hovered());
        EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
        EXPECT_FALSE(label.font().underline());
        EXPECT_EQ(label.font().bold(), c.bold);
    }
}

TEST(LinkLabel, RepeatedEnterKeepsTheColourFromBeforeTheFirst) {
    TKVBLinkLabel label;
    // A colour other than the default blue shows that leaving restores what was set, not a fixed
    // value.
    label.SetFontColor(Qt::darkGreen);
    label.SetHovered(true);
    label.SetHovered(true); // unchanged: does not remember the hover colour as the normal one
    label.SetHovered(false);
    EXPECT_EQ(label.FontColor(), QColor(Qt::darkGreen));
}

TEST(HandCursor, InstallingMakesTheHandPointThePointingHand) {
    // Registers another shape first, so the check passes only if the installation replaces it.
    kit::setCursorForId(kit::crHandPoint, QCursor(Qt::ArrowCursor));
    ui::InstallHandCursor();
    EXPECT_EQ(kit::cursorForId(kit::crHandPoint).shape(), Qt::PointingHandCursor);
}
