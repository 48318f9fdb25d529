/*
 * Declares the page as a frame of control pointers around a binder and an embedded grid page. The
 * constructor fills the pointers, AfterCreate brings in texts and values, and from then on changes
 * arrive through NotifyChange, which ends by refreshing the visible rows. The members hold
 * controls only; the loads themselves stay in the current position.
 */
#pragma once
// TfrmEingabeSchieneDirekt: the load page of a position whose channel carries no bracket: the load type,
// design or characteristic loads with the partial factors, the arrangement values of the load type,
// fatigue, fire and seismic options, and the load grid below them.
#include "input/CustomEingabe.h"
#include "ui/kit/Buttons.h"

#include <memory>

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class NumericEdit;
struct ScreenTip;
class ScreenTipController;
class ScreenTipRepository;
} // namespace kit

namespace input {

// Known here by name only. The destructor is therefore defined in the .cpp, where the type is
// complete, as std::unique_ptr needs it for deleting the binder.
class TEingabeBelastungEditoren;
class TfrmZRBSchieneDirektLasten;

class TfrmEingabeSchieneDirekt : public TfrmCustomEingabe {
public:
    explicit TfrmEingabeSchieneDirekt(QWidget* aOwner = nullptr);
    ~TfrmEingabeSchieneDirekt() override;

    // Binds and loads the captions once, so that the page is usable before the first item 1.
    void AfterCreate() override;
    // Can be called repeatedly; it rebinds the existing controls and creates none.
    void InitEditoren() override;
    void LoadHints() override;
    void ControlMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                          int Y) override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void InitValues() override;
    void UpdateVisibilities() override;

    // The page keeps its hold on the grid, so a caller must neither delete the pointer nor use it
    // after the page is gone.
    TfrmZRBSchieneDirektLasten* FormLoads() const { return FFormLoads.get(); }
    // Dereferenced without a test: the binder is made in the constructor's initializer list and
    // released only in the destructor.
    TEingabeBelastungEditoren& Editoren() const { return *FEditoren; }

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup *lgLasttyp = nullptr, *lgSeis_Option_B = nullptr, *lgSeis_Option_C = nullptr,
                     *lgSeis_Option_D = nullptr, *lgBemessungslasten = nullptr, *lgGammaG = nullptr,
                     *lgGammaQ = nullptr, *lgGammaFfat = nullptr, *lgLastabstand = nullptr,
                     *lgAnzahlLasten = nullptr, *lgVerschiebebereich = nullptr,
                     *lgDynamischeBelastung = nullptr, *lgLastwechselzahl = nullptr,
                     *lgLastschwingbreite = nullptr, *lgBrandbelastung = nullptr,
                     *lgFeuerwiderstandsdauer = nullptr, *lgBeflammungsrichtung = nullptr;
    // In the names, 1 marks the text caption of a row and 3 the symbol beside its edit.
    // liVerschiebebereich3 is switched on its own, apart from its row.
    kit::LayoutItem *liLasttyp = nullptr, *liGammaG1 = nullptr, *liGammaG3 = nullptr, *liGammaQ1 = nullptr,
                    *liGammaQ3 = nullptr, *liGammaFfat1 = nullptr, *liGammaFfat3 = nullptr,
                    *liLastabstand1 = nullptr, *liLastabstand3 = nullptr, *liAnzahlLasten1 = nullptr,
                    *liAnzahlLasten3 = nullptr, *liVerschiebebereich = nullptr,
                    *liVerschiebebereich3 = nullptr, *liLastwechselzahl1 = nullptr,
                    *liLastwechselzahl3 = nullptr, *liLastschwingbreite1 = nullptr,
                    *liLastschwingbreite3 = nullptr, *liFeuerwiderstandsdauer1 = nullptr,
                    *liBeflammungsrichtung1 = nullptr, *liLoads = nullptr;
    kit::ListCombo *cbLasttyp = nullptr, *cbFeuerwiderstandsdauer = nullptr, *cbBeflammungsrichtung = nullptr;
    kit::RadioButton *rbOptionB = nullptr, *rbOptionC = nullptr, *rbOptionD = nullptr;
    kit::CheckBox *chkBemessungslasten = nullptr, *chkVerschiebebereich = nullptr,
                  *chkDynamischeBelastung = nullptr, *chkBrandbelastung = nullptr;
    kit::NumericEdit *edtGammaG = nullptr, *edtGammaQ = nullptr, *edtGammaFfat = nullptr,
                     *edtLastabstand = nullptr, *edtAnzahlLasten = nullptr, *edtToleranzfeld = nullptr,
                     *edtLastwechselzahl = nullptr, *edtLastschwingbreite = nullptr;
    // The stp pointers below come from this repository's add, so it has to live as long as they
    // are used.
    std::unique_ptr<kit::ScreenTipRepository> strMain;
    kit::ScreenTipController* hscMain = nullptr;
    kit::ScreenTip *stpDynamik = nullptr, *stpVerschiebebereich = nullptr, *stpx = nullptr;

private:
    void DrawingRefresh();
    void SetDynamikCaption();

    // The destructor resets the binder and then the grid explicitly; the order of these two
    // declarations alone would release them the other way round.
    std::unique_ptr<TEingabeBelastungEditoren> FEditoren;
    TPagePtr<TfrmZRBSchieneDirektLasten> FFormLoads;
};

} // namespace input
