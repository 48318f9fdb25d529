#pragma once
// Test support for the dimension tests: a dimension style with settable variables (the drawing's
// defaults), a GL fixture whose document has a block table and a standard style, and a minimal
// concrete dimension whose value, room and directions a test sets.
#include "EntityDrawTestSupport.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/Dimension_.h"
#include "cad/entities/EntityKinds.h"
#include "cad/entities/MText_.h"
#include "platform/DelphiFormat.h"

#include <QDir>
#include <QImage>

class FakeDimStyle : public TCAD_DimStyleView {
public:
#define FAKE_DIMSTYLE_I_(Name)                                                                               \
    std::int16_t Name() const override {                                                                     \
        return F##Name;                                                                                      \
    }
#define FAKE_DIMSTYLE_D_(Name)                                                                               \
    double Name() const override {                                                                           \
        return F##Name;                                                                                      \
    }
#define FAKE_DIMSTYLE_S_(Name)                                                                               \
    QString Name() const override {                                                                          \
        return F##Name;                                                                                      \
    }
    FASTRION_DIMSTYLE_VIEW_VARIABLES(FAKE_DIMSTYLE_I_, FAKE_DIMSTYLE_D_, FAKE_DIMSTYLE_S_)
#undef FAKE_DIMSTYLE_I_
#undef FAKE_DIMSTYLE_D_
#undef FAKE_DIMSTYLE_S_

    double FDIMASZ = 2.5;
    std::int16_t FDIMATFIT = 3;
    QString FDIMBLK = QStringLiteral("00"), FDIMBLK1 = QStringLiteral("00"), FDIMBLK2 = QStringLiteral("00");
    std::int16_t FDIMCLRD = 0, FDIMCLRE = 0, FDIMDEC = 2;
    double FDIMDLE = 0, FDIMEXE = 1.25, FDIMEXO = 0.625, FDIMGAP = 0.625;
    std::int16_t FDIMJUST = 0;
    QString FDIMLDRBLK = QStringLiteral("00");
    QString FDIMPOST;
    std::int16_t FDIMSAH = 0;
    double FDIMSCALE = 1.0;
    std::int16_t FDIMSD1 = 0, FDIMSD2 = 0, FDIMSE1 = 0, FDIMSE2 = 0, FDIMTAD = 1, FDIMTIX = 0, FDIMTMOVE = 0,
                 FDIMTOFL = 1;
    double FDIMTSZ = 0, FDIMTVP = 0, FDIMTXT = 2.5;
};

// A dimension whose value, room and directions are set by the test. Its block holds the MTEXT, a point at
// P2 and a line from P2 to P3; the text stands at TextAt.
class TestDimension : public TDimension_ {
public:
    explicit TestDimension(TCAD_EntityList* list, std::int16_t colIndex = 256)
        : TDimension_(1, 1.0, true, ZAxis3D, colIndex, 0, 0, list, 27, QString()) {}

    using TDimension_::BuildTextFrame;
    using TDimension_::GetArrowInfo;
    using TDimension_::GetDimensionText;
    using TDimension_::GetDimStyle;
    using TDimension_::GetTextExtentAlongLine;
    using TDimension_::GetTextLineHeight;
    using TDimension_::GetTextLineWidth;
    using TDimension_::IsArrowWithLength;

    void RebuildBlock() override { RegenerateBlock(); }
    void AddDefPoints(const TCAD_DimStyleView& Style) override { AddBlockPoint(P2(), Style.DIMCLRE()); }
    void AddExtensionLines(const TCAD_DimStyleView&) override {}
    void AddArrowHeads(const TCAD_DimStyleView&, bool) override {}
    void AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset&, double TextExtent, bool,
                           const TDimArrowInfo&, TDimFitFlags Fit) override {
        SeenTextExtent = TextExtent;
        SeenFit = Fit;
        AddBlockLine(P2(), P3(), Style.DIMCLRD());
    }
    double GetTextPosAlong(const TCAD_DimStyleView&, bool&, double, TDimFitFlags) override { return 0; }
    double GetTextPosAcross(const TCAD_DimStyleView&, bool&, TDimFitFlags) override { return 0; }
    double GetDimensionValue() const override { return Value; }
    double GetDimesionSpacing() const override { return Spacing; }
    TPoint3D GetExtLineDirection() const override { return YAxis3D; }
    TPoint3D GetLineDirection() const override { return LineDirection; }
    TPoint3D GetTextDirection(const TCAD_DimStyleView&) const override { return TextDirection; }
    void AdjustTextAndLines(const TCAD_DimStyleView&, const TDimTextOffset&, TPoint3D& TextPos,
                            TDimFitFlags) override {
        TextPos = TextAt;
    }
    void ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) override {}

    double Value = 0;
    double Spacing = 100;
    TPoint3D LineDirection = XAxis3D;
    TPoint3D TextDirection = XAxis3D;
    TPoint3D TextAt{0, 0, 0};
    double SeenTextExtent = -1;
    TDimFitFlags SeenFit;
};

// Pins the decimal separator for the test's lifetime.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(QChar separator) : FSaved(platform::FormatSettings::current()) {
        platform::FormatSettings settings = FSaved;
        settings.DecimalSeparator = separator;
        platform::FormatSettings::setCurrent(settings);
    }
    ~DecimalSeparatorScope() { platform::FormatSettings::setCurrent(FSaved); }

private:
    platform::FormatSettings FSaved;
};

// A GL context and a document with a real font manager, a block table and a standard dimension style.
class DimensionGLTest : public EntityGLTest {
protected:
    void SetUp() override {
        EntityGLTest::SetUp();
        RegisterEntityKinds();
        doc.Blocks = &blocks;
        doc.StandardDimStyleValue = &standard;
    }
    void TearDown() override {
        owned.Clear();
        doc.Blocks = nullptr;
        EntityGLTest::TearDown();
    }
    // The generated entities of a dimension's block.
    static TCAD_EntityList& Parts(TDimension_& dimension) { return *dimension.Block()->EntityList(); }
    template <typename T> static std::vector<T*> PartsOf(TDimension_& dimension) {
        std::vector<T*> found;
        TCAD_EntityList& parts = Parts(dimension);
        for (int i = 0; i < parts.Count(); ++i)
            if (auto* part = dynamic_cast<T*>(parts.GetItem(i))) found.push_back(part);
        return found;
    }
    // Draws the dimensions on black, saves the picture under /tmp/shots/w82 and answers its bright pixels.
    int DrawPicture(std::initializer_list<TDimension_*> dimensions, const QString& name) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (TDimension_* dimension : dimensions)
            dimension->Render(rci, {});
        glFinish();
        const QImage image = target.ToImage();
        QDir().mkpath(QStringLiteral("/tmp/shots/w82"));
        image.save(QStringLiteral("/tmp/shots/w82/") + name);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += qRed(image.pixel(x, y)) > 128;
        return lit;
    }
    // A dimension added to the fixture's own list.
    template <typename T> T& Add(std::unique_ptr<T> dimension) {
        T& result = *dimension;
        owned.AddEntity(std::move(dimension));
        return result;
    }

    TCAD_BlockList blocks{&doc};
    FakeDimStyle standard;
    DecimalSeparatorScope point{u'.'};
    // Freed before the block table.
    TCAD_EntityList owned{&doc, eltStandard};
};
