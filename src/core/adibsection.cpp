/*
 * Keeps one QImage that is either null or in BGR888 form. Both ways of filling it empty the object
 * first, so a failed call leaves no picture behind.
 */
#include "core/adibsection.h"

bool aDIBSection::Create(int width, int height)
{
    ClearUp();
    if (width < 1 || height < 1)
        return false;
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return false;
    image.fill(Qt::black);
    image_ = image;
    return true;
}

bool aDIBSection::CreateFromPicture(const QImage& picture)
{
    ClearUp();
    if (picture.isNull() || !Create(picture.width(), picture.height()))
        return false;
    QImage copie = picture.convertToFormat(QImage::Format_BGR888);
    if (copie.isNull()) {
        ClearUp();
        return false;
    }
    // The conversion brings the source's device pixel ratio along; 1.0 drops that scaling, so one
    // unit is one pixel.
    copie.setDevicePixelRatio(1.0);
    image_ = copie;
    return true;
}

int aDIBSection::BytesPerScanLine() const
{
    return BytesPerScanLine(Width());
}

uchar* aDIBSection::DIBSectionBitsPtr()
{
    return image_.isNull() ? nullptr : image_.bits();
}

const uchar* aDIBSection::DIBSectionBitsPtr() const
{
    return image_.isNull() ? nullptr : image_.constBits();
}

void aDIBSection::ClearUp()
{
    image_ = QImage();
}
