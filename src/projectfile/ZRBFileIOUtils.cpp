/*
 * Moves a project between the model and the schema object that is stored as JSON. The copy
 * functions take a Copy whose flag picks the direction, so one list of fields serves saving and
 * loading, and they branch only where the two sides differ. Loading parses the file, lets the
 * schema object fill itself, builds new positions aside and swaps them into the project at the
 * end. Its order matters: the load type is set before the loads are read, and the bounds are
 * checked before the fix-ups change anything. Values that do not convert are reported with their
 * position and field.
 */
#include "projectfile/ZRBFileIOUtils.h"

#include "model/LoadedValueBounds.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "persistence/PersistContainer.h"
#include "persistence/PersistErrors.h"
#include "persistence/PersistJson.h"
#include "persistence/ZRB_ParameterSave_V2.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Fields: file instance options "fields, nested, never create, type names in lists" and compact compressed
// text.
constexpr uint32_t kWriteInstanceOptions = 0x02000101;
constexpr uint16_t kWriteSaveOptions = 0x0000;

// One table of copied fields per part serves both directions: copy(fileField, modelField).
struct Copy {
    // True copies from the model to the file object, false the other way. Either argument can be
    // the target, which is why both are taken as non-const references.
    bool toFile;
    template <class F, class M> void operator()(F& aFile, M& aModel) const {
        if (toFile)
            aFile = aModel;
        else
            aModel = aFile;
    }
};

// The base layer of the reinforcement copies. copyShearPart calls it and adds its own fields, and
// copyZulage and copyRegular in turn call copyShearPart, so a field added here reaches every
// reinforcement part.
void copyReinforcement(const Copy& copy, TCustomReinforcement_IOV2& io, TCustomReinforcement& m) {
    copy(io.Ffyk, m.Ffyk);
    copy(io.Fds, m.Fds);
    copy(io.FEnabled, m.FEnabled);
}

void copyShearPart(const Copy& copy, TCustomShearIO& io, TCustomShear& m) {
    copyReinforcement(copy, io, m);
    copy(io.FVerbundbereich, m.FVerbundbereich);
    copy(io.FTypStabHaken, m.FTypStabHaken);
}

void copyZulage(const Copy& copy, TCustomZulageIO& io, TCustomZulage& m) {
    copyShearPart(copy, io, m);
    copy(io.FAnzahlProBolzen, m.FAnzahlProBolzen);
}

void copyRegular(const Copy& copy, TCustomRegularIO& io, TCustomRegular& m) {
    copyShearPart(copy, io, m);
    copy(io.FHasRandstab, m.FHasRandstab);
    copy(io.FHasBuegel, m.FHasBuegel);
    copy(io.Fdsl, m.Fdsl);
}

void copySettings(const Copy& copy, TEinstellungen_IOV1& io, TParameterEinstellungen& m) {
    copy(io.FEStahlDurchEBeton, m.FEStahlDurchEBeton);
    copy(io.FLanguageID, m.FLanguageID);
    copy(io.FIsUserhef, m.FIsUserhef);
    copy(io.FUserhef, m.FUserhef);
    // The first EN 1992-4 code is stored, and read, as its 2018 edition.
    if (copy.toFile) {
        // Only the file object gets the replaced code; the model keeps its own value while saving.
        io.FBemessungsverfahren =
            m.FBemessungsverfahren == pmEN1992_4 ? pmEN1992_4_2018 : m.FBemessungsverfahren;
    } else {
        // The setter switches the display units, so the fix-ups below work in this position's units.
        m.SetBemessungsverfahren(io.FBemessungsverfahren == pmEN1992_4 ? pmEN1992_4_2018
                                                                       : io.FBemessungsverfahren);
    }
}

void copyChannel(const Copy& copy, TChannel_IOV1& io, TParameterChannel& m) {
    copy(io.FTyp, m.FTyp);
    copy(io.FLaenge, m.FLaenge);
    copy(io.FAnkeranzahl, m.FAnkeranzahl);
    copy(io.FScrew, m.FScrew);
    copy(io.FRailMaterial, m.FRailMaterial);
    copy(io.FChannelLength, m.FChannelLength);
    copy(io.FEinzelSchiene, m.FEinzelSchiene);
    copy(io.FUserAnkeranzahl, m.FUserAnkeranzahl);
    copy(io.FAbstand, m.FAbstand);
    copy(io.FQEVStabtyp, m.FQEVStabtyp);
}

