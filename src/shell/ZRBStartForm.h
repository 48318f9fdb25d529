#pragma once
// TfrmZRBStart: the Start tab, a ribbon form whose tab rtMain the main window merges into its own Start tab.
// Its commands (calculate, channel position gallery, design code submenu, edges, settings dialog, seismic
// design category, PDF and CAD document submenus, drawing export, release history, Revit export) change
// dmZRB's current position and report through dmZRB's change notification; the main window does the rest.
// Create it with ui::createForm<TfrmZRBStart>(), then Init.
#include "shell/CustomRibbonForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class Action;
class BarButton;
class BarItem;
class BarLabel;
class BarSubItem;
class Toolbar;
} // namespace kit

namespace shell {

class IRevitExchange;

// Frees a generated bar item once the event that may still run in it is over.
struct TDeleteLater {
    void operator()(QObject* aObject) const;
};
template <class T> using TLaterPtr = std::unique_ptr<T, TDeleteLater>;

class TfrmZRBStart : public TfrmCustomRibbon {
public:
    // The Revit connection of the moment (null: Revit counts as not installed).
    using TRevitExchangeSource = std::function<IRevitExchange*()>;

    explicit TfrmZRBStart(QWidget* aOwner = nullptr);
    ~TfrmZRBStart() override;

    void InitComponents() override;
    void Init() override;
    void InitEditors() override;
    void LoadResStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void UpdateVisibilities() override;
    void ActButtonExecute(QObject* aSender) override;

    void SetRevitExchange(TRevitExchangeSource aSource) { FRevitExchange = std::move(aSource); }
    // The window the modal dialogs of the tab show over (null: the program's main window).
    void SetDialogOwner(QWidget* aOwner) { FDialogOwner = aOwner; }

    // ---- the load-introduction gallery ----
    void BuildLasteinleitung();
    // The item of the channel position is the gallery's selection, caption and picture.
    void ShowLasteinleitung();
    void LasteinleitungClick(kit::GalleryItem& aItem);

    // ---- the design code submenu ----
    void BuildDesignMethods();
    // The button of the position's design code is down and lends the submenu its caption and image.
    void MarkDesignMethod();
    void DesignMethodClick(int aTag);

    // ---- the document submenus ----
    void BuildDocumentMenus();
    // Sub-folders (recursively) and the files "*.<extension>" of the folder, each by name ignoring case.
    void FillDocumentMenu(kit::BarSubItem* aMenu, const QString& aFolder, const QString& aExtension);
    // Opens hint + "/" + caption; when the shell cannot, it opens the folder holding it.
    void DocumentClick(const kit::BarButton& aButton);

    void ExportToRevit();

    kit::Toolbar* barCalculation;
    kit::Toolbar* barLasteinleitung;
    kit::Toolbar* barEdges;
    kit::Toolbar* barSettings;
    kit::Toolbar* barProgram;

    kit::Action* actCalculate;
    kit::Action* actEdgeYNegative;
    kit::Action* actEdgeY;
    kit::Action* actEdgeXNegative;
    kit::Action* actEdgeX;
    kit::Action* actEdgeAll;
    kit::Action* actShowSettings;
    kit::Action* actShowReleaseHistory;
    kit::Action* actSaveGraphic;
    kit::Action* actCalcCategory;
    kit::Action* actExportToRevit;
    kit::Action* actDesignMethod;
    kit::Action* actShowPdfDocuments;
    kit::Action* actShowCadDocuments;

    kit::BarButton* btnCalculate;
    kit::GalleryBarItem* rgiLasteinleitung;
    kit::BarButton* btnEdgeYNegative;
    kit::BarButton* btnEdgeY;
    kit::BarButton* btnEdgeXNegative;
    kit::BarButton* btnEdgeX;
    kit::BarLabel* beiEdgeYNegative;
    kit::BarLabel* beiEdgeY;
    kit::BarLabel* beiEdgeXNegative;
    kit::BarLabel* beiEdgeX;
    kit::BarButton* btnEdgeAll;
    kit::BarButton* btn1;
    kit::BarSubItem* bsiDesignMethod;
    kit::BarButton* btnCalcCategory;
    kit::BarSubItem* bsiShowPdfDocuments;
    kit::BarSubItem* bsiShowCadDocuments;
    kit::BarButton* btnSaveCAD;
    kit::BarButton* btnShowReleaseHistory;
    kit::BarButton* btnExportToRevit;

    kit::ImageList il80{QSize(80, 80)};

    // The generated items of the document submenus and of the EN 1992-4 branch.
    std::vector<TLaterPtr<kit::BarSubItem>> FBarSubItems;
    std::vector<TLaterPtr<kit::BarButton>> FBarButtons;
    std::vector<TLaterPtr<kit::BarSubItem>> FBarSubItemsEC;
    std::vector<TLaterPtr<kit::BarButton>> FBarButtonsEC;
    // The design code buttons outside the EN 1992-4 branch.
    std::vector<TLaterPtr<kit::BarButton>> FDesignButtons;

private:
    IRevitExchange* revit() const;
    bool revitInstalled() const;
    QWidget* dialogOwner() const;
    void toggleEdge(bool& aEdge);
    void showSettings();

    TRevitExchangeSource FRevitExchange;
    QWidget* FDialogOwner = nullptr;
};

} // namespace shell
