/*
 * Supplies the EN 1992-4 profile and passes FResult to GetMassgebendeNachweise to set the
 * governing indices.
 */
#include "reports/DataModulReport_EN1992_4.h"

#include "reports/GoverningChecks.h"
#include "reports/ReportProfile.h"

const ReportProfile& TDataModulReport_EN1992_4::Profile() const {
    return ProfileEN1992_4();
}

void TDataModulReport_EN1992_4::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}
