#pragma once
// The ribbon: an application button (opening the backstage view), a quick-access toolbar, a row of tabs and
// the tab-groups area of the active tab. A tab holds groups; each group shows one toolbar of a bar manager
// with the toolbar's caption under it. The ribbon's context menu has named entries that forms may remove. A
// wheel hook sees every wheel event over the ribbon first (unhandled, the wheel steps through the tabs); a
// painter hook paints the tab-groups area behind the groups.
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"

#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QHBoxLayout;
class QTabBar;
class QToolButton;
class QWheelEvent;

namespace kit {

class Ribbon;

enum class GroupSizeRestriction { None, Collapsed, NoCollapse };

class RibbonGroup {
public:
    RibbonGroup(Toolbar* toolbar, GroupSizeRestriction restriction)
        : FToolbar(toolbar), FRestriction(restriction) {}

    Toolbar* toolbar() const { return FToolbar; }
    GroupSizeRestriction sizeRestriction() const { return FRestriction; }
    void setSizeRestriction(GroupSizeRestriction restriction) { FRestriction = restriction; }
    // The group's control on screen while its tab is the active one, else nullptr.
    QWidget* control() const { return FControl; }

private:
    friend class Ribbon;
    QPointer<Toolbar> FToolbar;
    GroupSizeRestriction FRestriction;
    QPointer<QWidget> FControl;
};

class RibbonTab : public QObject {
    Q_OBJECT
public:
    RibbonTab(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    bool isVisible() const { return FVisible; }
    void setVisible(bool visible);
    QString keyTip() const { return FKeyTip; }
    void setKeyTip(const QString& keyTip) { FKeyTip = keyTip; }

    RibbonGroup* addGroup(Toolbar* toolbar, GroupSizeRestriction restriction = GroupSizeRestriction::None);
    void deleteGroup(int index);
    int groupCount() const { return int(FGroups.size()); }
    RibbonGroup* group(int index) const;

    // Group changes between beginUpdate and endUpdate show once, at the last endUpdate.
    void beginUpdate() { ++FUpdates; }
    void endUpdate();

signals:
    void tabChanged();

private:
    void changed();

    QString FCaption;
    QString FKeyTip;
    bool FVisible = true;
    int FUpdates = 0;
    bool FDirty = false;
    std::vector<std::unique_ptr<RibbonGroup>> FGroups;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    using WheelHook = std::function<void(QWheelEvent& event, bool& handled)>;
    using AreaPainter = std::function<void(QPainter& painter, const QRect& area)>;

    Ribbon(BarManager& manager, QWidget* parent = nullptr);
    ~Ribbon() override;

    BarManager& barManager() const { return FManager; }

    RibbonTab* addTab(const QString& name, const QString& caption = QString());
    const std::vector<RibbonTab*>& tabs() const { return FTabs; }
    RibbonTab* activeTab() const { return FActive; }
    // Activates the tab and reports it (tabActivated) when it changes.
    void setActiveTab(RibbonTab* tab);
    void setActiveTabSilently(RibbonTab* tab);

    Toolbar* quickAccessToolbar() const { return FQAT; }
    bool quickAccessToolbarBelow() const { return FQATBelow; }
    void setQuickAccessToolbarBelow(bool below);
    bool isMinimized() const { return FMinimized; }
    void setMinimized(bool minimized);

    QToolButton* applicationButton() const { return FAppButton; }
    void setApplicationMenu(BackstageView* view);
    BackstageView* applicationMenu() const { return FAppMenu; }

    // The context menu; its texts are refreshed from the kit texts whenever it is asked for.
    QMenu* contextMenu();
    QAction* contextEntry(const QString& name);
    void removeContextEntry(const QString& name);

    void setWheelHook(WheelHook hook) { FWheelHook = std::move(hook); }
    // Runs the hook (then the default tab stepping); true when the event was handled.
    bool handleWheel(QWheelEvent& event);

    void setAreaPainter(AreaPainter painter);
    // The tab-groups area (ribbon coordinates) and the widths of its group controls.
    QRect tabGroupsArea() const;
    QWidget* tabGroupsWidget() const { return FArea; }
    std::vector<int> groupControlWidths() const;
    // How much wider the shown groups of the active tab must be to show every caption whole (0 when they
    // fit).
    int missingGroupWidth() const;

    // The look's name (the program's skin on its main window).
    void setColorSchemeName(const QString& name) { FScheme = name; }
    QString colorSchemeName() const { return FScheme; }

signals:
    void tabActivated(RibbonTab* tab);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Area;
    void rebuildTabs();
    // Shortens the captions only when the tab bar lacks more than the padding beside a caption.
    void updateTabElision();
    void rebuildGroups();
    void refreshContextTexts();
    void placeQuickAccessToolbar();

    BarManager& FManager;
    std::vector<RibbonTab*> FTabs;
    RibbonTab* FActive = nullptr;
    Toolbar* FQAT;
    QWidget* FQATView = nullptr;
    bool FQATBelow = false;
    bool FMinimized = false;
    QToolButton* FAppButton;
    QPointer<BackstageView> FAppMenu;
    QTabBar* FTabBar;
    QHBoxLayout* FTopRow;
    QWidget* FArea;
    QHBoxLayout* FGroupsLayout;
    QWidget* FBelowRow;
    QMenu* FContext;
    WheelHook FWheelHook;
    AreaPainter FPainter;
    QString FScheme;
    bool FSilent = false;
};

// The status bar under a ribbon window: text panels side by side.
class RibbonStatusBar : public QStatusBar {
public:
    explicit RibbonStatusBar(QWidget* parent = nullptr) : QStatusBar(parent) {}

    QLabel* addPanel(const QString& text = QString(), int width = -1);
    int panelCount() const { return int(FPanels.size()); }
    QLabel* panel(int index) const;

private:
    std::vector<QLabel*> FPanels;
};

} // namespace kit
