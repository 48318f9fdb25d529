#pragma once
// TfrmRecentFiles: the recent-files panel of the backstage view over TRecentFiles. Recent projects on the
// left, their folders on the right; each column shows its pinned entries, a separator when the list holds
// both kinds, then its unpinned entries, each kind up to MaxDisplayItems rows. A row is a two-line flat
// button (name, folder) and a pin button. Init loads the list file, AddRecentFile and Destroy write it;
// clicks and pin toggles do not.
#include "ui/CustomForm.h"
#include "ui/kit/ImageList.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class TRecentFile;
class TRecentFileList;
class TRecentFiles;

namespace shell {

class TfrmRecentFiles : public ui::TfrmCustom {
public:
    using TFileClick = std::function<void(const QString& aFileName)>;
    enum TImage { imgFolder = 0, imgFile = 1, imgUnpinned = 2, imgPinned = 3 };

    explicit TfrmRecentFiles(QWidget* aOwner = nullptr);
    ~TfrmRecentFiles() override;

    void Init() override;
    void LoadResStrings() override;
    void FormResize(QObject* Sender) override;

    // Adds the file to the list, writes the list file and rebuilds the panel.
    void AddRecentFile(const QString& aFileName);
    // Writes the list file and frees the list (once; the destructor calls it for what is left).
    void Destroy();

    int MaxItems() const { return FMaxItems; }
    void SetMaxItems(int aValue) { FMaxItems = aValue; }
    int MaxDisplayItems() const { return FMaxDisplayItems; }
    void SetMaxDisplayItems(int aValue) { FMaxDisplayItems = aValue; }
    QString RecentFilesFileName() const { return FRecentFilesFileName; }
    void SetRecentFilesFileName(const QString& aValue) { FRecentFilesFileName = aValue; }
    const TFileClick& OnFileClick() const { return FOnFileClick; }
    void SetOnFileClick(TFileClick aHandler) { FOnFileClick = std::move(aHandler); }
    const TFileClick& OnFolderClick() const { return FOnFolderClick; }
    void SetOnFolderClick(TFileClick aHandler) { FOnFolderClick = std::move(aHandler); }

    TRecentFiles* RecentFiles() const { return FRecentFiles.get(); }

    // One shown row: the entry, its flat button and its pin button; null entry for the separator.
    struct TRow {
        TRecentFile* Entry = nullptr;
        QToolButton* Button = nullptr;
        QToolButton* Pin = nullptr;
    };
    const std::vector<TRow>& FileRows() const { return FFileRows; }
    const std::vector<TRow>& FolderRows() const { return FFolderRows; }

    // The caption of a row: the two lines padded to equal width with `aMetrics`, joined by CR LF.
    static QString RowCaption(QString aFirst, QString aSecond, const QFontMetrics& aMetrics);

    QWidget* pnlMain;
    QLabel* lblSplitter;
    QWidget* pnlLeft;
    QLabel* lblFilesHeader;
    kit::LayoutControl* lcFiles;
    kit::LayoutGroup* lgFiles;
    QLabel* lblFilesHeaderLine;
    QWidget* pnlRight;
    QLabel* lblFolderHeader;
    kit::LayoutControl* lcFolders;
    kit::LayoutGroup* lgFolders;
    QLabel* lblFolderHeaderLine;
    kit::ImageList ilRecentFiles;

private:
    enum class TColumn { Files, Folders };
    // Writes the list file; without a file name there is none to write.
    void Save() const;
    void Rebuild();
    void RebuildColumn(TColumn aColumn);
    void AddRow(TColumn aColumn, TRecentFile* aEntry);
    void EntryClick(TColumn aColumn, const TRecentFile* aEntry);
    void PinClick(TRecentFile* aEntry);

    std::unique_ptr<TRecentFiles> FRecentFiles;
    TFileClick FOnFileClick;
    TFileClick FOnFolderClick;
    int FMaxItems = 13;
    int FMaxDisplayItems = 13;
    QString FRecentFilesFileName;
    std::vector<TRow> FFileRows;
    std::vector<TRow> FFolderRows;
};

} // namespace shell
