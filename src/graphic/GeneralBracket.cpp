#include "graphic/GeneralBracket.h"

// Bodies follow.

void TGeneralBracket::BuildAnbauteil(const TPositionGrafik&, const TDBRail&, const TGenericDoubleList&,
                                     const TAddPolyFunc&, const TAddCircleFunc&) {}
void TGeneralBracket::BuildAnbauteilErgebnis(const TPositionGrafik&, const TDBRail&,
                                             const TGenericDoubleList&, const TAddPolyFunc&,
                                             const TAddCircleFunc&, const TAddLineFunc&, double) {}
void TGeneralBracket::BuildAnbauteilErgebnis(const TPositionGrafik&, const TDBRail&, const TBracketResult*,
                                             const TAddPolyFunc&, const TAddCircleFunc&, const TAddLineFunc&,
                                             double) const {}
void TGeneralBracket::BuildLasten(const TPositionGrafik&, const TDBRail&, const TGenericDoubleList&,
                                  const TAddPfeilFunc&, const TAddLastToleranz&, const TAddLineFunc&,
                                  const TGetMaszHilfslinie&, const TNewConstruction&,
                                  const TAddRoundArrowFunc&) {}
void TGeneralBracket::BuildMassketten3d(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                        const TGenericDoubleList&, const TAddMassKetteFunc&,
                                        const TAddMassTextFunc&, const TNewConstruction&, bool, TArea&,
                                        const TAddTextFunc&, double, bool, const TGetMassTextHeight&,
                                        const TAddCircleFunc&, const TAddLineFunc&) {}
void TGeneralBracket::BuildMassketten2dOben(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                            const TGenericDoubleList&, const TAddMassKetteFunc&,
                                            const TAddMassTextFunc&, const TNewConstruction&, bool, TArea&,
                                            const TAddTextFunc&, double, bool, const TGetMassTextHeight&,
                                            const TAddCircleFunc&, const TAddLineFunc&) {}
void TGeneralBracket::BuildMassketten2dSeite(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                             const TGenericDoubleList&, const TAddMassKetteFunc&,
                                             const TAddMassTextFunc&, const TNewConstruction&, bool, TArea&,
                                             const TAddTextFunc&, double, bool, const TGetMassTextHeight&,
                                             const TAddCircleFunc&, const TAddLineFunc&) {}
void TGeneralBracketOneRail::BuildMassketten3d(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                               const TGenericDoubleList&, const TAddMassKetteFunc&,
                                               const TAddMassTextFunc&, const TNewConstruction&, bool, TArea&,
                                               const TAddTextFunc&, double, bool, const TGetMassTextHeight&,
                                               const TAddCircleFunc&, const TAddLineFunc&) {}
void TGeneralBracketOneRail::BuildMassketten2dOben(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                                   const TGenericDoubleList&, const TAddMassKetteFunc&,
                                                   const TAddMassTextFunc&, const TNewConstruction&, bool,
                                                   TArea&, const TAddTextFunc&, double, bool,
                                                   const TGetMassTextHeight&, const TAddCircleFunc&,
                                                   const TAddLineFunc&) {}
void TGeneralBracketOneRail::BuildMassketten2dSeite(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                                    const TGenericDoubleList&, const TAddMassKetteFunc&,
                                                    const TAddMassTextFunc&, const TNewConstruction&, bool,
                                                    TArea&, const TAddTextFunc&, double, bool,
                                                    const TGetMassTextHeight&, const TAddCircleFunc&,
                                                    const TAddLineFunc&) {}
void TGeneralBracketTwoRails::BuildAnbauteil(const TPositionGrafik&, const TDBRail&,
                                             const TGenericDoubleList&, const TAddPolyFunc&,
                                             const TAddCircleFunc&, const TAddHatchFunc&, TCAD_Document*,
                                             double) {}
void TGeneralBracketTwoRails::BuildMassketten3d(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                                const TGenericDoubleList&, const TAddMassKetteFunc&,
                                                const TAddMassTextFunc&, const TNewConstruction&, bool,
                                                TArea&, const TAddTextFunc&, double, bool,
                                                const TGetMassTextHeight&, const TAddCircleFunc&,
                                                const TAddLineFunc&) {}
void TGeneralBracketTwoRails::BuildMassketten2dOben(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                                    const TGenericDoubleList&, const TAddMassKetteFunc&,
                                                    const TAddMassTextFunc&, const TNewConstruction&, bool,
                                                    TArea&, const TAddTextFunc&, double, bool,
                                                    const TGetMassTextHeight&, const TAddCircleFunc&,
                                                    const TAddLineFunc&) {}
void TGeneralBracketTwoRails::BuildMassketten2dSeite(const TPositionGrafik&, const TDBRail&, TShowMassketten,
                                                     const TGenericDoubleList&, const TAddMassKetteFunc&,
                                                     const TAddMassTextFunc&, const TNewConstruction&, bool,
                                                     TArea&, const TAddTextFunc&, double, bool,
                                                     const TGetMassTextHeight&, const TAddCircleFunc&,
                                                     const TAddLineFunc&) {}
