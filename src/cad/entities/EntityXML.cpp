/*
 * Converts numbers, texts, points, vertex lists and polyface indices to and from XML elements that
 * carry a field name and a value. Writers append a child to the given parent and return it; with a
 * null parent they do nothing and return null, so calls can be chained unchecked. Readers test the
 * element name first and mostly fall back to a default instead of failing. Composite objects are
 * stored as named child fields, which the readers match by name, so the order of fields in the
 * file does not matter.
 */
#include "cad/entities/EntityXML.h"

#include "cad/entities/XmlTree.h"
#include "cad/geometry/VertexList.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

using namespace xmlnames;

namespace {

// Writers and readers share these names and the comparison is case-sensitive, so a changed name
// makes existing files unreadable.
const QString CadList = QStringLiteral("cadlist");
const QString PXVertex = QStringLiteral("pxvertex");
const QString FaceList = QStringLiteral("facelist");
const QString PolyFace = QStringLiteral("polyface");

bool IsElement(const XmlNode* node, const QString& name) {
    return node && node->NodeName() == name;
}

XmlNode* AddField(XmlNode* parent, const QString& element, const QString& name) {
    if (!parent) return nullptr;
    XmlNode* node = parent->AddChild(element);
    XMLSetNameAttr(node, name);
    return node;
}

// A finite number with '.' as decimal separator and no group separators (QString converts in the C locale).
bool ParseDouble(const QString& text, double& value) {
    // The target is written after both checks, so a failed parse leaves the caller's value alone.
    // Texts such as "inf" and "nan" convert but are refused as not finite.
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The shortest digits that read back as the same double: 0.1 becomes "0.1", not a long run of
// decimals.
QString FormatDouble(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A missing or unreadable attribute counts as 0, which is the counterpart of XMLWritePoint3D
// leaving zero coordinates out.
double Coordinate(const XmlNode* node, const QString& name) {
    double value = 0;
    if (node->HasAttribute(name) && ParseDouble(node->Attribute(name), value)) return value;
    return 0;
}

bool IsOrigin(const TPoint3D& p) {
    return SamePoint(p, TPoint3D{0, 0, 0}, 1e-10);
}

} // namespace

void XMLSetNameAttr(XmlNode* node, const QString& text) {
    if (node && !text.isEmpty()) node->SetAttribute(Name, text);
}

// Clears the text on failure, so a string reused across children cannot keep the previous child's
// name.
bool XMLGetNameAttr(const XmlNode* node, QString& text) {
    if (node && node->HasAttribute(Name)) {
        text = node->Attribute(Name);
        return true;
    }
    text.clear();
    return false;
}

void XMLWriteEntityKind(XmlNode* node, std::uint8_t kind) {
    if (IsElement(node, Entity)) node->SetAttribute(Kind, QString::number(kind));
}

bool XMLGetEntityKind(const XmlNode* node, std::uint8_t& kind) {
    if (!IsElement(node, Entity) || !node->HasAttribute(Kind)) return false;
    bool ok = false;
    const qlonglong value = node->Attribute(Kind).toLongLong(&ok);
    if (!ok) return false;
    // Only the low byte is kept, so a stored 264 reads as kind 8.
    kind = std::uint8_t(value & 0xFF);
    return true;
}

XmlNode* XMLWriteInt(XmlNode* parent, const QString& name, std::int64_t value) {
    XmlNode* node = AddField(parent, Int, name);
    if (node) node->SetAttribute(Value, QString::number(value));
    return node;
}

XmlNode* XMLWriteFloat(XmlNode* parent, const QString& name, double value) {
    XmlNode* node = AddField(parent, Float, name);
    if (node) node->SetAttribute(Value, FormatDouble(value));
    return node;
}

XmlNode* XMLWriteBool(XmlNode* parent, const QString& name, bool value) {
    XmlNode* node = AddField(parent, Bool, name);
    if (node) node->SetAttribute(Value, XMLBoolToStr(value));
    return node;
}

XmlNode* XMLWriteStr(XmlNode* parent, const QString& name, const QString& value) {
    XmlNode* node = AddField(parent, Str, name);
    if (node) node->SetAttribute(Value, value);
    return node;
}

XmlNode* XMLWritePoint3D(XmlNode* parent, const QString& name, const TPoint3D& value) {
    XmlNode* node = AddField(parent, Point3D, name);
    if (!node) return nullptr;
    // Zero coordinates are left out: (5, 0, 0) is stored with x alone, and the origin as an
    // element without coordinates.
    if (value.x != 0) node->SetAttribute(QStringLiteral("x"), FormatDouble(value.x));
    if (value.y != 0) node->SetAttribute(QStringLiteral("y"), FormatDouble(value.y));
    if (value.z != 0) node->SetAttribute(QStringLiteral("z"), FormatDouble(value.z));
    return node;
}

QString XMLBoolToStr(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Accepts exactly these spellings, in this letter case; other text, "true" included, is false.
// XMLBoolToStr writes "1" and "0".
bool XMLStrToBool(const QString& text) {
    return text == QLatin1String("True") || text == QLatin1String("Wahr") || text == QLatin1String("Ja") ||
           text == QLatin1String("Yes") || text == QLatin1String("1");
}

// Leaves value untouched on failure, so a caller can tell a missing or malformed number from a
// stored one, which XMLReadInt cannot show.
bool XMLTryReadInt(const XmlNode* node, std::int64_t& value) {
    if (!IsElement(node, Int) || !node->HasAttribute(Value)) return false;
    bool ok = false;
    const qlonglong parsed = node->Attribute(Value).toLongLong(&ok);
    if (!ok) return false;
    value = parsed;
    return true;
}

std::int64_t XMLReadInt(const XmlNode* node, std::int64_t defaultValue) {
    std::int64_t value = 0;
    return XMLTryReadInt(node, value) ? value : defaultValue;
}

double XMLReadFloat(const XmlNode* node, double defaultValue) {
    double value = 0;
    if (IsElement(node, Float) && node->HasAttribute(Value) && ParseDouble(node->Attribute(Value), value))
        return value;
    return defaultValue;
}

// The default covers a wrong element or a missing attribute. An attribute with unknown text gives
// false, even when the default is true.
bool XMLReadBool(const XmlNode* node, bool defaultValue) {
    if (!IsElement(node, Bool) || !node->HasAttribute(Value)) return defaultValue;
    return XMLStrToBool(node->Attribute(Value));
}

// A present but empty attribute returns the empty text, not the default.
QString XMLReadStr(const XmlNode* node, const QString& defaultValue) {
    if (!IsElement(node, Str) || !node->HasAttribute(Value)) return defaultValue;
    return node->Attribute(Value);
}

// Takes no default: a null node or another element gives the origin, the same result as a stored
// origin.
TPoint3D XMLReadPoint3D(const XmlNode* node) {
    if (!IsElement(node, Point3D)) return {0, 0, 0};
    return {Coordinate(node, QStringLiteral("x")), Coordinate(node, QStringLiteral("y")),
            Coordinate(node, QStringLiteral("z"))};
}

XmlNode* XMLWriteCADListHeader(const TCAD_List& list, XmlNode* parent, const QString& name) {
    XmlNode* node = AddField(parent, CadList, name);
    XMLWriteInt(node, QStringLiteral("FID"), list.ID());
    XMLWriteInt(node, QStringLiteral("FParentID"), list.ParentID());
    return node;
}

// Returns whether the node is a list element, not whether the ids were found. An absent or
// unreadable id leaves the list's present one, and of repeated fields the last readable one
// counts.
bool XMLReadCADListHeader(TCAD_List& list, const XmlNode* node) {
    if (!IsElement(node, CadList)) return false;
    QString name;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const XmlNode* child = node->Child(i);
        if (!XMLGetNameAttr(child, name)) continue;
        int value = 0;
        if (name == QLatin1String("FID") && XMLReadIntField(child, value)) list.SetID(value);
        if (name == QLatin1String("FParentID") && XMLReadIntField(child, value)) list.SetParentID(value);
    }
    return true;
}

// Stores just the fields that differ from empty or zero, which keeps long vertex lists small. A
// straight vertex at (2, 3, 0) without handle, widths or flags ends up with the single child FP.
XmlNode* XMLWritePXVertex(const TPXVertex& vertex, XmlNode* parent, const QString& name) {
    XmlNode* node = AddField(parent, PXVertex, name);
    if (!node) return nullptr;
    if (!vertex.handle.isEmpty()) XMLWriteStr(node, QStringLiteral("FHandle"), vertex.handle);
    const std::pair<const char*, int32_t> flags[] = {{"FFlag70", vertex.Flag70},
                                                     {"FFlag71", vertex.Flag71},
                                                     {"FFlag72", vertex.Flag72},
                                                     {"FFlag73", vertex.Flag73},
                                                     {"FFlag74", vertex.Flag74}};
    for (const auto& [field, value] : flags)
        if (value != 0) XMLWriteInt(node, QLatin1String(field), value);
    const std::pair<const char*, double> floats[] = {{"FStartwidth", vertex.Startwidth},
                                                     {"FEndwidth", vertex.Endwidth},
                                                     {"FBulge", vertex.Bulge},
                                                     {"FTangente", vertex.Tangente}};
    for (const auto& [field, value] : floats)
        if (value != 0) XMLWriteFloat(node, QLatin1String(field), value);
    // The origin test has a tolerance of 1e-10 per coordinate, so a point that close to zero is
    // dropped whole and not stored with its tiny values.
    if (!IsOrigin(vertex.P)) XMLWritePoint3D(node, QStringLiteral("FP"), vertex.P);
    if (!IsOrigin(vertex.Extrusion)) XMLWritePoint3D(node, QStringLiteral("FExtrusion"), vertex.Extrusion);
    return node;
}

// Fields absent from the node keep what the vertex already holds. Since the writer omits zeros, a
// vertex has to start with zero values to come back as it was written; reading into a used one
// mixes old and new data.
bool XMLReadPXVertex(TPXVertex& vertex, const XmlNode* node) {
    if (!IsElement(node, PXVertex)) return false;
    QString name;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const XmlNode* child = node->Child(i);
        if (!XMLGetNameAttr(child, name)) continue;
        if (name == QLatin1String("FHandle"))
            vertex.handle = XMLReadStr(child, vertex.handle);
        else if (name == QLatin1String("FFlag70"))
            XMLReadIntField(child, vertex.Flag70);
        else if (name == QLatin1String("FFlag71"))
            XMLReadIntField(child, vertex.Flag71);
        else if (name == QLatin1String("FFlag72"))
            XMLReadIntField(child, vertex.Flag72);
        else if (name == QLatin1String("FFlag73"))
            XMLReadIntField(child, vertex.Flag73);
        else if (name == QLatin1String("FFlag74"))
            XMLReadIntField(child, vertex.Flag74);
        else if (name == QLatin1String("FStartwidth"))
            vertex.Startwidth = XMLReadFloat(child, vertex.Startwidth);
        else if (name == QLatin1String("FEndwidth"))
            vertex.Endwidth = XMLReadFloat(child, vertex.Endwidth);
        else if (name == QLatin1String("FBulge"))
            vertex.Bulge = XMLReadFloat(child, vertex.Bulge);
        else if (name == QLatin1String("FTangente"))
            vertex.Tangente = XMLReadFloat(child, vertex.Tangente);
        else if (name == QLatin1String("FP"))
            vertex.P = XMLReadPoint3D(child);
        else if (name == QLatin1String("FExtrusion"))
            vertex.Extrusion = XMLReadPoint3D(child);
    }
    return true;
}

// Each vertex element carries the list's own name, so the reader has to tell vertices from header
// fields by their element name.
XmlNode* XMLWriteVertexList(const TVertexList& list, XmlNode* parent, const QString& name) {
    XmlNode* node = XMLWriteCADListHeader(list, parent, name);
    for (const auto& vertex : list.Items())
        XMLWritePXVertex(*vertex, node, name);
    return node;
}

bool XMLReadVertexList(TVertexList& list, const XmlNode* node) {
    bool result = XMLReadCADListHeader(list, node);
    // Emptied before the node is judged, so the old vertices are gone even when the result is
    // false. The ids read by the header call come from the same node, whose id children are passed
    // over in the loop below.
    list.Clear();
    if (!IsElement(node, CadList) || !node->HasChildNodes()) return result;
    result = true;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const XmlNode* child = node->Child(i);
        if (child->NodeName() != PXVertex) continue;
        TPXVertex& vertex = list.NewItem();
        if (!XMLReadPXVertex(vertex, child)) result = false;
    }
    return result;
}

