#pragma once
// A 24-bit picture in memory, blue-green-red, each row padded to a multiple
// of 4 bytes: what the snapshots hand to the JPEG writer. Rows are stored
// from the top of the picture down.

#include <QImage>

class aDIBSection {
public:
    aDIBSection() = default;
    ~aDIBSection() { ClearUp(); }

    // Releases what the object held, then makes a black picture of that
    // size. False when a size is below 1 or the memory cannot be had.
    bool Create(int width, int height);
    // Create with the picture's size, then the picture copied in whole.
    // False (and nothing held) for an empty picture.
    bool CreateFromPicture(const QImage& picture);

    // Bytes of one row: width x 3 rounded up to a multiple of 4.
    int BytesPerScanLine() const;
    static int BytesPerScanLine(int width) { return (width * 3 + 3) & ~3; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The first byte of the top row; nullptr when nothing is held.
    uchar* DIBSectionBitsPtr();
    const uchar* DIBSectionBitsPtr() const;
    // Forgets the picture.
    void ClearUp();

    const QImage& image() const { return image_; }

private:
    QImage image_;
};
