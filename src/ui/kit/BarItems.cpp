/*
 * Turns bar items into widgets and keeps these in step with them. Item setters lead to notify,
 * directly or through a QAction; createView binds a widget to its item through following, which
 * fills it once and again on appearanceChanged. BarButton keeps its state in a QAction, BarSubItem
 * builds a menu from links to other items, and BarEditItem owns one editor that moves between
 * views. A ToolbarView lays out a toolbar's items and rebuilds when the toolbar changes; while the
 * manager is updating it waits for the updated signal that endUpdate sends.
 */
#include "ui/kit/BarItems.h"

#include "ui/kit/Actions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/ImageList.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/RetiredViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kit {

namespace {

// Without a hint the caption serves. Ampersands go, since they mark mnemonics: caption "&Open"
// with key tip "O" gives "Open (O)".
QString toolTipOf(const BarItem& item) {
    QString tip = item.hint().isEmpty() ? item.caption() : item.hint();
    tip.remove(QLatin1Char('&'));
    if (!item.keyTip().isEmpty()) tip += QStringLiteral(" (%1)").arg(item.keyTip());
    return tip;
}

// Keeps a view in step with its item for as long as both live and the view is not retired.
template <class View, class Item, class Update> View* following(View* view, Item* item, Update update) {
    update(view, item);
    // The view is the connection's context, so the connection ends with either side and the
    // captured pointers are not used after that.
    QObject::connect(item, &BarItem::appearanceChanged, view, [view, item, update] {
        if (!isRetiredView(*view)) update(view, item);
    });
    return view;
}

} // namespace

BarItem::BarItem(BarManager& manager) : QObject(&manager), FManager(manager) {}

void BarItem::setCaption(const QString& caption) {
    FCaption = caption;
    notify();
}
void BarItem::setHint(const QString& hint) {
    FHint = hint;
    notify();
}
void BarItem::setVisible(bool visible) {
    FVisible = visible;
    notify();
}
void BarItem::setEnabled(bool enabled) {
    FEnabled = enabled;
    notify();
}
void BarItem::setImageIndex(int index) {
    FImageIndex = index;
    notify();
}

// --- BarButton

BarButton::BarButton(BarManager& manager) : BarItem(manager), FOwnAction(new QAction(this)) {
    setAction(nullptr);
}

// Caption, hint, visible, enabled and checked state live in FAction, so another action swaps them
// all. Null goes back to the button's own action, and so does the destruction of an action set
// from outside, which the button does not own.
void BarButton::setAction(QAction* action) {
    if (FAction) disconnect(FAction, nullptr, this, nullptr);
    FAction = action ? action : FOwnAction;
    // The Check style makes the action checkable; otherwise the action keeps the flag it came
    // with.
    FAction->setCheckable(FStyle == Style::Check || FAction->isCheckable());
    connect(FAction, &QAction::changed, this, &BarButton::notify);
    connect(FAction, &QObject::destroyed, this, [this] { setAction(nullptr); });
    notify();
}

void BarButton::setSize(Size size) {
    FSize = size;
    notify();
}

void BarButton::setStyle(Style style) {
    FStyle = style;
    FAction->setCheckable(style == Style::Check);
    notify();
}

bool BarButton::isDown() const {
    return FAction->isChecked();
}

void BarButton::setDownSilently(bool down) {
    if (down == FAction->isChecked()) return; // the views already show it
    // The blocker also holds back changed, which normally leads to notify, so notify is called by
    // hand.
    const QSignalBlocker blocker(FAction);
    FAction->setChecked(down);
    notify();
}

void BarButton::click() {
    if (FAction->isEnabled()) FAction->trigger();
}

QString BarButton::caption() const {
    return FAction->text();
}
// No notify here: QAction emits changed when the text really changes, and setAction has connected
// that to notify. The hint, visible and enabled setters work the same way.
void BarButton::setCaption(const QString& caption) {
    FAction->setText(caption);
}
QString BarButton::hint() const {
    return FAction->toolTip();
}
void BarButton::setHint(const QString& hint) {
    FAction->setToolTip(hint);
}
bool BarButton::isVisible() const {
    return FAction->isVisible();
}
void BarButton::setVisible(bool visible) {
    FAction->setVisible(visible);
}
bool BarButton::isEnabled() const {
    return FAction->isEnabled();
}
void BarButton::setEnabled(bool enabled) {
    FAction->setEnabled(enabled);
}

