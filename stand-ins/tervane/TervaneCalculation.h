#pragma once
// The stand-in calculation: reads a position document, fills the candidates it calculates and answers with
// a position document of the same shape. Not a design calculation (see README.md).
#include <QString>

#include <cstdint>

namespace tervane {

// Result codes of the library (0-6 as the program knows them; 8 and 9 are ours: the document does not parse,
// the stand-in cannot distribute the bracket's loads).
constexpr int32_t CodeDone = 0;
constexpr int32_t CodeRailsFileMissing = 1;
constexpr int32_t CodeScrewsFileMissing = 2;
constexpr int32_t CodeRailsLengthFileMissing = 3;
constexpr int32_t CodeRailNotFound = 4;
constexpr int32_t CodeScrewNotFound = 5;
constexpr int32_t CodeRailLengthNotFound = 6;
constexpr int32_t CodeBadDocument = 8;
constexpr int32_t CodeBracketNotDistributed = 9;

// Calculates aInput for result index aResultIndex (-1: every candidate); on CodeDone aOutput holds the
// answer.
int32_t calculate(const QString& aInput, int32_t aResultIndex, QString& aOutput);

} // namespace tervane
