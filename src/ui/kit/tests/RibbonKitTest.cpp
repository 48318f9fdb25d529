// The ribbon kit: actions, bar items and toolbars, galleries, the ribbon, backstage view, navigation bar and
// dropped files.
#include "FormShot.h"
#include "KitTestSupport.h"

#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/FileDrop.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/ImageList.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"
#include "ui/kit/RibbonImages.h"
#include "ui/kit/ShortcutText.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kit;

namespace {

// A shortcut text function with an unmistakable result, the raw number behind a star: 0x4000 | 'S'
// is 16384 + 83 and gives *16467.
QString starred(int shortCut) {
    return QStringLiteral("*%1").arg(shortCut);
}

// Returns the first exact match among all descendants, hidden ones included, or null. A replaced
// button that still waits for deletion is found too, so tests that rebuild a view either look for
// a new caption or send the deferred deletes first.
QToolButton* buttonWithText(QWidget* parent, const QString& text) {
    for (auto* button : parent->findChildren<QToolButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Sends the event straight to the widget, so its effect is complete on return. A delta of 120 is
// one notch of a common wheel; a negative one turns it towards the user.
void wheel(QWidget* target, int delta) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// A shown toolbar view holding one button captioned "Run".
struct OneButtonView {
    // The members below are initialised before this body runs, in the order of their declaration:
    // the manager comes first because the button and the toolbar are made by it. Destruction runs
    // the other way round, so the host goes before the manager.
    OneButtonView() {
        button->setCaption(QStringLiteral("Run"));
        toolbar->addItem(button);
        view = toolbar->createView(&host);
        host.show();
    }
    BarManager manager;
    BarButton* button = manager.add<BarButton>(QStringLiteral("btnRun"));
    Toolbar* toolbar = manager.addToolbar();
    QWidget host;
    QWidget* view = nullptr;
};

} // namespace

TEST(Actions, OneHandlerReceivesEveryActionThatRuns) {
    ActionList list;
    std::vector<int> tags;
    // The handler is set on the list and not on each action; execute() and trigger() both end in
    // it, and the tag passed to add() tells the actions apart.
    list.setExecuteHandler([&tags](Action& action) { tags.push_back(action.tag()); });
    Action* open = list.add(QStringLiteral("actOpen"), 3, QStringLiteral("&Open"));
    Action* save = list.add(QStringLiteral("actSave"), 4, QStringLiteral("&Save"));
    open->execute();
    save->trigger();
    save->setEnabled(false);
    save->execute(); // disabled: nothing
    EXPECT_EQ(tags, (std::vector<int>{3, 4}));
    EXPECT_EQ(list.findByTag(4), save);
    EXPECT_EQ(list.find(QStringLiteral("actOpen")), open);
    EXPECT_EQ(list.findByTag(99), nullptr);
}

TEST(Actions, ShortcutTextGoesThroughTheReplaceableFunctionAndImagesFollowTheList) {
    ActionList list;
    Action* save = list.add(QStringLiteral("actSave"));
    // The number holds a modifier bit above the key's character; the next check shows 0x4000
    // coming out as Ctrl and 'S' as the key.
    save->setShortCut(0x4000 | 'S');
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    const ShortcutTextFunction previous = setShortcutTextFunction(starred);
    EXPECT_EQ(save->shortCutText(), QStringLiteral("*%1").arg(0x4000 | 'S'));
    // The text function is shared by the program and not held by the list, so the earlier one is
    // put back; otherwise later tests would get starred texts.
    setShortcutTextFunction(previous);

    // The index is set while the list has no images. It is kept, and the icon appears as soon as
    // the list receives them, without setting the index again.
    save->setImageIndex(0);
    EXPECT_TRUE(save->icon().isNull()); // no images yet
    ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.add(red);
    list.setImages(&images);
    EXPECT_FALSE(save->icon().isNull());
}

TEST(BarItems, ButtonsShowTheirActionInEveryToolbarAndCheckButtonsToggle) {
    BarManager manager;
    ActionList actions;
    int runs = 0;
    actions.setExecuteHandler([&runs](Action&) { ++runs; });
    Action* run = actions.add(QStringLiteral("actRun"), 1, QStringLiteral("Run"));
    auto* button = manager.add<BarButton>(QStringLiteral("btnRun"));
    button->setAction(run);
    auto* check = manager.add<BarButton>(QStringLiteral("btnCheck"));
    check->setCaption(QStringLiteral("Grid"));
    check->setStyle(BarButton::Style::Check);
    Toolbar* first = manager.addToolbar();
    first->addItem(button);
    first->addItem(check);
    Toolbar* second = manager.addToolbar();
    // After the merge both toolbars list the same items, so one button item has a view in each of
    // the two toolbars.
    second->merge(*first);
    EXPECT_EQ(second->items(), first->items());

    QWidget host;
    QWidget* one = first->createView(&host);
    QWidget* two = second->createView(&host);
    // A click in either view runs the one shared action, which makes two runs in all.
    buttonWithText(one, QStringLiteral("Run"))->click();
    buttonWithText(two, QStringLiteral("Run"))->click();
    EXPECT_EQ(runs, 2);
    // From here on the change is made to the action alone: its text and its enabled state must
    // travel through the bar item to both views.
    run->setText(QStringLiteral("Go"));
    EXPECT_TRUE(buttonWithText(two, QStringLiteral("Go")));
    run->setEnabled(false);
    EXPECT_FALSE(buttonWithText(one, QStringLiteral("Go"))->isEnabled());

    // The check state belongs to the item. A click in the second view turns the item on, and the
    // change below must show in the first view.
    buttonWithText(two, QStringLiteral("Grid"))->click();
    EXPECT_TRUE(check->isDown());
    check->setDownSilently(false);
    EXPECT_FALSE(buttonWithText(one, QStringLiteral("Grid"))->isChecked());

    // An item that goes leaves the toolbars.
    delete check;
    // Only the Run button is left in the list; a toolbar must not keep a pointer to an item that
    // has been deleted.
    EXPECT_EQ(first->items().size(), size_t(1));
}

TEST(BarItems, ARebuiltViewsOldButtonsStayHiddenStopFollowingTheirItemAndGo) {
    OneButtonView v;
    // A guarded pointer, which turns null when the button is destroyed; the last check of this
    // test relies on that.
    const QPointer<QToolButton> old = buttonWithText(v.view, QStringLiteral("Run"));
    ASSERT_TRUE(old);
    v.toolbar->setRowsPerColumn(2); // builds the view's buttons again
    EXPECT_FALSE(old->isVisible());
    // Hiding and showing the item, then renaming it, would bring the old button back or change its
    // text if it were still connected to the item.
    v.button->setVisible(false);
    v.button->setVisible(true);
    v.button->setCaption(QStringLiteral("Go"));
    EXPECT_FALSE(old->isVisible()) << "a retired button does not show again with its item";
    EXPECT_EQ(old->text(), QStringLiteral("Run"));
    // The new caption picks out the rebuilt button, since the retired one is still a child of the
    // view but kept its old text.
    QToolButton* current = buttonWithText(v.view, QStringLiteral("Go"));
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isVisible());
    // A deferred delete waits for the event loop, which is not running here, so the waiting delete
    // events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
}

// An update's end builds a view's buttons again only where a build would place them otherwise: item views
// follow their item's caption and state by themselves.
TEST(BarItems, AnUpdatesEndRebuildsAViewOnlyWhenItsBuildWouldDiffer) {
    ImageList images;
    // Each case runs `change` between beginUpdate() and endUpdate() on a fresh view. `rebuilt`
    // says whether the view must then hold a different button object.
    const struct {
        const char* name;
        std::function<void(BarManager&, Toolbar&, BarButton&)> change;
        bool rebuilt;
    } cases[] = {
        {"nothing", [](BarManager&, Toolbar&, BarButton&) {}, false},
        {"the caption and state",
         [](BarManager&, Toolbar&, BarButton& b) {
             b.setCaption(QStringLiteral("Go"));
             b.setEnabled(false);
         },
         false},
        {"the toolbar's items",
         [](BarManager& m, Toolbar& t, BarButton&) {
             // The added item needs a place in the view, which the existing buttons cannot provide
             // by following their own items.
             t.addItem(m.add<BarButton>(QStringLiteral("btnMore")));
         },
         true},
        {"the toolbar's caption",
         [](BarManager&, Toolbar& t, BarButton&) { t.setCaption(QStringLiteral("T")); }, true},
        {"the toolbar's caption and visibility as they were",
         [](BarManager&, Toolbar& t, BarButton&) {
             // Setting the values they already have must not count as a change, so the view keeps
             // its button.
             t.setCaption(t.caption());
             t.setVisible(t.isVisible());
         },
         false},
        {"the button's size", [](BarManager&, Toolbar&, BarButton& b) { b.setSize(BarButton::Size::Large); },
         true},
        {"the pictures", [&images](BarManager& m, Toolbar&, BarButton&) { m.setImages(&images, &images); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneButtonView v;
        // The identity of the button is what tells a rebuild from an update in place, so it is
        // remembered before the change.
        const QPointer<QToolButton> before = buttonWithText(v.view, QStringLiteral("Run"));
        ASSERT_TRUE(before);
        v.manager.beginUpdate();
        c.change(v.manager, *v.toolbar, *v.button);
        v.manager.endUpdate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // retired buttons go
        // The search uses the item's present caption because one of the cases renames the button
        // from Run to Go.
        QToolButton* now = buttonWithText(v.view, v.button->caption());
        ASSERT_TRUE(now);
        // After a rebuild the old button has been freed and `before` is null, so the comparison is
        // true; without one both sides are the same button.
        EXPECT_EQ(now != before.data(), c.rebuilt);
        // Rebuilt or not, the button must agree with its item in enabled state and size.
        EXPECT_EQ(now->isEnabled(), v.button->isEnabled());
        EXPECT_EQ(now->property("largeButton").toBool(), v.button->isLarge());
    }
}

// An edit item in two toolbars: after an update its editor is in the view built last, as each view builds
// again when the other took the editor.
TEST(BarItems, AnEditorSharedByTwoViewsEndsAnUpdateInTheLastOne) {
    BarManager manager;
    auto* edit = manager.add<BarEditItem>(QStringLiteral("beiName"), BarEditItem::Kind::Text);
    Toolbar* first = manager.addToolbar();
    Toolbar* second = manager.addToolbar();
    first->addItem(edit);
    second->addItem(edit);
    QWidget host;
    QWidget* one = first->createView(&host);
    QWidget* two = second->createView(&host);
    // The item has a single editor widget, and a widget has one parent at a time: building the
    // second view took the editor out of the first.
    EXPECT_TRUE(two->isAncestorOf(edit->editor()));
    // The updates are empty, yet both views deal with the editor again at their end. The second
    // round shows that it settles in the same view and does not change sides with each update.
    for (int round = 0; round < 2; ++round) {
        manager.beginUpdate();
        manager.endUpdate();
        EXPECT_TRUE(two->isAncestorOf(edit->editor())) << "round " << round;
        EXPECT_FALSE(one->isAncestorOf(edit->editor())) << "round " << round;
    }
}

TEST(BarItems, SubmenusListButtonsAsCheckItemsAndNestedMenus) {
    BarManager manager;
    auto* menu = manager.add<BarSubItem>(QStringLiteral("sbiDocuments"));
    auto* nested = manager.add<BarSubItem>(QStringLiteral("sbiMore"));
    nested->setCaption(QStringLiteral("More"));
    auto* item = manager.add<BarButton>(QStringLiteral("btnA"));
    item->setCaption(QStringLiteral("A"));
    item->setStyle(BarButton::Style::Check);
    auto* hidden = manager.add<BarButton>(QStringLiteral("btnB"));
    hidden->setVisible(false);
    menu->addItem(item);
    menu->addItem(hidden);
    // The second argument puts a separator before the entry, which is the bar listed between A and
    // More below.
    menu->addItem(nested, true);
    // The menu is brought up to date when it is about to open, so the signal is sent by hand
    // instead of showing a popup. The hidden button gets no entry.
    emit menu->menu()->aboutToShow();
    QStringList entries;
    for (QAction* action : menu->menu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(entries, (QStringList{"A", "|", "More"}));
    EXPECT_TRUE(menu->menu()->actions().first()->isCheckable());
    // The nested entry carries the very menu of the nested item, not a copy of its entries.
    EXPECT_EQ(menu->menu()->actions().last()->menu(), nested->menu());
}

// A button's own action shows the picture at its image index in the menus, drawn when a menu first opens.
TEST(BarItems, SubmenuEntriesShowTheirPicturesDrawnWhenTheMenuOpens) {
    BarManager manager;
    ImageList images(QSize(16, 16));
    QList<int> drawn;
    // Drawing 1 is a red square and the others return a null pixmap, so an index can be valid and
    // still have no picture. The log shows when each drawing was made.
    images.addDrawn(3, [&drawn](int k, QSize size) {
        drawn << k;
        QPixmap picture(size);
        picture.fill(k == 1 ? Qt::red : Qt::transparent);
        return k == 1 ? picture : QPixmap();
    });
    manager.setImages(&images, nullptr);
    auto* menu = manager.add<BarSubItem>(QStringLiteral("sbiLanguage"));
    auto* flagged = manager.add<BarButton>(QStringLiteral("btnFlagged"));
    flagged->setImageIndex(1);
    auto* plain = manager.add<BarButton>(QStringLiteral("btnPlain"));
    plain->setImageIndex(2);
    menu->addItem(flagged);
    menu->addItem(plain);
    // Merely asking for the menu must not draw anything; the pictures wait until it opens.
    menu->menu();
    EXPECT_TRUE(drawn.isEmpty());
    emit menu->menu()->aboutToShow();
    // Only the two indexes used by buttons are drawn, in the order of the entries. Picture 0
    // belongs to no button and stays undrawn.
    EXPECT_EQ(drawn, (QList<int>{1, 2}));
    EXPECT_EQ(flagged->action()->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(plain->action()->icon().isNull());
    // The next opening must take up the new index: picture 2 is null, so the red icon has to
    // disappear instead of lingering from the first opening.
    flagged->setImageIndex(2);
    emit menu->menu()->aboutToShow();
    EXPECT_TRUE(flagged->action()->icon().isNull());
}

TEST(BarItems, EditItemsReportUserChangesAndSetSilently) {
    BarManager manager;
    auto* combo = manager.add<BarEditItem>(QStringLiteral("beiCode"), BarEditItem::Kind::Combo);
    auto* box = combo->editorAs<ListCombo>();
    ASSERT_TRUE(box);
    box->addItems({QStringLiteral("EN"), QStringLiteral("DIN")});
    QSignalSpy changed(combo, &BarEditItem::changed);
    QSignalSpy current(combo, &BarEditItem::currentChanged);
    // The silent setter changes the value without a signal, so code can fill the editor without
    // being told of its own change.
    combo->setEditValueSilently(1);
    EXPECT_EQ(combo->editValue(), QVariant(1));
    EXPECT_EQ(changed.count(), 0);
    // This call changes the box as a user's choice does: the item passes it on once through each
    // of its two signals.
    box->setItemIndexNotifying(0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(current.count(), 1);

    // Each kind has its own value type, from bool and double to int and text; the value must come
    // back equal and without a signal.
    const struct {
        BarEditItem::Kind kind;
        QVariant value;
    } kinds[] = {
        {BarEditItem::Kind::CheckBox, true}, {BarEditItem::Kind::Currency, 12.5},
        {BarEditItem::Kind::Spin, 7},        {BarEditItem::Kind::Text, QStringLiteral("note")},
        {BarEditItem::Kind::RadioGroup, -1},
    };
    for (const auto& k : kinds) {
        auto* edit = manager.add<BarEditItem>(QString(), k.kind);
        QSignalSpy silent(edit, &BarEditItem::changed);
        edit->setEditValueSilently(k.value);
        EXPECT_EQ(edit->editValue(), k.value) << int(k.kind);
        EXPECT_EQ(silent.count(), 0) << int(k.kind);
    }
}

TEST(BarItems, CurrencyValidateHookAndTextHookRefuseOrRewrite) {
    BarManager manager;
    auto* price = manager.add<BarEditItem>(QStringLiteral("beiPrice"), BarEditItem::Kind::Currency);
    // The hook gets the typed text and can refuse it through the error flag. Here any text with a
    // 9 is refused, so 9.00 fails and 2.50 passes.
    price->setValidateHook([](QString& display, QString&, bool& error) { error = display.contains('9'); });
    auto* edit = price->editorAs<CurrencyEdit>();
    // The texts below use a point, so the separators are pinned before any value is formatted or
    // parsed; under a decimal comma the same texts would read differently.
    DecimalSeparator separator('.', ',');
    price->setEditValueSilently(1.0);
    edit->setText(QStringLiteral("9.00"));
    edit->commit();
    // A refused text does not reach the value: the 1.0 that was set before stays.
    EXPECT_EQ(price->editValue(), QVariant(1.0));
    edit->setText(QStringLiteral("2.50"));
    edit->commit();
    EXPECT_EQ(price->editValue(), QVariant(2.5));

    // The service is installed before the text is refused, so the message is recorded for the
    // checks below and no dialog waits for a user.
    ScriptedDialogs dialogs;
    ActiveWindow window;
    auto* text = manager.add<BarEditItem>(QStringLiteral("beiName"), BarEditItem::Kind::Text);
    text->setValidateHook([](QString& display, QString& errorText, bool& error) {
        // The hook also works on the display text itself, and the edit takes over what it leaves
        // there: the trimmed text is written back on exit.
        error = display.isEmpty();
        if (error) errorText = QStringLiteral("a name is needed");
        display = display.trimmed();
    });
    QWidget* view = window.add(text->createView(nullptr));
    // A second field that can take the focus: moving the focus there is what makes the text edit
    // leave and validate.
    auto* other = window.add(new TextEdit);
    (void)view;
    window.show();
    QSignalSpy exited(text, &BarEditItem::exited);
    auto* name = text->editorAs<TextEdit>();
    name->setTextSilently(QStringLiteral("before"));
    // The first text is accepted and trimmed to padded. The second is empty and refused, so the
    // edit returns to the last accepted text, which is padded again and not the initial before.
    for (const auto& [typed, kept] : {std::pair{"  padded ", "padded"}, std::pair{"", "padded"}}) {
        name->setFocus();
        QApplication::processEvents();
        name->setText(QString::fromUtf8(typed));
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(name->text(), QString::fromUtf8(kept)) << typed;
    }
    // A refused text still counts as leaving the editor, so both rounds report an exit, while only
    // the second one asks a dialog.
    EXPECT_EQ(exited.count(), 2);
    ASSERT_EQ(dialogs.asked().size(), 1u) << "the refused empty name";
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("a name is needed"));
}

TEST(Gallery, ClicksSelectAndReachTheHandlerUntilItIsDetached) {
    BarManager manager;
    auto* gallery = manager.add<GalleryBarItem>(QStringLiteral("galPosition"));
    GalleryGroup* group = gallery->addGroup(QStringLiteral("gLoad"));
    GalleryItem* a = group->addItem();
    a->tag = 1;
    a->caption = QStringLiteral("Middle");
    GalleryItem* b = group->addItem();
    b->tag = 2;
    b->caption = QStringLiteral("Edge");
    std::vector<int> clicked;
    // The handler records the tag of the clicked item. Of the four calls that follow, the silent
    // selection and the click without a handler leave no entry, so the log reads 2 and then 1.
    gallery->setClickHandler([&clicked](GalleryItem& item) { clicked.push_back(item.tag); });
    gallery->clickItem(b);
    gallery->setSelectedItem(a); // silent
    // Setting a handler returns the one it replaces, so a caller can silence the gallery for a
    // while and then put the old handler back.
    const GalleryBarItem::ClickHandler detached = gallery->setClickHandler({});
    gallery->clickItem(b);
    gallery->setClickHandler(detached);
    gallery->clickItem(a);
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
    EXPECT_EQ(gallery->selectedItem(), a);
    EXPECT_EQ(gallery->findByTag(2), b);
    EXPECT_EQ(gallery->group(QStringLiteral("gLoad")), group);

    // The view's drop-down lists the groups' items, the selected one checked.
    QWidget host;
    auto* view = static_cast<QToolButton*>(gallery->createView(&host));
    // The drop-down's entries are read after the signal that precedes its opening, with the
    // checked one marked by a star. The last click chose a, hence Middle*.
    emit view->menu()->aboutToShow();
    QStringList entries;
    for (QAction* action : view->menu()->actions())
        if (!action->isSeparator()) entries << action->text() + (action->isChecked() ? "*" : "");
    EXPECT_EQ(entries, (QStringList{"Middle*", "Edge"}));
    // Triggering an entry takes the same path as a click on the item: it moves the selection and
    // reaches the handler that was put back.
    view->menu()->actions().last()->trigger();
    EXPECT_EQ(gallery->selectedItem(), b);
    EXPECT_EQ(clicked.back(), 2);
}

TEST(Ribbon, TabsGroupsAndTheirSignals) {
    BarManager manager;
    Ribbon ribbon(manager);
    RibbonTab* start = ribbon.addTab(QStringLiteral("rtStart"), QStringLiteral("Start"));
    RibbonTab* view = ribbon.addTab(QStringLiteral("rtView"), QStringLiteral("View"));
    Toolbar* toolbar = manager.addToolbar();
    toolbar->setCaption(QStringLiteral("Files"));
    auto* open = manager.add<BarButton>(QStringLiteral("btnOpen"));
    open->setCaption(QStringLiteral("Open"));
    toolbar->addItem(open);
    RibbonGroup* group = start->addGroup(toolbar, GroupSizeRestriction::NoCollapse);
    // The first tab added becomes the active one by itself, so its new group has a control at
    // once.
    EXPECT_EQ(ribbon.activeTab(), start);
    ASSERT_TRUE(group->control());
    EXPECT_TRUE(buttonWithText(group->control(), QStringLiteral("Open")));

    QSignalSpy activated(&ribbon, &Ribbon::tabActivated);
    ribbon.setActiveTabSilently(view);
    EXPECT_EQ(activated.count(), 0);
    // A group has widgets only while its tab is active, so control() must be asked for again after
    // a tab change and tested for null.
    EXPECT_EQ(group->control(), nullptr); // its tab is not shown
    ribbon.setActiveTab(start);
    EXPECT_EQ(activated.count(), 1);

    // Unhandled, the wheel steps through the tabs; a hook that handles it keeps the tab.
    wheel(&ribbon, -120);
    EXPECT_EQ(ribbon.activeTab(), view);
    wheel(&ribbon, -120); // no tab after the last
    EXPECT_EQ(ribbon.activeTab(), view);
    // The hook is asked before the tabs step. Without it this upward turn would lead back to the
    // first tab.
    ribbon.setWheelHook([](QWheelEvent&, bool& handled) { handled = true; });
    wheel(&ribbon, 120);
    EXPECT_EQ(ribbon.activeTab(), view);

    // Group changes inside an update show once, at its end.
    start->beginUpdate();
    // The group is replaced and the tab made active again while the update is open. What counts is
    // the state after endUpdate(): one group, with its control built.
    start->deleteGroup(0);
    start->addGroup(toolbar);
    ribbon.setActiveTabSilently(start);
    start->endUpdate();
    EXPECT_EQ(start->groupCount(), 1);
    EXPECT_TRUE(start->group(0)->control());
}

// The application button shows with an application menu to open, not as an empty button without one.
TEST(Ribbon, TheApplicationButtonShowsOnlyWithAnApplicationMenu) {
    QWidget window;
    BarManager manager;
    auto* ribbon = new Ribbon(manager, &window);
    ribbon->addTab(QStringLiteral("rtStart"), QStringLiteral("Start"));
    BackstageView view(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(ribbon->applicationButton()->isVisible());
    // Setting the menu shows the button directly, in a window that is already visible; setting
    // null below hides it again.
    ribbon->setApplicationMenu(&view);
    EXPECT_TRUE(ribbon->applicationButton()->isVisible());
    // The button opens the view it was given, which shows that the menu is connected and not
    // merely stored.
    ribbon->applicationButton()->click();
    EXPECT_TRUE(view.isVisible());
    ribbon->setApplicationMenu(nullptr);
    EXPECT_FALSE(ribbon->applicationButton()->isVisible());
}

TEST(Ribbon, ContextMenuHasNamedEntriesThatFormsMayRemove) {
    BarManager manager;
    Ribbon ribbon(manager);
    QStringList names;
    for (QAction* entry : ribbon.contextMenu()->actions())
        names << entry->objectName();
    // The order of the entries is checked along with their names, since other code looks them up
    // by these names.
    EXPECT_EQ(names, (QStringList{"rpmiItems", "rpmiQATPosition", "rpmiQATAddRemoveItem", "rpmiMoreCommands",
                                  "rpmiCustomizeRibbon", "rpmiCustomizeQAT", "rpmiMinimizeRibbon"}));
    ribbon.removeContextEntry(QStringLiteral("rpmiMoreCommands"));
    // Asking for a removed entry gives null, so a caller that may have removed one has to test the
    // result.
    EXPECT_EQ(ribbon.contextEntry(QStringLiteral("rpmiMoreCommands")), nullptr);
    ribbon.contextEntry(QStringLiteral("rpmiMinimizeRibbon"))->trigger();
    EXPECT_TRUE(ribbon.isMinimized());
    ribbon.contextEntry(QStringLiteral("rpmiQATPosition"))->trigger();
    EXPECT_TRUE(ribbon.quickAccessToolbarBelow());
    // The entry names the move it would make next: the toolbar now stands below the ribbon, so the
    // text offers to put it above.
    EXPECT_EQ(ribbon.contextEntry(QStringLiteral("rpmiQATPosition"))->text(),
              QStringLiteral("&Show Quick Access Toolbar Above the Ribbon"));
}

TEST(BackstageView, TabsHostFormsAndReportChangesAndCloseUp) {
    QWidget window;
    window.resize(600, 400);
    BackstageView view(&window);
    BackstageTab* recent = view.addTab(QStringLiteral("tsRecentFiles"), QStringLiteral("Recent"));
    BackstageTab* about = view.addTab(QStringLiteral("tsAbout"), QStringLiteral("About"));
    auto* form = new QLabel(QStringLiteral("form"));
    about->setForm(form);
    // The tab becomes the parent of the form and with that its owner, so the test does not delete
    // the label.
    EXPECT_EQ(form->parentWidget(), about);
    EXPECT_EQ(view.activeTab(), recent);
    QSignalSpy changed(&view, &BackstageView::tabChanged);
    QSignalSpy closed(&view, &BackstageView::closedUp);
    // Of the three changes from here only the click is reported: the second call finds the tab
    // active already, and the third is silent.
    about->button()->click();
    view.setActiveTab(about); // unchanged: no report
    view.setActiveTabSilently(recent);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.tab(QStringLiteral("tsAbout")), about);
    window.show();
    view.popup();
    EXPECT_TRUE(view.isVisible());
    // The open view covers the whole client area of its parent window, here 600 by 400.
    EXPECT_EQ(view.geometry(), window.rect());
    view.closeUp();
    view.closeUp(); // closed already
    EXPECT_FALSE(view.isVisible());
    // Closing a view that is already closed sends no second signal, so a listener runs once for
    // each time the view closes.
    EXPECT_EQ(closed.count(), 1);
}

// A command of the menu runs with the view closed, as a click on it leaves the view.
TEST(BackstageView, AMenuCommandClosesTheViewBeforeItRuns) {
    QWidget window;
    window.resize(600, 400);
    BackstageView view(&window);
    view.addTab(QStringLiteral("tsRecentFiles"), QStringLiteral("Recent"));
    QAction exit(QStringLiteral("Exit"));
    QToolButton* button = view.addMenuItem(&exit);
    // Starts as true, so that the check below also fails if the command never runs.
    bool shownWhenRun = true;
    int runs = 0;
    QObject::connect(&exit, &QAction::triggered, [&] {
        shownWhenRun = view.isVisible();
        ++runs;
    });
    window.show();
    view.popup();
    // A full mouse click on the button, so that the view's closing and the action take place in
    // the order a user would cause.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(shownWhenRun);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Exit"));
}

TEST(BackstageView, TheMenuColumnShowsEveryCaptionWhole) {
    QWidget window;
    window.resize(800, 500);
    BackstageView view(&window);
    QFont large = view.font(); // captions wider than the column's least width
    large.setPointSize(large.pointSize() + 4);
    view.setFont(large);
    view.addTab(QStringLiteral("tsInfo"), QStringLiteral("Info"));
    // This tab starts without a caption, so the width of the column cannot have been worked out
    // from its later text.
    BackstageTab* privacy = view.addTab(QStringLiteral("tsPrivacy"));
    QAction command(QStringLiteral("Close"));
    view.addMenuItem(&command);
    window.show();
    view.popup();
    // A caption set after the menu is shown (the language is applied then) widens the column as well.
    privacy->setCaption(QStringLiteral("Datenschutz - Richtlinie"));
    QApplication::processEvents();
    // The search is limited to the menu column, so tool buttons elsewhere in the view are not
    // measured.
    const auto buttons = view.findChild<QWidget*>(QStringLiteral("BackstageMenu"))->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (button->text().isEmpty()) continue; // the back button
        // The button's size hint is its text and the style's margins around it.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    EXPECT_FALSE(isBlank(grabShot(view, QStringLiteral("backstage-menu"))));
}

TEST(NavigationBar, OneGroupExpandedWithOrWithoutItsReport) {
    NavigationBar bar;
    NavBarGroup* project = bar.addGroup(QStringLiteral("nbgProject"), QStringLiteral("Project"));
    NavBarGroup* concrete = bar.addGroup(QStringLiteral("nbgConcrete"), QStringLiteral("Concrete"));
    auto* page = new QLabel(QStringLiteral("page"));
    concrete->setPage(page);
    // The page moves into the group's own control, which becomes its parent and owner.
    EXPECT_EQ(page->parentWidget(), concrete->groupControl());
    QSignalSpy expanded(&bar, &NavigationBar::groupExpanded);
    // The second argument turns the report off: the group expands, but no signal goes out.
    bar.expand(project, false);
    EXPECT_EQ(expanded.count(), 0);
    // A click on the header does report, and it closes the group that was open, as one group is
    // expanded at a time.
    concrete->header()->click();
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.at(0).at(0).value<NavBarGroup*>(), concrete);
    EXPECT_TRUE(concrete->isExpanded());
    EXPECT_FALSE(project->isExpanded());
    EXPECT_EQ(bar.expandedGroup(), concrete);

    // The bar must be shown first, because isVisible() is false for any widget whose window is
    // hidden.
    bar.show();
    bar.beginUpdate();
    project->setGroupVisible(false);
    EXPECT_TRUE(project->isVisible()); // laid out at the end of the update
    bar.endUpdate();
    EXPECT_FALSE(project->isVisible());
    EXPECT_EQ(bar.group(QStringLiteral("nbgConcrete")), concrete);
}

TEST(FileDrop, DropsHandTheLocalPathsInOrder) {
    QWidget target;
    std::vector<QStringList> drops;
    acceptDroppedFiles(&target, [&drops](const QStringList& paths) { drops.push_back(paths); });
    EXPECT_TRUE(target.acceptDrops());
    // Sends a drag enter and then the drop, the order in which a real drag arrives. Both are
    // handled before sendEvent() returns, so the local data object outlives them.
    auto drop = [&target](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    };
    // The web address has no local path and is left out, while the two files keep their order:
    // three addresses give two paths.
    drop({QUrl::fromLocalFile("/a/one"), QUrl(QStringLiteral("https://x.org/y")),
          QUrl::fromLocalFile("/b/two")});
    // A second call for the same widget replaces the handler instead of adding another, so the
    // next drop makes one entry and the list holds two in all.
    acceptDroppedFiles(&target,
                       [&drops](const QStringList& paths) { drops.push_back(paths + QStringList{"again"}); });
    drop({QUrl::fromLocalFile("/c")});
    ASSERT_EQ(drops.size(), size_t(2)); // the replaced handler no longer runs
    EXPECT_EQ(drops[0], (QStringList{"/a/one", "/b/two"}));
    EXPECT_EQ(drops[1], (QStringList{"/c", "again"}));
    // An empty handler ends the acceptance of drops on the widget altogether.
    acceptDroppedFiles(&target, {});
    EXPECT_FALSE(target.acceptDrops());
}

TEST(RibbonImages, GlyphsAtFixedIndexesInBothSizesAndOneTilePerLanguage) {
    // Each row names a list, the number of pictures it must hold and their side in pixels. The
    // lists are held by reference, so none of them is copied.
    const struct {
        const ImageList& list;
        int count;
        int side;
    } lists[] = {{ribbonImages16(), riImageCount, 16},
                 {ribbonImages32(), riImageCount, 32},
                 {languageImages(), 24, 16}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.list.count(), l.count);
        for (int i = 0; i < l.list.count(); ++i) {
            const QImage picture = l.list.picture(i).toImage();
            EXPECT_EQ(picture.size(), QSize(l.side, l.side)) << i;
            // Two points are sampled and their opacities added, so a glyph may be clear at one of
            // them. With a side of 16 they are (8, 8) and (4, 4).
            EXPECT_GT(qAlpha(picture.pixel(l.side / 2, l.side / 2)) +
                          qAlpha(picture.pixel(l.side / 4, l.side / 4)),
                      0)
                << i; // not empty
        }
    }
}

TEST(Ribbon, GroupsOfEveryItemKindShowOnScreen) {
    BarManager manager;
    // Two lists serve the two button sizes with the same indexes: the first holds pictures of 16
    // pixels, the second of 32.
    manager.setImages(&ribbonImages16(), &ribbonImages32());
    QWidget window;
    window.resize(900, 180);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* ribbon = new Ribbon(manager, &window);
    layout->addWidget(ribbon);
    layout->addStretch();
    ribbon->applicationButton()->setText(QStringLiteral("File"));
    RibbonTab* tab = ribbon->addTab(QStringLiteral("rtStart"), QStringLiteral("Start"));
    ribbon->addTab(QStringLiteral("rtView"), QStringLiteral("View"));

    Toolbar* commands = manager.addToolbar();
    commands->setCaption(QStringLiteral("Commands"));
    auto* calculate = manager.add<BarButton>(QStringLiteral("btnCalculate"));
    calculate->setCaption(QStringLiteral("Calculate"));
    calculate->setSize(BarButton::Size::Large);
    calculate->setImageIndex(riCalculate);
    commands->addItem(calculate);
    // These three keep the default size, unlike the large button before them, so the group has to
    // place both sizes side by side.
    for (const auto& [caption, image] :
         {std::pair{"Open", riOpen}, std::pair{"Save", riSave}, std::pair{"Print", riPrint}}) {
        auto* button = manager.add<BarButton>(QString());
        button->setCaption(QString::fromUtf8(caption));
        button->setImageIndex(image);
        commands->addItem(button);
    }
    tab->addGroup(commands);

    Toolbar* inputs = manager.addToolbar();
    inputs->setCaption(QStringLiteral("Inputs"));
    auto* code = manager.add<BarEditItem>(QStringLiteral("beiCode"), BarEditItem::Kind::Combo);
    code->setCaption(QStringLiteral("Code"));
    code->editorAs<ListCombo>()->addItems({QStringLiteral("EN 1992-4"), QStringLiteral("Other")});
    auto* seismic = manager.add<BarEditItem>(QStringLiteral("beiSeismic"), BarEditItem::Kind::CheckBox);
    seismic->setCaption(QStringLiteral("Seismic"));
    auto* count = manager.add<BarEditItem>(QStringLiteral("beiCount"), BarEditItem::Kind::Spin);
    count->setCaption(QStringLiteral("Count"));
    for (BarItem* item : std::initializer_list<BarItem*>{code, seismic, count})
        inputs->addItem(item);
    tab->addGroup(inputs);

    Toolbar* more = manager.addToolbar();
    more->setCaption(QStringLiteral("More"));
    auto* gallery = manager.add<GalleryBarItem>(QStringLiteral("galPosition"));
    gallery->setCaption(QStringLiteral("Position"));
    gallery->setImageIndex(riDocument);
    auto* documents = manager.add<BarSubItem>(QStringLiteral("sbiDocuments"));
    documents->setCaption(QStringLiteral("Documents"));
    documents->setImageIndex(riDocument);
    auto* label = manager.add<BarLabel>(QStringLiteral("lblNote"));
    label->setCaption(QStringLiteral("A note"));
    for (BarItem* item : std::initializer_list<BarItem*>{gallery, documents, label})
        more->addItem(item);
    tab->addGroup(more);

    auto* quick = manager.add<BarButton>(QStringLiteral("btnQuickSave"));
    quick->setImageIndex(riSave);
    ribbon->quickAccessToolbar()->addItem(quick);
    window.show();
    // The window must be on the screen before it is grabbed; a failed wait ends the test here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // Saving an image does not create missing directories, so the path is made first.
    QDir().mkpath(QStringLiteral("/tmp/shots/i43"));
    image.save(QStringLiteral("/tmp/shots/i43/kit-ribbon.png"));
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough to count the colours. A window that failed
    // to draw its pictures and text would have only a few, so more than 8 are asked for.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    for (int i = 0; i < tab->groupCount(); ++i)
        EXPECT_GT(tab->group(i)->control()->width(), 0);
    // One width for each of the three toolbars added to the tab; the quick-access toolbar is not a
    // group and does not count.
    EXPECT_EQ(ribbon->groupControlWidths().size(), size_t(3));
}

// The views of a group's visible items, in the group frame's coordinates.
static std::vector<std::pair<QString, QRect>> itemRects(QWidget* group) {
    // The order is that of findChildren(), so a caller that needs a certain item goes by its
    // object name instead of its position.
    std::vector<std::pair<QString, QRect>> rects;
    for (QWidget* view : group->findChildren<QWidget*>()) {
        // An item's view carries its item in this property. On other widgets the property is
        // missing and gives a null object, so the cast gives null and the widget is skipped.
        auto* item = qobject_cast<BarItem*>(view->property("kitBarItem").value<QObject*>());
        if (!item || !view->isVisible()) continue;
        // The position is mapped up to the group because a view may sit inside nested containers,
        // where its own coordinates would not compare with the others.
        rects.emplace_back(item->objectName(), QRect(view->mapTo(group, QPoint(0, 0)), view->size()));
    }
    return rects;
}

TEST(Ribbon, GroupItemsDoNotOverlapAndALabelSharesTheRowOfItsButton) {
    BarManager manager;
    ActiveWindow window;
    auto* ribbon = window.add(new Ribbon(manager));
    // With this policy and the stretch below, the ribbon takes no more than its preferred height,
    // so the rows are not pulled apart by the window's spare room.
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    window.layout->addStretch();
    RibbonTab* tab = ribbon->addTab(QStringLiteral("rtMain"), QStringLiteral("Main"));
    Toolbar* toolbar = manager.addToolbar(QStringLiteral("barEdges"));
    toolbar->setCaption(QStringLiteral("Edge distances"));
    // Adds a button at the end of the toolbar and returns it for further settings. The order of
    // these calls decides the rows and columns checked below.
    auto small = [&](const QString& name, const QString& caption) {
        auto* button = manager.add<BarButton>(name);
        button->setCaption(caption);
        toolbar->addItem(button);
        return button;
    };
    auto label = [&](const QString& name, const QString& caption) {
        auto* item = manager.add<BarLabel>(name);
        item->setCaption(caption);
        toolbar->addItem(item);
        return item;
    };
    small(QStringLiteral("btnC11"), QStringLiteral("c1,1"));
    label(QStringLiteral("beiC11"), QStringLiteral("c1,1 = 100 mm"));
    small(QStringLiteral("btnC12"), QStringLiteral("c1,2"));
    label(QStringLiteral("beiC12"), QStringLiteral("c1,2 = 100 mm"));
    small(QStringLiteral("btnC21"), QStringLiteral("c2,1"));
    // A disabled label stays visible and keeps its place, so it counts among the rectangles.
    label(QStringLiteral("beiC21"), QStringLiteral("c2,1"))->setEnabled(false);
    small(QStringLiteral("btnC22"), QStringLiteral("c2,2 = 250 mm"));
    small(QStringLiteral("btnBack"), QStringLiteral("Back"))->setSize(BarButton::Size::Large);
    RibbonGroup* group = tab->addGroup(toolbar);
    window.window->resize(700, 300);
    window.show();
    QApplication::processEvents();
    // A change after the group is shown rebuilds its views in place.
    label(QStringLiteral("beiExtra"), QStringLiteral("extra"))->setVisible(false);
    QApplication::processEvents();
    ASSERT_TRUE(group->control());

    const auto rects = itemRects(group->control());
    // Four small buttons, three labels and the large button make eight; the extra label is hidden
    // and must not appear.
    ASSERT_EQ(rects.size(), 8u);
    std::map<QString, QRect> byName(rects.begin(), rects.end());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(group->control()->rect().contains(rects[i].second)) << rects[i].first.toStdString();
        // Starting at i + 1 compares each pair once, which makes 28 pairs for eight views.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.intersects(rects[j].second))
                << rects[i].first.toStdString() << " overlaps " << rects[j].first.toStdString();
    }
    for (const char* edge : {"C11", "C12", "C21"}) {
        const QRect button = byName[QStringLiteral("btn") + QLatin1String(edge)];
        const QRect text = byName[QStringLiteral("bei") + QLatin1String(edge)];
        // The centres may differ by one pixel, as halving an odd and an even height rounds
        // differently.
        EXPECT_LE(std::abs(button.center().y() - text.center().y()), 1) << edge;
        EXPECT_LT(button.right(), text.left()) << edge;
    }
    EXPECT_LT(byName["btnC11"].bottom(), byName["btnC12"].top());
    EXPECT_LT(byName["btnC12"].bottom(), byName["btnC21"].top());
    EXPECT_LT(byName["beiC11"].right(), byName["btnC22"].left()); // a fourth row starts a new column
    // The large button takes a column of its own, to the right of the column that the fourth row
    // began.
    EXPECT_LT(byName["btnC22"].right(), byName["btnBack"].left());
    EXPECT_FALSE(isBlank(grabShot(*group->control(), QStringLiteral("ribbon-group-rows"))));
}

TEST(Ribbon, AReplacedGroupStaysHiddenWhenItsToolbarChangesBeforeItGoes) {
    BarManager manager;
    ActiveWindow window;
    auto* ribbon = window.add(new Ribbon(manager));
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    window.layout->addStretch();
    RibbonTab* tab = ribbon->addTab(QStringLiteral("rtMain"), QStringLiteral("Main"));
    // Builds a toolbar of large buttons whose object names derive from their captions.
    auto toolbarWith = [&](const QString& caption, const QStringList& buttons) {
        Toolbar* toolbar = manager.addToolbar(QStringLiteral("bar") + caption);
        toolbar->setCaption(caption);
        for (const QString& text : buttons) {
            auto* button = manager.add<BarButton>(QStringLiteral("btn") + text);
            button->setCaption(text);
            button->setSize(BarButton::Size::Large);
            toolbar->addItem(button);
        }
        return toolbar;
    };
    Toolbar* edges = toolbarWith(QStringLiteral("Edges"), {QStringLiteral("Optimise"), QStringLiteral("Back")});
    Toolbar* results = toolbarWith(QStringLiteral("Results"), {QStringLiteral("Expand all"), QStringLiteral("Collapse all")});
    tab->addGroup(edges);
    window.window->resize(700, 300);
    window.show();
    QApplication::processEvents();
    // The second group rebuilds the groups; the toolbars change while the replaced views still wait to go.
    tab->addGroup(results);
    edges->setVisible(true);
    results->setCaption(QStringLiteral("Result"));
    for (int i = 0; i < 5; ++i) // each level of the layouts answers in an event of its own
        QApplication::processEvents();

    // The area can still contain the frames of replaced groups, so the children are counted by
    // visibility and not by mere presence.
    QWidget* area = ribbon->tabGroupsWidget();
    QList<QWidget*> shown;
    // Only direct children are taken: a group frame is a child of this area, and nothing nested
    // deeper should be counted.
    for (QWidget* child : area->findChildren<QWidget*>(QStringLiteral("RibbonGroup"), Qt::FindDirectChildrenOnly))
        if (child->isVisible()) shown << child;
    ASSERT_EQ(shown.size(), 2) << "only the groups of the tab show";
    EXPECT_EQ(shown.front(), tab->group(0)->control());
    EXPECT_EQ(shown.back(), tab->group(1)->control());
    // The order of the children must also be the order on the screen, with no overlap between the
    // two groups.
    EXPECT_LT(shown.front()->geometry().right(), shown.back()->geometry().left());
    // A visible button narrower than its size hint would have its caption cut, which happens if a
    // group keeps a width from before its toolbar changed.
    for (QWidget* group : shown)
        for (QToolButton* button : group->findChildren<QToolButton*>())
            if (button->isVisible())
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " is cut";
    EXPECT_FALSE(isBlank(grabShot(*ribbon, QStringLiteral("ribbon-groups-rebuilt"))));
}

// A ribbon with one tab in the window and a quick-access button for each caption.
static Ribbon* ribbonWithQuickAccess(BarManager& manager, ActiveWindow& window,
                                     const std::vector<QString>& captions) {
    // The window becomes the owner of the ribbon, so the returned pointer is valid for as long as
    // the window lives.
    auto* ribbon = window.add(new Ribbon(manager));
    window.layout->addStretch();
    ribbon->addTab(QStringLiteral("rtMain"), QStringLiteral("Main"));
    for (const QString& caption : captions) {
        auto* button = manager.add<BarButton>(QStringLiteral("btn") + caption);
        button->setCaption(caption);
        ribbon->quickAccessToolbar()->addItem(button);
    }
    return ribbon;
}

TEST(Ribbon, TheQuickAccessToolbarKeepsItsSmallItemsInOneRow) {
    BarManager manager;
    ActiveWindow window;
    Ribbon* ribbon = ribbonWithQuickAccess(manager, window, {"New", "Open", "Save", "SaveAs", "Print"});
    window.window->resize(900, 300);
    window.show();
    QApplication::processEvents();

    // The only tab has no groups, so the items found in the whole ribbon are the five quick-access
    // buttons.
    const auto rects = itemRects(ribbon);
    ASSERT_EQ(rects.size(), 5u);
    // Starts at 1, as each button is compared with the first for its row and with the one before
    // it for overlap.
    for (size_t i = 1; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].second.top(), rects[0].second.top()) << rects[i].first.toStdString();
        EXPECT_FALSE(rects[i].second.intersects(rects[i - 1].second)) << rects[i].first.toStdString();
    }
}

