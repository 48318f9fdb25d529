// The anchor-load and load-point tables of the North-American modules: headlines with their basis texts and
// seismic additions, and the column headers in the units of each code.
#include "NorthAmericanReportFixture.h"
#include "model/ParameterLoads.h"

namespace {

// Adds two helpers to the base fixture: one supplies a longitudinal load, the other fills a new
// module and reads its anchor-load headline. The tests first put the shared rail, screw and load
// position into a state, then run a fill operation and read the layout components back as plain
// text.
class NorthAmericanLoadTablesTest : public NorthAmericanReportTest {
protected:
    // Appends one design load of 1 kN along x and switches design loads on. It adds to the list,
    // so the caller must clear earlier loads first.
    void longitudinalLoad() {
        position->Loads().LoadList()->Add().FVxdesign = kN(1);
        position->Loads().FBemessungslasten = true;
    }
    // Each call builds its own module, so numbering restarts and every expected headline begins
    // with "1.".
    template <class Report> QString anchorHeadline(TProductMode aMode) {
        auto m = report<Report>(aMode);
        m->FillAnkerlasten();
        return m->rich("AnkerLasten_Headline");
    }
};

TEST_F(NorthAmericanLoadTablesTest, AnchorLoadHeadlineNamesItsBasis) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* usi;
        const char* ca;
    };
    // A toothed rail without approval names «1758» when there is no longitudinal load, a serrated
    // bolt only when there is one. The Canadian headline carries no bracketed basis in any case.
    const Case cases[] = {
        {"plain", [] {}, "1. «1679» («1759»)", "1. «1679»"},
        {"seismic option D", [&] { position->Loads().FSeismicType = seiOptionD; }, "1. «1742» Ω0 («1759»)",
         "1. «1742» Ω0"},
        {"toothed without approval, no longitudinal load", [&] { rail->SetIsZahnSchiene(true); },
         "1. «1679» («1759»; «1758»)", "1. «1679»"},
        {"toothed with approval and a longitudinal load",
         [&] {
             rail->SetIsZahnSchiene(true);
             rail->SetUSZulassungZahnschiene(true);
             longitudinalLoad();
         },
         "1. «1679» («20000819»)", "1. «1679»"},
        {"serrated bolt without a longitudinal load", [&] { screw->SetIsKerbzahnSchraube(true); },
         "1. «1679» («1759»)", "1. «1679»"},
        {"serrated bolt with a longitudinal load",
         [&] {
             screw->SetIsKerbzahnSchraube(true);
             longitudinalLoad();
         },
         "1. «1679» («1759»; «1758»)", "1. «1679»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from a plain rail, a plain bolt, no seismic
        // type and no loads. Otherwise the toothed rail of one case would still be there in the
        // next.
        rail->SetIsZahnSchiene(false);
        rail->SetUSZulassungZahnschiene(false);
        screw->SetIsKerbzahnSchraube(false);
        position->Loads().FSeismicType = seiNone;
        position->Loads().LoadList()->FItems.clear();
        c.set();
        EXPECT_EQ(anchorHeadline<USiReport>(pmUSA_imperial), QString::fromUtf8(c.usi));
        EXPECT_EQ(anchorHeadline<USmReport>(pmUSA_metric), QString::fromUtf8(c.usi));
        EXPECT_EQ(anchorHeadline<CAReport>(pmCanada), QString::fromUtf8(c.ca));
    }
}

TEST_F(NorthAmericanLoadTablesTest, ColumnHeadersInTheUnitsOfTheCode) {
    // Reads the five header cells whose names are the prefix plus 1 to 5, for example
    // rtAnkerlasten1_H3.
    const auto headers = [](auto& m, const char* aPrefix) {
        QStringList out;
        for (int i = 1; i <= 5; ++i)
            out << m.rich((QByteArray(aPrefix) + QByteArray::number(i)).constData());
        return out;
    };
    auto usi = report<USiReport>(pmUSA_imperial);
    usi->FillAnkerlasten();
    usi->FillLasten();
    // Anchor forces carry the extra index a (Naua); the load points below print Nua.
    EXPECT_EQ(headers(*usi, "rtAnkerlasten1_H"),
              QStringList({"«1217»", "x [in]", "Naua [lbs]", "Vayua [lbs]", "Vaxua [lbs]"}));
    EXPECT_EQ(headers(*usi, "SubLastpunkte_H"),
              QStringList({"«1219»", "x [in]", "Nua [lbs]", "Vyua [lbs]", "Vxua [lbs]"}));
    auto ca = report<CAReport>(pmCanada);
    ca->FillAnkerlasten();
    ca->FillLasten();
    EXPECT_EQ(headers(*ca, "rtAnkerlasten1_H"),
              QStringList({"«1217»", "x [mm]", "Naua [kN]", "Vayua [kN]", "Vaxua [kN]"}));
    EXPECT_EQ(headers(*ca, "SubLastpunkte_H"),
              QStringList({"«1219»", "x [mm]", "Nua [kN]", "Vyua [kN]", "Vxua [kN]"}));
}

TEST_F(NorthAmericanLoadTablesTest, LoadPointSubHeadline) {
    // Three design loads in the governing position must give three rows in the pipe.
    for (int i = 0; i < 3; ++i)
        usLS.Bemessungslasten().NewDesignload(pmUSA_imperial, false);
    TParameterChannelLoad& loads = position->Loads();
    loads.FSeismicKategorieType = seikCDEF;
    loads.FSeismicType = seiOptionD;
    auto m = report<USiReport>(pmUSA_imperial);
    m->FillLasten();
    EXPECT_EQ(m->recordCount("ppJITPipeLasten"), 3);
    EXPECT_EQ(m->rich("rtLastpunkteHeadline"), QStringLiteral("0.1 «20000838» * Ω0"));
    // Fatigue loading wins over the seismic category.
    loads.FDynamischeBelastung = true;
    // The same module is filled again and keeps counting, hence 0.2 after 0.1. Category and option
    // D are still set, so only the fatigue flag changes the text.
    m->FillLasten();
    EXPECT_EQ(m->rich("rtLastpunkteHeadline"), QStringLiteral("0.2 «20000096»"));
    EXPECT_TRUE(m->visible("rtLastpunkteHeadline"));
    // Categories A+B or none: no sub-headline, the headers at the top of their band.
    loads.FDynamischeBelastung = false;
    loads.FSeismicKategorieType = seikAB;
    // A new module brings back the untouched layout, in which the headers still sit below the
    // sub-headline.
    auto plain = report<USiReport>(pmUSA_imperial);
    // Without a start position above zero, the later check for 0 would prove nothing about the
    // move.
    ASSERT_GT(plain->top("SubLastpunkte_H3"), 0);
    plain->FillLasten();
    EXPECT_FALSE(plain->visible("rtLastpunkteHeadline"));
    for (const char* cell : {"SubLastpunkte_H1", "SubLastpunkte_H5"})
        EXPECT_EQ(plain->top(cell), 0) << cell;
    // A governing load position without design loads: no rows.
    usLS.Bemessungslasten().FItems.clear();
    // This module already holds three rows from the previous fill, so the result also shows that a
    // refill empties the pipe.
    plain->FillLasten();
    EXPECT_EQ(plain->recordCount("ppJITPipeLasten"), 0);
}

} // namespace
