#include "reports/DataModulReportBase.h"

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
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"
#include "platform/FileVersion.h"
#include "report/engine/ReportLayout.h"
#include "reports/ReportMainLayout.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

using report::Pipeline;

namespace {

constexpr int kMaxLogoSide = 8192;
constexpr double kLogoLeft = 118.0, kLogoWidth = 50.0;

// Field k of the current record of an array-fed pipeline: `kinds` tells for each field whether it is an id
// ('i', 0 past the end) or a text ('t', "" past the end); a field outside the list answers nothing.
template <class Row, class Value>
QVariant arrayField(const Pipeline& aPipe, const QString& aField,
                    const std::vector<std::unique_ptr<Row>>& aList, const char* aKinds, Value&& aValue) {
    const int k = aPipe.fieldIndex(aField);
    if (k < 0 || k >= int(qstrlen(aKinds))) return {};
    const int i = aPipe.recordIndex();
    if (i < 0 || i >= int(aList.size()) || !aList[size_t(i)]) {
        if (aKinds[k] == 'i') return 0;
        return QString();
    }
    return aValue(*aList[size_t(i)], k);
}

template <class Record> QString plainNumber(const Record& aValue) {
    return aValue.AsString(false, false, false, 0);
}

} // namespace

TZRBPosition* ReportedPosition() {
    return dmZRB ? dmZRB->CurrentPosition() : nullptr;
}

TDataModulReportBase::TDataModulReportBase()
    : FppReportMain(CreateReportMainLayout()), FRTF(std::make_unique<TRTF>()) {
    const TLanguageSelect language = GlobalResources ? GlobalResources->LanguageSelect() : lsDE_DE;
    if (language == lsZH_CN || language == lsZH_hk) {
        FRTF->SetLanguage(ltChn);
        FppReportMain->setCharSet(134, QStringLiteral("SimSun"));
    } else {
        FRTF->SetLanguage(ltNone);
        FppReportMain->setCharSet(1, QStringLiteral("MetaPro-Normal"));
    }
    bindPipelines();
    FppReportMain->onBeforePrint = [this] { ppReportMainBeforePrint(); };
    FppReportMain->onAfterPrint = [this] { ppReportMainAfterPrint(); };
    FppReportMain->find<report::SystemVariable>(QStringLiteral("ppSystemVariable2")).onGetText =
        [this](int page, int count) { return ppSystemVariable2GetText(page, count); };
    FppReportMain->find<report::Image>(QStringLiteral("ppImgHeader")).onBeforePrint =
        [this](report::Image& image) { ppImgHeaderPrint(image); };
}

TDataModulReportBase::~TDataModulReportBase() = default;

void TDataModulReportBase::bindPipelines() {
    auto text = [this](const char* name, QString (TDataModulReportBase::*callback)(const QString&) const) {
        Pipe(QLatin1String(name)).onGetFieldValue = [this, callback](const QString& f) -> QVariant {
            return (this->*callback)(f);
        };
    };
    auto value = [this](const char* name, QVariant (TDataModulReportBase::*callback)(const QString&) const) {
        Pipe(QLatin1String(name)).onGetFieldValue = [this, callback](const QString& f) {
            return (this->*callback)(f);
        };
    };
    value("ppJITPipeStueckliste", &TDataModulReportBase::ppJITPipeStuecklisteGetFieldValue);
    text("ppJITPipeEingabedaten", &TDataModulReportBase::ppJITPipeEingabedatenGetFieldAsString);
    text("ppJITPipeGesamterg", &TDataModulReportBase::ppJITPipeGesamtergGetFieldAsString);
    text("ppJITPipeHinweise", &TDataModulReportBase::ppJITPipeHinweiseGetFieldAsString);
    value("ppJITPipeNachweis1", &TDataModulReportBase::ppJITPipeNachweis1GetFieldValue);
    value("ppJITPipeNachweis2", &TDataModulReportBase::ppJITPipeNachweis2GetFieldValue);
    value("ppJITPipeNachweis3", &TDataModulReportBase::ppJITPipeNachweis3GetFieldValue);
    value("ppJITPipeNachweis4", &TDataModulReportBase::ppJITPipeNachweis4GetFieldValue);
    value("ppJITPipeNachweisKurz1", &TDataModulReportBase::ppJITPipeNachweisKurz1GetFieldValue);
    value("ppJITPipeNachweisKurz2", &TDataModulReportBase::ppJITPipeNachweisKurz2GetFieldValue);
    text("ppJITPipeBracketEingabe", &TDataModulReportBase::ppJITPipeBracketEingabeGetFieldAsString);
    text("ppJITPipeBracketEingabeSchrauben",
         &TDataModulReportBase::ppJITPipeBracketEingabeSchraubenGetFieldAsString);
    text("ppJITPipeBracketEinwirkung", &TDataModulReportBase::ppJITPipeBracketEinwirkungGetFieldAsString);
    value("plDynamischeBeanspruchungKurz", &TDataModulReportBase::plDynamischeBeanspruchungKurzGetFieldValue);
    value("plDynamischeBeanspruchungHeadline",
          &TDataModulReportBase::plDynamischeBeanspruchungHeadlineGetFieldValue);
    value("plDynamischeBeanspruchung", &TDataModulReportBase::plDynamischeBeanspruchungGetFieldValue);
    value("ppJITPipeLasten", &TDataModulReportBase::ppJITPipeLastenGetFieldValue);
    value("ppJITPipeAnkerlasten1", &TDataModulReportBase::ppJITPipeAnkerlasten1GetFieldValue);
    value("ppJITPipeAnkerlasten2", &TDataModulReportBase::ppJITPipeAnkerlasten2GetFieldValue);
    text("ppJITPipeBracketLasten1", &TDataModulReportBase::ppJITPipeBracketLasten1GetFieldAsString);
    text("ppJITPipeBracketLasten2", &TDataModulReportBase::ppJITPipeBracketLasten2GetFieldAsString);
    value("plDynamischeBeanspruchungAnker",
          &TDataModulReportBase::plDynamischeBeanspruchungAnkerGetFieldValue);
    value("plDynamischeBeanspruchungLasten",
          &TDataModulReportBase::plDynamischeBeanspruchungLastenGetFieldValue);
}

