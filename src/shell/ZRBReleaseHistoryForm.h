#pragma once
// TfrmReleaseHistory: the program's release-history dialog, the page "zrb.releasehistory.html".
#include "shell/CommonReleaseHistoryForm.h"

namespace shell {

class TfrmReleaseHistory : public TfrmCommonReleaseHistory {
public:
    using TfrmCommonReleaseHistory::TfrmCommonReleaseHistory;
    QString PageName() const override;
};

} // namespace shell
