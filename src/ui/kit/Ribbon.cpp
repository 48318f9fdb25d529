/*
 * Shows the toolbars of a bar manager as captioned groups under tabs, and rebuilds the tab row and
 * the groups when a tab changes. A tab reports through tabChanged; the ribbon then refills the tab
 * bar and, if that tab is active, the groups. FActive decides which tab is shown and the tab bar
 * follows it, with FSilent muting the bar's signal during a refill. Old group frames go to
 * retireViews, since a rebuild can start inside an event of one of them. Context menu entries are
 * found by object name, and wheel events meet in handleWheel.
 */
#include "ui/kit/Ribbon.h"

#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/KitTexts.h"
#include "ui/kit/RetiredViews.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace kit {

namespace {

QString ribbonText(const char* defaultText) {
    return kitText(TextArea::Ribbon, QString::fromUtf8(defaultText));
}

const char kItemProperty[] = "kitBarItem";

// Climbs from the widget to its ancestors until one carries a bar item in its property, so a hit
// on an inner part of an item's view still finds the item. A null widget gives nullptr.
BarItem* itemAt(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* item = qobject_cast<BarItem*>(w->property(kItemProperty).value<QObject*>())) return item;
    return nullptr;
}

} // namespace

// --- RibbonTab

void RibbonTab::setCaption(const QString& caption) {
    if (caption == FCaption) return; // the tab bar and the groups already show it
    FCaption = caption;
    changed();
}

void RibbonTab::setVisible(bool visible) {
    FVisible = visible;
    changed();
}

// The returned pointer survives later additions, because the vector holds unique_ptrs, but not the
// deletion of the group. Outside an update tabChanged has already run here, so the group may have
// its control on return.
RibbonGroup* RibbonTab::addGroup(Toolbar* toolbar, GroupSizeRestriction restriction) {
    FGroups.push_back(std::make_unique<RibbonGroup>(toolbar, restriction));
    changed();
    return FGroups.back().get();
}

// An index out of range is ignored. The group dies before its frame does: the frame stays in the
// layout until the rebuild that tabChanged triggers, which is why the frame's own connection
// captures the toolbar and not the group.
void RibbonTab::deleteGroup(int index) {
    if (index < 0 || index >= groupCount()) return;
    FGroups.erase(FGroups.begin() + index);
    changed();
}

RibbonGroup* RibbonTab::group(int index) const {
    return index >= 0 && index < groupCount() ? FGroups[size_t(index)].get() : nullptr;
}

void RibbonTab::endUpdate() {
    // Updates nest: after two beginUpdate calls the first endUpdate only lowers the count to 1,
    // and the second emits once if anything changed. A surplus endUpdate does nothing. FDirty is
    // cleared before the signal, so a slot that starts a new update begins clean.
    if (FUpdates > 0 && --FUpdates == 0 && FDirty) {
        FDirty = false;
        emit tabChanged();
    }
}

void RibbonTab::changed() {
    if (FUpdates > 0) {
        FDirty = true;
        return;
    }
    emit tabChanged();
}

// --- Ribbon

