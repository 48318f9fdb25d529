#pragma once
// Choices shared by the report families.
class TNachweis;

// Which side's rebar-tail checks a report shows: the design load's (its steel and bond records) or the
// anchor's. The anchor side wins only when one of its records was performed and its larger utilisation
// exceeds the design load's (a NaN counts as the larger); equal maxima stay with the design load. Without
// a performed record of the design load (or without a governing design load: null records) the anchor side
// is the only candidate.
enum class RebarTailSide { None, Anchor, Load };
RebarTailSide ChooseRebarTailSide(const TNachweis* aAnchorSteel, const TNachweis* aAnchorBond,
                                  const TNachweis* aLoadSteel, const TNachweis* aLoadBond);
