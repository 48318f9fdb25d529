/*
 * Builds the page as a white form around a scroll area and gives the overridable slots their
 * mostly empty defaults. Events enter by two doors: event() turns a show into FormShow and a
 * change of parent into a refit, while eventFilter() follows the parent's size, the fitted layout,
 * the wheel over the scroll area and presses on hooked widgets. Presses come by signal from kit
 * controls and by filter from labels, layout controls and grid cells; both ways meet in
 * routeMouseDown. FWatchedParent and FFitLayout name the objects being filtered, so they change
 * together with the filter.
 */
#include "input/CustomEingabe.h"

#include "input/InputServices.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/DynamicProperty.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace input {

namespace {

constexpr int kWheelStep = 10;
// Holds the page that did the hooking rather than a plain flag, so isHooked answers for one page
// only.
const char* const kHookedProperty = "fastrionMouseDownHooked";

// The cells of a kit grid (its viewport): a press there never reaches the grid widget itself.
bool isGridView(QWidget* aWidget) {
    // A widget without a parent gives a null pointer here, which the cast passes on as null: the
    // answer is then false.
    auto* grid = dynamic_cast<kit::Grid*>(aWidget->parentWidget());
    return grid && grid->viewport() == aWidget;
}

bool routesByFilter(QWidget* aWidget) {
    return qobject_cast<QLabel*>(aWidget) || dynamic_cast<kit::LayoutControl*>(aWidget) ||
           isGridView(aWidget);
}

void paintWhite(QWidget* aWidget) {
    QPalette palette = aWidget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    // A child widget does not paint its Window colour by itself; without the auto fill below, the
    // white palette would stay unseen.
    aWidget->setPalette(palette);
    aWidget->setAutoFillBackground(true);
}

} // namespace

void TPageDeleter::operator()(TfrmCustomEingabe* aPage) const {
    if (!aPage) return;
    // Runs while the page is still complete, so an override may use its own members and controls;
    // after the delete nothing of them is left.
    aPage->FormDestroy(aPage);
    delete aPage;
}

TfrmCustomEingabe::TfrmCustomEingabe(QWidget* aOwner)
    : QWidget(aOwner), FScrollBox(new QScrollArea(this)), FContent(new QWidget) {
    setObjectName(QStringLiteral("frmCustomEingabe"));
    paintWhite(this);
    setAttribute(Qt::WA_AlwaysShowToolTips); // hints on
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FScrollBox);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    FScrollBox->setWidgetResizable(true);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FContent->setObjectName(QStringLiteral("Content"));
    paintWhite(FContent);
    // The scroll area takes ownership of FContent, which was created without a parent.
    FScrollBox->setWidget(FContent);
    paintWhite(FScrollBox->viewport());
    // The wheel arrives at the viewport or the bar, not at the page. Filtering both lets wheel()
    // act before the scroll area applies its own step.
    FScrollBox->viewport()->installEventFilter(this);
    FScrollBox->verticalScrollBar()->installEventFilter(this);
    // The event override is not yet active while the QWidget base takes its parent, so the first
    // fill is made by hand. FAlignClient is still true here; a derived class that wants its own
    // size calls SetAlignClient(false) afterwards.
    if (aOwner) fillParent();
}

TfrmCustomEingabe::~TfrmCustomEingabe() = default;

void TfrmCustomEingabe::FormMouseWheelDown(QObject*, Qt::KeyboardModifiers, QPoint, bool&) {
    QScrollBar* bar = FScrollBox->verticalScrollBar();
    // setValue limits the value to the bar's range, so no check is needed: with a maximum of 500,
    // 495 + 10 ends at 500.
    bar->setValue(bar->value() + kWheelStep);
}

void TfrmCustomEingabe::FormMouseWheelUp(QObject*, Qt::KeyboardModifiers, QPoint, bool&) {
    QScrollBar* bar = FScrollBox->verticalScrollBar();
    bar->setValue(bar->value() - kWheelStep);
}

