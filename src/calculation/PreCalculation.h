#pragma once
// TPreCalculation: the stateless toolbox that turns catalog values and position inputs into the product
// values the plausibility rules, input pages, graphics, reports and exports need. Every operation is a
// class-level (static) member; an object exists only as a carrier.
//
// Results are value records: LengthRecord (TLengthValue) or XLengthRecord (TXLengthValue, the length along
// the channel whose inch is 25 mm). Catalog values carry the unit of the design code (inches for
// pmUSA_imperial, millimetres otherwise); "nothing" (no channel, pmEN1992_4) is 0 in the display unit.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorRecords.h"

#include <QString>

#include <span>

class TDBRail;
class TDBRailsLength;
class TDBRailsLengthlist;
class TDBScrew;
class TDBScrewConnectionlist;
class TParameterEinstellungen;
class TParameterChannel;
class TParameterGeometry;
class TParameterMaterial;
class TParameterChannelLoad;
class TParameterReinforcementTension;
class TParameterReinforcementShear;
class TCustomShear;
class TZRBPosition;

// The standard-length rows of one channel in list order (a view; the rows belong to their list).
using TRailLengthRows = std::span<const TDBRailsLength* const>;

// The edge-reinforced bracket positions.
bool IsQEVPosition(TChannelPosition aPosition);

// The parts of a position that the toolbox reads; GetRailNameLong also writes the channel's anchor count.
// Every pointer must be set (the parts of one position). A TZRBPosition converts to it, so the operations
// take a position as it stands; tests may assemble the parts alone.
struct TPreCalcPosition {
    TPreCalcPosition() = default;
    TPreCalcPosition(const TParameterEinstellungen* aEinstellungen, TParameterChannel* aChannel,
                     const TParameterGeometry* aGeometry, const TParameterMaterial* aMaterial,
                     const TParameterChannelLoad* aLoads, const TParameterReinforcementTension* aTension,
                     const TParameterReinforcementShear* aShear)
        : Einstellungen(aEinstellungen), Channel(aChannel), Geometry(aGeometry), Material(aMaterial),
          Loads(aLoads), ReinforcementTension(aTension), ReinforcementShear(aShear) {}
    TPreCalcPosition(const TZRBPosition& aPosition); // NOLINT: implicit on purpose

    const TParameterEinstellungen* Einstellungen = nullptr;
    TParameterChannel* Channel = nullptr;
    const TParameterGeometry* Geometry = nullptr;
    const TParameterMaterial* Material = nullptr;
    const TParameterChannelLoad* Loads = nullptr;
    const TParameterReinforcementTension* ReinforcementTension = nullptr;
    const TParameterReinforcementShear* ReinforcementShear = nullptr;

    TProductMode ProductMode() const;
};

