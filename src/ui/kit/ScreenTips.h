#pragma once
// Screen tips: a repository of named tips (header, text, optional picture) and a controller that links tips
// to controls and shows them in a small frameless popup of ours while the pointer rests on a control that
// shows hints, hiding them after a pause. Pages may also show and hide a tip at a screen position by code.
#include <QFrame>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;

namespace kit {

struct ScreenTip {
    QString header;
    QString text;
    QPixmap picture; // shown between header and text when set
    // Or the file of the picture, read when the tip is shown (a page's tips are made long before).
    QString pictureFile;

    // The picture the tip shows: picture, else the one read from pictureFile (null when neither is set).
    QPixmap shownPicture() const;
};

class ScreenTipRepository {
public:
    // Adds or replaces the tip of that name; the address stays valid while the repository lives.
    ScreenTip* add(const QString& name, const ScreenTip& tip);
    ScreenTip* find(const QString& name) const; // nullptr when unknown

private:
    std::map<QString, std::unique_ptr<ScreenTip>> FTips;
};

// Whether a control shows hints (on unless switched off).
void setShowHint(QWidget* control, bool on);
bool showsHint(const QWidget* control);

// The hide pause's timer; the default runs on a QTimer, tests drive their own.
class TipTimer {
public:
    virtual ~TipTimer();
    virtual void start(int milliseconds, std::function<void()> timeout) = 0;
    virtual void stop() = 0;
};

class ScreenTipPopup : public QFrame {
public:
    explicit ScreenTipPopup(QWidget* parent = nullptr);
    void setTip(const ScreenTip& tip);
    QString header() const;
    QString text() const;
    bool hasPicture() const;

private:
    QLabel* FHeader;
    QLabel* FPicture;
    QLabel* FText;
};

class ScreenTipController : public QObject {
public:
    explicit ScreenTipController(QObject* parent = nullptr);
    ~ScreenTipController() override;

    void setHidePause(int milliseconds) { FHidePause = milliseconds; }
    int hidePause() const { return FHidePause; }
    void setTimer(std::unique_ptr<TipTimer> timer);

    // Links a tip to a control (a later link of the same control replaces it).
    void link(const ScreenTip* tip, QWidget* control);
    const ScreenTip* tipOf(const QWidget* control) const;

    // Shows a tip (held by a repository) with its top left at a screen position, in place of the showing
    // one; nullptr only hides.
    void showTip(const ScreenTip* tip, QPoint screenPosition);
    void hideTip();
    bool isTipShowing() const;
    const ScreenTip* shownTip() const { return FShown; }
    ScreenTipPopup* popup() const { return FPopup.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Link {
        const ScreenTip* tip;
        QPointer<QWidget> control;
    };
    std::vector<Link> FLinks;
    std::unique_ptr<ScreenTipPopup> FPopup;
    std::unique_ptr<TipTimer> FTimer;
    const ScreenTip* FShown = nullptr;
    int FHidePause = 5000;
};

} // namespace kit
