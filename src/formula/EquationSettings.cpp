/*
 * Stores the settings of an equation and reports changes to a single observer. Setters store the
 * value first and then notify, while changes made directly to a font arrive through an adapter
 * that compares it with a snapshot. Each adapter keeps the observer it was built with, so adapters
 * are rebuilt when the observer changes. Replacing or copying fonts detaches the adapters first,
 * so that the whole step is reported once.
 */
#include "formula/EquationSettings.h"

namespace formula {

std::unique_ptr<TFont> Defaults::GetDefaultSymbolFont() {
    return std::make_unique<TFont>();
}

// Null counts as default. Only the fields compared here decide, against a freshly built
// description.
bool Defaults::IsDefaultFont(const TFont* font) {
    if (!font) return true;
    const TFontDescription reference;
    const TFontDescription& d = font->Description();
    return d.Height == reference.Height && d.Orientation == reference.Orientation &&
           d.Pitch == reference.Pitch && d.Style == reference.Style && d.Charset == reference.Charset &&
           d.Name == reference.Name && d.Quality == reference.Quality;
}

// The font is held weakly because it is itself given this adapter as notifier; a strong pointer
// back could keep both alive. The snapshot taken here is what later changes are compared with.
TEquationFontAdapter::TEquationFontAdapter(const std::shared_ptr<TFont>& watched, ISettingsObserver* observer)
    : FObserver(observer), FFont(watched), FFontData(watched->Description()) {}

void TEquationFontAdapter::Changed() {
    const auto font = FFont.lock();
    if (!font) return;
    const TFontDescription snapshot = font->Description();
    if (snapshot == FFontData) return;
    // Updated before notifying, so that a further call from within the observer does not report
    // the same change again.
    FFontData = snapshot;
    if (FObserver) FObserver->NotifySettingsChanged(SettingSet({spFont}));
}

TEquationSettings::TEquationSettings()
    : FSymbolFont(Defaults::GetDefaultSymbolFont()), FTextFont(Defaults::GetDefaultSymbolFont()) {
    InstallFontAdapters();
}

TEquationSettings::~TEquationSettings() = default;

// Also needed after a change of observer, since existing adapters would go on reporting to the old
// one.
void TEquationSettings::InstallFontAdapters() {
    FSymbolFont->SetChangeNotifier(std::make_shared<TEquationFontAdapter>(FSymbolFont, FObserver));
    FTextFont->SetChangeNotifier(std::make_shared<TEquationFontAdapter>(FTextFont, FObserver));
}

void TEquationSettings::Notify(TSettingProperties set) {
    if (FObserver) FObserver->NotifySettingsChanged(set);
}

// The value is stored first because an observer may read the settings back during the call.
// Setting an equal value notifies as well.
template <typename T>
void TEquationSettings::StoreAndNotify(T& field, const T& value, TSettingProperty changed) {
    field = value;
    Notify(SettingSet({changed}));
}

// Keeps the font object and changes only its contents. The new adapter is made after Assign so
// that its snapshot already holds the new values.
void TEquationSettings::ReplaceFont(const std::shared_ptr<TFont>& font, const TFont& value) {
    font->SetChangeNotifier(nullptr);
    font->Assign(value);
    font->SetChangeNotifier(std::make_shared<TEquationFontAdapter>(font, FObserver));
    Notify(SettingSet({spUnknown}));
}

// Copies values and font contents but not the observer. The single notice at the end reaches the
// observer when all fields are in place, and its formula flag makes a root token parse again.
void TEquationSettings::Assign(const TEquationSettings& source) {
    if (this == &source) return;
    FFormula = source.FFormula;
    FAlignmentHorizontal = source.FAlignmentHorizontal;
    FAlignmentVertical = source.FAlignmentVertical;
    FStrictSyntax = source.FStrictSyntax;
    FScaleFactor = source.FScaleFactor;
    FScriptSize = source.FScriptSize;
    FScriptScriptSize = source.FScriptScriptSize;
    FShowDebugRect = source.FShowDebugRect;
    FSymbolFont->SetChangeNotifier(nullptr);
    FTextFont->SetChangeNotifier(nullptr);
    FSymbolFont->Assign(*source.FSymbolFont);
    FTextFont->Assign(*source.FTextFont);
    // The copy's fonts are watched on behalf of the source, so changing them here never reports.
    FSymbolFont->SetChangeNotifier(
        std::make_shared<TEquationFontAdapter>(source.FSymbolFont, source.FObserver));
    FTextFont->SetChangeNotifier(std::make_shared<TEquationFontAdapter>(source.FTextFont, source.FObserver));
    Notify(SettingSet({spUnknown, spFormula, spStrictSyntax}));
}

void TEquationSettings::SetFormula(const QString& value) {
    QString normalised = value;
    normalised.replace(QChar(0x00A0), u' ');
    normalised.replace(QChar(0x00B2), QStringLiteral("^2"));
    normalised.replace(QChar(0x00B3), QStringLiteral("^3"));
    FFormula = normalised;
    Notify(SettingSet({spFormula}));
}

void TEquationSettings::SetAlignmentHorizontal(TAlignment value) {
    StoreAndNotify(FAlignmentHorizontal, value, spUnknown);
}

void TEquationSettings::SetAlignmentVertical(TVerticalAlignment value) {
    StoreAndNotify(FAlignmentVertical, value, spUnknown);
}

// The observer is not owned and may be null, which silences notifications. It is not told about
// the current values and has to read them itself.
void TEquationSettings::SetObserver(ISettingsObserver* value) {
    FObserver = value;
    InstallFontAdapters();
}

void TEquationSettings::SetStrictSyntax(bool value) {
    StoreAndNotify(FStrictSyntax, value, spStrictSyntax);
}

// Reported as spUnknown, which does not make a root token parse again; the same holds for the
// script sizes.
void TEquationSettings::SetScaleFactor(double value) {
    StoreAndNotify(FScaleFactor, value, spUnknown);
}

void TEquationSettings::SetScriptSize(int value) {
    StoreAndNotify(FScriptSize, value, spUnknown);
}

void TEquationSettings::SetScriptScriptSize(int value) {
    StoreAndNotify(FScriptScriptSize, value, spUnknown);
}

void TEquationSettings::SetShowDebugRect(bool value) {
    StoreAndNotify(FShowDebugRect, value, spUnknown);
}

// Copies the value into the existing font, so the argument need not outlive the call.
void TEquationSettings::SetSymbolFont(const TFont& value) {
    ReplaceFont(FSymbolFont, value);
}

void TEquationSettings::SetTextFont(const TFont& value) {
    ReplaceFont(FTextFont, value);
}

} // namespace formula
