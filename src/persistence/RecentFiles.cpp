/*
 * Keeps two lists, recent files and their folders, newest first, and stores them in a list file.
 * Adding a name moves an existing entry to the front, or inserts a new one after dropping old
 * non-sticky entries. Loading and saving go through the persistence engine, using the type
 * declarations registered by the constructor, and swallow exceptions, so callers get no report of
 * a failure.
 */
#include "persistence/RecentFiles.h"

#include "persistence/JsonPersist.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

void declarePersistType(persistence::TypeBuilder<TRecentFile>& t) {
    t.name("xRecentFiles.TRecentFile");
    PERSIST_FIELD(t, fFileName);
    PERSIST_FIELD(t, fSticky);
}

void declarePersistType(persistence::TypeBuilder<TRecentFileList>& t) {
    t.name("xRecentFiles.TRecentFileList").listItems<&TRecentFileList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TRecentFiles>& t) {
    t.name("xRecentFiles.TRecentFiles");
    PERSIST_FIELD(t, fMaxItems).doNotPersist();
    PERSIST_FIELD(t, fFiles).persistObjectList(true, false);
    PERSIST_FIELD(t, fFolders).persistObjectList(true, false);
}

namespace {

// Equal when both are empty, or equal after folding a-z to A-Z (no other character is folded).
bool sameName(const QString& a, const QString& b) {
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z') x = char16_t(x - 32);
        if (y >= 'a' && y <= 'z') y = char16_t(y - 32);
        if (x != y) return false;
    }
    return true;
}

void moveToFront(TRecentFileList& list, qsizetype i) {
    // Only the owning pointer moves, so the entry stays at its address; the null left at i is
    // erased before the insert shifts the positions.
    auto item = std::move(list.FItems[std::size_t(i)]);
    list.FItems.erase(list.FItems.begin() + i);
    list.FItems.insert(list.FItems.begin(), std::move(item));
}

} // namespace

TRecentFiles::TRecentFiles(int32_t aMaxItems)
    : fMaxItems(aMaxItems), fFiles(std::make_unique<TRecentFileList>()),
      fFolders(std::make_unique<TRecentFileList>()) {
    persistence::registerPersistTypes<TRecentFile, TRecentFileList, TRecentFiles>();
}

TRecentFiles::~TRecentFiles() = default;

void TRecentFiles::insert(TRecentFileList& aList, const QString& aName) {
    for (qsizetype i = 0; i < aList.Count(); ++i)
        if (sameName(aList.Item(i)->FileName(), aName)) {
            moveToFront(aList, i);
            return;
        }
    // Trims from the oldest end until one place is free: with a limit of 3 and entries A, B, C
    // where C is sticky, B goes and the new name N gives N, A, C. When sticky entries alone reach
    // the limit, the list grows past it.
    for (qsizetype i = aList.Count() - 1; i >= 0 && aList.Count() >= fMaxItems; --i)
        if (!aList.Item(i)->Sticky()) aList.FItems.erase(aList.FItems.begin() + i);
    aList.FItems.insert(aList.FItems.begin(), std::make_unique<TRecentFile>(aName));
}

void TRecentFiles::AddRecentFile(const QString& aFileName) {
    insert(*fFiles, aFileName);
    // The folder keeps its trailing slash: "a/b.txt" gives "a/". Without a slash lastIndexOf
    // returns -1, so an empty name enters the folders, which RemoveNonExistent later drops.
    insert(*fFolders, aFileName.left(aFileName.lastIndexOf(u'/') + 1));
}

// Matches by address, not by name; an entry found in neither list changes nothing.
void TRecentFiles::MoveToTop(const TRecentFile* aItem) {
    for (TRecentFileList* list : {fFiles.get(), fFolders.get()})
        for (qsizetype i = 0; i < list->Count(); ++i)
            if (list->Item(i) == aItem) {
                moveToFront(*list, i);
                break;
            }
}

void TRecentFiles::RemoveNonExistent() {
    std::erase_if(fFiles->FItems, [](const auto& e) { return !QFileInfo(e->FileName()).isFile(); });
    std::erase_if(fFolders->FItems,
                  [](const auto& e) { return e->FileName().isEmpty() || !QDir(e->FileName()).exists(); });
}

void TRecentFiles::Clear() {
    fFiles->FItems.clear();
    fFolders->FItems.clear();
}

void TRecentFiles::LoadFromFile(const QString& aFile) {
    // Done before the try, so a failed load never leaves the former entries behind.
    Clear();
    try {
        vAvodedoruzi::Object_LoadFromFile(aFile, persistence::detail::actualObject(this),
                                          vAvodedoruzi::pibObject, vAvodedoruzi::kRecentFilesOptions);
    } catch (...) {
        // A damaged or foreign list file gives what was read so far; the next write replaces it.
    }
}

void TRecentFiles::SaveToFile(const QString& aFile) const {
    try {
        vAvodedoruzi::Object_SaveToFile(persistence::detail::actualObject(const_cast<TRecentFiles*>(this)),
                                        aFile, vAvodedoruzi::pibObject, 0x0000,
                                        vAvodedoruzi::kRecentFilesOptions);
    } catch (...) {
        // A list file that cannot be written (a read-only profile) is simply not updated.
    }
}

QString TRecentFiles::DefaultListFile() {
    return QDir(platform::KnownFolders::roamingData())
        .filePath(QStringLiteral("Brakvik/ZRB/ZRB.recent.files"));
}
