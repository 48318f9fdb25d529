#pragma once
// The backstage view: the application button's full-window menu. A column of menu items (commands) and tabs
// on the left; the active tab's sheet, hosting a form, on the right. popup() shows it over its parent window;
// closeUp() (also Escape and the back button) hides it and reports closedUp.
#include <QWidget>

#include <vector>

class QAction;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kit {

class BackstageTab : public QWidget {
public:
    BackstageTab(const QString& name, QWidget* parent);

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    // Hosts the form (reparented, filling the sheet); nullptr removes the hosted form from the sheet.
    void setForm(QWidget* form);
    QWidget* form() const { return FForm; }
    void setTabVisible(bool visible);
    bool isTabVisible() const { return FTabVisible; }
    QToolButton* button() const { return FButton; }

private:
    friend class BackstageView;
    QString FCaption;
    QWidget* FForm = nullptr;
    QToolButton* FButton = nullptr;
    bool FTabVisible = true;
};

class BackstageView : public QWidget {
    Q_OBJECT
public:
    explicit BackstageView(QWidget* parent = nullptr);

    BackstageTab* addTab(const QString& name, const QString& caption = QString());
    // A command entry of the menu column, showing the action.
    QToolButton* addMenuItem(QAction* action);
    const std::vector<BackstageTab*>& tabs() const { return FTabs; }
    BackstageTab* tab(const QString& name) const;

    BackstageTab* activeTab() const { return FActive; }
    // Activates the tab; tabChanged follows when it changes.
    void setActiveTab(BackstageTab* tab);
    void setActiveTabSilently(BackstageTab* tab);

    bool isShown() const { return isVisible(); }

public slots:
    void popup();
    void closeUp();

signals:
    void tabChanged(BackstageTab* tab);
    void closedUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* FMenu;
    QStackedWidget* FSheets;
    std::vector<BackstageTab*> FTabs;
    BackstageTab* FActive = nullptr;
};

} // namespace kit
