#pragma once
// The settings of a formula control: the formula text, the symbol and text fonts, script sizes, scale,
// alignment and syntax mode. Every write tells the observer which kind of value changed.
#include "formula/Font.h"

#include <QString>

#include <memory>

namespace formula {

enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment : unsigned char { taAlignTop, taAlignBottom, taVerticalCenter };

enum TSettingProperty : unsigned char { spUnknown, spFormula, spStrictSyntax, spFont };
using TSettingProperties = unsigned char; // bit (1 << TSettingProperty)

constexpr TSettingProperties SettingSet(std::initializer_list<TSettingProperty> items) {
    TSettingProperties set = 0;
    for (auto item : items)
        set |= TSettingProperties(1u << item);
    return set;
}

class ISettingsObserver {
public:
    virtual ~ISettingsObserver() = default;
    virtual void NotifySettingsChanged(TSettingProperties changedProperties) = 0;
};

namespace Defaults {
// A new font owned by the caller: the formula's default font.
std::unique_ptr<TFont> GetDefaultSymbolFont();
bool IsDefaultFont(const TFont* font);
} // namespace Defaults

class TEquationSettings {
public:
    TEquationSettings();
    ~TEquationSettings();
    TEquationSettings(const TEquationSettings&) = delete;
    TEquationSettings& operator=(const TEquationSettings&) = delete;

    // Copies every value; the fonts are then watched on behalf of the source (its fonts, its observer).
    void Assign(const TEquationSettings& source);

    const QString& Formula() const { return FFormula; }
    TAlignment AlignmentHorizontal() const { return FAlignmentHorizontal; }
    TVerticalAlignment AlignmentVertical() const { return FAlignmentVertical; }
    ISettingsObserver* Observer() const { return FObserver; }
    bool StrictSyntax() const { return FStrictSyntax; }
    double ScaleFactor() const { return FScaleFactor; }
    int ScriptSize() const { return FScriptSize; }
    int ScriptScriptSize() const { return FScriptScriptSize; }
    bool ShowDebugRect() const { return FShowDebugRect; }
    TFont& SymbolFont() { return *FSymbolFont; }
    const TFont& SymbolFont() const { return *FSymbolFont; }
    TFont& TextFont() { return *FTextFont; }
    const TFont& TextFont() const { return *FTextFont; }
    // Fonts are streamed only when they differ from the default font.
    bool IsSymbolFontStored() const { return !Defaults::IsDefaultFont(FSymbolFont.get()); }
    bool IsTextFontStored() const { return !Defaults::IsDefaultFont(FTextFont.get()); }

    // The formula is stored with U+00A0 as a blank, "²" as "^2" and "³" as "^3".
    void SetFormula(const QString& value);
    void SetAlignmentHorizontal(TAlignment value);
    void SetAlignmentVertical(TVerticalAlignment value);
    void SetObserver(ISettingsObserver* value);
    void SetStrictSyntax(bool value);
    void SetScaleFactor(double value);
    void SetScriptSize(int value);
    void SetScriptScriptSize(int value);
    void SetShowDebugRect(bool value);
    void SetSymbolFont(const TFont& value);
    void SetTextFont(const TFont& value);

private:
    void Notify(TSettingProperties set);
    // Stores value and tells the observer the one kind changed.
    template <typename T> void StoreAndNotify(T& field, const T& value, TSettingProperty changed);
    // Copies value into font unwatched, watches it again, then reports [spUnknown].
    void ReplaceFont(const std::shared_ptr<TFont>& font, const TFont& value);
    void InstallFontAdapters();

    QString FFormula;
    TAlignment FAlignmentHorizontal = taLeftJustify;
    ISettingsObserver* FObserver = nullptr;
    bool FStrictSyntax = false;
    double FScaleFactor = 1.0;
    int FScriptSize = 0;
    int FScriptScriptSize = 0;
    bool FShowDebugRect = false;
    // Shared only so that a font adapter can tell when the font it watches is gone.
    std::shared_ptr<TFont> FSymbolFont;
    std::shared_ptr<TFont> FTextFont;
    TVerticalAlignment FAlignmentVertical = taAlignTop;
};

// Watches one font and tells the observer [spFont] when the font's snapshot (description and colour)
// differs from the last one taken. A font that no longer exists reports nothing.
class TEquationFontAdapter : public IChangeNotifier {
public:
    TEquationFontAdapter(const std::shared_ptr<TFont>& watched, ISettingsObserver* observer);
    void Changed() override;

private:
    ISettingsObserver* FObserver;
    std::weak_ptr<const TFont> FFont;
    TFontDescription FFontData;
};

} // namespace formula
