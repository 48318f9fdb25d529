#pragma once
// The bracket geometry pages, one per bracket kind: overhangs, height, width, position on the channel,
// pressure strip or strap distance, bolt spacing and count (or the bolt grid of the general and two-rail
// brackets), the displacement range; the defaults a new bracket position gets.
#include "input/BracketPage.h"

#include <memory>

namespace kit {
class ImageCombo;
class ImageList;
} // namespace kit

namespace input {

class TfrmZRBGeneralBracketSchrauben;

class TfrmCustomEingabeBracket : public TfrmCustomBracketPage {
public:
    ~TfrmCustomEingabeBracket() override;

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void InitValues() override;
    void UpdateVisibilities() override;

    TBracketKind Kind() const { return FKind; }
    // The embedded bolt grid of the general and two-rail pages; null on the others.
    TfrmZRBGeneralBracketSchrauben* FormScrews() const { return FFormScrews.get(); }

    // The controls; those the page's kind has not stay null.
    kit::NumericEdit *edtUeberstandHinten = nullptr, *edtUeberstandVorn = nullptr,
                     *edtUeberstandOben = nullptr, *edtUeberstandUnten = nullptr, *edtHoehe = nullptr,
                     *edtBreite = nullptr, *edtPositionLinks = nullptr, *edtAbstandLaschen = nullptr,
                     *edtDruckleisteBreite = nullptr, *edtDruckleisteAbstand = nullptr,
                     *edtSchraubenabstand = nullptr, *edtSchraubenanzahl = nullptr,
                     *edtVerschiebebereich = nullptr;
    kit::CheckBox *chkDruckleiste = nullptr, *chkVerschiebebereich = nullptr;
    kit::ImageCombo* icbLangloch = nullptr;
    kit::LayoutItem *liVerschiebebereich3 = nullptr, *liScrews = nullptr;
    kit::LayoutGroup *lgDruckleisteBreite = nullptr, *lgDruckleisteAbstand = nullptr;

protected:
    TfrmCustomEingabeBracket(QWidget* aOwner, TBracketKind aKind);

private:
    void BuildTopOfSlab();
    void BuildFrontFace();
    void BuildGeneral();
    void AddDisplacementRow(int aTextId);
    void UpdateDrawing(TGrafikUpdateAction aZoom = uaZoomBracket);

    TBracketKind FKind;
    std::unique_ptr<kit::ImageList> il32;
    TPagePtr<TfrmZRBGeneralBracketSchrauben> FFormScrews;
};

class TfrmEingabeTopOfSlabBracket : public TfrmCustomEingabeBracket {
public:
    explicit TfrmEingabeTopOfSlabBracket(QWidget* aOwner = nullptr);
};

class TfrmEingabeFrontFaceBracket : public TfrmCustomEingabeBracket {
public:
    explicit TfrmEingabeFrontFaceBracket(QWidget* aOwner = nullptr);
};

class TfrmEingabeGeneralBracket : public TfrmCustomEingabeBracket {
public:
    explicit TfrmEingabeGeneralBracket(QWidget* aOwner = nullptr);
};

class TfrmEingabeTwoRailBracket : public TfrmCustomEingabeBracket {
public:
    explicit TfrmEingabeTwoRailBracket(QWidget* aOwner = nullptr);
};

// The slotted-hole layouts of a bracket plate, drawn by us: 0 round holes, 1 four slots along the channel
// (llt4a), 2 four slots across it (llt4b).
QPixmap SlottedHolePicture(int aIndex);

} // namespace input
