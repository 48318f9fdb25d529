/*
 * Keeps bounds, visibility, button and scroll state in plain fields and pushes them to a Qt widget
 * when one is attached. Setters change the field first and then the widget, so the state is the
 * same without a widget. Attach replays the stored state onto a new widget through SyncWidget,
 * which the button and the scroll bar override.
 */
#include "cad/drawing/CADViewControls.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

TCADViewControl::~TCADViewControl() = default;

QWidget* TCADViewControl::Widget() const {
    return static_cast<QWidget*>(FWidget.data());
}

void TCADViewControl::SetBounds(int left, int top, int width, int height) {
    FLeft = left, FTop = top, FWidth = width, FHeight = height;
    // The fields keep a negative size as given; the widget gets 0 instead.
    if (QWidget* widget = Widget()) widget->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TCADViewControl::SetVisible(bool visible) {
    const bool changed = FVisible != visible;
    FVisible = visible;
    if (QWidget* widget = Widget()) widget->setVisible(visible);
    if (changed && OnVisibleChanged) OnVisibleChanged();
}

void TCADViewControl::Attach(QWidget* widget) {
    FWidget = widget;
    if (!widget) return;
    widget->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    widget->setVisible(FVisible);
    SyncWidget();
}

// --- TCADViewButton

TCADViewButton::TCADViewButton(int bit, int groupIndex, QString glyphName, QString hint)
    : FBit(bit), FGroupIndex(groupIndex), FGlyphName(std::move(glyphName)), FHint(std::move(hint)) {}

void TCADViewButton::SetDown(bool down) {
    // Outside a group the result is false whatever is asked, so Click on such a button leaves it
    // up and still raises OnClick.
    FDown = down && FGroupIndex > 0;
    SyncWidget();
}

void TCADViewButton::Click() {
    SetDown(!FDown);
    if (OnClick) OnClick(this);
}

void TCADViewButton::SyncWidget() {
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) button->setChecked(FDown);
}

// --- TCADViewScrollBar

void TCADViewScrollBar::SetPosition(int position) {
    // std::clamp needs a lower bound no greater than the upper one, hence the inner maximum.
    FPosition = std::clamp(position, FMin, std::max(FMin, FMax));
    SyncWidget();
}

void TCADViewScrollBar::SetParams(int position, int min, int max) {
    FMin = min;
    // An inverted range collapses onto its minimum: position 5 with range 10 to 3 gives 10 to 10
    // and position 10.
    FMax = std::max(min, max);
    SetPosition(position);
}

void TCADViewScrollBar::SetLargeChange(int value) {
    FLargeChange = value;
    SyncWidget();
}

void TCADViewScrollBar::Scroll(TScrollCode code, int newPosition) {
    int position = newPosition;
    if (OnScroll) OnScroll(this, code, position);
    SetPosition(position);
}

void TCADViewScrollBar::EndScroll() {
    int position = FPosition;
    if (OnScroll) OnScroll(this, scEndScroll, position);
    SetPosition(position);
}

void TCADViewScrollBar::SyncWidget() {
    auto* bar = qobject_cast<QScrollBar*>(Widget());
    if (!bar) return;
    // A change from code is no scroll by the user: the bar's action signal stays quiet.
    const QSignalBlocker quiet(bar);
    // The range goes first, because QScrollBar clamps a value to the range it has at that moment.
    bar->setRange(FMin, FMax);
    bar->setPageStep(FLargeChange);
    bar->setValue(FPosition);
}
