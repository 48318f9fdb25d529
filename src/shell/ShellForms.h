#pragma once
// The small windows the main window and the program block show: splash, program information, imprint,
// licence text, privacy consent, release history and the recent-files panel. The main window reaches them
// only through these functions.
#include <QString>

class QWidget;

namespace shell {

// Shows the fading splash modally (through the modal runner) and frees it.
void ShowSplash();

// F1: the program information dialog, modal over `mainWindow`.
void ShowProgramInfo(QWidget* mainWindow);

// The release-history dialog (main window and Start tab commands), modal over `mainWindow`.
void ShowReleaseHistory(QWidget* mainWindow);

// The privacy consent. `PrivacyConsentGiven` answers whether it was agreed to before; `AskPrivacyConsent`
// shows the dialog modally and answers ui::mrOk (agreed and stored), ui::mrAbort (declined) or
// ui::mrCancel (closed otherwise; nothing stored).
bool PrivacyConsentGiven();
int AskPrivacyConsent(QWidget* mainWindow);

// Backstage pages, created once and embedded into `parent`; owned by `parent`.
QWidget* CreateImprintPage(QWidget* parent);
QWidget* CreateLicensePage(QWidget* parent);
QWidget* CreatePrivacyPage(QWidget* parent);

// What the recent-files panel hands to its host.
class RecentFilesHost {
public:
    virtual ~RecentFilesHost() = default;
    virtual void OnFileClick(const QString& fileName) = 0;
    virtual void OnFolderClick(const QString& folder) = 0;
};

// The recent-files panel of the backstage view, embedded into `parent` (owned by it); `host` outlives it.
QWidget* CreateRecentFilesPanel(QWidget* parent, RecentFilesHost& host);
// Adds a project to the panel's list (saved by the panel) and rebuilds it; `panel` is the created panel.
void AddRecentFile(QWidget* panel, const QString& fileName);

} // namespace shell