class Ribbon::Area : public QWidget {
public:
    explicit Area(Ribbon& ribbon) : QWidget(&ribbon), FRibbon(ribbon) { setMinimumHeight(96); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A painter hook replaces the default background and lines entirely. The groups are child
        // widgets, so they are painted on top in either case.
        if (FRibbon.FPainter) {
            FRibbon.FPainter(painter, rect());
            return;
        }
        painter.fillRect(rect(), palette().window().color().lighter(104));
        painter.setPen(palette().mid().color());
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

private:
    Ribbon& FRibbon;
};

Ribbon::Ribbon(BarManager& manager, QWidget* parent)
    : QWidget(parent), FManager(manager), FQAT(manager.addToolbar(QStringLiteral("QuickAccessToolbar"))),
      FAppButton(new QToolButton(this)), FTabBar(new QTabBar(this)), FArea(new Area(*this)),
      FBelowRow(new QWidget(this)), FContext(new QMenu(this)) {
    setObjectName(QStringLiteral("Ribbon"));
    FQAT->setRowsPerColumn(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FTopRow = new QHBoxLayout;
    FTopRow->setContentsMargins(2, 2, 2, 0);
    FAppButton->setObjectName(QStringLiteral("ApplicationButton"));
    FAppButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FAppButton->hide(); // shown with an application menu to open
    FTopRow->addWidget(FAppButton);
    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    // A long caption (the program's position name) is shortened, not scrolled (updateTabElision).
    FTabBar->setUsesScrollButtons(false);
    // The filter takes the wheel away from the tab bar's own stepping, so that the wheel hook sees
    // it first, and follows the bar's resizes to adjust the elision.
    FTabBar->installEventFilter(this);
    FTopRow->addWidget(FTabBar);
    FTopRow->addStretch();
    auto* minimize = new QToolButton(this);
    minimize->setObjectName(QStringLiteral("MinimizeButton"));
    minimize->setAutoRaise(true);
    minimize->setArrowType(Qt::UpArrow);
    connect(minimize, &QToolButton::clicked, this, [this] { setMinimized(!FMinimized); });
    FTopRow->addWidget(minimize);
    column->addLayout(FTopRow);
    FGroupsLayout = new QHBoxLayout(FArea);
    FGroupsLayout->setContentsMargins(4, 2, 4, 2);
    FGroupsLayout->setSpacing(2);
    column->addWidget(FArea);
    auto* below = new QHBoxLayout(FBelowRow);
    below->setContentsMargins(2, 0, 2, 0);
    column->addWidget(FBelowRow);
    FBelowRow->hide();

    connect(FTabBar, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 means that the bar is empty. During a refill the current index moves without
        // any choice by the user, so FActive must not follow it.
        if (FSilent || index < 0) return;
        RibbonTab* tab = FTabBar->tabData(index).value<RibbonTab*>();
        if (tab && tab != FActive) setActiveTab(tab);
    });
    connect(&manager, &BarManager::updated, this, &Ribbon::rebuildGroups);

    const struct {
        const char* name;
        bool checkable;
    } entries[] = {
        {"rpmiItems", false},         {"rpmiQATPosition", false},     {"rpmiQATAddRemoveItem", false},
        {"rpmiMoreCommands", false},  {"rpmiCustomizeRibbon", false}, {"rpmiCustomizeQAT", false},
        {"rpmiMinimizeRibbon", true},
    };
    for (const auto& entry : entries) {
        QAction* action = FContext->addAction(QString());
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setCheckable(entry.checkable);
    }
    // contextEntry cannot return nullptr here, as the loop above has just added the entries. The
    // connection uses triggered, which setChecked does not emit, so refreshing the check mark
    // never calls setMinimized.
    connect(contextEntry(QStringLiteral("rpmiMinimizeRibbon")), &QAction::triggered, this,
            [this](bool on) { setMinimized(on); });
    connect(contextEntry(QStringLiteral("rpmiQATPosition")), &QAction::triggered, this,
            [this] { setQuickAccessToolbarBelow(!FQATBelow); });
    // Needs the top row filled as above, because the toolbar's view is inserted at a fixed
    // position in it.
    placeQuickAccessToolbar();
    refreshContextTexts();
    rebuildGroups();
}

Ribbon::~Ribbon() {
    // The views of the groups go before the toolbars they show.
    while (QLayoutItem* entry = FGroupsLayout->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    delete FQATView;
}

// The caption is set before the signal is connected, so the new tab causes one explicit rebuild
// below and none through tabChanged. The first tab added becomes active without a tabActivated
// signal.
RibbonTab* Ribbon::addTab(const QString& name, const QString& caption) {
    auto* tab = new RibbonTab(name, this);
    tab->setCaption(caption);
    FTabs.push_back(tab);
    connect(tab, &RibbonTab::tabChanged, this, [this, tab] {
        rebuildTabs();
        if (tab == FActive) rebuildGroups();
    });
    if (!FActive) FActive = tab;
    rebuildTabs();
    rebuildGroups();
    return tab;
}

// tabActivated comes after the rebuild, so that its listeners find the new tab's groups in place
// unless the bar manager is updating. Choosing the active tab again emits nothing.
void Ribbon::setActiveTab(RibbonTab* tab) {
    if (tab == FActive) return;
    setActiveTabSilently(tab);
    emit tabActivated(tab);
}

void Ribbon::setActiveTabSilently(RibbonTab* tab) {
    FActive = tab;
    rebuildTabs();
    rebuildGroups();
}

void Ribbon::rebuildTabs() {
    // Removing the tabs and adding the first one move the bar's current index; unmuted, the
    // currentChanged handler would activate whichever tab happened to be current in between.
    FSilent = true;
    while (FTabBar->count() > 0)
        FTabBar->removeTab(0);
    for (RibbonTab* tab : FTabs) {
        if (!tab->isVisible()) continue;
        const int index = FTabBar->addTab(tab->caption());
        // The bar leaves out hidden tabs, so its indexes differ from those in FTabs: with the
        // second of three tabs hidden, the third sits at index 1. The stored pointer leads back to
        // the right tab.
        FTabBar->setTabData(index, QVariant::fromValue(tab));
        FTabBar->setTabToolTip(index, tab->keyTip());
        if (tab == FActive) FTabBar->setCurrentIndex(index);
    }
    FTabBar->setVisible(FTabBar->count() > 0);
    // The tab bar asks for no more than a few letters of each caption, so the quick-access toolbar beside it
    // keeps its room.
    FTabBar->setElideMode(Qt::ElideRight);
    // Measured with eliding switched on just before: under the ElideNone that updateTabElision may
    // have left, the minimum hint would cover the whole captions. The smaller of the two hints
    // also keeps the minimum from exceeding the bar's full size.
    FTabBar->setMinimumWidth(std::min(FTabBar->sizeHint().width(), FTabBar->minimumSizeHint().width()));
    updateTabElision();
    FSilent = false;
}

void Ribbon::updateTabElision() {
    // A tab bar short of no more than the padding beside a caption shows the whole captions (the centred
    // text still fits).
    const int padding = FTabBar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, FTabBar) / 2;
    // For example, with a padding of 12 and a size hint of 300, a width of 290 gives 302 and keeps
    // the whole captions, while a width of 280 gives 292 and shortens them.
    const Qt::TextElideMode mode =
        FTabBar->width() + padding < FTabBar->sizeHint().width() ? Qt::ElideRight : Qt::ElideNone;
    // Setting the mode lays the tabs out again, and this runs on every resize of the bar, so an
    // unchanged mode is left alone.
    if (FTabBar->elideMode() != mode) FTabBar->setElideMode(mode);
}

void Ribbon::rebuildGroups() {
    // During an update of the manager the old groups stay as they are; the manager's updated
    // signal is connected to this function.
    if (FManager.isUpdating()) return;
    QList<QWidget*> views;
    // Taking an entry out of the layout and deleting it leaves its widget alive, still a child of
    // the area. The stretch at the end has no widget and is simply dropped.
    while (QLayoutItem* entry = FGroupsLayout->takeAt(0)) {
        if (QWidget* view = entry->widget()) views << view;
        delete entry;
    }
    retireViews(views);
    // Retired frames are freed later, so the QPointers would still name them. Every tab is
    // cleared, not just the active one, because the frames may belong to a tab that was active
    // until now.
    for (RibbonTab* tab : FTabs)
        for (int i = 0; i < tab->groupCount(); ++i)
            tab->group(i)->FControl = nullptr;
    // A ribbon hidden on purpose (a form that only carries tabs for merging) builds no views, so the views
    // of its items, the editors of edit items above all, stay in the window that shows them.
    if (testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden)) return;
    if (!FActive || !FActive->isVisible()) {
        auto* empty = new QLabel(ribbonText("There are no pages to display"), FArea);
        empty->setAlignment(Qt::AlignCenter);
        FGroupsLayout->addWidget(empty);
        return;
    }
    for (int i = 0; i < FActive->groupCount(); ++i) {
        RibbonGroup* group = FActive->group(i);
        // The toolbar is held by a QPointer: a group whose toolbar has been destroyed gets no
        // frame, and its control() stays nullptr.
        if (!group->toolbar()) continue;
        auto* frame = new QFrame(FArea);
        frame->setObjectName(QStringLiteral("RibbonGroup"));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(2, 2, 2, 1);
        layout->setSpacing(0);
        QWidget* view = group->toolbar()->createView(frame);
        layout->addWidget(view, 1);
        auto* caption = new QLabel(group->toolbar()->caption(), frame);
        caption->setAlignment(Qt::AlignCenter);
        caption->setEnabled(false);
        layout->addWidget(caption);
        frame->setVisible(group->toolbar()->isVisible());
        // The frames do not grow beyond their hinted width; the stretch added after the loop takes
        // the spare room and keeps them together at the start of the row.
        frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        FGroupsLayout->addWidget(frame);
        group->FControl = frame;
        Toolbar* toolbar = group->toolbar();
        // With the frame as context the connection ends when the frame is destroyed, so the
        // captured frame and its child label cannot dangle. Caption and visibility changes are
        // applied in place, without a rebuild.
        connect(toolbar, &Toolbar::toolbarChanged, frame, [frame, toolbar, caption] {
            // A replaced group stays hidden until it goes.
            if (isRetiredView(*frame)) return;
            caption->setText(toolbar->caption());
            frame->setVisible(toolbar->isVisible());
        });
    }
    FGroupsLayout->addStretch();
    FArea->setVisible(!FMinimized);
    FArea->update();
}

