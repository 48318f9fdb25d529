#pragma once
// The text of a PDF as pdftotext reads it (UTF-8); empty when the file cannot be written or the tool fails.
// pdfWords gives the words with their boxes (pdftotext -tsv), for tests that need to tell raised or lowered
// text from the line it stands on.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

inline QString pdfToolOutput(const QByteArray& pdf, const QStringList& options) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(pdf);
    file.close();
    QProcess process;
    // The tool runs without the sanitizer runtime the tests may preload (under it pdftotext places words
    // differently).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("pdftotext"), QStringList(options)
                                                   << QStringLiteral("-enc") << QStringLiteral("UTF-8")
                                                   << path << QStringLiteral("-"));
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfToText(const QByteArray& pdf) {
    return pdfToolOutput(pdf, {});
}

// A word of a page: its box in points from the page's top left corner.
struct PdfWord {
    int page = 0;
    double left = 0, top = 0, width = 0, height = 0;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QByteArray& pdf) {
    std::vector<PdfWord> words;
    const QStringList rows = pdfToolOutput(pdf, {QStringLiteral("-tsv")}).split(u'\n');
    for (const QString& row : rows) {
        // level page_num par_num block_num line_num word_num left top width height conf text
        const QStringList cells = row.split(u'\t');
        if (cells.size() < 12 || cells[0] != QLatin1String("5")) continue;
        PdfWord word;
        word.page = cells[1].toInt();
        word.left = cells[6].toDouble();
        word.top = cells[7].toDouble();
        word.width = cells[8].toDouble();
        word.height = cells[9].toDouble();
        word.text = cells.mid(11).join(u'\t');
        if (!word.text.isEmpty()) words.push_back(word);
    }
    return words;
}
