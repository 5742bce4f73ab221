#include "ui/main/commandes_elements.h"

#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "geometry/view/opengl.h"
#include "model/assemblage.h"
#include "model/assemblage_commandes.h"
#include "model/fonction_gestion_bibliotheque_elements.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_suppression.h"
#include "model/modulefolder.h"
#include "model/traduction.h"
#include "ui/main/arbrecles.h"
#include "ui/main/apres_commande.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dialogrenomme.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/ouvrir_volet_assemblage.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace CommandesElements {

namespace {

using Ressource::MyLoadResString;

// The pending cut or copy is dropped, when the paste commands are installed.
void annulerCopierColler()
{
    const auto& annuler = DocumentBibliotheque::services().annulerCopierColler;
    if (annuler)
        vb::ResumeNext(annuler);
}

QString cleDossierSelectionne()
{
    const QString rel = ModuleFolder::relatif(SelectionArbre::etat().DossierSelectionne);
    return rel.isEmpty() ? QStringLiteral("LIB") : QStringLiteral("LIB/") + rel;
}

// Shows a node: its parents opened and the tree scrolled to it.
void montrer(ArbreCles& arbre, QTreeWidgetItem* n)
{
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
    arbre.scrollToItem(n);
}

// The new element's node, as the last child of its folder's node. A tree that
// cannot take it there (shown by kind, or without that folder) is rebuilt.
void ajouterNoeud(TALLEMO_FRM& f, const QString& parent, const QString& cle, const QString& texte,
                  const QString& image)
{
    ArbreCles& arbre = *f.TreeViewTOOL;
    QTreeWidgetItem* n = nullptr;
    if (settings().Affiche_Repertoire) {
        try {
            n = arbre.ajouter(parent, cle, texte, image);
        } catch (const ArbreCles::ErreurCle&) {
        }
    }
    if (!n) {
        vb::ResumeNext([] { Chargement_outil::Remplir_Arbre_Librairie(); });
        n = arbre.noeud(cle);
    }
    if (n)
        montrer(arbre, n);
}

// The label editing of the library tree: started by a command, applied when
// the tree reports the edited node's new text, the node made read-only again
// when the editor closes.
class EditionLibelle : public QObject {
public:
    EditionLibelle(TALLEMO_FRM& f) : QObject(f.TreeViewTOOL), f_(&f)
    {
        ArbreCles* arbre = f.TreeViewTOOL;
        setObjectName(QStringLiteral("EditionLibelle"));
        connect(arbre, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int colonne) {
            if (!actif_ || colonne != 0 || ArbreCles::cle(item) != cle_)
                return;
            actif_ = false;
            if (f_)
                TreeViewTOOL_AfterLabelEdit(*f_, item, item->text(0));
        });
        connect(arbre->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { terminer(); });
    }

    void commencer(QTreeWidgetItem* item)
    {
        if (!f_ || !item)
            return;
        terminer();
        cle_ = ArbreCles::cle(item);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        actif_ = true;
        f_->TreeViewTOOL->editItem(item, 0);
    }

private:
    void terminer()
    {
        actif_ = false;
        if (f_ && !cle_.isEmpty())
            if (QTreeWidgetItem* n = f_->TreeViewTOOL->noeud(cle_))
                n->setFlags(n->flags() & ~Qt::ItemIsEditable);
        cle_.clear();
    }

    QPointer<TALLEMO_FRM> f_;
    QString cle_;
    bool actif_ = false;
};

void commencerEdition(TALLEMO_FRM& f, QTreeWidgetItem* item)
{
    if (auto* e = f.TreeViewTOOL->findChild<EditionLibelle*>(QStringLiteral("EditionLibelle"),
                                                              Qt::FindDirectChildrenOnly))
        e->commencer(item);
}

void supprimer(TALLEMO_FRM& f, int index)
{
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleReference;
    ArbreCles& arbre = *f.TreeViewTOOL;
    QTreeWidgetItem* item = arbre.currentItem();
    if (!item)
        return;
    const QString cle = ArbreCles::cle(item);
    const bool avecFichier = index == 7;

    QString texte = MyLoadResString(9030) + item->text(0) + QLatin1Char('\n');
    if (avecFichier) {
        // The question names the file that will be removed from the disk.
        int n = 0;
        const int genre = ModuleDragDropCopyMove::Genre_Cle(cle, &n);
        const QString fichier = Fonction_Gestion_Bibliotheque::Fichier_Element(genre, n);
        if (!fichier.isEmpty())
            texte += fichier + QLatin1Char('\n');
    }
    texte += MyLoadResString(9031);
    if (ui::questionNonParDefaut(texte, ui::Buttons::YesNo, ui::Icon::Question,
                                 MyLoadResString(avecFichier ? 9063 : 9032))
        != ui::Answer::Yes)
        return;

    const QString voisin = Cle_Voisin(item);
    vb::ResumeNext([&] { ModuleDragDropCopyMove::Supprimer_Element_Noeud(cle, avecFichier ? -1 : 0); });
    // Clipboard keys are list positions, which the deletion shifts.
    annulerCopierColler();
    // Node keys are list positions: the whole tree is built again.
    vb::ResumeNext([] { Chargement_outil::Remplir_Arbre_Librairie(); });
    // A pocket may have held the element: the status line counts again.
    vb::ResumeNext([] { DispatchFormats::Afficher_Compteurs_Magasin(); });
    // The node shown after the deletion becomes the selection, as a click
    // makes it: the panels then edit what the tree shows as selected (the
    // selection the deletion left may name another element, or the private
    // copy held by an assembly). With no such node nothing is selected.
    vb::ResumeNext([&] { Selectionner_Apres_Suppression(arbre, Defiler_Apres_Suppression(arbre, cle, voisin)); });
    vb::ResumeNext([&f] { f.Pic_Paint(); });
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    vb::ResumeNext([] { OpenGL::Ajuste_Zoom(); });
}

} // namespace

