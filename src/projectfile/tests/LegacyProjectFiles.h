#pragma once
// Legacy project files for the tests and the fuzz corpus, written with the object store's own writer: the
// project object first in the top list, its children the positions, their parts by type id.
#include "objectstore/PropertyKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <QString>

class LegacyFile {
public:
    explicit LegacyFile(int16_t aUpdateNr = 3) {
        list.SetUpdateNr(aUpdateNr);
        project = list.NewItem(nullptr, 0, QStringLiteral("Projekt"));
    }

    TUniversalObject& position(const QString& aNumber, int32_t aAnzahl) {
        TUniversalObject& p = child(*project, 0);
        text(p, 1, aNumber);
        integer(p, 2, aAnzahl);
        return p;
    }
    static TUniversalObject& child(TUniversalObject& aParent, int32_t aTypID) {
        return *aParent.PrepareChildList()->NewItem(nullptr, aTypID, QString());
    }
    // A position with only a settings part of the given design code value.
    TUniversalObject& positionWithCode(int32_t aCode) {
        TUniversalObject& p = position(QStringLiteral("P"), 1);
        integer(child(p, 11), 1, aCode);
        return p;
    }

    static void text(TUniversalObject& o, int32_t n, const QString& v) { o.SetShortPropertyText(n, v); }
    static void integer(TUniversalObject& o, int32_t n, int32_t v) { o.SetShortPropertyLongInt(n, v); }
    static void real(TUniversalObject& o, int32_t n, double v) { o.SetShortPropertyDouble(n, v); }
    static void boolean(TUniversalObject& o, int32_t n, bool v) { o.SetShortPropertyBoolean(n, v); }
    static void byte(TUniversalObject& o, int32_t n, uint8_t v) {
        static_cast<TPr_Byte_Short*>(o.ProvideShortProperty(pkByte, n))->SetValue(v);
    }
    static void date(TUniversalObject& o, int32_t n, double v) {
        static_cast<TPr_Date_Short*>(o.ProvideShortProperty(pkDate, n))->SetValue(v);
    }

    bool save(const QString& aFile, bool aPacked = true) {
        return list.SaveTo_File(aFile, aPacked, QString(), false, 0);
    }
    QByteArray bytes(bool aPacked = false) { return list.SaveTo_OleVariant(aPacked, QString(), 0); }

    TUniversalList list;
    TUniversalObject* project;
};