int BarButton::imageIndex() const {
    // An index set on the button wins; a negative one lets the action's index through. With -1
    // here and 5 on the action the result is 5, with 3 here it is 3.
    if (auto* action = qobject_cast<Action*>(FAction.data()); action && BarItem::imageIndex() < 0)
        return action->imageIndex();
    return BarItem::imageIndex();
}
void BarButton::setImageIndex(int index) {
    BarItem::setImageIndex(index);
}

// Menus show the action itself, so the picture from the image list has to be put on it. An outside
// action keeps its own icon.
void BarButton::takeMenuPicture() {
    if (FAction != FOwnAction) return;
    const ImageList* images = manager().images();
    const QPixmap picture = images ? images->picture(imageIndex()) : QPixmap();
    if (picture.cacheKey() == FMenuPictureKey) return;
    FMenuPictureKey = picture.cacheKey();
    FOwnAction->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

QWidget* BarButton::createView(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, this, [this] { click(); });
    return following(button, this, [](QToolButton* view, BarButton* item) {
        const bool large = item->size() == Size::Large;
        const ImageList* images = large ? item->manager().largeImages() : item->manager().images();
        QIcon icon = images ? images->icon(item->imageIndex()) : QIcon();
        // Without an image list the icon is null, which ends the test before images is
        // dereferenced. An index without a picture falls back to the action's icon.
        if (icon.isNull() || images->picture(item->imageIndex()).isNull()) icon = item->action()->icon();
        view->setIcon(icon);
        view->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        view->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                 : large       ? Qt::ToolButtonTextUnderIcon
                                               : Qt::ToolButtonTextBesideIcon);
        view->setText(item->caption());
        view->setToolTip(toolTipOf(*item));
        view->setEnabled(item->isEnabled());
        view->setCheckable(item->action()->isCheckable());
        view->setChecked(item->action()->isChecked());
        view->setVisible(item->isVisible());
        view->setProperty("largeButton", large);
    });
}

// --- BarLabel

QWidget* BarLabel::createView(QWidget* parent) {
    return following(new QLabel(parent), this, [](QLabel* view, BarLabel* item) {
        view->setText(item->caption());
        view->setEnabled(item->isEnabled());
        view->setVisible(item->isVisible());
    });
}

// --- BarSubItem

BarSubItem::BarSubItem(BarManager& manager) : BarItem(manager) {}

BarSubItem::~BarSubItem() {
    // The menu has no parent, and neither addMenu nor setMenu takes ownership, so it must be
    // deleted here.
    delete FMenu;
}

void BarSubItem::addItem(BarItem* item, bool beginGroup) {
    if (!item) return;
    FLinks.push_back({item, beginGroup});
    if (FMenu) rebuildMenu();
}

void BarSubItem::clearItems() {
    FLinks.clear();
    if (FMenu) rebuildMenu();
}

std::vector<BarItem*> BarSubItem::items() const {
    std::vector<BarItem*> alive;
    for (const Link& link : FLinks)
        if (link.item) alive.push_back(link.item);
    return alive;
}

QMenu* BarSubItem::menu() {
    if (!FMenu) {
        FMenu = new QMenu;
        QObject::connect(FMenu, &QMenu::aboutToShow, this, [this] {
            // Rebuilding just before the menu opens picks up visibility and captions that changed
            // since, as a change of a linked item does not rebuild it.
            rebuildMenu();
            for (const Link& link : FLinks)
                if (auto* button = qobject_cast<BarButton*>(link.item.data())) button->takeMenuPicture();
        });
        rebuildMenu();
    }
    return FMenu;
}

