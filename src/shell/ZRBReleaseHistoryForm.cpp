/*
 * Supplies the page name that the shared release-history dialog asks for.
 */
#include "shell/ZRBReleaseHistoryForm.h"

namespace shell {

QString TfrmReleaseHistory::PageName() const {
    return QStringLiteral("zrb.releasehistory.html");
}

} // namespace shell
