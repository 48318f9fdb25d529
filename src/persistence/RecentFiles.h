#pragma once
// The two most-recently-used lists of the backstage view (project files and their folders) with pins, and
// their list file ZRB.recent.files (older JSON persistence, compressed) in the user's roaming folder.
#include "persistence/TypeRegistry.h"

#include <QString>

#include <memory>
#include <vector>

class TRecentFile {
public:
    TRecentFile() = default;
    explicit TRecentFile(QString aFileName) : fFileName(std::move(aFileName)) {}
    const QString& FileName() const { return fFileName; }
    void SetFileName(const QString& a) { fFileName = a; }
    bool Sticky() const { return fSticky; }
    void SetSticky(bool a) { fSticky = a; }

private:
    FASTRION_PERSISTENT(TRecentFile)
    QString fFileName; // a project file, or a folder with its trailing separator
    bool fSticky = false;
};
void declarePersistType(persistence::TypeBuilder<TRecentFile>& t);

// An object list of entries, most recent first.
class TRecentFileList {
public:
    std::vector<std::unique_ptr<TRecentFile>> FItems;
    qsizetype Count() const { return qsizetype(FItems.size()); }
    TRecentFile* Item(qsizetype i) const { return FItems[std::size_t(i)].get(); }
};
void declarePersistType(persistence::TypeBuilder<TRecentFileList>& t);

class TRecentFiles {
public:
    explicit TRecentFiles(int32_t aMaxItems = 10);
    ~TRecentFiles();

    const TRecentFileList& Files() const { return *fFiles; }
    const TRecentFileList& Folders() const { return *fFolders; }

    // The file enters the file list, its folder (up to and including the last separator) the folder list.
    void AddRecentFile(const QString& aFileName);
    // Moves that very entry (by identity) to the top of whichever lists hold it.
    void MoveToTop(const TRecentFile* aItem);
    // Drops files and folders that no longer exist, pinned ones too.
    void RemoveNonExistent();
    void Clear();
    // Never raise: a missing, damaged or foreign file gives empty lists; a failed write changes nothing.
    void LoadFromFile(const QString& aFile);
    void SaveToFile(const QString& aFile) const;

    // <user roaming>/Brakvik/ZRB/ZRB.recent.files
    static QString DefaultListFile();

private:
    FASTRION_PERSISTENT(TRecentFiles)
    void insert(TRecentFileList& aList, const QString& aName);

    int32_t fMaxItems;
    std::unique_ptr<TRecentFileList> fFiles;
    std::unique_ptr<TRecentFileList> fFolders;
};
void declarePersistType(persistence::TypeBuilder<TRecentFiles>& t);