QString Cle_Voisin(const QTreeWidgetItem* item)
{
    if (!item)
        return QString();
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return QString();
    const int i = parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    if (i > 0)
        return ArbreCles::cle(parent->child(i - 1));
    if (i + 1 < parent->childCount())
        return ArbreCles::cle(parent->child(i + 1));
    return ArbreCles::cle(parent);
}

QString Defiler_Apres_Suppression(ArbreCles& arbre, const QString& cle, const QString& voisin)
{
    QString cible = cle;
    QTreeWidgetItem* n = arbre.noeud(cle);
    if (!n && !voisin.isEmpty()) {
        cible = voisin;
        n = arbre.noeud(voisin);
    }
    if (!n)
        return QString();
    montrer(arbre, n);
    return cible;
}

void Selectionner_Apres_Suppression(ArbreCles& arbre, const QString& cible)
{
    QTreeWidgetItem* n = cible.isEmpty() ? nullptr : arbre.noeud(cible);
    if (!n) {
        ToolListe& lib = Librairie();
        lib.Sel_Comp = 0;
        lib.Sel_Tool = 0;
        lib.Sel_Assm = 0;
        lib.Sel_Tset = 0;
        arbre.setCurrentItem(nullptr);
        Chargement_outil::Detail_Outil(0);
        return;
    }
    arbre.setCurrentItem(n);
    SelectionArbre::EtatArbre& e = SelectionArbre::etat();
    e.BoutonSouris = 1; // a left click: no pop-up menu
    SelectionArbre::NodeClick(cible, e);
}

void Ajouter_Noeud(TALLEMO_FRM& f, const QString& parent, const QString& cle, const QString& texte,
                   const QString& image)
{
    ajouterNoeud(f, parent, cle, texte, image);
}

void mnuEditionElement_Click(TALLEMO_FRM& f, int index)
{
    if (index == 6 || index == 7) {
        supprimer(f, index);
        return;
    }
    if (index == 1) {
        QTreeWidgetItem* item = f.TreeViewTOOL->currentItem();
        if (ModuleDragDropCopyMove::Genre_Cle(ArbreCles::cle(item)) != 0)
            commencerEdition(f, item);
    }
}

void MnuDeleteFolder_Click(TALLEMO_FRM&)
{
    const QString dossier = SelectionArbre::etat().DossierSelectionne;
    // Only a folder: the root holds the whole library.
    if (ModuleFolder::relatif(dossier).isEmpty())
        return;
    bool supprime = false;
    vb::ResumeNext([&] { supprime = ModuleFolder::Supprimer_Folder(cleDossierSelectionne()); });
    annulerCopierColler();
    if (supprime) {
        Fonction_Gestion_Bibliotheque::Signale_Modification();
        // The folder's elements may have been in pockets.
        DispatchFormats::Afficher_Compteurs_Magasin();
    }
}

void MnuNewElement_Click(TALLEMO_FRM& f, int index)
{
    const QString parent = cleDossierSelectionne();
    const ToolListe& lib = model::library();
    switch (index) {
    case 1: {
        const int n = Fonction_Gestion_Bibliotheque::Nouvel_Outil(parent);
        const Cutter& c = lib.Cutters[lib.Tool_Ind[n]];
        ajouterNoeud(f, parent, QStringLiteral("Outil_") + QString::number(n), c.Ident,
                     QStringLiteral("Tool_") + c.Type);
        break;
    }
    case 2: {
        const int n = Fonction_Gestion_Bibliotheque::Nouveau_Composant(parent);
        const Holder& h = lib.Holders[lib.Comp_Ind[n]];
        ajouterNoeud(f, parent, QStringLiteral("Comp_") + QString::number(n), h.Ident,
                     QStringLiteral("Comp_") + h.Type);
        break;
    }
    case 3: {
        const int a = Assemblage::Nouvel_Assemblage(ModuleFolder::relatif(parent));
        if (a <= 0)
            return;
        ajouterNoeud(f, parent, QStringLiteral("Assm_") + QString::number(a), lib.Tools[a].Ident,
                     QStringLiteral("Assm_SPECIALCUTTER"));
        vb::ResumeNext([&f, a] { VoletAssemblage::Ouvrir_Volet_Assemblage(f, a); });
        break;
    }
    case 5: {
        const QString cle = Fonction_Gestion_Bibliotheque::Nouveau_Dossier(parent);
        ajouterNoeud(f, parent, cle, cle.mid(cle.lastIndexOf(QLatin1Char('/')) + 1), QStringLiteral("Folder"));
        annulerCopierColler();
        break;
    }
    default: break;
    }
}

