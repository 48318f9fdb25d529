#pragma once
// The layout control: a root group holding named groups (horizontal or vertical) and items (a caption with
// its control, a heading, or an embedded page). Hidden items take no room, so a group's natural size follows
// the items shown. Captions use the kit's markup (access key "&", "[sub]", "[sup]").
#include <QColor>
#include <QString>
#include <QWidget>

#include <map>

class QBoxLayout;
class QLabel;
class QShortcut;

namespace kit {

class LayoutGroup;
class LayoutItem;

// The look of a layout control: negative offsets and invalid colours keep the default.
struct LayoutLook {
    QColor groupColor;
    int rootOffsetX = 10;
    int rootOffsetY = 10;
    int controlOffsetX = 6;
    int controlOffsetY = 6;
    QColor captionColor;
    bool captionBold = false;
    QColor controlBorderColor;
};

// The program's named looks.
enum LayoutLookPreset {
    lfInput,
    lfForm,
    lfMain,
    lfPrintPreview,
    lfImprint,
    lfPlausibility,
    lfGraphic,
    lfRecentFiles,
    lfRedCaption,
    lfBlueCaption,
    lfGreenCaption,
    lfBoldCaption,
};
LayoutLook layoutLook(LayoutLookPreset preset);

// A form's list of looks, by name.
class LayoutLookList {
public:
    void add(const QString& name, const LayoutLook& look) { FLooks[name] = look; }
    const LayoutLook* find(const QString& name) const;
    bool isEmpty() const { return FLooks.empty(); }

private:
    std::map<QString, LayoutLook> FLooks;
};

class LayoutItem : public QWidget {
public:
    // A caption with its control (caption may be empty); without a control the item is a heading.
    LayoutItem(const QString& caption, QWidget* control, QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return FCaption; }
    void setCaptionVisible(bool visible);
    bool isCaptionVisible() const { return FCaptionVisible; }
    QWidget* control() const { return FControl; }
    QLabel* captionLabel() const { return FLabel; }
    void applyLook(const LayoutLook& look);

private:
    QString FCaption;
    QWidget* FControl;
    QLabel* FLabel;
    QShortcut* FShortcut = nullptr;
    bool FCaptionVisible = true;
};

class LayoutGroup : public QWidget {
public:
    enum class Orientation { Horizontal, Vertical };
    LayoutGroup(const QString& name, Orientation orientation, QWidget* parent);

    Orientation orientation() const { return FOrientation; }
    LayoutGroup* addGroup(const QString& name, Orientation orientation);
    LayoutItem* addItem(const QString& caption, QWidget* control, const QString& name = QString());
    LayoutItem* addHeading(const QString& caption, const QString& name = QString());
    // An embedded page (a whole form) filling its item.
    LayoutItem* addPage(QWidget* page, const QString& name = QString());
    void addStretch();

    // A caption above the group's content; empty hides it.
    void setCaption(const QString& caption);

    QSize naturalSize() const;
    // Captions of the items of a vertical group line up.
    void alignCaptions();
    void applyLook(const LayoutLook& look, bool root);

private:
    void insert(QWidget* widget, int stretch);

    QBoxLayout* FBody;
    QLabel* FCaption = nullptr;
    Orientation FOrientation;
};

class LayoutControl : public QWidget {
public:
    explicit LayoutControl(QWidget* parent = nullptr);

    LayoutGroup* root() const { return FRoot; }
    LayoutGroup* group(const QString& name) const;
    LayoutItem* item(const QString& name) const;

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return FUpdates > 0; }
    // While hidden, the end of an update leaves laying the content out to the control's show (a page made
    // for a hidden tab, whose look and texts are set after it is made, is then laid out once, shown).
    void setLayOutWhenShown(bool on) { FLayOutWhenShown = on; }

    void setLook(const LayoutLook& look);
    const LayoutLook& look() const { return FLook; }

    // The size the content needs; laidOut() is false until the control was first laid out on screen.
    QSize naturalSize() const;
    int naturalWidth() const { return naturalSize().width(); }
    int naturalHeight() const { return naturalSize().height(); }
    // The height the content needs at that width: the natural height, unless a caption wraps.
    int naturalHeight(int width) const;
    bool laidOut() const { return FLaidOut; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    LayoutGroup* FRoot;
    LayoutLook FLook;
    int FUpdates = 0;
    bool FLaidOut = false;
    bool FLayOutWhenShown = false;
};

} // namespace kit
