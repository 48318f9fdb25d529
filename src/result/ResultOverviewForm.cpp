// The form: construction, layout and texts, the two steps, keys, progress and the calculation messages.
#include "result/ResultOverviewForm.h"

#include "calculation/CalcThread.h"
#include "calculation/CheckPlausibility.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "ui/BrakvikSkin.h"
#include "ui/CommonProgressForm.h"
#include "ui/ModalRunner.h"
#include "ui/ZeltorDesign.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/PushButton.h"
#include "ui/kit/Ribbon.h"
#include "ui/kit/StyleRepository.h"
#include "ui/kit/TreeList.h"
#include "ui/kit/WrapLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStandardItem>
#include <QTimer>
#include <QVBoxLayout>

namespace result {

namespace {

// Tags tell shared handlers who called: the first three go to BoltChoiceChange with a combo's
// change, the last two let ActButtonExecute tell expanding from collapsing.
constexpr int kTagDiameter = 10001;
constexpr int kTagLength = 10002;
constexpr int kTagGrade = 10003;
constexpr int kTagExpand = 10004;
constexpr int kTagCollapse = 10005;

// Walks up the parent chain, starting with the widget itself, because the focus may sit on a child
// within a combo. A null widget, as when nothing has the focus, gives false.
bool isInside(const QWidget* aWidget, const QWidget* aAncestor) {
    for (const QWidget* w = aWidget; w; w = w->parentWidget())
        if (w == aAncestor) return true;
    return false;
}

} // namespace

// The default for FCalcStarter. The thread frees itself when it ends, so the pointer must not be
// touched after Start; false tells startCalculation that no completion message will come and the
// busy state has to be undone.
bool StartCalcThread(TZRBPosition& aPosition, int aResultIndex, platform::WindowHandle aWindow) {
    auto* thread = new TCalcThread(&aPosition, aResultIndex, aWindow);
    thread->SetFreeOnTerminate(true);
    return thread->Start(); // deletes itself when refused
}

TfrmResultOverview::TfrmResultOverview(QWidget* aOwner)
    : ui::TfrmCustom(aOwner), FPlausibility(std::make_unique<TCheckPlausibility>()),
      FFormProgress(std::make_unique<ui::TfrmCommonProgress>()), FCalcStarter(StartCalcThread),
      FReceiver(new platform::MessageReceiver(
          [this](uint32_t aMsg, intptr_t aWParam, intptr_t) {
              // The message's first parameter carries the result code of the calculation, which
              // WMCalcReady takes as success when it is 0; the two message kinds lead to the two
              // completion handlers.
              if (aMsg == CalcMessageSingle)
                  WMCalcReady(int32_t(aWParam));
              else if (aMsg == CalcMessageAll)
                  WMCalcReadyAll(int32_t(aWParam));
          },
          this)) {
    setObjectName(QStringLiteral("frmResultOverview"));
    // No title-bar buttons: the window closes through OK (or Esc) only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(800, 600);
    resize(1000, 700);
    SetKeyPreview(true);
    FFormProgress->Create();
    FFormProgress->Init();
    // The ribbon comes first: buildLayout puts rbMain into the form's layout.
    buildRibbon();
    buildLayout();
    tmrUnitTest = new QTimer(this);
    tmrUnitTest->setObjectName(QStringLiteral("tmrUnitTest"));
    tmrUnitTest->setInterval(100);
    tmrUnitTest->stop(); // nothing enables it
    connect(tmrUnitTest, &QTimer::timeout, this, [this] {
        tmrUnitTest->stop();
        btnOKClick();
    });
}

TfrmResultOverview::~TfrmResultOverview() {
    // The tree reads its styles from the repository: it goes first.
    delete tlResults;
    // Created without a parent, so nothing else would delete it.
    delete srMain;
}

// The receiver's handle, not that of the window: startCalculation passes it on as the target of
// the completion messages.
platform::WindowHandle TfrmResultOverview::Handle() const {
    return FReceiver->handle();
}

// Creates the actions first, then the bar items that show them, and last the two groups of the
// tab. UpdateOptimierungBar later fills in the captions and enabled states of the edge actions.
void TfrmResultOverview::buildRibbon() {
    bmMain = new kit::BarManager(this);
    bmMain->setCustomizingPopupAllowed(false);
    rbMain = new kit::Ribbon(*bmMain, this);
    rbMain->setObjectName(QStringLiteral("rbMain"));
    rtMain = rbMain->addTab(QStringLiteral("rtMain"));
    alMain = new kit::ActionList(this);
    alMain->setExecuteHandler([this](kit::Action& action) { ActButtonExecute(&action); });

    actOptimierungC11 = alMain->add(QStringLiteral("actOptimierungC11"));
    actOptimierungC12 = alMain->add(QStringLiteral("actOptimierungC12"));
    actOptimierungC21 = alMain->add(QStringLiteral("actOptimierungC21"));
    actOptimierungC22 = alMain->add(QStringLiteral("actOptimierungC22"));
    actOptimizeBack = alMain->add(QStringLiteral("actOptimizeBack"));
    actExpandResults = alMain->add(QStringLiteral("actExpandResults"), kTagExpand);
    actCollapseResults = alMain->add(QStringLiteral("actCollapseResults"), kTagCollapse);
    // Their own handlers, not ActButtonExecute (tag 0).
    connect(actOptimierungC11, &QAction::triggered, this, [this] { btnC1_1Click(); });
    connect(actOptimierungC12, &QAction::triggered, this, [this] { btnc1_2Click(); });
    connect(actOptimierungC21, &QAction::triggered, this, [this] { btnC2_1Click(); });
    connect(actOptimierungC22, &QAction::triggered, this, [this] { btnC2_2Click(); });
    connect(actOptimizeBack, &QAction::triggered, this, [this] { actOptimizeBackExecute(); });

    auto button = [this](const char* aName, kit::Action* aAction, kit::BarButton::Size aSize) {
        auto* b = bmMain->add<kit::BarButton>(QLatin1String(aName));
        b->setAction(aAction);
        b->setSize(aSize);
        return b;
    };
    auto label = [this](const char* aName) { return bmMain->add<kit::BarLabel>(QLatin1String(aName)); };
    barOptimierung = bmMain->addToolbar(QStringLiteral("barOptimierung"));
    btnOptimierungC11 = button("btnOptimierungC11", actOptimierungC11, kit::BarButton::Size::Small);
    beiOptimierungC11 = label("beiOptimierungC11");
    btnOptimierungC12 = button("btnOptimierungC12", actOptimierungC12, kit::BarButton::Size::Small);
    beiOptimierungC12 = label("beiOptimierungC12");
    btnOptimierungC21 = button("btnOptimierungC21", actOptimierungC21, kit::BarButton::Size::Small);
    beiOptimierungC21 = label("beiOptimierungC21");
    // There is no label beside this one: UpdateOptimierungBar writes the value of the edge into
    // the button's caption.
    btnOptimierungC22 = button("btnOptimierungC22", actOptimierungC22, kit::BarButton::Size::Small);
    btn4 = button("btn4", actOptimizeBack, kit::BarButton::Size::Large);
    for (kit::BarItem* item : std::initializer_list<kit::BarItem*>{
             btnOptimierungC11, beiOptimierungC11, btnOptimierungC12, beiOptimierungC12, btnOptimierungC21,
             beiOptimierungC21, btnOptimierungC22, btn4})
        barOptimierung->addItem(item);
    barErgebnis = bmMain->addToolbar(QStringLiteral("barErgebnis"));
    barErgebnis->addItem(button("btnExpandResults", actExpandResults, kit::BarButton::Size::Large));
    barErgebnis->addItem(button("btnCollapseResults", actCollapseResults, kit::BarButton::Size::Large));
    rtMain->addGroup(barOptimierung);
    rtMain->addGroup(barErgebnis);
}

void TfrmResultOverview::buildLayout() {
    // An unchecked cast: the base form has to install a QVBoxLayout, and lcMain has to be in it
    // already, since its stretch factor is set below.
    auto* formLayout = static_cast<QVBoxLayout*>(layout());
    rbMain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    formLayout->insertWidget(0, rbMain);
    formLayout->setStretchFactor(lcMain, 1);

    cbxErgebnisDurchmesser = new kit::ListCombo(this);
    cbxErgebnisDurchmesser->setObjectName(QStringLiteral("cbxErgebnisDurchmesser"));
    cbxErgebnisGuete = new kit::ListCombo(this);
    cbxErgebnisGuete->setObjectName(QStringLiteral("cbxErgebnisGuete"));
    cbxErgebnisLaenge = new kit::ListCombo(this);
    cbxErgebnisLaenge->setObjectName(QStringLiteral("cbxErgebnisLaenge"));
    const std::pair<kit::ListCombo*, int> combos[] = {{cbxErgebnisDurchmesser, kTagDiameter},
                                                      {cbxErgebnisGuete, kTagGrade},
                                                      {cbxErgebnisLaenge, kTagLength}};
    for (const auto& [combo, tag] : combos) {
        combo->setTag(tag);
        combo->setMinimumWidth(160);
        combo->setEnterMovesFocus(true);
        combo->setFocusWindowProvider([this]() -> QWidget* { return this; });
        // The tag is copied into the lambda, which outlives the loop and its combos array; the
        // handler then knows which choice changed.
        connect(combo->events(), &kit::ControlEvents::changed, this,
                [this, t = tag] { BoltChoiceChange(t); });
    }
    auto display = [this](const char* aName) {
        auto* l = new kit::WrapLabel(this);
        l->setObjectName(QLatin1String(aName));
        l->setAutoFillBackground(true);
        l->setMargin(3);
        return l;
    };
    lblErgebnisSchieneAnzeige = display("lblErgebnisSchieneAnzeige");
    lblErgebnisSchraubeAnzeige = display("lblErgebnisSchraubeAnzeige");
    lblSchraubenauswahlHinweis = new kit::WrapLabel(this);
    lblSchraubenauswahlHinweis->setObjectName(QStringLiteral("lblSchraubenauswahlHinweis"));

    using O = kit::LayoutGroup::Orientation;
    // Four rows for the bolt choice, hidden as one group while the channel list is shown.
    lgSchraubenauswahl = lgMain->addGroup(QStringLiteral("lgSchraubenauswahl"), O::Vertical);
    kit::LayoutGroup* g1 = lgSchraubenauswahl->addGroup(QStringLiteral("lgSchraubenauswahl1"), O::Horizontal);
    liSchraubenauswahl11 =
        g1->addItem(QString(), cbxErgebnisDurchmesser, QStringLiteral("liSchraubenauswahl11"));
    liSchraubenauswahl13 =
        g1->addItem(QString(), lblErgebnisSchieneAnzeige, QStringLiteral("liSchraubenauswahl13"));
    kit::LayoutGroup* g2 = lgSchraubenauswahl->addGroup(QStringLiteral("lgSchraubenauswahl2"), O::Horizontal);
    liSchraubenauswahl21 = g2->addItem(QString(), cbxErgebnisGuete, QStringLiteral("liSchraubenauswahl21"));
    liSchraubenauswahl23 =
        g2->addItem(QString(), lblErgebnisSchraubeAnzeige, QStringLiteral("liSchraubenauswahl23"));
    kit::LayoutGroup* g3 = lgSchraubenauswahl->addGroup(QStringLiteral("lgSchraubenauswahl3"), O::Horizontal);
    liSchraubenauswahl31 = g3->addItem(QString(), cbxErgebnisLaenge, QStringLiteral("liSchraubenauswahl31"));
    liSchraubenauswahlHinweis =
        g3->addItem(QString(), lblSchraubenauswahlHinweis, QStringLiteral("liSchraubenauswahlHinweis"));
    kit::LayoutGroup* g4 = lgSchraubenauswahl->addGroup(QStringLiteral("lgSchraubenauswahl4"), O::Horizontal);
    liSchraubenauswahl41 = g4->addHeading(QString(), QStringLiteral("liSchraubenauswahl41"));
    liSchraubenauswahl42 = g4->addHeading(QString(), QStringLiteral("liSchraubenauswahl42"));
    g4->addStretch();

    // The styles start with font size 0; Init replaces that with the tree's own size. An invalid
    // QColor leaves the background out of styles that are there for bold text.
    srMain = new kit::StyleRepository;
    const QColor red(255, 170, 170), green(170, 255, 170), yellow(255, 255, 170);
    srMain->add(QStringLiteral("sError"), {red, false, 0});
    srMain->add(QStringLiteral("sOK"), {green, false, 0});
    srMain->add(QStringLiteral("sPending"), {yellow, false, 0});
    srMain->add(QStringLiteral("sOKBold"), {green, true, 0});
    srMain->add(QStringLiteral("sBold"), {QColor(), true, 0});
    srMain->add(QStringLiteral("sSelection"), {QColor(192, 192, 192), false, 0});
    srMain->add(QStringLiteral("sHeader"), {QColor(), true, 0});
    srMain->add(QStringLiteral("sBackground"), {QColor(Qt::white), false, 0});
    srMain->add(QStringLiteral("sContent"), {QColor(Qt::white), false, 0});

    tlResults = new kit::TreeList(this);
    tlResults->setObjectName(QStringLiteral("tlResults"));
    // The order has to match the tlc constants, which loadTexts and UpdateVisibilities use as
    // column indexes.
    tlResults->setColumns(
        {{QStringLiteral("tlcBezeichnung"), QString(), true, true},
         {QStringLiteral("tlcAuslastung"), QString(), true, false, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("tlcZulassung"), QString(), true, false, Qt::AlignCenter},
         {QStringLiteral("tlcHinweise"), QString(), true, true},
         {QStringLiteral("tlcObject"), QString(), false, false}});
    tlResults->setStyleRepository(srMain);
    tlResults->setMinimumHeight(300);
    liResults = lgMain->addPage(tlResults, QStringLiteral("liResults")); // fills the rest of the window

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottom = new QHBoxLayout(pnlBottom);
    lblHinweis = new kit::WrapLabel(pnlBottom);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->hide();
    btnOK = new kit::PushButton(QString(), pnlBottom);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    bottom->addWidget(lblHinweis, 1);
    // Keeps the button at the right edge also while lblHinweis is hidden and takes no space.
    bottom->addStretch();
    bottom->addWidget(btnOK);
    formLayout->addWidget(pnlBottom);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

// Runs with each Init, after the controls exist. The edge actions get their captions from
// UpdateOptimierungBar instead, because those depend on the current position.
void TfrmResultOverview::loadTexts() {
    setWindowTitle(GetResText(1202));
    rtMain->setCaption(GetResText(1202));
    btnOK->setText(GetResText(1457));
    liSchraubenauswahl11->setCaption(GetResText(1212));
    liSchraubenauswahl13->setCaption(GetResText(1092));
    liSchraubenauswahl21->setCaption(GetResText(1213));
    liSchraubenauswahl23->setCaption(GetResText(1209));
    liSchraubenauswahl31->setCaption(GetResText(1024));
    liSchraubenauswahl41->setCaption(GetResText(1214));
    lblSchraubenauswahlHinweis->setText(GetResText(1459));
    barErgebnis->setCaption(GetResText(1132));
    barOptimierung->setCaption(GetResText(1605));
    actExpandResults->setCaption(GetResText(1239));
    actExpandResults->setHint(GetResText(1239));
    actCollapseResults->setCaption(GetResText(1240));
    actCollapseResults->setHint(GetResText(1240));
    actOptimizeBack->setHint(GetResText(1606));
    tlResults->setColumnCaption(tlcBezeichnung, GetResText(1652));
    tlResults->setColumnCaption(tlcAuslastung, GetResText(1205));
    tlResults->setColumnCaption(tlcZulassung, GetResText(1038));
}

void TfrmResultOverview::Init() {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    Init(settings.Auslastung105 ? 105 : 100);
}

// Brings the window back to its starting state and may run repeatedly. SetPosition has to come
// before it: the edges saved here for actOptimizeBack are those of the current position, and
// without one FOriginEdges stays as its own Init left it.
void TfrmResultOverview::Init(double aLimit) {
    ui::TZRBDesign::SetControlDesign(this, this, true);
    loadTexts();
    lblHinweis->hide();
    FOptimierung.Running = osOff;
    FOriginEdges.Init();
    if (FPosition) {
        const TParameterGeometry& g = FPosition->Geometry();
        FOriginEdges.c11 = g.FC1_1Schiene;
        FOriginEdges.c12 = g.FC1_2Schiene;
        FOriginEdges.c21 = g.FC2_1Schiene;
        FOriginEdges.c22 = g.FC2_2Schiene;
        FOriginEdges.Initialized = true;
    }
    FBackAllowed = false;
    actOptimizeBack->setEnabled(false);
    // Just two limits exist: 100 or less gives 100, and a value above it, such as 102, gives 105.
    FLimit = aLimit > 100 ? 105 : 100;
    FTreeListResults.clear();
    bmMain->setSkinName(ui::kBrakvikSkin);
    ui::applySkin(btnOK, ui::kBrakvikSkin);
    const int size = tlResults->font().pointSize();
    for (const char* name : {"sError", "sOK", "sPending", "sOKBold", "sBold", "sSelection", "sHeader",
                             "sBackground", "sContent"}) {
        // A copy is changed and added again under its name. The lookup has to succeed, so each
        // name in this list needs its entry in buildLayout.
        kit::CellStyle style = *srMain->find(QLatin1String(name));
        style.fontSize = size;
        srMain->add(QLatin1String(name), style);
    }
    tlResults->setGridLines(true, QColor(225, 225, 225));
    tlResults->setColumnsFillWidth(true);
    tlResults->setHeaderStyle(QStringLiteral("sHeader"));
    tlResults->setSelectionStyle(QStringLiteral("sSelection"));
    tlResults->setContentStyle(
        [this](const QStandardItem* node, int column) { return ContentStyle(node, column); });
    // Without this, a second Init would connect the lambda once more and focusChanged would run
    // twice for each change.
    disconnect(tlResults, &kit::TreeList::focusedNodeChanged, this, nullptr);
    connect(tlResults, &kit::TreeList::focusedNodeChanged, this,
            [this](QStandardItem*, QStandardItem* current) { focusChanged(current); });
    UpdateVisibilities();
    UpdateOptimierungBar();
}

// Centres the window on the main window before the modal run: a size of 1000 by 700 is placed 500
// left of and 350 above its centre. Without a main window the position is left alone.
int TfrmResultOverview::ShowModal() {
    if (QWidget* main = kit::mainWindow(); main && main != this)
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    return ui::TfrmCustom::ShowModal();
}

void TfrmResultOverview::SetPosition(TZRBPosition* aValue) {
    FPosition = aValue;
    UpdateOptimierungBar();
}

// Without a position the choice is made as for pmEN1992_4. The column depends on the product mode,
// so this has to run again when the position's mode changes.
void TfrmResultOverview::UpdateVisibilities() {
    const TProductMode mode = FPosition ? FPosition->ProductMode() : pmEN1992_4;
    const bool shown =
        mode == pmEurope || mode == pmHongKong || mode == pmAustralia || IsEN1992_4_2018Mode(mode);
    tlResults->setColumnVisible(tlcZulassung, shown);
}

// The channel step: fills the tree with one node per result and focuses the wanted channel or a
// plausible replacement. If neither exists, nothing is selected; if the wanted channel is
// implausible and no result is plausible, it stays selected.
void TfrmResultOverview::UpdateTree(TResultList* aResultList, const QString& aRailGUID) {
    lgSchraubenauswahl->hide();
    barOptimierung->setVisible(FErgebnisTyp != etGlobalError);
    ClearTree();
    if (!aResultList) return;
    QStandardItem* chosen = nullptr;
    QStandardItem* firstPlausible = nullptr;
    const auto plausible = [this](const QStandardItem* aNode) {
        const TTreeListResult* payload = GetNodeResult(aNode);
        return payload && payload->IsPlausibel;
    };
    for (int i = 0; i < aResultList->Count(); ++i) {
        QStandardItem* node = AddRailNode((*aResultList)[i]);
        if (!chosen && (*aResultList)[i]->FRailGUID == aRailGUID) chosen = node;
        if (!firstPlausible && plausible(node)) firstPlausible = node;
    }
    // A channel that the new results reject gives way to the first one they accept, which focusing makes the
    // position's channel: the bolt step never starts on a channel without a result.
    if ((!chosen || !plausible(chosen)) && firstPlausible) chosen = firstPlausible;
    if (chosen) SelectNode(chosen);
    if (aResultList->Count() == 1) tlResults->expandAllNodes();
}

// The bolt step. aSingleResult is read just for a global error, where the tree shows it alone;
// otherwise the calls below work from the form's own state, and RecalcWithScrew comes last, after
// the choices have been filled.
void TfrmResultOverview::UpdateTree(TParameterResult* aSingleResult) {
    lgSchraubenauswahl->setVisible(FErgebnisTyp != etGlobalError);
    barOptimierung->setVisible(false);
    if (FErgebnisTyp == etGlobalError) {
        ClearTree();
        if (aSingleResult) AddRailNode(aSingleResult);
        tlResults->expandAllNodes();
        return;
    }
    UpdateSchieneAnzeige();
    FillBoltChoice();
    UpdateVerfuegbarkeit();
    UpdateSchraubeAnzeige();
    UpdateEdelstahlHinweis();
    RecalcWithScrew();
}

// In the channel step, if calculating is allowed, OK leads on to the bolt step instead of closing.
// During a calculation it does nothing.
void TfrmResultOverview::btnOKClick() {
    if (FCalculating) return;
    if (FErgebnisTyp == etSchiene && FCanCalc) {
        UpdateTree(channelResult());
        for (QWidget* combo :
             {static_cast<QWidget*>(cbxErgebnisDurchmesser), static_cast<QWidget*>(cbxErgebnisGuete),
              static_cast<QWidget*>(cbxErgebnisLaenge)})
            combo->update();
        return;
    }
    // Set before close, because FormClose refuses to close while the result is mrNone.
    SetModalResult(ui::mrOk);
    close();
}

void TfrmResultOverview::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    // The base goes first and may change Key, so the tests below see what it left.
    ui::TfrmCustom::FormKeyDown(Sender, Key, Shift);
    if (Key != 13 && Key != 27) return;
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* combo :
         {static_cast<QWidget*>(cbxErgebnisDurchmesser), static_cast<QWidget*>(cbxErgebnisGuete),
          static_cast<QWidget*>(cbxErgebnisLaenge)})
        if (isInside(focus, combo)) {
            // Key stays 13 for Enter, so the combo can still act on it; Esc is used up here.
            if (Key == 27) { // Enter is the kit's switch; Esc moves on here
                focusNextChild();
                Key = 0;
            }
            return;
        }
    if (Key == 13) {
        // While btnOK is disabled, as during a calculation, Enter has no effect but is still
        // consumed below, so the focused control does not act on it either.
        if (btnOK->isEnabled()) btnOKClick();
    } else if (!FCalculating) {
        // Esc closes without calculating, in every step.
        SetModalResult(ui::mrOk);
        close();
    }
    Key = 0;
}

