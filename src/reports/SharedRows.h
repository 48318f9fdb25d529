#pragma once
// Choices shared by the report families.
#include <cstdint>
#include <vector>

class TDBRail;
class TDBScrew;
class TNachweis;
class TZRBPosition;

// Which side's rebar-tail checks a report shows: the design load's (its steel and bond records) or the
// anchor's. The anchor side wins only when one of its records was performed and its larger utilisation
// exceeds the design load's (a NaN counts as the larger); equal maxima stay with the design load. Without
// a performed record of the design load (or without a governing design load: null records) the anchor side
// is the only candidate.
enum class RebarTailSide { None, Anchor, Load };
RebarTailSide ChooseRebarTailSide(const TNachweis* aAnchorSteel, const TNachweis* aAnchorBond,
                                  const TNachweis* aLoadSteel, const TNachweis* aLoadBond);
// The installation notes of a summary, as text ids in their order: the bracket's load introduction (1633),
// the stainless bolt in a galvanised channel (1634), the shims of a stand-off mounting that the nut and plate
// do not fill (1635), the shim under a bracket with stand-off mounting or slotted holes (20001230).
std::vector<int32_t> InstallationNoteIds(const TZRBPosition& aPosition, const TDBRail& aRail,
                                         const TDBScrew* aScrew);
