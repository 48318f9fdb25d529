/*
 * Keeps a status line and a progress bar in step with a stored minimum, maximum, current value and
 * marquee flag. The setters of these values store one field and call applyRange, which derives the
 * bar's state from the fields together, so they may be called in whatever order. The base form's
 * events drive the show and close hooks, which switch the taskbar flag on and off.
 */
#include "ui/CommonProgressForm.h"

#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace ui {

TfrmCommonProgress::TfrmCommonProgress(QWidget* aOwner)
    : TfrmCustom(aOwner), lblStatus(new QLabel(QStringLiteral("Status_"))), pbProgress(new QProgressBar) {
    setObjectName(QStringLiteral("frmCommonProgress"));
    setWindowTitle(QStringLiteral("frmCommonProgress"));
    // Without an owner this is a window of its own; CustomizeWindowHint drops the default buttons,
    // leaving a title bar without a close button. With an owner it stays an embedded child.
    if (!aOwner) setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(336, 82);
    pbProgress->setMinimumWidth(316);
    pbProgress->setTextVisible(false);
    lblStatus->setAttribute(Qt::WA_TranslucentBackground);
    liStatus = lgMain->addItem(QString(), lblStatus, QStringLiteral("liStatus"));
    liStatus->setCaptionVisible(false);
    liProgress = lgMain->addItem(QString(), pbProgress, QStringLiteral("liProgress"));
    liProgress->setCaptionVisible(false);
    kit::LayoutLook look = lcMain->look();
    look.rootOffsetX = look.rootOffsetY = 1;
    lcMain->setLook(look);
    lcMain->setAutoFillBackground(false); // takes its parent's background
    applyRange();
}

TfrmCommonProgress::~TfrmCommonProgress() {
    tbpProgress.Active = false;
}

void TfrmCommonProgress::FormShow(QObject* Sender) {
    TfrmCustom::FormShow(Sender);
    CentreOnMainWindow(*this);
    tbpProgress.Active = true;
}

void TfrmCommonProgress::FormClose(QObject* Sender, TCloseAction& Action) {
    TfrmCustom::FormClose(Sender, Action);
    tbpProgress.Active = false;
}

QString TfrmCommonProgress::LabelCaption() const {
    return lblStatus->text();
}

void TfrmCommonProgress::SetLabelCaption(const QString& aCaption) {
    lblStatus->setText(aCaption);
}

void TfrmCommonProgress::SetProgressMin(double aValue) {
    FMin = aValue;
    applyRange();
}

void TfrmCommonProgress::SetProgressMax(double aValue) {
    FMax = aValue;
    applyRange();
}

void TfrmCommonProgress::SetProgressCurrent(double aValue) {
    FCurrent = aValue;
    applyRange();
}

void TfrmCommonProgress::SetProgressMarquee(bool aOn) {
    FMarquee = aOn;
    applyRange();
}

void TfrmCommonProgress::applyRange() {
    if (FMarquee) {
        pbProgress->setRange(0, 0); // a running bar without a position
    } else {
        // std::max keeps the upper bound at or above the lower one, as std::clamp requires:
        // minimum 200 with maximum 100 gives the range 200 to 200 until a larger maximum arrives.
        // FCurrent itself is stored unclamped, so the bar can then move to it.
        pbProgress->setRange(int(std::lround(FMin)), int(std::lround(std::max(FMin, FMax))));
        pbProgress->setValue(int(std::lround(std::clamp(FCurrent, FMin, std::max(FMin, FMax)))));
    }
    tbpProgress.Position = FCurrent;
}

} // namespace ui
