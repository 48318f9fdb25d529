#pragma once
// The fills of the North-American modules over the rig of FamilyFillRig.h: each module with the channel,
// bolt, position and display units of its code, and a North-American governing load position.
#include "FamilyFillRig.h"

#include "foundation/DisplayUnits.h"
#include "model/ParameterNachweisUS.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"

template <class Module> class NAFillRig : public FillRig<Module> {
public:
    using Module::FillZusammenfassung;

    void setAllOK(bool aValue) { this->FAllOK = aValue; }
    const TPipeArray& summary() const { return this->FZusFassungArray; }
    QString memo() const {
        return this->ppReportMain().template find<report::Memo>(QStringLiteral("ppMemoZusammenfassung")).text;
    }
};
using USiRig = NAFillRig<TDataModulReport_USi>;
using USmRig = NAFillRig<TDataModulReport_USm>;
using CARig = NAFillRig<TDataModulReport_CA>;

inline LengthRecord inch(double aValue) {
    return {aValue, lu_in};
}
inline XLengthRecord xinch(double aValue) {
    return {aValue, OwnCustomUnits::lu_in};
}

// A North-American load position whose maximum utilisation is fixed (and whose anchors' reinforcement flags
// stay as the test sets them).
class FixedLaststellungUS : public TLaststellungUS {
public:
    double u = 0;
    double GetMaxAuslastung(bool) const override { return u; }
};

class NorthAmericanFillTest : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        position->Material().FBetonguete = bgPsi4000;
        code(pmUSA_imperial);
    }
    void TearDown() override {
        ApplyProductModeDisplayUnits(pmEurope);
        FamilyFillTest::TearDown();
    }
    void code(TProductMode aMode) {
        position->SetProductMode(aMode);
        use(aMode);
        rail->SetProductMode(aMode);
        screw->SetProductMode(aMode);
        ApplyProductModeDisplayUnits(aMode);
    }
    // A module of aMode's code, prepared, whose governing load position is usLS.
    template <class Rig> std::unique_ptr<Rig> rig(TProductMode aMode) {
        code(aMode);
        auto r = std::make_unique<Rig>();
        r->prepare();
        r->result().LS = &usLS;
        r->result().Result = candidate;
        return r;
    }
    // aRead of a module of each code after aFill: USi, USm, CA.
    template <class Fill, class Read> std::array<QStringList, 3> each(Fill aFill, Read aRead) {
        auto i = rig<USiRig>(pmUSA_imperial);
        aFill(*i);
        auto m = rig<USmRig>(pmUSA_metric);
        aFill(*m);
        auto c = rig<CARig>(pmCanada);
        aFill(*c);
        std::array<QStringList, 3> out{aRead(*i), aRead(*m), aRead(*c)};
        code(pmUSA_imperial);
        return out;
    }

    FixedLaststellungUS usLS;
};
