/*
 * Checks how TCustomEditors binds editors, both plain controls and bar items, and how their events
 * come back. An Init call ties a component to a tag, a change then arrives in ItemChanged with
 * that tag, and RecordingEditors keeps what arrived so that a test can compare it with the
 * expected sequence. Two ways of setting a value from code are told apart: the Silent setters run
 * no handler, while the NoUserAction setters do run it, between SetNoUserAction(true) and
 * SetNoUserAction(false). The later tests use real windows, since focus, Enter and modal dialogs
 * need them.
 */
#include "input/CustomEditors.h"
#include "input/CustomEditoren.h"
#include "input/CustomEingabeFenster.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "ui/ModalRunner.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/Editors.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/PushButton.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace input;

namespace {

// Records every ItemChanged and SetNoUserAction; ItemChanged throws on request.
class RecordingEditors : public TCustomEditors {
public:
    RecordingEditors() {
        // The callback captures this, so the recorder has to stay at its address once constructed.
        SetOnEditEnter([this](QObject* aComponent) { entered.push_back(aComponent); });
    }
    void ValuesChanged() override {}
    // The tag is stored before the hook and the exception, so a call that throws is still counted.
    void ItemChanged(int aTag) override {
        changed.push_back(aTag);
        if (onChanged) onChanged(aTag);
        if (throwOnChange) throw std::runtime_error("change refused");
    }
    // Keeps each value in order, so {true, false} proves that the flag was set once and taken back
    // once.
    void SetNoUserAction(bool aValue) override { noUserAction.push_back(aValue); }

    std::vector<int> changed;
    std::vector<bool> noUserAction;
    std::vector<QObject*> entered;
    // Optional hook that runs inside ItemChanged, for tests that need to see the state of an
    // editor at that very moment.
    std::function<void(int)> onChanged;
    bool throwOnChange = false;
};

// A window holding editors side by side (bar item editors included), so the focus can move between them.
struct EditorWindow {
    QWidget window;
    // Created with the window as its parent, which owns it. The window has to be declared first
    // because members are initialised in that order.
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // Returns the widget with its own type, so a caller can create, place and keep it in one
    // statement.
    template <class T> T* add(T* aWidget) {
        layout->addWidget(aWidget);
        return aWidget;
    }
    void show() { showActive(&window); }
};

// The number in each text equals the index, from "Entry 0" to the last at aCount - 1. The tests
// that look up entries by text rely on this.
void fill(kit::ListCombo& aCombo, int aCount) {
    for (int i = 0; i < aCount; ++i)
        aCombo.addItem(QStringLiteral("Entry %1").arg(i));
}

} // namespace

TEST(CustomEditors, TheConstructorClearsTheCallbacksAndTheFocusFlag) {
    // A minimal subclass is needed here: RecordingEditors sets the enter callback in its own
    // constructor and would hide what the base class leaves empty.
    struct Plain : TCustomEditors {
        void ValuesChanged() override {}
        void ItemChanged(int) override {}
    } binder;
    EXPECT_FALSE(binder.OnGetWindowHandle());
    EXPECT_FALSE(binder.OnEditEnter());
    EXPECT_FALSE(binder.OnGrafikEditExit());
    EXPECT_FALSE(binder.IsFocusChanged());
}