// ---- interfaces
// ---------------------------------------------------------------------------------------------

void TDataModulReportBase::UpdateReport(TReportPictureSource* aPictureSource) {
    FDrawingPanel = aPictureSource;
    FRail = nullptr;
    FScrew = nullptr;
    TZRBPosition* position = ReportedPosition();
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    if (!position || !catalog) return;
    if (catalog->Rails()) FRail = catalog->Rails()->GetRailByGUID(position->Channel().FTyp);
    if (catalog->Screws()) FScrew = catalog->Screws()->GetScrewByGUID(position->Channel().FScrew);
}

const TDBScrew* TDataModulReportBase::CalculatedScrew() const {
    if (!FResult.Result || FResult.Result->FScrewGUID.isEmpty()) return FScrew;
    if (FScrew && FScrew->GUID() == FResult.Result->FScrewGUID) return FScrew;
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    return catalog && catalog->Screws() ? catalog->Screws()->GetScrewByGUID(FResult.Result->FScrewGUID)
                                        : nullptr;
}

QString TDataModulReportBase::ProgramFileName() const {
    return QCoreApplication::applicationFilePath();
}

report::Component& TDataModulReportBase::Element(const QString& aName) const {
    return FppReportMain->find<report::Component>(aName);
}

Pipeline& TDataModulReportBase::Pipe(const QString& aName) const {
    Pipeline* pipe = FppReportMain->pipeline(aName);
    if (!pipe) throw Exception(QStringLiteral("The report has no pipeline \"%1\"").arg(aName));
    return *pipe;
}

void TDataModulReportBase::SetCaption(const QString& aLabel, const QString& aText) const {
    FppReportMain->find<report::Label>(aLabel).caption = aText;
}

void TDataModulReportBase::SetRichText(const QString& aRichText, const QString& aDocument) const {
    FppReportMain->find<report::RichTextLabel>(aRichText).richText = aDocument;
}

void TDataModulReportBase::SetVisible(const QString& aName, bool aVisible) const {
    Element(aName).visible = aVisible;
}

void TDataModulReportBase::MoveCaptionsToTopOfBand(const QString& aPrefix, const QString& aTitleBand) const {
    for (int i = 1; i <= 5; ++i)
        Element(aPrefix + QString::number(i)).moveToTopOfBand();
    FppReportMain->band(aTitleBand)->height = 3.969;
}

QString TDataModulReportBase::Rich(const QString& aFragment) const {
    return FRTF->UnicodeText(aFragment, 20);
}

QString TDataModulReportBase::GetNummerierteUeberschrift(int32_t aLevel, const QString& aText) {
    if (aLevel == 1) {
        ++FNumArray[0];
        FNumArray[1] = 0;
        return aText.isEmpty() ? QString() : QString::number(FNumArray[0]) + QStringLiteral(". ") + aText;
    }
    if (aLevel == 2) {
        ++FNumArray[1];
        return aText.isEmpty()
                   ? QString()
                   : QString::number(FNumArray[0]) + u'.' + QString::number(FNumArray[1]) + u' ' + aText;
    }
    return QString();
}

// ---- print flow
// ---------------------------------------------------------------------------------------------

void TDataModulReportBase::ppReportMainBeforePrint() {
    FRegistry.LoadFromRegistry();
    ResetPipelines();
    auto& logo = FppReportMain->find<report::Image>(QStringLiteral("ppImgHeader"));
    logo.picture = DefaultHeaderLogo();
    logo.left = kLogoLeft;
    logo.width = kLogoWidth;
    FHeaderLogoLoaded = false;
    FillHeader();
    FillFooter();
    // Only the part of this report type prints, also when the module rendered another type before.
    for (const char* top : {"ppSubStueckliste", "ppSubAusschreibungstext", "SubStatik"})
        SetVisible(QLatin1String(top), false);
    switch (FReportType) {
    case rtStueckliste:
        SetVisible(QStringLiteral("ppSubStueckliste"), true);
        BuildStueckliste();
        break;
    case rtAuschreibungstexte:
        SetVisible(QStringLiteral("ppSubAusschreibungstext"), true);
        BuildAusschreibungstexte();
        break;
    case rtKurz:
        SetVisible(QStringLiteral("SubStatik"), true);
        SetVisible(QStringLiteral("SubNachweiseKurz"), true);
        BuildStatik();
        break;
    case rtLang:
        SetVisible(QStringLiteral("SubStatik"), true);
        SetVisible(QStringLiteral("SubNachweiseKurz"), false);
        BuildStatik();
        break;
    }
}

