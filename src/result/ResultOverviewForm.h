#pragma once
// TfrmResultOverview: the modal result window. In the channel step it lists every candidate channel with its
// utilisation, approval and notes and offers the edge-distance optimisation; in the bolt step it offers the
// bolts that suit the chosen channel, writes the chosen one into the position and recalculates that channel.
// Calculations go through an injectable starter and report back as messages 1029/1030 to the form's receiver.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "platform/PostedMessages.h"
#include "result/ResultOverview.h"
#include "result/TreeListResult.h"
#include "ui/CustomForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QStandardItem;
class QTimer;
class TCheckPlausibility;
class TCustomLaststellung;
class TDBRail;
class TDBScrew;
class TLaststellungList;
class TZeltorRegistry;

namespace kit {
class Action;
class ActionList;
class BarButton;
class BarLabel;
class BarManager;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class PushButton;
class Ribbon;
class RibbonTab;
class StyleRepository;
class Toolbar;
class TreeList;
} // namespace kit

namespace ui {
class TfrmCommonProgress;
}

namespace result {

class TResultRowBuilder;

enum TOptimierungState { osOn, osOff, osFinalizing };
enum TOptimierungDirection { odUp, odDown };

struct TOptimierung {
    TOptimierungState Running = osOff;
    TOptimierungDirection Direction = odDown;
    double StartC = 0;   // display units
    double CurrentC = 0; // display units
    TParameterResult* Result = nullptr;
    double LastAuslastung = 0;
    TBauteilrand Rand = brC11;
    double SummeC = 0;
    double Delta = 0;
    int Counter = 0;
};

struct TOriginEdges {
    LengthRecord c11, c12;
    XLengthRecord c21, c22;
    bool Initialized = false;
    void Init() { *this = TOriginEdges(); }
};

// The selectable bolts of one diameter and grade, one per length, ordered by length; not owned.
class TErgebnisScrewList {
public:
    // Equal in display units (relative tolerance 1e-12).
    bool ContainsLength(double aLength) const;
    TDBScrew* GetScrew(double aLength) const;
    void Add(TDBScrew* aScrew) { FItems.push_back(aScrew); }
    void Sort();
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    TDBScrew* operator[](int aIndex) const { return FItems[size_t(aIndex)]; }

private:
    std::vector<TDBScrew*> FItems;
};

// Starts a calculation of the position (result index -1: all candidates) that posts 1029/1030 to aWindow;
// false when nothing was started.
using TCalcStarter =
    std::function<bool(TZRBPosition& aPosition, int aResultIndex, platform::WindowHandle aWindow)>;
// A self-freeing calculation thread.
bool StartCalcThread(TZRBPosition& aPosition, int aResultIndex, platform::WindowHandle aWindow);

class TfrmResultOverview : public ui::TfrmCustom, public IResultOverview {
public:
    explicit TfrmResultOverview(QWidget* aOwner = nullptr);
    ~TfrmResultOverview() override;

    // ---- IResultOverview ----
    TErgebnisTyp ErgebnisTyp() const override { return FErgebnisTyp; }
    void SetErgebnisTyp(TErgebnisTyp aValue) override { FErgebnisTyp = aValue; }
    TZRBPosition* Position() const override { return FPosition; }
    void SetPosition(TZRBPosition* aValue) override;
    bool CanCalc() const override { return FCanCalc; }
    void SetCanCalc(bool aValue) override { FCanCalc = aValue; }
    void Init(double aLimit) override;
    void UpdateTree(TParameterResult* aSingleResult) override;
    void UpdateTree(TResultList* aResultList, const QString& aRailGUID) override;
    void UpdateVisibilities() override;
    // Centred on the main window.
    int ShowModal() override;

    void Init() override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void ActButtonExecute(QObject* aSender) override;

    void SetCalcStarter(TCalcStarter aStarter) { FCalcStarter = std::move(aStarter); }
    platform::WindowHandle Handle() const;
    int Limit() const { return FLimit; }
    const TOptimierung& Optimierung() const { return FOptimierung; }
    const TOriginEdges& OriginEdges() const { return FOriginEdges; }
    // True from a calculation's start until its message arrived.
    bool Calculating() const { return FCalculating; }

    // ---- buttons and messages ----
    void btnOKClick();
    void WMCalcReady(int32_t aCode);
    void WMCalcReadyAll(int32_t aCode);

    // ---- tree ----
    QStandardItem* AddRailNode(TParameterResult* aResult);
    QStandardItem* AddTreeNode(QStandardItem* aParent, const QString& aBezeichnung, double aMaxAuslastung,
                               const QString& aHinweise, double aAuslastung);
    void SetAuslastungCell(QStandardItem* aNode, double aValue);
    void SetNodeAuslastung(QStandardItem* aNode, double aValue);
    TTreeListResult* GetNodeResult(const QStandardItem* aNode) const;
    static QString GetNachweisText(const QString& aSym1, const QString& aUnit1, double aValue1,
                                   const QString& aSym2, double aValue2, const QString& aUnit2);
    static QString GetNachweisTextUS(const QString& aSym1, const QString& aUnit1, double aValue1,
                                     const QString& aSym2, double aValue2, const QString& aUnit2,
                                     double aPrecision);
    QString GetFireSuffix() const;
    QString GetSeismicPrefix() const;
    void AddLaststellung(QStandardItem* aParent, const TLaststellungList& aList, double aMaxAuslastung);
    void ClearTree();
    void SelectNode(QStandardItem* aNode);
    void BestFitColumns();
    void ExpandMassgebend();
    void CollapseAll();
    // The style of a cell by the payload's status (the tree's content-style callback).
    QString ContentStyle(const QStandardItem* aNode, int aColumn) const;

