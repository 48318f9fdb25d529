/*
 * Edits the four descriptive texts of the open project in a modal dialog. Values are copied from
 * the project into the editors on Init and on item 1, and go back only when the dialog is
 * confirmed. Confirming also stores address and Bearbeiter in the saved settings, then reports the
 * change. In between, typed text lives in the editors alone, so cancelling needs no undo.
 */
#include "input/EingabeProjektDaten.h"

#include "foundation/GetResources.h"
#include "input/PageLayout.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

namespace input {

namespace {

// One fixed width for the labels makes the editors of all rows start at the same left edge.
constexpr int kLabelWidth = 130;

// Asked anew on each use instead of being kept, and null when there is no data module or no
// project; callers have to test it.
TProject* project() {
    return dmZRB ? dmZRB->Project() : nullptr;
}

// A row group holding one item: the label and its editor side by side.
kit::LayoutGroup* addLabelledRow(kit::LayoutGroup* aParent, const QString& aName, QLabel*& aLabel,
                                 QWidget* aEditor) {
    // One name yields the object names of the row: Bauteil gives lgBauteil, lblBauteil and
    // liBauteil. The new label is handed back through aLabel.
    kit::LayoutGroup* row = AddRow(aParent, QStringLiteral("lg") + aName);
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    aLabel = new QLabel;
    aLabel->setObjectName(QStringLiteral("lbl") + aName);
    aLabel->setFixedWidth(kLabelWidth);
    aLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(aLabel, 0, Qt::AlignTop);
    layout->addWidget(aEditor, 1);
    row->addItem(QString(), pair, QStringLiteral("li") + aName)->setCaptionVisible(false);
    return row;
}

kit::TextEdit* newTextEdit(const char* aName) {
    auto* edit = new kit::TextEdit;
    edit->setObjectName(QLatin1String(aName));
    return edit;
}

} // namespace

TfrmEingabeProjektDaten::TfrmEingabeProjektDaten(QWidget* aOwner) : TfrmCustomEingabeFenster(aOwner) {
    setObjectName(QStringLiteral("frmEingabeProjektDaten"));
    lcMain = AddMainLayout(*this);
    edtBauvorhaben = newTextEdit("edtBauvorhaben");
    edtBauteil = newTextEdit("edtBauteil");
    mmoAnschrift = new kit::MemoEdit;
    mmoAnschrift->setObjectName(QStringLiteral("mmoAnschrift"));
    mmoAnschrift->setFixedHeight(80);
    edtBearbeiter = newTextEdit("edtBearbeiter");
    kit::LayoutGroup* root = lcMain->root();
    lgBauvorhaben = addLabelledRow(root, QStringLiteral("Bauvorhaben"), lblBauvorhaben, edtBauvorhaben);
    lgBauteil = addLabelledRow(root, QStringLiteral("Bauteil"), lblBauteil, edtBauteil);
    lgAnschrift = addLabelledRow(root, QStringLiteral("Anschrift"), lblAnschrift, mmoAnschrift);
    lgBearbeiter = addLabelledRow(root, QStringLiteral("Bearbeiter"), lblBearbeiter, edtBearbeiter);
    resize(460, 260);
}

TfrmEingabeProjektDaten::~TfrmEingabeProjektDaten() = default;

void TfrmEingabeProjektDaten::Init() {
    TfrmCustomEingabeFenster::Init();
    LoadResourceStrings();
    InitEditoren();
}

// Without a project the editors are emptied. The silent setters keep this filling from counting as
// user input.
void TfrmEingabeProjektDaten::InitEditoren() {
    TfrmCustomEingabeFenster::InitEditoren();
    const TProject* p = project();
    edtBauvorhaben->setTextSilently(p ? p->FBauvorhaben : QString());
    edtBauteil->setTextSilently(p ? p->FBauteil : QString());
    mmoAnschrift->setTextSilently(p ? p->FAnschrift : QString());
    edtBearbeiter->setTextSilently(p ? p->FBearbeiter : QString());
}

void TfrmEingabeProjektDaten::LoadResourceStrings() {
    TfrmCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(GetResText(300006));
    lblBauvorhaben->setText(GetResText(300007));
    lblBauteil->setText(GetResText(300008));
    lblAnschrift->setText(GetResText(300009));
    lblBearbeiter->setText(GetResText(300010));
    actOK->setText(GetResText(300002));
    actCancel->setText(GetResText(300003));
}

// Item 1 refills the editors and thereby replaces text not yet confirmed; other items are ignored.
void TfrmEingabeProjektDaten::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == 1) InitEditoren();
}

void TfrmEingabeProjektDaten::btnOKClick(QObject* Sender) {
    // The base class goes first because ModalResult is tested next; anything but mrOk leaves the
    // project as it was.
    TfrmCustomEingabeFenster::btnOKClick(Sender);
    TProject* p = project();
    if (ModalResult() != ui::mrOk || !p) return;
    p->FBauvorhaben = edtBauvorhaben->text();
    p->FBauteil = edtBauteil->text();
    p->FAnschrift = mmoAnschrift->text();
    p->FBearbeiter = edtBearbeiter->text();
    // Starts from the loaded settings, so that saving changes these two fields and carries the
    // others along. Bauvorhaben and Bauteil stay with the project.
    TZeltorRegistry settings = LoadedSettings();
    settings.Anschrift = p->FAnschrift;
    settings.Bearbeiter = p->FBearbeiter;
    settings.SaveToRegistryProject();
    // Reported last, when the project already holds the new texts. dmZRB needs no test here, as
    // project() gives null without it.
    dmZRB->ProjectChanged(10);
}

} // namespace input
