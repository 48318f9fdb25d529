#pragma once
// The position the report pictures draw: dmZRB's current one. Model-side, behind a header without model types
// (the drawing views' headers and the design model's cannot share a translation unit).
class TZRBPosition;

// Null without dmZRB or without a current position.
const TZRBPosition* CurrentPicturePosition();
