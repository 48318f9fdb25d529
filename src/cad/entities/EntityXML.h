#pragma once
// The typed field elements of the entities' XML form and their readers and writers. Numbers are written
// and read with '.' as decimal separator whatever the locale; doubles in the shortest form that reads back
// to the same value. Readers never raise for missing or malformed fields: they answer the caller's default
// (XMLReadPolyface excepted). Every element may carry a "name"; writers add it only when it is not empty.
#include "cad/geometry/PointArrays.h"
#include "platform/Exception.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>

class XmlNode;
class XmlDocument;
class TCAD_List;
class TPXVertex;
class TVertexList;

// A text that should hold a number does not.
class EXMLConvertError : public Exception {
public:
    using Exception::Exception;
};

void XMLSetNameAttr(XmlNode* node, const QString& text);
// True and the "name" when the node has one; else false and empty text.
bool XMLGetNameAttr(const XmlNode* node, QString& text);
// Sets "kind" of an "entity" element.
void XMLWriteEntityKind(XmlNode* node, std::uint8_t kind);
// True and the kind's low byte for an "entity" element whose "kind" is an integer.
bool XMLGetEntityKind(const XmlNode* node, std::uint8_t& kind);

// Each adds one field element to parent and returns it.
XmlNode* XMLWriteInt(XmlNode* parent, const QString& name, std::int64_t value);
XmlNode* XMLWriteFloat(XmlNode* parent, const QString& name, double value);
XmlNode* XMLWriteBool(XmlNode* parent, const QString& name, bool value);
XmlNode* XMLWriteStr(XmlNode* parent, const QString& name, const QString& value);
// Only the coordinates that are not 0 are written.
XmlNode* XMLWritePoint3D(XmlNode* parent, const QString& name, const TPoint3D& value);

QString XMLBoolToStr(bool value);
// True exactly for "True", "Wahr", "Ja", "Yes" and "1".
bool XMLStrToBool(const QString& text);

// The "value" of an element of the reader's type; the default for another element, a missing value or one
// that does not convert (for floats: anything but a finite number with '.' separator).
std::int64_t XMLReadInt(const XmlNode* node, std::int64_t defaultValue);
double XMLReadFloat(const XmlNode* node, double defaultValue);
bool XMLReadBool(const XmlNode* node, bool defaultValue);
QString XMLReadStr(const XmlNode* node, const QString& defaultValue);
// The coordinates of a "point3d" element, each 0 when missing or no number; (0,0,0) for another element.
TPoint3D XMLReadPoint3D(const XmlNode* node);

// True and the value for an "int" element whose "value" is a decimal integer.
bool XMLTryReadInt(const XmlNode* node, std::int64_t& value);
// An integer field of the given type: stored only when the element holds an integer within its range.
template <typename T> bool XMLReadIntField(const XmlNode* node, T& field) {
    std::int64_t value = 0;
    if (!XMLTryReadInt(node, value) || value < std::int64_t(std::numeric_limits<T>::min()) ||
        value > std::int64_t(std::numeric_limits<T>::max()))
        return false;
    field = T(value);
    return true;
}

// Calls Field with the name and the child for every named child of an "entity" element; nothing for any
// other node.
void XMLForEachEntityField(const XmlNode* aEntityNode,
                           const std::function<void(const QString& Name, const XmlNode* Child)>& Field);

// Vertex lists ("cadlist" with "pxvertex" children).
XmlNode* XMLWriteCADListHeader(const TCAD_List& list, XmlNode* parent, const QString& name);
bool XMLReadCADListHeader(TCAD_List& list, const XmlNode* node);
XmlNode* XMLWritePXVertex(const TPXVertex& vertex, XmlNode* parent, const QString& name);
bool XMLReadPXVertex(TPXVertex& vertex, const XmlNode* node);
XmlNode* XMLWriteVertexList(const TVertexList& list, XmlNode* parent, const QString& name);
bool XMLReadVertexList(TVertexList& list, const XmlNode* node);

// Face lists ("facelist" with "polyface" children holding "nf1" .. "nf4").
TFaceList XMLReadFaceList(const XmlNode* node);
// Raises EXMLConvertError for an index text that is no integer.
TPolyFace XMLReadPolyface(const XmlNode* node);

// Loads an existing XML file into document and returns its document element; none when the file does not
// exist or is refused (errorMessage then says why).
XmlNode* XMLOpenDocumentFile(const QString& fileName, XmlDocument& document, QString* errorMessage = nullptr);

// Element and attribute names of the vocabulary.
namespace xmlnames {
inline const QString Name = QStringLiteral("name");
inline const QString Value = QStringLiteral("value");
inline const QString Kind = QStringLiteral("kind");
inline const QString Entity = QStringLiteral("entity");
inline const QString Int = QStringLiteral("int");
inline const QString Float = QStringLiteral("float");
inline const QString Bool = QStringLiteral("bool");
inline const QString Str = QStringLiteral("str");
inline const QString Point3D = QStringLiteral("point3d");
inline const QString EntityList = QStringLiteral("entitylist");
inline const QString Block = QStringLiteral("block");
inline const QString BlockList = QStringLiteral("blocklist");
} // namespace xmlnames
