#include "reports/DataModulReportEN1992_4Family.h"

#include "foundation/GetResources.h"
#include "foundation/ZeltorRecords.h"
#include "reports/BoltShearChecks.h"
#include "reports/ConcreteTensionChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ShearSteelChecks.h"
#include "reports/TensionSteelChecks.h"

CheckContext TDataModulReportEN1992_4Family::Context() const {
    return CurrentCheckContext(Profile(), FRail);
}

void TDataModulReportEN1992_4Family::NachweisAnkerN(const QString& aSuffix,
                                                    const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(AnchorSteelTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungN(const QString& aSuffix,
                                                         const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConnectionTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisLippeN(const QString& aSuffix,
                                                    const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(LipTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisSchienenbiegung(const QString& aSuffix,
                                                             const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ChannelFlexureCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisBetonausbruchN(const QString& aSuffix,
                                                            const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConeTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisRebarTailN(const QString& aSuffix,
                                                        const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(RebarAnchorageCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisAnkerVx(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisAnkerVy(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungVx(const QString& aSuffix,
                                                          const TCustomAnchorLoadEN1992_4* aRecord,
                                                          const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(
            ConnectionShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungVy(const QString& aSuffix,
                                                          const TCustomAnchorLoadEN1992_4* aRecord,
                                                          const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(
            ConnectionShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisLippeVx(const QString& aSuffix,
                                                     const TCustomDesignLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisLoadRail),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisLippeVy(const QString& aSuffix,
                                                     const TCustomDesignLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisLoadRail),
                 aSuffix);
}

void TDataModulReportEN1992_4Family::NachweisBiegungQEVy(const QString& aSuffix,
                                                         const TCustomDesignLoadEN1992_4* aRecord) {
    const CheckContext context = Context();
    if (!aRecord || !IsQEVBracketPosition(context)) return;
    AddCheck(QEVFlexureCheck(context, *aRecord), aSuffix + QStringLiteral(", ") + GetResText(20000191));
}
