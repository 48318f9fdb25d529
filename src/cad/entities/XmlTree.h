#pragma once
// A small XML element tree: elements with a name, ordered attributes, child elements and text. Read from
// outside bytes with limits (no document type declaration or entity declarations, bounded nesting, size and
// element count) and written as indented UTF-8, atomically when written to a file.
#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class XmlNode {
public:
    explicit XmlNode(QString name, XmlNode* parent = nullptr);
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    const QString& NodeName() const { return FName; }
    XmlNode* ParentNode() const { return FParent; }

    bool HasAttribute(const QString& name) const;
    // Empty text when missing.
    QString Attribute(const QString& name) const;
    // Replaces the value of an existing attribute, else appends it.
    void SetAttribute(const QString& name, const QString& value);
    const std::vector<std::pair<QString, QString>>& Attributes() const { return FAttributes; }

    // The element's own character data (whitespace-only runs are not kept).
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }

    bool HasChildNodes() const { return !FChildren.empty(); }
    int ChildCount() const { return int(FChildren.size()); }
    // None for an index outside the children.
    XmlNode* Child(int index) const;
    // The first child element of that name; none when there is none.
    XmlNode* FirstChildNamed(const QString& name) const;
    // Appends a new child element and returns it.
    XmlNode* AddChild(const QString& name);

private:
    QString FName;
    XmlNode* FParent;
    std::vector<std::pair<QString, QString>> FAttributes;
    QString FText;
    std::vector<std::unique_ptr<XmlNode>> FChildren;
};

class XmlDocument {
public:
    // Limits of the reader.
    static constexpr int MaxDepth = 256;
    static constexpr qint64 MaxFileSize = 32 * 1024 * 1024;
    static constexpr int MaxElements = 1000000;

    XmlNode* DocumentElement() const { return FRoot.get(); }
    // A new, empty document element in place of the current one.
    XmlNode* CreateDocumentElement(const QString& name);

    // Replaces the tree by the one read from data. A refused or broken document leaves the document empty,
    // returns false and states why in errorMessage (when given).
    bool LoadFromData(const QByteArray& data, QString* errorMessage = nullptr);
    bool LoadFromFile(const QString& fileName, QString* errorMessage = nullptr);
    // XML version 1.0, UTF-8, indented.
    QByteArray SaveToData() const;
    // Through a temporary file renamed over the target; raises Exception on failure.
    void SaveToFile(const QString& fileName) const;

private:
    std::unique_ptr<XmlNode> FRoot;
};
