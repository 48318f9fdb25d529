#pragma once
// A font object with a change notification, in the terms the formula renderer uses: a height in pixels
// (negative = character height, i.e. the em size), a size in points (96 dpi), a face name, a style set and a
// colour. Every change tells the installed notifier.
#include <QColor>
#include <QString>

#include <memory>

class QFont;

namespace formula {

enum TFontStyle : unsigned char { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned char;

// Windows MulDiv: a * b / c in 64 bits, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

class IChangeNotifier {
public:
    virtual ~IChangeNotifier() = default;
    virtual void Changed() = 0;
};

// The value snapshot a change notifier compares: the font's description and its colour.
// The defaults are those of the formula's default font: "Times New Roman" (fontconfig substitutes a
// metric twin), 13 pixels character height, default character set 1, quality 6, black.
struct TFontDescription {
    QString Name = QStringLiteral("Times New Roman");
    int Height = -13;
    int Orientation = 0;
    int Pitch = 0;
    int Charset = 1;
    int Quality = 6;
    TFontStyles Style = 0;
    QRgb Color = 0xff000000;
    bool operator==(const TFontDescription&) const = default;
};

class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    TFont();
    TFont(const TFont& other);            // copies the values, not the notifier
    TFont& operator=(const TFont& other); // Assign
    ~TFont();

    void Assign(const TFont& other);

    const QString& Name() const { return FData.Name; }
    int Height() const { return FData.Height; }
    int Size() const; // points: -MulDiv(Height, 72, 96)
    TFontStyles Style() const { return FData.Style; }
    QColor Color() const { return QColor::fromRgb(FData.Color); }
    int Orientation() const { return FData.Orientation; }
    int Pitch() const { return FData.Pitch; }
    int Charset() const { return FData.Charset; }
    int Quality() const { return FData.Quality; }

    void SetName(const QString& name);
    void SetHeight(int height);
    void SetSize(int points); // Height = -MulDiv(points, 96, 72)
    void SetStyle(TFontStyles style);
    void SetColor(const QColor& color);
    void SetOrientation(int value);
    void SetPitch(int value);
    void SetCharset(int value);
    void SetQuality(int value);

    const TFontDescription& Description() const { return FData; }
    // The em size in pixels (for a positive cell height an approximation through the face's metrics).
    int PixelSize() const;
    QFont ToQFont() const;

    void SetChangeNotifier(std::shared_ptr<IChangeNotifier> notifier) { FNotifier = std::move(notifier); }
    IChangeNotifier* ChangeNotifier() const { return FNotifier.get(); }

private:
    void Changed();
    TFontDescription FData;
    std::shared_ptr<IChangeNotifier> FNotifier;
};

} // namespace formula
