#pragma once
// Replacement of the platform's own texts at run time. A resource-string record names one text slot: a
// message-box text (MessageDialogTexts) or a key name of shortcut texts (kit::KeyNameTexts).
#include "ui/MessageDialogTexts.h"
#include "ui/kit/KeyNameTexts.h"

#include <QString>

namespace ui {

struct TResStringRec {
    enum TTable { rtMessageDialog, rtKeyName } Table;
    int Identifier;
};

// The record of a slot (one record per slot, alive for the whole program).
const TResStringRec* ResString(MessageDialogText slot);
const TResStringRec* ResString(kit::KeyNameText slot);

// The current text of a record; empty for none.
QString LoadResString(const TResStringRec* aResString);

class TResStringUtils {
public:
    // Replaces the text of one record; false for no record, a record of no slot or an empty text. The
    // dictionary keeps one replacement per record, the last one.
    static bool ChangeResString(const TResStringRec* aResString, const QString& aValue);
    // The replacement stored for a record; empty when it was never replaced.
    static QString Replacement(const TResStringRec* aResString);
};

} // namespace ui