void MnuNewElementRacine_Click(TALLEMO_FRM& f, int index)
{
    MnuNewElement_Click(f, index);
    if (index == 2) {
        for (const char* nom : {"mnuCollerFolder", "mnuCollerRacine"})
            if (QAction* a = f.action(QString::fromLatin1(nom)))
                a->setEnabled(false);
    } else if (index == 1 || index == 3 || index == 5) {
        annulerCopierColler();
    }
}

void mnuRenommerRacine_Click(TALLEMO_FRM& f)
{
    QTreeWidgetItem* item = f.TreeViewTOOL->currentItem();
    if (SelectionArbre::typeNoeud(ArbreCles::cle(item)) == QLatin1String("LIB"))
        commencerEdition(f, item);
}

void mnuRenomerFolder_Click(TALLEMO_FRM& f)
{
    QTreeWidgetItem* item = f.TreeViewTOOL->currentItem();
    if (SelectionArbre::estDossier(ArbreCles::cle(item)))
        commencerEdition(f, item);
    annulerCopierColler();
}

void TreeViewTOOL_AfterLabelEdit(TALLEMO_FRM& f, QTreeWidgetItem* item, const QString& texte)
{
    using Cible = Fonction_Gestion_Bibliotheque::ResultatRenommage::Cible;
    const QString cleNoeud = ArbreCles::cle(item);
    Fonction_Gestion_Bibliotheque::ResultatRenommage r;
    vb::ResumeNext([&] {
        r = Fonction_Gestion_Bibliotheque::Renommer_Element(cleNoeud, texte,
                                                             SelectionArbre::etat().DossierSelectionne);
    });
    if (r.cible == Cible::Racine) {
        item->setText(0, r.nom);
    } else if (r.cible == Cible::Dossier || SelectionArbre::estDossier(cleNoeud)) {
        // The folder and everything below it have new keys (or a refused
        // name must give way to the old one): the tree is built again once
        // the editor has closed.
        const QString cible = r.cible == Cible::Dossier ? r.nouvelleCle : cleNoeud;
        QPointer<TALLEMO_FRM> fenetre(&f);
        ApresCommande::Lancer(&f, [fenetre, cible] {
            if (!fenetre)
                return;
            vb::ResumeNext([] { Chargement_outil::Remplir_Arbre_Librairie(); });
            if (QTreeWidgetItem* n = fenetre->TreeViewTOOL->noeud(cible))
                montrer(*fenetre->TreeViewTOOL, n);
        });
    }
}

void mnuTraduireElement_Click()
{
    Traduction::Traduire_Element();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
    ui::msgBox(MyLoadResString(1158));
}

void mnuCorrigerNom_Click(TALLEMO_FRM& f)
{
    DialogRenomme::Afficher(&f);
}

void mnuTrierElement_Click()
{
    Assemblage::TrierElements();
}

void Connecter(TALLEMO_FRM& f)
{
    new EditionLibelle(f);
    const auto brancher = [&f](const QString& nom, auto commande) {
        QAction* a = f.action(nom);
        if (!a)
            return;
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &f, [&f, commande] { commande(f); });
    };
    for (int i : {1, 6, 7})
        brancher(QStringLiteral("mnuEditionElement(%1)").arg(i), [i](TALLEMO_FRM& w) { mnuEditionElement_Click(w, i); });
    for (int i : {1, 2, 3, 5}) {
        brancher(QStringLiteral("MnuNewElement(%1)").arg(i), [i](TALLEMO_FRM& w) { MnuNewElement_Click(w, i); });
        brancher(QStringLiteral("MnuNewElementRacine(%1)").arg(i),
                 [i](TALLEMO_FRM& w) { MnuNewElementRacine_Click(w, i); });
    }
    brancher(QStringLiteral("MnuDeleteFolder"), MnuDeleteFolder_Click);
    brancher(QStringLiteral("mnuRenommerRacine"), mnuRenommerRacine_Click);
    brancher(QStringLiteral("mnuRenomerFolder"), mnuRenomerFolder_Click);
    brancher(QStringLiteral("mnuTraduireElement"), [](TALLEMO_FRM&) { mnuTraduireElement_Click(); });
    brancher(QStringLiteral("mnuCorrigerNom"), mnuCorrigerNom_Click);
    brancher(QStringLiteral("mnuTrierElement"), [](TALLEMO_FRM&) { mnuTrierElement_Click(); });
}

} // namespace CommandesElements
