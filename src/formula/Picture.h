#pragma once
// The pictures a formula control hands out: a bitmap (with its transparency mark), a PNG image or a vector
// metafile recorded as a QPicture. The caller owns every picture it receives.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPicture>

#include <memory>

namespace formula {

class TPicture {
public:
    enum TKind { pkEmpty, pkBitmap, pkPng, pkMetafile };

    TKind Kind = pkEmpty;
    QImage Bitmap;            // 32-bit RGB; converting to 24 bits is the caller's step
    bool Transparent = false; // the bitmap or metafile is marked transparent
    QColor TransparentColor = QColor(255, 255, 255);
    QByteArray Png; // the encoded PNG image
    QPicture Metafile;
};

class IPictureContainer {
public:
    virtual ~IPictureContainer() = default;
    virtual TPicture& GetPicture() = 0;
};

// Holds one picture and frees it with itself.
class TPictureContainer : public IPictureContainer {
public:
    TPictureContainer() : FPicture(std::make_unique<TPicture>()) {}
    explicit TPictureContainer(std::unique_ptr<TPicture> picture) : FPicture(std::move(picture)) {}
    TPicture& GetPicture() override { return *FPicture; }

private:
    std::unique_ptr<TPicture> FPicture;
};

using IPictureContainerRef = std::shared_ptr<IPictureContainer>;

} // namespace formula
