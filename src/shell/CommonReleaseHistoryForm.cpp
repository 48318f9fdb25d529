/*
 * Fetches an HTML page over the network and shows it in a text browser, with an OK and a refresh
 * button. Init empties the view, loads the texts and calls Navigate, which checks the address and
 * hands it to one shared ReleaseHistoryFetcher; the answer comes back through a callback that
 * shows either the page or an error page. The form may be gone by then, so the callback carries a
 * shared flag that the destructor clears. Clicked links go to OpenLink, which passes only http and
 * https addresses to the platform shell.
 */
#include "shell/CommonReleaseHistoryForm.h"

#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "platform/Shell.h"
#include "shell/DialogButtons.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/PushButton.h"

#include <QBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>

namespace shell {

namespace {

enum { tagOK = 0, tagRefresh = 1 };
constexpr qint64 kMaxPage = 4 * 1024 * 1024;

class NetworkFetcher : public ReleaseHistoryFetcher {
public:
    void fetch(const QUrl& url, Done done) override {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        // A transfer that stalls for 30000 ms, or 30 seconds, is aborted and reaches the finished
        // handler as an error.
        request.setTransferTimeout(30000);
        QNetworkReply* reply = FManager.get(request);
        ++FRunning;
        // The reply is also the context object, so the connection goes away with it. The count
        // drops before done runs, so a callback that asks busy no longer finds this request
        // counted.
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
            --FRunning;
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) return done(std::nullopt);
            // Bytes past 4 * 1024 * 1024 = 4194304 stay unread, so a longer page is shown cut off.
            done(QString::fromUtf8(reply->read(kMaxPage)));
        });
    }
    bool busy() const override { return FRunning > 0; }

private:
    QNetworkAccessManager FManager;
    int FRunning = 0;
};

std::unique_ptr<ReleaseHistoryFetcher>& installedFetcher() {
    static std::unique_ptr<ReleaseHistoryFetcher> fetcher;
    return fetcher;
}

// A view that loads no images, style sheets or other pages: nothing of a fetched page reaches local files.
class PageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

ReleaseHistoryFetcher::~ReleaseHistoryFetcher() = default;

ReleaseHistoryFetcher& ReleaseHistoryFetcher::instance() {
    auto& fetcher = installedFetcher();
    if (!fetcher) fetcher = std::make_unique<NetworkFetcher>();
    return *fetcher;
}

// Replacing destroys the previous fetcher, so a reference from instance must not be kept across
// this call. After installing null, the next instance call creates a NetworkFetcher.
void ReleaseHistoryFetcher::install(std::unique_ptr<ReleaseHistoryFetcher> fetcher) {
    installedFetcher() = std::move(fetcher);
}

TfrmCommonReleaseHistory::TfrmCommonReleaseHistory(QWidget* aOwner)
    : TfrmCustom(aOwner), FAlive(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("frmReleaseHistory"));
    resize(884, 662);
    setMinimumSize(800, 600);
    SetWhiteBackground(*this);
    SetKeyPreview(true);

    wbReleaseHistory = new PageView;
    wbReleaseHistory->setObjectName(QStringLiteral("wbReleaseHistory"));
    // The browser doesn't navigate by itself; a click just raises anchorClicked, and OpenLink
    // decides what becomes of it.
    wbReleaseHistory->setOpenLinks(false);
    wbReleaseHistory->setOpenExternalLinks(false);
    wbReleaseHistory->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(wbReleaseHistory, &QTextBrowser::anchorClicked, wbReleaseHistory,
                     [](const QUrl& url) { OpenLink(url); });
    lgMain->addPage(wbReleaseHistory, QStringLiteral("liReleaseHistory"));

    alMain = new kit::ActionList(this);
    actOK = alMain->add(QStringLiteral("actOK"));
    actRefresh = alMain->add(QStringLiteral("actRefresh"));
    alMain->setExecuteHandler([this](kit::Action& action) { ActButtonExecute(&action); });
    pnlBottom = CreateButtonPanel(QStringLiteral("pnlBottom"), this);
    btnRefresh = AddActionButton(*pnlBottom, QStringLiteral("btnRefresh"), *actRefresh);
    btnOK = AddActionButton(*pnlBottom, QStringLiteral("btnOK"), *actOK);
    static_cast<QBoxLayout*>(layout())->addWidget(pnlBottom);
}

