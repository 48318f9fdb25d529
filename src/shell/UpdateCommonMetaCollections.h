#pragma once
// The channel list the update server publishes ("meta.json"): manifest, channels, modules.
#include "shell/UpdateCommonClasses.h"
#include "shell/UpdateCommonUtils.h"

#include <QString>

class TPersist;
class TPersistValue_Object;
namespace persistence {
template <class T> class TypeBuilder;
}

class TUpdateModule {
public:
    QString Name() const { return fName; }
    void SetName(const QString& a) { fName = a; }
    QString Typ() const { return fType; }
    void SetTyp(const QString& a) { fType = a; }
    QString ManifestFile() const { return fManifestFile; }
    void SetManifestFile(const QString& a) { fManifestFile = a; }
    QString GetDescription() const;
    void Assign(const TUpdateModule& aSource);
    void Clear() { *this = TUpdateModule(); }

private:
    friend void declarePersistType(persistence::TypeBuilder<TUpdateModule>& t);
    QString fName;
    QString fType;
    QString fManifestFile;
};

class TUpdateModuleList : public TEncapsulatedObjectList<TUpdateModule> {
public:
    TUpdateModuleList() : TEncapsulatedObjectList(true) {}
    TUpdateModule* New();
};

class TUpdateChannel {
public:
    QString Name() const { return fName; }
    void SetName(const QString& a) { fName = a; }
    QString SubPath() const { return fSubPath; }
    void SetSubPath(const QString& a) { fSubPath = a; }
    QString Typ() const { return fType; }
    void SetTyp(const QString& a) { fType = a; }
    QString Timestamp() const { return fTimestamp; }
    void SetTimestamp(const QString& a) { fTimestamp = a; }
    TFileVersion Version() const { return fVersion; }
    void SetVersion(const TFileVersion& a) { fVersion = a; }
    int32_t EulaVersion() const { return fEulaVersion; }
    void SetEulaVersion(int32_t a) { fEulaVersion = a; }
    TUpdateModuleList& Modules() { return fModuleList; }
    const TUpdateModuleList& Modules() const { return fModuleList; }
    QString GetDescription() const;
    void Assign(const TUpdateChannel& aSource);
    void Clear();
    // Own fields by reflection, then the modules; false when there is no "modules" array.
    bool ReadFrom(TPersist& aPersist, TPersistValue_Object* aSource);
    void WriteTo(TPersist& aPersist, TPersistValue_Object* aTarget) const;

private:
    friend void declarePersistType(persistence::TypeBuilder<TUpdateChannel>& t);
    QString fName;
    QString fSubPath;
    QString fType;
    QString fTimestamp;
    TFileVersion fVersion;
    int32_t fEulaVersion = 0;
    TUpdateModuleList fModuleList;
};

class TUpdateChannelList : public TEncapsulatedObjectList<TUpdateChannel> {
public:
    TUpdateChannelList() : TEncapsulatedObjectList(true) {}
    TUpdateChannel* New();
    // The first channel whose name equals aName ignoring the case of ASCII letters.
    TUpdateChannel* GetByName(const QString& aName) const;
};

class TUpdateMetaManifest {
public:
    QString Name() const { return fName; }
    void SetName(const QString& a) { fName = a; }
    TUpdateChannelList& Channels() { return fChannelList; }
    const TUpdateChannelList& Channels() const { return fChannelList; }
    // True only when the text parsed, "channels" exists and every channel had its "modules".
    bool LoadFromFile(const QString& aFileName);
    bool LoadFromJsonString(const QString& aJson);
    QString SaveToJsonString() const;
    void SaveToFile(const QString& aFileName) const;
    void Assign(const TUpdateMetaManifest& aSource);
    void DropPaths();
    void MakePathsAbsolute(const QString& aBasePath);
    void MakePathsRelative(const QString& aBasePath);

private:
    friend void declarePersistType(persistence::TypeBuilder<TUpdateMetaManifest>& t);
    QString fName;
    TUpdateChannelList fChannelList;
};

void declarePersistType(persistence::TypeBuilder<TUpdateModule>& t);
void declarePersistType(persistence::TypeBuilder<TUpdateChannel>& t);
void declarePersistType(persistence::TypeBuilder<TUpdateMetaManifest>& t);
// Only the plain fields are declared: the two lists are read and written by hand, after them.
void declarePersistType(persistence::TypeBuilder<TFileVersion>& t);

// ASCII letters compared without case (the update data's name rule).
bool SameTextAscii(const QString& a, const QString& b);