// The edge distances and their FHas flags are copied independently, so the distance of an edge
// that is switched off survives saving and loading.
void copyGeometry(const Copy& copy, TGeometry_IOV1& io, TParameterGeometry& m) {
    copy(io.FAbstand, m.FAbstand);
    copy(io.FAbstandsmontage, m.FAbstandsmontage);
    copy(io.FChannelPosition, m.FChannelPosition);
    copy(io.FBetondeckung, m.FBetondeckung);
    copy(io.FC2_2Schiene, m.FC2_2Schiene);
    copy(io.FHasC2_2, m.FHasC2_2);
    copy(io.FC2_1Schiene, m.FC2_1Schiene);
    copy(io.FC1_2Schiene, m.FC1_2Schiene);
    copy(io.FHasC2_1, m.FHasC2_1);
    copy(io.FHasC1_2, m.FHasC1_2);
    copy(io.FC1_1Schiene, m.FC1_1Schiene);
    copy(io.FHasC1_1, m.FHasC1_1);
    copy(io.FAnbauteildicke, m.FAnbauteildicke);
    copy(io.FAlphaM, m.FAlphaM);
    copy(io.FBetonDicke, m.FBetonDicke);
}

void copyMaterial(const Copy& copy, TMaterial_IOV1& io, TParameterMaterial& m) {
    copy(io.FBetonguete, m.FBetonguete);
    copy(io.FGerissen, m.FGerissen);
    copy(io.FBetonRohdichte, m.FBetonRohdichte);
    // Only sand lightweight concrete is offered: it is what is written and what a read position gets.
    if (copy.toFile)
        io.FLightWeightContreteType = ctSandLightweight;
    else
        m.FLightweightConcreteType = ctSandLightweight;
}

// Copies the design values along with the separate load components, whichever of the two the
// position is using.
void copyLoad(const Copy& copy, TLoad_IO& io, TLoad& m) {
    copy(io.FNg, m.FNg);
    copy(io.FNq, m.FNq);
    copy(io.FNdesign, m.FNdesign);
    copy(io.FVxg, m.FVxg);
    copy(io.FVxq, m.FVxq);
    copy(io.FVyg, m.FVyg);
    copy(io.FVyq, m.FVyq);
    copy(io.FVxdesign, m.FVxdesign);
    copy(io.FVydesign, m.FVydesign);
    copy(io.Fx, m.Fx);
    copy(io.FDeltaNek, m.FDeltaNek);
    copy(io.FDeltaNEdesign, m.FDeltaNEdesign);
}

XLengthRecord zeroLength() {
    XLengthRecord zero;
    zero.SetValueInGlobalUnit(0, true);
    return zero;
}

// The values of the list itself depend on the load type; unused ones are written as zero.
void writeLoadListValues(const TLoadList& aList, TLoadType aType, TLoadList_IO& io) {
    // Set before the casts, because a list whose class does not fit aType matches no branch below
    // and must still leave defined values.
    io.FDistanceLoads = zeroLength();
    io.FToleranz = zeroLength();
    io.FNumberOfLoads = 0;
    // A regular row needs both casts: its distance comes through TLoadPair and its count through
    // TLoadRegular. For ltPair the count stays 0, even if the list happens to be a TLoadRegular.
    if (aType == ltPair || aType == ltRegular) {
        if (const auto* pair = dynamic_cast<const TLoadPair*>(&aList))
            io.FDistanceLoads = pair->FDistanceLoads;
        if (const auto* row = dynamic_cast<const TLoadRegular*>(&aList); row && aType == ltRegular)
            io.FNumberOfLoads = row->FNumberOfLoads;
    } else if (const auto* nonRegular = dynamic_cast<const TLoadNonRegular*>(&aList);
               nonRegular && aType == ltNonregular) {
        io.FToleranz = nonRegular->FToleranz;
    } else if (const auto* bracket = dynamic_cast<const TLoadBracket*>(&aList);
               bracket && aType == ltBracket) {
        io.FToleranz = bracket->FToleranz;
    }
}

