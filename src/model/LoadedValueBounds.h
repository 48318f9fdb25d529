#pragma once
// The bounds of values read from outside (project files, legacy project files, the Revit exchange), kept
// before anything uses them: the quantity, the user's anchor count, the channel length within the catalog's
// lengths of the design code, thicknesses and edge distances that are not negative, at most as many loads
// and bracket bolts as the drawing can label, the length of every text, and finite numbers wherever a
// number drives a count or a size. A value outside them raises EProjectFileError naming the position and
// the field. The number of positions is not bounded here.
#include "foundation/CommonTypeDefs.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TProject;
class TZRBPosition;

namespace loadbounds {

inline constexpr qsizetype kMaxTextLength = 64 * 1024; // UTF-16 units of one text field
inline constexpr int32_t kMinUserAnchors = 2;
inline constexpr int32_t kMaxUserAnchors = 100;
inline constexpr int32_t kMaxRegularLoads = 100;
inline constexpr int32_t kMinQuantity = 0; // the position grid's minimum; new positions start at 0
// Loads of a position and bolts of a bracket: as many as the drawing has labels for.
inline constexpr qsizetype kMaxDrawnItems = 500;

// The smallest minimum and the largest maximum length of the catalog's channels for a design code, in the
// code's catalog unit (inches for pmUSA_imperial, millimetres otherwise); nothing when no catalog is loaded.
struct TLengthRange {
    double min = 0;
    double max = 0;
};
using TChannelLengthRange = std::function<std::optional<TLengthRange>(TProductMode aProductMode)>;
// Installed by the program start over the loaded catalog; without one the channel length is only checked
// to be finite.
void InstallChannelLengthRange(TChannelLengthRange aRange);

// Raises when aText is longer than kMaxTextLength; aField names it in the message.
void CheckText(const QString& aText, const QString& aField);
// The project's header texts.
void CheckProjectHeader(const TProject& aProject);
// Every record of a read position; aIndex (from 0) names the position in the message.
void CheckPosition(const TZRBPosition& aPosition, int aIndex);

} // namespace loadbounds
