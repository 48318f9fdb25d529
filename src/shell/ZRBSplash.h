#pragma once
// TfrmSplash: the borderless 800 × 600 window that fades in and out once at program start. Every 50 ms tmr1
// raises the alpha by 10 (from above 244 to 255), tmr2 holds it for 1000 ms, every 50 ms tmr3 lowers it by 10
// (from below 11 to 0) and closes the window on the step that finds 0. The timer handlers are public so tests
// step them on their own clock.
#include <QWidget>

class QLabel;
class QTimer;

namespace shell {

class TfrmSplash : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int alphaBlendValue READ AlphaBlendValue)

public:
    explicit TfrmSplash(QWidget* aOwner = nullptr);

    int AlphaBlendValue() const { return FAlphaBlendValue; }

    void tmr1Timer();
    void tmr2Timer();
    void tmr3Timer();

    // The picture the window shows (ours, drawn once).
    static QPixmap SplashPicture();

    QLabel* img1;
    QTimer* tmr1;
    QTimer* tmr2;
    QTimer* tmr3;

private:
    void SetAlphaBlendValue(int aValue);
    int FAlphaBlendValue = 0;
};

} // namespace shell