TFaceList XMLReadFaceList(const XmlNode* node) {
    TFaceList faces;
    if (!IsElement(node, FaceList) || !node->HasChildNodes()) return faces;
    faces.reserve(std::size_t(node->ChildCount()));
    // Each child yields one face, in order. A child that is not a polyface becomes a face of four
    // zeros, so the positions of the others do not shift.
    for (int i = 0; i < node->ChildCount(); ++i)
        faces.push_back(XMLReadPolyface(node->Child(i)));
    return faces;
}

TPolyFace XMLReadPolyface(const XmlNode* node) {
    TPolyFace face{{0, 0, 0, 0}};
    if (!IsElement(node, PolyFace) || !node->HasChildNodes()) return face;
    // The children nf1 to nf4 fill nf[0] to nf[3]. A missing child leaves 0, so three children 1,
    // 2 and 3 give {1, 2, 3, 0}. A child that is present but empty or not a number throws, and the
    // exception also ends XMLReadFaceList.
    for (int k = 0; k < 4; ++k) {
        const XmlNode* child = node->FirstChildNamed(QStringLiteral("nf%1").arg(k + 1));
        if (!child) continue;
        bool ok = false;
        face.nf[k] = child->Text().trimmed().toInt(&ok);
        if (!ok)
            throw EXMLConvertError(
                QStringLiteral("\"%1\" is not a valid face index").arg(child->Text().trimmed()));
    }
    return face;
}

