#pragma once
// TfrmCommonLicense: the licence page of the backstage view. Init loads GetLicenseDir() + "deu/" (German,
// Swiss German and Austrian user interface) or "eng/" + "license.rtf" into a read-only rich-text view; a
// missing or unreadable file leaves the page empty.
#include "ui/CustomForm.h"

#include "foundation/GetResources.h"

#include <optional>

class QTextEdit;

namespace report {
struct RichText;
}

namespace shell {

class TfrmCommonLicense : public ui::TfrmCustom {
public:
    explicit TfrmCommonLicense(QWidget* aOwner = nullptr);

    void Init() override;

    // The licence file of a user-interface language.
    static QString LicenseFile(TLanguageSelect aLanguage);
    // The language whose text Init loads: SetLanguage's, else the running text service's (German without
    // one).
    TLanguageSelect Language() const;
    void SetLanguage(TLanguageSelect aLanguage) { FLanguage = aLanguage; }

    QTextEdit* dxrchdtcntrl1;

private:
    std::optional<TLanguageSelect> FLanguage;
};

// Replaces the view's document by the text, each run's and paragraph's formats mapped onto the view's
// character and block formats.
void ShowRichText(QTextEdit& aView, const report::RichText& aText);

} // namespace shell