void TfrmResultOverview::FormClose(QObject* Sender, TCloseAction& Action) {
    // After the base, so that caNone has the last word.
    ui::TfrmCustom::FormClose(Sender, Action);
    // Only OK (or Esc) closes the window; a window-manager close is refused.
    if (ModalResult() == ui::mrNone) Action = caNone;
}

void TfrmResultOverview::ActButtonExecute(QObject* aSender) {
    const auto* action = qobject_cast<kit::Action*>(aSender);
    if (!action) return;
    if (action->tag() == kTagExpand)
        ExpandMassgebend();
    else if (action->tag() == kTagCollapse)
        CollapseAll();
}

// Looked up anew at each call instead of being kept, so callers see the result list as it is after
// a calculation. It gives null without a position, and callers also have to expect null for a
// channel without a result.
TParameterResult* TfrmResultOverview::channelResult() const {
    return FPosition ? FPosition->Result().ResultList().GetResultByChannelGUID(FPosition->Channel().FTyp)
                     : nullptr;
}

// Opens the progress window and locks the controls; CloseProgress undoes both. In an optimisation
// the window stays open between trials and is closed when the search ends.
void TfrmResultOverview::ShowProgress() {
    FFormProgress->setWindowTitle(GetResText(400008));
    FFormProgress->SetLabelCaption(GetResText(400043));
    FFormProgress->SetProgressMin(0);
    FFormProgress->SetProgressMax(100);
    FFormProgress->SetProgressMarquee(true);
    FFormProgress->show();
    // Paints at once instead of waiting for the event loop, so the window has content before the
    // calculation starts.
    FFormProgress->repaint();
    SetControlsEnabled(false);
}

