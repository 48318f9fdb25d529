// Feeds arbitrary bytes to the XML element reader and an entity list's reader over it, with every entity
// class registered: the document is refused with a message or read, and the entities read are measured and
// written again, never indexing outside what was read.
#include "cad/entities/CADEntityList.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/XmlTree.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterEntityKinds();
    XmlDocument document;
    QString error;
    if (!document.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error))
        return 0;
    TCAD_EntityList list(nullptr, eltStandard);
    try {
        (void)list.LoadFromXML(document.DocumentElement());
        TPoint3D hi{-1e300, -1e300, -1e300}, lo{1e300, 1e300, 1e300};
        for (int i = 0; i < list.Count(); ++i)
            (void)list.GetItem(i)->Max_Min_Extents(hi, lo);
        XmlDocument copy;
        list.SaveToXML(copy.CreateDocumentElement(QStringLiteral("root")), QStringLiteral("entities"));
        (void)copy.SaveToData();
    } catch (const Exception&) {
    }
    return 0;
}
