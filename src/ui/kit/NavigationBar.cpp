/*
 * Runs an accordion in which the groups hold flags and the bar turns them into shown widgets and
 * stretch factors. A header click leads to expand(), which marks one group, has the groups show
 * their state and then settles the stretch below them. Between beginUpdate() and the matching
 * endUpdate() only the flags change, and the last endUpdate() applies them together. A change of
 * flags needs both steps, showState() first and fillBelowHeaders() after it.
 */
#include "ui/kit/NavigationBar.h"

#include "ui/kit/PageHost.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kit {

NavBarGroup::NavBarGroup(const QString& name, NavigationBar& bar)
    : QWidget(&bar), FBar(bar), FHeader(new QToolButton(this)), FControl(new QWidget(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader->setObjectName(QStringLiteral("NavBarGroupHeader"));
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setArrowType(Qt::RightArrow);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHeader->setMinimumHeight(26);
    layout->addWidget(FHeader);
    FControl->setObjectName(QStringLiteral("NavBarGroupControl"));
    auto* controlLayout = new QVBoxLayout(FControl);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FControl, 1);
    // A page that cannot grow keeps to the top; the room it leaves stays below it.
    layout->addStretch(0);
    FControl->hide();
    // A click on the header of the expanded group does not collapse it; the group stays open and
    // is reported again.
    QObject::connect(FHeader, &QToolButton::clicked, this, [this] { FBar.expand(this, true); });
}

void NavBarGroup::setCaption(const QString& caption) {
    FCaption = caption;
    FHeader->setText(caption);
}

void NavBarGroup::setGroupVisible(bool visible) {
    FVisible = visible;
    // During an update the flag alone is kept; endUpdate() brings it to the screen.
    if (FBar.isUpdating()) return;
    showState();
    FBar.fillBelowHeaders();
}

void NavBarGroup::setPage(QWidget* page) {
    hostPage(*FControl, FPage, page);
}

void NavBarGroup::showState() {
    setVisible(FVisible);
    FHeader->setArrowType(FExpanded ? Qt::DownArrow : Qt::RightArrow);
    FControl->setVisible(FExpanded);
    // The stretch factor is set on the group's entry in the bar's layout, so the group must have
    // been inserted there first, as addGroup() does.
    FBar.FLayout->setStretchFactor(this, FExpanded && FVisible ? 1 : 0);
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigationBar"));
    // The groups scroll when they need more room than the bar has (a tall page in a small window).
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("NavBarScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() hands it to the scroll area. Its layout has to
    // exist before that call, or the widget would not show.
    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("NavBarGroups"));
    FLayout = new QVBoxLayout(groups);
    scroll->setWidget(groups);
    outer->addWidget(scroll);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(1);
    // This stretch stays the last entry: addGroup() inserts before it and fillBelowHeaders() finds
    // it at count() - 1.
    FLayout->addStretch();
}

NavBarGroup* NavigationBar::addGroup(const QString& name, const QString& caption) {
    auto* group = new NavBarGroup(name, *this);
    group->setCaption(caption);
    FLayout->insertWidget(FLayout->count() - 1, group);
    FGroups.push_back(group);
    group->showState();
    return group;
}

NavBarGroup* NavigationBar::group(const QString& name) const {
    for (NavBarGroup* group : FGroups)
        if (group->objectName() == name) return group;
    return nullptr;
}

NavBarGroup* NavigationBar::expandedGroup() const {
    for (NavBarGroup* group : FGroups)
        if (group->FExpanded) return group;
    return nullptr;
}

void NavigationBar::expand(NavBarGroup* group, bool notify) {
    for (NavBarGroup* g : FGroups) {
        // A null group matches none, so passing null collapses the whole bar; no report follows
        // then.
        g->FExpanded = g == group;
        if (!isUpdating()) g->showState();
    }
    if (!isUpdating()) fillBelowHeaders();
    // The report goes out during an update as well, when the flags are already new but the widgets
    // still show the old state.
    if (notify && group) emit groupExpanded(group);
}

void NavigationBar::fillBelowHeaders() {
    // An expanded group that shows fills the bar; when none shows (none expanded, or the expanded one
    // hidden) the stretch takes the room and the headers keep to the top.
    const bool filled = std::any_of(FGroups.begin(), FGroups.end(),
                                    [](const NavBarGroup* g) { return g->FExpanded && g->FVisible; });
    // With three groups the stretch has index 3. It gets 0 while an expanded group takes the room,
    // so the two do not share the height.
    FLayout->setStretch(FLayout->count() - 1, filled ? 0 : 1);
}

void NavigationBar::beginUpdate() {
    if (FUpdates++ == 0) setUpdatesEnabled(false);
}

void NavigationBar::endUpdate() {
    // Ends of inner pairs and ends without a begin return here.
    if (FUpdates == 0 || --FUpdates > 0) return;
    // The states are applied while painting is still off, so only the finished arrangement is
    // drawn.
    for (NavBarGroup* group : FGroups)
        group->showState();
    fillBelowHeaders();
    setUpdatesEnabled(true);
}

} // namespace kit
