#pragma once
// The page the main window shows in a navigation group whose page class nobody registered: the group's
// caption and a short note. Every hook does nothing.
#include "input/CustomEingabe.h"

class QLabel;

namespace shell {

class TfrmStandInPage : public input::TfrmCustomEingabe {
public:
    explicit TfrmStandInPage(const QString& aClassName, QWidget* aOwner = nullptr);

    void NotifyChange(int) override {}
    void SetCaption(const QString& aCaption);
    QString ClassName() const { return FClassName; }
    QLabel* lblCaption;
    QLabel* lblNote;

private:
    QString FClassName;
};

} // namespace shell
