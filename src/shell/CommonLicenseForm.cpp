/*
 * Reads an RTF licence file chosen by language and copies it into a read-only text view. Init runs
 * the whole chain: Language picks the language, LicenseFile turns it into a path, the report
 * engine parses the content, and ShowRichText rebuilds its paragraphs and runs as blocks and
 * formatted text. A language has to be set before Init, as SetLanguage itself reloads nothing.
 */
#include "shell/CommonLicenseForm.h"

#include "foundation/Utils.h"
#include "report/engine/RichText.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace shell {

namespace {

Qt::Alignment blockAlignment(report::TextAlignment aAlignment) {
    switch (aAlignment) {
    case report::TextAlignment::Center:
        return Qt::AlignHCenter;
    case report::TextAlignment::Right:
        return Qt::AlignRight;
    case report::TextAlignment::Justify:
        return Qt::AlignJustify;
    case report::TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat charFormat(const report::RichRun& aRun) {
    QTextCharFormat format;
    if (!aRun.fontName.isEmpty()) format.setFontFamilies({aRun.fontName});
    // Sizes come in half points, and dividing by 2.0 keeps the halves: 23 becomes 11.5, where
    // integer division would give 11.
    format.setFontPointSize(aRun.sizeHalfPoints / 2.0);
    format.setFontWeight(aRun.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(aRun.italic);
    switch (aRun.script) {
    case report::Script::Sub:
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case report::Script::Super:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case report::Script::Normal:
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        break;
    }
    // A run without a colour keeps the view's own text colour.
    if (aRun.color) format.setForeground(QColor::fromRgb(QRgb(*aRun.color)));
    return format;
}

} // namespace

void ShowRichText(QTextEdit& aView, const report::RichText& aText) {
    aView.clear();
    QTextCursor cursor(aView.document());
    bool first = true;
    for (const report::RichParagraph& paragraph : aText.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(blockAlignment(paragraph.alignment));
        // A cleared document still holds one empty block, so the first paragraph formats that one;
        // inserting another would leave a blank line on top. Three paragraphs thus take two
        // insertBlock calls.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const report::RichRun& run : paragraph.runs) {
            QString text = run.text;
            text.replace(QChar(0x2028), QChar::LineSeparator);
            cursor.insertText(text, charFormat(run));
        }
    }
}

TfrmCommonLicense::TfrmCommonLicense(QWidget* aOwner) : TfrmCustom(aOwner) {
    setObjectName(QStringLiteral("frmCommonLicense"));
    resize(800, 600);
    dxrchdtcntrl1 = new QTextEdit;
    dxrchdtcntrl1->setObjectName(QStringLiteral("dxrchdtcntrl1"));
    dxrchdtcntrl1->setReadOnly(true);
    dxrchdtcntrl1->setAcceptRichText(false);
    lgMain->addPage(dxrchdtcntrl1, QStringLiteral("liLicense"));
}

TLanguageSelect TfrmCommonLicense::Language() const {
    if (FLanguage) return *FLanguage;
    return GlobalResources ? GlobalResources->LanguageSelect() : lsDE_DE;
}

QString TfrmCommonLicense::LicenseFile(TLanguageSelect aLanguage) {
    // lsDE_AT leads to "deu/license.rtf", a language outside these three to "eng/license.rtf". The
    // directory has to end in a separator, since the rest is simply appended.
    const bool german = aLanguage == lsDE_DE || aLanguage == lsDE_CH || aLanguage == lsDE_AT;
    return GetLicenseDir() + (german ? QStringLiteral("deu/") : QStringLiteral("eng/")) +
           QStringLiteral("license.rtf");
}

void TfrmCommonLicense::Init() {
    TfrmCustom::Init();
    // Clearing before the open means that a failed open leaves an empty page, not the text of an
    // earlier Init.
    dxrchdtcntrl1->clear();
    QFile file(LicenseFile(Language()));
    if (!file.open(QIODevice::ReadOnly)) return;
    // Read up to the reader's limit; RTF is 7-bit text with escapes, anything else is read as Latin-1.
    const QByteArray bytes = file.read(report::RichText::kMaxInput);
    ShowRichText(*dxrchdtcntrl1, report::RichText::fromRtf(QString::fromLatin1(bytes)));
    // Shows the page from its beginning, wherever the insertions left the view's cursor.
    dxrchdtcntrl1->moveCursor(QTextCursor::Start);
}

} // namespace shell
