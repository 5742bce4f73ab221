#include "core/conversion_bmp_jpg.h"

#include "core/adibsection.h"
#include "core/textlines.h"

#include <QImage>
#include <QImageWriter>

namespace Conversion_BMP_JPG {

QImage Lire_Image(const QString& path, QString* error)
{
    QByteArray octets;
    if (path.isEmpty() || !textlines::readFile(path, octets, error))
        return {};
    QImage image = QImage::fromData(octets);
    if (image.isNull() && error)
        *error = QStringLiteral("not a picture");
    return image;
}

bool Ecriture_JPG(const aDIBSection& dib, const QString& path, int quality)
{
    if (dib.image().isNull() || path.isEmpty())
        return false;
    return textlines::writeFileAtomically(path, [&](QIODevice& f) {
        QImageWriter writer(&f, QByteArrayLiteral("jpeg"));
        writer.setQuality(quality);
        return writer.write(dib.image());
    });
}

} // namespace Conversion_BMP_JPG
