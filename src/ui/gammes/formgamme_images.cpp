// The part picture of the gamme window: loaded from a file, picked by a
// double click.

#include "ui/gammes/formgamme.h"

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "core/userinterface.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

// Loads a picture file into the ImgPiece label, scaled to fit with its proportions kept, and
// records the path in the label's "tag" property. Charger_Image_Piece returns false, leaving the
// picture and tag as they were, when the file is missing or cannot be decoded; ImgPiece_DblClick
// calls it with the file picked in a dialog.
bool FormGamme::Charger_Image_Piece(const QString& chemin)
{
    if (!Fonction::Fichier_Existe(chemin))
        return false;
    QImage im(chemin);
    if (im.isNull())
        return false;
    ImgPiece->setPixmap(QPixmap::fromImage(im).scaled(ImgPiece->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImgPiece->setProperty("tag", chemin);
    return true;
}

void FormGamme::ImgPiece_DblClick()
{
    try {
        ui::FileRequest r{QString::fromUtf8("Sélectionnez l'image de votre pièce"),
                          QString::fromUtf8("Tous les fichiers images|*.bmp;*.jpg;*.gif|Fichiers Bitmaps (*.bmp)|*.bmp|"
                                            "Fichiers compressés (*.jpg)|*.jpg|Fichiers Gif (*.gif)|*.gif"),
                          settings().Chemin_Fichier_Image_Piece, QString()};
        const QString f = ui::current().openFileName(r);
        // An empty path stops the test before the disk is touched, and the title is changed only
        // once the picture is in place.
        if (!f.isEmpty() && Fonction::Fichier_Existe(f) && Charger_Image_Piece(f))
            Titre_Fenetre(true);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur Subroutine ImgPiece_DblClick Module FormGamme"));
    }
}
