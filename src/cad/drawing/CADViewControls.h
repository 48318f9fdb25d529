#pragma once
// The strips, speed buttons and scroll bars of a CAD view as plain state. A view that is shown mirrors
// each control onto a widget (set with Attach); a view that is never shown has none, and every value
// reads the same in both forms.
#include "foundation/EnumNames.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

class TCADViewControl {
public:
    virtual ~TCADViewControl();
    TCADViewControl() = default;
    TCADViewControl(const TCADViewControl&) = delete;
    TCADViewControl& operator=(const TCADViewControl&) = delete;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The control's own flag; whether it shows also depends on its parent.
    bool Visible() const { return FVisible; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    void SetBounds(int left, int top, int width, int height);
    void SetVisible(bool visible);

    // The mirrored widget (null in a view that is never shown, or once the widget has gone).
    QWidget* Widget() const;
    void Attach(QWidget* widget);

    std::function<void()> OnVisibleChanged;

protected:
    virtual void SyncWidget() {}

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    QPointer<QObject> FWidget;
};

// A flat speed button. In a group (GroupIndex > 0, all up allowed) a click toggles Down; a button outside
// every group springs back.
class TCADViewButton : public TCADViewControl {
public:
    TCADViewButton(int bit, int groupIndex, QString glyphName, QString hint);

    int Bit() const { return FBit; }
    int GroupIndex() const { return FGroupIndex; }
    bool AllowAllUp() const { return true; }
    bool Down() const { return FDown; }
    void SetDown(bool down);
    const QString& GlyphName() const { return FGlyphName; }
    // "short|long"
    const QString& Hint() const { return FHint; }

    // A click: the group state first, then OnClick.
    void Click();
    std::function<void(TCADViewButton* Sender)> OnClick;

protected:
    void SyncWidget() override;

private:
    int FBit;
    int FGroupIndex;
    QString FGlyphName;
    QString FHint;
    bool FDown = false;
};

#define FASTRION_TScrollCode_VALUES(X)                                                                       \
    X(scLineUp)                                                                                              \
    X(scLineDown) X(scPageUp) X(scPageDown) X(scPosition) X(scTrack) X(scTop) X(scBottom) X(scEndScroll)
FASTRION_ENUM(TScrollCode, uint8_t, "CADViewControls", FASTRION_TScrollCode_VALUES)

class TCADViewScrollBar : public TCADViewControl {
public:
    explicit TCADViewScrollBar(Qt::Orientation orientation) : FOrientation(orientation) {}

    Qt::Orientation Kind() const { return FOrientation; }
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    int LargeChange() const { return FLargeChange; }
    // Clamped to Min .. Max; raises no scroll event.
    void SetPosition(int position);
    void SetParams(int position, int min, int max);
    void SetLargeChange(int value);

    // A scroll by the user: OnScroll sees the new position first and may change it; the position then
    // takes it. EndScroll reports the end of the scroll with the current position.
    void Scroll(TScrollCode code, int newPosition);
    void EndScroll();
    std::function<void(TCADViewScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos)> OnScroll;

protected:
    void SyncWidget() override;

private:
    Qt::Orientation FOrientation;
    int FMin = 0, FMax = 100, FPosition = 0, FLargeChange = 1;
};