TEST(CustomEditors, AProxyHoldsExactlyOneSideAndNoneForAnUnsuitableComponent) {
    kit::BarManager manager;
    using Kind = kit::BarEditItem::Kind;
    kit::BarEditItem currencyItem(manager, Kind::Currency), spinItem(manager, Kind::Spin),
        checkItem(manager, Kind::CheckBox), comboItem(manager, Kind::Combo), textItem(manager, Kind::Text);
    kit::CurrencyEdit currency;
    kit::SpinEdit spin;
    kit::CheckBox check;
    kit::ListCombo combo;
    kit::ImageCombo image;
    QObject plain;
    // Gives tag 5 to each component that some proxy accepts. Bar items are not widgets, so the
    // cast yields null and their tag is set through BarItem instead. The text item, the image
    // combo and the plain object get no tag, as they appear only in cases that expect an empty
    // proxy.
    for (QObject* o : std::initializer_list<QObject*>{&currencyItem, &spinItem, &checkItem, &comboItem,
                                                      &currency, &spin, &check, &combo})
        kit::Control::of(qobject_cast<QWidget*>(o)) ? kit::Control::of(static_cast<QWidget*>(o))->setTag(5)
                                                    : static_cast<kit::BarItem*>(o)->setTag(5);

    struct Case {
        const char* what;
        QObject* component;
        int control; // 1: the control side set, 2: the bar item side, 0: empty
        std::function<std::pair<int, int>(QObject*)>
            sides; // (control set, bar item set) and the tag via Create
        std::function<int(QObject*)> tag;
    };
    // One lambda per proxy type, because the member for the control side has a different name in
    // each of them.
    auto currencySides = [](QObject* o) {
        auto p = TcxCurrencyEditProxy::Create(o);
        return std::pair<int, int>(p.CurrencyEdit != nullptr, p.BarEditItem != nullptr);
    };
    auto spinSides = [](QObject* o) {
        auto p = TcxSpinEditProxy::Create(o);
        return std::pair<int, int>(p.SpinEdit != nullptr, p.BarEditItem != nullptr);
    };
    auto checkSides = [](QObject* o) {
        auto p = TcxCheckBoxProxy::Create(o);
        return std::pair<int, int>(p.CheckBox != nullptr, p.BarEditItem != nullptr);
    };
    auto comboSides = [](QObject* o) {
        auto p = TcxComboBoxProxy::Create(o);
        return std::pair<int, int>(p.ComboBox != nullptr, p.BarEditItem != nullptr);
    };
    // Creates the proxy again for the tag, so the value has to come from the component itself and
    // not from an earlier proxy.
    auto currencyTag = [](QObject* o) { return TcxCurrencyEditProxy::Create(o).GetTag(); };
    auto spinTag = [](QObject* o) { return TcxSpinEditProxy::Create(o).GetTag(); };
    auto checkTag = [](QObject* o) { return TcxCheckBoxProxy::Create(o).GetTag(); };
    auto comboTag = [](QObject* o) { return TcxComboBoxProxy::Create(o).GetTag(); };
    // Being a bar item is not enough; the kind has to fit too. The text item gives an empty
    // currency proxy and the combo item an empty check box proxy, just as a null pointer gives an
    // empty combo proxy.
    const Case cases[] = {
        {"currency edit", &currency, 1, currencySides, currencyTag},
        {"currency bar item", &currencyItem, 2, currencySides, currencyTag},
        {"currency from a text bar item", &textItem, 0, currencySides, currencyTag},
        {"currency from a plain object", &plain, 0, currencySides, currencyTag},
        {"spin edit", &spin, 1, spinSides, spinTag},
        {"spin bar item", &spinItem, 2, spinSides, spinTag},
        {"spin from a currency edit", &currency, 0, spinSides, spinTag},
        {"check box", &check, 1, checkSides, checkTag},
        {"check-box bar item", &checkItem, 2, checkSides, checkTag},
        {"check box from a combo bar item", &comboItem, 0, checkSides, checkTag},
        {"combo", &combo, 1, comboSides, comboTag},
        {"combo bar item", &comboItem, 2, comboSides, comboTag},
        {"combo from an image combo", &image, 0, comboSides, comboTag},
        {"combo from null", nullptr, 0, comboSides, comboTag},
    };
    for (const Case& c : cases) {
        const auto sides = c.sides(c.component);
        // Control 1 expects the pair (1, 0), 2 expects (0, 1) and 0 expects (0, 0), so a proxy
        // with both sides set would fail.
        EXPECT_EQ(sides, std::make_pair(int(c.control == 1), int(c.control == 2))) << c.what;
        // An empty proxy must answer 0 and not reach through its null pointers.
        EXPECT_EQ(c.tag(c.component), c.control ? 5 : 0) << c.what;
    }
}

TEST(CustomEditors, OneBindingServesAControlAndABarItemWithTheirTags) {
    kit::BarManager manager;
    kit::BarEditItem comboItem(manager, kit::BarEditItem::Kind::Combo);
    kit::ListCombo combo;
    fill(combo, 3);
    fill(*comboItem.editorAs<kit::ListCombo>(), 3);
    // Selects an entry before binding; otherwise the -1 below would say nothing about what the
    // binding does.
    combo.setItemIndexSilently(2);
    RecordingEditors binder;
    const TcxComboBoxProxy control = binder.InitCxComboBox(&combo, 31);
    const TcxComboBoxProxy item = binder.InitCxComboBox(&comboItem, 32);
    EXPECT_EQ(control.ComboBox, &combo);
    EXPECT_EQ(item.BarEditItem, &comboItem);
    EXPECT_EQ(combo.itemIndex(), -1) << "binding clears the selection silently";
    EXPECT_TRUE(binder.changed.empty());

    // Both changes go to the same ItemChanged, and only the tags 31 and 32 tell the control from
    // the bar item.
    combo.setItemIndexNotifying(1);
    comboItem.editorAs<kit::ListCombo>()->setItemIndexNotifying(2);
    EXPECT_EQ(binder.changed, (std::vector<int>{31, 32}));
    emit combo.events()->entered();
    emit comboItem.control()->events()->entered();
    // For the bar item the callback receives the item and not the combo inside it, so a handler
    // can compare against the component it bound.
    EXPECT_EQ(binder.entered, (std::vector<QObject*>{&combo, &comboItem}));

    // An unsuitable component binds nothing.
    TcxComboBoxProxy empty = binder.InitCxComboBox(static_cast<kit::BarEditItem*>(nullptr), 40);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetTag(), 0);
}

