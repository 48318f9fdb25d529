/*
 * Loads, saves and edits the update manifest, a tree of channels that each hold modules. Declared
 * field tables carry the plain fields, while the nested "channels" and "modules" arrays are walked
 * by hand. Loading parses the JSON, then each new channel reads its own modules through ReadFrom;
 * saving goes the same way with WriteTo. File versions travel as text through an interceptor
 * registered at start-up. The path methods change only the manifest in memory, so a save must
 * follow to keep the result.
 */
#include "shell/UpdateCommonMetaCollections.h"

#include "shell/UpdateCommonSettings.h"

#include "persistence/Persist.h"
#include "persistence/PersistJson.h"
#include "persistence/PersistValue.h"
#include "persistence/TypeRegistry.h"

#include <QFileInfo>

TCustomAction::~TCustomAction() = default;

void declarePersistType(persistence::TypeBuilder<TFileVersion>& t) {
    // Keep this name the same as the one the interceptor is registered under below, since the name
    // ties the two together.
    t.name("Update.Common.Utils.TFileVersion");
    PERSIST_FIELD(t, Major);
    PERSIST_FIELD(t, Minor);
    PERSIST_FIELD(t, Release);
    PERSIST_FIELD(t, Build);
}

// The persist names are the JSON keys, so a member can be renamed freely, but changing a key makes
// existing manifests unreadable for that field.
void declarePersistType(persistence::TypeBuilder<TUpdateModule>& t) {
    t.name("Update.Common.MetaCollections.TUpdateModule");
    PERSIST_FIELD(t, fName).persist("name");
    PERSIST_FIELD(t, fType).persist("type");
    PERSIST_FIELD(t, fManifestFile).persist("manifest");
}

// The module list is left out on purpose: ReadFrom and WriteTo handle it, so a new plain field
// goes here and also into Assign and Clear.
void declarePersistType(persistence::TypeBuilder<TUpdateChannel>& t) {
    t.name("Update.Common.MetaCollections.TUpdateChannel");
    PERSIST_FIELD(t, fName).persist("name");
    PERSIST_FIELD(t, fSubPath).persist("subpath");
    PERSIST_FIELD(t, fType).persist("type");
    PERSIST_FIELD(t, fTimestamp).persist("timestamp");
    PERSIST_FIELD(t, fVersion).persist("version");
    PERSIST_FIELD(t, fEulaVersion).persist("eula-version");
}

void declarePersistType(persistence::TypeBuilder<TUpdateMetaManifest>& t) {
    t.name("Update.Common.MetaCollections.TUpdateMetaManifest");
    PERSIST_FIELD(t, fName).persist("name");
}

namespace {

// A file version as its text form; a non-empty text reads through TFileVersion::Update, anything else clears.
class TFileVersionInterceptor : public TRecordInterceptor {
public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const TypeInfo&, const void* aRecord, const FieldInfo*) override {
        if (!aRecord) return std::make_unique<TPersistValue_Null>(&fPersist);
        return std::make_unique<TPersistValue_String>(&fPersist,
                                                      static_cast<const TFileVersion*>(aRecord)->AsString());
    }
    // A missing source, a value that isn't a string and an empty text all reach Clear, so no
    // earlier version number survives a load.
    void ToRecord(const TPersistValue* aSource, const TypeInfo&, void* aRecord, const FieldInfo*) override {
        auto* version = static_cast<TFileVersion*>(aRecord);
        const auto* text =
            aSource ? const_cast<TPersistValue*>(aSource)->as<TPersistValue_String>() : nullptr;
        if (text && !text->Value.isEmpty())
            version->Update(text->Value);
        else
            version->Clear();
    }
};

// Registered when this unit initialises.
const bool gInterceptorRegistered =
    (TPersist::Register_Global_RecordInterceptor(QStringLiteral("Update.Common.Utils.TFileVersion"),
                                                 &makeRecordInterceptor<TFileVersionInterceptor>),
     true);

// One set of options serves both loading and saving, which keeps the two directions in step.
const TPersistInstanceOptions kOptions;

} // namespace

