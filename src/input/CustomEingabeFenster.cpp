/*
 * Turns the page into a modal dialog with an OK and Cancel bar below the scroll area, a key
 * preview and a modal result. ShowModal clears FModalResult, runs the window and returns what the
 * closing path stored. Buttons and Esc close through closeWith, the window's own close button
 * arrives directly in closeEvent; both ask FormCloseQuery, and a refusal puts the result back to
 * 0. The constructor sets neither captions nor skin, so Init has to run for them.
 */
#include "input/CustomEingabeFenster.h"

#include "foundation/GetResources.h"
#include "ui/BrakvikSkin.h"
#include "ui/ModalRunner.h"
#include "ui/WindowPlacement.h"
#include "ui/kit/Control.h"
#include "ui/kit/PushButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace input {

namespace {

constexpr int kTextOK = 300002;
constexpr int kTextCancel = 300003;

kit::PushButton* actionButton(QAction* aAction, const QString& aName, QWidget* aParent) {
    auto* button = new kit::PushButton(QString(), aParent);
    button->setObjectName(aName);
    // Only the text follows the action, so the caption stays empty until LoadResourceStrings sets
    // it. The click is connected separately in the constructor.
    QObject::connect(aAction, &QAction::changed, button,
                     [button, aAction] { button->setText(aAction->text()); });
    return button;
}

} // namespace

// Sees the key presses of the whole application and hands those of the dialog's widgets to previewKey.
class TfrmCustomEingabeFenster::KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TfrmCustomEingabeFenster& aForm) : QObject(&aForm), FForm(aForm) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the application passes here, so the cheap type test comes first. Key
        // presses can also be addressed to objects that are no widgets, and previewKey casts
        // without a check.
        return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
               FForm.previewKey(watched, event);
    }

private:
    TfrmCustomEingabeFenster& FForm;
};

// Members are initialised in the order of their declaration, so the actions and pnlBottom must be
// declared ahead of the buttons that use them.
TfrmCustomEingabeFenster::TfrmCustomEingabeFenster(QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), actOK(new QAction(this)), actCancel(new QAction(this)),
      pnlBottom(new QWidget(this)),
      btnCancel(actionButton(actCancel, QStringLiteral("btnCancel"), pnlBottom)),
      btnOK(actionButton(actOK, QStringLiteral("btnOK"), pnlBottom)) {
    setObjectName(QStringLiteral("frmCustomEingabeFenster"));
    actOK->setObjectName(QStringLiteral("actOK"));
    actCancel->setObjectName(QStringLiteral("actCancel"));
    connect(actOK, &QAction::triggered, this, [this] { ActButtonExecute(actOK); });
    connect(actCancel, &QAction::triggered, this, [this] { ActButtonExecute(actCancel); });

    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* buttons = new QHBoxLayout(pnlBottom);
    buttons->setContentsMargins(8, 6, 8, 8);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    // Relies on the base constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlBottom);
    // btnCancel is created first, so without this line Tab would reach it before btnOK.
    setTabOrder(btnOK, btnCancel);

    setWindowFlag(Qt::Dialog); // its own window also when it has an owner
    // With an owner the base constructor has already begun to fill it; this stops the page from
    // following the owner's size.
    SetAlignClient(false);
    SetKeyPreview(true);
    connect(btnOK, &QAbstractButton::clicked, this, [this] { btnOKClick(btnOK); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancelClick(btnCancel); });
}

TfrmCustomEingabeFenster::~TfrmCustomEingabeFenster() = default;

void TfrmCustomEingabeFenster::ApplyButtonSkin() {
    ui::applySkin(btnOK, ui::kBrakvikSkin);
    ui::applySkin(btnCancel, ui::kBrakvikSkin);
}

void TfrmCustomEingabeFenster::FormResize(QObject*) {}

void TfrmCustomEingabeFenster::FormKeyDown(QObject*, quint16& Key, Qt::KeyboardModifiers) {
    if (Key != 27) return;
    // A key set to 0 tells previewKey to swallow the press, so the focused widget never sees the
    // Esc.
    Key = 0;
    closeWith(ui::mrCancel);
}

void TfrmCustomEingabeFenster::FormCloseQuery(QObject*, bool&) {}

void TfrmCustomEingabeFenster::btnOKClick(QObject*) {
    closeWith(ui::mrOk);
}

