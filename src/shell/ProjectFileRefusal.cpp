/*
 * Builds user messages out of language-library texts, each with a Danish text built in beside its
 * number. A load fault is split into two questions, where it happened and what is wrong, answered
 * by separate helpers and joined under a general heading and the file's path. Nothing is kept
 * between calls, so the result depends on the arguments and the language library alone.
 */
#include "shell/ProjectFileRefusal.h"

#include "foundation/GetResources.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"

#include <QDir>

namespace shell {
namespace {

using Kind = TProjectFileFault::TKind;

// A text of the language library filled with its arguments; aDefault is the same text built in.
QString text(int32_t aID, const char* aDefault, platform::FormatArgs aArgs = {}) {
    const QString builtIn = QString::fromUtf8(aDefault);
    return platform::FormatOr(GetResText(aID, builtIn), builtIn, aArgs);
}

// Where in the file: the position and the field, or the field of the project itself.
QString where(const TProjectFileFault& f) {
    // A Position of 0 or less means that none is known, and then the field name alone decides.
    if (f.Position > 0) return text(20090110, "Position %d, felt %s:", {f.Position, f.Field});
    if (!f.Field.isEmpty()) return text(20090111, "Felt %s:", {f.Field});
    return QString();
}

// The meaning of Limit follows the kind: MiB for TooLarge, characters for TooLong, elements for
// TooMany.
QString why(const TProjectFileFault& f) {
    switch (f.Kind) {
    // Damaged shares the text after the switch with any kind that has no case here, so the reason
    // is never left out.
    case Kind::Damaged:
        break;
    case Kind::Unreadable:
        return text(20090100, "Filen kan ikke åbnes.");
    case Kind::NewerVersion:
        return text(20090102, "Filen er skrevet af en nyere version af programmet.");
    case Kind::TooLarge:
        return text(20090103, "Filen er større end %d MiB.", {f.Limit});
    case Kind::NotConvertible:
        return text(20090104, "Værdien \"%s\" kan ikke læses.", {f.Value});
    case Kind::OutOfRange:
        return text(20090105, "Værdien %s ligger uden for %s til %s.", {f.Value, f.Min, f.Max});
    case Kind::BelowMinimum:
        return text(20090106, "Værdien %s er mindre end %s.", {f.Value, f.Min});
    case Kind::TooLong:
        return text(20090107, "Teksten er længere end %d tegn.", {f.Limit});
    case Kind::NotFinite:
        return text(20090108, "Værdien er ikke et endeligt tal.");
    case Kind::TooMany:
        return text(20090109, "%s elementer, men tegningen kan højst vise %d.", {f.Value, f.Limit});
    }
    return text(20090101, "Filen er beskadiget eller er ikke en projektfil.");
}

} // namespace

QString ProjectFileRefusalText(const QString& aFileName, const TProjectFileFault& aFault) {
    // With position 3, field "B", kind BelowMinimum, value 0 and minimum 1, the built-in texts
    // give "Position 3, felt B: Værdien 0 er mindre end 1." as the last line. Without a place the
    // reason starts that line, with no leading space.
    const QString place = where(aFault);
    return GetResText(20001234) + QStringLiteral("\n\n") + QDir::toNativeSeparators(aFileName) + u'\n' +
           (place.isEmpty() ? QString() : place + u' ') + why(aFault);
}

QString ProjectFileNotFoundText(const QString& aFileName) {
    return text(20090112, "Filen %s blev ikke fundet.", {QDir::toNativeSeparators(aFileName)});
}

} // namespace shell
