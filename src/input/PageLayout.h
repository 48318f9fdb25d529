#pragma once
// Small pieces the input pages share: the item id of a sender, the layout rows, the parent-height rule and
// the drawing requests.
#include "foundation/ZeltorTypeDefs.h"

#include <QString>

#include <type_traits>

class QObject;
class QWidget;
struct TZeltorRegistry;

namespace kit {
class NumericEdit;
class LayoutControl;
class LayoutGroup;
class LayoutItem;
} // namespace kit

namespace input {

class TfrmCustomEingabe;

// The item id of a kit control; 0 for anything else.
int TagOf(const QObject* aSender);
// A horizontal row group of the parent, named aName.
kit::LayoutGroup* AddRow(kit::LayoutGroup* aParent, const QString& aName);
// A layout control filling the page's content, with the input look.
kit::LayoutControl* AddMainLayout(TfrmCustomEingabe& aPage);
// The page's parent container gets the natural height of the layout control (nothing without a parent).
void FitParentHeight(TfrmCustomEingabe& aPage, const kit::LayoutControl& aLayout);
// uaUpdate, then the zoom.
void RequestUpdateAndZoom(TfrmCustomEingabe& aPage, TGrafikUpdateAction aZoom);
// Shows or hides a layout group or item.
void SetShown(QWidget* aWidget, bool aShown);
// A numeric edit with its object name.
kit::NumericEdit* NewNumericEdit(const char* aName);
// The two bracket positions of the QEV channel line.
bool IsQEVBracket(TChannelPosition aPosition);
// The settings record, read from the settings store now.
TZeltorRegistry LoadedSettings();
// Stores a length in millimetres or inches (code 0 or 3 of either length kind), not silently.
template <class Record> void SetLength(Record& aRecord, double aValue, bool aInch) {
    using Unit = std::decay_t<decltype(Record::GetGlobalUnit())>;
    aRecord.SetValueAndUnit(aValue, Unit(aInch ? 3 : 0), false);
}

} // namespace input
