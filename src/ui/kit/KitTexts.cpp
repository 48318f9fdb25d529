/*
 * Keeps one process-wide map from area and default text to a replacement, so the same default text
 * can read differently in two areas; an empty replacement still counts and is returned as empty.
 */
#include "ui/kit/KitTexts.h"

#include <map>
#include <utility>

namespace kit {

namespace {
std::map<std::pair<TextArea, QString>, QString>& replaced() {
    static std::map<std::pair<TextArea, QString>, QString> texts;
    return texts;
}
} // namespace

QString kitText(TextArea area, const QString& defaultText) {
    const auto it = replaced().find({area, defaultText});
    return it == replaced().end() ? defaultText : it->second;
}

void setKitText(TextArea area, const QString& defaultText, const QString& text) {
    replaced()[{area, defaultText}] = text;
}

void resetKitTexts() {
    replaced().clear();
}

} // namespace kit