void TfrmCustomEingabeFenster::btnCancelClick(QObject*) {
    closeWith(ui::mrCancel);
}

void TfrmCustomEingabeFenster::FormShow(QObject* Sender) {
    TfrmCustomEingabe::FormShow(Sender);
    ui::CentreOnMainWindow(*this);
    // isHidden tells a widget's own state, not that of its parents, so the bar is tested apart
    // from its buttons.
    if (pnlBottom->isHidden()) return;
    if (!btnOK->isHidden())
        btnOK->setFocus(Qt::OtherFocusReason);
    else if (!btnCancel->isHidden())
        btnCancel->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomEingabeFenster::Init() {
    ApplyButtonSkin();
    LoadResourceStrings();
}

void TfrmCustomEingabeFenster::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    actOK->setText(GetResText(kTextOK));
    actCancel->setText(GetResText(kTextCancel));
}

void TfrmCustomEingabeFenster::ShowButtons(bool aEnable) {
    pnlBottom->setVisible(aEnable);
}
void TfrmCustomEingabeFenster::ShowButtonOK(bool aEnable) {
    btnOK->setVisible(aEnable);
}
void TfrmCustomEingabeFenster::ShowButtonCancel(bool aEnable) {
    btnCancel->setVisible(aEnable);
}

void TfrmCustomEingabeFenster::SetKeyPreview(bool aOn) {
    // Asking for the present state does nothing, so there is one filter at most and a press is not
    // previewed twice.
    if (KeyPreview() == aOn) return;
    if (aOn) {
        FKeyPreview = new KeyPreviewFilter(*this);
        qApp->installEventFilter(FKeyPreview);
    } else {
        // Deleting the filter also takes it off the application.
        delete FKeyPreview;
        FKeyPreview = nullptr;
    }
}

int TfrmCustomEingabeFenster::ShowModal() {
    // A result left from an earlier run must not be returned again.
    FModalResult = 0;
    ui::runModal(*this);
    return FModalResult;
}

void TfrmCustomEingabeFenster::closeWith(int aResult) {
    // Stored before the question, so FModalResult already holds the wanted result while
    // FormCloseQuery runs.
    FModalResult = aResult;
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose) {
        FModalResult = 0;
        return;
    }
    // close() calls closeEvent before it returns; the flag makes it accept without asking
    // FormCloseQuery a second time. It is cleared afterwards, so the close button asks again.
    FClosing = true;
    close();
    FClosing = false;
}

void TfrmCustomEingabeFenster::closeEvent(QCloseEvent* event) {
    if (FClosing) {
        event->accept();
        return;
    }
    // The window's close button.
    FModalResult = ui::mrCancel;
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose) {
        event->accept();
        return;
    }
    FModalResult = 0;
    event->ignore();
}

void TfrmCustomEingabeFenster::resizeEvent(QResizeEvent* event) {
    TfrmCustomEingabe::resizeEvent(event);
    FormResize(this);
}

bool TfrmCustomEingabeFenster::previewKey(QObject* aReceiver, QEvent* aEvent) {
    auto* widget = static_cast<QWidget*>(aReceiver);
    // The filter sees keys of all windows. isAncestorOf holds only within one window, so a dialog
    // opened from this one keeps its keys.
    if (widget != this && !isAncestorOf(widget)) return false;
    // A key a child left unhandled travels up to its parents: it was previewed once already.
    auto* previous = qobject_cast<QWidget*>(FPreviewedReceiver);
    // The event alone is not enough, as a later press may reuse its address; the receiver must
    // also lie above the one previewed. A press in an edit is previewed there and skipped when it
    // climbs to Content.
    if (aEvent == FPreviewedEvent && previous && widget != previous && widget->isAncestorOf(previous))
        return false;
    FPreviewedEvent = aEvent;
    FPreviewedReceiver = aReceiver;
    auto* key = static_cast<QKeyEvent*>(aEvent);
    const int code = kit::virtualKey(key->key());
    // Without a virtual code the low 16 bits of the Qt key are used: Qt::Key_A, 0x41, gives 65.
    quint16 pressed = quint16(code ? code : (key->key() & 0xFFFF));
    FormKeyDown(this, pressed, key->modifiers());
    // Only 0 counts as handled; any other value, even a changed one, lets the original press go on
    // to the widget.
    if (pressed != 0) return false;
    key->accept();
    return true;
}

} // namespace input
