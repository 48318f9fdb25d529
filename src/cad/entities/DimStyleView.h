#pragma once
// What a dimension reads of its dimension style: the DXF dimension variables under their DXF names. The
// drawing's dimension styles implement it; the document hands styles out through DocumentServices.
#include <QString>

#include <cstdint>

// The variables the dimensions read: I 16-bit integer, D double, S text.
#define FASTRION_DIMSTYLE_VIEW_VARIABLES(I, D, S)                                                            \
    D(DIMASZ)                                                                                                \
    I(DIMATFIT)                                                                                              \
    S(DIMBLK) S(DIMBLK1) S(DIMBLK2) I(DIMCLRD) I(DIMCLRE) I(DIMDEC) D(DIMDLE) D(DIMEXE) D(DIMEXO) D(DIMGAP)  \
        I(DIMJUST) S(DIMLDRBLK) S(DIMPOST) I(DIMSAH) D(DIMSCALE) I(DIMSD1) I(DIMSD2) I(DIMSE1) I(DIMSE2)     \
            I(DIMTAD) I(DIMTIX) I(DIMTMOVE) I(DIMTOFL) D(DIMTSZ) D(DIMTVP) D(DIMTXT)

class TCAD_DimStyleView {
public:
    virtual ~TCAD_DimStyleView() = default;
#define FASTRION_DIMSTYLE_VIEW_I_(Name) virtual std::int16_t Name() const = 0;
#define FASTRION_DIMSTYLE_VIEW_D_(Name) virtual double Name() const = 0;
#define FASTRION_DIMSTYLE_VIEW_S_(Name) virtual QString Name() const = 0;
    FASTRION_DIMSTYLE_VIEW_VARIABLES(FASTRION_DIMSTYLE_VIEW_I_, FASTRION_DIMSTYLE_VIEW_D_,
                                     FASTRION_DIMSTYLE_VIEW_S_)
#undef FASTRION_DIMSTYLE_VIEW_I_
#undef FASTRION_DIMSTYLE_VIEW_D_
#undef FASTRION_DIMSTYLE_VIEW_S_
};
