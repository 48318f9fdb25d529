/*
 * Looks the position up afresh on each call, without caching it.
 */
#include "reports/preview/PicturePosition.h"

#include "model/ZRBDataModule.h"

const TZRBPosition* CurrentPicturePosition() {
    return dmZRB ? dmZRB->CurrentPosition() : nullptr;
}
