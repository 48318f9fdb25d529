#pragma once
// Bar items and toolbars. A bar manager owns a form's items and toolbars and holds the small and large
// images. A toolbar lists links to items (items of another form's manager included, which is how tabs are
// merged); each place that shows a toolbar builds its own view of the items, so one item may show in several
// toolbars. Buttons show through their QAction, so every view of a button triggers the same action.
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kit {

class BarManager;
class Control;
class ImageList;

class BarItem : public QObject {
    Q_OBJECT
public:
    explicit BarItem(BarManager& manager);

    BarManager& manager() const { return FManager; }
    int tag() const { return FTag; }
    void setTag(int tag) { FTag = tag; }
    virtual QString caption() const { return FCaption; }
    virtual void setCaption(const QString& caption);
    virtual QString hint() const { return FHint; }
    virtual void setHint(const QString& hint);
    virtual bool isVisible() const { return FVisible; }
    virtual void setVisible(bool visible);
    virtual bool isEnabled() const { return FEnabled; }
    virtual void setEnabled(bool enabled);
    virtual int imageIndex() const { return FImageIndex; }
    virtual void setImageIndex(int index);
    // The key tip (the letters that reach the item from the keyboard); stored and shown in the tool tip.
    QString keyTip() const { return FKeyTip; }
    void setKeyTip(const QString& keyTip) { FKeyTip = keyTip; }

    // A large item takes a toolbar column of its own; small ones stack in rows, three to a column.
    virtual bool isLarge() const { return false; }
    // True when the item joins the row of the small item before it (a label beside its button).
    virtual bool sharesRow() const { return false; }
    // A new view of the item for one toolbar link; it follows the item's changes.
    virtual QWidget* createView(QWidget* parent) = 0;

signals:
    void appearanceChanged();

protected:
    void notify() { emit appearanceChanged(); }

private:
    BarManager& FManager;
    int FTag = 0;
    QString FCaption;
    QString FHint;
    QString FKeyTip;
    bool FVisible = true;
    bool FEnabled = true;
    int FImageIndex = -1;
};

// A button; its state lives in its QAction (its own, or a linked action of an action list).
class BarButton : public BarItem {
    Q_OBJECT
public:
    enum class Size { Small, Large };
    enum class Style { Default, Check };

    explicit BarButton(BarManager& manager);

    QAction* action() const { return FAction; }
    // Links the button to an action (nullptr: the button's own action again).
    void setAction(QAction* action);
    Size size() const { return FSize; }
    void setSize(Size size);
    Style style() const { return FStyle; }
    void setStyle(Style style);
    bool isDown() const;
    void setDownSilently(bool down);
    void click();

    QString caption() const override;
    void setCaption(const QString& caption) override;
    QString hint() const override;
    void setHint(const QString& hint) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    int imageIndex() const override;
    void setImageIndex(int index) override;

    // Puts the picture at the image index on the button's own action, which the menus show (a list's action
    // has its list's picture already). Menus call it as they open: pictures are drawn when first shown.
    void takeMenuPicture();

    bool isLarge() const override { return FSize == Size::Large; }
    QWidget* createView(QWidget* parent) override;

private:
    QAction* FOwnAction;
    QPointer<QAction> FAction;
    qint64 FMenuPictureKey = 0; // the picture the own action shows
    Size FSize = Size::Small;
    Style FStyle = Style::Default;
};

// A caption without a command.
class BarLabel : public BarItem {
    Q_OBJECT
public:
    explicit BarLabel(BarManager& manager) : BarItem(manager) {}
    bool sharesRow() const override { return true; }
    QWidget* createView(QWidget* parent) override;
};

// A submenu: buttons (check-style buttons become check items), labels (a heading) and nested submenus.
class BarSubItem : public BarItem {
    Q_OBJECT
public:
    explicit BarSubItem(BarManager& manager);
    ~BarSubItem() override;

    void addItem(BarItem* item, bool beginGroup = false);
    void clearItems();
    std::vector<BarItem*> items() const;
    // The popup of the submenu, rebuilt from the items each time it opens.
    QMenu* menu();

    QWidget* createView(QWidget* parent) override;

private:
    void rebuildMenu();

    struct Link {
        QPointer<BarItem> item;
        bool beginGroup;
    };
    std::vector<Link> FLinks;
    QMenu* FMenu = nullptr;
};

// An edit item: a caption and one of the kit's editors. Its signals are the editor's user-only signals;
// setEditValueSilently signals nothing. The editor shows in the view built last.
class BarEditItem : public BarItem {
    Q_OBJECT
public:
    enum class Kind { Combo, ImageCombo, CheckBox, Currency, Spin, Text, RadioGroup };
    // Rewrites or refuses the typed value (currency and text: the display text) before it is taken.
    using ValidateHook = std::function<void(QString& displayValue, QString& errorText, bool& error)>;

    BarEditItem(BarManager& manager, Kind kind);
    ~BarEditItem() override;

    Kind kind() const { return FKind; }
    // The editor as a kit control and as a widget (cast to the kind's class: ListCombo, ImageCombo,
    // CheckBox, CurrencyEdit, SpinEdit, TextEdit, RadioGroup).
    Control* control() const { return FControl; }
    QWidget* editor() const;
    template <class T> T* editorAs() const { return dynamic_cast<T*>(editor()); }

    // Combo and radio group: the item index; image combo: the chosen item's value; check box: bool;
    // currency: double; spin: int; text: the text.
    QVariant editValue() const;
    void setEditValueSilently(const QVariant& value);
    void setValidateHook(ValidateHook hook);
    int editWidth() const { return FEditWidth; }
    void setEditWidth(int width);

    void setEnabled(bool enabled) override;
    QWidget* createView(QWidget* parent) override;

signals:
    void entered();
    void exited();
    void changed();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The value shown changes under the user's hands (typing included), before it is taken.
    void currentChanged();

private:
    void validateText();

    Kind FKind;
    Control* FControl;
    QPointer<QWidget> FEditor;
    ValidateHook FValidate;
    QString FTextBefore;
    int FEditWidth = 100;
};

class Toolbar : public QObject {
    Q_OBJECT
public:
    explicit Toolbar(BarManager& manager);

    BarManager& manager() const { return FManager; }
    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    bool isVisible() const { return FVisible; }
    void setVisible(bool visible);

    void addItem(BarItem* item);
    void removeItem(BarItem* item);
    void clearItems();
    // The items still alive, in order.
    std::vector<BarItem*> items() const;
    // Appends links to the items of `source` (the items themselves stay with their own manager).
    void merge(const Toolbar& source);

    // A view of the toolbar's visible items: large buttons side by side, small items in columns of
    // `rowsPerColumn()` rows (three in a ribbon group, one in a single-row bar such as the quick access bar).
    QWidget* createView(QWidget* parent) const;
    int rowsPerColumn() const { return FRowsPerColumn; }
    void setRowsPerColumn(int rows);

signals:
    void toolbarChanged();

private:
    BarManager& FManager;
    QString FCaption;
    bool FVisible = true;
    int FRowsPerColumn = 3;
    std::vector<QPointer<BarItem>> FItems;
};

class BarManager : public QObject {
    Q_OBJECT
public:
    explicit BarManager(QObject* parent = nullptr) : QObject(parent) {}

    template <class Item, class... Args> Item* add(const QString& name, Args&&... args) {
        auto* item = new Item(*this, std::forward<Args>(args)...);
        item->setObjectName(name);
        return item;
    }

    Toolbar* addToolbar(const QString& name = QString());
    void removeToolbar(Toolbar* toolbar);
    const std::vector<Toolbar*>& toolbars() const { return FToolbars; }

    void setImages(const ImageList* small, const ImageList* large);
    const ImageList* images() const { return FSmall; }
    const ImageList* largeImages() const { return FLarge; }
    // Counts the calls of setImages (a view built before the last one shows older pictures).
    int imagesSet() const { return FImagesSet; }

    // Updates between beginUpdate and endUpdate reach the views once, at the last endUpdate.
    void beginUpdate() { ++FUpdates; }
    void endUpdate();
    bool isUpdating() const { return FUpdates > 0; }

    // The customising popup of the bars (suppressed in the program's forms).
    void setCustomizingPopupAllowed(bool allowed) { FCustomizing = allowed; }
    bool isCustomizingPopupAllowed() const { return FCustomizing; }

    // The skin name set on the bars' look (empty: the default look).
    void setSkinName(const QString& name) { FSkinName = name; }
    QString skinName() const { return FSkinName; }

signals:
    void updated();

private:
    std::vector<Toolbar*> FToolbars;
    const ImageList* FSmall = nullptr;
    const ImageList* FLarge = nullptr;
    int FImagesSet = 0;
    int FUpdates = 0;
    bool FCustomizing = true;
    QString FSkinName;
};

// An update of a bar manager for the lifetime of the object; it ends also when what runs meanwhile raises.
class BarManagerUpdate {
public:
    explicit BarManagerUpdate(BarManager& manager) : FManager(manager) { FManager.beginUpdate(); }
    ~BarManagerUpdate() { FManager.endUpdate(); }
    BarManagerUpdate(const BarManagerUpdate&) = delete;
    BarManagerUpdate& operator=(const BarManagerUpdate&) = delete;

private:
    BarManager& FManager;
};

} // namespace kit