TEST(CustomEditors, ValidateReadsUnreadableTextAsZeroThenClampsToTheAssignedLimits) {
    struct Case {
        const char* typed;
        bool hasMinimum;
        bool hasMaximum;
        double expected;
    };
    // Text is converted first and limited afterwards: "abc" becomes 0 and stays 0 without limits,
    // but is raised to 5 when the minimum is in force. "250" drops to 100 only in the row with a
    // maximum.
    const Case cases[] = {
        {"250", false, true, 100}, {"50", true, true, 50}, {"abc", false, false, 0},
        {"abc", true, true, 5},    {"-3", true, false, 5}, {"250", false, false, 250},
    };
    for (const Case& c : cases) {
        kit::CurrencyEdit edit;
        // The limits 5 and 100 are set in each case, and only the two flags decide whether they
        // apply.
        edit.setHasMinimum(c.hasMinimum);
        edit.setMinimum(5);
        edit.setHasMaximum(c.hasMaximum);
        edit.setMaximum(100);
        RecordingEditors binder;
        QString display = QString::fromLatin1(c.typed), errorText;
        // Starts as true so that the test proves the validation clears it.
        bool error = true;
        binder.CurrencyEditValidate(&edit, display, errorText, error);
        EXPECT_FALSE(error) << c.typed;
        // -1 is none of the expected results, so a value left untouched would be noticed.
        double value = -1;
        ASSERT_TRUE(edit.parse(display, value)) << c.typed << " gave " << display.toStdString();
        EXPECT_EQ(value, c.expected) << c.typed;
    }
}

TEST(CustomEditors, ACurrencyBarItemHoldsItsMaximumBeforeItemChangedRuns) {
    kit::BarManager manager;
    kit::BarEditItem item(manager, kit::BarEditItem::Kind::Currency);
    auto* edit = item.editorAs<kit::CurrencyEdit>();
    edit->setHasMaximum(true);
    edit->setMaximum(100);
    // The editor of the bar item is put in a window beside a second edit, because the clamping is
    // tested through a real loss of focus.
    EditorWindow w;
    w.add(edit);
    auto* other = w.add(new kit::TextEdit);
    RecordingEditors binder;
    const TcxCurrencyEditProxy proxy = binder.InitCxCurrencyEdit(&item, 21);
    std::vector<double> seen;
    // Reads the value from inside ItemChanged. A check after the event could not tell whether a
    // handler had briefly seen 250.
    binder.onChanged = [&](int) { seen.push_back(proxy.GetValue()); };
    w.show();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("250"));
    // Moving the focus ends the edit: the typed 250 is validated down to 100 before the change is
    // reported.
    other->setFocus(Qt::TabFocusReason);
    // Without any recorded value the loop below would check nothing, and front() on an empty
    // vector would be undefined.
    ASSERT_FALSE(seen.empty());
    for (double value : seen)
        EXPECT_EQ(value, 100);
    EXPECT_EQ(binder.changed.front(), 21);

    // Setting the value through the proxy runs no handler.
    binder.changed.clear();
    proxy.SetValue(42);
    EXPECT_EQ(proxy.GetValue(), 42);
    EXPECT_TRUE(binder.changed.empty());
}

