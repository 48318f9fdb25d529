#pragma once
// Entry points of the JSON backend: objects and value trees to JSON text, streams and files (plain or in the
// compressed container) and back. Loading never throws for bad text: it returns false and leaves the target
// untouched. Files are written through a temporary file renamed over the target.
#include "persistence/Persist.h"

class QIODevice;

class TPersist_Json {
public:
    // --- value trees ---
    // Empty text for a null object or a text byte other than compact (0) or pretty (1).
    static QString PersistObject_SaveToJsonString(const TPersistValue_Object* aSource,
                                                  TPersistSaveOptions aSaveOptions);
    static QString EscapeString(const QString& aString);
    // The bytes as stored: UTF-8 text, in the container when the compression byte is 0; nothing for other
    // values.
    static QByteArray PersistObject_SaveToBytes(const TPersistValue_Object* aSource,
                                                TPersistSaveOptions aSaveOptions);
    static void PersistObject_SaveToStream(const TPersistValue_Object* aSource, QIODevice* aStream,
                                           TPersistSaveOptions aSaveOptions);
    static void PersistObject_SaveToFile(const TPersistValue_Object* aSource, const QString& aFile,
                                         TPersistSaveOptions aSaveOptions);

    // A new root object of aPersist, or false (and nullptr) when the text is no JSON object.
    static bool PersistObject_LoadFromJsonString(const QString& aJson, TPersist* aPersist,
                                                 TPersistValue_Object*& aTarget);
    // Tries the container at the current position, then the plain text from position 0.
    static bool PersistObject_LoadFromBytes(const QByteArray& aBytes, qsizetype aPosition, TPersist* aPersist,
                                            TPersistValue_Object*& aTarget);
    static bool PersistObject_LoadFromStream(QIODevice* aStream, TPersist* aPersist,
                                             TPersistValue_Object*& aTarget);
    static bool PersistObject_LoadFromFile(const QString& aFile, TPersist* aPersist,
                                           TPersistValue_Object*& aTarget);
    // Whether the tag follows at the stream's position; with aResetPosition the position is kept.
    static bool IsCompressed(QIODevice* aStream, bool aResetPosition);
    static bool IsCompressed(const QString& aFile);
    // The capacity of the buffer this thread keeps for inflating the next compressed text (at most 4 MiB).
    static qsizetype KeptInflateCapacity();

    // --- objects (each call uses its own engine) ---
    static QString Object_SaveToJsonString(ObjectRef aSource, TPersistInstanceOptions aInstanceOptions,
                                           TPersistSaveOptions aSaveOptions);
    static void Object_SaveToStream(ObjectRef aSource, QIODevice* aStream,
                                    TPersistInstanceOptions aInstanceOptions,
                                    TPersistSaveOptions aSaveOptions);
    static void Object_SaveToFile(ObjectRef aSource, const QString& aFile,
                                  TPersistInstanceOptions aInstanceOptions, TPersistSaveOptions aSaveOptions);
    static bool Object_LoadFromJsonString(const QString& aJson, ObjectRef aTarget,
                                          TPersistInstanceOptions aInstanceOptions);
    // The same two with an engine of these options in place of the global ones.
    static QString Object_SaveToJsonString(ObjectRef aSource, TPersistInstanceOptions aInstanceOptions,
                                           TPersistSaveOptions aSaveOptions, const TPersistOptions& aOptions);
    static bool Object_LoadFromJsonString(const QString& aJson, ObjectRef aTarget,
                                          TPersistInstanceOptions aInstanceOptions,
                                          const TPersistOptions& aOptions);
    static bool Object_LoadFromStream(QIODevice* aStream, ObjectRef aTarget,
                                      TPersistInstanceOptions aInstanceOptions);
    static bool Object_LoadFromFile(const QString& aFile, ObjectRef aTarget,
                                    TPersistInstanceOptions aInstanceOptions);

    template <class T>
    static QString Object_SaveToJsonString(T& aSource, TPersistInstanceOptions aInstanceOptions,
                                           TPersistSaveOptions aSaveOptions) {
        return Object_SaveToJsonString(persistObjectRef(aSource), aInstanceOptions, aSaveOptions);
    }
    template <class T>
    static bool Object_LoadFromJsonString(const QString& aJson, T& aTarget,
                                          TPersistInstanceOptions aInstanceOptions) {
        return Object_LoadFromJsonString(aJson, persistObjectRef(aTarget), aInstanceOptions);
    }

    // --- whole texts ---
    // The text of a file (encoding from a byte-order mark, else UTF-8); empty when it does not exist.
    static QString LoadStringFromFile(const QString& aFile);
    // UTF-8 without byte-order mark, written atomically.
    static void SaveStringToFile(const QString& aFile, const QString& aString);
};