// Goes by the class of the list and not by a type argument, since SetLoadType has already chosen
// the class. The tests are independent rather than an else chain, so that one list can take both a
// count and a distance.
void readLoadListValues(const TLoadList_IO& io, TLoadList& aList) {
    if (auto* row = dynamic_cast<TLoadRegular*>(&aList)) row->FNumberOfLoads = io.FNumberOfLoads;
    if (auto* pair = dynamic_cast<TLoadPair*>(&aList)) pair->FDistanceLoads = io.FDistanceLoads;
    if (auto* nonRegular = dynamic_cast<TLoadNonRegular*>(&aList)) nonRegular->FToleranz = io.FToleranz;
    if (auto* bracket = dynamic_cast<TLoadBracket*>(&aList)) bracket->FToleranz = io.FToleranz;
}

void copyLoads(const Copy& copy, TChannelLoad_IOV1& io, TParameterChannelLoad& m) {
    // Reading: the load-type setter first, which makes the list of the type's class.
    if (copy.toFile)
        io.FLoadType = m.FLoadType;
    else
        m.SetLoadType(io.FLoadType);
    copy(io.FGammag, m.FGammag);
    copy(io.FGammaq, m.FGammaq);
    copy(io.FBemessungslasten, m.FBemessungslasten);
    copy(io.FBrandbeanspruchungTyp, m.FBrandbeanspruchungTyp);
    copy(io.FDynamischeBelastung, m.FDynamischeBelastung);
    copy(io.FVerschiebebereich, m.FVerschiebebereich);
    copy(io.FDruckleiste, m.FDruckleiste);
    copy(io.FSeismicKategorieType, m.FSeismicKategorieType);
    copy(io.FSeismicType, m.FSeismicType);
    copy(io.FFeuerwiderstandsdauer, m.FFeuerwiderstandsdauer);
    copy(io.FIsVereinfachterNachweis, m.FIsVereinfachterNachweis);
    copy(io.FLastwechselzahl, m.FLastwechselzahl);
    copy(io.FGammaFfat, m.FGammaFfat);
    // No model field is copied to this one, so it is written as a fixed zero and not looked at
    // when reading.
    if (copy.toFile) io.FSeismicValue = 0;

    TLoadList_IO& fileList = *io.FLoads;
    if (copy.toFile) {
        fileList.FItems.clear();
        // Stands in for a missing list, which is then written as a list without loads and with
        // zero list values.
        const TLoadList noLoads;
        // Binds to the list itself without copying it. A copy would be a plain TLoadList, and the
        // casts in writeLoadListValues would no longer find the derived class.
        const TLoadList& loads = m.FLoads ? *m.FLoads : noLoads;
        for (const auto& load : loads.FItems)
            copyLoad(copy, *fileList.NewItem(), *load);
        writeLoadListValues(loads, m.FLoadType, fileList);
    } else {
        // Relies on SetLoadType above having made the list. Entries the setter may have put there
        // are dropped, so that the position ends up with the loads of the file only.
        m.FLoads->FItems.clear();
        for (const auto& load : fileList.FItems)
            if (load) copyLoad(copy, *load, m.FLoads->Add());
        readLoadListValues(fileList, *m.FLoads);
    }
}

void copyBracket(const Copy& copy, TBracket_IOV1& io, TParameterBracket& m) {
    copy(io.Fb, m.Fb);
    copy(io.Fd, m.Fd);
    copy(io.Fh, m.Fh);
    copy(io.FUe, m.FUe);
    copy(io.Fx1, m.Fx1);
    copy(io.Fy1, m.Fy1);
    copy(io.Fz1, m.Fz1);
    copy(io.FN, m.FN);
    copy(io.FVy, m.FVy);
    copy(io.FVz, m.FVz);
    copy(io.FMx, m.FMx);
    copy(io.FMy, m.FMy);
    copy(io.FMz, m.FMz);
    copy(io.FPhase, m.FPhase);
    copy(io.FstartX, m.FstartX);
    copy(io.Fa, m.Fa);
    copy(io.Fbp, m.Fbp);
    copy(io.Fcp, m.Fcp);
    copy(io.Fhp, m.Fhp);
    copy(io.FDM, m.FDM);
    // The two sides use different names for the same value.
    copy(io.FLanglochType, m.FLayoutSlotted);
    // A bolt is reduced to its Fx, and the bolts keep their order. Null entries in the file are
    // skipped.
    TBracketScrewPositionList_IOV1& fileBolts = *io.FBracketScrewPositionList;
    if (copy.toFile) {
        fileBolts.FItems.clear();
        for (const auto& bolt : m.ScrewPositions().FItems)
            fileBolts.NewItem()->Fx = bolt->Fx;
    } else {
        for (const auto& bolt : fileBolts.FItems)
            if (bolt) m.ScrewPositions().NewItem()->Fx = bolt->Fx;
    }
}

