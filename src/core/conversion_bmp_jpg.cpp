#include "core/conversion_bmp_jpg.h"

#include "core/adibsection.h"

#include <QImageWriter>
#include <QSaveFile>

namespace Conversion_BMP_JPG {

bool Ecriture_JPG(const aDIBSection& dib, const QString& path, int quality)
{
    if (dib.image().isNull() || path.isEmpty())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&f, QByteArrayLiteral("jpeg"));
    writer.setQuality(quality);
    if (!writer.write(dib.image())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace Conversion_BMP_JPG