void Ribbon::setQuickAccessToolbarBelow(bool below) {
    FQATBelow = below;
    placeQuickAccessToolbar();
}

// A view is made anew for its place rather than moved. In the top row, index 1 lies between the
// application button, which keeps index 0 even when hidden, and the tab bar. The lower row is
// hidden when unused, so it takes no height.
void Ribbon::placeQuickAccessToolbar() {
    delete FQATView;
    FQATView = FQAT->createView(FQATBelow ? FBelowRow : this);
    if (FQATBelow)
        FBelowRow->layout()->addWidget(FQATView);
    else
        FTopRow->insertWidget(1, FQATView);
    FBelowRow->setVisible(FQATBelow);
}

void Ribbon::setMinimized(bool minimized) {
    FMinimized = minimized;
    // Only the area is hidden: the groups stay built, and expanding needs no rebuild.
    // rebuildGroups applies FMinimized again after it has filled the area.
    FArea->setVisible(!minimized);
    if (auto* button = findChild<QToolButton*>(QStringLiteral("MinimizeButton"))) {
        button->setArrowType(minimized ? Qt::DownArrow : Qt::UpArrow);
        button->setToolTip(minimized ? ribbonText("Expand the Ribbon") : ribbonText("Collapse the Ribbon"));
    }
}

