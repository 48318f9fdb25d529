/*
 * A tool-tip event on a linked widget leads through eventFilter to its tip, which fills the one
 * shared popup and starts a one-shot timer that hides it again. Leaving, hiding or pressing the
 * widget ends the tip sooner. FShown records which tip is up, so that a widget takes down only its
 * own. Links and FShown hold plain pointers to tips, so the tips must outlive their use here.
 */
#include "ui/kit/ScreenTips.h"
#include "ui/kit/WrapLabel.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kit {

namespace {

// Dynamic property on the control itself; a control without it counts as showing hints.
constexpr const char* kShowHintProperty = "kitShowHint";
// The tip opens below the pointer, clear of the cursor.
const QPoint kBelowPointer(0, 20);

class QtTipTimer : public TipTimer {
public:
    QtTipTimer() { FTimer.setSingleShot(true); }
    void start(int milliseconds, std::function<void()> timeout) override {
        // Drops the callback of the previous start. Without this each restart would add one more,
        // and a single timeout would run them all.
        FTimer.disconnect();
        QObject::connect(&FTimer, &QTimer::timeout, std::move(timeout));
        FTimer.start(milliseconds);
    }
    void stop() override { FTimer.stop(); }

private:
    QTimer FTimer;
};

} // namespace

ScreenTip* ScreenTipRepository::add(const QString& name, const ScreenTip& tip) {
    auto& slot = FTips[name];
    // Overwriting in place keeps the address given out earlier, so links made to the old tip show
    // the new content.
    if (slot)
        *slot = tip;
    else
        slot = std::make_unique<ScreenTip>(tip);
    return slot.get();
}

ScreenTip* ScreenTipRepository::find(const QString& name) const {
    const auto found = FTips.find(name);
    return found == FTips.end() ? nullptr : found->second.get();
}

void setShowHint(QWidget* control, bool on) {
    if (control) control->setProperty(kShowHintProperty, on);
}

bool showsHint(const QWidget* control) {
    if (!control) return false;
    const QVariant value = control->property(kShowHintProperty);
    // The property is invalid until setShowHint is called for the control, and that means on.
    return !value.isValid() || value.toBool();
}

TipTimer::~TipTimer() = default;

ScreenTipPopup::ScreenTipPopup(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), FHeader(new QLabel(this)),
      FPicture(new QLabel(this)), FText(new WrapLabel(this)) {
    setFrameShape(QFrame::Box);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    QFont bold = FHeader->font();
    bold.setBold(true);
    FHeader->setFont(bold);
    FText->setMaximumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(FHeader);
    layout->addWidget(FPicture);
    layout->addWidget(FText);
}

QPixmap ScreenTip::shownPicture() const {
    // A picture set in memory wins over the file; with neither set the result is the null picture.
    if (!picture.isNull() || pictureFile.isEmpty()) return picture;
    return QPixmap(pictureFile); // read once: the pixmap cache keeps files read
}

// Parts without content are hidden so that they take no room in the layout. The popup is reused,
// so each part is set for every tip and the size is adjusted last.
void ScreenTipPopup::setTip(const ScreenTip& tip) {
    FHeader->setText(tip.header);
    FHeader->setVisible(!tip.header.isEmpty());
    const QPixmap picture = tip.shownPicture();
    FPicture->setPixmap(picture);
    FPicture->setVisible(!picture.isNull());
    FText->setText(tip.text);
    FText->setVisible(!tip.text.isEmpty());
    adjustSize();
}

QString ScreenTipPopup::header() const {
    return FHeader->text();
}

QString ScreenTipPopup::text() const {
    return FText->text();
}

bool ScreenTipPopup::hasPicture() const {
    return !FPicture->pixmap().isNull();
}

ScreenTipController::ScreenTipController(QObject* parent)
    : QObject(parent), FPopup(std::make_unique<ScreenTipPopup>()), FTimer(std::make_unique<QtTipTimer>()) {}

ScreenTipController::~ScreenTipController() {
    // The link's pointer turns null when its control is destroyed, so only living controls are
    // touched.
    for (const Link& link : FLinks)
        if (link.control) link.control->removeEventFilter(this);
}

void ScreenTipController::setTimer(std::unique_ptr<TipTimer> timer) {
    // A null timer is refused, which keeps FTimer usable without checks elsewhere.
    if (!timer) return;
    FTimer->stop();
    FTimer = std::move(timer);
}

void ScreenTipController::link(const ScreenTip* tip, QWidget* control) {
    if (!control) return;
    for (Link& existing : FLinks) {
        // Relinking swaps the tip only, so a control has one entry and tipOf finds the latest tip.
        if (existing.control == control) {
            existing.tip = tip;
            return;
        }
    }
    FLinks.push_back({tip, control});
    control->installEventFilter(this);
}

const ScreenTip* ScreenTipController::tipOf(const QWidget* control) const {
    for (const Link& link : FLinks)
        if (link.control == control) return link.tip;
    return nullptr;
}

void ScreenTipController::showTip(const ScreenTip* tip, QPoint screenPosition) {
    // Also stops the running pause, so the hide meant for the previous tip cannot close this one
    // early.
    hideTip();
    if (!tip) return;
    FShown = tip;
    FPopup->setTip(*tip);
    FPopup->move(screenPosition);
    FPopup->show();
    FPopup->raise();
    // With a pause of 0 or less the tip stays until something else hides it.
    if (FHidePause > 0) FTimer->start(FHidePause, [this] { hideTip(); });
}

void ScreenTipController::hideTip() {
    FTimer->stop();
    FShown = nullptr;
    FPopup->hide();
}

bool ScreenTipController::isTipShowing() const {
    return FShown != nullptr && FPopup->isVisible();
}

bool ScreenTipController::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    const ScreenTip* tip = control ? tipOf(control) : nullptr;
    if (!tip) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        if (showsHint(control)) showTip(tip, static_cast<QHelpEvent*>(event)->globalPos() + kBelowPointer);
        // Consumed even when hints are off, so the control's own tool tip does not appear instead.
        return true;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        // The event still goes on to the control, so a press that hides the tip also works as a
        // click.
        if (FShown == tip) hideTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit
