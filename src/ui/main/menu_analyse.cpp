#include "ui/main/menu_analyse.h"

#include "core/adibsection.h"
#include "core/conversion_bmp_jpg.h"
#include "core/msavebmp.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "geometry/view/opengl.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "libfiles/module_analyse.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/menu_export.h"
#include "ui/main/parsebrowser.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPointer>

namespace MenuAnalyse {

using Ressource::MyLoadResString;

namespace {

QString destination(int filtre, int nom)
{
    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(filtre);
    demande.fileName = MyLoadResString(nom);
    return FichierDestination::Choisir(demande);
}

void afficherPage(const QString& chemin)
{
    if (TALLEMO_FRM* f = TALLEMO_FRM::instance()) {
        ParseBrowser* b = f->parseBrowser();
        b->naviguer(chemin);
        b->show();
    }
}

// The selected element painted at the default zoom, fitted, painted again,
// then pictured through the temporary BMP into the JPEG (quality 75).
bool photographier(TALLEMO_FRM* fenetre, const QString& jpg)
{
    if (!fenetre)
        return false;
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    fenetre->Pic_Paint();
    OpenGL::Ajuste_Zoom();
    fenetre->Pic_Paint();
    const QString tempo = places::programPath(QStringLiteral("ScreenTempo.bmp"));
    QFile::remove(tempo);
    if (!mSaveBMP::SaveViewToBMP(tempo, v.LargeurVue, v.HauteurVue)) {
        QFile::remove(tempo);
        return false;
    }
    const QImage copie = Conversion_BMP_JPG::Lire_Image(tempo);
    QFile::remove(tempo);
    aDIBSection dib;
    if (copie.isNull() || !dib.CreateFromPicture(copie))
        return false;
    return Conversion_BMP_JPG::Ecriture_JPG(dib, jpg, 75) && QFile::exists(jpg);
}

} // namespace

void FctInfoLib()
{
    const QString chemin = destination(1128, 1140);
    if (chemin.isEmpty())
        return;
    const int r = ECRITURE_XML_TALLEMO::Info_Librairie_XML(chemin);
    // Rendering a file that was not written would show stale figures.
    if (r != 0) {
        MenuExport::Afficher_Resultat(r);
        return;
    }
    xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL_Info);
}

void FctAnalyseStructureParametre()
{
    const QString chemin = destination(1161, 1162);
    if (chemin.isEmpty())
        return;
    Module_Analyse::Analyse_Structure_Parametres();
    const int r = Module_Analyse::Ecriture_HTML_Structure(chemin);
    if (r != 0) {
        MenuExport::Afficher_Resultat(r);
        return;
    }
    afficherPage(chemin);
}

void FctAnalyseAffectationOutil()
{
    const QString chemin = destination(1161, 1169);
    if (chemin.isEmpty())
        return;
    const int r = Module_Analyse::Analyse_Affectation_Numeros(chemin);
    if (r != 0) {
        MenuExport::Afficher_Resultat(r);
        return;
    }
    afficherPage(chemin);
}

void MnuAnalyse_Click(int index)
{
    switch (index) {
    case 0: FctInfoLib(); break;
    case 1: FctAnalyseStructureParametre(); break;
    case 2: FctAnalyseAffectationOutil(); break;
    default: break;
    }
}

void Connecter(TALLEMO_FRM& fenetre)
{
    for (int i = 0; i <= 2; ++i)
        if (QAction* a = fenetre.action(TablesLangue::nomControle("MnuAnalyse", i))) {
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, &fenetre, [i] { MnuAnalyse_Click(i); });
        }
    QPointer<TALLEMO_FRM> f(&fenetre);
    Module_Analyse::Installe_Image_Element([f](const QString& jpg) { return photographier(f.data(), jpg); });
}

} // namespace MenuAnalyse