void TfrmCustomEingabe::FormShow(QObject*) {
    UpdateVisibilities();
}
void TfrmCustomEingabe::FormDestroy(QObject*) {}
void TfrmCustomEingabe::InitEditoren() {}
void TfrmCustomEingabe::LoadHints() {}
void TfrmCustomEingabe::AfterCreate() {}
void TfrmCustomEingabe::ControlMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TfrmCustomEingabe::Init() {}
void TfrmCustomEingabe::LoadResourceStrings() {
    LoadHints();
}
void TfrmCustomEingabe::InitValues() {}
void TfrmCustomEingabe::UpdateVisibilities() {}
void TfrmCustomEingabe::ConstructionClicked(int) {}
void TfrmCustomEingabe::ConstructionClicked(int, const TLastMassList&) {}
void TfrmCustomEingabe::ActButtonExecute(QObject*) {}

void TfrmCustomEingabe::UpdateEditoren() {
    InitEditoren();
    UpdateVisibilities();
}

// Hooks what lies below aControl, not aControl itself. Children created later stay unhooked until
// the next call.
void TfrmCustomEingabe::HookControlMouseDown(QWidget* aControl) {
    if (!aControl) return;
    for (QObject* child : aControl->children()) {
        if (!child->isWidgetType()) continue;
        auto* widget = static_cast<QWidget*>(child);
        const bool hooked = isHooked(widget);
        kit::Control* control = kit::Control::ownedBy(widget);
        if (!hooked && control) {
            // The page is the context object, so the connection ends with it. The lambda passes
            // the widget on, which makes the control the Sender and not its events object.
            connect(control->events(), &kit::ControlEvents::mouseDown, this,
                    [this, widget](Qt::MouseButton button, QPoint position) {
                        routeMouseDown(widget, button, position);
                    });
            widget->setProperty(kHookedProperty, QVariant::fromValue<QObject*>(this));
        } else if (!hooked && routesByFilter(widget)) {
            widget->installEventFilter(this);
            widget->setProperty(kHookedProperty, QVariant::fromValue<QObject*>(this));
        }
        // Descends into hooked widgets too, so a second call still finds controls added below them
        // since the first.
        HookControlMouseDown(widget);
    }
}

bool TfrmCustomEingabe::isHooked(const QWidget* aWidget) const {
    return kit::dynamicProperty(*aWidget, kHookedProperty).value<QObject*>() == this;
}

void TfrmCustomEingabe::routeMouseDown(QWidget* aControl, Qt::MouseButton aButton, QPoint aPosition) {
    // The kit signal brings only button and position, so the modifiers are read from the
    // application for both ways. The position is relative to the pressed control.
    ControlMouseDown(aControl, aButton, QApplication::keyboardModifiers(), aPosition.x(), aPosition.y());
}

