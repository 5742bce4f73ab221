// tltool image IN OUT: reads any picture Qt reads and writes it as the
// snapshots do: a 24-bit BMP for OUT ending in .bmp, a JPEG at quality 75
// for .jpg or .jpeg.

#include "tltool.h"

#include "core/adibsection.h"
#include "core/conversion_bmp_jpg.h"
#include "core/msavebmp.h"

#include <QFileInfo>
#include <QImage>

namespace {

int imageCommand(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    const QString suffixe = QFileInfo(args[1]).suffix().toLower();
    const bool bmp = suffixe == QLatin1String("bmp");
    const bool jpg = suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg");
    if (!bmp && !jpg) {
        tltool::err() << "OUT must end in .bmp, .jpg or .jpeg\n";
        return 2;
    }
    QString pourquoi;
    const QImage image = Conversion_BMP_JPG::Lire_Image(args[0], &pourquoi);
    if (image.isNull()) {
        tltool::err() << "cannot read " << args[0] << ": " << pourquoi << '\n';
        return 1;
    }
    bool ok = false;
    if (bmp) {
        ok = mSaveBMP::Ecrire_BMP(args[1], image);
    } else {
        aDIBSection dib;
        ok = dib.CreateFromPicture(image) && Conversion_BMP_JPG::Ecriture_JPG(dib, args[1], 75);
    }
    if (!ok) {
        tltool::err() << "cannot write " << args[1] << '\n';
        return 1;
    }
    tltool::out() << image.width() << " x " << image.height() << '\n';
    return 0;
}

const tltool::Command reg("image", "image IN OUT            write a picture as BMP (24-bit) or JPEG (75) by OUT's extension",
                          imageCommand);

} // namespace
