/*
 * Passes the refusal text to the dialog service as a warning offering only OK.
 */
#include "cad/drawing/TableRules.h"

#include "platform/DialogService.h"

void tablerules::WarnRefusedDeletion(const QString& text) {
    platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(), text,
                                                   platform::dbOK, platform::dbOK);
}
