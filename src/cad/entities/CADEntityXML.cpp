// The XML form of the entity base and of the entity list.
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityXML.h"
#include "cad/entities/XmlTree.h"
#include "cad/scene/ACADColors.h"

using namespace xmlnames;

// The field names written here are the keys that LoadFromXML compares against, so a name must
// change in both places. A null parent fails before FEntityXMLNode is touched.
bool TCAD_Entity::SaveToXML(XmlNode* aParentNode, const QString& aName) {
    if (!aParentNode) return false;
    XmlNode* node = aParentNode->AddChild(Entity);
    FEntityXMLNode = node;
    XMLSetNameAttr(node, aName);
    XMLWriteEntityKind(node, FEntityKind);
    XMLWriteInt(node, QStringLiteral("FColIndex"), FColIndex);
    XMLWriteInt(node, QStringLiteral("FLayerID"), FLayerID);
    XMLWriteInt(node, QStringLiteral("FLineTypID"), FLineTypID);
    XMLWriteFloat(node, QStringLiteral("FLineTypScale"), FLineTypScale);
    XMLWriteBool(node, QStringLiteral("FVisibility"), FVisibility);
    XMLWriteInt(node, QStringLiteral("FLineWidth"), FLineWidth);
    XMLWriteStr(node, QStringLiteral("FEntityHandle"), FEntityHandle);
    XMLWriteInt(node, QStringLiteral("FPXFlag"), FPXFlag);
    XMLWriteInt(node, QStringLiteral("FTag"), FTag);
    XMLWriteFloat(node, QStringLiteral("FThickness"), FThickness);
    XMLWriteStr(node, QStringLiteral("FPrivateBrush"), FPrivateBrush);
    XMLWritePoint3D(node, QStringLiteral("FExtrusion"), FExtrusion);
    XMLWritePoint3D(node, QStringLiteral("FMaxExtent"), FMaxExtent);
    XMLWritePoint3D(node, QStringLiteral("FMinExtent"), FMinExtent);
    return true;
}

// Fields are matched by name, so their order in the node is free, a missing one keeps its current
// value and a repeated one takes the last value. A null or wrongly named node is refused before
// any member changes.
bool TCAD_Entity::LoadFromXML(const XmlNode* aEntityNode) {
    if (!aEntityNode || aEntityNode->NodeName() != Entity) return false;
    std::uint8_t kind = 0;
    // The kind goes through a local, so a node without a readable kind leaves FEntityKind as it
    // was.
    if (XMLGetEntityKind(aEntityNode, kind)) FEntityKind = kind;
    QString name;
    for (int i = 0; i < aEntityNode->ChildCount(); ++i) {
        const XmlNode* child = aEntityNode->Child(i);
        if (!XMLGetNameAttr(child, name)) continue;
        if (name == QLatin1String("FColIndex"))
            XMLReadIntField(child, FColIndex);
        else if (name == QLatin1String("FLayerID"))
            XMLReadIntField(child, FLayerID);
        else if (name == QLatin1String("FLineTypID"))
            XMLReadIntField(child, FLineTypID);
        else if (name == QLatin1String("FLineTypScale"))
            FLineTypScale = XMLReadFloat(child, FLineTypScale);
        else if (name == QLatin1String("FVisibility"))
            FVisibility = XMLReadBool(child, FVisibility);
        else if (name == QLatin1String("FLineWidth"))
            XMLReadIntField(child, FLineWidth);
        else if (name == QLatin1String("FEntityHandle"))
            FEntityHandle = XMLReadStr(child, FEntityHandle);
        else if (name == QLatin1String("FPXFlag"))
            XMLReadIntField(child, FPXFlag);
        else if (name == QLatin1String("FTag"))
            XMLReadIntField(child, FTag);
        else if (name == QLatin1String("FThickness"))
            FThickness = XMLReadFloat(child, FThickness);
        else if (name == QLatin1String("FPrivateBrush"))
            FPrivateBrush = XMLReadStr(child, FPrivateBrush);
        else if (name == QLatin1String("FExtrusion"))
            FExtrusion = XMLReadPoint3D(child);
        else if (name == QLatin1String("FMaxExtent"))
            FMaxExtent = XMLReadPoint3D(child);
        else if (name == QLatin1String("FMinExtent"))
            FMinExtent = XMLReadPoint3D(child);
    }
    return true;
}

