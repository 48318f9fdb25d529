#pragma once
// TfrmCommonProgress: a status text and a progress bar shown while a long operation runs. The taskbar
// progress (tbpProgress) is active from the window's show to its close (hiding it without closing leaves it
// active); it mirrors the bar's position.
#include "ui/CustomForm.h"

class QLabel;
class QProgressBar;

namespace ui {

// The taskbar button's progress: a flag and a position our platform shell may show.
struct TaskbarProgress {
    bool Active = false;
    double Position = 0;
};

class TfrmCommonProgress : public TfrmCustom {
public:
    explicit TfrmCommonProgress(QWidget* aOwner = nullptr);
    ~TfrmCommonProgress() override;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    QString LabelCaption() const;
    void SetLabelCaption(const QString& aCaption);
    double ProgressMin() const { return FMin; }
    void SetProgressMin(double aValue);
    double ProgressMax() const { return FMax; }
    void SetProgressMax(double aValue);
    double ProgressCurrent() const { return FCurrent; }
    void SetProgressCurrent(double aValue);
    void SetProgressMarquee(bool aOn);

    TaskbarProgress tbpProgress;
    kit::LayoutItem* liStatus;
    kit::LayoutItem* liProgress;
    QLabel* lblStatus;
    QProgressBar* pbProgress;

private:
    void applyRange();

    double FMin = 0;
    double FMax = 100;
    double FCurrent = 0;
    bool FMarquee = false;
};

} // namespace ui
