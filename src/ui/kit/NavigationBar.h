#pragma once
// The navigation bar: an accordion of groups. Each group has a header (its caption) and a group control that
// hosts one page; one group is expanded at a time. A user's click on a header expands its group and reports
// groupExpanded; expand() does the same with or without the report. Changes between beginUpdate and
// endUpdate lay out once.
#include <QWidget>

#include <vector>

class QToolButton;
class QVBoxLayout;

namespace kit {

class NavigationBar;

class NavBarGroup : public QWidget {
public:
    NavBarGroup(const QString& name, NavigationBar& bar);

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    void setGroupVisible(bool visible);
    bool isGroupVisible() const { return FVisible; }
    bool isExpanded() const { return FExpanded; }

    // The group control and the one page it hosts (reparented, filling the control).
    QWidget* groupControl() const { return FControl; }
    void setPage(QWidget* page);
    QWidget* page() const { return FPage; }
    QToolButton* header() const { return FHeader; }

private:
    friend class NavigationBar;
    void showState();

    NavigationBar& FBar;
    QString FCaption;
    QToolButton* FHeader;
    QWidget* FControl;
    QWidget* FPage = nullptr;
    bool FVisible = true;
    bool FExpanded = false;
};

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    NavBarGroup* addGroup(const QString& name, const QString& caption = QString());
    const std::vector<NavBarGroup*>& groups() const { return FGroups; }
    NavBarGroup* group(const QString& name) const;
    NavBarGroup* expandedGroup() const;

    // Expands the group (collapsing the others); with `notify` groupExpanded follows.
    void expand(NavBarGroup* group, bool notify);

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return FUpdates > 0; }

signals:
    void groupExpanded(NavBarGroup* group);

private:
    friend class NavBarGroup;
    void fillBelowHeaders();

    QVBoxLayout* FLayout; // of the scrolled widget that holds the groups
    std::vector<NavBarGroup*> FGroups;
    int FUpdates = 0;
};

} // namespace kit
