#include "ui/kit/Caption.h"

#include <QStringView>

namespace kit {

namespace {

struct Tag {
    QStringView markup;
    QStringView html;
};

constexpr Tag kTags[] = {
    {u"[sub]", u"<sub>"},
    {u"[/sub]", u"</sub>"},
    {u"[sup]", u"<sup>"},
    {u"[/sup]", u"</sup>"},
};

void appendEscaped(QString& html, QChar c) {
    switch (c.unicode()) {
    case '<':
        html += QStringLiteral("&lt;");
        break;
    case '>':
        html += QStringLiteral("&gt;");
        break;
    case '&':
        html += QStringLiteral("&amp;");
        break;
    case '"':
        html += QStringLiteral("&quot;");
        break;
    default:
        html += c;
        break;
    }
}

} // namespace

Caption parseCaption(const QString& caption) {
    Caption result;
    const qsizetype n = caption.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = caption.at(i);
        if (c == u'&') {
            if (i + 1 < n && caption.at(i + 1) == u'&') {
                result.richText += QStringLiteral("&amp;");
                result.plainText += u'&';
                i += 2;
                continue;
            }
            if (i + 1 < n) {
                const QChar key = caption.at(i + 1);
                if (result.accessKey.isNull()) result.accessKey = key.toUpper();
                result.richText += QStringLiteral("<u>");
                appendEscaped(result.richText, key);
                result.richText += QStringLiteral("</u>");
                result.plainText += key;
                i += 2;
                continue;
            }
            ++i; // a trailing "&" marks nothing
            continue;
        }
        if (c == u'[') {
            bool matched = false;
            for (const Tag& tag : kTags) {
                if (QStringView(caption).mid(i).startsWith(tag.markup, Qt::CaseInsensitive)) {
                    result.richText += tag.html;
                    i += tag.markup.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        appendEscaped(result.richText, c);
        result.plainText += c;
        ++i;
    }
    return result;
}

} // namespace kit