// Folds only A to Z, by adding 32 ('A' 65 becomes 'a' 97), so the result doesn't depend on the
// locale and "Ä" differs from "ä". The length test first keeps the index valid for both texts.
bool SameTextAscii(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
        if (x != y) return false;
    }
    return true;
}

// ---- TUpdateModule ----

QString TUpdateModule::GetDescription() const {
    // Gives for example "Core (Type: x, Manifest: core.json)"; an empty type disappears together
    // with its separator.
    QString text = fName + QStringLiteral(" (");
    if (!fType.isEmpty()) text += QStringLiteral("Type: ") + fType + QStringLiteral(", ");
    return text + QStringLiteral("Manifest: ") + fManifestFile + u')';
}

void TUpdateModule::Assign(const TUpdateModule& aSource) {
    *this = aSource;
}

// The new module is already in the list when it is returned, so the caller fills it in but must
// not add it again.
TUpdateModule* TUpdateModuleList::New() {
    auto* module = new TUpdateModule;
    Add(module);
    return module;
}

// ---- TUpdateChannel ----

QString TUpdateChannel::GetDescription() const {
    QString text = fName + QStringLiteral(" (");
    // Each optional part brings its own trailing separator; the version always follows, so no
    // comma is left hanging.
    if (!fSubPath.isEmpty()) text += QStringLiteral("SubPath: ") + fSubPath + QStringLiteral(", ");
    if (!fType.isEmpty()) text += QStringLiteral("Type: ") + fType + QStringLiteral(", ");
    if (!fTimestamp.isEmpty()) text += QStringLiteral("Timestamp: ") + fTimestamp + QStringLiteral(", ");
    return text + QStringLiteral("Version: ") + fVersion.AsString() + QStringLiteral(", EulaVersion: ") +
           QString::number(fEulaVersion) + u')';
}

void TUpdateChannel::Assign(const TUpdateChannel& aSource) {
    fName = aSource.fName;
    fSubPath = aSource.fSubPath;
    fType = aSource.fType;
    fTimestamp = aSource.fTimestamp;
    fVersion = aSource.fVersion;
    fEulaVersion = aSource.fEulaVersion;
    // The modules are copied one by one into new objects, so the two channels share no pointers
    // and either can be cleared without harm to the other.
    fModuleList.Clear();
    for (const TUpdateModule* module : aSource.fModuleList)
        fModuleList.New()->Assign(*module);
}

void TUpdateChannel::Clear() {
    fName.clear();
    fSubPath.clear();
    fType.clear();
    fTimestamp.clear();
    fVersion.Clear();
    fEulaVersion = 0;
    fModuleList.Clear();
}

// Clears first, so values of an earlier load don't linger where a key is absent. The source must
// not be null. False means there is no "modules" array; the plain fields are loaded by then and
// stay.
bool TUpdateChannel::ReadFrom(TPersist& aPersist, TPersistValue_Object* aSource) {
    Clear();
    aPersist.Load_InstanceValues(aSource, persistObjectRef(*this), kOptions, true);
    TPersistValue_Array* modules = aSource->Get_Array(QStringLiteral("modules"));
    if (!modules) return false;
    // Array entries that aren't objects are skipped without making the result false.
    for (qsizetype i = 0; i < modules->Count(); ++i)
        if (TPersistValue_Object* entry = modules->Get_Object(i)) {
            TUpdateModule* module = fModuleList.New();
            aPersist.Load_InstanceValues(entry, persistObjectRef(*module), kOptions, true);
        }
    return true;
}

void TUpdateChannel::WriteTo(TPersist& aPersist, TPersistValue_Object* aTarget) const {
    aPersist.Persist_InstanceValues(aTarget, persistObjectRef(const_cast<TUpdateChannel&>(*this)), kOptions,
                                    true);
    // Added even when there are no modules, because ReadFrom reports false for a channel without
    // this array.
    TPersistValue_Array* modules = aTarget->Add_Array(QStringLiteral("modules"));
    for (TUpdateModule* module : fModuleList)
        aPersist.Persist_InstanceValues(modules->Add_Object(), persistObjectRef(*module), kOptions, true);
}

