#pragma once
// Drives the construction-part builders the way the position drawing does: each piece in its group
// ("Beton"; "Anbauteile" with "Anbauteil1"; "Lasten" 401 with key 5 registered afterwards; "Massketten"
// 402; "MasskettenLasten" 403), with recording providers that forward to a real drawing. The harness
// holds no design-model header, so a test may build its position next to it.
#include "graphic/DrawingTypes.h"
#include "graphic/ZRBGraphicObjects.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class TCAD_Document;

// One provider call, in builder millimetres.
struct ProviderCall {
    QString provider;             // "AddPoly", "AddPfeil", ...
    std::vector<TPoint3D> points; // the call's points in order (for AddPoly its point list)
    std::vector<double> numbers;  // colour, thickness, length, flag, offsets ... in parameter order
    QString text;                 // construction name, dimension text
    TMassTextAnchorMode anchor = amMiddle;
    std::vector<double> bulges; // AddPoly: its bulge list
};

// One construction of the scene with what it holds, for the drawing tests.
struct DumpEntity {
    QString kind;
    int color = 0;
    int pxFlag = 0;
    QString material;
    double thickness = 0;
    double elevation = 0; // Flag38 of a polyline
    TPoint3D extrusion;
    std::vector<TPoint3D> points; // the key geometry in document units
    // The extents in document units (not in DumpText); a hatch's also hold its boundary paths as they are
    // drawn, each placed by its own object coordinates inside the hatch's.
    TPoint3D low, high;
};
struct DumpConstruction {
    QString group;
    QString name;
    int sortOrder = 0;
    bool shellfang = false;
    bool visible = true;
    std::vector<DumpEntity> entities;
};
using SceneDump = std::vector<DumpConstruction>;
// The floor's groups and their constructions in tree order (constructions without entities left out).
SceneDump DumpScene(TCAD_Document& aDocument);
// One line per construction and entity, numbers rounded to 1e-6.
QString DumpText(const SceneDump& aDump);

enum class BuilderView { Raum, Oben, Seite };

class BuilderHarness {
public:
    BuilderHarness();
    ~BuilderHarness();

    std::vector<ProviderCall> calls;
    std::vector<ProviderCall> CallsOf(const QString& aProvider) const;
    // The points of every AddPoly call, in order.
    std::vector<std::vector<TPoint3D>> Polylines() const;

    BuilderView view = BuilderView::Raum;
    TPoint3D LastMaxPos{0, 0, 0};

    // The drawing's providers, recording.
    TAddLineFunc AddLine;
    TAddPolyFunc AddPoly;
    TAddSolidFunc AddSolid;
    TAddCircleFunc AddCircle;
    TAddRoundArrowFunc AddRoundArrow;
    TAddTextFunc AddText;
    TAddMassTextFunc AddMassText;
    TNewConstruction NewCon;
    TGetMassTextHeight GetMassTextHeight;
    TAddMassKetteFunc AddMassKette;
    TAddPfeilFunc AddPfeil;
    TAddLastToleranz AddLastToleranz;
    TGetMaszHilfslinie GetMaszHilfslinie;
    // The hatch constructor of the current construction's entity list.
    TAddHatchFunc AddHatch;

    // The pieces of a drawing. OpenAnbauteil1 makes the fixture's construction current.
    void OpenAnbauteil1();
    void DrawBeton(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition, const TDBRail& aRail,
                   TArea& aArea);
    void DrawAnbauteile(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition, const TDBRail& aRail,
                        const TGenericDoubleList& aLastlist);
    void DrawLasten(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition, const TDBRail& aRail,
                    const TGenericDoubleList& aLastlist);
    void DrawMassketten(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition, const TDBRail& aRail,
                        TShowMassketten aShow, const TGenericDoubleList& aLastlist, TArea& aArea,
                        bool aIsResult = false, bool aDrawMassLinienUnten = false);
    void DrawLastMass(TCustomAnbauteil& aBuilder, const TLastMass& aMass, const QString& aText,
                      const TPositionGrafik& aPosition, const TGenericDoubleList& aLastlist);
    // Empty extents, as the drawing starts each label block with.
    TPoint3D LastMassMax{-NoExtent, -NoExtent, -NoExtent}, LastMassMin{NoExtent, NoExtent, NoExtent};

    TCAD_Document& Document();
    SceneDump Dump() { return DumpScene(Document()); }
    // The drawing rendered off screen after a zoom to its extents.
    QImage Render(int aWidth, int aHeight);
    // Turns the view (degrees) before a picture.
    void Rotate(double aAboutX, double aAboutZ);
    void Clear();

private:
    void Group(const char* aName, std::int32_t aSortOrder);
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};
