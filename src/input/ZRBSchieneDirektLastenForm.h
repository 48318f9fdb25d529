#pragma once
// TfrmZRBSchieneDirektLasten: the load grid of a channel without bracket, embedded in the load settings
// page. One grid level shows one of four views (design or characteristic loads, the first load or one row
// per non-regular load); the hidden object column of a row holds its load. The toolbar adds (6017) and
// deletes (6018) non-regular loads; a value typed into a cell is stored at once (6016). The headers are
// formula pictures.
#include "input/CustomEingabe.h"

#include <QColor>
#include <QString>

#include <map>
#include <memory>

class QTimer;
class TLoad;

namespace kit {
class Action;
class ActionList;
class BarButton;
class BarLabel;
class BarManager;
class Grid;
class GridView;
struct ScreenTip;
class ScreenTipController;
class ScreenTipRepository;
class Toolbar;
} // namespace kit

namespace input {

class TfrmZRBSchieneDirektLasten : public TfrmCustomEingabe {
public:
    // The formula and colour a column header was rendered from.
    struct THeaderFormula {
        QString formula;
        QColor color;
    };

    explicit TfrmZRBSchieneDirektLasten(QWidget* aOwner = nullptr);
    ~TfrmZRBSchieneDirektLasten() override;

    void InitEditoren() override;
    void AfterCreate() override;
    void Init() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList) override;
    void ActButtonExecute(QObject* Sender) override;
    // Overwrites the cells of every view from the load list, row by row; rows are neither added nor removed.
    void UpdateGridData();

    // The load of the view's focused row; null without one.
    TLoad* FocusedLoad(kit::GridView* aView) const;
    // The user view in use (design or characteristic by the load case).
    kit::GridView* UserView() const;
    const THeaderFormula* HeaderFormula(const kit::GridView* aView, int aColumn) const;

    kit::Grid* grdLoads = nullptr;
    kit::GridView* gtvDesignLoads = nullptr;
    kit::GridView* gtvCharacteristicLoads = nullptr;
    kit::GridView* gtvDesignLoadsUser = nullptr;
    kit::GridView* gtvCharacteristicLoadsUser = nullptr;
    kit::BarManager* bmMain = nullptr;
    kit::Toolbar* barMain = nullptr;
    QWidget* barMainView = nullptr;
    kit::BarButton* btnAddLoad = nullptr;
    kit::BarButton* btnDeleteLoad = nullptr;
    kit::BarLabel* beiLoadType = nullptr;
    kit::ActionList* alMain = nullptr;
    kit::Action* actAddLoad = nullptr;
    kit::Action* actDeleteLoad = nullptr;
    std::unique_ptr<kit::ScreenTipRepository> stMain;
    kit::ScreenTipController* hscMain = nullptr;
    kit::ScreenTip* stN = nullptr;
    kit::ScreenTip* stVy = nullptr;
    kit::ScreenTip* stVx = nullptr;
    kit::ScreenTip* stX = nullptr;
    QTimer* tmrScreenTip = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDisplayFormats();
    void FillGrid();
    void AppendRow(kit::GridView* aView, TLoad& aLoad);
    void WriteRow(kit::GridView* aView, int aRow, TLoad& aLoad);
    void RefreshView(kit::GridView* aView);
    void SelectLoad(kit::GridView* aView, const TLoad* aLoad);
    void ValueChanged(kit::GridView* aView, int aRow, int aColumn);
    void AddLoad();
    void DeleteLoad();
    void RenderHeader(kit::GridView* aView, int aColumn, const QString& aFormula, const QColor& aColor);
    void ClearHeader(kit::GridView* aView, int aColumn);
    void GridMouseMove(QPoint aGridPosition, QPoint aGlobalPosition);
    const kit::ScreenTip* TipOfColumn(const kit::GridView* aView, int aColumn) const;
    void HideTip();

    int FColumn = -1;
    int FScreenTipColumn = -1;
    bool FFilling = false;
    std::map<std::pair<const kit::GridView*, int>, THeaderFormula> FHeaderFormulas;
};

} // namespace input