// clear() deletes the entries the menu itself owns, the separators and sections, but not the
// buttons' actions or the submenus, which belong to their items.
void BarSubItem::rebuildMenu() {
    FMenu->clear();
    FMenu->setTitle(caption());
    for (const Link& link : FLinks) {
        if (!link.item || !link.item->isVisible()) continue;
        // A hidden item takes its separator with it, and a group at the top gets none: for A,
        // hidden B and C, with beginGroup on A and B, no line stands between A and C.
        if (link.beginGroup && !FMenu->isEmpty()) FMenu->addSeparator();
        if (auto* button = qobject_cast<BarButton*>(link.item.data())) {
            FMenu->addAction(button->action());
        } else if (auto* sub = qobject_cast<BarSubItem*>(link.item.data())) {
            FMenu->addMenu(sub->menu())->setEnabled(sub->isEnabled());
        } else {
            FMenu->addSection(link.item->caption());
        }
    }
}

QWidget* BarSubItem::createView(QWidget* parent) {
    auto* button = new DropDownButton(parent);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu());
    return following(button, this, [](QToolButton* view, BarSubItem* item) {
        const ImageList* images = item->manager().images();
        const QIcon icon = images ? images->icon(item->imageIndex()) : QIcon();
        view->setIcon(icon);
        view->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        view->setText(item->caption());
        view->setToolTip(toolTipOf(*item));
        view->setEnabled(item->isEnabled());
        view->setVisible(item->isVisible());
    });
}

// --- BarEditItem

namespace {

// The editor starts without a parent; BarEditItem owns it and createView lends it to a view. A new
// kind also needs its case in editValue and setEditValueSilently, which cast the editor by kind.
Control* makeEditor(BarEditItem::Kind kind) {
    switch (kind) {
    case BarEditItem::Kind::Combo:
        return new ListCombo;
    case BarEditItem::Kind::ImageCombo:
        return new ImageCombo;
    case BarEditItem::Kind::CheckBox:
        return new CheckBox;
    case BarEditItem::Kind::Currency:
        return new CurrencyEdit;
    case BarEditItem::Kind::Spin:
        return new SpinEdit;
    case BarEditItem::Kind::Text:
        return new TextEdit;
    case BarEditItem::Kind::RadioGroup:
        return new RadioGroup;
    }
    return new TextEdit;
}

} // namespace

BarEditItem::BarEditItem(BarManager& manager, Kind kind)
    : BarItem(manager), FKind(kind), FControl(makeEditor(kind)), FEditor(FControl->widget()) {
    ControlEvents* events = FControl->events();
    connect(events, &ControlEvents::entered, this, &BarEditItem::entered);
    connect(events, &ControlEvents::exited, this, &BarEditItem::exited);
    connect(events, &ControlEvents::changed, this, &BarEditItem::changed);
    connect(events, &ControlEvents::keyPressed, this, &BarEditItem::keyPressed);
    if (kind == Kind::Text) {
        auto* text = static_cast<TextEdit*>(editor());
        // Connected after the entered signal, so text that a listener puts in on entry already
        // counts as the text to go back to.
        connect(events, &ControlEvents::entered, this, [this, text] { FTextBefore = text->text(); });
        // Before the item reports the exit.
        disconnect(events, &ControlEvents::exited, this, &BarEditItem::exited);
        connect(events, &ControlEvents::exited, this, [this] {
            validateText();
            emit exited();
        });
    }
    if (auto* line = dynamic_cast<QLineEdit*>(editor())) {
        // textEdited reports typing but not text set by code, so for line edits currentChanged
        // follows just the user's input.
        connect(line, &QLineEdit::textEdited, this, &BarEditItem::currentChanged);
    } else {
        connect(events, &ControlEvents::changed, this, &BarEditItem::currentChanged);
    }
}

BarEditItem::~BarEditItem() {
    delete FEditor.data();
}

QWidget* BarEditItem::editor() const {
    return FEditor;
}