void TDataModulReportBase::ppReportMainAfterPrint() {
    FppReportMain->reset();
}

void TDataModulReportBase::ResetPipelines() {
    for (const char* name :
         {"ppJITPipeStueckliste", "ppJITPipeEingabedaten", "ppJITPipeBracketEingabe",
          "ppJITPipeBracketEingabeSchrauben", "ppJITPipeBracketEinwirkung", "ppJITPipeGesamterg",
          "ppJITPipeNachweis1", "ppJITPipeNachweis2", "ppJITPipeNachweis3", "ppJITPipeNachweis4",
          "ppJITPipeNachweisKurz1", "ppJITPipeNachweisKurz2", "ppJITPipeHinweise", "ppJITPipeLasten",
          "ppJITPipeAnkerlasten1", "ppJITPipeAnkerlasten2"})
        Pipe(QLatin1String(name)).setRecordCount(0);
}

void TDataModulReportBase::BuildStatik() {
    FNumArray[0] = 0;
    FResult.UpdateResults();
    TZRBPosition* position = ReportedPosition();
    // Our engine prints the titles of a part without rows, so the parts that this flow does not build are
    // hidden: without a result everything but the summary, the full report's parts in a short report.
    const bool designed = FResult.LS && FRail && position;
    for (const char* name :
         {"SubNEingabedaten", "SubBracketEinwirkung", "SubBracketLasten", "SubBracketLastpunkteGrafik",
          "SubDynamischeBeanspruchung", "SubDynamischeBeanspruchungKurz"})
        SetVisible(QLatin1String(name), designed);
    SetVisible(QStringLiteral("SubAnkerLasten"), designed && FReportType == rtLang);
    SetVisible(QStringLiteral("SubNachweise"), designed && FReportType == rtLang);
    if (!designed) SetVisible(QStringLiteral("SubNachweiseKurz"), false);
    if (designed) {
        SetGoverningIndices();
        const TParameterGeometry& geometry = position->Geometry();
        const bool bracket = geometry.IsKonsole();
        const bool dynamic = position->Loads().FDynamischeBelastung;
        SetVisible(QStringLiteral("SubLastpunkte"), true);
        for (const char* name :
             {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik", "SubBracketEinwirkung",
              "SubBracketLasten", "SubBracketLastpunkte", "SubBracketLastpunkteGrafik", "SubLasten",
              "SubDynamischeBeanspruchung", "SubDynamischeBeanspruchungKurz", "SubDynLastpunkte",
              "SubDynAnkerLastPunkte"})
            SetVisible(QLatin1String(name), false);
        DrawGeometrieBild();
        if (bracket && FReportType == rtLang) {
            SetVisible(QStringLiteral("SubLastpunkte"), false);
            for (const char* name :
                 {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik",
                  "SubBracketEinwirkung", "SubBracketLastpunkte", "SubBracketLastpunkteGrafik"})
                SetVisible(QLatin1String(name), true);
            DrawBracketBilder();
        }
        BuildEingabedaten();
        BuildGesamtergebnis();
        if (bracket && FReportType == rtKurz) BuildBracketEingabeKurz();
        switch (geometry.FChannelPosition) {
        case cpDecke:
        case cpWand:
        case cpBoden:
        case cpRippeUnten:
        case cpRippeSeitlich:
        case cpStirnseitig:
            SetVisible(QStringLiteral("SubLasten"), true);
            BuildLasten();
            if (dynamic) BuildDynamischeBeanspruchungLasten();
            break;
        default:
            break;
        }
        if (bracket) {
            if (FReportType == rtLang) {
                BuildBracketEingabe();
                BuildBracketSchrauben();
            }
            SetVisible(QStringLiteral("SubBracketLasten"), true);
            BuildBracketLasten();
        }
        if (FReportType == rtKurz) {
            BuildNachweiseKurz();
            if (dynamic) BuildDynamischeBeanspruchungKurz();
        } else {
            BuildAnkerlasten();
            if (dynamic) BuildDynamischeBeanspruchungAnker();
            BuildNachweise();
            if (dynamic) BuildDynamischeBeanspruchung();
        }
    }
    BuildZusammenfassung();
}

// ---- part builders
// ------------------------------------------------------------------------------------------

namespace {
template <class List> int count(const List& aList) {
    return int(aList.size());
}
} // namespace

void TDataModulReportBase::BuildEingabedaten() {
    SetCaption(QStringLiteral("pplblEingabedaten"), GetNummerierteUeberschrift(1, GetResText(1304)));
    Element(QStringLiteral("pplblEingabedaten")).font.bold = true;
    FEingabeArray.clear();
    FillEingabedaten();
    Pipe(QStringLiteral("ppJITPipeEingabedaten")).setRecordCount(count(FEingabeArray));
}

void TDataModulReportBase::BuildGesamtergebnis() {
    FGesamtErgArray.clear();
    FillGesamtergebnis();
    Pipe(QStringLiteral("ppJITPipeGesamterg")).setRecordCount(count(FGesamtErgArray));
}