void copyRevit(const Copy& copy, TRevitData_IOV1& io, TParameterRevit& m) {
    copy(io.FFilePath, m.FFilePath);
    copy(io.FRevitVersion, m.FRevitVersion);
    copy(io.FElementId, m.FElementId);
    copy(io.FElementName, m.FElementName);
    copy(io.FFamilyName, m.FFamilyName);
    copy(io.FHost, m.FHost);
    copy(io.FScheduleLevel, m.FScheduleLevel);
}

// Saving and loading walk the parts in the same order. The settings come first because, when
// reading, their setter changes the design code; results are emptied on whichever side is being
// filled.
void copyPosition(const Copy& copy, TPosition_IOV2& io, TZRBPosition& m) {
    copy(io.FAnzahl, m.FAnzahl);
    copy(io.FNumber, m.FNumber);
    copySettings(copy, *io.FEinstellungen, m.Einstellungen());
    copyChannel(copy, *io.FChannel, m.Channel());
    copyGeometry(copy, *io.FGeometry, m.Geometry());
    copyMaterial(copy, *io.FMaterial, m.Material());
    copyLoads(copy, *io.FChannelLoad, m.Loads());
    TReinforcementArea_IOV2& area = *io.FReinforcementArea;
    copyReinforcement(copy, area, m.ReinforcementArea());
    copy(area.Fs, m.ReinforcementArea().Fs);
    copyReinforcement(copy, *io.FReinforcementSplitting, m.ReinforcementSplitting());
    TReinforcementShear_IOV2& shear = *io.FReinforcementShear;
    TParameterReinforcementShear& modelShear = m.ReinforcementShear();
    copyZulage(copy, *shear.FZulageX, modelShear.ZulageX());
    copyZulage(copy, *shear.FZulageY, modelShear.ZulageY());
    copyRegular(copy, *shear.FRegularX, modelShear.RegularX());
    // Fa is not covered by copyRegular, so it is copied here for both directions;
    // FBemessungsvorschrift is copied for Y only.
    copy(shear.FRegularX->Fa, modelShear.RegularX().Fa);
    copyRegular(copy, *shear.FRegularY, modelShear.RegularY());
    copy(shear.FRegularY->Fa, modelShear.RegularY().Fa);
    copy(shear.FRegularY->FBemessungsvorschrift, modelShear.RegularY().FBemessungsvorschrift);
    TReinforcementTension_IOV2& tension = *io.FReinforcementTension;
    copyReinforcement(copy, tension, m.ReinforcementTension());
    copy(tension.FVerbundbereich, m.ReinforcementTension().FVerbundbereich);
    copy(tension.FAnzahlProBolzen, m.ReinforcementTension().FAnzahlProBolzen);
    copy(tension.FBuegelForm, m.ReinforcementTension().FBuegelForm);
    copyBracket(copy, *io.FBracket, m.Bracket());
    copyRevit(copy, *io.FRevitData, m.Revit());
    copy(io.FLaengszug->FIsTR17080, m.Laengszug().FIsTR17080);
    if (copy.toFile)
        io.FResults->FItems.clear();
    else
        m.Result().ResultList().Clear();
}

