/*
 * Copies and persists the channel and bolt choice of a position. Assign and the persist
 * declaration list the same ten fields, so a field added to the class needs an entry in both.
 */
#include "model/ParameterChannel.h"

#include "persistence/FoundationRecords.h"

void TParameterChannel::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterChannel*>(&aSource);
    // A source of another type makes the cast null and leaves every field as it was; assigning the
    // object to itself changes nothing.
    if (!source) return;
    FTyp = source->FTyp;
    FLaenge = source->FLaenge;
    FAnkeranzahl = source->FAnkeranzahl;
    FScrew = source->FScrew;
    FRailMaterial = source->FRailMaterial;
    FChannelLength = source->FChannelLength;
    FEinzelSchiene = source->FEinzelSchiene;
    FUserAnkeranzahl = source->FUserAnkeranzahl;
    FAbstand = source->FAbstand;
    FQEVStabtyp = source->FQEVStabtyp;
}

void declarePersistType(persistence::TypeBuilder<TParameterChannel>& t) {
    t.name(QStringLiteral("ParameterChannel.TParameterChannel")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FTyp);
    PERSIST_FIELD(t, FLaenge);
    PERSIST_FIELD(t, FAnkeranzahl);
    PERSIST_FIELD(t, FScrew);
    PERSIST_FIELD(t, FRailMaterial);
    PERSIST_FIELD(t, FChannelLength);
    PERSIST_FIELD(t, FEinzelSchiene);
    PERSIST_FIELD(t, FUserAnkeranzahl);
    PERSIST_FIELD(t, FAbstand);
    PERSIST_FIELD(t, FQEVStabtyp);
}
