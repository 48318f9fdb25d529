#pragma once
// TfrmZRBGeneralBracketSchrauben: the bolt positions of a general or two-rail bracket as a grid of number and
// x, embedded in the bracket page. The rows mirror the bracket's bolt list, sorted by x, and refer to its
// items through the hidden object column. The toolbar adds (7048) and deletes (7049) a bolt; a typed x is
// stored at once (7047). The grid grows with its rows up to eight; more rows scroll.
#include "input/CustomEingabe.h"

class TBracketScrewPosition;

namespace kit {
class Action;
class ActionList;
class BarButton;
class BarManager;
class Grid;
class GridView;
class Toolbar;
} // namespace kit

namespace input {

class TfrmZRBGeneralBracketSchrauben : public TfrmCustomEingabe {
public:
    explicit TfrmZRBGeneralBracketSchrauben(QWidget* aOwner = nullptr);
    ~TfrmZRBGeneralBracketSchrauben() override;

    void AfterCreate() override;
    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ActButtonExecute(QObject* Sender) override;

    // The bolt of the focused row; null without one.
    TBracketScrewPosition* FocusedScrew() const;
    // The formula the x column's header was rendered from.
    const QString& HeaderFormula() const { return FHeaderFormula; }

    kit::Grid* grdScrews = nullptr;
    kit::GridView* gtvScrews = nullptr;
    kit::BarManager* bmMain = nullptr;
    kit::Toolbar* barMain = nullptr;
    QWidget* barMainView = nullptr;
    kit::BarButton* btnAddLoad = nullptr;
    kit::BarButton* btnDeleteLoad = nullptr;
    kit::ActionList* alMain = nullptr;
    kit::Action* actAddScrew = nullptr;
    kit::Action* actDeleteScrew = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void RewriteRows();
    void AddScrew();
    void DeleteScrew();
    void ScrewXChanged(int aRow, int aColumn);
    void RenderXHeader();
    // The grid as tall as its rows (between the fewest and the most shown); the page at least as tall as
    // toolbar and grid, so that the bracket page makes room for them. Again when the toolbar changes its
    // size (its buttons take the skin once the page is shown in the main window).
    void FitHeightToRows();

    int FRow = -1;
    int FColumn = -1;
    bool FFilling = false;
    QString FHeaderFormula;
};

} // namespace input
