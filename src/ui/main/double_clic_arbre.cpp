#include "ui/main/double_clic_arbre.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "core/xml.h"
#include "geometry/view/opengl.h"
#include "model/assemblage.h"
#include "model/assemblage_autour_element.h"
#include "model/library.h"
#include "ui/main/arbrecles.h"
#include "ui/main/commandes_elements.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/menu_export.h"
#include "ui/main/ouvrir_volet_assemblage.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QCursor>
#include <QMenu>
#include <exception>
#include <functional>

namespace DoubleClicArbre {

namespace {

using Ressource::MyLoadResString;

// The writer's status; a failure that escapes it is logged and given as a status.
int ecrire(const std::function<int()>& ecrivain)
{
    return MenuExport::Appel_Ecrivain(QStringLiteral("TreeViewTOOL_DblClick"), ecrivain);
}

// The destination file: the save dialog, then the overwrite question for a
// file that exists (Cancel shows the dialog again). "" when cancelled.
QString destination(int filtre, const QString& nom)
{
    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(filtre);
    demande.fileName = nom;
    return FichierDestination::Choisir(demande);
}

// The writer that is not part of this build: told, nothing asked or written.
bool installe(bool present)
{
    if (!present)
        DispatchFormats::Signaler_Non_Implemente();
    return present;
}

// A component (kind 1) or a cutter (kind 2) as a TXF file with its header.
void ecrireTxf(int genre, int index, const QString& ident)
{
    const auto& ecrivain = DispatchFormats::ecrivains().Ecriture_Element_TXF;
    if (!installe(bool(ecrivain)))
        return;
    const QString chemin = destination(1102, Fonction::Nom_Fichier_Portable(ident, 4) + QStringLiteral(".txf"));
    if (chemin.isEmpty())
        return;
    const int r = ecrire([&] { return ecrivain(chemin, index, genre, 0); });
    if (r != 0)
        MenuExport::Afficher_Resultat(r);
}

// An assembly's XML documentation, rendered to HTML in the document viewer.
void ecrireDocumentation(int a, const QString& ident)
{
    const auto& ecrivain = DispatchFormats::ecrivains().Documentation_XML_Assemblage;
    if (!installe(bool(ecrivain)))
        return;
    const QString chemin = destination(1200, Fonction::Nom_Fichier_Portable(ident, 4) + QStringLiteral(".xml"));
    if (chemin.isEmpty())
        return;
    const int r = ecrire([&] { return ecrivain(chemin, a); });
    if (r == 0)
        xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL);
    else
        MenuExport::Afficher_Resultat(r);
}

// A new assembly around the component (kind 1) or cutter (kind 2), in that
// element's folder, opened in the pane as a new assembly is, and provisional.
void editerAssemblage(TALLEMO_FRM& f, int genre, int index)
{
    Assemblage::EtatAssemblage& e = Assemblage::etat();
    // A provisional assembly still open was never changed: it goes, as the
    // pane's close would drop it, before the next one is made.
    if (e.EditionAssemblage == -1 && e.IdAssemblageEdite > 0)
        vb::ResumeNext([&f] { VoletAssemblage::ButtonCloseAssm_Click(f); });

    const Assemblage::AssemblageAutourElement r = Assemblage::Assemblage_Autour_Element(genre, index);
    if (r.assemblage <= 0)
        return;
    const ToolListe& lib = Librairie();
    const Tool& t = lib.Tools[r.assemblage];
    const QString image = genre == 2 ? QStringLiteral("Assm_") + lib.Cutters[index].Type
                                     : QStringLiteral("Assm_SPECIALCUTTER");
    const QString parent = t.OrigineFolder.isEmpty() ? QStringLiteral("LIB") : QStringLiteral("LIB/") + t.OrigineFolder;
    vb::ResumeNext([&] {
        CommandesElements::Ajouter_Noeud(f, parent, QStringLiteral("Assm_") + QString::number(r.assemblage), t.Ident,
                                         image);
    });
    vb::ResumeNext([&f, a = r.assemblage] { VoletAssemblage::Ouvrir_Volet_Assemblage(f, a); });
    VoletAssemblage::Assemblage_Provisoire(genre, index, r.ancienAssemblyOnly);
}

// The selection shown again, the view painted and fitted at its default scale.
void reafficher(TALLEMO_FRM& f)
{
    vb::ResumeNext([] { Chargement_outil::Detail_Outil(0); });
    vb::ResumeNext([&f] { f.Pic_Paint(); });
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    vb::ResumeNext([] { OpenGL::Ajuste_Zoom(); });
}

} // namespace

void TreeViewTOOL_DblClick(TALLEMO_FRM& f)
{
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleReference;

    ToolListe& lib = Librairie();
    const bool editer = settings().ActionDblClic == 1;
    QTreeWidgetItem* item = f.TreeViewTOOL->currentItem();
    bool menuFichier = false;
    if (item) {
        const QString cle = ArbreCles::cle(item);
        const QString type = SelectionArbre::typeNoeud(cle);
        const int n = SelectionArbre::indexNoeud(cle);
        auto selectionner = [&lib](int comp, int outil, int assm, int tset) {
            lib.Sel_Comp = comp;
            lib.Sel_Tool = outil;
            lib.Sel_Assm = assm;
            lib.Sel_Tset = tset;
        };
        if (type == QLatin1String("Comp")) {
            if (const int c = lib.holderAtPosition(n); lib.Holders.valid(c)) {
                selectionner(c, 0, 0, 0);
                if (editer)
                    editerAssemblage(f, 1, c);
                else
                    ecrireTxf(1, c, lib.Holders[c].Ident);
            }
        } else if (type == QLatin1String("Outil")) {
            if (const int c = lib.cutterAtPosition(n); lib.Cutters.valid(c)) {
                selectionner(0, c, 0, 0);
                if (editer)
                    editerAssemblage(f, 2, c);
                else
                    ecrireTxf(2, c, lib.Cutters[c].Ident);
            }
        } else if (type == QLatin1String("Assm")) {
            if (lib.Tools.valid(n)) {
                selectionner(0, 0, n, 0);
                if (editer)
                    vb::ResumeNext([&f] { VoletAssemblage::mnuAssemblage_Click(f); });
                else
                    ecrireDocumentation(n, lib.Tools[n].Ident);
            }
        } else if (type == QLatin1String("Tset")) {
            if (lib.Tsets.valid(n))
                selectionner(0, 0, 0, n);
        } else {
            // The root, a group or a folder.
            selectionner(0, 0, 0, 0);
            menuFichier = true;
        }
    }

    reafficher(f);
    if (menuFichier)
        if (QMenu* m = f.menu(QStringLiteral("mnuFichier")))
            m->popup(QCursor::pos());
}

void Connecter(TALLEMO_FRM& f)
{
    QObject::connect(f.TreeViewTOOL, &QTreeWidget::itemDoubleClicked, f.TreeViewTOOL,
                     [&f](QTreeWidgetItem*, int) {
                         // The press that began it chose the button: the right
                         // and middle buttons open their pop-up menus instead.
                         const int bouton = SelectionArbre::etat().BoutonSouris;
                         if (bouton == 0 || bouton == 1)
                             TreeViewTOOL_DblClick(f);
                     });
}

} // namespace DoubleClicArbre
