#pragma once
// TfrmCustomRibbonMain: the base of the program's ribbon main windows. It owns the fixed parts (ribbon rbMain
// with its first tab rtStart, backstage view rbvMain, quick-access toolbar mbQAT, status bar rsbMain, bar
// manager bmMain, action list alMain, images il16/il32), the hooks a main window overrides, the handling of
// dropped files, the calling program's handle from the command line and the merging of other forms' tabs.
// The constructor builds the parts; Create then runs BeforeCreate, InitComponents and Init and only
// afterwards lets the events reach the hooks (create forms with ui::createForm<T>(...)). Call Destroy before
// deleting a window so the destruction hooks of descendants run.
#include "ui/CustomForm.h"
#include "ui/kit/ImageList.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>

class QKeyEvent;
#include <QStringList>

namespace kit {
class ActionList;
class BackstageView;
class BarManager;
class Ribbon;
class RibbonStatusBar;
class RibbonTab;
class Toolbar;
} // namespace kit

namespace shell {

class TfrmCustomRibbonMain : public QMainWindow {
public:
    explicit TfrmCustomRibbonMain(QWidget* aOwner = nullptr);
    ~TfrmCustomRibbonMain() override;

    // Construction after the constructor; `aArguments` are the command-line arguments without the program.
    void Create();
    void Create(const QStringList& aArguments);
    // The destruction hooks (once).
    void Destroy();
    bool EventsWired() const { return FEventsWired; }
    // The program's command-line arguments without the program itself.
    static QStringList ProgramArguments();

    // The hooks, in slot order.
    virtual void FormShow(QObject* Sender);
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    virtual void FormMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos,
                                bool& Handled);
    virtual void FormResize(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    virtual void Init();
    virtual void InitComponents();
    virtual void DroppedFile(const QString& aFileName);
    virtual void LoadResStrings();
    virtual void LoadDevExpressResStrings();
    virtual void BeforeCreate();
    virtual void UpdateVisibilities();
    virtual void RestoreWindowState() = 0;
    virtual void FreeComponents() = 0;
    virtual void FreeObjects() = 0;

    // Copies the groups of `aSource` (a tab of another form) into `aTarget`; with `aClear` the target's
    // groups and their toolbars go first.
    void MergeTab(kit::RibbonTab* aSource, kit::RibbonTab* aTarget, bool aClear);

    // With key preview FormKeyDown receives the keys of all the window's controls before they do; without it
    // only the keys no control took. A key set to 0 is swallowed.
    void SetKeyPreview(bool aOn) { FKeyPreview = aOn; }
    bool KeyPreview() const { return FKeyPreview; }

    int ParentHandle() const { return FParentHandle; }
    bool ParentHidden() const { return FParentHidden; }
    const QStringList& Arguments() const { return FArguments; }

    kit::BarManager* bmMain = nullptr;
    kit::Ribbon* rbMain = nullptr;
    kit::RibbonTab* rtStart = nullptr;
    kit::BackstageView* rbvMain = nullptr;
    kit::Toolbar* mbQAT = nullptr;
    kit::RibbonStatusBar* rsbMain = nullptr;
    kit::ActionList* alMain = nullptr;
    kit::ImageList il16{QSize(16, 16)};
    kit::ImageList il32{QSize(32, 32)};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A window in its normal state widens on both sides, as far as the screen's work area allows, until every
    // group of the ribbon's active tab shows its captions whole; it never narrows.
    void FitWidthToRibbon();

    int FParentHandle = 0;
    bool FParentHidden = false;

private:
    struct WheelSeen {
        quint64 timestamp = 0;
        QPointF position;
        QPoint delta;
        bool operator==(const WheelSeen&) const = default;
    };

    bool keyDown(QKeyEvent* key);

    QStringList FArguments;
    WheelSeen FLastWheel;
    bool FKeyPreview = false;
    const QEvent* FPreviewedKey = nullptr;
    QPointer<QWidget> FPreviewedReceiver;
    bool FCreated = false;
    bool FEventsWired = false;
    bool FRibbonFitPending = false;
    bool FDestroyed = false;
};

} // namespace shell