// Runs four component types, each with and without an exception from the handler. The NoUserAction
// setter must report exactly once and take its flag back in all eight passes.
TEST(CustomEditors, SetItemIndexNoUserActionFiresOnceForTheIndexShownAlsoWhenTheHandlerThrows) {
    kit::BarManager manager;
    for (const char* kind : {"combo", "image combo", "combo bar item", "image-combo bar item"}) {
        for (bool throws : {false, true}) {
            const QString k = QString::fromLatin1(kind);
            kit::ListCombo combo;
            kit::ImageCombo image;
            kit::BarEditItem comboItem(manager, kit::BarEditItem::Kind::Combo);
            kit::BarEditItem imageItem(manager, kit::BarEditItem::Kind::ImageCombo);
            RecordingEditors binder;
            // Holds the setter for the chosen type, so the checks below are written once for all
            // four.
            std::function<void()> set;
            if (k == u"combo") {
                fill(combo, 3);
                binder.InitCxComboBox(&combo, 50);
                set = [&] { binder.SetItemIndex_NoUserAction(&combo, 1); };
            } else if (k == u"image combo") {
                for (int i = 0; i < 3; ++i)
                    image.addImageItem(QStringLiteral("Type %1").arg(i), -1, i);
                binder.InitCxImageComboBox(&image, 50);
                set = [&] { binder.SetItemIndex_NoUserAction(&image, 1); };
            } else if (k == u"combo bar item") {
                fill(*comboItem.editorAs<kit::ListCombo>(), 3);
                const TcxComboBoxProxy proxy = binder.InitCxComboBox(&comboItem, 50);
                // The proxy is captured by value because it is local to this branch, while the
                // lambda is called after the branch has ended.
                set = [&binder, proxy] { binder.SetItemIndex_NoUserAction(proxy, 1); };
            } else {
                // The items are added through a proxy made before the binding; the one returned by
                // the Init call then replaces it.
                TcxImageComboBoxProxy proxy = TcxImageComboBoxProxy::Create(&imageItem);
                for (int i = 0; i < 3; ++i)
                    TCustomEditoren::AddCxImageComboboxItem(proxy, QStringLiteral("Type %1").arg(i), -1, i);
                proxy = binder.InitCxImageComboBox(&imageItem, 50);
                set = [&binder, proxy] { binder.SetItemIndex_NoUserAction(proxy, 1); };
            }
            set(); // the index now shown
            // The first call has already selected index 1. The second one sets the same index,
            // where a combo has no change to signal, and yet the handler has to run.
            binder.changed.clear();
            binder.noUserAction.clear();
            binder.throwOnChange = throws;
            if (throws)
                EXPECT_THROW(set(), std::runtime_error) << kind;
            else
                set();
            // A single 50 rules out both a missing call and a double one, from the combo's own
            // signal and from the setter.
            EXPECT_EQ(binder.changed, std::vector<int>{50}) << kind << (throws ? " throwing" : "");
            // The false must follow even when ItemChanged throws; otherwise later changes by the
            // user would still count as made by the program.
            EXPECT_EQ(binder.noUserAction, (std::vector<bool>{true, false}))
                << kind << (throws ? " throwing" : "");
        }
    }
}

TEST(CustomEditors, TheFirstClickAfterTabbingInSelectsAllTheSecondDoesNot) {
    for (bool currency : {false, true}) {
        EditorWindow w;
        auto* before = w.add(new kit::TextEdit);
        kit::LineEditBase* edit = nullptr;
        RecordingEditors binder;
        if (currency) {
            auto* c = w.add(new kit::CurrencyEdit);
            // Some content is needed: with an empty edit, the selected text would equal the whole
            // text without anything being selected.
            c->setValueSilently(1234.5);
            binder.InitCxCurrencyEdit(c, 61);
            edit = c;
        } else {
            auto* t = w.add(new kit::TextEdit);
            t->setTextSilently(QStringLiteral("Channel row"));
            binder.InitCxTextEdit(t, 62);
            edit = t;
        }
        w.show();
        before->setFocus(Qt::TabFocusReason);
        // A real Tab key is used, so that the edit gets the focus as it would from a user.
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus());
        // Removes a selection that tabbing in may have made, so that the one found afterwards can
        // only come from the click.
        edit->deselect();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        EXPECT_EQ(edit->selectedText(), edit->text()) << (currency ? "currency" : "text");
        // The first click used up the focus flag, so this one just places the cursor and the
        // selection disappears.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        EXPECT_TRUE(edit->selectedText().isEmpty()) << (currency ? "currency" : "text");
        EXPECT_FALSE(binder.IsFocusChanged());
    }
}

