/*
 * Builds the model that a report module reads, runs a recording module over it and keeps the
 * rendered pages for checking. SetUp creates the catalog entries first, then a position that
 * refers to them by GUID, and hands both to the global dmZRB; render() therefore takes no position
 * as an argument. A test can change the model or the language before it calls render(), which
 * fills a new MarkerReport and replaces the display list that text() and printed() search.
 * TearDown releases dmZRB, the language resources and the settings stores again.
 */
#pragma once
// The scene of the report-module tests: a channel and a bolt in the catalog lists of dmZRB, a project with
// one position (pmEurope) that has a result for that channel, the language library of the tests («id» for
// every id), an in-memory settings store and the decimal point pinned. MarkerReport is a module whose
// fills append one marker row each and log their calls; PictureDouble records what it is asked for.
#include "QStringPrinter.h"
#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"
#include "report/engine/ReportLayout.h"
#include "report/render/Renderer.h"
#include "reports/DataModulReportBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The defaulted comparison lets a test compare the recorded requests with an expected list, kind
// and size together.
struct PictureRequest {
    QString kind;
    int width, height;
    bool operator==(const PictureRequest&) const = default;
};
// Found by GoogleTest when an expectation fails, so that a request prints as "3D 400x300" and not
// as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const PictureRequest& r) {
    return os << r.kind.toStdString() << " " << r.width << "x" << r.height;
}

class PictureDouble : public TReportPictureSource {
public:
    std::vector<PictureRequest> requests;
    // Handed out by PixelsPerInch(). A test can change it before rendering; at 96, a width of 25.4
    // mm corresponds to 96 pixels.
    double ppi = 96;
    report::Picture CreateBitmap2DOben(int32_t w, int32_t h) override { return make("2DOben", w, h); }
    report::Picture CreateBitmap2DErgebnis(int32_t w, int32_t h) override { return make("2DErgebnis", w, h); }
    report::Picture CreateBitmap2DSeite(int32_t w, int32_t h) override { return make("2DSeite", w, h); }
    report::Picture CreateBitmap3D(int32_t w, int32_t h) override { return make("3D", w, h); }
    double PixelsPerInch() const override { return ppi; }

private:
    // The requested size goes into the record and has no effect on the picture returned: eight
    // repeats of four bytes make 32 bytes, which fill 4 by 2 pixels in rows of 16 bytes.
    report::Picture make(const char* kind, int w, int h) {
        requests.push_back({QLatin1String(kind), w, h});
        // A small opaque picture stands for the drawing; its size is what the test reads.
        return report::Picture::fromPixels(4, 2, 16, QByteArray("\x60\x50\x40\xff").repeated(8));
    }
};

// The overridden fills replace the real content with markers, so a test can tell from the lists,
// the log and the printed text which fills ran and in what order. What the fills share is the base
// class state: the lists, the pipes, FResult and the counter Fn1.
class MarkerReport : public TDataModulReportBase {
public:
    QStringList calls;
    std::optional<std::pair<int, int>> governing; // what the hook sets: MassgebendeAL, MassgebendeDL
    // Kept apart from governing because the hook may run while governing is empty and then changes
    // nothing in FResult.
    bool hookCalled = false;
    QString programFile; // empty: the program's own file
    // Copies of the two governing indices at the moment the fill runs. They show whether
    // SetGoverningIndices had already taken effect by then, which the final FResult could not
    // tell.
    std::vector<std::pair<int, int>> seenInBracketLasten, seenInDynamischeAnker;
    // Runs inside FillStueckliste before the record count is set, so rows it appends through
    // stueckliste() are counted.
    std::function<void(MarkerReport&)> onFillStueckliste;

