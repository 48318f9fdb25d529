#pragma once
// One group of an interaction record (anchor concrete, anchor steel, channel, bolt) as the report rows read
// it, from the record of any family (TInteraktionResultEU, ...EN1992_4, ...US): the same field names.
#include "foundation/ZeltorTypeDefs.h"

struct InteraktionGroup {
    double betaN = 0, betaVy = 0, betaVx = 0, alpha = 0, value = 0; // the bolt's V stands as betaVy
    TNachweisFormat format = nfOhneInteraktion;
};

template <class R> InteraktionGroup BetonGroup(const R& r) {
    return {r.betaNAnchorBeton, r.betaVyAnchorBeton, r.betaVxAnchorBeton,
            r.alphaAnchorBeton, r.ValueAnchorBeton,  r.NachweisFormatBeton};
}
template <class R> InteraktionGroup StahlGroup(const R& r) {
    return {r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
            r.alphaAnchorStahl, r.ValueAnchorStahl,  r.NachweisFormatStahl};
}
template <class R> InteraktionGroup SchieneGroup(const R& r) {
    return {r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail,
            r.alphaLoadRail, r.ValueLoadRail,  r.NachweisFormatRail};
}
template <class R> InteraktionGroup SchraubeGroup(const R& r) {
    return {r.betaNLoadScrew, r.betaVLoadScrew, 0, r.alphaLoadScrew, r.ValueLoadScrew, r.NachweisFormatScrew};
}