TEST(CustomEditors, AComboBarItemReportsItsIndexByExactText) {
    kit::BarManager manager;
    kit::BarEditItem item(manager, kit::BarEditItem::Kind::Combo);
    auto* combo = item.editorAs<kit::ListCombo>();
    fill(*combo, 3);
    // Has to be editable, as the cases below also enter texts that are not in the list.
    combo->setEditable(true);
    const TcxComboBoxProxy proxy = TcxComboBoxProxy::Create(&item);
    struct Case {
        const char* text;
        int index;
    };
    // The index comes from comparing the text exactly, including upper and lower case: "Entry 1"
    // gives 1 but "entry 1" gives -1.
    for (const Case& c :
         {Case{"", -1}, Case{"Entry 1", 1}, Case{"entry 1", -1}, Case{"Entry 9", -1}, Case{"Entry 2", 2}}) {
        combo->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(proxy.GetItemIndex(), c.index) << c.text;
    }
    proxy.SetItemIndex(0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Entry 0"));
    // Indexes run from 0 to 2, so 7 matches no entry. The proxy empties the text and does not move
    // to the last entry.
    proxy.SetItemIndex(7);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(proxy.GetItemIndex(), -1);
}

TEST(CustomEditors, SilentSetItemIndexComboClampsAndRunsNoHandler) {
    kit::BarManager manager;
    struct Case {
        int count;
        int index;
        int expected;
    };
    for (bool barItem : {false, true}) {
        // An index past the end goes to the last entry, so 9 of 3 becomes 2. A negative one
        // becomes -1, and an empty list gives -1 whatever was asked for.
        for (const Case& c : {Case{3, 9, 2}, Case{0, 2, -1}, Case{3, -5, -1}, Case{3, 1, 1}}) {
            kit::ListCombo combo;
            kit::BarEditItem item(manager, kit::BarEditItem::Kind::Combo);
            kit::ListCombo* target = barItem ? item.editorAs<kit::ListCombo>() : &combo;
            fill(*target, c.count);
            RecordingEditors binder;
            const TcxComboBoxProxy proxy =
                barItem ? binder.InitCxComboBox(&item, 70) : binder.InitCxComboBox(&combo, 70);
            int itemSignals = 0;
            // Counts the item's own signal as well, since code connected to the bar item directly
            // would be disturbed by it even if ItemChanged stayed quiet.
            QObject::connect(&item, &kit::BarEditItem::changed, [&] { ++itemSignals; });
            TCustomEditors::SilentSetItemIndex_Combo(proxy, c.index);
            EXPECT_EQ(target->itemIndex(), c.expected) << barItem << " " << c.index;
            EXPECT_TRUE(binder.changed.empty());
            EXPECT_EQ(itemSignals, 0);
            // The handler is back afterwards.
            if (c.count) {
                // Index 0 differs from the results 2, -1 and 1 of the filled cases, so this is a
                // real change and must reach the handler. An empty list has no entry to select and
                // is skipped.
                target->setItemIndexNotifying(0);
                EXPECT_EQ(binder.changed, std::vector<int>{70});
            }
        }
    }
}

TEST(CustomEditors, SilentGallerySelectionSkipsTheClickHandlerAndRestoresIt) {
    kit::BarManager manager;
    kit::GalleryBarItem gallery(manager);
    kit::GalleryGroup* group = gallery.addGroup(QStringLiteral("Channels"));
    kit::GalleryItem* first = group->addItem();
    kit::GalleryItem* second = group->addItem();
    int clicks = 0;
    gallery.setClickHandler([&](kit::GalleryItem&) { ++clicks; });
    // The click handler is set aside during the call. The selection moves to the second item while
    // the counter stays at 0.
    TCustomEditors::SilentSetSelectedGroupItem_Gallery(&gallery, second);
    EXPECT_EQ(gallery.selectedItem(), second);
    EXPECT_EQ(clicks, 0);

    RecordingEditors binder;
    // The same handler has to answer now: the count of 1 shows both that the silent call put it
    // back and that this setter reports the selection.
    binder.SetSelectedGroupItem_NoUserAction(&gallery, first);
    EXPECT_EQ(gallery.selectedItem(), first);
    EXPECT_EQ(clicks, 1) << "the handler is back and the no-user-action change reports";
    EXPECT_EQ(binder.noUserAction, (std::vector<bool>{true, false}));
}

TEST(CustomEditors, SilentSettersOfBoxesRadiosAndDates) {
    kit::BarManager manager;
    kit::BarEditItem checkItem(manager, kit::BarEditItem::Kind::CheckBox);
    kit::CheckBox box;
    kit::RadioButton radio;
    kit::DateEdit date;
    RecordingEditors binder;
    binder.InitCxCheckBox(&box, 80);
    binder.InitCxCheckBox(&checkItem, 81);
    binder.InitCxRadioButton(&radio, 82);
    binder.InitCxDateEdit(&date, 83);
    // The setters come after the Init calls, so handlers are connected and an empty record really
    // means that they were not run.
    TCustomEditors::SilentCheck_Box(&box, true);
    TCustomEditors::SilentCheck_Box(&checkItem, true);
    TCustomEditors::SilentCheck_Radio(&radio, true);
    TCustomEditors::SilentSetDate(&date, QDate(2026, 3, 4));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(TcxCheckBoxProxy::Create(&checkItem).GetChecked());
    EXPECT_TRUE(radio.isChecked());
    EXPECT_TRUE(TCustomEditors::IsValidDate(&date));
    EXPECT_TRUE(binder.changed.empty());
    // A null QDate clears the edit. That counts as no valid date, and clearing it is silent as
    // well.
    TCustomEditors::SilentSetDate(&date, QDate());
    EXPECT_FALSE(TCustomEditors::IsValidDate(&date));
    // A null pointer is accepted and answers false, so a caller need not check it first.
    EXPECT_FALSE(TCustomEditors::IsValidDate(nullptr));
    EXPECT_TRUE(binder.changed.empty());
}

TEST(CustomEditors, ABarImageComboReportsAndSetsItsIndexByDescription) {
    kit::BarManager manager;
    kit::BarEditItem item(manager, kit::BarEditItem::Kind::ImageCombo);
    RecordingEditors binder;
    TcxImageComboBoxProxy proxy = binder.InitCxImageComboBox(&item, 90);
    // Asserted because the proxy's bar item side is dereferenced further down.
    ASSERT_NE(proxy.BarEditItem, nullptr);
    EXPECT_EQ(proxy.ImageComboBox, nullptr);
    EXPECT_EQ(TcxImageComboBoxProxy::Create(&item).BarEditItem, proxy.BarEditItem) << "one adapter per item";
    // The length of each description serves as its data value: 10, 11 and 7. These differ from the
    // indexes 0, 1 and 2, so a mix-up between index and value would show.
    for (const char* d : {"Hot rolled", "Cold formed", "Toothed"})
        TCustomEditoren::AddCxImageComboboxItem(proxy, QString::fromLatin1(d), -1,
                                                QString::fromLatin1(d).size());
    proxy.SetItemIndex(1);
    EXPECT_EQ(proxy.GetItemIndex(), 1);
    // The adapter in the proxy reports the description, whereas the bar item itself keeps the data
    // value, 11 for "Cold formed".
    EXPECT_EQ(proxy.BarEditItem->EditValue(), QStringLiteral("Cold formed"));
    EXPECT_EQ(item.editValue(), QVariant(11));
    // There is no index 5 among three entries, so the selection and the description are both
    // emptied, still without a report.
    proxy.SetItemIndex(5);
    EXPECT_EQ(proxy.GetItemIndex(), -1);
    EXPECT_EQ(proxy.BarEditItem->EditValue(), QString());
    EXPECT_TRUE(binder.changed.empty());

    // The setters above left nothing selected, so choosing index 2 is a change, and it is the
    // first one to reach ItemChanged.
    item.editorAs<kit::ImageCombo>()->setItemIndexNotifying(2);
    emit item.control()->events()->entered();
    EXPECT_EQ(binder.changed, std::vector<int>{90});
    EXPECT_EQ(binder.entered, std::vector<QObject*>{&item});
}

TEST(CustomEditors, GrafikKeysHideTheEditAndTheGrafikExitFollowsTheExit) {
    // Return and Escape are expected to act alike: both hide the edit, and both report its change.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        EditorWindow w;
        auto* edit = w.add(new kit::CurrencyEdit);
        auto* other = w.add(new kit::TextEdit);
        RecordingEditors binder;
        std::vector<QObject*> grafik;
        binder.SetOnGrafikEditExit([&](QObject* o) { grafik.push_back(o); });
        // Of the Init calls in these tests, this is the one whose exit also runs the
        // OnGrafikEditExit callback.
        binder.InitCxCurrencyEdit_Grafik(edit, 95);
        w.show();
        edit->setFocus(Qt::TabFocusReason);
        // The key only hides the edit. Hiding a focused widget takes its focus away, and this loss
        // of focus runs the exit and then the graphic callback, once each.
        QTest::keyClick(edit, key);
        EXPECT_FALSE(edit->isVisible()) << key;
        EXPECT_EQ(binder.changed, std::vector<int>{95}) << key << ": hiding leaves the edit";
        EXPECT_EQ(grafik, std::vector<QObject*>{edit}) << key;
        (void)other;
    }
}