// Turns the plain values FColIndex and FPrivateBrush into their bound state, so it has to run
// after LoadFromXML has filled them. With no document or no registry the old colour binding stays,
// but the brush is still set.
void TCAD_Entity::BindColorAndMaterial() {
    DocumentServices* document = Document();
    if (TKVBCADColors* registry = document ? document->ColorRegistry() : nullptr) {
        TKVBCADColor* previous = FEntityGLColor;
        // The new colour is taken before the old one is given back. If both are the same registry
        // entry, it is then never without a user in between.
        FEntityGLColor = registry->BeginUse(FColIndex);
        if (previous) registry->EndUse(previous);
    }
    // LoadFromXML writes the member directly, so the setter is run here with the value already
    // stored.
    SetPrivateBrush(FPrivateBrush);
}

namespace {

// These names are shared by the save and load of the list. The comparison is case-sensitive, so
// the mixed spelling is part of the stored form.
const QString AccessFlag = QStringLiteral("accessflag");
const QString BlockColInxField = QStringLiteral("FBlockcolinx");
const QString ListFlagField = QStringLiteral("FListFlag");
const QString DrawStyleField = QStringLiteral("FDrawStyle");
const QString ListTypeField = QStringLiteral("FListType");

} // namespace

// The list's own fields and its entities become children of the same node, fields first;
// LoadFromXML tells them apart by the name attribute.
bool TCAD_EntityList::SaveToXML(XmlNode* aParentNode, const QString& aName) const {
    if (!aParentNode) return false;
    XmlNode* node = aParentNode->AddChild(EntityList);
    XMLSetNameAttr(node, aName);
    XMLWriteInt(node, AccessFlag, FAccessflag);
    XMLWriteInt(node, BlockColInxField, FBlockcolinx);
    XMLWriteInt(node, ListFlagField, FListFlag);
    XMLWriteInt(node, DrawStyleField, FDrawStyle);
    XMLWriteInt(node, ListTypeField, FListType);
    // In the loop the save call stands left of the &&, so a failed entity does not keep the later
    // ones from being written. One failure still makes the total false.
    bool result = true;
    for (const auto& entity : FEntities)
        result = entity->SaveToXML(node, QString()) && result;
    return result;
}

// Clearing comes before the node check, so a call that returns false for a bad node has already
// dropped the former entities.
bool TCAD_EntityList::LoadFromXML(const XmlNode* aEntityListNode) {
    Clear();
    if (!aEntityListNode || aEntityListNode->NodeName() != EntityList) return false;
    bool result = true;
    QString name;
    for (int i = 0; i < aEntityListNode->ChildCount(); ++i) {
        const XmlNode* child = aEntityListNode->Child(i);
        // A child with a readable name is taken as a list field and never as an entity, even if
        // the name is unknown; the continue below ensures this. An entity child must therefore not
        // carry a readable name.
        if (XMLGetNameAttr(child, name)) {
            // The two enumerations take the low byte, and only a value they know.
            const std::int64_t value = XMLReadInt(child, 0);
            if (name == AccessFlag)
                FAccessflag = int(std::int32_t(value));
            else if (name == BlockColInxField)
                FBlockcolinx = std::int32_t(value);
            else if (name == ListFlagField)
                FListFlag = std::int32_t(value);
            else if (name == DrawStyleField) {
                // Only the low byte counts: a stored 258 is 0x102 and is looked up as ordinal 2.
                if (auto style = enumFromOrdinal<TSelectDrawStyle>(value & 0xFF)) FDrawStyle = *style;
            } else if (name == ListTypeField) {
                if (auto type = enumFromOrdinal<TEntityListType>(value & 0xFF)) FListType = *type;
            }
            continue;
        }
        std::uint8_t kind = 0;
        // Children without a readable kind, and kinds for which NewItem gives null, are passed
        // over without making the result false.
        if (!XMLGetEntityKind(child, kind)) continue;
        TCAD_Entity* entity = NewItem(kind);
        if (!entity) continue;
        // A failed load is reported in the result, but the entity is not taken out again and still
        // goes through the steps below.
        if (!entity->LoadFromXML(child)) result = false;
        // Binding reads the colour index and brush just loaded. The matrix is rebuilt before the
        // extents, so RebuildExtents runs with the new matrix in place; keep this order.
        entity->BindColorAndMaterial();
        entity->RebuildOCS_WCS();
        entity->RebuildExtents();
    }
    return result;
}