void TDataModulReportBase::BuildBracketEingabeKurz() {
    FillBracketEingabeKurz();
    Pipe(QStringLiteral("ppJITPipeEingabedaten")).setRecordCount(count(FEingabeArray));
}

void TDataModulReportBase::BuildLasten() {
    SetCaption(QStringLiteral("SubLasten_Headline"), GetNummerierteUeberschrift(1, GetResText(1320)));
    Element(QStringLiteral("SubLasten_Headline")).font.bold = true;
    FillLasten();
}

void TDataModulReportBase::BuildDynamischeBeanspruchungLasten() {
    SetVisible(QStringLiteral("SubDynLastpunkte"), true);
    Pipe(QStringLiteral("plDynamischeBeanspruchungLasten"))
        .setRecordCount(FResult.LS->Bemessungslasten().Count());
    const QString headline = GetNummerierteUeberschrift(2, GetResText(20000098));
    SetCaption(QStringLiteral("DynamischeBeanspruchungLasten_Headline"),
               headline + QStringLiteral(" (") + GetResText(20000076) + QStringLiteral(" n = ") +
                   QString::number(ReportedPosition()->Loads().FLastwechselzahl) + u')');
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H1"), Rich(FRTF->Center(GetResText(1219))));
    FillDynamischeBeanspruchungLasten();
}

void TDataModulReportBase::BuildBracketEingabe() {
    SetCaption(QStringLiteral("pplblEingabedatenBracket"), GetNummerierteUeberschrift(1, GetResText(1577)));
    Element(QStringLiteral("pplblEingabedatenBracket")).font.bold = true;
    FBracketEingabeArray.clear();
    FillBracketEingabe();
    Pipe(QStringLiteral("ppJITPipeBracketEingabe")).setRecordCount(count(FBracketEingabeArray));
}

void TDataModulReportBase::BuildBracketSchrauben() {
    SetCaption(QStringLiteral("pplblBracketSchraubeHeaderSpalte0"), GetResText(1585) + u':');
    SetCaption(QStringLiteral("pplblBracketSchraubeHeaderSpalte1"), GetResText(1588));
    SetCaption(QStringLiteral("pplblBracketSchraubeHeaderSpalte2"),
               QStringLiteral("x [") + XLengthRecord::GetUnitSuffix() + u']');
    FBracketEingabeSchraubenArray.clear();
    const TBracketScrewPositionList& bolts = *ReportedPosition()->Bracket().FBracketScrewPositionList;
    for (int i = 0; i < bolts.Count(); ++i)
        AddBracketSchraube(QString::number(i + 1),
                           FRTF->Right(bolts.Items(i).Fx.AsString(false, true, false, 0)));
    Pipe(QStringLiteral("ppJITPipeBracketEingabeSchrauben"))
        .setRecordCount(count(FBracketEingabeSchraubenArray));
}

void TDataModulReportBase::AddBracketSchraube(const QString& aNumber, const QString& aDistance) {
    auto row = std::make_unique<TPipeRecord>();
    row->s1 = Rich(aNumber);
    row->s2 = Rich(aDistance);
    FBracketEingabeSchraubenArray.push_back(std::move(row));
}

void TDataModulReportBase::BuildBracketLasten() {
    FillBracketLasten();
}

void TDataModulReportBase::BuildAnkerlasten() {
    Pipe(QStringLiteral("ppJITPipeAnkerlasten1"))
        .setRecordCount(FResult.LS1 ? FResult.LS1->Ankerlasten().Count() : 0);
    Pipe(QStringLiteral("ppJITPipeAnkerlasten2"))
        .setRecordCount(FResult.LS2 ? FResult.LS2->Ankerlasten().Count() : 0);
    FillAnkerlasten();
    TZRBPosition* position = ReportedPosition();
    if (position->Loads().FDynamischeBelastung)
        SetRichText(QStringLiteral("SubNAnkerlasten_Headline"),
                    Rich(FRTF->Bold(GetNummerierteUeberschrift(2, GetResText(20000097)))));
    else
        SetVisible(QStringLiteral("SubNAnkerlasten_Headline"), false);
    SetVisible(QStringLiteral("SubAnkerlastpunkte2"), true);
    if (position->Geometry().FChannelPosition == cpTwoRailsBracket) {
        for (int i = 1; i <= 5; ++i)
            SetRichText(
                QStringLiteral("rtAnkerlasten2_H%1").arg(i),
                FppReportMain->find<report::RichTextLabel>(QStringLiteral("rtAnkerlasten1_H%1").arg(i))
                    .richText);
        const QString channel = GetResText(1092);
        const QString governing1 =
            Rich(FRTF->Bold(channel) + QStringLiteral(" 1 ") + FRTF->Super(QStringLiteral("(3)")));
        const QString governing2 =
            Rich(FRTF->Bold(channel) + QStringLiteral(" 2 ") + FRTF->Super(QStringLiteral("(3)")));
        const bool firstGoverns = FResult.LS == FResult.LS1;
        SetRichText(QStringLiteral("rtAnkerlastpunkte1"),
                    firstGoverns ? governing1 : EscapeRtfPlainText(channel + QStringLiteral(" 1 ")));
        SetRichText(QStringLiteral("rtAnkerlastpunkte2"),
                    firstGoverns ? EscapeRtfPlainText(channel + QStringLiteral(" 2 ")) : governing2);
    } else {
        SetRichText(QStringLiteral("rtAnkerlastpunkte1"), QString());
        SetRichText(QStringLiteral("rtAnkerlastpunkte2"), QString());
        MoveCaptionsToTopOfBand(QStringLiteral("rtAnkerlasten1_H"), QStringLiteral("ptlbndAnkerlasten1"));
    }
}

