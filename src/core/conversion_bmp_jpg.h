#pragma once
// JPEG files of the snapshots.

#include <QString>

class aDIBSection;
class QImage;

namespace Conversion_BMP_JPG {

// Writes the picture as a JPEG file of its width and height at the quality
// given (0 .. 100; every caller passes 75), through the checked save routine. True only when
// the file was written; on failure an older file is left as it was and no
// new file appears.
bool Ecriture_JPG(const aDIBSection& dib, const QString& path, int quality);

// Reads a picture file of any kind Qt reads. Only a regular file is opened (a
// FIFO or a device in place of a picture would block the reading or never
// end), and never more than its size: the picture read, or a null image with
// the reason in `error`. Every picture the program reads from a path goes
// through it.
QImage Lire_Image(const QString& path, QString* error = nullptr);

} // namespace Conversion_BMP_JPG