TfrmCommonReleaseHistory::~TfrmCommonReleaseHistory() {
    *FAlive = false;
}

void TfrmCommonReleaseHistory::InitComponents() {
    TfrmCustom::InitComponents();
    // ActButtonExecute knows refresh by this tag but OK by its pointer, so just this action is
    // given one.
    actRefresh->setTag(tagRefresh);
}

void TfrmCommonReleaseHistory::Init() {
    TfrmCustom::Init();
    wbReleaseHistory->clear(); // the blank page
    LoadResStrings();
    Navigate();
}

void TfrmCommonReleaseHistory::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    setWindowTitle(GetResText(20000606));
    actOK->setCaption(GetResText(1434));
    actRefresh->setCaption(GetResText(20000774));
}

QUrl TfrmCommonReleaseHistory::PageURL() const {
    // The two parts are joined as they are, so any slash between them has to come from the parts.
    return QUrl(GetReleaseHistoryURL() + PageName());
}

QString TfrmCommonReleaseHistory::PageText() const {
    return wbReleaseHistory->toPlainText();
}

void TfrmCommonReleaseHistory::Navigate() {
    const QUrl url = PageURL();
    // QUrl keeps the scheme in lower case, so an address written with "HTTPS" passes too. An empty
    // address is invalid and ends on the error page without a fetch.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        ShowErrorPage();
        return;
    }
    ReleaseHistoryFetcher::instance().fetch(url, [this, alive = FAlive](std::optional<QString> html) {
        // This test has to come before any use of a member: once the form is destroyed, this
        // dangles, while the copied shared pointer still keeps the flag readable.
        if (!*alive) return;
        if (!html) return ShowErrorPage();
        FErrorPage = false;
        wbReleaseHistory->setHtml(*html);
    });
}

void TfrmCommonReleaseHistory::ShowErrorPage() {
    FErrorPage = true;
    // The address is placed into HTML, so its special characters are escaped. The three-argument
    // arg fills all places in one pass, so a "%1" inside the address isn't taken for a
    // placeholder.
    const QString address = PageURL().toString().toHtmlEscaped();
    wbReleaseHistory->setHtml(QStringLiteral("<html><body style=\"font-family: sans-serif\"><h2>%1</h2>"
                                             "<p>%2</p><p>%3</p></body></html>")
                                  .arg(QStringLiteral("Siden kan ikke vises"),
                                       QStringLiteral("Versionshistorikken kunne ikke hentes fra:"),
                                       address));
}

bool TfrmCommonReleaseHistory::OpenLink(const QUrl& aUrl) {
    const QString scheme = aUrl.scheme().toLower();
    // A "mailto:" or "file:" link, or one without a scheme, is dropped here and answers false.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    platform::Shell::instance().open(aUrl.toString(QUrl::FullyEncoded));
    return true;
}

void TfrmCommonReleaseHistory::ActButtonExecute(QObject* aSender) {
    TfrmCustom::ActButtonExecute(aSender);
    const auto* action = qobject_cast<kit::Action*>(aSender);
    if (action == actOK) {
        SetModalResult(ui::mrOk);
        close();
    } else if (action && action->tag() == tagRefresh) {
        // The shared NetworkFetcher counts all its running requests, so a page that another form
        // is loading holds off a refresh as well.
        if (!ReleaseHistoryFetcher::instance().busy()) Navigate();
    }
}

void TfrmCommonReleaseHistory::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    TfrmCustom::FormKeyDown(Sender, Key, Shift);
    if (Key == 27) { // Escape
        Key = 0;
        SetModalResult(ui::mrCancel);
        close();
    }
}

} // namespace shell