void TfrmCustomEingabe::FocusEditor(kit::ListCombo* aEditor) {
    // isVisible also needs every parent to be shown, so a call before the page appears leaves the
    // focus where it is.
    if (aEditor && aEditor->isEnabled() && aEditor->isVisible() && aEditor->focusPolicy() != Qt::NoFocus)
        aEditor->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomEingabe::FocusEditor(kit::NumericEdit* aEditor) {
    if (aEditor && aEditor->isEnabled() && aEditor->isVisible() && aEditor->focusPolicy() != Qt::NoFocus)
        aEditor->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomEingabe::DoSetGrafikUpdateAction(TGrafikUpdateAction aGrafikUpdateAction) {
    if (FOnSetGrafikUpdateAction) FOnSetGrafikUpdateAction(aGrafikUpdateAction);
}

bool TfrmCustomEingabe::IsLegacyDesignCode() const {
    switch (CurrentProductMode()) {
    case pmEurope:
    case pmUSA_metric:
    case pmCanada:
    case pmHongKong:
        return true;
    default:
        return false;
    }
}

void TfrmCustomEingabe::SetAlignClient(bool aOn) {
    FAlignClient = aOn;
    // Switching off only stops following the parent; the page keeps the geometry it has.
    fillParent();
}

void TfrmCustomEingabe::UpdateScrollBars() {
    // QScrollArea recomputes its bars on a layout request. The event is sent, not posted, so the
    // bars are right when this returns.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(FScrollBox, &request);
}

void TfrmCustomEingabe::FitParentHeight(kit::LayoutControl& aLayout) {
    // One layout is fitted at a time: a new one replaces the old one and its filter, and the same
    // one again only repeats the fit.
    if (FFitLayout != &aLayout) {
        if (FFitLayout) FFitLayout->removeEventFilter(this);
        FFitLayout = &aLayout;
        aLayout.installEventFilter(this);
    }
    if (QWidget* parent = fittedParent()) parent->setFixedHeight(aLayout.naturalHeight(parent->width()));
}

QWidget* TfrmCustomEingabe::fittedParent() const {
    // A window's parent is merely its owner, whose height must not follow the page.
    return isWindow() ? nullptr : parentWidget();
}

void TfrmCustomEingabe::refitParentHeight() {
    QWidget* parent = fittedParent();
    if (!parent || !FFitLayout) return;
    // Not the layout control's natural height, which invalidates every nested layout: their requests would
    // come back here.
    const int height = FFitLayout->hasHeightForWidth() ? FFitLayout->heightForWidth(parent->width())
                                                       : FFitLayout->sizeHint().height();
    // A fixed height is a minimum and a maximum that are equal, so both are compared; an unchanged
    // height sets off no further layout work.
    if (parent->minimumHeight() != height || parent->maximumHeight() != height)
        parent->setFixedHeight(height);
}

void TfrmCustomEingabe::fillParent() {
    QWidget* parent = FAlignClient && !isWindow() ? parentWidget() : nullptr;
    // Also reached when filling is off or the page has become a window: parent is then null and
    // the old parent is merely released.
    if (FWatchedParent && FWatchedParent != parent) FWatchedParent->removeEventFilter(this);
    FWatchedParent = parent;
    if (!parent) return;
    parent->installEventFilter(this);
    // The filter reports only later resizes, so the present size is taken over at once.
    setGeometry(parent->rect());
}

bool TfrmCustomEingabe::wheel(QObject* aSender, QEvent* aEvent) {
    auto* wheel = static_cast<QWheelEvent*>(aEvent);
    const int delta = wheel->angleDelta().y();
    // A purely horizontal turn has no y part and is left to the scroll area.
    if (delta == 0) return false;
    bool handled = false;
    const QPoint position = mapFromGlobal(wheel->globalPosition().toPoint());
    // A negative delta is a turn towards the user: -120 calls FormMouseWheelDown once, and so does
    // -240, since the size of the turn is not used.
    if (delta < 0)
        FormMouseWheelDown(aSender, wheel->modifiers(), position, handled);
    else
        FormMouseWheelUp(aSender, wheel->modifiers(), position, handled);
    // Consumed whatever the slot left in handled; otherwise the scroll area would add its own
    // step.
    wheel->accept();
    return true;
}

bool TfrmCustomEingabe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatchedParent) {
        if (event->type() == QEvent::Resize) {
            setGeometry(FWatchedParent->rect());
            auto* resize = static_cast<QResizeEvent*>(event);
            // The refit changes only the parent's height, so testing the width keeps it from
            // answering its own resize: 400x200 to 400x260 passes, 400 to 320 wide refits.
            if (resize->size().width() != resize->oldSize().width() && FFitLayout &&
                FFitLayout->hasHeightForWidth())
                refitParentHeight();
        }
        return false;
    }
    if (watched == FFitLayout && event->type() == QEvent::LayoutRequest) {
        refitParentHeight();
        return false;
    }
    if (event->type() == QEvent::Wheel &&
        (watched == FScrollBox->viewport() || watched == FScrollBox->verticalScrollBar()))
        return wheel(this, event);
    // The filter also sits on objects watched for other reasons, so the press must come from a
    // widget hooked by this page.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        isHooked(static_cast<QWidget*>(watched))) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint position = mouse->position().toPoint();
        // A press that a hooked child (a label) left unhandled travels on to its parents: it was routed
        // there.
        bool propagated = false;
        // Walks from the deepest child under the press up to this widget. A press beside all
        // children finds null and is routed here.
        for (QWidget* w = widget->childAt(position); w && w != widget && !propagated; w = w->parentWidget())
            propagated = isHooked(w);
        if (!propagated) routeMouseDown(widget, mouse->button(), position);
    }
    // The press is only observed; the widget still handles it as usual.
    return false;
}

bool TfrmCustomEingabe::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Runs on each show event, before QWidget handles it, so an override has to stand being
        // repeated.
        FormShow(this);
        break;
    case QEvent::ParentChange:
        fillParent();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace input
