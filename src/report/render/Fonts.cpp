/*
 * Maps the font names of a report to families and builds the QFont that text is measured with.
 * makeFont sends the name through resolveFont, which turns to cjkFamily for the one name whose
 * family depends on what the machine has installed.
 */
#include "report/render/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace report::render {

namespace {

QString cjkFamily() {
    // The search runs once per process and the first installed candidate wins, so the list's order
    // is the order of preference. A font installed later goes unnoticed until a restart.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate :
             {"SimSun", "Noto Sans CJK SC", "Noto Serif CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei",
              "WenQuanYi Micro Hei", "AR PL UMing CN", "AR PL UKai CN", "Droid Sans Fallback"})
            if (installed.contains(QLatin1String(candidate))) return QString::fromLatin1(candidate);
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

} // namespace

ResolvedFont resolveFont(const QString& name) {
    // Names match whatever their case and surrounding spaces: " Arial " is looked up as "arial".
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("metapro-normal")) return {QStringLiteral("Liberation Sans"), false};
    if (key == QLatin1String("metapro-bold")) return {QStringLiteral("Liberation Sans"), true};
    if (key == QLatin1String("simsun")) return {cjkFamily(), false};
    if (key == QLatin1String("arial") || key == QLatin1String("helvetica") || key == QLatin1String("tahoma"))
        return {QStringLiteral("Liberation Sans"), false};
    if (key == QLatin1String("times new roman") || key == QLatin1String("times"))
        return {QStringLiteral("Liberation Serif"), false};
    if (key == QLatin1String("courier new") || key == QLatin1String("courier"))
        return {QStringLiteral("Liberation Mono"), false};
    return {QStringLiteral("DejaVu Sans"), false};
}

QFont makeFont(const QString& name, double sizePt, bool bold, bool italic) {
    const ResolvedFont resolved = resolveFont(name);
    QFont font(resolved.family);
    // A character the face lacks (Liberation Sans has no U+2055) comes from DejaVu Sans, not from whatever
    // fontconfig offers.
    if (resolved.family != QLatin1String("DejaVu Sans"))
        font.setFamilies({resolved.family, QStringLiteral("DejaVu Sans")});
    // Qt refuses a point size of zero or less, so such a size becomes 1 pt.
    font.setPointSizeF(sizePt > 0 ? sizePt : 1.0);
    // Bold may come from the caller or from the name itself.
    font.setBold(bold || resolved.bold);
    font.setItalic(italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    return font;
}

} // namespace report::render
