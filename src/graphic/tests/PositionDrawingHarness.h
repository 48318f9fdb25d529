#pragma once
// A minimal concrete position drawing (the views come with their own unit) driven through a model-free
// interface, so a test may build its position, catalog and data module next to it: the drawing's header
// includes the entity headers, which cannot share a translation unit with the design model's.
#include "BuilderHarness.h"
#include "foundation/CommonTypeDefs.h"
#include "graphic/ZeltorGrafikTypes.h"
#include "model/GraphicWindow.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TCustomAnbauteil;
class TCustomLaststellung;
class TDBRail;
class TZRBPosition;

// One object of the document's floor: a group, or a construction inside the group before it.
struct DrawnObject {
    QString name;
    int sortOrder = 0;
    bool group = false;
    int entities = 0;
};

// A load value label: its construction and text (without the font code).
struct DrawnLabel {
    QString name;
    int sortOrder = 0;
    QString text;
};
// The shape of a load arrow, in document units.
struct DrawnArrow {
    double radiusSchaft = 0, radiusSpitze = 0, lengthSpitze = 0, lengthSchaft = 0;
    int segments = 0;
    bool lit = true;
};

class PositionDrawingHarness {
public:
    explicit PositionDrawingHarness(const QString& aShotFolder = QStringLiteral("/tmp/shots/w89"));
    ~PositionDrawingHarness();

    // ---- the drawing's interface
    void SetPosition(const TZRBPosition* aPosition);
    void SetShowMassketten(TShowMassketten aValue);
    TShowMassketten ShowMassketten() const;
    void SetIsErgebnisGrafik(bool aValue);
    void SetGrafikansicht(TGrafikAnsicht aValue);
    void ReBuildAll();
    void RebuildIfPending();
    bool RebuildPending() const;
    TDBRail* Rail() const;
    std::vector<double> AnkerList() const;
    std::vector<double> LastList() const;
    TArea AreaBeton() const;
    TArea AreaBewehrungFeld() const;
    TArea AreaBewehrungQuer() const;
    TCustomLaststellung* MaxLaststellung() const;
    TPoint3D LastMaxPos() const;
    std::vector<std::int32_t> PriorityOrder() const;
    std::vector<std::int32_t> DontSelect() const;
    std::unique_ptr<TCustomAnbauteil> CreateAnbauteil() const;
    double GetSchraubenDurchmesser() const;
    bool GetDrawDeckeWhenRippeUnten() const;
    bool GetDrawDeckeWhenRippeSeite() const;

    // ---- load symbols and labels
    // A construction of its own in a group "Test", current for what follows.
    void OpenConstruction(const QString& aName);
    void AddPfeil(const TPoint3D& P, const TPoint3D& D, std::int32_t Length, std::int32_t ColInx);
    void AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, std::int32_t Color);
    // The last entity of the current construction as an arrow.
    DrawnArrow LastArrow() const;
    TLastMassList LastMassList() const;
    // The labels of the group "MasskettenLasten" in drawing order.
    std::vector<DrawnLabel> Labels() const;

    // ---- what the test drawing records
    // Runs of the pipeline's draw steps (DrawLights is the first).
    int Rebuilds() const;
    // The draw steps run since the last call, in order.
    QStringList TakeSteps();
    // A step of this name raises once (empty: none): "DrawLights", "DrawSchrauben", ...
    void RaiseOnceIn(const QString& aStep);

    // ---- the document
    std::vector<DrawnObject> Floor() const;
    // The group names of the floor in order.
    QStringList Groups() const;
    SceneDump Dump() const;
    // One line per light source of the floor: style, position (document units), direction, the constant,
    // linear and quadratic attenuation, spot exponent and cut-off, ambient, diffuse and specular colour,
    // shining.
    QStringList Lights() const;
    // The hatches in the constructions of that name.
    int Hatches(const QString& aConstruction) const;
    // Key 5 of the named points; false when it is not set.
    bool BasePoint(TPoint3D& aPoint) const;
    // The drawing turned to a 3D view and rendered off screen after a zoom to its extents.
    QImage Render(int aWidth, int aHeight);
    void SaveShot(const QImage& aImage, const QString& aName) const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
    QString FShotFolder;
};
