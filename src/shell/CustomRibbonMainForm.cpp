#include "shell/CustomRibbonMainForm.h"

#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Control.h"
#include "ui/kit/FileDrop.h"
#include "ui/kit/Ribbon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace shell {

TfrmCustomRibbonMain::TfrmCustomRibbonMain(QWidget* aOwner) : QMainWindow(aOwner) {
    // The components are made here, not in the initialiser list: making children sends events to the form,
    // whose event handler must find its own members initialised.
    bmMain = new kit::BarManager(this);
    rbMain = new kit::Ribbon(*bmMain, this);
    rtStart = rbMain->addTab(QStringLiteral("rtStart"));
    rbvMain = new kit::BackstageView(this);
    mbQAT = rbMain->quickAccessToolbar();
    rsbMain = new kit::RibbonStatusBar(this);
    alMain = new kit::ActionList(this);
    setObjectName(QStringLiteral("frmCustomRibbonMain"));
    setMinimumSize(1024, 768);
    resize(1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    bmMain->setImages(&il16, &il32);
    bmMain->setCustomizingPopupAllowed(false);
    alMain->setImages(&il16);
    rbMain->setApplicationMenu(rbvMain);
    setMenuWidget(rbMain);
    setStatusBar(rsbMain);
}

TfrmCustomRibbonMain::~TfrmCustomRibbonMain() = default;

void TfrmCustomRibbonMain::Create() {
    Create(ProgramArguments());
}

void TfrmCustomRibbonMain::Create(const QStringList& aArguments) {
    if (FCreated) return;
    FCreated = true;
    FArguments = aArguments;
    BeforeCreate();
    FParentHandle = 0;
    FParentHidden = false;
    InitComponents();
    Init();
    FEventsWired = true;
    // The form sees every wheel over its controls before they do.
    QCoreApplication::instance()->installEventFilter(this);
}

void TfrmCustomRibbonMain::Destroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    // No window handles here: a calling program is not told (FParentHandle is only kept).
    FreeComponents();
    FreeObjects();
}

QStringList TfrmCustomRibbonMain::ProgramArguments() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}

void TfrmCustomRibbonMain::FormShow(QObject*) {
    // The owner window has no counterpart here; it counts as hidden after the first showing.
    if (!FParentHidden) FParentHidden = true;
    RestoreWindowState();
}

void TfrmCustomRibbonMain::FormCloseQuery(QObject*, bool&) {}
void TfrmCustomRibbonMain::FormMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&) {}
void TfrmCustomRibbonMain::FormResize(QObject*) {}
void TfrmCustomRibbonMain::FormKeyDown(QObject*, quint16&, Qt::KeyboardModifiers) {}

void TfrmCustomRibbonMain::Init() {
    kit::acceptDroppedFiles(
        this, [this](const QStringList& paths) { DroppedFile(paths.isEmpty() ? QString() : paths.first()); });
    bool isInteger = false;
    const int handle = FArguments.isEmpty() ? 0 : FArguments.first().toInt(&isInteger);
    FParentHandle = isInteger ? handle : 0;
}

void TfrmCustomRibbonMain::InitComponents() {}
void TfrmCustomRibbonMain::DroppedFile(const QString&) {}
void TfrmCustomRibbonMain::LoadResStrings() {
    LoadDevExpressResStrings();
}
void TfrmCustomRibbonMain::LoadDevExpressResStrings() {}
void TfrmCustomRibbonMain::BeforeCreate() {}
void TfrmCustomRibbonMain::UpdateVisibilities() {}

namespace {

// Ends the updates also when merging fails.
class MergeUpdate {
public:
    MergeUpdate(kit::BarManager& manager, kit::RibbonTab& tab) : FManager(manager), FTab(tab) {
        FManager.beginUpdate();
        FTab.beginUpdate();
    }
    ~MergeUpdate() {
        FTab.endUpdate();
        FManager.endUpdate();
    }
    MergeUpdate(const MergeUpdate&) = delete;
    MergeUpdate& operator=(const MergeUpdate&) = delete;

private:
    kit::BarManager& FManager;
    kit::RibbonTab& FTab;
};

} // namespace