// The type depends on the kind: an index for Combo and RadioGroup, the selected entry's value for
// ImageCombo, invalid without a selection. The casts rely on makeEditor having built the editor
// for FKind.
QVariant BarEditItem::editValue() const {
    switch (FKind) {
    case Kind::Combo:
        return static_cast<ListCombo*>(editor())->itemIndex();
    case Kind::ImageCombo: {
        auto* combo = static_cast<ImageCombo*>(editor());
        return combo->itemIndex() < 0 ? QVariant() : combo->valueAt(combo->itemIndex());
    }
    case Kind::CheckBox:
        return static_cast<CheckBox*>(editor())->isChecked();
    case Kind::Currency:
        return static_cast<CurrencyEdit*>(editor())->value();
    case Kind::Spin:
        return static_cast<SpinEdit*>(editor())->value();
    case Kind::Text:
        return static_cast<TextEdit*>(editor())->text();
    case Kind::RadioGroup:
        return static_cast<RadioGroup*>(editor())->itemIndex();
    }
    return {};
}

// Takes what editValue returns. An invalid value sets index -1 on an ImageCombo but elsewhere
// converts to a default: toInt() gives 0, so a Combo goes to index 0.
void BarEditItem::setEditValueSilently(const QVariant& value) {
    switch (FKind) {
    case Kind::Combo:
        static_cast<ListCombo*>(editor())->setItemIndexSilently(value.toInt());
        break;
    case Kind::ImageCombo: {
        auto* combo = static_cast<ImageCombo*>(editor());
        combo->setItemIndexSilently(value.isValid() ? combo->indexOfValue(value.toString()) : -1);
        break;
    }
    case Kind::CheckBox:
        static_cast<CheckBox*>(editor())->setCheckedSilently(value.toBool());
        break;
    case Kind::Currency:
        static_cast<CurrencyEdit*>(editor())->setValueSilently(value.toDouble());
        break;
    case Kind::Spin:
        static_cast<SpinEdit*>(editor())->setValueSilently(value.toInt());
        break;
    case Kind::Text:
        static_cast<TextEdit*>(editor())->setTextSilently(value.toString());
        break;
    case Kind::RadioGroup:
        static_cast<RadioGroup*>(editor())->setItemIndexSilently(value.toInt());
        break;
    }
}

void BarEditItem::setValidateHook(ValidateHook hook) {
    FValidate = std::move(hook);
    // Numeric editors get the hook themselves; for a text editor validateText calls it on exit.
    if (auto* numeric = dynamic_cast<NumericEdit*>(editor())) numeric->setValidateHook(FValidate);
}

// Runs before exited is emitted, so listeners see the accepted or restored text. The hook may also
// rewrite a text it accepts. With "abc" on entry, a refused "xyz" becomes "abc" again, and only
// then is the error reported.
void BarEditItem::validateText() {
    auto* text = static_cast<TextEdit*>(editor());
    if (!FValidate) return;
    QString display = text->text();
    QString errorText;
    bool error = false;
    FValidate(display, errorText, error);
    // A refused text brings the text from before the edit back.
    text->setTextSilently(error ? FTextBefore : display);
    if (error) reportInvalidInput(errorText);
}

void BarEditItem::setEditWidth(int width) {
    FEditWidth = width;
    notify();
}

void BarEditItem::setEnabled(bool enabled) {
    editor()->setEnabled(enabled);
    BarItem::setEnabled(enabled);
}

namespace {

// Hands the editor back (unparented, hidden) when it goes, so the editor outlives its views.
class EditItemView : public QWidget {
public:
    EditItemView(QWidget* editor, QWidget* parent) : QWidget(parent), FEditor(editor) {}
    // An item has one editor, and a newer view takes it over. The parent test keeps an older view
    // from pulling it out of the newer one. It must happen in this destructor, because ~QWidget
    // deletes the children that are left.
    ~EditItemView() override {
        if (FEditor && FEditor->parentWidget() == this) {
            FEditor->hide();
            FEditor->setParent(nullptr);
        }
    }

private:
    QPointer<QWidget> FEditor;
};

} // namespace

QWidget* BarEditItem::createView(QWidget* parent) {
    auto* view = new EditItemView(editor(), parent);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(2, 1, 2, 1);
    auto* label = new QLabel(view);
    layout->addWidget(label);
    layout->addWidget(editor());
    editor()->show();
    return following(view, this, [label](QWidget* v, BarEditItem* item) {
        label->setText(item->caption());
        label->setVisible(!item->caption().isEmpty());
        item->editor()->setFixedWidth(item->editWidth());
        v->setToolTip(toolTipOf(*item));
        v->setEnabled(item->isEnabled());
        v->setVisible(item->isVisible());
    });
}