class TPreCalculation {
public:
    // ---- catalog value of the channel for a design code ----
    static LengthRecord GetProfilHefDB(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetProfilMinHefDB(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetProfilHinstDB(TProductMode aProductMode, const TDBRail* aRail);
    static double GetRailHinstDB(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetProfilDeltaHminDB(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetProfilHoehe(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetProfilbreite(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetRailF(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetRailMinl(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetRailSMin(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetRailSMax(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetStypical(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetSchienenUeberstand(TProductMode aProductMode, const TDBRail* aRail);
    // Minimum edge distances, held by the European family only: 0 in for the North-American codes.
    static LengthRecord GetRailCMin(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetRailCMin_fi_1(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetRailCMin_fi_n(TProductMode aProductMode, const TDBRail* aRail);
    static LengthRecord GetRailCMin_Weld(TProductMode aProductMode, const TDBRail* aRail);
    static XLengthRecord GetRailsLaenge(TProductMode aProductMode, const TDBRailsLength* aRailsLength);
    static TQEVParameter GetQEVParameter(TProductMode aProductMode, const TDBRail* aRail);

    // ---- embedment depth and member thickness ----
    // The catalog depth, or the user's depth (when in force) limited by minhef, maxhef and the catalog depth.
    static LengthRecord GetProfilHef(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo);
    // "hef = " and the depth in its display unit.
    static QString GetProfilHefAsString(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo);
    // The depth in whole millimetres, at least three digits ("075"); empty for pmEN1992_4.
    static QString GetProfilHefAsString2(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo);
    static bool IsNutzerdefiniertHef(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo);
    // Short anchors: the user depth is in force and below the catalog depth.
    static bool IsKurzeAnker(const TDBRail* aRail, TProductMode aProductMode,
                             const TUserHefInfo& aUserHefInfo);
    static LengthRecord GetRailHinst(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo);

    // ---- anchors, tolerance, bolt spacing ----
    // The standard length's row count (0 without a row), or for a user length the count at the typical
    // spacing unless the user fixed a count of at least 2.
    static int32_t GetAnkerAnzahl(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                  TChannelLength aChannelLength, TProductMode aProductMode,
                                  const XLengthRecord& aLaenge, bool aUserAnkeranzahl, int32_t aAnkeranzahl);
    // The same from the channel's own rows (a standard length searches only these).
    static int32_t GetAnkerAnzahl(const TDBRail* aRail, TRailLengthRows aRows, TChannelLength aChannelLength,
                                  TProductMode aProductMode, const XLengthRecord& aLaenge,
                                  bool aUserAnkeranzahl, int32_t aAnkeranzahl);
    // Whether the row is a standard length of the channel equal to aLaenge (in the display unit).
    static bool IsRailsLength(const TDBRailsLength* aRow, const TDBRail* aRail, TProductMode aProductMode,
                              const XLengthRecord& aLaenge);
    // (L − 2u) / (n − 1) in the unit of L; 0 with fewer than two anchors.
    static XLengthRecord GetAnkerabstand(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                         TChannelLength aChannelLength, TProductMode aProductMode,
                                         const XLengthRecord& aLaenge, bool aUserAnkeranzahl,
                                         int32_t aAnkeranzahl);
    static XLengthRecord GetAnkerabstand(const TDBRail* aRail, int32_t aAnkerAnzahl,
                                         TProductMode aProductMode, const XLengthRecord& aLaenge);
    // The anchor count of the position's channel (GetAnkerAnzahl with the channel's own inputs).
    static int32_t GetAnkerAnzahl(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                  const TPreCalcPosition& aPosition);
    // How far the load group may shift along the channel; never negative.
    static XLengthRecord GetToleranz(const TDBRail* aRail, const TPreCalcPosition& aPosition);
    static XLengthRecord GetScrewCMinSMin(TProductMode aProductMode, const TDBScrew* aScrew);
    // Only for the edge-reinforced bracket positions.
    static XLengthRecord GetScrewSmin_QEV(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                          TProductMode aProductMode, const TDBScrew* aScrew,
                                          const TPreCalcPosition& aPosition);
    // The same with the channel's anchor count already known.
    static XLengthRecord GetScrewSmin_QEV(const TDBRail* aRail, int32_t aAnkerAnzahl,
                                          TProductMode aProductMode, const TDBScrew* aScrew,
                                          const TPreCalcPosition& aPosition);

    // ---- designations ----
    static QString GetRailNameShort(double aLaenge, int32_t aAnkeranzahl, TProductMode aProductMode,
                                    bool aRebarTail, double aC1_1, const TUserHefInfo& aUserHefInfo,
                                    TChannelPosition aChannelPosition);
    static QString GetRailNameShort(const TDBRailsLengthlist* aRailsLengthList,
                                    const TPreCalcPosition& aPosition, const TUserHefInfo& aUserHefInfo);
    // The tender text; writes the anchor count into the position's channel first.
    static QString GetRailNameLong(const TDBRailsLengthlist* aRailsLengthList,
                                   const TPreCalcPosition& aPosition, const TUserHefInfo& aUserHefInfo);
    static QString GetScrewName(TProductMode aProductMode, const TDBScrew* aScrew);
    // Lines joined with CR LF.
    static QString GetScrewNameLong(TProductMode aProductMode, const TDBScrew* aScrew,
                                    const QString& aChannelName);

    // ---- bolt hardware (mm) and bolt suitability ----
    static void GetAbmessungMutterDIN934(TGewindeDurchmesserType aGewindeDurchmesserType, XLengthRecord& h,
                                         XLengthRecord& r);
    static void GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType aGewindeDurchmesserType,
                                             XLengthRecord& h, XLengthRecord& r1, XLengthRecord& r2);
    // The DIN 125 washer, or with stand-off mounting the stand-off plate of the bolt model.
    static void GetAbmessungULScheibe(TScrewType aScrewType, bool Abstandsmontage,
                                      TGewindeDurchmesserType aGewindeDurchmesserType, XLengthRecord& h,
                                      XLengthRecord& r1, XLengthRecord& r2);
    static XLengthRecord GetSchraubenUeberhang(TGewindeDurchmesserType aGewindeDurchmesserType);
    static bool CheckAchsabstaendeSchrauben(const TDBRail* aRail, const TDBScrew* aScrew,
                                            const TPreCalcPosition& aPosition);
    static bool CheckBrandbeanspruchung(TProductMode aProductMode,
                                        const TDBScrewConnectionlist* aConnectionList,
                                        TFeuerwiderstandsdauer aFeuerwiderstandsdauer, const TDBRail* aRail,
                                        const TDBScrew* aScrew);

    // ---- stirrups and anchorage lengths ----
    static LengthRecord GetBuegelAbstandBewehrungZug(const TDBRail* aRail, const TPreCalcPosition& aPosition);
    static LengthRecord GetBuegelBreiteBewehrungZug(const TDBRail* aRail, const TPreCalcPosition& aPosition);
    static LengthRecord GetBuegelLaengeBewehrungZug_l1(const TPreCalcPosition& aPosition,
                                                       const TUserHefInfo& aUserHefInfo);
    static LengthRecord GetBuegelLaengeBewehrungZug_lbnet(const TDBRail* aRail, double Aerf,
                                                          const TPreCalcPosition& aPosition);
    static LengthRecord GetBuegelLaengeBewehrungZug_l(double Aserf, const TPreCalcPosition& aPosition,
                                                      const TUserHefInfo& aUserHefInfo);
    static LengthRecord GetBuegelLaengeBewehrungZug_LsytbAus(const TDBRail* aRail,
                                                             const TPreCalcPosition& aPosition);
    static LengthRecord GetBuegelLaengeBewehrungQuer_lbnet(const TDBRail* aRail, double Aerf,
                                                           const TPreCalcPosition& aPosition,
                                                           const TCustomShear& aShear);
    static LengthRecord GetBuegelLaengeBewehrungQuer_LsytbAus(const TPreCalcPosition& aPosition,
                                                              const TCustomShear& aShear);
};
