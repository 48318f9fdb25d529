#pragma once
// The drawing header variables of one document (named after the DXF header variables), the handle seed of
// the drawing's handles and the header's standard dimension style.
#include <QString>

#include <cstdint>
#include <memory>

class TCAD_Document;
class TCAD_DimStyle;

class TCAD_Globals {
public:
    // The standard dimension style "Standard" without a table; the values come with Initialize.
    explicit TCAD_Globals(TCAD_Document* doc);
    ~TCAD_Globals();
    TCAD_Globals(const TCAD_Globals&) = delete;
    TCAD_Globals& operator=(const TCAD_Globals&) = delete;

    // The initial values; the fields it does not set keep theirs.
    void Initialize();
    // The current seed; the stored seed moves on by one (upper-case hexadecimal, no leading zeros). A seed
    // that is no hexadecimal number stays as it is.
    QString IncHandseed();

    TCAD_Document* Document() const { return FDocument; }
    TCAD_DimStyle& Dimstyle() const { return *FDimstyle; }
    // Copies the style's variables into the header's own style.
    void SetDimstyle(const TCAD_DimStyle& value);
    double LTScale() const { return FLTScale; }
    // A changed value discards the generated line-type patterns of the document first; 0 is stored as 1.
    void SetLTScale(double x);
    std::int16_t PSLTScale() const { return FPSLTScale; }
    void SetPSLTScale(std::int16_t value);

    QString AcadVer;
    std::int16_t Attmode = 0;
    std::int16_t OSMode = 0;
    std::int16_t Visretain = 0;
    std::int16_t PDMode = 0;
    QString CLayer;
    double TextSize = 0;
    std::int16_t Handling = 0;
    std::int16_t SPLFrame = 0;
    std::int16_t Tilemode = 0;
    std::int16_t QtextMode = 0;
    QString Handseed;
    std::int16_t Fillmode = 0;
    double PDSize = 0;

private:
    TCAD_Document* FDocument;
    std::unique_ptr<TCAD_DimStyle> FDimstyle;
    double FLTScale = 0;
    std::int16_t FPSLTScale = 0;
};
