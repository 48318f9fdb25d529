// A synthetic 20-page report of rich cells rendered to PDF by our engine, beside QTextDocument::print of the
// same runs to a QPdfWriter (figures only).
#include "report/render/PdfOutput.h"
#include "report/render/Renderer.h"
#include "reports/RTF.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// Renders the same formula rows through the report engine and through Qt's rich text, and reports
// the size of each PDF beside its time. Both benchmarks prepare their input before the loop: the
// engine a report fed by a pipeline, Qt one HTML table. The timed part differs in kind, as the
// engine renders a finished report again while Qt parses the HTML and lays it out anew each time.
constexpr int kRows = 1200; // 20 pages of two-cell rows (60 rows of 4.5 mm a page)

QString cellText(const TRTF& rtf, int row) {
    return QStringLiteral("N") + rtf.Sub("Ed") + QStringLiteral(" = %1 kN ").arg(row * 1.25) +
           QString::fromUtf8("≤ ϕ · N") + rtf.Sub("Rk,s") + QStringLiteral(" = %1 kN").arg(row * 2.5);
}

void BM_ReportEngineToPdf(benchmark::State& state) {
    TRTF rtf;
    std::vector<QString> cells;
    for (int i = 0; i < kRows; ++i)
        cells.push_back(rtf.UnicodeText(cellText(rtf, i), 20));
    report::Report report;
    report::Pipeline& pipe = report.addPipeline("rows", {"Symbol", "Formula"});
    pipe.setRecordCount(kRows);
    // Called back during rendering, with the pipeline's current record choosing the formula. The
    // symbol text is built on each request and so is timed, unlike the formulas. The captured rtf,
    // cells and pipe must outlive the rendering.
    pipe.onGetFieldValue = [&](const QString& field) -> QVariant {
        return field == QLatin1String("Symbol") ? rtf.UnicodeText(QStringLiteral("β") + rtf.Sub("N"), 20)
                                                : cells[size_t(pipe.recordIndex())];
    };
    report::SubReport& sub = report.body().detail(5).addSubReport("rows", 0, 0, 168, 5);
    sub.pipeline = &pipe;
    // The 4.2 mm cells fit in the 4.5 mm row, and the formula ends at 35 + 125 = 160 of the 168 mm
    // width.
    report::Band& band = sub.detail(4.5);
    band.addDataRichText("symbol", &pipe, "Symbol", 10.05, 0, 24, 4.2).stretch = true;
    band.addDataRichText("formula", &pipe, "Formula", 35, 0, 125, 4.2).stretch = true;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = size_t(report::render::renderPdf(report).size());
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_ReportEngineToPdf)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPrintToPdf(benchmark::State& state) {
    TRTF rtf;
    QString html = QStringLiteral("<table>");
    for (int i = 0; i < kRows; ++i) {
        // One literal holds both numbers here, so %1 and %2 are filled in turn with the values
        // cellText uses.
        html +=
            QStringLiteral("<tr><td>&beta;<sub>N</sub></td><td>N<sub>Ed</sub> = %1 kN &le; &phi; &middot; "
                           "N<sub>Rk,s</sub> = %2 kN</td></tr>")
                .arg(i * 1.25)
                .arg(i * 2.5);
    }
    html += QStringLiteral("</table>");
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(96);
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        document.setHtml(html);
        document.print(&writer);
        // Read after print returns, when its painter has ended and the PDF is complete.
        bytes = size_t(pdf.size());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_QTextDocumentPrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform when constructed; a value
    // already set is kept.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
