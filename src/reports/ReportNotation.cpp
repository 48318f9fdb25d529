/*
 * Translates the row notation in one pass from left to right, copying plain characters and handing
 * braced groups to TRTF. A group directly followed by one of the other marker becomes a stacked
 * pair, and their order in the text picks SubSuper or SuperSub.
 */
#include "reports/ReportNotation.h"

#include "reports/RTF.h"

namespace {

// The braced group opening at aText[aPos] ("_{" or "^{"); aEnd is set past its "}". False when none opens.
bool group(const QString& aText, int aPos, QChar aMarker, QString& aContent, int& aEnd) {
    if (aPos + 1 >= aText.size() || aText[aPos] != aMarker || aText[aPos + 1] != u'{') return false;
    // The first "}" closes the group, so groups do not nest.
    const int close = aText.indexOf(u'}', aPos + 2);
    if (close < 0) return false;
    aContent = aText.mid(aPos + 2, close - aPos - 2);
    aEnd = close + 1;
    return true;
}

} // namespace

QString TranslateNotation(const TRTF& aRTF, const QString& aText) {
    QString out;
    for (int i = 0; i < aText.size();) {
        QString first, second;
        int end = i, end2 = i;
        if (aText[i] == QChar(0x00B6)) {
            out += aRTF.LineBreak();
            ++i;
        } else if (group(aText, i, u'_', first, end)) {
            // In "N_{Ed}^{a}" the first group ends at 6, exactly where the "^" group must open to
            // be stacked.
            if (group(aText, end, u'^', second, end2)) {
                out += aRTF.SubSuper(first, second);
                end = end2;
            } else {
                out += aRTF.Sub(first);
            }
            i = end;
        } else if (group(aText, i, u'^', first, end)) {
            if (group(aText, end, u'_', second, end2)) {
                out += aRTF.SuperSub(first, second);
                end = end2;
            } else {
                out += aRTF.Super(first);
            }
            i = end;
        } else {
            // A marker without a complete group also ends up here and is printed as it stands.
            out += aText[i++];
        }
    }
    return out;
}