void TfrmResultOverview::CloseProgress() {
    SetControlsEnabled(true);
    FFormProgress->close();
}

// The ribbon is left out: its edge actions and Back follow FCalculating in UpdateOptimierungBar.
void TfrmResultOverview::SetControlsEnabled(bool aValue) {
    lgSchraubenauswahl->setEnabled(aValue);
    liResults->setEnabled(aValue);
    btnOK->setEnabled(aValue);
}

// The busy state is set before the starter runs and taken back if it refuses or throws; after a
// return of true it lasts until WMCalcReady or WMCalcReadyAll is called. A missing position or
// starter counts as a refusal.
bool TfrmResultOverview::startCalculation(int aResultIndex) {
    ShowProgress();
    FCalculating = true;
    UpdateOptimierungBar();
    bool started = false;
    try {
        started = FPosition && FCalcStarter && FCalcStarter(*FPosition, aResultIndex, Handle());
    } catch (...) {
        // The lock has to go before the exception leaves, or the window could not be closed any
        // more, since OK, Esc and Enter are blocked while FCalculating is set.
        FCalculating = false;
        CloseProgress();
        UpdateOptimierungBar();
        throw;
    }
    if (started) return true;
    FCalculating = false;
    CloseProgress();
    UpdateOptimierungBar();
    return false;
}

