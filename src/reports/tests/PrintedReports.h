#pragma once
// The reports of the design codes as the report tests read them: each code's report module rendered to PDF,
// and the lines of a PDF's text.
#include "PdfText.h"
#include "report/render/PdfOutput.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/DataModulReport_EU.h"
#include "reports/DataModulReport_US.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace printedreports {

// ---- the lines of the PDF, raised text marked "^{…}", lowered text dropped -------------------------------

inline QStringList pdfLines(const QByteArray& aPdf) {
    std::vector<PdfWord> words = pdfWords(aPdf);
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.top + a.height / 2 < b.top + b.height / 2;
    });
    // A line is known by the box of its tallest word; raised and lowered words overlap it by half their
    // height.
    struct Line {
        int page;
        double top, bottom;
        std::vector<PdfWord> words;
    };
    std::vector<Line> lines;
    for (const PdfWord& w : words) {
        Line* found = nullptr;
        for (auto it = lines.rbegin(); it != lines.rend() && it->page == w.page; ++it) {
            const double overlap = std::min(it->bottom, w.top + w.height) - std::max(it->top, w.top);
            if (overlap >= 0.5 * std::min(w.height, it->bottom - it->top)) {
                found = &*it;
                break;
            }
        }
        if (!found) {
            lines.push_back({w.page, w.top, w.top + w.height, {}});
            found = &lines.back();
        } else if (w.height > found->bottom - found->top) {
            found->top = w.top;
            found->bottom = w.top + w.height;
        }
        found->words.push_back(w);
    }
    QStringList out;
    for (Line& line : lines) {
        std::sort(line.words.begin(), line.words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
        double height = 0, bottom = 0;
        for (const PdfWord& w : line.words)
            if (w.height > height) {
                height = w.height;
                bottom = w.top + w.height;
            }
        QString text;
        for (const PdfWord& w : line.words) {
            const bool small = w.height < 0.85 * height;
            const double wordBottom = w.top + w.height;
            if (small && wordBottom < bottom - 0.2 * height) {
                text += QStringLiteral("^{") + w.text + u'}';
                continue;
            }
            if (small && wordBottom > bottom + 0.05 * height) continue;
            if (!text.isEmpty()) text += u' ';
            text += w.text;
        }
        out << text;
    }
    return out;
}

// The lines with a formula's wrapped result ("= 10.22 kN" alone on the next line) joined to the line above,
// so that the formula recomputes as printed.
inline QStringList joinWrappedResults(const QStringList& aLines) {
    static const QRegularExpression result(QStringLiteral("^=\\s*[-−]?\\d[^=]*$"));
    QStringList out;
    for (const QString& line : aLines)
        if (!out.isEmpty() && result.match(line).hasMatch())
            out.back() += u' ' + line;
        else
            out << line;
    return out;
}

// ---- the design codes and their report modules -------------------------------------------------------

struct Code {
    TProductMode mode;
    const char* name;
    std::function<QByteArray(TReportType)> render;
};

template <class Module> QByteArray renderReport(TReportType aType) {
    Module module;
    module.UpdateReport(nullptr);
    module.SetReportType(aType);
    return report::render::renderPdf(module.ppReportMain());
}

inline const Code kCodes[] = {
    {pmEN1992_4_2018, "EN 1992-4", renderReport<TDataModulReport_EN1992_4>},
    {pmEN1992_4_2018_D, "EN 1992-4 NA(DE)", renderReport<TDataModulReport_EN1992_4_D>},
    {pmEN1992_4_2018_CH, "EN 1992-4 NA(CH)", renderReport<TDataModulReport_EN1992_4_CH>},
    {pmEN1992_4_2018_UK, "EN 1992-4 NA(UK)", renderReport<TDataModulReport_EN1992_4_UK>},
    {pmEurope, "European method", renderReport<TDataModulReport_EU>},
    {pmHongKong, "Hong Kong", renderReport<TDataModulReport_HK>},
    {pmAustralia, "AS 5216", renderReport<TDataModulReport_AS5216>},
    {pmUSA_imperial, "US imperial", renderReport<TDataModulReport_USi>},
    {pmUSA_metric, "US metric", renderReport<TDataModulReport_USm>},
    {pmCanada, "Canada", renderReport<TDataModulReport_CA>},
};

} // namespace printedreports