// --- Toolbar

Toolbar::Toolbar(BarManager& manager) : QObject(&manager), FManager(manager) {}

void Toolbar::setCaption(const QString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    emit toolbarChanged();
}

void Toolbar::setVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    emit toolbarChanged();
}

void Toolbar::addItem(BarItem* item) {
    if (!item) return;
    FItems.emplace_back(item);
    emit toolbarChanged();
}

// Removes every link to the item, also when it was added more than once; the item itself lives on.
void Toolbar::removeItem(BarItem* item) {
    std::erase_if(FItems, [item](const QPointer<BarItem>& link) { return link == item; });
    emit toolbarChanged();
}

void Toolbar::clearItems() {
    FItems.clear();
    emit toolbarChanged();
}

std::vector<BarItem*> Toolbar::items() const {
    std::vector<BarItem*> alive;
    for (const auto& item : FItems)
        if (item) alive.push_back(item);
    return alive;
}

void Toolbar::setRowsPerColumn(int rows) {
    // At least 1: rebuild starts a new column when the row count equals this number, and an open
    // column has a row by then, so 0 would never match.
    FRowsPerColumn = std::max(rows, 1);
    emit toolbarChanged();
}

// Links to the same items, not copies: the source keeps them. An edit item shown by both toolbars
// has its editor in the view that was built last.
void Toolbar::merge(const Toolbar& source) {
    for (BarItem* item : source.items())
        FItems.emplace_back(item);
    emit toolbarChanged();
}

namespace {

class ToolbarView : public QWidget {
public:
    ToolbarView(const Toolbar& toolbar, QWidget* parent)
        : QWidget(parent), FToolbar(const_cast<Toolbar*>(&toolbar)) {
        FLayout = new QHBoxLayout(this);
        FLayout->setContentsMargins(2, 2, 2, 2);
        FLayout->setSpacing(2);
        rebuild();
        connect(&toolbar, &Toolbar::toolbarChanged, this, &ToolbarView::rebuild);
        connect(&toolbar.manager(), &BarManager::updated, this, &ToolbarView::managerUpdated);
    }

private:
    // What a build depends on beyond what the item views follow by themselves: the items in order, where
    // each goes (side by side or in rows), whether an edit item's editor is still in this view, and the
    // pictures.
    struct Shape {
        std::vector<BarItem*> items;
        std::vector<int> places;
        int rowsPerColumn = 0;
        int imagesSet = -1;
        bool operator==(const Shape&) const = default;
    };

    Shape shape() const {
        Shape shape;
        if (!FToolbar) return shape;
        shape.items = FToolbar->items();
        for (BarItem* item : shape.items) {
            // Bit 1 is a large item, 2 one that shares a row, 4 an edit item whose editor sits
            // elsewhere; an edit item that shares a row and has lost its editor gives 2 + 4 = 6.
            int place = (item->isLarge() ? 1 : 0) | (item->sharesRow() ? 2 : 0);
            if (auto* edit = qobject_cast<BarEditItem*>(item)) {
                const QWidget* holder = edit->editor() ? edit->editor()->parentWidget() : nullptr;
                if (!holder || holder->parentWidget() != this) place |= 4;
            }
            shape.places.push_back(place);
        }
        shape.rowsPerColumn = FToolbar->rowsPerColumn();
        shape.imagesSet = FToolbar->manager().imagesSet();
        return shape;
    }

    // The end of the manager's update: a view that a build would make the same again keeps its item
    // views, which followed their items meanwhile.
    void managerUpdated() {
        // A toolbarChanged during an update leaves FStale set; shape() also finds what sends no
        // such signal, as new image lists or an editor that another view took.
        if (FStale || shape() != FBuilt) rebuild();
    }