TUpdateChannel* TUpdateChannelList::New() {
    auto* channel = new TUpdateChannel;
    Add(channel);
    return channel;
}

// Ignores ASCII case; if two channels share a name, the first in list order wins.
TUpdateChannel* TUpdateChannelList::GetByName(const QString& aName) const {
    for (TUpdateChannel* channel : *this)
        if (SameTextAscii(channel->Name(), aName)) return channel;
    return nullptr;
}

// ---- TUpdateMetaManifest ----

bool TUpdateMetaManifest::LoadFromFile(const QString& aFileName) {
    return LoadFromJsonString(update_files::ReadSettingsText(aFileName));
}

bool TUpdateMetaManifest::LoadFromJsonString(const QString& aJson) {
    (void)gInterceptorRegistered;
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // Text that can't be parsed returns before anything is cleared, so the manifest keeps its
    // previous content.
    if (!TPersist_Json::PersistObject_LoadFromJsonString(aJson, &persist, root)) return false;
    fName.clear();
    fChannelList.Clear();
    persist.Load_InstanceValues(root, persistObjectRef(*this), kOptions, true);
    TPersistValue_Array* channels = root->Get_Array(QStringLiteral("channels"));
    // By now the name has been replaced and the old channels are gone, so false here doesn't mean
    // unchanged.
    if (!channels) return false;
    // One incomplete channel doesn't stop the loop: with three channels and no "modules" in the
    // second, all three end up in the list and the result is false.
    bool complete = true;
    for (qsizetype i = 0; i < channels->Count(); ++i)
        if (TPersistValue_Object* entry = channels->Get_Object(i))
            if (!fChannelList.New()->ReadFrom(persist, entry)) complete = false;
    return complete;
}

QString TUpdateMetaManifest::SaveToJsonString() const {
    (void)gInterceptorRegistered;
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    persist.Persist_InstanceValues(root, persistObjectRef(const_cast<TUpdateMetaManifest&>(*this)), kOptions,
                                   true);
    // Written even for an empty list, since loading treats a missing array as a failure.
    TPersistValue_Array* channels = root->Add_Array(QStringLiteral("channels"));
    for (const TUpdateChannel* channel : fChannelList)
        channel->WriteTo(persist, channels->Add_Object());
    return TPersist_Json::PersistObject_SaveToJsonString(
        root, TPersistSaveOptions(pscUncompressed, psoPrettyPrint));
}

void TUpdateMetaManifest::SaveToFile(const QString& aFileName) const {
    update_files::WriteSettingsText(aFileName, SaveToJsonString());
}

void TUpdateMetaManifest::Assign(const TUpdateMetaManifest& aSource) {
    fName = aSource.fName;
    // Rebuilds the list with new channels, each of which copies its own modules, so nothing is
    // shared with the source.
    fChannelList.Clear();
    for (const TUpdateChannel* channel : aSource.fChannelList)
        fChannelList.New()->Assign(*channel);
}

// Keeps only the last part of each module path: "/a/b/core.json" becomes "core.json". The folder
// is lost, so MakePathsAbsolute can't restore it unless the files lie directly in the base path.
void TUpdateMetaManifest::DropPaths() {
    for (TUpdateChannel* channel : fChannelList)
        for (TUpdateModule* module : channel->Modules())
            module->SetManifestFile(QFileInfo(module->ManifestFile()).fileName());
}

void TUpdateMetaManifest::MakePathsAbsolute(const QString& aBasePath) {
    for (TUpdateChannel* channel : fChannelList)
        for (TUpdateModule* module : channel->Modules())
            module->SetManifestFile(TUpdateUtils::MakePathAbsolute(aBasePath, module->ManifestFile()));
}

// Rewrites the module paths in place against the given base; use the same base in
// MakePathsAbsolute to resolve them again.
void TUpdateMetaManifest::MakePathsRelative(const QString& aBasePath) {
    for (TUpdateChannel* channel : fChannelList)
        for (TUpdateModule* module : channel->Modules())
            module->SetManifestFile(TUpdateUtils::MakePathRelative(aBasePath, module->ManifestFile()));
}
