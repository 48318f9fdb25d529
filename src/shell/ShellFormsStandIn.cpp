// Stand-ins of the small windows until their own unit is linked: nothing shown, empty pages, consent given.
#include "shell/ShellForms.h"

#include "ui/ModalRunner.h"

#include <QWidget>

namespace shell {

void ShowSplash() {}
void ShowProgramInfo(QWidget*) {}
bool PrivacyConsentGiven() {
    return true;
}
int AskPrivacyConsent(QWidget*) {
    return ui::mrOk;
}
QWidget* CreateImprintPage(QWidget* parent) {
    return new QWidget(parent);
}
QWidget* CreateLicensePage(QWidget* parent) {
    return new QWidget(parent);
}
QWidget* CreatePrivacyPage(QWidget* parent) {
    return new QWidget(parent);
}
QWidget* CreateRecentFilesPanel(QWidget* parent, RecentFilesHost&) {
    return new QWidget(parent);
}
void AddRecentFile(QWidget*, const QString&) {}

} // namespace shell
