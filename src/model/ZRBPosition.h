#pragma once
// A position: one channel installation with all its inputs, the results of its last calculation, its Revit
// link and the longitudinal-tension option; and the list of positions. A position made by the constructor
// holds zero values only; InitPosition gives it the defaults of a design code.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

#include <QString>

#include <memory>
#include <vector>

class TParameterEinstellungen;
class TParameterChannel;
class TParameterGeometry;
class TParameterMaterial;
class TParameterChannelLoad;
class TParameterReinforcementArea;
class TParameterReinforcementShear;
class TParameterReinforcementTension;
class TParameterReinforcementSplitting;
class TParameterBracket;
class TZRBResult;
class TParameterResult;
class TParameterRevit;
class TParameterLaengszug;
struct TZeltorRegistry;

class TZRBPosition : public TCustomParameter {
public:
    TZRBPosition();
    ~TZRBPosition() override;

    std::unique_ptr<TParameterEinstellungen> FEinstellungen;
    std::unique_ptr<TParameterChannel> FChannel;
    std::unique_ptr<TParameterGeometry> FGeometry;
    std::unique_ptr<TParameterMaterial> FMaterial;
    std::unique_ptr<TParameterChannelLoad> FLoads;
    std::unique_ptr<TParameterReinforcementArea> FReinforcementArea;
    std::unique_ptr<TParameterReinforcementShear> FReinforcementShear;
    std::unique_ptr<TParameterReinforcementTension> FReinforcementTension;
    std::unique_ptr<TParameterReinforcementSplitting> FReinforcementSplitting;
    std::unique_ptr<TParameterBracket> FBracket;
    std::unique_ptr<TZRBResult> FResult;
    int32_t FAnzahl = 0;
    QString FNumber;
    TProductMode FProductModeOld = pmEurope;
    std::unique_ptr<TParameterRevit> FRevit;
    std::unique_ptr<TParameterLaengszug> FLaengszug;

    TParameterEinstellungen& Einstellungen() const { return *FEinstellungen; }
    TParameterChannel& Channel() const { return *FChannel; }
    TParameterGeometry& Geometry() const { return *FGeometry; }
    TParameterMaterial& Material() const { return *FMaterial; }
    TParameterChannelLoad& Loads() const { return *FLoads; }
    TParameterReinforcementArea& ReinforcementArea() const { return *FReinforcementArea; }
    TParameterReinforcementShear& ReinforcementShear() const { return *FReinforcementShear; }
    TParameterReinforcementTension& ReinforcementTension() const { return *FReinforcementTension; }
    TParameterReinforcementSplitting& ReinforcementSplitting() const { return *FReinforcementSplitting; }
    TParameterBracket& Bracket() const { return *FBracket; }
    TZRBResult& Result() const { return *FResult; }
    TParameterRevit& Revit() const { return *FRevit; }
    TParameterLaengszug& Laengszug() const { return *FLaengszug; }

    // Copies the number of pieces, the designation and every part (not FProductModeOld) from a position.
    void Assign(const TCustomParameter& aSource) override;

    // The defaults of the settings record's design code, or of the given one.
    void InitPosition();
    void InitPosition(TProductMode aProductMode);
    // The same with a settings record already read.
    void InitPosition(const TZeltorRegistry& aSettings);
    void InitQEVStabTyp();
    // The reinforcement defaults of the design code; the yield strengths come from the settings record.
    void InitReinforcement();

    TProductMode GetProductMode() const;
    TProductMode ProductMode() const { return GetProductMode(); }
    // Changes the design code and adapts the inputs that depend on it; nothing else is re-initialised.
    void SetProductMode(TProductMode aValue);
    // A fresh load list of the type (the loads' SetLoadType); the one load of a non-regular list stands at
    // the middle of the channel, so that it lies on it.
    void StartLoads(TLoadType aType);
    bool CanQEV() const;
    bool HasResult() const;
    TParameterResult* FindChannelResult() const;

    // The position document: compact JSON of every field.
    QString ToJSON() const;
    // Reads a position document into this position; false when the text is no JSON object (nothing changes).
    bool FromJSON(const QString& aValue);

private:
    // The initialisers above with the settings record read once by their caller.
    void InitPosition(TProductMode aProductMode, const TZeltorRegistry& aSettings);
    void InitReinforcement(const TZeltorRegistry& aSettings);
};

class TPositions {
public:
    std::vector<std::unique_ptr<TZRBPosition>> FItems;

    TPositions() = default;
    // Deleting, clearing or freeing the list frees its positions: one that is dmZRB's current position is no
    // longer current.
    ~TPositions();
    TPositions(const TPositions&) = delete;
    TPositions& operator=(const TPositions&) = delete;

    int Count() const { return int(FItems.size()); }
    TZRBPosition* Items(int aIndex) const;
    void Delete(int aIndex);
    void Clear();
    // Moves the position at aFrom so that it stands at aTo afterwards; the others keep their order. Either
    // index outside 0..Count - 1 raises EArgumentOutOfRangeException.
    void Move(int aFrom, int aTo);

    TZRBPosition* NewPosition();
    // Inserts at aIndex (0..Count); any other index raises EArgumentOutOfRangeException.
    TZRBPosition* NewPosition(int aIndex);
    TZRBPosition* NewPosition(TProductMode aProductMode);
    // Appended with the defaults of the given settings record (read once by a caller that makes many).
    TZRBPosition* NewPosition(const TZeltorRegistry& aSettings);
    bool HasProductMode(TProductMode aProductMode) const;
    bool IsPositionName(const QString& aValue) const;
};

// Registers every class a position document may name under "@Type".
void RegisterPositionTypes();

void declarePersistType(persistence::TypeBuilder<TZRBPosition>& t);
void declarePersistType(persistence::TypeBuilder<TPositions>& t);