// The spare room of the ribbon's top row: between the tab bar and the minimize button.
static int spareOfTopRow(const Ribbon& ribbon) {
    const auto* tabs = ribbon.findChild<QTabBar*>();
    // right() is the last column inside a rectangle, hence the extra 1: a tab bar covering columns
    // 0 to 99 and a button at 110 leave 110 - 99 - 1 = 10 pixels. Both positions must refer to the
    // same parent.
    return ribbon.findChild<QToolButton*>(QStringLiteral("MinimizeButton"))->x() - tabs->geometry().right() -
           1;
}

// Held at the width the row needs with a short tab caption (as a main window at its minimum width), the
// quick-access buttons keep their width beside that caption and beside a long one, which the tab shortens
// (under the program's skin QTabBar asked for room for its scroll buttons, which the buttons gave up); two
// pixels less are taken from the padding beside the short caption, which stays whole.
TEST(Ribbon, TheTabBarLeavesTheQuickAccessToolbarItsWidth) {
    BarManager manager;
    ActiveWindow window;
    const std::vector<QString> captions{
        "New", "Open", "Save", "Save as", "Print", "Options", "Release history", "Exit"};
    Ribbon* ribbon = ribbonWithQuickAccess(manager, window, captions);
    const QString shortCaption = QStringLiteral("Position 1");
    ribbon->activeTab()->setCaption(shortCaption);
    // The start is wider than the row needs, so that there is spare room to take away step by
    // step.
    window.window->resize(1400, 300);
    window.show();
    QApplication::processEvents();

    auto* tabs = ribbon->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // The width the tab bar asks for with the short caption is the measure for all checks below,
    // the long caption included.
    const int shortTab = tabs->sizeHint().width();
    // The quick-access toolbar takes a share of the spare room, so the row is narrowed until none is left.
    int fitting = window.window->width();
    // With 50 pixels spare the window shrinks by 50; the toolbar then gives up its share, which
    // may leave some spare again. Five steps limit the loop, and the assertion after it fails if
    // the row has not settled.
    for (int step = 0; step < 5 && spareOfTopRow(*ribbon) > 0; ++step) {
        fitting -= spareOfTopRow(*ribbon);
        // The size is fixed and not just set, so that a longer caption cannot push the window
        // wider.
        window.window->setFixedSize(fitting, 300);
        QApplication::processEvents();
    }
    ASSERT_EQ(spareOfTopRow(*ribbon), 0);

    // Forty wide letters need far more room than the row has, so the tab must give way and the
    // buttons must not.
    for (const QString& tabCaption : {shortCaption, QString(40, QLatin1Char('W'))}) {
        ribbon->activeTab()->setCaption(tabCaption);
        QApplication::processEvents();
        for (const QString& caption : captions) {
            QToolButton* button = buttonWithText(ribbon, caption);
            EXPECT_GE(button->width(), button->sizeHint().width()) << caption.toStdString();
        }
        EXPECT_GE(tabs->width(), shortTab) << tabCaption.toStdString();
        // The tab has to lie wholly inside its bar; one that reached beyond the edge would be cut
        // off instead of shortened.
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(0))) << tabCaption.toStdString() << " is cut off";
    }

    ribbon->activeTab()->setCaption(shortCaption);
    window.window->setFixedSize(fitting - 2, 300);
    QApplication::processEvents();
    // Both missing pixels are taken from the tab bar, whose width falls from shortTab to shortTab
    // - 2.
    EXPECT_EQ(tabs->width(), shortTab - 2);
    EXPECT_EQ(tabs->elideMode(), Qt::ElideNone) << "the caption is shortened";
}

