// Feeds arbitrary bytes to the XML element reader and the block table's reader over it: the document is
// refused with a message or read, never read past its end or nested without bound.
#include "cad/entities/CADBlock.h"
#include "cad/entities/XmlTree.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>

namespace {

// Stands in for the entity classes: the kinds 1 and 2 with extents from their one point.
class FuzzEntity : public TCAD_Entity {
public:
    FuzzEntity(TCAD_EntityList* list, std::uint8_t kind)
        : TCAD_Entity(1, 1.0, true, {0, 0, 1}, 0, 0, 0, 0, list, kind, {}) {}
    void RebuildExtents() override {
        GrowExtents({0, 0, 0});
        MarkExtentsBuilt();
    }
    std::int32_t SortOrder() const override { return 0; }
};

const bool registered = [] {
    for (std::uint8_t kind : {1, 2})
        TCAD_EntityList::RegisterEntityKind(
            kind, [kind](TCAD_EntityList* list) { return std::make_unique<FuzzEntity>(list, kind); });
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)registered;
    XmlDocument document;
    QString error;
    if (!document.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error))
        return 0;
    TCAD_BlockList table(nullptr);
    try {
        table.LoadFromXML(document.DocumentElement());
        (void)table.NewItemFromXML(document.DocumentElement());
        XmlDocument copy;
        table.SaveToXML(copy.CreateDocumentElement(QStringLiteral("root")), QStringLiteral("blocks"));
        (void)copy.SaveToData();
    } catch (const Exception&) {
    }
    return 0;
}