// What reading adjusts, in the units of the position's own design code.
void fixUpReadPosition(TZRBPosition& p) {
    // Taken once as a copy, so the tests below still see the place as it was read, even after
    // FChannelPosition has been changed.
    const TChannelPosition place = p.Geometry().FChannelPosition;
    // The stored Fy1 is overwritten with half of Fd: if Fd.GetValue() gives 200, Fy1 becomes 100.
    if (place == cpTopOfSlabBracket || place == cpTopOfSlabBracket_QEV)
        p.Bracket().Fy1.SetValueInGlobalUnit(p.Bracket().Fd.GetValue() / 2, true);
    if (place == cpGeneralBracket || place == cpGeneralBracket_QEV) p.Loads().FDruckleiste = false;
    // Fills in a type only where the file gave none, so a stored choice is kept.
    if (p.Channel().FQEVStabtyp == None) p.InitQEVStabTyp();
    // A position that cannot use QEV falls back to the same bracket place without it. The
    // adjustments above treat both variants alike, so they hold after this change as well.
    if (!p.CanQEV()) {
        if (place == cpTopOfSlabBracket_QEV) p.Geometry().FChannelPosition = cpTopOfSlabBracket;
        if (place == cpGeneralBracket_QEV) p.Geometry().FChannelPosition = cpGeneralBracket;
    }
}

// Used once for saving and twice for loading: first into a temporary project for checking, then
// into the real one.
void copyProjectHeader(const Copy& copy, TParameterSave_V2& io, TProject& m) {
    copy(io.FBauteil, m.FBauteil);
    copy(io.FBauvorhaben, m.FBauvorhaben);
    copy(io.FProjektnummer, m.FProjektnummer);
    copy(io.FAnschrift, m.FAnschrift);
    copy(io.FBearbeiter, m.FBearbeiter);
    copy(io.FDate, m.FDatum);
}

void projectToParameterSave(TProject& aProject, TParameterSave_V2& aSave) {
    const Copy toFile{true};
    copyProjectHeader(toFile, aSave, aProject);
    aSave.FPositions->FItems.clear();
    // Stays -1 if there is no data module, or if its current position does not belong to this
    // project.
    aSave.FCurrentPositionID = -1;
    const TZRBPosition* current = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    for (int i = 0; i < aProject.Positions().Count(); ++i) {
        TZRBPosition* position = aProject.Positions().Items(i);
        copyPosition(toFile, *aSave.FPositions->NewItem(), *position);
        // Compared by address, not by content, so two equal positions are told apart. If the third
        // position is current, 2 is stored.
        if (position == current) aSave.FCurrentPositionID = i;
    }
}

// Each position is copied, checked and then adjusted, in that order. The header is treated the
// same way before the project takes anything over.
void parameterSaveToProject(TParameterSave_V2& aSave, TProject& aProject) {
    // Built aside, so that nothing of the project changes until every position is read.
    auto positions = std::make_unique<TPositions>();
    const Copy fromFile{false};
    std::optional<TZeltorRegistry> settings; // the defaults of every new position, read for the first one
    for (const auto& io : aSave.FPositions->FItems) {
        // An empty entry produces no position and does not count towards the index given to the
        // check.
        if (!io) continue;
        if (!settings) settings.emplace().LoadFromRegistry();
        TZRBPosition& position = *positions->NewPosition(*settings);
        copyPosition(fromFile, *io, position);
        // Runs before the fix-ups, so it judges the values as they stand in the file. The second
        // argument is the zero-based index of the position just added, 0 for the first.
        loadbounds::CheckPosition(position, positions->Count() - 1);
        fixUpReadPosition(position);
    }
    // A throwaway project that only carries the header texts to the check. The check gives back no
    // result, so it can reject only by throwing, and at this point aProject is still unchanged.
    TProject header;
    copyProjectHeader(fromFile, aSave, header);
    loadbounds::CheckProjectHeader(header);
    copyProjectHeader(fromFile, aSave, aProject);
    // The previous positions are released here, so pointers to them must not be used afterwards.
    // The current position is therefore chosen from the new list below.
    aProject.FPositions = std::move(positions);
    // An index outside the new list selects nothing, which includes the -1 written when no
    // position was current.
    const int current = aSave.FCurrentPositionID;
    if (dmZRB && current >= 0 && current < aProject.Positions().Count())
        dmZRB->SetCurrentPosition(aProject.Positions().Items(current));
}

} // namespace

// The schema object lives only for this call. It is filled completely before the file is touched,
// so an exception while copying cannot affect a file that already exists.
void TZRBFileIOUtils::SaveToFile(const QString& aFileName) const {
    TParameterSave_V2 save;
    projectToParameterSave(*FProject, save);
    TPersist_Json::Object_SaveToFile(persistObjectRef(save), aFileName,
                                     TPersistInstanceOptions::fromInt(kWriteInstanceOptions),
                                     TPersistSaveOptions::fromInt(kWriteSaveOptions));
}