void Ribbon::setApplicationMenu(BackstageView* view) {
    FAppMenu = view;
    disconnect(FAppButton, &QToolButton::clicked, this, nullptr);
    if (view) connect(FAppButton, &QToolButton::clicked, view, &BackstageView::popup);
    FAppButton->setVisible(view != nullptr);
}

QMenu* Ribbon::contextMenu() {
    refreshContextTexts();
    return FContext;
}

// Gives nullptr for an unknown name or for an entry that removeContextEntry took out, so callers
// must check. The refresh also resets the text of the add/remove entry to its adding form.
QAction* Ribbon::contextEntry(const QString& name) {
    refreshContextTexts();
    for (QAction* action : FContext->actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

void Ribbon::removeContextEntry(const QString& name) {
    // actions() returns a list of its own, so entries can be removed and deleted while the loop
    // runs over it.
    for (QAction* action : FContext->actions())
        if (action->objectName() == name) {
            FContext->removeAction(action);
            delete action;
        }
}

void Ribbon::refreshContextTexts() {
    for (QAction* action : FContext->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("rpmiQATPosition"))
            action->setText(FQATBelow ? ribbonText("&Show Quick Access Toolbar Above the Ribbon")
                                      : ribbonText("&Show Quick Access Toolbar Below the Ribbon"));
        else if (name == QLatin1String("rpmiQATAddRemoveItem"))
            action->setText(ribbonText("&Add to Quick Access Toolbar"));
        else if (name == QLatin1String("rpmiMoreCommands"))
            action->setText(ribbonText("More Commands..."));
        else if (name == QLatin1String("rpmiCustomizeRibbon"))
            action->setText(ribbonText("Customize the &Ribbon..."));
        else if (name == QLatin1String("rpmiCustomizeQAT"))
            action->setText(ribbonText("Customize Quick Access Toolbar"));
        else if (name == QLatin1String("rpmiMinimizeRibbon")) {
            action->setText(ribbonText("Mi&nimize the Ribbon"));
            action->setChecked(FMinimized);
        } else if (name == QLatin1String("rpmiItems")) {
            action->setSeparator(true);
        }
    }
}

void Ribbon::contextMenuEvent(QContextMenuEvent* event) {
    BarItem* item = itemAt(childAt(event->pos()));
    refreshContextTexts();
    if (QAction* addRemove = contextEntry(QStringLiteral("rpmiQATAddRemoveItem"))) {
        const std::vector<BarItem*> quick = FQAT->items();
        const bool inQAT = item && std::find(quick.begin(), quick.end(), item) != quick.end();
        addRemove->setEnabled(item != nullptr);
        // Must follow the contextEntry call above, whose refresh would overwrite the removing
        // text.
        addRemove->setText(inQAT ? ribbonText("&Remove from Quick Access Toolbar")
                                 : ribbonText("&Add to Quick Access Toolbar"));
        // Drops the connection made when the menu last opened; otherwise one click would also act
        // on the items of earlier openings.
        disconnect(addRemove, &QAction::triggered, this, nullptr);
        // popup returns at once and the choice comes later, when the item may be gone; the
        // QPointer then turns null and the click does nothing.
        QPointer<BarItem> target = item;
        connect(addRemove, &QAction::triggered, this, [this, target, inQAT] {
            if (!target) return;
            if (inQAT)
                FQAT->removeItem(target);
            else
                FQAT->addItem(target);
        });
    }
    FContext->popup(event->globalPos());
    event->accept();
}

bool Ribbon::handleWheel(QWheelEvent& event) {
    bool handled = false;
    if (FWheelHook) FWheelHook(event, handled);
    if (handled) {
        event.accept();
        return true;
    }
    // Turning the wheel up (positive delta) goes one tab back, turning it down one tab forward,
    // whatever the size of the delta. There is no wrap-around: from index 0 a step back gives -1,
    // which the range check below rejects. The event is accepted even when no tab changes.
    const int step = event.angleDelta().y() > 0 ? -1 : event.angleDelta().y() < 0 ? 1 : 0;
    const int index = FTabBar->currentIndex() + step;
    if (step != 0 && index >= 0 && index < FTabBar->count())
        setActiveTab(FTabBar->tabData(index).value<RibbonTab*>());
    event.accept();
    return true;
}

void Ribbon::wheelEvent(QWheelEvent* event) {
    handleWheel(*event);
}

void Ribbon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Makes up for the rebuild that was skipped while the ribbon was explicitly hidden. The first
    // group stands for all of them, since a rebuild clears every control before it returns early.
    if (FActive && FActive->groupCount() > 0 && !FActive->group(0)->control()) rebuildGroups();
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FTabBar && event->type() == QEvent::Wheel)
        return handleWheel(*static_cast<QWheelEvent*>(event));
    if (watched == FTabBar && event->type() == QEvent::Resize) updateTabElision();
    return QWidget::eventFilter(watched, event);
}