    // Views of the protected state for the tests.
    const TCalculationResult& result() const { return FResult; }
    const TPipeArray& eingabe() const { return FEingabeArray; }
    TPipeArray& stueckliste() { return FStueckliste; }
    const TZeltorRegistry& options() const { return FRegistry; }
    report::Pipeline& pipe(const QString& name) const { return Pipe(name); }
    QString headline(int level, const QString& text) { return GetNummerierteUeberschrift(level, text); }
    template <typename T> T& element(const QString& name) const { return ppReportMain().find<T>(name); }

protected:
    // With governing set to {1, 2}, MassgebendeAL becomes 1 and MassgebendeDL 2. Without it the
    // indices keep the values they had before the call.
    void SetGoverningIndices() override {
        hookCalled = true;
        if (governing) {
            FResult.MassgebendeAL = governing->first;
            FResult.MassgebendeDL = governing->second;
        }
    }
    QString ProgramFileName() const override {
        return programFile.isEmpty() ? TDataModulReportBase::ProgramFileName() : programFile;
    }
    // The marker "input" gives s1 "input" and s2 "input-2", so two columns of one row can be told
    // apart. No pipe learns of the new row here; a caller whose pipe needs the count sets it
    // afterwards.
    void row(TPipeArray& list, const char* marker) {
        auto r = std::make_unique<TPipeRecord>();
        r->s1 = QLatin1String(marker);
        r->s2 = QLatin1String(marker) + QStringLiteral("-2");
        list.push_back(std::move(r));
    }
    void log(const char* name) { calls << QLatin1String(name); }

    // Writes to the same list and pipe as FillStueckliste. The count is the size of the whole
    // list, so rows already in it are included.
    void FillAusschreibungstexte() override {
        log("FillAusschreibungstexte");
        row(FStueckliste, "tender");
        Pipe(QStringLiteral("ppJITPipeStueckliste")).setRecordCount(int(FStueckliste.size()));
    }
    // Adds no marker row of its own: without a callback the list stays as it is and its present
    // size becomes the record count.
    void FillStueckliste() override {
        log("FillStueckliste");
        if (onFillStueckliste) onFillStueckliste(*this);
        Pipe(QStringLiteral("ppJITPipeStueckliste")).setRecordCount(int(FStueckliste.size()));
    }
    // Sets captions and no rows. The loop starts at 1 because the index becomes part of the
    // element names, H1 to H5.
    void FillAnkerlasten() override {
        log("FillAnkerlasten");
        for (int i = 1; i <= 5; ++i)
            SetRichText(QStringLiteral("rtAnkerlasten1_H%1").arg(i),
                        Rich(QStringLiteral("AnchorCaption%1").arg(i)));
    }
    void FillBracketEingabe() override {
        log("FillBracketEingabe");
        row(FBracketEingabeArray, "bracket-input");
    }
    // The short form goes into FEingabeArray, the list FillEingabedaten also uses, and not into
    // FBracketEingabeArray. eingabe() therefore shows the rows of both fills in call order.
    void FillBracketEingabeKurz() override {
        log("FillBracketEingabeKurz");
        row(FEingabeArray, "bracket-input-short");
    }
    // Needs FResult.LS1 to be set, while LS2 may be null and then gives its pipe zero records.
    void FillBracketLasten() override {
        log("FillBracketLasten");
        seenInBracketLasten.emplace_back(FResult.MassgebendeAL, FResult.MassgebendeDL);
        Pipe(QStringLiteral("ppJITPipeBracketLasten1"))
            .setRecordCount(FResult.LS1->Bemessungslasten().Count());
        Pipe(QStringLiteral("ppJITPipeBracketLasten2"))
            .setRecordCount(FResult.LS2 ? FResult.LS2->Bemessungslasten().Count() : 0);
    }
    // FResult.LS must be set by now; a load position from addLoadPosition gives three records.
    void FillLasten() override {
        log("FillLasten");
        Pipe(QStringLiteral("ppJITPipeLasten")).setRecordCount(FResult.LS->Bemessungslasten().Count());
    }
    void FillDynamischeBeanspruchungAnker() override {
        log("FillDynamischeBeanspruchungAnker");
        seenInDynamischeAnker.emplace_back(FResult.MassgebendeAL, FResult.MassgebendeDL);
    }
    void FillDynamischeBeanspruchungLasten() override { log("FillDynamischeBeanspruchungLasten"); }
    void FillEingabedaten() override {
        log("FillEingabedaten");
        row(FEingabeArray, "input");
    }
    void FillGesamtergebnis() override {
        log("FillGesamtergebnis");
        row(FGesamtErgArray, "overall");
    }
    // Restarts the numbering, so its row gets Detail 1 however often the fill runs. Fatigue and
    // short-check fills that run later continue from Fn1; the first of them gets 2.
    void FillNachweise() override {
        log("FillNachweise");
        Fn1 = Fn2 = Fn3 = 0;
        FNachweis1Array.clear();
        auto r = std::make_unique<TPipeRecord>();
        r->s1 = QStringLiteral("check");
        r->Detail = ++Fn1;
        FNachweis1Array.push_back(std::move(r));
        Pipe(QStringLiteral("ppJITPipeNachweis1")).setRecordCount(int(FNachweis1Array.size()));
    }
    // Does not reset Fn1, so the ID depends on which fills ran before.
    void FillDynamischeBeanspruchung() override {
        log("FillDynamischeBeanspruchung");
        auto h = std::make_unique<TPipeRecordDynamischeBeanspruchungHeadline>();
        h->s1 = QStringLiteral("fatigue");
        h->ID = ++Fn1;
        FDynamischeBeanspruchungHeadline.push_back(std::move(h));
    }
    void FillDynamischeBeanspruchungKurz() override {
        log("FillDynamischeBeanspruchungKurz");
        row(FDynamischeBeanspruchungKurz, "fatigue-short");
    }
    // Takes its number from the same counter as the full checks and the fatigue headlines, so a
    // changed fill order changes Detail.
    void FillNachweiseKurz() override {
        log("FillNachweiseKurz");
        auto g = std::make_unique<TPipeRecordKurzNachweis>();
        g->s1 = QStringLiteral("short");
        g->Detail = ++Fn1;
        FNachweisKurz1Array.push_back(std::move(g));
    }
    void FillZusammenfassung() override {
        log("FillZusammenfassung");
        row(FZusFassungArray, "summary");
    }
};

