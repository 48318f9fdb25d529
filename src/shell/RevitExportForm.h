#pragma once
// The Revit export dialog: one row per position of the current project; Export sends the channels of the
// selected positions to the add-in.
#include "shell/RevitHelpers.h"
#include "ui/CustomForm.h"
#include "ui/kit/StyleRepository.h"

class QLabel;
class TProject;

namespace kit {
class Grid;
class GridView;
class PushButton;
} // namespace kit

namespace shell {

class TfrmRevitExport : public ui::TfrmCustom {
public:
    enum Column {
        gcSelected,
        gcPosition,
        gcRail,
        gcScrew,
        gcUtilization,
        gcRevitSource,
        gcHost,
        gcNotes,
        gcObject
    };

    // aProject: the project whose positions are listed (default: dmZRB's).
    TfrmRevitExport(QWidget* aOwner, TRevitCatalog aCatalog, TProject* aProject = nullptr);
    ~TfrmRevitExport() override;

    void LoadResStrings() override;
    // Collects the selected positions and sends their channels; nothing is sent without a selection.
    void Export();

    // The style name of a Utilization text: "Over" above 100, "Within" at most 100, empty otherwise.
    static QString UtilizationStyle(const QString& aText);
    // "-" or the utilisation formatted "%.2f %%".
    static QString UtilizationText(const TZRBPosition& aPosition);

    kit::Grid* grdPositions;
    kit::GridView* gtvPositions;
    QLabel* lblHeader;
    kit::PushButton* btnExport;
    kit::PushButton* btnCancel;

private:
    void FillRows();
    TRevitCatalog FCatalog;
    TProject* FProject;
    kit::StyleRepository FStyles;
};

} // namespace shell
