#include "core/msavebmp.h"

#include "core/textlines.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace mSaveBMP {

namespace {

CaptureVue& captureInstallee()
{
    static CaptureVue capture;
    return capture;
}

void ecrire16(char* p, quint16 v) { qToLittleEndian(v, p); }
void ecrire32(char* p, quint32 v) { qToLittleEndian(v, p); }

} // namespace

qint64 Stride(int width)
{
    return (qint64(width) * 3 + 3) & ~qint64(3);
}

bool Ecrire_BMP(const QString& path, const QImage& image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return false;
    const int largeur = image.width();
    const int hauteur = image.height();
    const qint64 stride = Stride(largeur);
    const qint64 taillePixels = stride * hauteur;
    // The size fields are 32-bit.
    if (taillePixels + 54 > qint64(std::numeric_limits<qint32>::max()))
        return false;

    const QImage rvb = image.convertToFormat(QImage::Format_RGB888);
    if (rvb.isNull())
        return false;

    QByteArray donnees(int(54 + taillePixels), '\0');
    char* h = donnees.data();
    h[0] = 'B';
    h[1] = 'M';
    ecrire32(h + 2, quint32(54 + taillePixels));
    ecrire32(h + 10, 54);
    ecrire32(h + 14, 40);
    ecrire32(h + 18, quint32(largeur));
    ecrire32(h + 22, quint32(hauteur));
    ecrire16(h + 26, 1);
    ecrire16(h + 28, 24);
    ecrire32(h + 34, quint32(taillePixels));

    // Bottom row first; each pixel blue, green, red; the padding stays 0.
    for (int y = 0; y < hauteur; ++y) {
        const uchar* source = rvb.constScanLine(hauteur - 1 - y);
        char* cible = h + 54 + stride * y;
        for (int x = 0; x < largeur; ++x) {
            cible[3 * x] = char(source[3 * x + 2]);
            cible[3 * x + 1] = char(source[3 * x + 1]);
            cible[3 * x + 2] = char(source[3 * x]);
        }
    }

    return textlines::saveFileAtomically(path, donnees);
}

CaptureVue Installe_Vue_Capturee(CaptureVue capture)
{
    CaptureVue precedente = std::move(captureInstallee());
    captureInstallee() = std::move(capture);
    return precedente;
}

bool SaveViewToBMP(const QString& path, int width, int height)
{
    if (width < 1 || height < 1 || !captureInstallee())
        return false;
    QImage vue = captureInstallee()();
    if (vue.isNull() || vue.width() < 1 || vue.height() < 1)
        return false;
    // A high-density screen gives more pixels than the logical size.
    if (vue.devicePixelRatio() != 1.0) {
        const QSize logique = vue.deviceIndependentSize().toSize().expandedTo(QSize(1, 1));
        vue = vue.scaled(logique, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        vue.setDevicePixelRatio(1.0);
    }
    if (vue.size() != QSize(width, height)) {
        // The rectangle starts at the view's bottom-left corner, as the
        // view's own pixel origin; what lies outside the view stays black.
        QImage cadre(width, height, QImage::Format_RGB888);
        cadre.fill(Qt::black);
        const QImage rvb = vue.convertToFormat(QImage::Format_RGB888);
        const int lignes = std::min(height, rvb.height());
        const int octets = 3 * std::min(width, rvb.width());
        for (int i = 0; i < lignes; ++i)
            memcpy(cadre.scanLine(height - 1 - i), rvb.constScanLine(rvb.height() - 1 - i), size_t(octets));
        vue = cadre;
    }
    return Ecrire_BMP(path, vue);
}

} // namespace mSaveBMP
