#pragma once
// TfrmZRBResult: the result panel of the navigation group "result". Three columns (captions, values,
// buttons): the chosen channel's short name and the chosen bolt's long designation, each on the colour of
// its result status, and two buttons that queue "calculate the channel" (22) and "bolt results" (23).
#include "input/CustomEingabe.h"

#include <QColor>

class QLabel;

namespace kit {
class Action;
class ActionList;
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class PushButton;
} // namespace kit

namespace shell {

class TfrmZRBResult : public input::TfrmCustomEingabe {
public:
    // The value labels' background by status, and without a value.
    static const QColor kColourOK;
    static const QColor kColourNotOK;
    static const QColor kColour105;
    static const QColor kColourNone;

    explicit TfrmZRBResult(QWidget* aOwner = nullptr);

    void AfterCreate() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;
    void NotifyChange(int) override {}
    void ActButtonExecute(QObject* Sender) override;

    // The chosen channel and bolt of dmZRB's current position, as its result rates them.
    void UpdateResult();

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::LayoutGroup* lgMain1;
    kit::LayoutGroup* lgMain2;
    kit::LayoutGroup* lgMain3;
    kit::LayoutItem* liChannel1;
    kit::LayoutItem* liBolt1;
    QLabel* lblChannelValue;
    QLabel* lblBoltValue;
    kit::PushButton* btnShowChannel;
    kit::PushButton* btnShowBolt;
    kit::ActionList* alMain;
    kit::Action* actShowChannel;
    kit::Action* actShowBolt;
};

// The shell's own input pages (the result panel), registered by class name beside the input pages.
void RegisterShellPages();

} // namespace shell
