#pragma once
// An image list: pictures of one size at fixed indexes, as the forms' image combos, galleries and buttons
// address them.
#include <QPixmap>
#include <QSize>

#include <vector>

class QIcon;

namespace kit {

class ImageList {
public:
    explicit ImageList(QSize size = QSize(16, 16)) : FSize(size) {}

    QSize size() const { return FSize; }
    int count() const { return int(FImages.size()); }
    // Appends a picture (scaled to the list's size); returns its index.
    int add(const QPixmap& picture);
    void replace(int index, const QPixmap& picture);
    // An empty picture for an index outside the list.
    QPixmap picture(int index) const;
    QIcon icon(int index) const;

private:
    QSize FSize;
    std::vector<QPixmap> FImages;
};

// The recent-files panel's list: 0 a folder, 1 a project file, 2 the pin of an unpinned entry, 3 the pin of a
// pinned entry (pictures of ours).
const ImageList& recentFilesImages();

} // namespace kit
