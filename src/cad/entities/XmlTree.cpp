/*
 * Keeps an XML document as a tree of named nodes with attributes and text, and moves it between
 * memory, bytes and files. Each parent owns its children and the document owns the root, while
 * callers get plain pointers into the tree. Loading from a file goes through LoadFromData, which
 * enforces the limits and refuses document types and entity references; saving to a file goes
 * through SaveToData. A load empties the document first and fills it only after the whole input
 * has passed.
 */
#include "cad/entities/XmlTree.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

XmlNode::XmlNode(QString name, XmlNode* parent) : FName(std::move(name)), FParent(parent) {}

XmlNode::~XmlNode() = default;

bool XmlNode::HasAttribute(const QString& name) const {
    return std::any_of(FAttributes.begin(), FAttributes.end(),
                       [&](const auto& a) { return a.first == name; });
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
QString XmlNode::Attribute(const QString& name) const {
    for (const auto& [key, value] : FAttributes)
        if (key == name) return value;
    return {};
}

// Replacing the value in place keeps names unique and leaves the order, which is also the order of
// writing, unchanged.
void XmlNode::SetAttribute(const QString& name, const QString& value) {
    for (auto& attribute : FAttributes)
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    FAttributes.emplace_back(name, value);
}

XmlNode* XmlNode::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return FChildren[std::size_t(index)].get();
}

XmlNode* XmlNode::FirstChildNamed(const QString& name) const {
    for (const auto& child : FChildren)
        if (child->FName == name) return child.get();
    return nullptr;
}

XmlNode* XmlNode::AddChild(const QString& name) {
    // The node lives in its own allocation, so the returned pointer stays valid when later
    // children make the list grow.
    FChildren.push_back(std::make_unique<XmlNode>(name, this));
    return FChildren.back().get();
}

XmlNode* XmlDocument::CreateDocumentElement(const QString& name) {
    // An earlier root is destroyed with its whole tree, so pointers into it must no longer be
    // used.
    FRoot = std::make_unique<XmlNode>(name);
    return FRoot.get();
}

namespace {

// The constant false lets a caller report and return in one statement; a null errorMessage drops
// the text.
bool Fail(QString* errorMessage, const QString& reason) {
    if (errorMessage) *errorMessage = reason;
    return false;
}

void WriteNode(QXmlStreamWriter& writer, const XmlNode& node) {
    writer.writeStartElement(node.NodeName());
    for (const auto& [name, value] : node.Attributes())
        writer.writeAttribute(name, value);
    // Text goes out ahead of the children, so its place among them is not kept: "x", a child and
    // "y" are loaded as the text "xy" and written before the child.
    if (!node.Text().isEmpty()) writer.writeCharacters(node.Text());
    for (int i = 0; i < node.ChildCount(); ++i)
        WriteNode(writer, *node.Child(i));
    writer.writeEndElement();
}

} // namespace

bool XmlDocument::LoadFromData(const QByteArray& data, QString* errorMessage) {
    FRoot.reset();
    if (data.size() > MaxFileSize)
        return Fail(errorMessage,
                    QStringLiteral("The XML document is larger than %1 bytes").arg(MaxFileSize));
    QXmlStreamReader reader(data);
    // The tree grows in a local pointer, so each early return discards the partial tree and leaves
    // the document empty.
    std::unique_ptr<XmlNode> root;
    XmlNode* current = nullptr;
    int depth = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return Fail(errorMessage,
                        QStringLiteral("The XML document carries a document type declaration, which is not "
                                       "accepted"));
        case QXmlStreamReader::EntityReference:
            return Fail(errorMessage, QStringLiteral("The XML document refers to the entity \"%1\", which is "
                                                     "not accepted")
                                          .arg(reader.name().toString()));
        case QXmlStreamReader::StartElement: {
            // The count includes the element being opened, so exactly MaxDepth levels still pass.
            // The limit also bounds the recursion of WriteNode on a loaded tree.
            if (++depth > MaxDepth)
                return Fail(errorMessage,
                            QStringLiteral("The XML document is nested deeper than %1 levels").arg(MaxDepth));
            if (++elements > MaxElements)
                return Fail(errorMessage,
                            QStringLiteral("The XML document holds more than %1 elements").arg(MaxElements));
            const QString name = reader.qualifiedName().toString();
            XmlNode* node;
            if (!current) {
                // The current node is null both before the root opens and after it closes; an
                // existing root marks the second case.
                if (root)
                    return Fail(errorMessage, QStringLiteral("The XML document has more than one root"));
                root = std::make_unique<XmlNode>(name);
                node = root.get();
            } else {
                node = current->AddChild(name);
            }
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current ? current->ParentNode() : nullptr;
            break;
        case QXmlStreamReader::Characters:
            // Dropping runs of pure whitespace keeps the indentation added by SaveToData out of
            // the texts. The rest is appended, since a child or a comment can split an element's
            // text into several pieces.
            if (current && !reader.isWhitespace())
                current->SetText(current->Text() + reader.text().toString());
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error, perhaps with a root already begun, so this check must
    // come before the tree is accepted.
    if (reader.hasError())
        return Fail(errorMessage, QStringLiteral("The XML document is broken at line %1, column %2: %3")
                                      .arg(reader.lineNumber())
                                      .arg(reader.columnNumber())
                                      .arg(reader.errorString()));
    if (!root) return Fail(errorMessage, QStringLiteral("The XML document has no root element"));
    FRoot = std::move(root);
    return true;
}

bool XmlDocument::LoadFromFile(const QString& fileName, QString* errorMessage) {
    FRoot.reset();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(
            errorMessage,
            QStringLiteral("The XML file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    if (file.size() > MaxFileSize)
        return Fail(
            errorMessage,
            QStringLiteral("The XML file \"%1\" is larger than %2 bytes").arg(fileName).arg(MaxFileSize));
    // One byte beyond the limit is requested, so a file that holds more than its reported size is
    // refused by LoadFromData instead of being parsed cut short.
    const QByteArray data = file.read(MaxFileSize + 1);
    QString reason;
    if (!LoadFromData(data, &reason))
        return Fail(errorMessage,
                    QStringLiteral("The XML file \"%1\" cannot be read: %2").arg(fileName, reason));
    return true;
}

QByteArray XmlDocument::SaveToData() const {
    QByteArray data;
    QXmlStreamWriter writer(&data);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    // Without a root only the XML declaration is written, which LoadFromData would not accept
    // back.
    if (FRoot) WriteNode(writer, *FRoot);
    writer.writeEndDocument();
    return data;
}

void XmlDocument::SaveToFile(const QString& fileName) const {
    // The whole document is serialised in memory before the write begins.
    platform::writeFileAtomically(fileName, SaveToData());
}
