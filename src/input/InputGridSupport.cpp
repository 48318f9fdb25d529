/*
 * Gives the grids of the input pages a common toolbar, look, number format, entry check and
 * formula headers. A page calls the functions it needs on its own view; the option names set by
 * SetInputGridOptions refer to the styles InputGridStyles holds. The styles and the rendered
 * header glyphs are built on first use and then shared by all callers.
 */
#include "input/InputGridSupport.h"

#include "formula/EquationViewer.h"
#include "input/CustomEingabe.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Grid.h"
#include "ui/kit/StyleRepository.h"

#include <QFont>
#include <QLocale>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace input {

TGridToolbar AddGridToolbar(TfrmCustomEingabe& aPage, const QString& aAddAction,
                            const QString& aDeleteAction) {
    TGridToolbar t;
    t.actions = new kit::ActionList(&aPage);
    t.add = t.actions->add(aAddAction);
    t.remove = t.actions->add(aDeleteAction);
    t.add->setCaption(QStringLiteral("+"));
    t.remove->setCaption(QStringLiteral("\u2212"));
    TfrmCustomEingabe* page = &aPage;
    // The handler keeps a plain pointer to the page, so the actions must not run once the page is
    // gone.
    t.actions->setExecuteHandler([page](kit::Action& aAction) { page->ActButtonExecute(&aAction); });
    t.manager = new kit::BarManager(&aPage);
    t.manager->setCustomizingPopupAllowed(false);
    t.bar = t.manager->addToolbar(QStringLiteral("barMain"));
    t.addButton = t.manager->add<kit::BarButton>(QStringLiteral("btnAddLoad"));
    t.addButton->setAction(t.add);
    t.deleteButton = t.manager->add<kit::BarButton>(QStringLiteral("btnDeleteLoad"));
    t.deleteButton->setAction(t.remove);
    t.bar->addItem(t.addButton);
    t.bar->addItem(t.deleteButton);
    return t;
}

const kit::StyleRepository& InputGridStyles() {
    static const kit::StyleRepository styles = [] {
        kit::StyleRepository repository;
        repository.add(QStringLiteral("sBackground"), kit::CellStyle{QColor(Qt::white)});
        repository.add(QStringLiteral("sSelection"), kit::CellStyle{QColor(192, 192, 192)});
        return repository;
    }();
    return styles;
}

void SetInputGridOptions(kit::GridView& aView) {
    kit::GridOptions& o = aView.options();
    o.tabMovesCell = true;
    o.enterMovesCell = true;
    o.gridLines = false;
    o.columnSizing = kit::GridOptions::Sizing::FillWidth;
    o.rowHeight = ui::TCommonUtils::GetResolution(20);
    o.multiSelect = false;
    // These names must match the ones added in InputGridStyles; the style is looked up by its
    // text.
    o.backgroundStyle = QStringLiteral("sBackground");
    o.selectionStyle = QStringLiteral("sSelection");
}

QString GridDisplayFormat(int aDecimals) {
    // Two decimals give ",0.00;-,0.00", the part after the semicolon being for negative numbers. A
    // negative count is treated as 0.
    const QString pattern = QStringLiteral(",0.") + QString(std::max(aDecimals, 0), QLatin1Char('0'));
    return pattern + QStringLiteral(";-") + pattern;
}

void SetGridEntryCheck(kit::GridView& aView, int aColumn, const QString& aUnit) {
    const kit::GridColumn& column = aView.column(aColumn);
    // The bounds are copied into the hook, so a later change to the column's minimum or maximum
    // takes effect only after another call of this function.
    const bool hasMin = column.hasMinimum, hasMax = column.hasMaximum;
    const double min = column.minimum, max = column.maximum;
    const QString unit = aUnit.trimmed();
    aView.setValidateHook(aColumn, [=](QString& aText, QString&, bool&) {
        const QString text = aText.trimmed();
        // The 0 still passes the bounds below: with a minimum of 5, an empty entry ends as 5.
        if (text.isEmpty() || text == QLatin1String("-")) aText = QStringLiteral("0");
        // With the unit kN, "12,5 kN" becomes "12,5". The size test leaves a text that is only the
        // unit untouched.
        if (!unit.isEmpty() && text.size() > unit.size() && text.endsWith(unit))
            aText = text.chopped(unit.size()).trimmed();
        if (!hasMin && !hasMax) return;
        bool ok = false;
        const double value =
            QLocale::c().toDouble(QString(aText).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok) return;
        if (hasMin && value < min) aText = QString::number(min);
        if (hasMax && value > max) aText = QString::number(max);
    });
}

namespace {

QPixmap renderFormulaHeaderGlyph(const QString& aFormula, const QFont& aFont, const QColor& aColor) {
    formula::TEquationViewer viewer;
    viewer.Color = QColor(0xF0, 0xF0, 0xF0);
    viewer.SetTransparent(false);
    formula::TEquationSettings& settings = viewer.Settings();
    settings.SymbolFont().SetName(aFont.family());
    // QFont gives -1 as point size when the font was set in pixels; the viewer's own sizes then
    // stay.
    if (aFont.pointSize() > 0) settings.SymbolFont().SetSize(aFont.pointSize());
    settings.SymbolFont().SetColor(aColor);
    if (aFont.pointSize() > 0) settings.SetScriptSize(aFont.pointSize());
    settings.SetFormula(aFormula);
    std::unique_ptr<formula::TPicture> picture = viewer.CreateBitmapPicture();
    if (!picture || picture->Bitmap.isNull()) return QPixmap();
    QPixmap glyph = QPixmap::fromImage(picture->Bitmap.convertToFormat(QImage::Format_RGB888));
    // The ratio keeps the glyph's logical size steady on scaled screens: if GetResolution(96)
    // gives 144, the ratio is 1.5 and 30 picture pixels take up 20 logical ones.
    glyph.setDevicePixelRatio(double(ui::TCommonUtils::GetResolution(96)) / 96.0);
    return glyph;
}

} // namespace

QPixmap FormulaHeaderGlyph(const QString& aFormula, const QFont& aFont, const QColor& aColor) {
    // The headers of every load and screw grid ask for the same few glyphs again and again (each page
    // relabels its views), and rendering one runs the formula engine: each is drawn once.
    using TKey = std::tuple<QString, QString, int, QRgb, int>;
    static std::map<TKey, QPixmap> glyphs;
    // The key must hold everything the renderer reads, including the screen scale; an input left
    // out would return a glyph drawn for other settings. Null results are kept as well, so a
    // formula that drew nothing is not tried again.
    const TKey key{aFormula, aFont.family(), aFont.pointSize(), aColor.rgba(),
                   ui::TCommonUtils::GetResolution(96)};
    const auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    QPixmap glyph = renderFormulaHeaderGlyph(aFormula, aFont, aColor);
    glyphs.emplace(key, glyph);
    return glyph;
}

} // namespace input
