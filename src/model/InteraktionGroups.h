#pragma once
// For the result sources only: copying one group of fields of an interaction result record
// (TInteraktionResultEU, ...EN1992_4, ...US) from another record of the same class.

template <class R> void CopySteelGroup(const R& aFrom, R& aTo) {
    aTo.betaNAnchorStahl = aFrom.betaNAnchorStahl;
    aTo.betaVxAnchorStahl = aFrom.betaVxAnchorStahl;
    aTo.betaVyAnchorStahl = aFrom.betaVyAnchorStahl;
    aTo.alphaAnchorStahl = aFrom.alphaAnchorStahl;
    aTo.ValueAnchorStahl = aFrom.ValueAnchorStahl;
    aTo.NachweisFormatStahl = aFrom.NachweisFormatStahl;
}

// The anchor concrete and steel groups.
template <class R> void CopyAnchorGroups(const R& aFrom, R& aTo) {
    aTo.betaNAnchorBeton = aFrom.betaNAnchorBeton;
    aTo.betaVyAnchorBeton = aFrom.betaVyAnchorBeton;
    aTo.betaVxAnchorBeton = aFrom.betaVxAnchorBeton;
    aTo.alphaAnchorBeton = aFrom.alphaAnchorBeton;
    aTo.ValueAnchorBeton = aFrom.ValueAnchorBeton;
    aTo.NachweisFormatBeton = aFrom.NachweisFormatBeton;
    CopySteelGroup(aFrom, aTo);
}

template <class R> void CopyRailGroup(const R& aFrom, R& aTo) {
    aTo.betaNLoadRail = aFrom.betaNLoadRail;
    aTo.betaVxLoadRail = aFrom.betaVxLoadRail;
    aTo.betaVyLoadRail = aFrom.betaVyLoadRail;
    aTo.alphaLoadRail = aFrom.alphaLoadRail;
    aTo.ValueLoadRail = aFrom.ValueLoadRail;
    aTo.NachweisFormatRail = aFrom.NachweisFormatRail;
}

template <class R> void CopyScrewGroup(const R& aFrom, R& aTo) {
    aTo.betaNLoadScrew = aFrom.betaNLoadScrew;
    aTo.betaVLoadScrew = aFrom.betaVLoadScrew;
    aTo.alphaLoadScrew = aFrom.alphaLoadScrew;
    aTo.ValueLoadScrew = aFrom.ValueLoadScrew;
    aTo.NachweisFormatScrew = aFrom.NachweisFormatScrew;
}