inline XLengthRecord xmm(double v) {
    return {v, OwnCustomUnits::lu_mm};
}
inline ForceRecord kN(double v) {
    return {v, fu_kN};
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps expected texts such as "1.5" independent of the machine's locale.
        platform::FormatSettings::setCurrent({u'.', u','});
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_REPORTS_FAKE_MACHINE);
        useLanguage(lsDE_DE);
        auto catalog = std::make_unique<TCatalogListsAdapter>();
        catalog->Recreate(ckRails);
        catalog->Recreate(ckScrews);
        // The entries are fetched before the catalog is moved into dmZRB, because the local
        // pointer is empty afterwards. The move leaves the adapter at its address, so rail and
        // screw stay usable.
        rail = catalog->Rails()->NewItem();
        screw = catalog->Screws()->NewItem();
        dmZRB = std::make_unique<TdmZRB>(std::move(catalog));
        project.FBauvorhaben = QStringLiteral("Hall 7");
        project.FBauteil = QStringLiteral("Roof beam");
        project.FAnschrift = QStringLiteral("Main Street 1");
        project.FBearbeiter = QStringLiteral("J. Doe");
        position = project.Positions().NewPosition(pmEurope);
        position->FNumber = QStringLiteral("P-12");
        position->Channel().FTyp = rail->GUID();
        position->Channel().FScrew = screw->GUID();
        dmZRB->SetProject(&project);
        dmZRB->SetCurrentPosition(position);
        candidate = position->Result().ResultList().NewResult();
        // The same GUID as the position's channel, which ties this result to the selected rail.
        candidate->FRailGUID = rail->GUID();
        ls1 = addLoadPosition(*candidate->FLaststellungList, 10);
    }
    // Runs before the fixture's members are destroyed, so dmZRB goes while the project it was
    // given a pointer to still exists. rail and screw must not be used after this.
    void TearDown() override {
        dmZRB.reset();
        GlobalResources.reset();
        platform::SettingsStore::install(nullptr, nullptr);
    }
    // Replaces the global resources, so pointers into the previous ones become invalid. Call it
    // before render() to get a report in another language.
    static void useLanguage(TLanguageSelect language) {
        GlobalResources = std::make_unique<TGetResources>(language);
    }

    // A load position with three design loads and three anchor loads; eta is the utilisation of its anchors.
    static TCustomLaststellung* addLoadPosition(TLaststellungList& list, double eta) {
        TCustomLaststellung* ls = list.NewLaststellung(pmEurope, bvCEN, false, 100);
        // The loads differ so that rows can be told apart: the design loads stand at 100, 200 and
        // 300 mm with FNd 1.5, 2.5 and 3.5 kN, the anchors at 50, 150 and 250 mm with 2, 3 and 4
        // kN.
        for (int i = 0; i < 3; ++i) {
            TCustomDesignLoad* d = ls->Bemessungslasten().NewDesignload(pmEurope, false);
            d->Fx = xmm(100.0 * (i + 1));
            d->FNd = kN(1.5 + i);
            d->FVyd = kN(0.25 * i);
            d->FVxd = kN(0.5);
            d->FNDynd = kN(0.75);
            d->FNekmin = kN(0.125);
            // The cast is unchecked and relies on pmEurope yielding the EU anchor type; another
            // product mode here would need another type.
            auto* a = static_cast<TAnchorLoadEU*>(ls->Ankerlasten().NewAnchorload(pmEurope, atR, false));
            a->Fx = xmm(50.0 + 100.0 * i);
            a->FNd = kN(2.0 + i);
            a->FVyd = kN(0.5);
            a->FVxd_case1 = kN(1.25);
            a->FNDynd = kN(0.5);
            a->FNekmin = kN(0.25);
            a->FZugAnker->FNWGefuehrt = true;
            // All three anchors get the same value, so none of them stands out as the governing
            // one by its utilisation.
            a->FZugAnker->FEta = eta;
        }
        return ls;
    }

    // A new module for the current position, rendered once; its display list stays in `list`.
    std::unique_ptr<MarkerReport> render(TReportType type, TReportPictureSource* source = nullptr,
                                         const std::function<void(MarkerReport&)>& prepare = {}) {
        auto module = std::make_unique<MarkerReport>();
        // Must come before UpdateReport, so that governing, programFile and the callback are in
        // place when the module is filled.
        if (prepare) prepare(*module);
        module->UpdateReport(source);
        module->SetReportType(type);
        list = report::render::renderDisplayList(module->ppReportMain());
        return module;
    }
    // The plain text of every page.
    QString text() const {
        QString all;
        // The line break after each page keeps the last word of one page from running into the
        // first of the next.
        for (const auto& page : list.pages)
            all += page.plainText() + u'\n';
        return all;
    }
    // Looks for the name of the layout element, not for its wording, and covers images as well as
    // texts.
    bool printed(const QString& source) const {
        for (const auto& page : list.pages) {
            if (!page.textsOf(source).empty()) return true;
            for (const auto& image : page.images)
                if (image.source == source) return true;
        }
        return false;
    }

    // Empty until the first render(), and overwritten by the next one; copy it to compare two
    // renderings.
    report::render::DisplayList list;

    TDBRail* rail = nullptr;
    TDBScrew* screw = nullptr;
    TProject project;
    TZRBPosition* position = nullptr;
    TParameterResult* candidate = nullptr;
    TCustomLaststellung* ls1 = nullptr;
};