// ---- a bar rebuilt from inside a menu of its own views

// Presses the drop-down button as a user does (its menu runs in a nested event loop under the press) and
// clicks the menu entry with that text; false when the entry did not show. `button` is null afterwards when
// the button was freed under its own press.
static bool chooseFromDropDown(QPointer<QToolButton>& button, const QString& entry) {
    bool chosen = false;
    int ticks = 0;
    // The press further down does not return until the menu closes, so the timer has to be running
    // before it; its ticks are delivered by the menu's own event loop.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* target = nullptr;
        if (menu)
            for (QAction* action : menu->actions())
                if (action->text() == entry) target = action;
        if (target) {
            // Stopped before the click, because the click may process events itself and another
            // tick would then choose a second time.
            timer.stop();
            chosen = true;
            // The click runs the entry's handler while the press on the button is still under way,
            // which is the situation the tests need.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        } else if (++ticks > 300) {
            // After 300 fruitless ticks of 10 ms, about three seconds, the popup is closed;
            // otherwise the press would never return and the test would hang.
            timer.stop();
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    });
    timer.start(10);
    // The window is looked up before the press, since the button may no longer exist afterwards
    // and could not be asked for it.
    const QPointer<QWidget> window = button->window();
    QTest::mousePress(button.data(), Qt::LeftButton, {}, button->rect().center());
    // The release goes to the window and not to the button, which may have been freed, and it ends
    // the press for the tests that follow.
    if (window) QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    return chosen;
}

