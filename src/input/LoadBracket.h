#pragma once
// The bracket load pages: one load set on the bracket (normal force, two shear forces, on the general
// bracket three moments) as design values, the load distances, the fire exposure and the seismic design
// option; the load defaults a new bracket position gets. The general page serves the two-rail bracket too.
#include "input/BracketPage.h"

namespace kit {
class ListCombo;
}

namespace input {

class TfrmCustomLoadBracket : public TfrmCustomBracketPage {
public:
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void InitValues() override;
    void UpdateVisibilities() override;
    // The formula symbols of the load rows by the design code and the seismic category.
    void UpdateLoadSymbols();

    TBracketKind Kind() const { return FKind; }

    // The controls; those the page's kind has not stay null.
    kit::CheckBox *chkBemessungslasten = nullptr, *chkBrandbelastung = nullptr;
    kit::ListCombo *cbFeuerwiderstandsdauer = nullptr, *cbBeflammungsrichtung = nullptr;
    kit::RadioButton *rbOptionB = nullptr, *rbOptionC = nullptr, *rbOptionD = nullptr;
    kit::NumericEdit *edtBeiwertYg = nullptr, *edtBeiwertYq = nullptr, *edtLastabstandLinks = nullptr,
                     *edtLastabstandUnten = nullptr, *edtLastabstandOben = nullptr,
                     *edtLastabstandVorn = nullptr, *edtNormalkraft = nullptr, *edtQuerkraftVzd = nullptr,
                     *edtQuerkraftVyd = nullptr, *edtTorsionsmoment = nullptr, *edtBiegemomentY = nullptr,
                     *edtBiegemomentZ = nullptr, *edtNormalkraftNg = nullptr, *edtNormalkraftNq = nullptr,
                     *edtQuerkraftVzg = nullptr, *edtQuerkraftVzq = nullptr, *edtQuerkraftVyg = nullptr,
                     *edtQuerkraftVyq = nullptr, *edtTorsionsmomentMxg = nullptr,
                     *edtTorsionsmomentMxq = nullptr, *edtBiegemomentMyg = nullptr,
                     *edtBiegemomentMyq = nullptr, *edtBiegemomentMzg = nullptr, *edtBiegemomentMzq = nullptr;
    kit::LayoutGroup *lgSeis_Option_B = nullptr, *lgSeis_Option_C = nullptr, *lgSeis_Option_D = nullptr,
                     *lgBeiwertYg = nullptr, *lgBeiwertYq = nullptr, *lgBemessungslasten = nullptr,
                     *lgLasten = nullptr, *lgLasten2 = nullptr, *lgBrandbelastung = nullptr,
                     *lgFeuerwiderstand = nullptr;

protected:
    TfrmCustomLoadBracket(QWidget* aOwner, TBracketKind aKind);

private:
    // The edits with their item ids, in binding order.
    std::vector<std::pair<kit::NumericEdit*, int>> BoundEdits() const;
    void BindSeismicOptions();
    void UpdateDrawing();

    TBracketKind FKind;
};

class TfrmLoadTopOfSlabBracket : public TfrmCustomLoadBracket {
public:
    explicit TfrmLoadTopOfSlabBracket(QWidget* aOwner = nullptr);
};

class TfrmLoadFrontFaceBracket : public TfrmCustomLoadBracket {
public:
    explicit TfrmLoadFrontFaceBracket(QWidget* aOwner = nullptr);
};

class TfrmLoadGeneralBracket : public TfrmCustomLoadBracket {
public:
    explicit TfrmLoadGeneralBracket(QWidget* aOwner = nullptr);
};

} // namespace input
