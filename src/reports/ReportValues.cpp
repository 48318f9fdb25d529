#include "reports/ReportValues.h"

#include "foundation/NumberText.h"
#include "model/Utilisation.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString nonFiniteText(double aValue) {
    if (std::isnan(aValue)) return QStringLiteral("–");
    return aValue > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
}

// One placeholder "%[index:][-][width][.precision]type" starting at aPattern[aPos] == '%'; aEnd is set past
// it. Without a type letter (or with "*", which the report patterns never use) the placeholder is malformed.
struct Placeholder {
    std::optional<int> index;
    QString spec; // the placeholder without its index
    QChar type;
    std::optional<int> decimals; // of a fixed form ("f", "n"): the precision, 2 when none is given
};
std::optional<Placeholder> parsePlaceholder(const QString& aPattern, int aPos, int& aEnd) {
    int i = aPos + 1;
    Placeholder p;
    int digitsStart = i;
    while (i < aPattern.size() && aPattern[i].isDigit())
        ++i;
    if (i < aPattern.size() && aPattern[i] == u':' && i > digitsStart) {
        p.index = aPattern.mid(digitsStart, i - digitsStart).toInt();
        ++i;
        digitsStart = i;
    } else {
        i = digitsStart;
    }
    QString spec = QStringLiteral("%");
    if (i < aPattern.size() && aPattern[i] == u'-') spec += aPattern[i++];
    while (i < aPattern.size() && aPattern[i].isDigit())
        spec += aPattern[i++];
    std::optional<int> precision;
    if (i < aPattern.size() && aPattern[i] == u'.') {
        spec += aPattern[i++];
        const int precisionStart = i;
        while (i < aPattern.size() && aPattern[i].isDigit())
            spec += aPattern[i++];
        precision = aPattern.mid(precisionStart, i - precisionStart).toInt();
    }
    if (i >= aPattern.size()) return std::nullopt;
    const QChar type = aPattern[i].toLower();
    if (!QStringLiteral("duxfnges").contains(type)) return std::nullopt;
    spec += aPattern[i];
    p.spec = spec;
    p.type = type;
    if (type == u'f' || type == u'n') p.decimals = std::min(precision.value_or(2), 18);
    aEnd = i + 1;
    return p;
}

// A slot the pattern follows with a unit (a blank and a letter: " kN", " mm", " lbs") prints a quantity.
bool unitFollows(const QString& aPattern, int aEnd) {
    return aEnd + 1 < aPattern.size() && aPattern[aEnd] == u' ' && aPattern[aEnd + 1].isLetter();
}

QString formatOne(const Placeholder& aPlaceholder, const ReportValue& aValue, bool aQuantity) {
    const auto& v = aValue.value();
    if (const double* d = std::get_if<double>(&v)) {
        if (QStringLiteral("fnge").contains(aPlaceholder.type) && !std::isfinite(*d))
            return nonFiniteText(*d);
        // A quantity with fixed decimals rounds as the quantity texts of the load tables do, so that a load
        // prints as one figure in the tables and in the check lines.
        if (aQuantity && aPlaceholder.decimals)
            return platform::Format(aPlaceholder.spec, {RoundForNumberText(*d, *aPlaceholder.decimals)});
        return platform::Format(aPlaceholder.spec, {*d});
    }
    if (const int64_t* n = std::get_if<int64_t>(&v))
        return platform::Format(aPlaceholder.spec, {(long long)*n});
    return platform::Format(aPlaceholder.spec, {std::get<QString>(v)});
}

// Throws platform::FormatError when the pattern is malformed or does not match its values.
QString fill(const QString& aPattern, const ReportValues& aValues) {
    QString out;
    size_t next = 0;
    for (int i = 0; i < aPattern.size();) {
        if (aPattern[i] != u'%') {
            out += aPattern[i++];
            continue;
        }
        if (i + 1 < aPattern.size() && aPattern[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        int end = i;
        const auto placeholder = parsePlaceholder(aPattern, i, end);
        if (!placeholder)
            throw platform::FormatError(QStringLiteral("Invalid placeholder in \"%1\"").arg(aPattern));
        if (placeholder->index) next = size_t(*placeholder->index);
        if (next >= aValues.size())
            throw platform::FormatError(QStringLiteral("Too few values for \"%1\"").arg(aPattern));
        out += formatOne(*placeholder, aValues[next++], unitFollows(aPattern, end));
        i = end;
    }
    return out;
}

} // namespace

QString FillPattern(const QString& aPattern, const ReportValues& aValues) {
    return fill(aPattern, aValues);
}

QString FillLanguagePattern(const QString& aPattern, const ReportValues& aValues) {
    try {
        return fill(aPattern, aValues);
    } catch (const platform::FormatError&) {
        // FormatOr logs the mismatch of a pattern that needs values and gives the pattern back as it stands.
        return platform::FormatOr(aPattern, QString(), {});
    }
}

QString FormatNumber(const QString& aSpec, double aValue) {
    return fill(aSpec, {aValue});
}

double RoundTwoDecimals(double aValue) {
    return std::copysign(std::floor(std::fabs(aValue) * 100.0 + 0.5), aValue) / 100.0;
}

double PhiOfGamma(double aGamma) {
    if (aGamma == 0 || std::isnan(aGamma)) return std::nan("");
    return RoundTwoDecimals(1.0 / aGamma);
}

QString ReportUtilisationText(double aUtilisation) {
    return std::isnan(aUtilisation) ? QStringLiteral("– %") : UtilisationText(aUtilisation);
}