    // ---- bolt step ----
    bool IsScrewSelectable(const TDBScrew* aScrew, const TDBRail* aRail,
                           const TZeltorRegistry& aSettings) const;
    void FillBoltChoice();
    QString FillDiameters(double d);
    QString FillGrades(const QString& g, const QString& aDiameterText);
    void FillLengths(double l, const QString& aGradeText, const QString& aDiameterText);
    void StoreChosenScrew();
    void BoltChoiceChange(int aTag);
    void UpdateSchieneAnzeige();
    void UpdateSchraubeAnzeige();
    void UpdateSchraubeColor();
    void UpdateVerfuegbarkeit();
    void UpdateEdelstahlHinweis();
    void UpdateSchraubenHinweis();
    void RecalcWithScrew();
    void ShowProgress();
    void CloseProgress();
    void SetControlsEnabled(bool aValue);

    // ---- edge-distance optimisation ----
    void UpdateOptimierungBar();
    void StartOptimierung(TBauteilrand aRand);
    void btnC1_1Click() { StartOptimierung(brC11); }
    void btnc1_2Click() { StartOptimierung(brC12); }
    void btnC2_1Click() { StartOptimierung(brC21); }
    void btnC2_2Click() { StartOptimierung(brC22); }
    void actOptimizeBackExecute();
    void OptimizeStep(TBauteilrand aRand);
    bool HasPlausibilityError();
    double GetMinStep() const;
    double RoundStep(double x) const;
    int GetLimit() const;

    // Controls, by their names.
    QWidget* pnlBottom;
    QLabel* lblHinweis;
    kit::PushButton* btnOK;
    kit::LayoutGroup* lgSchraubenauswahl;
    kit::LayoutItem* liSchraubenauswahl11;
    kit::LayoutItem* liSchraubenauswahl13;
    kit::LayoutItem* liSchraubenauswahl21;
    kit::LayoutItem* liSchraubenauswahl23;
    kit::LayoutItem* liSchraubenauswahl31;
    kit::LayoutItem* liSchraubenauswahlHinweis;
    kit::LayoutItem* liSchraubenauswahl41;
    kit::LayoutItem* liSchraubenauswahl42;
    kit::ListCombo* cbxErgebnisDurchmesser;
    kit::ListCombo* cbxErgebnisGuete;
    kit::ListCombo* cbxErgebnisLaenge;
    QLabel* lblErgebnisSchieneAnzeige;
    QLabel* lblErgebnisSchraubeAnzeige;
    QLabel* lblSchraubenauswahlHinweis;
    kit::LayoutItem* liResults;
    kit::TreeList* tlResults;
    kit::StyleRepository* srMain;
    kit::BarManager* bmMain;
    kit::Ribbon* rbMain;
    kit::RibbonTab* rtMain;
    kit::Toolbar* barOptimierung;
    kit::Toolbar* barErgebnis;
    kit::ActionList* alMain;
    kit::Action* actExpandResults;
    kit::Action* actCollapseResults;
    kit::Action* actOptimierungC11;
    kit::Action* actOptimierungC12;
    kit::Action* actOptimierungC21;
    kit::Action* actOptimierungC22;
    kit::Action* actOptimizeBack;
    kit::BarButton* btnOptimierungC11;
    kit::BarButton* btnOptimierungC12;
    kit::BarButton* btnOptimierungC21;
    kit::BarButton* btnOptimierungC22;
    kit::BarButton* btn4;
    kit::BarLabel* beiOptimierungC11;
    kit::BarLabel* beiOptimierungC12;
    kit::BarLabel* beiOptimierungC21;
    QTimer* tmrUnitTest;

    // Column indexes of tlResults.
    enum { tlcBezeichnung, tlcAuslastung, tlcZulassung, tlcHinweise, tlcObject };

private:
    void buildLayout();
    void buildRibbon();
    void loadTexts();
    void focusChanged(QStandardItem* aCurrent);
    void showSingleResultTree(TParameterResult* aResult);
    // The position's result for its channel; null without one.
    TParameterResult* channelResult() const;
    TDBRail* positionRail() const;
    TDBScrew* positionScrew() const;
    // Starts a calculation with the progress shown; false (progress closed) when nothing started.
    bool startCalculation(int aResultIndex);
    // Moves the edge to aValue (display units) and its opposite so that the two keep aSum; opposite only when
    // present.
    double edgeValue(TBauteilrand aRand) const;
    void setEdgeValue(TBauteilrand aRand, double aValue);
    bool hasEdge(TBauteilrand aRand) const;
    void shiftEdges(double aDelta); // the edge by aDelta, its opposite by -aDelta
    void endOptimierungFailed(int32_t aCode);
    void optimierungCalcReady();
    void optimierungFinalized();
    void showCalcError(int32_t aCode);
    void markChannelFailed(QStandardItem* aNode, int32_t aCode);
    const TResultRowBuilder* rowBuilder() const;

    TZRBPosition* FPosition = nullptr;
    TErgebnisTyp FErgebnisTyp = etSchiene;
    std::unique_ptr<TCheckPlausibility> FPlausibility;
    std::unique_ptr<ui::TfrmCommonProgress> FFormProgress;
    bool FCanCalc = false;
    TOptimierung FOptimierung;
    TOriginEdges FOriginEdges;
    TErgebnisScrewList FErgebnisScrews;
    int FLimit = 100;
    TTreeListResults FTreeListResults;
    TCalcStarter FCalcStarter;
    platform::MessageReceiver* FReceiver;
    bool FCalculating = false;
    bool FBackAllowed = false; // back restores the edges once a trial moved them
    int32_t FLastCalcCode = 0; // code of the last single-channel calculation
};

} // namespace result
