#pragma once
// Pictures of the 3D view written as 24-bit BMP files.
//
// The file is the plain Windows bitmap that every viewer reads: a 14-byte
// file header, a 40-byte information header (resolution and palette fields
// 0), then the rows from the bottom of the picture upwards, each pixel blue,
// green, red, each row padded with zero bytes to a multiple of 4 bytes.
//
// Headless code (the documentation outputs, the reports) takes pictures of
// the view through a capture function that the window owning the view
// installs; without one there is no picture and SaveViewToBMP fails.

#include <QImage>
#include <QString>
#include <functional>

namespace mSaveBMP {

// Bytes of one stored row: width x 3 rounded up to a multiple of 4.
qint64 Stride(int width);

// Writes the picture as a 24-bit BMP (through the checked save: a failure leaves an
// older file in place). False for an empty picture or a write failure.
bool Ecrire_BMP(const QString& path, const QImage& image);

// The picture of the view shown last, at its widget's logical size; a null
// image when there is none.
using CaptureVue = std::function<QImage()>;
// Installs the capture of the view and returns the one it replaces.
CaptureVue Installe_Vue_Capturee(CaptureVue capture);

// Keeps a capture installed for the lifetime of the object (a window that
// pictures its own view for an export), then puts the previous one back.
class VueCaptureeTemporaire {
public:
    explicit VueCaptureeTemporaire(CaptureVue capture) : precedente_(Installe_Vue_Capturee(std::move(capture))) {}
    ~VueCaptureeTemporaire() { Installe_Vue_Capturee(std::move(precedente_)); }
    VueCaptureeTemporaire(const VueCaptureeTemporaire&) = delete;
    VueCaptureeTemporaire& operator=(const VueCaptureeTemporaire&) = delete;

private:
    CaptureVue precedente_;
};

// Writes the rectangle width x height (logical pixels) of the view from its
// bottom-left corner as a BMP file, as Ecrire_BMP. A view smaller than the
// rectangle leaves black where it has no pixels. False when no capture is
// installed, the capture gives no picture, a size is below 1, or the file
// cannot be written.
bool SaveViewToBMP(const QString& path, int width, int height);

} // namespace mSaveBMP
