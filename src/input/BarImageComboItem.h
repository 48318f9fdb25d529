#pragma once
// The image-combo bar item of the ribbon as a TBarImageComboItem: an adapter that lives as a child of the
// kit's bar edit item and turns its signals into the interface's events.
#include "input/ImageComboBoxProxy.h"

namespace kit {
class BarEditItem;
}

namespace input {

// The adapter of an image-combo bar edit item (created on first use, freed with the item); null for any
// other object.
TBarImageComboItem* BarImageComboItemOf(QObject* aComponent);

} // namespace input
