#pragma once
// The range of channel lengths a design code admits, over the catalog the data module has loaded: the
// smallest minimum and the largest maximum length of all channels in the code's data (the limits of a typed
// user length), which the program installs as the load bound of the channel length.
#include "foundation/CommonTypeDefs.h"
#include "model/LoadedValueBounds.h"

#include <optional>

// Nothing without a loaded channel list or for a code without channel data (pmEN1992_4).
std::optional<loadbounds::TLengthRange> CatalogChannelLengthRange(TProductMode aProductMode);
