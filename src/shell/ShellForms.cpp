/*
 * Creates, prepares and shows the small windows around the main window. Dialogs are built,
 * initialised, centred on the main window and run modally, and they are freed when the function
 * returns. Pages and the recent-files panel are instead handed over to their parent widget and
 * returned as plain QWidget pointers, so callers never see the form classes.
 */
#include "shell/ShellForms.h"

#include "persistence/RecentFiles.h"
#include "shell/CommonDatenschutzForm.h"
#include "shell/CommonImprintForm.h"
#include "shell/CommonLicenseForm.h"
#include "shell/RecentFilesForm.h"
#include "shell/ZRBProgramInfoForm.h"
#include "shell/ZRBReleaseHistoryForm.h"
#include "shell/ZRBSplash.h"
#include "ui/ModalRunner.h"
#include "ui/WindowPlacement.h"

#include <QBoxLayout>

namespace shell {

namespace {

// Used both for the consent form and for the HasShown query, so that a stored consent is found
// again.
const QString kRegistryKey = QStringLiteral("Software\\Brakvik");

// Releases the form from its unique_ptr because the parent's layout makes the parent its owner. An
// existing layout is reused, with its margins set to 0. Without a parent the page is returned
// unowned.
template <class Form> Form* embed(QWidget* parent) {
    auto form = ui::createForm<Form>(parent);
    Form* page = form.release();
    if (parent) {
        if (!parent->layout()) new QVBoxLayout(parent);
        parent->layout()->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(page);
    }
    return page;
}

// Sets the program name and registry key up front; the callers run Init only afterwards.
std::unique_ptr<TfrmDatenschutz> privacyForm(QWidget* parent = nullptr) {
    auto form = ui::createForm<TfrmDatenschutz>(parent);
    form->FProgramName = QStringLiteral("ZELTOR ZRB");
    form->FRegistryKey = kRegistryKey;
    return form;
}

} // namespace

void ShowSplash() {
    TfrmSplash splash;
    ui::runModal(splash);
}

void ShowProgramInfo(QWidget* mainWindow) {
    auto form = ui::createForm<TfrmZRBProgramInfo>();
    form->Init();
    ui::CentreOn(*form, mainWindow);
    form->ShowModal();
}

void ShowReleaseHistory(QWidget* mainWindow) {
    auto form = ui::createForm<TfrmReleaseHistory>();
    form->Init();
    ui::CentreOn(*form, mainWindow);
    form->ShowModal();
}

bool PrivacyConsentGiven() {
    return TfrmDatenschutz::HasShown(kRegistryKey);
}

int AskPrivacyConsent(QWidget* mainWindow) {
    auto form = privacyForm();
    form->Init();
    ui::CentreOn(*form, mainWindow);
    return form->ShowModal();
}

QWidget* CreateImprintPage(QWidget* parent) {
    auto* page = embed<TfrmImprint>(parent);
    page->Init();
    return page;
}

QWidget* CreateLicensePage(QWidget* parent) {
    auto* page = embed<TfrmCommonLicense>(parent);
    page->Init();
    return page;
}

// Does not use embed, since this form places itself through its own EmbedInto.
QWidget* CreatePrivacyPage(QWidget* parent) {
    auto form = privacyForm(parent);
    TfrmDatenschutz* page = form.release();
    page->EmbedInto(parent);
    page->Init();
    return page;
}

QWidget* CreateRecentFilesPanel(QWidget* parent, RecentFilesHost& host) {
    auto* panel = embed<TfrmRecentFiles>(parent);
    // Both handlers hold the host by reference and are connected, like the other settings, before
    // Init runs.
    panel->SetOnFileClick([&host](const QString& fileName) { host.OnFileClick(fileName); });
    panel->SetOnFolderClick([&host](const QString& folder) { host.OnFolderClick(folder); });
    panel->SetMaxItems(100);
    panel->SetMaxDisplayItems(20);
    panel->SetRecentFilesFileName(TRecentFiles::DefaultListFile());
    panel->lcMain->setLook(kit::layoutLook(kit::lfRecentFiles));
    panel->Init();
    return panel;
}

void AddRecentFile(QWidget* panel, const QString& fileName) {
    // A null pointer or a widget of another type is silently ignored.
    if (auto* recentFiles = dynamic_cast<TfrmRecentFiles*>(panel)) recentFiles->AddRecentFile(fileName);
}

} // namespace shell
