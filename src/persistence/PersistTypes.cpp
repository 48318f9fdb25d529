/*
 * Merges instance options part by part, adapts member names to the stored spelling and holds the
 * program-wide option set.
 */
#include "persistence/PersistTypes.h"

TPersistInstanceOptions MergePersistInstanceOptions(TPersistInstanceOptions aCurrent,
                                                    TPersistInstanceOptions aOverride) {
    TPersistInstanceOptions r = aCurrent;
    // Current 0x02010101 merged with an override made from pidProperties alone gives 0x02010103.
    if (aOverride.PersistInstanceData != pidUnchanged) r.PersistInstanceData = aOverride.PersistInstanceData;
    if (aOverride.PersistInstanceNested != pinUnchanged)
        r.PersistInstanceNested = aOverride.PersistInstanceNested;
    if (aOverride.PersistInstanceCreate != picUnchanged)
        r.PersistInstanceCreate = aOverride.PersistInstanceCreate;
    if (aOverride.PersistInstanceTypeName != pitUnchanged)
        r.PersistInstanceTypeName = aOverride.PersistInstanceTypeName;
    return r;
}

QString GetConvertedName(const QString& aDelphiName, TPersistNameConversion aNameConversion) {
    // The empty test must come before at(0), which needs a character to exist.
    if (aNameConversion != pncPascalCase_CamelCase || aDelphiName.isEmpty() || !aDelphiName.at(0).isUpper())
        return aDelphiName;
    QString r = aDelphiName;
    // Only the first character changes: "XMLName" becomes "xMLName".
    r[0] = r.at(0).toLower();
    return r;
}

TPersistOptions& GlobalPersistOptions() {
    // Built on the first call.
    static TPersistOptions options;
    return options;
}
