#pragma once
// The older, smaller JSON object persistence: objects to the document model of JsonDocument.h and back by
// their declared fields (TypeRegistry.h), with its own rules: a member's PersistInstance replaces the
// options, lists are handled only where PersistList / PersistObjectList is declared, object-list items start
// with
// "@Type" naming the list's item class, a list object holds only "@Items". Only the recent-files list uses
// it.
#include "persistence/JsonDocument.h"
#include "persistence/TypeRegistry.h"

namespace vAvodedoruzi {

enum TPersistInstanceBehavior : uint8_t { pibObject, pibList, pibObjectList };

// Fields, nested included, never create, type names in object lists: the options of the recent-files list.
constexpr uint32_t kRecentFilesOptions = 0x02000101;

// The object (or list) into a JSON object; each call uses its own walk.
void Object_ToJson(persistence::ObjectRef aSource, TJsonObject& aTarget, TPersistInstanceBehavior aBehavior,
                   uint32_t aInstanceOptions);
// Reads the JSON object into the existing object; lists are read without clearing first.
void Object_LoadFromJson(const TJsonObject& aSource, persistence::ObjectRef aTarget,
                         TPersistInstanceBehavior aBehavior, uint32_t aInstanceOptions);

// The container writer: compact (high byte 0) or pretty (1) text, in the container (low byte 0) or plain (1);
// nothing for other byte values.
QByteArray Json_SaveToBytes(const TJsonObject& aSource, uint16_t aSaveOptions);
// The container reader: a tagged stream of at least 5 bytes is inflated; otherwise, or when that gives no
// text, the bytes are the text. nullptr when the text is no JSON object.
std::unique_ptr<TJsonObject> Json_LoadFromBytes(const QByteArray& aBytes);

// Written through a temporary file renamed over the target; raises on file errors.
void Object_SaveToFile(persistence::ObjectRef aSource, const QString& aFile,
                       TPersistInstanceBehavior aBehavior, uint16_t aSaveOptions, uint32_t aInstanceOptions);
// False for a missing file or one that holds no JSON object.
bool Object_LoadFromFile(const QString& aFile, persistence::ObjectRef aTarget,
                         TPersistInstanceBehavior aBehavior, uint32_t aInstanceOptions);

} // namespace vAvodedoruzi