// The returned root comes out of the caller's document, which has to outlive its use. Null means
// failure, with the reason in errorMessage unless that pointer is null; a directory is refused
// like a missing file.
XmlNode* XMLOpenDocumentFile(const QString& fileName, XmlDocument& document, QString* errorMessage) {
    if (!QFileInfo(fileName).isFile()) {
        if (errorMessage) *errorMessage = QStringLiteral("The XML file \"%1\" does not exist").arg(fileName);
        return nullptr;
    }
    if (!document.LoadFromFile(fileName, errorMessage)) return nullptr;
    return document.DocumentElement();
}

// Calls Field in document order and skips children without a name attribute; a repeated name is
// reported each time. The name string is reused for the next child, so a callback that needs it
// later must copy it. Field must hold a callable, or the first named child raises
// std::bad_function_call.
void XMLForEachEntityField(const XmlNode* aEntityNode,
                           const std::function<void(const QString& Name, const XmlNode* Child)>& Field) {
    if (!aEntityNode || aEntityNode->NodeName() != xmlnames::Entity) return;
    QString name;
    for (int i = 0; i < aEntityNode->ChildCount(); ++i) {
        const XmlNode* child = aEntityNode->Child(i);
        if (XMLGetNameAttr(child, name)) Field(name, child);
    }
}