namespace {

// A dialog with one editor of each kind, bound through TCustomEditors.
class EditorsDialog : public TfrmCustomEingabeFenster {
public:
    // Builds the widgets first and binds them afterwards under the tags 1 to 10. The starting
    // values are set with silent setters, so the record is still empty when a test begins to use
    // the dialog.
    explicit EditorsDialog(QWidget* aOwner = nullptr) : TfrmCustomEingabeFenster(aOwner) {
        setWindowTitle(QStringLiteral("Editors"));
        auto* layout = new QVBoxLayout(Content());
        auto* lc = new kit::LayoutControl(Content());
        layout->addWidget(lc);
        text = new kit::TextEdit;
        text->setTextSilently(QStringLiteral("Position 1"));
        lc->root()->addItem(QStringLiteral("Name"), text);
        currency = new kit::CurrencyEdit;
        currency->setValueSilently(12.5);
        lc->root()->addItem(QStringLiteral("Load"), currency);
        spin = new kit::SpinEdit;
        lc->root()->addItem(QStringLiteral("Count"), spin);
        combo = new kit::ListCombo;
        fill(*combo, 3);
        lc->root()->addItem(QStringLiteral("Direction"), combo);
        image = new kit::ImageCombo;
        image->addImageItem(QStringLiteral("Hot rolled"), -1, 1);
        lc->root()->addItem(QStringLiteral("Channel"), image);
        date = new kit::DateEdit;
        lc->root()->addItem(QStringLiteral("Date"), date);
        memo = new kit::MemoEdit;
        lc->root()->addItem(QStringLiteral("Note"), memo);
        check = new kit::CheckBox;
        check->setText(QStringLiteral("Cracked concrete"));
        lc->root()->addItem(QString(), check);
        radio = new kit::RadioButton;
        radio->setText(QStringLiteral("Before"));
        lc->root()->addItem(QString(), radio);
        group = new kit::RadioGroup;
        group->addItem(QStringLiteral("Left"));
        group->addItem(QStringLiteral("Right"));
        lc->root()->addItem(QStringLiteral("Side"), group);
        lc->root()->addStretch();
        binder.InitCxTextEdit(text, 1);
        binder.InitCxCurrencyEdit(currency, 2);
        binder.InitCxSpinEdit(spin, 3);
        binder.InitCxComboBox(combo, 4);
        // Has to follow the binding, because InitCxComboBox clears the selection and an index set
        // earlier would be lost.
        TCustomEditors::SilentSetItemIndex_Combo(combo, 1);
        binder.InitCxImageComboBox(image, 5);
        TCustomEditors::SilentSetItemIndex_ImageCombo(image, 0);
        binder.InitCxDateEdit(date, 6);
        TCustomEditors::SilentSetDate(date, QDate(2026, 12, 16));
        binder.InitCxMemo(memo, 7);
        binder.InitCxCheckBox(check, 8);
        binder.InitCxRadioButton(radio, 9);
        binder.InitCxRadioGroup(group, 10);
        resize(360, 520);
    }
    void NotifyChange(int) override {}