// The visible views of the item in the ribbon (its groups and the quick-access toolbar).
static QList<QToolButton*> shownViewsOf(const Ribbon& ribbon, const BarItem* item) {
    QList<QToolButton*> views;
    // Hidden buttons are left out, so a replaced view that waits for its deletion does not count
    // beside its successor.
    for (QToolButton* button : ribbon.findChildren<QToolButton*>())
        if (button->property("kitBarItem").value<QObject*>() == item && button->isVisible()) views << button;
    return views;
}

TEST(Ribbon, AMenuEntryThatRebuildsTheBarsLeavesTheButtonUnderItsPressAlive) {
    enum class Kind { DropDown, Gallery };
    enum class Rebuild { ManagerUpdate, ToolbarChange, TabSwitch };
    const struct {
        const char* Name;
        Kind MenuKind;
        bool QuickAccess;
    } menus[] = {{"drop-down in a group", Kind::DropDown, false},
                 {"gallery in a group", Kind::Gallery, false},
                 {"drop-down in the quick-access toolbar", Kind::DropDown, true}};
    const std::pair<const char*, Rebuild> rebuilds[] = {{"the bar manager's update", Rebuild::ManagerUpdate},
                                                        {"its toolbar changes", Rebuild::ToolbarChange},
                                                        {"the active tab changes", Rebuild::TabSwitch}};
    // Three menus and three ways to rebuild make nine runs, each with its own manager and window,
    // so no run inherits a rebuilt bar from another.
    for (const auto& menu : menus)
        for (const auto& [rebuildName, rebuild] : rebuilds) {
            SCOPED_TRACE(std::string(menu.Name) + ", " + rebuildName);
            BarManager manager;
            ActiveWindow window;
            auto* ribbon = window.add(new Ribbon(manager));
            window.layout->addStretch();
            RibbonTab* start = ribbon->addTab(QStringLiteral("rtStart"), QStringLiteral("Start"));
            RibbonTab* other = ribbon->addTab(QStringLiteral("rtOther"), QStringLiteral("Other"));
            Toolbar* group = manager.addToolbar();
            group->setCaption(QStringLiteral("Choices"));
            auto* plain = manager.add<BarButton>(QStringLiteral("btnPlain"));
            plain->setCaption(QStringLiteral("Plain"));
            group->addItem(plain);
            // The toolbar that holds the drop-down is also the one that gets changed, so the
            // rebuild hits the very button that is pressed.
            Toolbar* home = menu.QuickAccess ? ribbon->quickAccessToolbar() : group;

            QPointer<QToolButton> pressed;
            int chosen = 0;
            bool aliveAfterRebuild = false;
            // The locals are captured by reference, as the handler runs while this scope is alive.
            // `rebuild` is a structured binding, which C++17 lambdas cannot capture, so it is
            // copied into a capture of its own.
            const auto rebuildFromTheEntry = [&, rebuild = rebuild] {
                switch (rebuild) {
                case Rebuild::ManagerUpdate:
                    manager.beginUpdate();
                    // One more exclamation mark each time makes the caption really differ; setting
                    // the same caption again would not rebuild the view.
                    home->setCaption(home->caption() + QLatin1Char('!'));
                    manager.endUpdate();
                    break;
                case Rebuild::ToolbarChange:
                    home->setCaption(home->caption() + QLatin1Char('!'));
                    break;
                case Rebuild::TabSwitch:
                    // Leaving the tab drops its groups' views and coming back builds new ones, all
                    // before the handler returns.
                    ribbon->setActiveTab(other);
                    ribbon->setActiveTab(start);
                    break;
                }
                // Sampled inside the handler, while the press on the old button is still on the
                // call stack; a button deleted at once would make this false.
                aliveAfterRebuild = !pressed.isNull();
                ++chosen;
            };
            BarItem* item = nullptr;
            if (menu.MenuKind == Kind::Gallery) {
                auto* gallery = manager.add<GalleryBarItem>(QStringLiteral("galChoice"));
                gallery->setCaption(QStringLiteral("Choice"));
                gallery->addGroup()->addItem()->caption = QStringLiteral("Entry");
                gallery->setClickHandler([&](GalleryItem&) { rebuildFromTheEntry(); });
                item = gallery;
            } else {
                auto* dropDown = manager.add<BarSubItem>(QStringLiteral("sbiChoice"));
                dropDown->setCaption(QStringLiteral("Choice"));
                auto* entry = manager.add<BarButton>(QStringLiteral("btnEntry"));
                entry->setCaption(QStringLiteral("Entry"));
                // The handler is tied to the entry's own action, which is what the menu triggers,
                // whereas the gallery reports through its click handler.
                QObject::connect(entry->action(), &QAction::triggered, [&] { rebuildFromTheEntry(); });
                dropDown->addItem(entry);
                item = dropDown;
            }
            home->addItem(item);
            start->addGroup(group);
            window.window->resize(800, 240);
            window.show();

            // Twice: the second time through the view the rebuild made.
            for (int round = 1; round <= 2; ++round) {
                // Exactly one visible view is expected: in the second round a replaced view that
                // still showed would make it two.
                const QList<QToolButton*> views = shownViewsOf(*ribbon, item);
                ASSERT_EQ(views.size(), 1) << "round " << round;
                pressed = views.first();
                // Cleared for each round, so the success of the first cannot hide a failure of the
                // second.
                aliveAfterRebuild = false;
                ASSERT_TRUE(chooseFromDropDown(pressed, QStringLiteral("Entry"))) << "round " << round;
                EXPECT_EQ(chosen, round);
                EXPECT_TRUE(aliveAfterRebuild)
                    << "round " << round << ": the rebuild freed the pressed button";
                // The handler saw the button alive; this checks that it also lasted until the
                // press had unwound, before the wait below lets deferred deletes run.
                EXPECT_FALSE(pressed.isNull()) << "round " << round << ": freed before its press returned";
                QTest::qWait(20); // the new views are laid out
            }
            EXPECT_EQ(shownViewsOf(*ribbon, item).size(), 1);
            // Switching tabs rebuilds the groups but not the quick-access toolbar, so there the
            // pressed button is still the current one and must not be expected to go.
            if (menu.QuickAccess && rebuild == Rebuild::TabSwitch) continue; // nothing rebuilt the button
            // `pressed` refers to the button of the second round; the wait at the end of that
            // round gave the event loop time to free it.
            EXPECT_TRUE(pressed.isNull()) << "the replaced button goes once the events under way are done";
        }
}
