/*
 * Sends simulated keys to kit controls and checks where the focus lands and which events are
 * reported; other tests compare key codes, parsed captions and cursors with expected results.
 * Tests that depend on the focus put their controls in an ActiveWindow and show it before sending
 * keys, and the control added next is the one Enter should reach. The main window and the cursor
 * table are program-wide, so a test that changes one sets it again before it ends.
 */
#include "KitTestSupport.h"

#include "ui/kit/Caption.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Cursors.h"
#include "ui/kit/LineEdits.h"

#include <QCursor>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kit;

TEST(EnterSwitch, EnterMovesTheFocusToTheNextControlOfTheNamedWindow) {
    ActiveWindow w;
    auto* first = w.add(new NumericEdit);
    auto* skipped = w.add(new TextEdit);
    auto* combo = w.add(new ListCombo);
    skipped->setEnabled(false);
    w.show();
    QSignalSpy keys(first->events(), &ControlEvents::keyPressed);

    first->setEnterMovesFocus(true);
    // Names the window whose controls Enter steps through; without a provider the main window is
    // used, as the next test shows.
    first->setFocusWindowProvider([&] { return w.window.get(); });
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(combo->hasFocus()) << "disabled controls are passed over";
    ASSERT_EQ(keys.count(), 1);
    // The key is reported with its virtual key code, 13, even though it also moved the focus.
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);

    // Without the switch the control keeps its own Enter.
    first->setEnterMovesFocus(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());
}

TEST(EnterSwitch, DefaultsToTheMainWindowSoADialogKeepsItsFocus) {
    ActiveWindow main;
    main.add(new TextEdit);
    ActiveWindow dialog;
    auto* edit = dialog.add(new TextEdit);
    // Gives Enter somewhere to go inside the dialog, so the focus staying on the first edit shows
    // that the dialog was not searched.
    dialog.add(new TextEdit);
    main.show();
    dialog.show();
    setMainWindow(main.window.get());
    edit->setEnterMovesFocus(true);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QString());
    // The window goes away with this test, so the program-wide pointer is cleared to keep later
    // tests from using it.
    setMainWindow(nullptr);
}

// An editable combo has an inner line edit that takes the keys, so one key press could be reported
// twice, once by each part. The counts of one rule that out.
TEST(Control, AnEditableComboReportsEachKeyOnceAndItsEnterSwitchWorks) {
    ActiveWindow w;
    auto* combo = w.add(new TextCombo);
    auto* next = w.add(new TextEdit);
    QSignalSpy keys(combo->events(), &ControlEvents::keyPressed);
    QSignalSpy changed(combo->events(), &ControlEvents::changed);
    QSignalSpy entered(combo->events(), &ControlEvents::entered);
    QSignalSpy exited(combo->events(), &ControlEvents::exited);
    w.show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_X);
    EXPECT_EQ(keys.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // Key_X sent without a modifier types a lower-case letter.
    EXPECT_EQ(combo->currentText(), QStringLiteral("x"));
    combo->setEnterMovesFocus(true);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(exited.count(), 1);
}

TEST(Control, CarriesItsTagAndIsFoundFromItsParts) {
    ListCombo combo(nullptr, ListCombo::Style::Editable);
    combo.setTag(2013);
    EXPECT_EQ(Control::of(&combo)->tag(), 2013);
    // Starting from the inner line edit, the lookup has to arrive at the combo around it; a widget
    // with no control around it gives nullptr.
    EXPECT_EQ(Control::of(combo.lineEdit()), &combo);
    QWidget plain;
    EXPECT_EQ(Control::of(&plain), nullptr);
}

TEST(Control, VirtualKeyCodesMatchTheQtKeys) {
    struct Case {
        int qt, vk;
    };
    // Each pair is checked in both directions, so the two functions must undo each other for these
    // keys.
    for (const Case c :
         {Case{Qt::Key_Return, 13}, Case{Qt::Key_Tab, 9}, Case{Qt::Key_Escape, 27}, Case{Qt::Key_A, 65},
          Case{Qt::Key_5, 53}, Case{Qt::Key_F13, 124}, Case{Qt::Key_Delete, 46}}) {
        EXPECT_EQ(virtualKey(c.qt), c.vk);
        EXPECT_EQ(qtKey(c.vk), c.qt);
    }
    // The keypad's Enter shares code 13 with Return. It is checked one way only, because qtKey(13)
    // gives Return.
    EXPECT_EQ(virtualKey(Qt::Key_Enter), 13);
}

TEST(Caption, AccessKeysDoubledAmpersandsAndIndexMarkup) {
    struct Case {
        QString caption, plain, rich;
        QChar key;
    };
    // A single ampersand marks the character after it as the access key, and one with nothing
    // after it is dropped. In "m[sup]2[/sup] <x>" the markup turns into a tag in the rich text and
    // vanishes from the plain text, while the typed angle brackets are escaped so that they show
    // as text.
    const Case cases[] = {
        {QStringLiteral("A && B"), QStringLiteral("A & B"), QStringLiteral("A &amp; B"), QChar()},
        {QStringLiteral("&Save"), QStringLiteral("Save"), QStringLiteral("<u>S</u>ave"), u'S'},
        {QStringLiteral("c[sub]11[/sub]"), QStringLiteral("c11"), QStringLiteral("c<sub>11</sub>"), QChar()},
        {QStringLiteral("m[sup]2[/sup] <x>"), QStringLiteral("m2 <x>"),
         QStringLiteral("m<sup>2</sup> &lt;x&gt;"), QChar()},
        {QStringLiteral("end&"), QStringLiteral("end"), QStringLiteral("end"), QChar()},
    };
    for (const Case& c : cases) {
        const Caption parsed = parseCaption(c.caption);
        EXPECT_EQ(parsed.plainText, c.plain) << c.caption.toStdString();
        EXPECT_EQ(parsed.richText, c.rich) << c.caption.toStdString();
        EXPECT_EQ(parsed.accessKey, c.key) << c.caption.toStdString();
    }
}

TEST(Cursors, TableHoldsThePlatformIdsAndTakesTheProgramsCursors) {
    EXPECT_EQ(cursorForId(crHandPoint).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(cursorForId(crSizeNS).shape(), Qt::SizeVerCursor);
    EXPECT_EQ(cursorForId(crSizeWE).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(cursorForId(crSizeAll).shape(), Qt::SizeAllCursor);
    EXPECT_EQ(cursorForId(12345).shape(), Qt::ArrowCursor);
    // Replaces the entry for the whole program, so the last line sets an open hand to keep the
    // cross from reaching later tests.
    setCursorForId(crGrab, QCursor(Qt::CrossCursor));
    EXPECT_EQ(cursorForId(crGrab).shape(), Qt::CrossCursor);
    setCursorForId(crGrab, QCursor(Qt::OpenHandCursor));
}
