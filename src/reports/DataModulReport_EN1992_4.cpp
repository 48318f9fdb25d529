#include "reports/DataModulReport_EN1992_4.h"

#include "reports/GoverningChecks.h"
#include "reports/ReportProfile.h"

const ReportProfile& TDataModulReport_EN1992_4::Profile() const {
    return ProfileEN1992_4();
}

void TDataModulReport_EN1992_4::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}

void TDataModulReport_EN1992_4::FillDynamischeBeanspruchung() {}
void TDataModulReport_EN1992_4::FillDynamischeBeanspruchungKurz() {}

// The national input data land with their issue; until then they write the input data of the base module.
void TDataModulReport_EN1992_4_D::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
void TDataModulReport_EN1992_4_CH::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
void TDataModulReport_EN1992_4_UK::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
