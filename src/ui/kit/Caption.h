#pragma once
// Captions of the kit: "&" marks the access key (shown underlined), "&&" shows one "&"; layout captions may
// also hold "[sub]...[/sub]" and "[sup]...[/sup]".
#include <QChar>
#include <QString>

namespace kit {

struct Caption {
    QString richText;  // HTML for a rich-text label
    QString plainText; // what the caption reads, without markup and access-key marks
    QChar accessKey;   // upper case; null when there is none
};

Caption parseCaption(const QString& caption);

} // namespace kit
