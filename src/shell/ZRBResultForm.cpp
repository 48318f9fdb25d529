/*
 * Shows how the current position's result rates the chosen channel and bolt, and offers a button
 * for each. The buttons only execute their actions; the actions end in ActButtonExecute, which
 * queues the action's tag as a change item at dmZRB. AfterCreate assigns those tags, so the
 * actions have no effect before it has run. UpdateVisibilities switches the actions and the
 * buttons follow, while UpdateResult alone fills the labels with catalog names and status colours.
 */
#include "shell/ZRBResultForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "input/InputPageRegistry.h"
#include "input/InputServices.h"
#include "input/PageLayout.h"
#include "input/ReinforcementPageSupport.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "result/OverviewSupport.h"
#include "shell/ChangeItems.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Actions.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/PushButton.h"

#include <QLabel>
#include <QPainter>

namespace shell {

namespace {

constexpr int kChannelCaption = 1092;
constexpr int kBoltCaption = 1209;

// Stands for both "nothing chosen" and "no name found"; the background tells the two apart.
const QString kNoValue = QStringLiteral("-");

int rowHeight() {
    return ui::TCommonUtils::GetResolution(24);
}

// Where a value label draws its text: indented on both sides.
QRect textRoom(const QLabel& aLabel) {
    // A label 210 wide without a frame and with an indent of 4 leaves 202 for the text.
    return aLabel.contentsRect().adjusted(aLabel.indent(), 0, -aLabel.indent(), 0);
}

// A value label of fixed size: a name too long for it ends in "…", and its tooltip names it whole.
class ValueLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's own painting, which would cut the text off. Only the drawn text is
    // shortened; text() keeps the whole name. The background is already filled from the palette,
    // because valueLabel turns on autoFillBackground.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect room = textRoom(*this);
        painter.drawText(room, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

QLabel* valueLabel(const char* aName) {
    // Created without a parent; the constructor hands it to the layout through addItem.
    auto* label = new ValueLabel(kNoValue);
    label->setObjectName(QLatin1String(aName));
    label->setFixedSize(ui::TCommonUtils::GetResolution(210), rowHeight());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(4);
    label->setAutoFillBackground(true);
    return label;
}

void showValue(QLabel& aLabel, const QString& aText, const QColor& aColour) {
    aLabel.setText(aText);
    // Measured against the same room as in paintEvent, so the tooltip appears when the name is
    // shortened: with a room of 202, a text of 203 gets one and a text of 202 does not. An empty
    // string removes the tooltip of an earlier name.
    aLabel.setToolTip(aLabel.fontMetrics().horizontalAdvance(aText) > textRoom(aLabel).width() ? aText : QString());
    QPalette palette = aLabel.palette();
    // Window is the role that autoFillBackground paints with.
    palette.setColor(QPalette::Window, aColour);
    aLabel.setPalette(palette);
}

QColor statusColour(TResultStatus aStatus) {
    switch (aStatus) {
    case rsOK_:
        return TfrmZRBResult::kColourOK;
    case rs105:
        return TfrmZRBResult::kColour105;
    // Leaves the switch for the return below, so a status without a case of its own also gets the
    // "not OK" colour and never looks passed.
    case rsNotOK:
        break;
    }
    return TfrmZRBResult::kColourNotOK;
}

} // namespace

const QColor TfrmZRBResult::kColourOK(170, 255, 170);
const QColor TfrmZRBResult::kColourNotOK(255, 170, 170);
const QColor TfrmZRBResult::kColour105(255, 255, 170);
const QColor TfrmZRBResult::kColourNone(Qt::white);

TfrmZRBResult::TfrmZRBResult(QWidget* aOwner) : TfrmCustomEingabe(aOwner) {
    setObjectName(QStringLiteral("frmZRBResult"));
    alMain = new kit::ActionList(this);
    actShowChannel = alMain->add(QStringLiteral("actShowChannel"));
    actShowBolt = alMain->add(QStringLiteral("actShowBolt"));
    // One handler serves both actions, and ActButtonExecute tells them apart by tag.
    alMain->setExecuteHandler([this](kit::Action& aAction) { ActButtonExecute(&aAction); });

    lcMain = input::AddMainLayout(*this);
    lgMain = input::AddRow(lcMain->root(), QStringLiteral("lgMain"));
    lgMain1 = lgMain->addGroup(QStringLiteral("lgMain1"), kit::LayoutGroup::Orientation::Vertical);
    lgMain2 = lgMain->addGroup(QStringLiteral("lgMain2"), kit::LayoutGroup::Orientation::Vertical);
    lgMain3 = lgMain->addGroup(QStringLiteral("lgMain3"), kit::LayoutGroup::Orientation::Vertical);

    // Every row of the three columns has the value labels' height, so the columns line up.
    const auto caption = [this](const char* aName) {
        // The caption starts empty; LoadResourceStrings fills it in.
        kit::LayoutItem* item = lgMain1->addHeading(QString(), QLatin1String(aName));
        item->setFixedHeight(rowHeight());
        if (QLabel* label = item->captionLabel()) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return item;
    };
    const auto button = [this](const char* aName, kit::Action* aAction) {
        auto* pushButton = new kit::PushButton(QStringLiteral("..."));
        pushButton->setObjectName(QLatin1String(aName));
        pushButton->setFixedSize(ui::TCommonUtils::GetResolution(32), rowHeight());
        // The skin's padding leaves no room for "..." and its minimum height would win over the fixed one.
        pushButton->setStyleSheet(
            QStringLiteral("padding: 0px; min-height: %1px; max-height: %1px;").arg(rowHeight() - 2));
        // The action is the context object, so the connection ends when the action is destroyed.
        connect(pushButton, &QPushButton::clicked, aAction, [aAction] { aAction->execute(); });
        // Passes the action's enabled state on to the button, which is why UpdateVisibilities
        // never touches the buttons.
        connect(aAction, &QAction::changed, pushButton,
                [pushButton, aAction] { pushButton->setEnabled(aAction->isEnabled()); });
        // Skips the three letters "btn": "btnShowChannel" gives the item name "liShowChannel".
        lgMain3->addItem(QString(), pushButton, QStringLiteral("li") + QLatin1String(aName + 3))
            ->setCaptionVisible(false);
        return pushButton;
    };
    // Each column is filled with the channel first and the bolt second. The columns are separate
    // groups, so this order is what keeps a caption, its value and its button in one row.
    liChannel1 = caption("liChannel1");
    liBolt1 = caption("liBolt1");
    lblChannelValue = valueLabel("lblChannelValue");
    lblBoltValue = valueLabel("lblBoltValue");
    lgMain2->addItem(QString(), lblChannelValue, QStringLiteral("liChannel2"))->setCaptionVisible(false);
    lgMain2->addItem(QString(), lblBoltValue, QStringLiteral("liBolt2"))->setCaptionVisible(false);
    btnShowChannel = button("btnShowChannel", actShowChannel);
    btnShowBolt = button("btnShowBolt", actShowBolt);
    for (QLabel* label : {lblChannelValue, lblBoltValue})
        showValue(*label, kNoValue, kColourNone);
}

void TfrmZRBResult::AfterCreate() {
    TfrmCustomEingabe::AfterCreate();
    // The tag is also the item number that gets queued, so a new button needs both a tag here and
    // a place in the test in ActButtonExecute.
    actShowChannel->setTag(kItemCalcChannel);
    actShowBolt->setTag(kItemBoltResults);
    HookControlMouseDown(this);
}

void TfrmZRBResult::ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                     int X, int Y) {
    TfrmCustomEingabe::ControlMouseDown(Sender, Button, Shift, X, Y);
    // A press on a hooked control brings the result group to the front; ZoomBeton is passed as a
    // member pointer and is not called here.
    input::ActivateNavBarGroup(Ergebnis, &TGraphicWindow::ZoomBeton);
}

void TfrmZRBResult::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    liChannel1->setCaption(GetResText(kChannelCaption));
    liBolt1->setCaption(GetResText(kBoltCaption));
}

