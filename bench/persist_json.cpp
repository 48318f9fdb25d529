// Printing and parsing a 10 MB document shaped like a position document with many candidate results, against
// QJsonDocument on the same text; and the container write, which zlib should dominate.
#include "persistence/JsonText.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistJson.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Writes a value with its unit as a small nested object, for example "FX": {"FValue": 125.5,
// "FUnit": "lu_mm"}.
void addQuantity(TPersistValue_Object* o, const QString& key, double value, const char* unit) {
    TPersistValue_Object* q = o->Add_Object(key);
    q->Add_Number("FValue", value);
    q->Add_String("FUnit", QLatin1String(unit));
}

// One candidate channel: plausibility messages, two load-position lists with design-check records.
void addCandidate(TPersistValue_Array* items, int n) {
    TPersistValue_Object* c = items->Add_Object();
    // The number is padded to twelve decimal digits, so n = 7 ends in 000000000007 and each
    // candidate gets its own GUID of equal length.
    c->Add_String("FRailGUID",
                  QStringLiteral("{0BAC8D5A-690D-4D39-B218-%1}").arg(n, 12, 10, QLatin1Char('0')));
    c->Add_Number("FErrorValue", 0);
    c->Add_String("FStatus", "rsOK_");
    TPersistValue_Array* plaus = c->Add_Object("FPlausibilityList")->Add_Array("@Items");
    for (int i = 0; i < 3; ++i) {
        TPersistValue_Object* p = plaus->Add_Object();
        p->Add_Number("FCode", 1000 + i);
        p->Add_String("FType", "ptHint");
        // The umlaut takes two bytes in UTF-8, so printing and parsing also meet text outside
        // ASCII.
        p->Add_String("FPostfix", QString::fromUtf8("Länge %1 mm").arg(i));
        p->Add_String("@Type", "ParameterPlausibility.TPlausibility");
    }
    // Most of the document's bulk comes from here: 2 lists x 4 positions x 12 checks make 96 check
    // records per candidate, each with two quantities.
    for (const char* list : {"FLoadPositionsTension", "FLoadPositionsShear"}) {
        TPersistValue_Array* positions = c->Add_Object(QLatin1String(list))->Add_Array("@Items");
        for (int i = 0; i < 4; ++i) {
            TPersistValue_Object* lp = positions->Add_Object();
            addQuantity(lp, "FX", 125.5 + i, "lu_mm");
            for (int k = 0; k < 12; ++k) {
                TPersistValue_Object* check = lp->Add_Object(QStringLiteral("FNachweis%1").arg(k));
                check->Add_Boolean("FPerformed", true);
                // The divisions produce many numbers with long fractions (k = 0, i = 2 gives about
                // 4.1152263), which cost more to print and parse than short ones.
                check->Add_Number("FUtilisation", 12.345678901 * (k + 1) / (i + 1));
                addQuantity(check, "FNRd", 17.25 / (k + 1), "fu_kN");
                addQuantity(check, "FNEd", 3.0 + k * 0.1, "fu_kN");
                check->Add_Number("FGammaM", 1.5);
            }
            lp->Add_String("@Type", "ParameterResult.TLoadPosition");
        }
    }
    c->Add_String("@Type", "ParameterResult.TParameterResult");
}

// Holds the same document in three forms: the tree under root, its compact text, and Qt's document
// parsed from that text. Each benchmark starts from the form it needs.
struct Document {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    QByteArray text;
    QJsonDocument qt;
    Document() {
        root = persist.CreateRootObject();
        TPersistValue_Object* settings = root->Add_Object("FEinstellungen");
        settings->Add_Number("FLanguageID", 1030);
        settings->Add_String("FBemessungsverfahren", "pmEN1992_4_2018");
        TPersistValue_Array* items =
            root->Add_Object("FResult")->Add_Object("FResultList")->Add_Array("@Items");
        // Adds candidates in batches of 50 until the text reaches 10,000,000 bytes, so it ends up
        // to one batch above that. The whole tree is printed again after each batch to learn its
        // size, which is why this is not done per candidate. Numbers run on across batches: n = 2,
        // k = 3 gives 103.
        for (int n = 0; text.size() < 10'000'000; ++n) {
            for (int k = 0; k < 50; ++k)
                addCandidate(items, n * 50 + k);
            text = JsonText::Print(*root, false);
        }
        qt = QJsonDocument::fromJson(text);
    }
};

// Built on first use and shared by all benchmarks here; each fetches it before its loop, so the
// costly construction is not timed.
const Document& document() {
    static const Document d;
    return d;
}

// Each run parses into a fresh TPersist, and both it and the root are destroyed within the loop,
// so freeing the tree is part of the time. The root goes first, being declared last.
void BM_OurParse(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state) {
        TPersist persist;
        auto root = JsonText::ParseObject(d.text, &persist);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

// Freeing Qt's document is timed here as well, matching BM_OurParse.
void BM_QtParse(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(d.text);
        benchmark::DoNotOptimize(doc.object().size());
    }
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

void BM_OurPrintCompact(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonText::Print(*d.root, false).size());
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

void BM_QtPrintCompact(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.qt.toJson(QJsonDocument::Compact).size());
    // Uses the length of our text rather than Qt's own output, so both printers are rated on the
    // same byte count.
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

// Goes all the way from the tree to compressed bytes. BM_ZlibAlone starts from the finished text,
// so the gap between the two shows what printing and the container add.
void BM_ContainerWrite(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TPersist_Json::PersistObject_SaveToBytes(d.root, TPersistSaveOptions(pscCompressed, psoCompact))
                .size());
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

void BM_ZlibAlone(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(PersistContainer::Compress(d.text).size());
    state.SetBytesProcessed(state.iterations() * d.text.size());
}

} // namespace

BENCHMARK(BM_OurParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurPrintCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPrintCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibAlone)->Unit(benchmark::kMillisecond);