namespace {

// A value of the file that does not convert, named by its position (the first index after "FPositions")
// and its path within the position.
EProjectFileError notConverted(const EValueNotConverted& aError) {
    // A path such as FPositions, FItems, [2], FChannelLoad, FLoads, FItems, [1], Fx becomes
    // position 3 and the field FChannelLoad.FLoads[1].Fx.
    TProjectFileFault fault{.Kind = TProjectFileFault::TKind::NotConvertible, .Value = aError.Value()};
    QStringList steps = aError.Path();
    const qsizetype positions = steps.indexOf(QStringLiteral("FPositions"));
    if (positions >= 0) {
        // Searches from FPositions onwards for the first step in brackets. If there is none, the
        // result equals the size of the list, and the fault keeps its default position and the
        // whole path.
        const qsizetype index = std::find_if(steps.begin() + positions, steps.end(),
                                             [](const QString& step) { return step.startsWith(u'['); }) -
                                steps.begin();
        if (index < steps.size()) {
            // Strips the brackets and turns the zero-based index into the number counted from one:
            // [2] gives 2 and then 3.
            fault.Position = steps[index].mid(1, steps[index].size() - 2).toInt() + 1;
            steps = steps.mid(index + 1);
        }
    }
    steps.removeAll(QStringLiteral("FItems"));
    QString field;
    // A dot goes between names, but not before the first step nor before an index, which attaches
    // directly to the name in front of it.
    for (const QString& step : steps)
        field += (field.isEmpty() || step.startsWith(u'[') ? QString() : QStringLiteral(".")) + step;
    fault.Field = field;
    return EProjectFileError(aError.message(), std::move(fault));
}

} // namespace

// Failures take two routes: an oversized file or a value that does not convert throws
// EProjectFileError, while a file that cannot be parsed or is turned down by LoadFromJSON gives a
// result code.
TLoadFileResult TZRBFileIOUtils::LoadFromFile(const QString& aFileName) {
    // Tested before anything is read into memory. The shift turns bytes into MiB for the message,
    // as 67108864 >> 20 is 64. A file that does not exist has size 0 here and goes on to the
    // loader.
    if (QFileInfo(aFileName).size() > PersistContainer::kMaxInflatedSize)
        throw EProjectFileError(
            QStringLiteral("The project file is larger than %1 MiB")
                .arg(PersistContainer::kMaxInflatedSize >> 20),
            {.Kind = TProjectFileFault::TKind::TooLarge, .Limit = PersistContainer::kMaxInflatedSize >> 20});
    TPersist persist;
    // A value that does not convert refuses the file rather than leaving its field as it was.
    persist.Options().Validation_ValuesConvert = true;
    TPersistValue_Object* root = nullptr;
    if (!TPersist_Json::PersistObject_LoadFromFile(aFileName, &persist, root)) return lfr_Error_Invalid;
    TParameterSave_V2 save;
    // Stays an error until LoadFromJSON has returned. Exceptions other than EValueNotConverted
    // pass through unchanged.
    TLoadFileResult result = lfr_Error_Invalid;
    try {
        result = save.LoadFromJSON(root);
    } catch (const EValueNotConverted& e) {
        throw notConverted(e);
    }
    // The project is reached only on success. The bounds checks can still throw in there, but they
    // do so before the project is changed.
    if (result == lfr_Success) parameterSaveToProject(save, *FProject);
    return result;
}

TProjectFileFormat ZRBProjectFileFormat(
    std::function<TLegacyImportResult(TProject& aProject, const QString& aFileName)> aImportLegacy) {
    // The legacy import comes from the caller, which keeps this unit independent of the older
    // format. The other two callbacks build a TZRBFileIOUtils for one call around the project they
    // are given.
    return {std::move(aImportLegacy),
            [](TProject& aProject, const QString& aFileName) {
                return TZRBFileIOUtils(&aProject).LoadFromFile(aFileName);
            },
            [](const TProject& aProject, const QString& aFileName) {
                // Saving only reads the project.
                TZRBFileIOUtils(const_cast<TProject*>(&aProject)).SaveToFile(aFileName);
            }};
}
