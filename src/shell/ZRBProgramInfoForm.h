#pragma once
// TfrmZRBProgramInfo: the program information dialog (F1). A read-only plain grid lists the running program,
// the calculation library and the four catalog files with their version (the catalog files: the assignment
// number of the list dmZRB loaded from them) and modification time. Escape closes it.
#include "ui/CustomForm.h"

namespace kit {
class Grid;
class GridView;
} // namespace kit

namespace shell {

class TfrmZRBProgramInfo : public ui::TfrmCustom {
public:
    enum { gcFileName, gcVersion, gcFileAge };

    explicit TfrmZRBProgramInfo(QWidget* aOwner = nullptr);

    void Init() override;
    void LoadResStrings() override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;

    // The files listed, in row order (full paths).
    static QStringList ListedFiles();

    kit::LayoutGroup* lgVersion;
    kit::Grid* grdVersion;
    kit::GridView* gtvVersion;

private:
    void FillRows();
};

} // namespace shell