void TDataModulReportBase::BuildDynamischeBeanspruchungAnker() {
    SetVisible(QStringLiteral("SubDynAnkerLastPunkte"), true);
    Pipe(QStringLiteral("plDynamischeBeanspruchungAnker")).setRecordCount(FResult.LS->Ankerlasten().Count());
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_Headline"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(2, GetResText(20000099)))));
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_H1"), Rich(FRTF->Center(GetResText(1217))));
    FillDynamischeBeanspruchungAnker();
    SetVisible(QStringLiteral("DynamischeBeanspruchungAnker_H4"),
               !ReportedPosition()->Loads().FIsVereinfachterNachweis);
    // Without a governing anchor in the table the note names none.
    const bool governed =
        FResult.MassgebendeAL >= 0 && FResult.MassgebendeAL < FResult.LS->Ankerlasten().Count();
    SetRichText(QStringLiteral("rtDynAnkerLasten"),
                governed
                    ? Rich(RichResText(1325, {FRTF->Super(QStringLiteral("(4)")), FResult.MassgebendeAL + 1}))
                    : QString());
}

void TDataModulReportBase::BuildNachweise() {
    FillNachweise();
}

void TDataModulReportBase::BuildDynamischeBeanspruchung() {
    Fn1 = 0;
    Fn2 = 0;
    FDynamischeBeanspruchungHeadline.clear();
    FDynamischeBeanspruchung.clear();
    SetVisible(QStringLiteral("SubDynamischeBeanspruchung"), true);
    FillDynamischeBeanspruchung();
    Pipe(QStringLiteral("plDynamischeBeanspruchungHeadline"))
        .setRecordCount(count(FDynamischeBeanspruchungHeadline));
    Pipe(QStringLiteral("plDynamischeBeanspruchung")).setRecordCount(count(FDynamischeBeanspruchung));
}

void TDataModulReportBase::BuildNachweiseKurz() {
    Fn1 = 0;
    FNachweisKurz1Array.clear();
    FNachweisKurz2Array.clear();
    FAllOK = true;
    FillNachweiseKurz();
    Pipe(QStringLiteral("ppJITPipeNachweisKurz1")).setRecordCount(count(FNachweisKurz1Array));
    Pipe(QStringLiteral("ppJITPipeNachweisKurz2")).setRecordCount(count(FNachweisKurz2Array));
}

void TDataModulReportBase::BuildDynamischeBeanspruchungKurz() {
    FDynamischeBeanspruchungKurz.clear();
    SetVisible(QStringLiteral("SubDynamischeBeanspruchungKurz"), true);
    FillDynamischeBeanspruchungKurz();
    Pipe(QStringLiteral("plDynamischeBeanspruchungKurz")).setRecordCount(count(FDynamischeBeanspruchungKurz));
}

void TDataModulReportBase::BuildZusammenfassung() {
    SetCaption(QStringLiteral("pplblZusammenfassung"), GetNummerierteUeberschrift(1, GetResText(1355)));
    Element(QStringLiteral("pplblZusammenfassung")).font.bold = true;
    FZusFassungArray.clear();
    FillZusammenfassung();
    Pipe(QStringLiteral("ppJITPipeHinweise")).setRecordCount(count(FZusFassungArray));
}

void TDataModulReportBase::BuildAusschreibungstexte() {
    FillAusschreibungstexte();
}

void TDataModulReportBase::BuildStueckliste() {
    FillStueckliste();
}

// ---- header and footer
// --------------------------------------------------------------------------------------

void TDataModulReportBase::FillHeader() {
    const TProject* project = dmZRB ? dmZRB->Project() : nullptr;
    const TZRBPosition* position = ReportedPosition();
    const QString separator = QStringLiteral(": ");
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    SetCaption(QStringLiteral("pplblBauvorhaben"),
               GetResText(300007) + separator + (project ? project->FBauvorhaben : QString()));
    SetCaption(QStringLiteral("pplblBauteil"),
               GetResText(300008) + separator + (project ? project->FBauteil : QString()));
    if (FReportType == rtKurz || FReportType == rtLang) {
        SetCaption(QStringLiteral("pplblPosition"),
                   GetResText(300004) + separator + (position ? position->FNumber : QString()));
        SetCaption(QStringLiteral("pplblDatum"), GetResText(300011) + separator + today);
        SetVisible(QStringLiteral("pplblDatum"), true);
    } else {
        SetCaption(QStringLiteral("pplblPosition"), GetResText(300011) + separator + today);
        SetCaption(QStringLiteral("pplblDatum"), QString());
        SetVisible(QStringLiteral("pplblDatum"), false);
    }
    const QString editor = GetResText(300010) + separator + (project ? project->FBearbeiter : QString());
    const QString address = project ? project->FAnschrift : QString();
    FppReportMain->find<report::Memo>(QStringLiteral("ppMemoFirma")).text =
        address.isEmpty() ? editor : address + QStringLiteral("\r\n") + editor;
}

