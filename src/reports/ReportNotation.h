#pragma once
// The row notation of the check tables: X_{s} lowers s, X^{s} raises it, X^{t}_{s} and X_{s}^{t} stack the
// two, ¶ breaks the line; every other character stands as written. TranslateNotation turns such a text into
// the fragments of TRTF, so that tables and expected rows read as written.
#include <QString>

class TRTF;

QString TranslateNotation(const TRTF& aRTF, const QString& aText);
