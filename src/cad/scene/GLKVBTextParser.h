#pragma once
// The parser of formatted (MTEXT) strings with their inline format codes into the text model: lines of runs,
// each with its own font, styles, height, colour and vertical offset. Every input gives a result.
#include "cad/scene/GLKVBText.h"

#include <QChar>

#include <memory>

class QIODevice;

class TGLTextACTextParser {
public:
    explicit TGLTextACTextParser(TFontManager* Fontmanager);
    ~TGLTextACTextParser();
    TGLTextACTextParser(const TGLTextACTextParser&) = delete;
    TGLTextACTextParser& operator=(const TGLTextACTextParser&) = delete;

    // Parses AText; TextLines, when given, takes a copy of the result. A second parse empties only the runs
    // of the current line and keeps earlier lines.
    void Parse(const QString& AText, double AStartHeight, TGLTextLines* TextLines);
    // The same over the rest of a stream of UTF-16 (little-endian) code units.
    void Parse(QIODevice& AText, double AStartHeight, TGLTextLines* TextLines);

    const TGLTextLines& TextLines() const { return *FTextLines; }
    // The decimal separator of the height numbers; the program's by default.
    void SetDecimalSeparator(QChar separator) { FDecimalSeparator = separator; }

private:
    void ParseText(const QString& text, double AStartHeight, TGLTextLines* TextLines);
    void AddRun(const QString& text);
    void FormatCode(const QString& text, qsizetype& pos);

    TFontManager* FFontmanager;
    std::unique_ptr<TGLTextLines> FTextLines;
    TGLTextItemList* FTextItemList;
    std::unique_ptr<TGLTextCurrentParseResult> FCurrentRes;
    QChar FDecimalSeparator;
};