void TDataModulReportBase::FillFooter() {
    struct Default {
        QString* option;
        int32_t text;
    };
    const Default defaults[] = {{&FRegistry.Firma1, 20001187},
                                {&FRegistry.Firma2, 20001188},
                                {&FRegistry.Adresse1, 20001190},
                                {&FRegistry.Adresse2, 20001191}};
    for (const Default& d : defaults)
        if (d.option->isEmpty()) *d.option = GetResText(d.text);
    SetCaption(QStringLiteral("pplblFooter1"), FRegistry.Firma1);
    SetCaption(QStringLiteral("pplblFooter2"), FRegistry.Firma2);
    SetCaption(QStringLiteral("pplblFooter3"), FRegistry.Adresse1);
    SetCaption(QStringLiteral("pplblFooter4"), FRegistry.Adresse2);
    QString product = GetResText(1163);
    product.replace(QChar(0x00AE), FRTF->Super(QString(QChar(0x00AE))));
    SetRichText(QStringLiteral("pplblFooter5"), FRTF->UnicodeText(product, 13));
    SetCaption(QStringLiteral("pplblFooter6"),
               GetResText(1655) + u' ' + GetFileVersionString(ProgramFileName()));
}

QString TDataModulReportBase::ppSystemVariable2GetText(int aPage, int aPageCount) const {
    return GetResText(20000659) + u' ' + QString::number(aPage) + u' ' + GetResText(20000650) + u' ' +
           QString::number(aPageCount);
}

void TDataModulReportBase::ppImgHeaderPrint(report::Image& aImage) {
    if (FHeaderLogoLoaded) return; // once per rendering; every page shows the same logo
    FHeaderLogoLoaded = true;
    const QString path = FRegistry.Logo;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    // Only a picture whose header the engine reads, of a sensible size, replaces the built-in logo.
    const report::Picture picture = report::Picture::fromFile(path);
    if (picture.isNull() || picture.width() > kMaxLogoSide || picture.height() > kMaxLogoSide) return;
    const double newWidth = aImage.height * picture.width() / picture.height();
    aImage.picture = picture;
    aImage.left += aImage.width - newWidth;
    aImage.width = newWidth;
}

// ---- pictures
// -----------------------------------------------------------------------------------------------

report::Picture TDataModulReportBase::CreateBitmap2DOben(int32_t aWidth, int32_t aHeight) const {
    return FDrawingPanel ? FDrawingPanel->CreateBitmap2DOben(aWidth, aHeight) : report::Picture();
}
report::Picture TDataModulReportBase::CreateBitmap2DErgebnis(int32_t aWidth, int32_t aHeight) const {
    return FDrawingPanel ? FDrawingPanel->CreateBitmap2DErgebnis(aWidth, aHeight) : report::Picture();
}
report::Picture TDataModulReportBase::CreateBitmap2DSeite(int32_t aWidth, int32_t aHeight) const {
    return FDrawingPanel ? FDrawingPanel->CreateBitmap2DSeite(aWidth, aHeight) : report::Picture();
}
report::Picture TDataModulReportBase::CreateBitmap3D(int32_t aWidth, int32_t aHeight) const {
    return FDrawingPanel ? FDrawingPanel->CreateBitmap3D(aWidth, aHeight) : report::Picture();
}

void TDataModulReportBase::drawPicture(const QString& aImage,
                                       report::Picture (TDataModulReportBase::*aCreate)(int32_t, int32_t)
                                           const) {
    auto& image = FppReportMain->find<report::Image>(aImage);
    if (!FDrawingPanel) {
        image.picture = report::Picture();
        return;
    }
    // Three device pixels per screen pixel of the box.
    const double pixelsPerMm = FDrawingPanel->PixelsPerInch() / 25.4;
    const auto width = int32_t(platform::Round(3.0 * image.width * pixelsPerMm));
    const auto height = int32_t(platform::Round(3.0 * image.height * pixelsPerMm));
    image.picture = (this->*aCreate)(width, height);
}

void TDataModulReportBase::DrawGeometrieBild() {
    drawPicture(QStringLiteral("imgGeometrie"), &TDataModulReportBase::CreateBitmap3D);
}

void TDataModulReportBase::DrawBracketBilder() {
    drawPicture(QStringLiteral("ppBracket2DImageOben"), &TDataModulReportBase::CreateBitmap2DOben);
    drawPicture(QStringLiteral("ppBracket2DImageSeite"), &TDataModulReportBase::CreateBitmap2DSeite);
    drawPicture(QStringLiteral("ppBracketLastpunkte"), &TDataModulReportBase::CreateBitmap2DErgebnis);
}

// ---- pipelines fed by the row lists
// -------------------------------------------------------------------------

QVariant TDataModulReportBase::ppJITPipeStuecklisteGetFieldValue(const QString& aFieldName) const {
    const Pipeline& pipe = Pipe(QStringLiteral("ppJITPipeStueckliste"));
    return arrayField(pipe, aFieldName, FStueckliste, "ittttt", [&](const TPipeRecord& r, int k) -> QVariant {
        switch (k) {
        case 0:
            return pipe.recordIndex() + 1;
        case 1:
            return QString::number(r.Master);
        case 2:
            return r.s1;
        case 3:
            return r.Detail < 1 ? QString() : QString::number(r.Detail);
        case 4:
            return r.s2;
        default:
            return r.s3;
        }
    });
}

