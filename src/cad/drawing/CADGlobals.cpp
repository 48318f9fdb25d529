/*
 * Sets up a document's header values and hands out drawing handles from a text seed. Initialize
 * uses the scale setters, so a changed scale also discards the document's line-type patterns. The
 * seed must be set before the dimension style draws its handle from it.
 */
#include "cad/drawing/CADGlobals.h"

#include "cad/drawing/CADDimStyle.h"
#include "cad/drawing/CADDocument.h"

TCAD_Globals::TCAD_Globals(TCAD_Document* doc)
    : FDocument(doc), FDimstyle(std::make_unique<TCAD_DimStyle>(QStringLiteral("Standard"), nullptr)) {}

TCAD_Globals::~TCAD_Globals() = default;

void TCAD_Globals::Initialize() {
    Handling = 1;
    OSMode = 0;
    Fillmode = 1;
    Handseed = QStringLiteral("01");
    SetLTScale(1.0);
    TextSize = 3.5;
    SetPSLTScale(1);
    AcadVer.clear();
    TCAD_DimStyle& style = *FDimstyle;
    style.SetDimStyle_Handle(IncHandseed());
    style.FillWithDefault();
    style.SetDimStyle_Name(QStringLiteral("Standard"));
    style.SetDIMTDEC(4);
}

QString TCAD_Globals::IncHandseed() {
    const QString current = Handseed;
    // Sixteen hexadecimal digits are the most that 64 bits hold.
    const bool hexadecimal = !current.isEmpty() && current.size() <= 16 &&
                             std::all_of(current.begin(), current.end(), [](QChar c) {
                                 return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                        (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                        (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
                             });
    if (hexadecimal) {
        bool ok = false;
        const quint64 seed = current.toULongLong(&ok, 16);
        // The caller gets the old text, the next number is stored: after "01" is handed out the
        // seed is "2", after "FF" it is "100".
        if (ok) Handseed = QString::number(seed + 1, 16).toUpper();
    }
    return current;
}

void TCAD_Globals::SetDimstyle(const TCAD_DimStyle& value) {
    if (&value != FDimstyle.get()) FDimstyle->assign(value);
}

void TCAD_Globals::SetLTScale(double x) {
    if (x == FLTScale) return;
    ClearAllLtypeELists_Document(FDocument);
    FLTScale = x == 0 ? 1.0 : x;
}

void TCAD_Globals::SetPSLTScale(std::int16_t value) {
    if (value == FPSLTScale) return;
    FPSLTScale = value;
    ClearAllLtypeELists_Document(FDocument);
}
