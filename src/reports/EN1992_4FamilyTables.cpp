// The fills the AS 5216 and EN 1992-4 modules write alike: tender texts, part list, overall result, bracket
// rows and the captions of the load tables, in the action notation of the module's profile.
#include "reports/BracketRows.h"
#include "reports/DataModulReportEN1992_4Family.h"

// ---- tender texts, part list, overall result

void TDataModulReportEN1992_4Family::FillAusschreibungstexte() {
    FillProjectTenderTexts(1269);
}

void TDataModulReportEN1992_4Family::FillStueckliste() {
    FillProjectPartList(1374);
}

void TDataModulReportEN1992_4Family::FillGesamtergebnis() {
    AddGesamtergebnisZeile();
    AddBetondruckZeile();
}

// ---- bracket rows: the values as their display texts, the load captions with the index "cb"

BracketStyle TDataModulReportEN1992_4Family::BracketStyleOf() const {
    return ActionBracketStyle(Profile(), QStringLiteral("cb"));
}

void TDataModulReportEN1992_4Family::FillBracketEingabe() {
    FillBracketRows(BracketStyleOf());
}

void TDataModulReportEN1992_4Family::FillBracketEingabeKurz() {
    FillBracketRowsKurz(BracketStyleOf());
}

void TDataModulReportEN1992_4Family::FillBracketLasten() {
    FillBracketLoadSection(BracketStyleOf());
}

// ---- load tables

void TDataModulReportEN1992_4Family::FillLasten() {
    FillLastpunkte(Profile());
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchungAnker() {
    FillDynamischeAnkerCaptions(Profile());
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchungLasten() {
    FillDynamischeLastenCaptions(Profile());
}