    void rebuild() {
        if (isRetired(*this)) return;
        if (FToolbar && FToolbar->manager().isUpdating()) {
            FStale = true;
            return;
        }
        FStale = false;
        QList<QWidget*> views;
        while (QLayoutItem* entry = FLayout->takeAt(0)) {
            takeViews(entry, views);
            delete entry;
        }
        retireViews(views);
        if (!FToolbar) return; // the toolbar went before its view
        // Small items fill rows, `rowsPerColumn` rows to a column; each row is a layout of its own, so the
        // items of a column never share space.
        QVBoxLayout* column = nullptr;
        QHBoxLayout* row = nullptr;
        for (BarItem* item : FToolbar->items()) {
            if (item->isLarge()) {
                FLayout->addWidget(viewOf(item));
                column = nullptr;
                row = nullptr;
                continue;
            }
            // A large item ends the open column, so the next small item starts a new one even if
            // it shares a row. With 3 rows per column, five small items on rows of their own fill
            // one column of 3 and one of 2. An item that shares a row joins it without adding to
            // the count.
            if (!row || !item->sharesRow()) {
                if (!column || column->count() == FToolbar->rowsPerColumn()) {
                    column = new QVBoxLayout;
                    column->setSpacing(0);
                    FLayout->addLayout(column);
                }
                row = new QHBoxLayout;
                row->setSpacing(2);
                column->addLayout(row);
            }
            row->addWidget(viewOf(item));
        }
        // The stretches push items to the left and rows to the top. They come last, since the row
        // count above must see rows only and the inner loop expects a layout in each place, which
        // a column's own stretch is not.
        for (int i = 0; i < FLayout->count(); ++i)
            if (auto* inner = FLayout->itemAt(i)->layout()) {
                for (int r = 0; r < inner->count(); ++r)
                    static_cast<QHBoxLayout*>(inner->itemAt(r)->layout())->addStretch();
                static_cast<QVBoxLayout*>(inner)->addStretch();
            }
        // Recorded after the build, when the editors have moved into this view, so that bit 4 is
        // clear for them.
        FBuilt = shape();
    }

    // Collects the views under a layout entry, nested layouts included, and frees the nested layouts.
    static void takeViews(QLayoutItem* entry, QList<QWidget*>& views) {
        if (QWidget* view = entry->widget()) views << view;
        if (QLayout* layout = entry->layout())
            while (QLayoutItem* inner = layout->takeAt(0)) {
                takeViews(inner, views);
                delete inner;
            }
    }

    // The item's view, marked with its item (the ribbon's context menu finds the item under the pointer).
    QWidget* viewOf(BarItem* item) {
        QWidget* view = item->createView(this);
        view->setProperty("kitBarItem", QVariant::fromValue<QObject*>(item));
        return view;
    }

    QPointer<Toolbar> FToolbar;
    QHBoxLayout* FLayout;
    Shape FBuilt;
    bool FStale = false;
};

} // namespace

QWidget* Toolbar::createView(QWidget* parent) const {
    return new ToolbarView(*this, parent);
}

// --- BarManager

Toolbar* BarManager::addToolbar(const QString& name) {
    auto* toolbar = new Toolbar(*this);
    toolbar->setObjectName(name);
    FToolbars.push_back(toolbar);
    return toolbar;
}

// A toolbar that is not in the list, null included, is left alone. Views of a deleted one find
// FToolbar null and empty themselves at the next updated signal.
void BarManager::removeToolbar(Toolbar* toolbar) {
    const auto it = std::find(FToolbars.begin(), FToolbars.end(), toolbar);
    if (it == FToolbars.end()) return;
    FToolbars.erase(it);
    delete toolbar;
}

void BarManager::setImages(const ImageList* small, const ImageList* large) {
    FSmall = small;
    FLarge = large;
    // The counter changes with each call, so toolbar views rebuild even when the same lists come
    // again with new pictures.
    ++FImagesSet;
    emit updated();
}

void BarManager::endUpdate() {
    // Updates nest: at a count of 2 the first call leaves 1 and stays silent, the second reaches 0
    // and signals. A surplus call does nothing.
    if (FUpdates > 0 && --FUpdates == 0) emit updated();
}

} // namespace kit
