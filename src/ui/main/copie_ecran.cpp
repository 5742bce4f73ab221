#include "ui/main/copie_ecran.h"

#include "core/adibsection.h"
#include "core/conversion_bmp_jpg.h"
#include "core/modulegeneral.h"
#include "core/msavebmp.h"
#include "core/places.h"
#include "core/ressource.h"
#include "geometry/view/opengl.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace CopieEcran {

using Ressource::MyLoadResString;

void Connecter(TALLEMO_FRM& f)
{
    if (QAction* a = f.action(QStringLiteral("mnuCopieEcran"))) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &f, [&f] { mnuCopieEcran_Click(f); });
    }
    // The view is looked up at each picture: the window replaces its widget
    // once OpenGL is set up.
    QPointer<TALLEMO_FRM> fenetre(&f);
    mSaveBMP::Installe_Vue_Capturee([fenetre]() -> QImage {
        if (!fenetre)
            return {};
        auto* vue = qobject_cast<VueOpenGL*>(fenetre->Pic);
        return vue ? vue->capture() : QImage();
    });
    // The documentation outputs picture each element in this view: default
    // zoom, paint, fit (which paints again).
    ECRITURE_XML_TALLEMO::VueDocumentation doc;
    doc.Preparer = [fenetre] {
        if (!fenetre)
            return;
        OpenGL::EtatVue& v = OpenGL::vue();
        v.Echelle = v.EchelleDefaut;
        v.EchelleReference = v.EchelleDefaut;
        fenetre->Pic_Paint();
        OpenGL::Ajuste_Zoom();
    };
    doc.Taille = [fenetre] {
        return fenetre ? QSize(OpenGL::vue().LargeurVue, OpenGL::vue().HauteurVue) : QSize();
    };
    ECRITURE_XML_TALLEMO::Installer_Vue(std::move(doc));
}

void mnuCopieEcran_Click(TALLEMO_FRM& f)
{
    const QString tempo = places::programPath(QStringLiteral("ScreenTempo.bmp"));
    if (QFile::exists(tempo))
        QFile::remove(tempo);

    const OpenGL::EtatVue& v = OpenGL::vue();
    if (!mSaveBMP::SaveViewToBMP(tempo, v.LargeurVue, v.HauteurVue)) {
        QFile::remove(tempo);
        ModuleGeneral::Message_Statut(MyLoadResString(1100) + QStringLiteral(" ") + tempo);
        return;
    }
    const QImage image = Conversion_BMP_JPG::Lire_Image(tempo);
    QFile::remove(tempo);
    if (image.isNull()) {
        ModuleGeneral::Message_Statut(MyLoadResString(1100) + QStringLiteral(" ") + tempo);
        return;
    }
    if (f.PictureCopie)
        f.PictureCopie->setPixmap(QPixmap::fromImage(image));

    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(1117);
    demande.fileName = MyLoadResString(1116);
    const QString chemin = FichierDestination::Choisir(demande);
    if (chemin.isEmpty())
        return;

    aDIBSection dib;
    if (!dib.CreateFromPicture(image) || !Conversion_BMP_JPG::Ecriture_JPG(dib, chemin, 75))
        ui::msgBox(MyLoadResString(1100) + DocumentBibliotheque::Pourquoi_Echec_Ecriture(), ui::Buttons::Ok,
                   ui::Icon::Critical, DocumentBibliotheque::TitreMessages());
}

} // namespace CopieEcran
