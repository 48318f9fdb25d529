/*
 * Lays out a menu column beside a stack of sheets and keeps the two in step. Each BackstageTab is
 * a sheet in the stack, and addTab gives it a checkable button in the column; a click on that
 * button goes through setActiveTab, which checks the one button, brings up the one sheet and emits
 * tabChanged. Menu items instead close the view and then trigger their action. The view starts
 * hidden: popup fits it over its parent, and closeUp hides it and emits closedUp.
 */
#include "ui/kit/BackstageView.h"

#include "ui/kit/PageHost.h"

#include <QAction>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kit {

BackstageTab::BackstageTab(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The caption is kept here as well, because the tab has no button until addTab makes one.
void BackstageTab::setCaption(const QString& caption) {
    FCaption = caption;
    if (FButton) FButton->setText(caption);
}

void BackstageTab::setForm(QWidget* form) {
    hostPage(*this, FForm, form);
}

// Hides just the button: an active tab that is hidden stays active and its sheet stays in place.
void BackstageTab::setTabVisible(bool visible) {
    FTabVisible = visible;
    if (FButton) FButton->setVisible(visible);
}

BackstageView::BackstageView(QWidget* parent) : QWidget(parent), FSheets(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("BackstageView"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("BackstageMenu"));
    column->setAutoFillBackground(true);
    QPalette menuPalette = column->palette();
    menuPalette.setColor(QPalette::Window, QColor(0x2b, 0x57, 0x9a));
    menuPalette.setColor(QPalette::ButtonText, Qt::white);
    column->setPalette(menuPalette);
    // At least 160 wide, and as wide as its widest caption asks. The least width is the layout's (a strut),
    // not the widget's: a widget's own least width would let the row squeeze the column down to it.
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    FMenu = new QVBoxLayout(column);
    FMenu->setContentsMargins(0, 8, 0, 8);
    FMenu->setSpacing(0);
    FMenu->addSpacerItem(new QSpacerItem(160, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto* back = new QToolButton(column);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, &BackstageView::closeUp);
    FMenu->addWidget(back);
    // This stretch must stay the column's last entry: addTab and addMenuItem insert at count() -
    // 1, so new buttons land above it in the order they were added.
    FMenu->addStretch();
    row->addWidget(column);
    row->addWidget(FSheets, 1);
    hide();
}

namespace {
QToolButton* menuButton(QWidget* parent, QToolButton* button = nullptr) {
    if (!button) button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(32);
    return button;
}
} // namespace

BackstageTab* BackstageView::addTab(const QString& name, const QString& caption) {
    auto* tab = new BackstageTab(name, FSheets);
    FSheets->addWidget(tab);
    tab->FButton = menuButton(FMenu->parentWidget());
    tab->FButton->setCheckable(true);
    FMenu->insertWidget(FMenu->count() - 1, tab->FButton);
    connect(tab->FButton, &QToolButton::clicked, this, [this, tab] { setActiveTab(tab); });
    tab->setCaption(caption);
    FTabs.push_back(tab);
    // The first tab becomes active at once, without tabChanged.
    if (!FActive) setActiveTabSilently(tab);
    return tab;
}

namespace {
// A command of the menu leaves the view before it runs, so that the command finds the window as the user
// will: the exit command then closes the window instead of only the view.
class MenuItemButton : public QToolButton {
public:
    MenuItemButton(BackstageView& view, QWidget* parent) : QToolButton(parent), FView(view) {}

protected:
    void nextCheckState() override {
        FView.closeUp();
        QToolButton::nextCheckState(); // triggers the default action
    }

private:
    BackstageView& FView;
};
} // namespace

QToolButton* BackstageView::addMenuItem(QAction* action) {
    QToolButton* button = menuButton(FMenu->parentWidget(), new MenuItemButton(*this, FMenu->parentWidget()));
    button->setDefaultAction(action);
    FMenu->insertWidget(FMenu->count() - 1, button);
    return button;
}

BackstageTab* BackstageView::tab(const QString& name) const {
    for (BackstageTab* tab : FTabs)
        if (tab->objectName() == name) return tab;
    return nullptr;
}

void BackstageView::setActiveTab(BackstageTab* tab) {
    if (tab == FActive) {
        // A click has already toggled the checkable button, so the active tab's button would show
        // unchecked without this.
        if (tab) tab->FButton->setChecked(true);
        return;
    }
    setActiveTabSilently(tab);
    emit tabChanged(tab);
}

// A null tab unchecks the buttons but leaves the current sheet in the stack. setChecked emits no
// clicked signal, so the buttons' handlers do not run.
void BackstageView::setActiveTabSilently(BackstageTab* tab) {
    FActive = tab;
    for (BackstageTab* t : FTabs)
        t->FButton->setChecked(t == tab);
    if (tab) FSheets->setCurrentWidget(tab);
}

void BackstageView::popup() {
    // The size is taken anew at each popup, in the parent's own coordinates.
    if (QWidget* window = parentWidget()) setGeometry(window->rect());
    show();
    raise();
    // Takes the focus so that Escape arrives in keyPressEvent.
    setFocus();
}

void BackstageView::closeUp() {
    // A second call, or one before the first popup, emits no closedUp.
    if (isHidden()) return;
    hide();
    emit closedUp();
}

void BackstageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        closeUp();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kit
