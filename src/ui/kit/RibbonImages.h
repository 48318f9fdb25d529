#pragma once
// The ribbon's pictures (pictures of ours): the command glyphs at fixed indexes, small (16) and large (32),
// and the language list: one tile per user-interface language, in the order of the program's languages
// (German, English (GB), French, Italian, Polish, Czech, Chinese, German (CH), English (US), Danish, Dutch,
// Spanish, French (CH), Italian (CH), Romanian, English (CA), French (CA), German (AT), Chinese (HK),
// English (HK), Finnish, Korean, English (AU), Croatian).
#include "ui/kit/ImageList.h"

namespace kit {

enum RibbonImage : int {
    riNew,
    riOpen,
    riSave,
    riSaveAs,
    riPrint,
    riCalculate,
    riSettings,
    riHelp,
    riExit,
    riDocument,
    riExport,
    riImageCount
};

const ImageList& ribbonImages16();
const ImageList& ribbonImages32();
const ImageList& languageImages();

} // namespace kit
