#pragma once
// An image list: pictures of one size at fixed indexes, as the forms' image combos, galleries and buttons
// address them.
#include <QPixmap>
#include <QSize>

#include <functional>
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
    // Appends aCount pictures drawn when first asked for, picture k by aDraw(k, size()) (scaled as by add):
    // a form's list can hold pictures that no view of it shows yet.
    void addDrawn(int aCount, std::function<QPixmap(int, QSize)> aDraw);
    void replace(int index, const QPixmap& picture);
    // An empty picture for an index outside the list.
    QPixmap picture(int index) const;
    QIcon icon(int index) const;

private:
    struct Entry {
        QPixmap picture;
        int drawnAs = -1; // its number for FDraw[drawer] while not drawn yet
        int drawer = -1;
    };
    QPixmap fitted(const QPixmap& picture) const;

    QSize FSize;
    mutable std::vector<Entry> FImages;
    std::vector<std::function<QPixmap(int, QSize)>> FDraw;
};

// The recent-files panel's list: 0 a folder, 1 a project file, 2 the pin of an unpinned entry, 3 the pin of a
// pinned entry (pictures of ours).
const ImageList& recentFilesImages();

} // namespace kit
