#pragma once
// JPEG files of the snapshots.

#include <QString>

class aDIBSection;

namespace Conversion_BMP_JPG {

// Writes the picture as a JPEG file of its width and height at the quality
// given (0 .. 100; every caller passes 75), through QSaveFile. True only when
// the file was written; on failure an older file is left as it was and no
// new file appears.
bool Ecriture_JPG(const aDIBSection& dib, const QString& path, int quality);

} // namespace Conversion_BMP_JPG
