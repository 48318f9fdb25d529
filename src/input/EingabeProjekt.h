#pragma once
// TfrmEingabeProjekt: the project page. A grid lists the positions of dmZRB's project (design-code flag,
// name, quantity, the position itself in a hidden column); the focused row's position is the program's
// current position. Add, duplicate, delete, rename, quantity and the project data run through the tagged
// actions; rows are reordered by dragging one onto another. Every change is reported with its own item.
#include "foundation/CommonTypeDefs.h"
#include "input/CustomEingabe.h"

#include <QString>

#include <memory>

class QMenu;
class TZRBPosition;

namespace kit {
class Action;
class ActionList;
class BarButton;
class BarManager;
class Grid;
class GridView;
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class StyleRepository;
class Toolbar;
} // namespace kit

namespace input {

class TfrmEingabeProjektDaten;

// The flag of a design code as the grid's picture text (BMP bytes); empty for pmEN1992_4.
QString DesignCodeFlag(TProductMode aMode);
// The quantity pattern: whole numbers with thousands groups and the unit word as literal text.
QString QuantityDisplayFormat(const QString& aUnitWord);

class TfrmEingabeProjekt : public TfrmCustomEingabe {
public:
    // Grid column indices.
    enum { colIcon = 0, colName = 1, colQuantity = 2, colObject = 3 };

    explicit TfrmEingabeProjekt(QWidget* aOwner = nullptr);
    ~TfrmEingabeProjekt() override;

    void AfterCreate() override;
    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void ActButtonExecute(QObject* Sender) override;

    void UpdateCaptions();
    // Selects and focuses the first row holding the position (silently); nothing when no row holds it.
    void SelectPosition(const TZRBPosition* aPosition);
    void ClearData();
    bool Disable() const { return FDisable; }
    void SetDisable(bool aValue);

    TfrmEingabeProjektDaten* FormProjectData() const { return FFormProjectData.get(); }
    int PositionCount() const { return FPositionCount; }

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup* lgMain = nullptr;
    kit::LayoutItem* liProjekt = nullptr;
    kit::Grid* grdPositions = nullptr;
    kit::GridView* gtvPositions = nullptr;
    QMenu* bpmProject = nullptr;
    kit::BarManager* bmMain = nullptr;
    kit::Toolbar* barMain = nullptr;
    kit::Toolbar* barMainBar1 = nullptr;
    kit::Toolbar* barMain2 = nullptr;
    kit::BarButton* btnAddPosition = nullptr;
    kit::BarButton* btnDeletePosition = nullptr;
    kit::BarButton* btnDuplicatePosition = nullptr;
    kit::BarButton* btnAddPosition2 = nullptr;
    kit::BarButton* btnDuplicatePosition2 = nullptr;
    kit::BarButton* btnDeletePosition2 = nullptr;
    kit::BarButton* btnShowPositionData = nullptr;
    kit::BarButton* btnShowProjectDataValue = nullptr;
    kit::BarButton* btnRenamePosition = nullptr;
    kit::BarButton* btnChangeQuantity = nullptr;
    kit::BarButton* btnShowProjectDataMember = nullptr;
    kit::ActionList* alMain = nullptr;
    kit::Action* actAddPosition = nullptr;
    kit::Action* actDeletePosition = nullptr;
    kit::Action* actDuplicatePosition = nullptr;
    kit::Action* actRenamePosition = nullptr;
    kit::Action* actChangeQuantity = nullptr;
    kit::Action* actShowProjectData = nullptr;
    kit::Action* actShowPositionData = nullptr;

private:
    // What a new position takes from the current one (or, after deleting every position, from the last one).
    struct TNewPositionCode {
        TProductMode Mode = pmEurope;
        int32_t LanguageID = 0;
    };

    void SetupGrid();
    void RebuildRows();
    void FillRow(int aRow, const TZRBPosition& aPosition);
    TZRBPosition* PositionOfRow(int aRow) const;
    TZRBPosition* FocusedPosition() const;
    void FocusedColumnChanged(int aColumn);
    void FocusedRecordChanged(int aRow);
    void EditValueChanged(int aRow, int aColumn);
    void RowDropped(int aFrom, int aTo);
    // Rebuilds the rows and makes the position current through its focused row.
    void FocusPosition(TZRBPosition* aPosition);

    // aMustCreate: no position is left, so a cancelled dialog still gives one at index 0.
    void AddPosition(const TNewPositionCode& aCode, bool aMustCreate);
    void DuplicatePosition();
    void DeletePositions();
    void ShowProjectData();
    // The index of the new position: the reference's, plus one for After (capped), never below 0.
    static int InsertIndex(const TZRBPosition* aReference, TDirectionType aDirection);

    TPagePtr<TfrmEingabeProjektDaten> FFormProjectData;
    std::unique_ptr<kit::StyleRepository> srMain;
    int FPositionCount = 1;
    int FColumn = 0;
    int FRow = -1;
    int FGridRecord = -1;
    bool FHandlersOn = false;
    bool FDisable = false;
};

} // namespace input
