#pragma once
// TfrmCommonReleaseHistory: the release-history dialog. The page is fetched through a ReleaseHistoryFetcher
// (Qt Network by default; tests install their own) and shown in a rich-text view that runs no scripts and
// loads nothing further; a page that cannot be loaded shows an error page of ours. Only http and https
// links of the page open, through the platform shell. OK and Escape close the dialog.
#include "ui/CustomForm.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QTextBrowser;

namespace kit {
class Action;
class ActionList;
class PushButton;
} // namespace kit

namespace shell {

// Fetches one page; `done` runs once on the main thread with the page's HTML, or with no value on failure.
class ReleaseHistoryFetcher {
public:
    using Done = std::function<void(std::optional<QString> html)>;
    virtual ~ReleaseHistoryFetcher();
    virtual void fetch(const QUrl& url, Done done) = 0;
    // True while a fetch runs.
    virtual bool busy() const = 0;

    // The process-wide fetcher (Qt Network until another is installed); null restores the default.
    static ReleaseHistoryFetcher& instance();
    static void install(std::unique_ptr<ReleaseHistoryFetcher> fetcher);
};

class TfrmCommonReleaseHistory : public ui::TfrmCustom {
public:
    explicit TfrmCommonReleaseHistory(QWidget* aOwner = nullptr);
    ~TfrmCommonReleaseHistory() override;

    void InitComponents() override;
    void Init() override;
    void LoadResStrings() override;
    void ActButtonExecute(QObject* aSender) override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;

    // The page's file name below GetReleaseHistoryURL().
    virtual QString PageName() const = 0;
    QUrl PageURL() const;
    // The view's document as HTML-free text (tests).
    QString PageText() const;
    bool ShowsErrorPage() const { return FErrorPage; }

    // A link of the page: only http and https reach the shell.
    static bool OpenLink(const QUrl& aUrl);

    QTextBrowser* wbReleaseHistory;
    QWidget* pnlBottom;
    kit::ActionList* alMain;
    kit::Action* actOK;
    kit::Action* actRefresh;
    kit::PushButton* btnOK;
    kit::PushButton* btnRefresh;

private:
    void Navigate();
    void ShowErrorPage();
    // Tells a pending fetch that this form is gone.
    std::shared_ptr<bool> FAlive;
    bool FErrorPage = false;
};

} // namespace shell