QString TDataModulReportBase::ppJITPipeEingabedatenGetFieldAsString(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeEingabedaten")), aFieldName, FEingabeArray, "tt",
                      [](const TPipeRecord& r, int k) -> QVariant { return k == 0 ? r.s1 : r.s2; })
        .toString();
}

QString TDataModulReportBase::ppJITPipeGesamtergGetFieldAsString(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeGesamterg")), aFieldName, FGesamtErgArray, "t",
                      [](const TPipeRecord& r, int) -> QVariant { return r.s1; })
        .toString();
}

QString TDataModulReportBase::ppJITPipeHinweiseGetFieldAsString(const QString&) const {
    // Every field name answers the note.
    const Pipeline& pipe = Pipe(QStringLiteral("ppJITPipeHinweise"));
    const int i = pipe.recordIndex();
    return i >= 0 && i < int(FZusFassungArray.size()) ? FZusFassungArray[size_t(i)]->s1 : QString();
}

QVariant TDataModulReportBase::ppJITPipeNachweis1GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweis1")), aFieldName, FNachweis1Array, "it",
                      [this](const TPipeRecord& r, int k) -> QVariant {
                          if (k == 0) return r.Detail;
                          return Rich(FRTF->Bold(r.s1));
                      });
}

QVariant TDataModulReportBase::ppJITPipeNachweis2GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweis2")), aFieldName, FNachweis2Array, "iit",
                      [](const TPipeRecord& r, int k) -> QVariant {
                          if (k == 0) return r.Master;
                          if (k == 1) return r.Detail;
                          return r.s1;
                      });
}

QVariant TDataModulReportBase::ppJITPipeNachweis3GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweis3")), aFieldName, FNachweis3Array, "iitt",
                      [](const TPipeRecord& r, int k) -> QVariant {
                          if (k == 0) return r.Master;
                          if (k == 1) return r.Detail;
                          return k == 2 ? r.s1 : r.s2;
                      });
}

QVariant TDataModulReportBase::ppJITPipeNachweis4GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweis4")), aFieldName, FNachweis4Array, "iiitt",
                      [](const TPipeRecord& r, int k) -> QVariant {
                          if (k == 0) return r.Master;
                          if (k < 3) return 0;
                          return k == 3 ? r.s1 : r.s2;
                      });
}

QVariant TDataModulReportBase::ppJITPipeNachweisKurz1GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweisKurz1")), aFieldName, FNachweisKurz1Array, "itt",
                      [](const TPipeRecordKurzNachweis& r, int k) -> QVariant {
                          if (k == 0) return r.Detail;
                          return k == 1 ? r.s1 : r.Value;
                      });
}

QVariant TDataModulReportBase::ppJITPipeNachweisKurz2GetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeNachweisKurz2")), aFieldName, FNachweisKurz2Array,
                      "iittit", [](const TPipeRecordKurzNachweis& r, int k) -> QVariant {
                          switch (k) {
                          case 0:
                              return r.Master;
                          case 1:
                              return r.Detail;
                          case 2:
                              return r.s1;
                          case 3:
                              return r.Value;
                          case 4:
                              return 0;
                          default:
                              return r.s2;
                          }
                      });
}

namespace {
QVariant cellOf(const TPipeRecord& r, int k) {
    const QString* cells[] = {&r.s1, &r.s2, &r.s3, &r.s4, &r.s5};
    return k >= 0 && k < 5 ? *cells[k] : QString();
}
} // namespace

QString TDataModulReportBase::ppJITPipeBracketEingabeGetFieldAsString(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeBracketEingabe")), aFieldName, FBracketEingabeArray,
                      "ttt", cellOf)
        .toString();
}

QString
TDataModulReportBase::ppJITPipeBracketEingabeSchraubenGetFieldAsString(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeBracketEingabeSchrauben")), aFieldName,
                      FBracketEingabeSchraubenArray, "tt", cellOf)
        .toString();
}

QString TDataModulReportBase::ppJITPipeBracketEinwirkungGetFieldAsString(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("ppJITPipeBracketEinwirkung")), aFieldName, FBracketEinwirkungArray,
                      "ttt", cellOf)
        .toString();
}

QVariant TDataModulReportBase::plDynamischeBeanspruchungKurzGetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("plDynamischeBeanspruchungKurz")), aFieldName,
                      FDynamischeBeanspruchungKurz, "ttttt", cellOf);
}

QVariant
TDataModulReportBase::plDynamischeBeanspruchungHeadlineGetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("plDynamischeBeanspruchungHeadline")), aFieldName,
                      FDynamischeBeanspruchungHeadline, "it",
                      [](const TPipeRecordDynamischeBeanspruchungHeadline& r, int k) -> QVariant {
                          if (k == 0) return r.ID;
                          return r.s1;
                      });
}

