#pragma once
// TfrmImprint: the imprint page of the backstage view: the maker's block, the developer's block and the
// version, on white. A click on either link label opens "http://" + the label's text through the shell; the
// left group takes half the window's width.
#include "ui/CustomForm.h"

class QLabel;

namespace ui {
class TKVBLinkLabel;
}

namespace shell {

class TfrmImprint : public ui::TfrmCustom {
public:
    explicit TfrmImprint(QWidget* aOwner = nullptr);

    void Init() override;
    void LoadResStrings() override;
    void FormResize(QObject* Sender) override;

    // The texts of the two address labels: every "&" doubled once (the caption rule), shown as one "&".
    void SetCompanyText(const QString& aText);
    void SetKVBText(const QString& aText);
    QString CompanyCaption() const { return FCompanyCaption; }
    QString KVBCaption() const { return FKVBCaption; }

    // The developer's web address without scheme: the machine setting "Software\Brakvik" "DeveloperURL".
    static QString DeveloperURL();

protected:
    // The text of an id from the language library.
    virtual QString ResText(int aID) const;

public:
    kit::LayoutGroup* lgMainLeft;
    kit::LayoutGroup* lgCompany;
    kit::LayoutGroup* lgKVB;
    kit::LayoutGroup* lgVersion;
    QLabel* imgCompanyLogo;
    QLabel* lblCompanyText;
    ui::TKVBLinkLabel* lblCompanyURL;
    QLabel* imgKVBLogo;
    QLabel* lblKVBHeader;
    QLabel* lblKVBText;
    ui::TKVBLinkLabel* lblKVBURL;
    QLabel* lblVersion;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString FCompanyCaption;
    QString FKVBCaption;
};

// A caption with every "&" doubled, and its text as a label shows it.
QString DoubleAmpersands(const QString& aText);
void SetLabelCaption(QLabel& aLabel, const QString& aCaption);

} // namespace shell
