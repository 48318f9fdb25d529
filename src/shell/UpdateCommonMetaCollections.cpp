#include "shell/UpdateCommonMetaCollections.h"

#include "shell/UpdateCommonSettings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TCustomAction::~TCustomAction() = default;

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
    QString text = fName + QStringLiteral(" (");
    if (!fType.isEmpty()) text += QStringLiteral("Type: ") + fType + QStringLiteral(", ");
    return text + QStringLiteral("Manifest: ") + fManifestFile + u')';
}

void TUpdateModule::Assign(const TUpdateModule& aSource) {
    *this = aSource;
}

void TUpdateModule::ReadFrom(const QJsonObject& aObject) {
    Clear();
    fName = aObject.value(u"name").toString();
    fType = aObject.value(u"type").toString();
    fManifestFile = aObject.value(u"manifest").toString();
}

QJsonObject TUpdateModule::ToJson() const {
    return {{QStringLiteral("name"), fName},
            {QStringLiteral("type"), fType},
            {QStringLiteral("manifest"), fManifestFile}};
}

TUpdateModule* TUpdateModuleList::New() {
    auto* module = new TUpdateModule;
    Add(module);
    return module;
}

// ---- TUpdateChannel ----

QString TUpdateChannel::GetDescription() const {
    QString text = fName + QStringLiteral(" (");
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

bool TUpdateChannel::ReadFrom(const QJsonObject& aObject) {
    Clear();
    fName = aObject.value(u"name").toString();
    fSubPath = aObject.value(u"subpath").toString();
    fType = aObject.value(u"type").toString();
    fTimestamp = aObject.value(u"timestamp").toString();
    const QJsonValue version = aObject.value(u"version");
    if (version.isString() && !version.toString().isEmpty()) fVersion.Update(version.toString());
    fEulaVersion = aObject.value(u"eula-version").toInt();
    const QJsonValue modules = aObject.value(u"modules");
    if (!modules.isArray()) return false;
    for (const QJsonValue& entry : modules.toArray())
        if (entry.isObject()) fModuleList.New()->ReadFrom(entry.toObject());
    return true;
}

QJsonObject TUpdateChannel::ToJson() const {
    QJsonArray modules;
    for (const TUpdateModule* module : fModuleList)
        modules.append(module->ToJson());
    return {{QStringLiteral("name"), fName},
            {QStringLiteral("subpath"), fSubPath},
            {QStringLiteral("type"), fType},
            {QStringLiteral("timestamp"), fTimestamp},
            {QStringLiteral("version"), fVersion.AsString()},
            {QStringLiteral("eula-version"), fEulaVersion},
            {QStringLiteral("modules"), modules}};
}

TUpdateChannel* TUpdateChannelList::New() {
    auto* channel = new TUpdateChannel;
    Add(channel);
    return channel;
}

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
    const QJsonDocument document = QJsonDocument::fromJson(aJson.toUtf8());
    if (!document.isObject()) return false;
    const QJsonObject root = document.object();
    fName = root.value(u"name").toString();
    fChannelList.Clear();
    const QJsonValue channels = root.value(u"channels");
    if (!channels.isArray()) return false;
    bool complete = true;
    for (const QJsonValue& entry : channels.toArray())
        if (entry.isObject() && !fChannelList.New()->ReadFrom(entry.toObject())) complete = false;
    return complete;
}

QString TUpdateMetaManifest::SaveToJsonString() const {
    QJsonArray channels;
    for (const TUpdateChannel* channel : fChannelList)
        channels.append(channel->ToJson());
    const QJsonObject root{{QStringLiteral("name"), fName}, {QStringLiteral("channels"), channels}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

void TUpdateMetaManifest::SaveToFile(const QString& aFileName) const {
    update_files::WriteSettingsText(aFileName, SaveToJsonString());
}

void TUpdateMetaManifest::Assign(const TUpdateMetaManifest& aSource) {
    fName = aSource.fName;
    fChannelList.Clear();
    for (const TUpdateChannel* channel : aSource.fChannelList)
        fChannelList.New()->Assign(*channel);
}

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

void TUpdateMetaManifest::MakePathsRelative(const QString& aBasePath) {
    for (TUpdateChannel* channel : fChannelList)
        for (TUpdateModule* module : channel->Modules())
            module->SetManifestFile(TUpdateUtils::MakePathRelative(aBasePath, module->ManifestFile()));
}