void TfrmZRBResult::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Without a calculated result there is nothing for the buttons to show, so both are disabled.
    const bool hasResult = position && position->HasResult();
    actShowChannel->setEnabled(hasResult);
    actShowBolt->setEnabled(hasResult);
    FitParentHeight(*lcMain);
}

void TfrmZRBResult::ActButtonExecute(QObject* Sender) {
    TfrmCustomEingabe::ActButtonExecute(Sender);
    const auto* action = qobject_cast<const kit::Action*>(Sender);
    // Ignores senders that are no kit::Action, and does nothing while dmZRB does not exist.
    if (!action || !dmZRB) return;
    // Other tags stop after the base call. The change is queued and not carried out within the
    // click.
    if (action->tag() == kItemCalcChannel || action->tag() == kItemBoltResults)
        dmZRB->QueueNotifyChange(action->tag(), true);
}

void TfrmZRBResult::UpdateResult() {
    TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Null without a data module, a position, a result or a channel result; each of these cases
    // resets both labels below.
    const TParameterResult* found =
        position && position->HasResult() ? position->FindChannelResult() : nullptr;
    if (!found) {
        showValue(*lblChannelValue, kNoValue, kColourNone);
        showValue(*lblBoltValue, kNoValue, kColourNone);
        return;
    }
    const TProductMode mode = position->ProductMode();
    const TParameterChannel& channel = position->Channel();
    const TCatalogListsAdapter* catalog = input::CatalogLists();
    // An empty GUID means nothing is chosen and is not looked up. The lookup is also skipped while
    // the catalog or its rail list does not exist.
    TDBRail* rail = catalog && catalog->Rails() && !channel.FTyp.isEmpty()
                        ? catalog->Rails()->GetRailByGUID(channel.FTyp)
                        : nullptr;
    const TDBScrew* screw = catalog && catalog->Screws() && !channel.FScrew.isEmpty()
                                ? catalog->Screws()->GetScrewByGUID(channel.FScrew)
                                : nullptr;
    // A channel or bolt that is not (or no longer) chosen shows no value: never the previous one.
    if (rail) {
        // catalog needs no test of its own here, since a rail can only have come from it.
        const QString name = TPreCalculation::GetRailNameShort(catalog->RailsLengths(), *position,
                                                               result::userHefInfo(*position, rail));
        // A rail without a name shows "-" but keeps its status colour. GetStatus takes false for
        // the channel and true for the bolt.
        showValue(*lblChannelValue, name.isEmpty() ? kNoValue : name,
                  statusColour(found->GetStatus(false, mode)));
    } else {
        showValue(*lblChannelValue, kNoValue, kColourNone);
    }
    // Handled apart from the rail, so a missing channel does not hide the bolt's value, nor the
    // other way round.
    if (screw) {
        const QString name = screw->GetBezeichnungLong();
        showValue(*lblBoltValue, name.isEmpty() ? kNoValue : name,
                  statusColour(found->GetStatus(true, mode)));
    } else {
        showValue(*lblBoltValue, kNoValue, kColourNone);
    }
}

void RegisterShellPages() {
    // Has to run before the page is requested by this name.
    input::RegisterInputPageClass<TfrmZRBResult>(QStringLiteral("TfrmZRBResult"));
}

} // namespace shell