    RecordingEditors binder;
    kit::TextEdit* text;
    kit::CurrencyEdit* currency;
    kit::SpinEdit* spin;
    kit::ListCombo* combo;
    kit::ImageCombo* image;
    kit::DateEdit* date;
    kit::MemoEdit* memo;
    kit::CheckBox* check;
    kit::RadioButton* radio;
    kit::RadioGroup* group;
};

// The program's main window stand-in: two bound edits whose exits are recorded.
struct MainWindow {
    QWidget window;
    kit::TextEdit* first;
    kit::TextEdit* second;
    RecordingEditors binder;
    // Registers itself as the main window, so that a focus move going to the wrong window would
    // end in these two edits and be recorded under 101 or 102.
    MainWindow() {
        auto* layout = new QVBoxLayout(&window);
        first = new kit::TextEdit;
        second = new kit::TextEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        binder.InitCxTextEdit(first, 101);
        binder.InitCxTextEdit(second, 102);
        kit::setMainWindow(&window);
    }
    // The destructor body runs before the members are destroyed, so the kit drops its pointer
    // while the window still exists.
    ~MainWindow() { kit::setMainWindow(nullptr); }
};

} // namespace

// Enter in the dialog must not act on the window behind it. With a window handle the focus moves
// on inside the dialog, from the text to the currency edit; without one it stays where it is.
TEST(CustomEditors, EnterInAModalDialogIsSwallowedAndMovesNoFocusBehindIt) {
    PageTestEnvironment env;
    for (bool dialogWindow : {false, true}) {
        MainWindow main;
        showActive(&main.window);
        // Gives the main window a known focus before the dialog opens, which is compared again
        // after it has closed.
        main.first->setFocus(Qt::TabFocusReason);
        auto dialog = createPage<EditorsDialog>(&main.window);
        // The lambda holds a plain pointer. That is enough, because the binder storing it is a
        // member of the same dialog.
        if (dialogWindow) dialog->binder.SetOnGetWindowHandle([d = dialog.get()] { return d; });
        // Has to be set up before ShowModal, which does not return until the dialog closes. The
        // lambda plays the user while it is shown.
        ui::ScopedModalRunner runner([&](QWidget& shown) {
            showActive(&shown);
            dialog->text->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->text, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << dialogWindow;
            EXPECT_EQ(dialog->text->hasFocus(), !dialogWindow) << dialogWindow;
            EXPECT_EQ(dialog->currency->hasFocus(), dialogWindow) << dialogWindow;
            // Tag 1 belongs to the text edit. It is reported only when the focus leaves that edit,
            // so the pass without a handle records nothing.
            EXPECT_EQ(dialog->binder.changed, dialogWindow ? std::vector<int>{1} : std::vector<int>{})
                << dialogWindow << ": the exit of the edit runs only when the focus moves";
            // Ends the modal loop; without this click ShowModal would not return.
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
        // Asks the window for its focus child, which it remembers even while it is not the active
        // window; hasFocus() would depend on the activation.
        EXPECT_EQ(main.window.focusWidget(), main.first) << dialogWindow;
        EXPECT_TRUE(main.binder.changed.empty()) << dialogWindow << ": no exit handler of the main window";
    }
}

TEST(CustomEditors, ADialogWithOneEditorOfEachKindRenders) {
    PageTestEnvironment env;
    auto dialog = createPage<EditorsDialog>();
    dialog->Init();
    showActive(dialog.get());
    EXPECT_TRUE(isDrawn(grabShot(*dialog, QStringLiteral("input-editors-dialog"))));
}

TEST(CustomEditors, BarItemsOfEachKindReachTheirHandlersAndRebindingReplaces) {
    kit::BarManager manager;
    using Kind = kit::BarEditItem::Kind;
    struct Case {
        Kind kind;
        // Wraps the Init call that fits each kind, so the loop can bind all of them in the same
        // way.
        std::function<void(RecordingEditors&, kit::BarEditItem*)> bindIt;
        std::vector<int> changes; // one change of the editor by the user
    };
    const Case cases[] = {
        {Kind::Spin, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxSpinEdit(i, 7); }, {7}},
        {Kind::CheckBox, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxCheckBox(i, 7); }, {7}},
        {Kind::Text, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxTextEdit(i, 7); }, {7}},
        {Kind::RadioGroup, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxRadioGroup(i, 7); }, {7}},
        {Kind::Currency, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxCurrencyEdit(i, 7); }, {7}},
        {Kind::Combo, [](RecordingEditors& b, kit::BarEditItem* i) { b.InitCxComboBox(i, 7); }, {7}},
    };
    for (const Case& c : cases) {
        kit::BarEditItem item(manager, c.kind);
        RecordingEditors binder;
        c.bindIt(binder, &item);
        c.bindIt(binder, &item); // bound again: still one handler per event
        // Emitted once, so a handler left over from the first binding would show up as {7, 7}.
        emit item.control()->events()->changed();
        EXPECT_EQ(binder.changed, c.changes) << int(c.kind);
        emit item.control()->events()->entered();
        EXPECT_EQ(binder.entered, std::vector<QObject*>{&item}) << int(c.kind);
        // Binding also writes the tag to the item, where other code can read it without the
        // binder.
        EXPECT_EQ(item.tag(), 7) << int(c.kind);
    }
}

