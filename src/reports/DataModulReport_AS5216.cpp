#include "reports/DataModulReport_AS5216.h"

#include "reports/GoverningChecks.h"
#include "reports/ReportProfile.h"

const ReportProfile& TDataModulReport_AS5216::Profile() const {
    return ProfileAS5216();
}

void TDataModulReport_AS5216::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}

void TDataModulReport_AS5216::FillAusschreibungstexte() {}
void TDataModulReport_AS5216::FillStueckliste() {}
void TDataModulReport_AS5216::FillAnkerlasten() {}
void TDataModulReport_AS5216::FillBracketEingabe() {}
void TDataModulReport_AS5216::FillBracketEingabeKurz() {}
void TDataModulReport_AS5216::FillBracketLasten() {}
void TDataModulReport_AS5216::FillLasten() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchungAnker() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchungLasten() {}
void TDataModulReport_AS5216::FillEingabedaten() {}
void TDataModulReport_AS5216::FillGesamtergebnis() {}
void TDataModulReport_AS5216::FillNachweise() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchung() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchungKurz() {}
void TDataModulReport_AS5216::FillNachweiseKurz() {}
void TDataModulReport_AS5216::FillZusammenfassung() {}