void Ribbon::setAreaPainter(AreaPainter painter) {
    FPainter = std::move(painter);
    FArea->update();
}

QRect Ribbon::tabGroupsArea() const {
    return FArea->geometry();
}

// Hidden groups are left out, so positions in the result need not match group indexes. isHidden is
// used because it stays false for a group that is off screen only through a hidden parent.
std::vector<int> Ribbon::groupControlWidths() const {
    std::vector<int> widths;
    if (!FActive) return widths;
    for (int i = 0; i < FActive->groupCount(); ++i)
        if (QWidget* control = FActive->group(i)->control(); control && !control->isHidden())
            widths.push_back(control->width());
    return widths;
}

int Ribbon::missingGroupWidth() const {
    int missing = 0;
    if (!FActive) return missing;
    // Only shortfalls count; spare width in one group does not offset another. Hints of 120 and 80
    // against widths of 100 and 90 give 20 + 0 = 20.
    for (int i = 0; i < FActive->groupCount(); ++i)
        if (QWidget* control = FActive->group(i)->control(); control && !control->isHidden())
            missing += std::max(0, control->sizeHint().width() - control->width());
    return missing;
}

// --- RibbonStatusBar

QLabel* RibbonStatusBar::addPanel(const QString& text, int width) {
    auto* label = new QLabel(text, this);
    if (width >= 0) label->setFixedWidth(width);
    // A negative width lets the panel share the free room by its stretch factor; otherwise the
    // width is fixed. As permanent widgets the panels are not covered by temporary status
    // messages.
    addPermanentWidget(label, width < 0 ? 1 : 0);
    FPanels.push_back(label);
    return label;
}

QLabel* RibbonStatusBar::panel(int index) const {
    return index >= 0 && index < panelCount() ? FPanels[size_t(index)] : nullptr;
}

} // namespace kit