void TfrmResultOverview::showCalcError(int32_t aCode) {
    QString text;
    GetCalcErrorText(aCode, text);
    platform::DialogService::instance().showError(
        platform::Format(QStringLiteral("%s: %s"), {GetResText(1191), text}));
}

// Shows one channel with its details open. A null result leaves the tree empty. FLastCalcCode must
// be set beforehand, as a code other than 0 marks the node as failed.
void TfrmResultOverview::showSingleResultTree(TParameterResult* aResult) {
    ClearTree();
    if (aResult) {
        QStandardItem* node = AddRailNode(aResult);
        if (FLastCalcCode != 0) markChannelFailed(node, FLastCalcCode);
        SelectNode(node);
    }
    tlResults->expandAllNodes();
    BestFitColumns();
}

// Ends a single calculation. While a search runs, the result goes to the optimisation, which
// either starts the next trial or finishes, and the steps below are left out.
void TfrmResultOverview::WMCalcReady(int32_t aCode) {
    // Comes first because a next trial may start a calculation from within this call, and the bar
    // and OK look at the flag.
    FCalculating = false;
    if (FOptimierung.Running != osOff) {
        if (aCode != 0)
            endOptimierungFailed(aCode);
        else
            optimierungCalcReady();
        return;
    }
    // Stored before the tree is rebuilt below, where it decides about the failure mark.
    FLastCalcCode = aCode;
    CloseProgress();
    UpdateSchieneAnzeige();
    UpdateSchraubeColor();
    if (aCode != 0)
        showCalcError(aCode);
    else if (OnCalcReady)
        OnCalcReady();
    UpdateOptimierungBar();
    // Read after OnCalcReady, so changes the callback makes to the result list are shown.
    showSingleResultTree(channelResult());
    if (isVisible()) raise();
    SetControlsEnabled(true);
}

// Leaves the tree to OnCalcReadyAll, whose owner can call UpdateTree with the new list; the
// progress window stays until the callback returns.
void TfrmResultOverview::WMCalcReadyAll(int32_t) {
    FCalculating = false;
    if (OnCalcReadyAll) OnCalcReadyAll();
    CloseProgress();
    UpdateOptimierungBar();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

} // namespace result
