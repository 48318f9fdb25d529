#pragma once
// For the result sources only: copying one group of fields of an interaction result record
// (TInteraktionResultEU, ...EN1992_4, ...US) from another record of the same class.

// Copies the named fields, in the order given.
template <class R, class... F> void CopyFields(const R& aFrom, R& aTo, F R::*... aFields) {
    ((aTo.*aFields = aFrom.*aFields), ...);
}

template <class R> void CopySteelGroup(const R& aFrom, R& aTo) {
    CopyFields(aFrom, aTo, &R::betaNAnchorStahl, &R::betaVxAnchorStahl, &R::betaVyAnchorStahl,
               &R::alphaAnchorStahl, &R::ValueAnchorStahl, &R::NachweisFormatStahl);
}

// The anchor concrete and steel groups.
template <class R> void CopyAnchorGroups(const R& aFrom, R& aTo) {
    CopyFields(aFrom, aTo, &R::betaNAnchorBeton, &R::betaVyAnchorBeton, &R::betaVxAnchorBeton,
               &R::alphaAnchorBeton, &R::ValueAnchorBeton, &R::NachweisFormatBeton);
    CopySteelGroup(aFrom, aTo);
}

template <class R> void CopyRailGroup(const R& aFrom, R& aTo) {
    CopyFields(aFrom, aTo, &R::betaNLoadRail, &R::betaVxLoadRail, &R::betaVyLoadRail, &R::alphaLoadRail,
               &R::ValueLoadRail, &R::NachweisFormatRail);
}

// The channel flexure group of the North-American record.
template <class R> void CopyFlextureGroup(const R& aFrom, R& aTo) {
    CopyFields(aFrom, aTo, &R::betaMFlextureRail, &R::betaVxFlextureRail, &R::betaVyFlextureRail,
               &R::alphaFlextureRail, &R::ValueFlextureRail, &R::NachweisFlextureRail,
               &R::NachweisFormatFlextureRail);
}

template <class R> void CopyScrewGroup(const R& aFrom, R& aTo) {
    CopyFields(aFrom, aTo, &R::betaNLoadScrew, &R::betaVLoadScrew, &R::alphaLoadScrew, &R::ValueLoadScrew,
               &R::NachweisFormatScrew);
}