QVariant TDataModulReportBase::plDynamischeBeanspruchungGetFieldValue(const QString& aFieldName) const {
    return arrayField(Pipe(QStringLiteral("plDynamischeBeanspruchung")), aFieldName, FDynamischeBeanspruchung,
                      "iitt", [](const TPipeRecordDynamischeBeanspruchung& r, int k) -> QVariant {
                          switch (k) {
                          case 0:
                              return r.Master;
                          case 1:
                              return r.ID;
                          case 2:
                              return r.s1;
                          default:
                              return r.s2;
                          }
                      });
}

// ---- load tables computed from the result
// -------------------------------------------------------------------

QString TDataModulReportBase::loadTableCell(const QString& aPipeline, const QString& aFieldName,
                                            const TCustomLaststellung* aLS, bool aAnchors, bool aFatigue,
                                            int32_t aMarkedRow, const QString& aMarker) const {
    const Pipeline& pipe = Pipe(aPipeline);
    const int k = pipe.fieldIndex(aFieldName);
    const int i = pipe.recordIndex();
    if (!aLS || k < 0 || i < 0) return QString();
    const TCustomDesignLoadRoot* load = nullptr;
    const ForceRecord* vx = nullptr;
    if (aAnchors) {
        if (i >= aLS->Ankerlasten().Count()) return QString();
        const TCustomAnchorLoad* anchor = aLS->Ankerlasten()[i];
        load = anchor;
        if (anchor) vx = &anchor->FVxd_case1;
    } else {
        if (i >= aLS->Bemessungslasten().Count()) return QString();
        const TCustomDesignLoad* design = aLS->Bemessungslasten()[i];
        load = design;
        if (design) vx = &design->FVxd;
    }
    if (!load) return QString();
    const int markerColumn = aFatigue ? 4 : 5;
    if (k == markerColumn)
        return i == aMarkedRow && aLS == FResult.LS ? Rich(FRTF->Right(FRTF->Super(aMarker))) : QString();
    switch (k) {
    case 0:
        return Rich(FRTF->Center(QString::number(i + 1)));
    case 1:
        return Rich(FRTF->Right(plainNumber(load->Fx)));
    case 2:
        return Rich(FRTF->Right(plainNumber(aFatigue ? load->FNDynd : load->FNd)));
    case 3:
        if (!aFatigue) return Rich(FRTF->Right(plainNumber(load->FVyd)));
        if (const TZRBPosition* position = ReportedPosition();
            position && position->Loads().FIsVereinfachterNachweis)
            return QString();
        return Rich(FRTF->Right(plainNumber(load->FNekmin)));
    case 4:
        return aFatigue ? QString() : Rich(FRTF->Right(plainNumber(*vx)));
    default:
        return QString();
    }
}

QVariant TDataModulReportBase::ppJITPipeLastenGetFieldValue(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("ppJITPipeLasten"), aFieldName, FResult.LS, false, false,
                         FResult.MassgebendeDL, QStringLiteral("(1)"));
}

QVariant TDataModulReportBase::ppJITPipeAnkerlasten1GetFieldValue(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("ppJITPipeAnkerlasten1"), aFieldName, FResult.LS1, true, false,
                         FResult.MassgebendeAL, QStringLiteral("(4)"));
}

QVariant TDataModulReportBase::ppJITPipeAnkerlasten2GetFieldValue(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("ppJITPipeAnkerlasten2"), aFieldName, FResult.LS2, true, false,
                         FResult.MassgebendeAL, QStringLiteral("(4)"));
}

QString TDataModulReportBase::ppJITPipeBracketLasten1GetFieldAsString(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("ppJITPipeBracketLasten1"), aFieldName, FResult.LS1, false, false,
                         FResult.MassgebendeDL, QStringLiteral("(2)"));
}

QString TDataModulReportBase::ppJITPipeBracketLasten2GetFieldAsString(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("ppJITPipeBracketLasten2"), aFieldName, FResult.LS2, false, false,
                         FResult.MassgebendeDL, QStringLiteral("(2)"));
}

QVariant TDataModulReportBase::plDynamischeBeanspruchungAnkerGetFieldValue(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("plDynamischeBeanspruchungAnker"), aFieldName, FResult.LS, true, true,
                         FResult.MassgebendeAL, QStringLiteral("(4)"));
}

QVariant TDataModulReportBase::plDynamischeBeanspruchungLastenGetFieldValue(const QString& aFieldName) const {
    return loadTableCell(QStringLiteral("plDynamischeBeanspruchungLasten"), aFieldName, FResult.LS, false,
                         true, FResult.MassgebendeDL, QStringLiteral("(1)"));
}

// ---- file version
// -------------------------------------------------------------------------------------------

bool GetFileVersionNumbers(const QString& aFileName, uint16_t& aMajor, uint16_t& aMinor, uint16_t& aRelease,
                           uint16_t& aBuild) {
    const QStringList parts = platform::fileVersion(aFileName).split(u'.');
    if (parts.isEmpty() || parts.size() > 4) return false;
    uint16_t numbers[4] = {0, 0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 0xFFFF) return false;
        numbers[i] = uint16_t(value);
    }
    aMajor = numbers[0];
    aMinor = numbers[1];
    aRelease = numbers[2];
    aBuild = numbers[3];
    return true;
}

QString GetFileVersionString(const QString& aFileName) {
    uint16_t major = 0, minor = 0, release = 0, build = 0;
    if (!GetFileVersionNumbers(aFileName, major, minor, release, build)) return QString();
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}
