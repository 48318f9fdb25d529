/*
 * Checks the input controls by their values, their shown texts and the signals that spies count.
 * Many tests rest on one distinction: a silent setter changes what is shown without an event,
 * while a user's action or a notifying setter raises one. The NumericEdit tests follow a text from
 * typing to the moment it is committed or the focus leaves, when it is read, bounded or refused
 * and then shown anew. Where separators matter, a DecimalSeparator is created before the edit,
 * since reading and showing a number both depend on it.
 */
#include "KitTestSupport.h"

#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LineEdits.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A whole-number edit bounded to 10 through 500, so that 700 typed becomes 500 and 12.5 is shown
// as 13. Each bound is given as a switch and a value.
NumericEdit* millimetres(ActiveWindow& w) {
    auto* edit = w.add(new NumericEdit);
    edit->setFormat(NumericEdit::Format::Integer);
    edit->setSuffix(QStringLiteral(" mm"));
    edit->setHasMinimum(true);
    edit->setMinimum(10);
    edit->setHasMaximum(true);
    edit->setMaximum(500);
    return edit;
}

} // namespace

TEST(NumericEdit, ShowsItsValueWithSuffixAndClampsWhatIsTypedWhenLeft) {
    DecimalSeparator separator(u'.', u',');
    ActiveWindow w;
    NumericEdit* edit = millimetres(w);
    // Takes the focus away from the edit, which is what makes the edit read its text.
    auto* next = w.add(new TextEdit);
    QSignalSpy changed(edit->events(), &ControlEvents::changed);
    QSignalSpy exited(edit->events(), &ControlEvents::exited);
    w.show();

    edit->setValueSilently(12);
    EXPECT_EQ(edit->text(), QStringLiteral("12 mm"));
    EXPECT_EQ(changed.count(), 0) << "a silent set signals nothing";

    edit->setFocus();
    // Selecting everything first lets the typed digits replace "12 mm" instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("700"));
    EXPECT_EQ(changed.count(), 0) << "typing alone reports nothing";
    next->setFocus();
    // 700 lies above the maximum, so the value becomes 500 and the text is written anew from it.
    // The whole edit counts as one change, not one for each key.
    EXPECT_EQ(edit->value(), 500.0);
    EXPECT_EQ(edit->text(), QStringLiteral("500 mm"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(exited.count(), 1);

    edit->setFocus();
    next->setFocus();
    EXPECT_EQ(changed.count(), 1) << "left unchanged: no change";
}

TEST(NumericEdit, ReadsAndShowsThroughTheProgramsDecimalSeparator) {
    struct Case {
        QChar decimal, thousands;
        QString typed;
        double value;
        QString shown;
    };
    // With a decimal comma, "1.234,5 kN" loses its suffix and its grouping dot and is read as
    // 1234.5, then shown without grouping. With a decimal dot, "1,234" is 1234 because three
    // digits follow the comma, while "12,5" is 12.5. Mixed forms such as "12,5.5" fit neither
    // reading and are refused.
    const Case cases[] = {
        {u',', u'.', QStringLiteral("12,5"), 12.5, QStringLiteral("12,50 kN")},
        {u',', u'.', QStringLiteral("1.234,5 kN"), 1234.5, QStringLiteral("1234,50 kN")},
        {u'.', u',', QStringLiteral("12.5"), 12.5, QStringLiteral("12.50 kN")},
        {u'.', u',', QStringLiteral("abc"), 3, QStringLiteral("3.00 kN")}, // unreadable: the last value stays
        // A separator that groups no thousands is the decimal separator meant, never a factor of ten.
        {u'.', u',', QStringLiteral("12,5"), 12.5, QStringLiteral("12.50 kN")},
        {u',', u'.', QStringLiteral("12.5 kN"), 12.5, QStringLiteral("12,50 kN")},
        {u'.', u',', QStringLiteral("-1,234.5"), -1234.5, QStringLiteral("-1234.50 kN")},
        {u'.', u',', QStringLiteral("1,234"), 1234, QStringLiteral("1234.00 kN")},
        {u'.', u',', QStringLiteral("1,2,3"), 3, QStringLiteral("3.00 kN")},
        {u'.', u',', QStringLiteral("12,5.5"), 3, QStringLiteral("3.00 kN")},
        {u'.', u',', QStringLiteral("1.5,0"), 3, QStringLiteral("3.00 kN")},
        {u'.', u',', QString(), 3, QStringLiteral("3.00 kN")},
    };
    for (const Case& c : cases) {
        // Created anew for each row and ahead of the edit, so that reading and showing both use
        // that row's separators.
        DecimalSeparator separator(c.decimal, c.thousands);
        NumericEdit edit;
        edit.setDecimals(2);
        edit.setSuffix(QStringLiteral(" kN"));
        // The 3 is a marker: where a text cannot be read, the edit has to come back to "3.00 kN".
        edit.setValueSilently(3);
        edit.setText(c.typed);
        // Committing directly reads the text without a focus change, so this test needs no window.
        edit.commit();
        EXPECT_EQ(edit.value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(edit.text(), c.shown) << c.typed.toStdString();
    }
}

TEST(NumericEdit, ValidateHookMayRewriteOrRefuseTheTextAndItsErrorTextIsShown) {
    DecimalSeparator separator(u'.', u',');
    // Records the messages the edit raises, so that they can be counted at the end.
    ScriptedDialogs dialogs;
    CurrencyEdit edit;
    edit.setValueSilently(1);
    // The hook gets the text by reference and runs before the number is read: "2k" becomes "2000"
    // and is then taken as 2000. Setting the error flag refuses the text, and the error text
    // decides whether a message appears.
    edit.setValidateHook([](QString& text, QString& errorText, bool& error) {
        if (text == QStringLiteral("x")) error = true;
        if (text == QStringLiteral("y")) {
            error = true;
            errorText = QStringLiteral("not a price");
        }
        text.replace(QStringLiteral("k"), QStringLiteral("000"));
    });
    edit.setText(QStringLiteral("2k"));
    edit.commit();
    EXPECT_EQ(edit.value(), 2000.0);
    EXPECT_TRUE(dialogs.asked().empty());
    // Both refusals have to bring back 2000, the last value accepted, and write it over the
    // refused letter. Only "y" comes with an error text, hence the single message counted below.
    for (const char* refused : {"x", "y"}) {
        edit.setText(QString::fromLatin1(refused));
        edit.commit();
        EXPECT_EQ(edit.value(), 2000.0) << refused;
        EXPECT_EQ(edit.text(), QStringLiteral("2000.00")) << refused;
    }
    ASSERT_EQ(dialogs.asked().size(), 1u) << "a refusal without a text shows nothing";
    EXPECT_EQ(dialogs.asked()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("not a price"));
}

// The display rounds 12.5 to "13 mm"; leaving the edit untouched keeps 12.5, typing a number replaces it.
TEST(NumericEdit, AValueTheDisplayRoundsStaysAsItIsWhenTheTextIsLeftUnchanged) {
    DecimalSeparator separator(u'.', u',');
    ActiveWindow w;
    NumericEdit* edit = millimetres(w);
    auto* next = w.add(new TextEdit);
    QSignalSpy changed(edit->events(), &ControlEvents::changed);
    w.show();
    edit->setValueSilently(12.5);
    EXPECT_EQ(edit->text(), QStringLiteral("13 mm"));
    edit->setFocus();
    next->setFocus();
    EXPECT_EQ(edit->value(), 12.5);
    EXPECT_EQ(changed.count(), 0);
    // "13" differs from the shown "13 mm", so it counts as a new entry and replaces 12.5, although
    // the display had already rounded to the same number.
    edit->setText(QStringLiteral("13"));
    edit->commit();
    EXPECT_EQ(edit->value(), 13.0);
    EXPECT_EQ(changed.count(), 1);
}

TEST(NumericEdit, FirstClickAfterTheFocusArrivesSelectsAll) {
    ActiveWindow w;
    auto* edit = w.add(new NumericEdit);
    auto* other = w.add(new TextEdit);
    edit->setValueSilently(123.25);
    w.show();
    other->setFocus();
    edit->setFocus(Qt::TabFocusReason);
    // A line edit reached by Tab selects its text by itself. Clearing that selection makes sure
    // that the one found below comes from the click.
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(edit->selectedText().isEmpty()) << "the second click places the cursor";
}

TEST(ListCombo, SettersSilentAndNotifyingAndTheWheelOverAClosedCombo) {
    ListCombo combo;
    QSignalSpy changed(combo.events(), &ControlEvents::changed);
    combo.beginUpdate();
    for (const char* text : {"a", "b", "c"})
        combo.addItem(QString::fromLatin1(text), QString::fromLatin1(text));
    combo.endUpdate();

    // An index outside the list is brought into range, not refused: 9 becomes 2, the last of three
    // entries, and -5 becomes -1, which means no entry.
    combo.setItemIndexSilently(9);
    EXPECT_EQ(combo.itemIndex(), 2) << "beyond the list: the last entry";
    combo.setItemIndexSilently(-5);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changed.count(), 0);

    combo.setItemIndexNotifying(1);
    EXPECT_EQ(changed.count(), 1);
    combo.setItemIndexNotifying(1);
    EXPECT_EQ(changed.count(), 2) << "the index already shown still notifies once";

    // A delta of -120 is one wheel notch downwards, which would usually move a combo box from
    // entry 1 to entry 2. The closed combo has to keep its entry, stay quiet and leave the event
    // unaccepted.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_FALSE(wheel.isAccepted()) << "left to the page behind";
    EXPECT_EQ(changed.count(), 2);

    // With no entries there is no last one to fall back on, so 3 ends up as -1.
    ListCombo empty;
    empty.setItemIndexSilently(3);
    EXPECT_EQ(empty.itemIndex(), -1);
}

TEST(ImageCombo, FindsItemsByValueAndIgnoresTheWheelWhenClosed) {
    ImageCombo combo;
    combo.addImageItem(QStringLiteral("none"), 0, 0);
    combo.addImageItem(QStringLiteral("4a"), 1, 1);
    combo.addImageItem(QStringLiteral("4b"), 2, 2);
    EXPECT_EQ(combo.indexOfValue(2), 2);
    // The text "1" finds the entry whose value is the number 1, so the lookup matches across
    // types. A value that no entry has gives -1.
    EXPECT_EQ(combo.indexOfValue(QStringLiteral("1")), 1);
    EXPECT_EQ(combo.indexOfValue(7), -1);
    EXPECT_EQ(combo.imageIndexAt(1), 1);
    combo.setItemIndexSilently(0);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    EXPECT_EQ(combo.itemIndex(), 0);
}

TEST(Controls, UserActionsSignalAndSilentSettersDoNot) {
    ActiveWindow w;
    auto* check = w.add(new CheckBox(QStringLiteral("&Check")));
    auto* radios = w.add(new RadioGroup);
    radios->addItem(QStringLiteral("one"));
    radios->addItem(QStringLiteral("two"));
    auto* spin = w.add(new SpinEdit);
    auto* text = w.add(new TextEdit);
    auto* memo = w.add(new MemoEdit);
    auto* date = w.add(new DateEdit);
    w.show();

    QSignalSpy checkChanged(check->events(), &ControlEvents::changed);
    check->setCheckedSilently(true);
    EXPECT_EQ(checkChanged.count(), 0);
    // The box was ticked silently, so this click unticks it. The point lies six pixels from the
    // left edge, on the box and not in the empty space beside a short caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(checkChanged.count(), 1);

    QSignalSpy radioChanged(radios->events(), &ControlEvents::changed);
    radios->setItemIndexSilently(0);
    EXPECT_EQ(radios->itemIndex(), 0);
    // Button 0 was picked silently before, so the one change counted belongs to this click.
    QTest::mouseClick(radios->button(1), Qt::LeftButton, {}, QPoint(6, radios->button(1)->height() / 2));
    EXPECT_EQ(radios->itemIndex(), 1);
    EXPECT_EQ(radioChanged.count(), 1);
    radios->setItemIndexSilently(-1);
    EXPECT_EQ(radios->itemIndex(), -1);

    QSignalSpy spinChanged(spin->events(), &ControlEvents::changed);
    QSignalSpy up(spin, &SpinEdit::upClicked);
    QSignalSpy down(spin, &SpinEdit::downClicked);
    spin->setValueSilently(5);
    EXPECT_EQ(spinChanged.count(), 0);
    // One step up and one down end at 5 again, yet each is a change of its own, so two are
    // expected in all.
    spin->stepBy(1);
    spin->stepBy(-1);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(spinChanged.count(), 2);

    QSignalSpy textChanged(text->events(), &ControlEvents::changed);
    // The spy is already connected here, so the single change counted below belongs to the typed
    // letter and shows that this call raised none.
    text->setTextSilently(QStringLiteral("quiet"));
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_EQ(textChanged.count(), 1);

    QSignalSpy memoChanged(memo->events(), &ControlEvents::changed);
    memo->setTextSilently(QStringLiteral("line"));
    EXPECT_EQ(memoChanged.count(), 0);
    EXPECT_EQ(memo->text(), QStringLiteral("line"));

    QSignalSpy dateChanged(date->events(), &ControlEvents::changed);
    // An invalid QDate stands for "no date", which the edit has to report as null instead of
    // showing some day.
    date->setDateSilently(QDate());
    EXPECT_TRUE(date->isNull());
    date->setDateSilently(QDate(2024, 3, 1));
    EXPECT_EQ(date->date(), QDate(2024, 3, 1));
    EXPECT_EQ(dateChanged.count(), 0);
}

// A wrapping radio button narrower than its caption shows it on more lines, and a click on any line picks it.
TEST(RadioButton, AWrappedCaptionTakesMoreLinesAndEveryLineTakesTheClick) {
    ActiveWindow w;
    auto* radio =
        w.add(new RadioButton(QStringLiteral("Non-ductile attached part (D.3.3.4.3 c and D.3.3.5.3 b)")));
    radio->setWordWrap(true);
    // The size on one line is the yardstick for the checks that follow, because pixel sizes depend
    // on the font in use.
    const QSize oneLine = radio->sizeHint();
    EXPECT_LT(radio->minimumSizeHint().width(), oneLine.width() / 3) << "as narrow as its longest word";
    EXPECT_EQ(radio->heightForWidth(oneLine.width()), oneLine.height());
    // Half the one-line width forces at least a second line. Asking for only half a font height
    // more keeps the check independent of the exact line spacing.
    const int narrow = oneLine.width() / 2;
    EXPECT_GT(radio->heightForWidth(narrow), oneLine.height() + radio->fontMetrics().height() / 2);
    w.show();
    w.window->resize(narrow, 200);
    // The new window size reaches the button through the layout's events, so they have to run
    // before its height is read.
    QApplication::processEvents();
    // If the button were lower than its wrapped text, the click below could not stand for one on
    // the last line, so the test stops here.
    ASSERT_GE(radio->height(), radio->heightForWidth(radio->width()));
    QSignalSpy changed(radio->events(), &ControlEvents::changed);
    // The click goes to the middle of the width and three pixels above the bottom edge, so it hits
    // the last line of the caption and not the round mark.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->width() / 2, radio->height() - 3));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(changed.count(), 1);
}

TEST(DateEdit, DropDownOpensAndClosesUp) {
    ActiveWindow w;
    auto* date = w.add(new DateEdit);
    w.show();
    QSignalSpy dropped(date, &DateEdit::droppedDown);
    QSignalSpy closed(date, &DateEdit::closedUp);
    date->setFocus();
    date->openDropDown();
    EXPECT_TRUE(date->isDroppedDown());
    EXPECT_EQ(dropped.count(), 1);
    // Hiding the calendar's popup window stands for the user closing it. No method of the edit is
    // called, so the edit has to notice the closing by itself.
    date->calendarWidget()->window()->hide();
    EXPECT_EQ(closed.count(), 1);
}
