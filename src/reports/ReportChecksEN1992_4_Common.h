#pragma once
// Helpers of the EN 1992-4 check builders (ReportChecksEN1992_4_*.cpp): the current position's fire class
// and concrete, the record selector of a check and the utilisation line.
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReportBase.h"

#include <memory>

namespace en1992_4_checks {

// The titles of the pull-out and pry-out checks.
constexpr int32_t kPullOutTitle = 1342;
constexpr int32_t kPryoutTitle = 20000034;

inline TFeuerwiderstandsdauer fireClass() {
    const TZRBPosition* p = ReportedPosition();
    return p ? p->Loads().FFeuerwiderstandsdauer : fwdNone;
}
inline bool isFire() {
    return fireClass() != fwdNone;
}
// Normal-weight concrete (true without a position).
inline bool isNormalConcrete() {
    const TZRBPosition* p = ReportedPosition();
    return !p || p->Material().IsNormalBeton();
}
inline double lambda() {
    const TZRBPosition* p = ReportedPosition();
    return p ? p->Material().Lambda(p->GetProductMode()) : 1.0;
}
// The fire factor of the pull-out resistance: 0.2 at R120, 0.25 in the other fire classes.
inline double pullOutFireFactor() {
    return fireClass() == fwdR120 ? 0.2 : 0.25;
}
// The channel position is the bracket on two channels.
inline bool isTwoRails() {
    const TZRBPosition* p = ReportedPosition();
    return p && p->Geometry().FChannelPosition == cpTwoRailsBracket;
}
// ",fi" under fire, else nothing.
inline QString fi() {
    return isFire() ? QStringLiteral(",fi") : QString();
}

template <class C> std::function<const TNachweis*()> recordOf(const C* aRecord) {
    return [aRecord]() -> const TNachweis* { return aRecord; };
}

// The utilisation line: aSymbol, aPattern with FEta / 100, and the verdict on FEta.
inline FormulaLine betaLine(const QString& aSymbol, const QString& aPattern) {
    return {aSymbol, aPattern, [](const TNachweis& c) { return ReportValues{c.FEta / 100}; }, true, {}};
}

// A line of values of the record C, and a line of text alone.
template <class C, class F>
FormulaLine valueLine(const QString& aSymbol, const QString& aPattern, F aValues) {
    return {aSymbol, aPattern, FormulaValues<C>(aValues), false, {}};
}
inline FormulaLine textLine(const QString& aSymbol, const QString& aPattern) {
    return {aSymbol, aPattern, {}, false, {}};
}

} // namespace en1992_4_checks
