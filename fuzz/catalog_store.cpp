// The catalog classes over any store file, read without a password and with the catalog key (so the build's
// catalog files seed it): each of the four lists wraps what the store decodes, and every value of every entry
// and of its data sets reads as the program reads it, for every design code, without a crash (a store the
// store cannot read is declined by it).
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogValues.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "objectstore/UniversalObject.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

namespace {

// The rail, screw and connection readers below run through all eleven modes. A mode left out of
// this array is never set on those lists, so code that branches on it would go unexercised there.
constexpr TProductMode kModes[] = {pmEurope,          pmUSA_imperial,     pmUSA_metric,      pmCanada,
                                   pmHongKong,        pmEN1992_4,         pmAustralia,       pmEN1992_4_2018,
                                   pmEN1992_4_2018_D, pmEN1992_4_2018_CH, pmEN1992_4_2018_UK};

// Reads each value the table lists through the reader for its kind and drops the result, since the
// read itself is the test. The table has to describe the class of the entry passed in. A kind
// without a case here is passed over silently.
void readValues(const TBaseObject* aEntry, TCatalogValueTable aTable) {
    // readRails hands over a rail's data set pointers unchecked, so a null one ends here.
    if (!aEntry) return;
    const TUniversalObject* uo = aEntry->Uniobject();
    for (const TCatalogValueDef& value : aTable) {
        switch (value.kind) {
        case cvkDouble:
            (void)CatalogValue::readDouble(uo, value.id);
            break;
        case cvkInteger:
            (void)CatalogValue::readInteger(uo, value.id);
            break;
        case cvkBoolean:
            (void)CatalogValue::readBoolean(uo, value.id);
            break;
        case cvkText:
            (void)CatalogValue::readText(uo, value.id);
            break;
        }
    }
}

// MaxY is asked before the points are walked, so a contour with no points is exercised as well.
void readContour(const TKonturlist* aContour) {
    if (!aContour) return;
    (void)aContour->MaxY();
    for (int i = 0; i < aContour->Count(); ++i)
        (void)aContour->GetItem(i);
}

void readRails(const QString& aFile, const QString& aKey) {
    TDBRailsList rails;
    // A refused file ends only this reader; the caller still tries the other lists on the same
    // file.
    if (!rails.Initialize(aFile, aKey)) return;
    rails.Sort();
    for (TProductMode mode : kModes) {
        // The getters below take no mode argument, so the mode has to be set on the list before
        // they are called. The four limits are also asked of a list with no rails.
        rails.SetProductMode(mode);
        (void)rails.GetMinL();
        (void)rails.GetMaxL();
        (void)rails.GetMinC();
        (void)rails.GetMinCWeld();
        for (int i = 0; i < rails.ItemCount(); ++i) {
            const TDBRail& rail = *rails.GetItem(i);
            (void)rail.IsOfferedForProductMode();
            (void)rail.GetDefaultSchraubendurchmesser();
            (void)rail.GetRebarTailCa1(100);
            (void)rail.GetAusfuehrungAsString();
            (void)rails.GetRailByGUID(rail.GUID());
        }
    }
    // The value tables and contours are read without a mode, so one pass per rail is enough
    // instead of eleven. The list still has the last mode of kModes set when the partner rail is
    // looked up.
    for (int i = 0; i < rails.ItemCount(); ++i) {
        const TDBRail& rail = *rails.GetItem(i);
        readValues(&rail, TDBRail::ValueTable());
        // The two groups of data sets are kept apart because each is read with its own value
        // table.
        const TBaseObject* euData[] = {rail.CEN(), rail.HK(), rail.EN1992_4()};
        for (const TBaseObject* data : euData) readValues(data, TCustomDBRailData_EU::ValueTable());
        const TBaseObject* usData[] = {rail.US_imperial(), rail.US_metrisch(), rail.CA()};
        for (const TBaseObject* data : usData)
            readValues(data, TDBRailData_US::ValueTable());
        readContour(rail.RailKonturlist());
        readContour(rail.AnchorKonturlist());
        readContour(rail.AnchorKonturlist2());
        (void)rails.GetParnterRail_NonRT(&rail);
    }
}

void readScrews(const QString& aFile, const QString& aKey) {
    TDBScrewslist screws;
    if (!screws.Initialize(aFile, aKey)) return;
    for (TProductMode mode : kModes) {
        screws.SetProductMode(mode);
        for (int i = 0; i < screws.ItemCount(); ++i) {
            const TDBScrew& screw = *screws.GetItem(i);
            (void)screw.GetBezeichnungLong();
            (void)screw.GetLaenge();
            (void)screw.GewindeDurchmesserTyp();
        }
    }
    for (int i = 0; i < screws.ItemCount(); ++i)
        readValues(screws.GetItem(i), TDBScrew::ValueTable());
}

void readLengths(const QString& aFile, const QString& aKey) {
    TDBRailsLengthlist lengths;
    if (!lengths.Initialize(aFile, aKey)) return;
    // MatchesLength is given the mode with each call, so this reader sets none on the list and
    // needs no loop over kModes.
    for (int i = 0; i < lengths.ItemCount(); ++i) {
        const TDBRailsLength& length = *lengths.GetItem(i);
        readValues(&length, TDBRailsLength::ValueTable());
        (void)length.MatchesLength(1000, pmEurope);
        (void)length.MatchesLength(40, pmUSA_imperial);
    }
    (void)lengths.GetRaillengthByLength(1000, pmEurope);
}

void readConnections(const QString& aFile, const QString& aKey) {
    TDBScrewConnectionlist connections;
    if (!connections.Initialize(aFile, aKey)) return;
    for (TProductMode mode : kModes) {
        connections.SetProductMode(mode);
        for (int i = 0; i < connections.ItemCount(); ++i)
            (void)connections.GetItem(i)->CheckLaengskraft(true);
    }
    for (int i = 0; i < connections.ItemCount(); ++i)
        readValues(connections.GetItem(i), TDBScrewConnection::ValueTable());
    (void)connections.IsConnected(1, 1);
}

} // namespace

// Writes the input to one file and runs the four readers over it twice, without a password and
// then with the key. Each reader builds its own list, so one input causes up to eight separate
// loads and no list carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = writeFuzzInputFile(data, size, "catalog.db");
    if (file.isEmpty()) return 0;
    // Fetched with the first input that gets this far and kept for the rest of the run.
    static const QString key = CatalogFiles::CatalogKey();
    for (const QString& password : {QString(), key}) {
        readRails(file, password);
        readScrews(file, password);
        readLengths(file, password);
        readConnections(file, password);
    }
    return 0;
}
