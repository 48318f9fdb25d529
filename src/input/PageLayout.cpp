/*
 * Gives the input pages their common building blocks: rows and controls for the layout, drawing
 * requests, and small lookups on senders, positions and settings. The functions hold no state of
 * their own and work on the page or group passed in.
 */
#include "input/PageLayout.h"

#include "input/CustomEingabe.h"
#include "input/EdgeDistancePage.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Control.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QVBoxLayout>

namespace input {

int TagOf(const QObject* aSender) {
    // The sender is checked to be a widget before the static_cast; the const_cast only satisfies
    // the signature, as the tag is merely read.
    const QWidget* widget =
        aSender && aSender->isWidgetType() ? static_cast<const QWidget*>(aSender) : nullptr;
    const kit::Control* control = kit::Control::of(const_cast<QWidget*>(widget));
    return control ? control->tag() : 0;
}

kit::LayoutGroup* AddRow(kit::LayoutGroup* aParent, const QString& aName) {
    return aParent->addGroup(aName, kit::LayoutGroup::Orientation::Horizontal);
}

kit::RadioButton* AddRadioRow(kit::LayoutGroup* aParent, const char* aRow, const char* aName,
                              kit::LayoutGroup*& aGroup) {
    aGroup = AddRow(aParent, QLatin1String(aRow));
    auto* radio = new kit::RadioButton;
    radio->setObjectName(QLatin1String(aName));
    radio->setWordWrap(true);
    aGroup->addItem(QString(), radio)->setCaptionVisible(false);
    return radio;
}

kit::LayoutControl* AddMainLayout(TfrmCustomEingabe& aPage) {
    auto* layout = new QVBoxLayout(aPage.Content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* control = new kit::LayoutControl(aPage.Content());
    control->setObjectName(QStringLiteral("lcMain"));
    control->setLook(kit::layoutLook(kit::lfInput));
    layout->addWidget(control);
    // The stretch takes up spare height below the control, so the rows stay at the top.
    layout->addStretch();
    return control;
}

void RequestUpdateAndZoom(TfrmCustomEingabe& aPage, TGrafikUpdateAction aZoom) {
    aPage.DoSetGrafikUpdateAction(uaUpdate);
    aPage.DoSetGrafikUpdateAction(aZoom);
}

void SetShown(QWidget* aWidget, bool aShown) {
    // Accepts null, so a caller can pass a row its page may lack.
    if (aWidget) aWidget->setVisible(aShown);
}

kit::NumericEdit* NewNumericEdit(const char* aName) {
    auto* edit = new kit::NumericEdit;
    edit->setObjectName(QLatin1String(aName));
    return edit;
}

bool IsQEVBracket(TChannelPosition aPosition) {
    return aPosition == cpTopOfSlabBracket_QEV || aPosition == cpGeneralBracket_QEV;
}

TZeltorRegistry LoadedSettings() {
    // Each call reads the store again, so keep the result when several settings are needed.
    TZeltorRegistry registry;
    registry.LoadFromRegistry();
    return registry;
}

IEdgeDistancePage* EdgeDistancePageOf(TfrmCustomEingabe* aPage) {
    // Null when the page does not implement the interface.
    return dynamic_cast<IEdgeDistancePage*>(aPage);
}

} // namespace input
