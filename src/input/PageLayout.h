#pragma once
// Small pieces the input pages share: the item id of a sender, the layout rows and the drawing requests.
#include "foundation/ZeltorTypeDefs.h"

#include <QString>

#include <type_traits>

class QObject;
class QWidget;
struct TZeltorRegistry;

namespace kit {
class NumericEdit;
class RadioButton;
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
// A row group aRow of the parent holding one radio button named aName, without caption; its text breaks into
// lines at the page's width. aGroup receives the row.
kit::RadioButton* AddRadioRow(kit::LayoutGroup* aParent, const char* aRow, const char* aName,
                              kit::LayoutGroup*& aGroup);
// A layout control filling the page's content, with the input look.
kit::LayoutControl* AddMainLayout(TfrmCustomEingabe& aPage);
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