TEST(CustomEditors, EditKeyPressSwallowsOnlyEnterAndTheWheelRulesFollowTheKit) {
    RecordingEditors binder;
    // The codes are Enter, Escape, a letter and Tab. Only Enter may be swallowed; the others must
    // pass through unchanged.
    for (int key : {13, 27, int('a'), 9}) {
        QChar k(key);
        binder.EditKeyPress(nullptr, k);
        // Swallowing means that the handler replaces the character with a null QChar through its
        // reference parameter.
        EXPECT_EQ(k, key == 13 ? QChar() : QChar(key)) << key;
    }
    EditorWindow w;
    auto* spin = w.add(new kit::SpinEdit);
    auto* combo = w.add(new kit::ListCombo);
    fill(*combo, 3);
    w.show();
    bool allowed = false;
    // The position is passed in screen coordinates, hence mapToGlobal. The flag starts as false,
    // so true can only come from the handler.
    binder.SpinEditMouseWheel(spin, spin->mapToGlobal(spin->rect().center()), allowed);
    EXPECT_TRUE(allowed) << "inside the spin edit";
    // Five pixels above and to the left of the edit is outside it, and the flag has to go back to
    // false.
    binder.SpinEditMouseWheel(spin, spin->mapToGlobal(QPoint(-5, -5)), allowed);
    EXPECT_FALSE(allowed) << "outside the spin edit";
    // Being over the combo is not enough: while its list is closed the wheel stays refused, so
    // scrolling past cannot change the selection.
    binder.ComboBoxMouseWheel(combo, combo->mapToGlobal(combo->rect().center()), allowed);
    EXPECT_FALSE(allowed) << "a closed combo";
}

TEST(CustomEditors, ADateEditOpensItsCalendarOnEnterAndReportsItsCloseUp) {
    EditorWindow w;
    auto* before = w.add(new kit::TextEdit);
    auto* date = w.add(new kit::DateEdit);
    RecordingEditors binder;
    binder.InitCxDateEdit(date, 83);
    w.show();
    before->setFocus(Qt::TabFocusReason);
    // Emitted by hand, without moving the focus. The binding both opens the calendar and passes
    // the event on to the enter callback.
    emit date->events()->entered();
    EXPECT_TRUE(date->isDroppedDown());
    EXPECT_EQ(binder.entered, std::vector<QObject*>{date});
    // Closing the calendar is what reports the change. The single 83 also shows that opening it
    // reported nothing.
    emit date->closedUp();
    EXPECT_EQ(binder.changed, std::vector<int>{83});
}