void TfrmCustomRibbonMain::MergeTab(kit::RibbonTab* aSource, kit::RibbonTab* aTarget, bool aClear) {
    if (!aSource || !aTarget) return;
    auto* targetRibbon = qobject_cast<kit::Ribbon*>(aTarget->parent());
    kit::BarManager& targetBars = targetRibbon ? targetRibbon->barManager() : *bmMain;
    MergeUpdate update(*bmMain, *aTarget);
    if (aClear) {
        for (int i = aTarget->groupCount() - 1; i >= 0; --i) {
            if (kit::Toolbar* toolbar = aTarget->group(i)->toolbar()) targetBars.removeToolbar(toolbar);
            aTarget->deleteGroup(i);
        }
    }
    for (int i = 0; i < aSource->groupCount(); ++i) {
        const kit::RibbonGroup* source = aSource->group(i);
        kit::Toolbar* toolbar = targetBars.addToolbar();
        aTarget->addGroup(toolbar, source->sizeRestriction());
        if (const kit::Toolbar* sourceBar = source->toolbar()) {
            toolbar->merge(*sourceBar);
            toolbar->setCaption(sourceBar->caption());
            toolbar->setVisible(sourceBar->isVisible());
        }
    }
}

void TfrmCustomRibbonMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (rbvMain->isVisible()) rbvMain->setGeometry(rect());
}

bool TfrmCustomRibbonMain::keyDown(QKeyEvent* key) {
    const int code = kit::virtualKey(key->key());
    quint16 value = quint16(code ? code : (key->key() & 0xFFFF));
    FormKeyDown(this, value, key->modifiers());
    if (value != 0) return false;
    key->accept();
    return true;
}

bool TfrmCustomRibbonMain::eventFilter(QObject* watched, QEvent* event) {
    const bool ours =
        FEventsWired && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    if (ours && event->type() == QEvent::KeyPress && FKeyPreview) {
        // A key the focused control leaves travels up to its parents as the same event: previewed once.
        if (event == FPreviewedKey && FPreviewedReceiver && watched != FPreviewedReceiver &&
            static_cast<QWidget*>(watched)->isAncestorOf(FPreviewedReceiver))
            return false;
        FPreviewedKey = event;
        FPreviewedReceiver = static_cast<QWidget*>(watched);
        return keyDown(static_cast<QKeyEvent*>(event));
    }
    if (!ours || event->type() != QEvent::Wheel) return QMainWindow::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A wheel the control under the pointer leaves travels up to its parents as copies: seen once already.
    const WheelSeen seen{wheel->timestamp(), wheel->globalPosition(), wheel->angleDelta()};
    if (!wheel->spontaneous() && FLastWheel == seen) return false;
    FLastWheel = seen;
    bool handled = false;
    FormMouseWheel(this, wheel->modifiers(), wheel->angleDelta().y(), wheel->globalPosition().toPoint(),
                   handled);
    if (!handled) return false;
    wheel->accept();
    return true;
}

void TfrmCustomRibbonMain::FitWidthToRibbon() {
    if (!rbMain || !isVisible() ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const int missing = rbMain->missingGroupWidth();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (missing <= 0 || !shown) return;
    const QRect work = shown->availableGeometry();
    const int frameExtra = frameGeometry().width() - width();
    const int wanted = std::min(width() + missing, work.width() - frameExtra);
    if (wanted <= width()) return;
    // It grows on both sides, so a centred window stays centred, and never past the work area.
    const int left =
        std::clamp(x() - (wanted - width()) / 2, work.left(), work.right() + 1 - wanted - frameExtra);
    resize(wanted, height());
    move(left, y());
}

bool TfrmCustomRibbonMain::event(QEvent* event) {
    if (!FEventsWired) return QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
        FormShow(this);
        break;
    case QEvent::Resize:
        FormResize(this);
        break;
    case QEvent::LayoutRequest:
        // A caption of the ribbon grew (a design code, a load type): fitted once the layout has settled.
        if (!FRibbonFitPending) {
            FRibbonFitPending = true;
            QTimer::singleShot(0, this, [this] {
                FRibbonFitPending = false;
                FitWidthToRibbon();
            });
        }
        break;
    case QEvent::KeyPress:
        // With key preview the filter has seen the key already.
        if (!FKeyPreview && keyDown(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::Close: {
        // Refused until the query allows it: a query that raises (a save that fails) keeps the window open.
        event->ignore();
        bool canClose = true;
        FormCloseQuery(this, canClose);
        if (!canClose) return true;
        event->accept();
        break;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

} // namespace shell
