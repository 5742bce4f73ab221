#include "ui/main/copier_coller.h"

#include <QSignalBlocker>

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_deplacement.h"
#include "model/moduledragdropcopymove_suppression.h"
#include "model/modulefolder.h"
#include "ui/cutting/commandes_parametres.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QPointer>
#include <exception>

namespace CopierColler {

namespace {

using Ressource::MyLoadResString;

const QColor Gris(127, 127, 127);

void activer(TALLEMO_FRM& f, const char* nom, bool oui)
{
    if (QAction* a = f.action(QString::fromLatin1(nom)))
        a->setEnabled(oui);
}

void activerColler(TALLEMO_FRM& f, bool oui)
{
    activer(f, "mnuCollerRacine", oui);
    activer(f, "mnuCollerFolder", oui);
}

bool estGroupeOuRacine(const QString& cle)
{
    return cle == QLatin1String("LIB") || cle == QLatin1String("LIB_CMP") || cle == QLatin1String("LIB_TOOL")
        || cle == QLatin1String("LIB_ASSEMBLY_TOOL");
}

// The record a key names and its identifiers, to recognise the element later.
// Tree keys: "Comp_n"/"Outil_n" positions in Comp_Ind/Tool_Ind, "Assm_n" an
// index in Tools; a detail copy's "Comp_i"/"Outil_i" are indexes in
// Holders/Cutters. An assembly is known by its cutter's record, which stays
// when other assemblies are deleted.
bool empreinte(const QString& cle, int operation, int& enregistrement, QString& uid, QString& idn)
{
    const ToolListe& lib = model::library();
    int n = 0;
    switch (ModuleDragDropCopyMove::Genre_Cle(cle, &n)) {
    case 1: {
        const int i = operation == 2 ? n : (n >= 1 && n <= lib.NB_Comp_Ind ? lib.Comp_Ind.get(n) : 0);
        if (!lib.Holders.valid(i))
            return false;
        enregistrement = i;
        uid = lib.Holders[i].UID;
        idn = lib.Holders[i].IDN;
        return true;
    }
    case 2: {
        const int i = operation == 2 ? n : (n >= 1 && n <= lib.NB_Tool_Ind ? lib.Tool_Ind.get(n) : 0);
        if (!lib.Cutters.valid(i))
            return false;
        enregistrement = i;
        uid = lib.Cutters[i].UID;
        idn = lib.Cutters[i].IDN;
        return true;
    }
    case 3:
        if (n < 1 || n > lib.NB_Assm || !lib.Tools.valid(n))
            return false;
        enregistrement = lib.Tools[n].CutterIndex;
        uid = lib.Tools[n].UID;
        idn = lib.Tools[n].IDN;
        return true;
    default: return false;
    }
}

void garder(const QString& cle, const QString& texte, const QString& image, int operation)
{
    NoeudCopie c;
    c.Cle = cle;
    c.Texte = texte;
    c.Image = image;
    c.Operation = operation;
    empreinte(cle, operation, c.Enregistrement, c.UID, c.IDN);
    ElementCopie() = c;
}

// The clipboard emptied and its entries disabled; the mark is the caller's.
void vider(TALLEMO_FRM& f)
{
    activerColler(f, false);
    if (QAction* a = f.action(QStringLiteral("mnuCollerConditionsUsinage"))) {
        a->setEnabled(false);
        a->setVisible(false);
    }
    const NoeudCopie& c = ElementCopie();
    if (c.Operation < 2 && !c.Cle.isEmpty()) {
        try {
            Couleur_Normale(f, c.Cle);
        } catch (const std::exception&) {
        }
    }
    ElementCopie() = NoeudCopie{};
}

// Shows a node: its parents opened and the tree scrolled to it.
QTreeWidgetItem* montrer(ArbreCles& arbre, const QString& cle)
{
    QTreeWidgetItem* n = arbre.noeud(cle);
    if (!n)
        return nullptr;
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
        p->setExpanded(true);
    arbre.scrollToItem(n);
    return n;
}

void message(const QString& texte)
{
    ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::Exclamation);
}

QString texteErreur(int numero, const QString& description)
{
    return QStringLiteral("ERROR SubRoutine mnuCollerFolder_Click in Module TALLEMO_FRM  ") + QString::number(numero)
        + QLatin1Char('-') + description;
}

// The key of a copied element after the library changed: the same record,
// found again by its fingerprint ("" when it is gone).
QString cleRetrouvee(const NoeudCopie& c)
{
    if (c.Operation == 2 || c.Enregistrement == 0 || c.Cle.startsWith(QLatin1String("LIB/")))
        return c.Cle;
    const ToolListe& lib = model::library();
    switch (ModuleDragDropCopyMove::Genre_Cle(c.Cle)) {
    case 1:
        for (int n = 1; n <= lib.NB_Comp_Ind; ++n)
            if (lib.Comp_Ind.get(n) == c.Enregistrement)
                return QStringLiteral("Comp_") + QString::number(n);
        break;
    case 2:
        for (int n = 1; n <= lib.NB_Tool_Ind; ++n)
            if (lib.Tool_Ind.get(n) == c.Enregistrement)
                return QStringLiteral("Outil_") + QString::number(n);
        break;
    case 3:
        for (int n = 1; n <= lib.NB_Assm; ++n)
            if (lib.Tools.valid(n) && lib.Tools[n].CutterIndex == c.Enregistrement && lib.Tools[n].UID == c.UID
                && lib.Tools[n].IDN == c.IDN)
                return QStringLiteral("Assm_") + QString::number(n);
        break;
    default: break;
    }
    return {};
}

// A copy put back on the clipboard after its paste, under its key of now.
void reprendreCopie(TALLEMO_FRM& f, NoeudCopie copie)
{
    copie.Cle = cleRetrouvee(copie);
    if (copie.Cle.isEmpty() || !Copie_Valide(copie))
        return;
    ElementCopie() = copie;
    activerColler(f, true);
    if (copie.Operation == 1) {
        CommandesParametres::Actualiser_Coller(f);
        Couleur_Attente(f, copie.Cle);
    }
}

} // namespace

QString Texte_Dossier_Dans_Lui_Meme(const QString& cle)
{
    return MyLoadResString(19940) + QLatin1Char(' ') + cle;
}

void Couleur_Normale(TALLEMO_FRM& f, const QString& cle)
{
    QTreeWidgetItem* n = f.TreeViewTOOL->noeud(cle);
    if (!n)
        return;
    const ToolListe& lib = model::library();
    QColor fond;
    int i = 0;
    switch (ModuleDragDropCopyMove::Genre_Cle(cle, &i)) {
    case 2:
        fond = Chargement_outil::couleursOutil(lib.Cutters.get(lib.Tool_Ind.get(i))).fond;
        break;
    case 3:
        fond = Chargement_outil::couleursAssemblage(lib, lib.Tools.get(i)).fond;
        break;
    default: break;
    }
    n->setBackground(0, fond.isValid() ? QBrush(fond) : QBrush());
}

void Couleur_Attente(TALLEMO_FRM& f, const QString& cle)
{
    if (QTreeWidgetItem* n = f.TreeViewTOOL->noeud(cle))
        n->setBackground(0, Gris);
}

bool Copie_Valide(const NoeudCopie& copie)
{
    if (copie.Cle.isEmpty())
        return false;
    if (copie.Cle.startsWith(QLatin1String("LIB/")))
        return ModuleFolder::Trouver_Folder(copie.Cle) != 0;
    int enregistrement = 0;
    QString uid, idn;
    if (!empreinte(copie.Cle, copie.Operation, enregistrement, uid, idn))
        return false;
    // A node kept without its fingerprint is only known by its key.
    if (copie.Enregistrement == 0)
        return true;
    return enregistrement == copie.Enregistrement && uid == copie.UID && idn == copie.IDN;
}

void Valid_CopierColler(TALLEMO_FRM& f, int operation)
{
    QTreeWidgetItem* item = f.TreeViewTOOL->currentItem();
    const QString cle = ArbreCles::cle(item);
    // Only elements and folders are cut or copied.
    if (ModuleDragDropCopyMove::Genre_Cle(cle) == 0 && !SelectionArbre::estDossier(cle))
        return;
    const NoeudCopie& avant = ElementCopie();
    if (avant.Operation < 2 && !avant.Cle.isEmpty())
        Couleur_Normale(f, avant.Cle);
    activerColler(f, true);
    garder(cle, item->text(0), ArbreCles::image(item), operation);
    if (operation == 1)
        CommandesParametres::Actualiser_Coller(f);
    Couleur_Attente(f, cle);
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

void mnuCouperFolder_Click(TALLEMO_FRM& f)
{
    CleDossierSource() = f.TreeViewTOOL->cleSelection();
    Valid_CopierColler(f, 0);
}

void mnuCopierFolder_Click(TALLEMO_FRM& f)
{
    CleDossierSource() = f.TreeViewTOOL->cleSelection();
    Valid_CopierColler(f, 1);
}

void Valid_CopierColler_Detail(TALLEMO_FRM& f)
{
    const ToolListe& lib = model::library();
    QString cle;
    if (lib.Sel_Assm != 0)
        cle = QStringLiteral("Assm_") + QString::number(lib.Sel_Assm);
    if (lib.Sel_Tool != 0)
        cle = QStringLiteral("Outil_") + QString::number(lib.Sel_Tool);
    if (lib.Sel_Comp != 0)
        cle = QStringLiteral("Comp_") + QString::number(lib.Sel_Comp);
    if (cle.isEmpty() || cle.endsWith(QLatin1String("_-1")))
        return;
    // An assembly is pasted as a copy of the library's own node ("Assm_n" is
    // the same index in both); a cutter or component as a detail copy.
    const int operation = cle.startsWith(QLatin1String("Assm_")) ? 1 : 2;
    const NoeudCopie& avant = ElementCopie();
    if (avant.Operation < 2 && !avant.Cle.isEmpty())
        Couleur_Normale(f, avant.Cle);
    QTreeWidgetItem* detail = f.TreeViewDetail->currentItem();
    activerColler(f, true);
    garder(cle, detail ? detail->text(0) : QString(), ArbreCles::image(detail), operation);
    if (operation == 1) {
        CommandesParametres::Actualiser_Coller(f);
    } else if (QAction* a = f.action(QStringLiteral("mnuCollerConditionsUsinage"))) {
        // The paste of cutting data takes its source from the library tree's
        // keys, which a detail copy's record index is not.
        a->setVisible(false);
        a->setEnabled(false);
    }
}

void Annul_CopierColler(TALLEMO_FRM& f)
{
    try {
        vider(f);
    } catch (const std::exception&) {
        ElementCopie() = NoeudCopie{};
    }
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

void mnuCollerFolder_Click(TALLEMO_FRM& f)
{
    using namespace ModuleDragDropCopyMove;
    ArbreCles& arbre = *f.TreeViewTOOL;
    const QString cleSelection = arbre.cleSelection();
    CleDestination() = estGroupeOuRacine(cleSelection) ? QString() : cleSelection;
    CleCible() = CleDestination();
    const NoeudCopie copie = ElementCopie();
    if (copie.Cle.isEmpty())
        return;
    if (!Copie_Valide(copie)) {
        Annul_CopierColler(f);
        message(MyLoadResString(19941));
        return;
    }
    // A cut folder is not pasted into itself: the cut keeps waiting for
    // another folder.
    if (copie.Operation == 0 && SelectionArbre::estDossier(copie.Cle)
        && (CleDestination() == copie.Cle || CleDestination().startsWith(copie.Cle + QLatin1Char('/')))) {
        message(Texte_Dossier_Dans_Lui_Meme(copie.Cle));
        return;
    }
    // Emptied first: the rebuild that the paste asks for must not paint the
    // pasted node grey again.
    vider(f);

    Resultat r;
    try {
        if (copie.Operation == 2)
            r = Coller_Detail(copie.Cle, CleDestination());
        else if (copie.Operation == 1)
            r = Copier_Noeud(copie.Cle, CleDestination());
        else
            r = Deplacer_Noeud(copie.Cle, CleDestination());
    } catch (const vb::RuntimeError& e) {
        message(texteErreur(e.number(), e.description()));
        Annul_CopierColler(f);
        Chargement_outil::Remplir_Arbre_Librairie();
        return;
    } catch (const std::exception& e) {
        message(texteErreur(vb::InvalidCall, QString::fromLocal8Bit(e.what())));
        Annul_CopierColler(f);
        Chargement_outil::Remplir_Arbre_Librairie();
        return;
    }
    switch (r.refus) {
    case Refus::Aucun: break;
    case Refus::DossierDansLuiMeme: message(Texte_Dossier_Dans_Lui_Meme(copie.Cle)); return;
    case Refus::SourceAbsente: message(MyLoadResString(19941)); return;
    case Refus::CibleInvalide: message(MyLoadResString(19942)); return;
    }
    // A copy stays on the clipboard until the next copy or cut: it can be
    // pasted again elsewhere. Its node may have moved with the paste.
    if (copie.Operation != 0)
        reprendreCopie(f, copie);
    montrer(arbre, r.cle);
    // The rebuild lost the current node: the node pasted into is current
    // again, so that the keys act on it as the pop-up does.
    if (QTreeWidgetItem* n = arbre.noeud(cleSelection); n && !arbre.currentItem()) {
        const QSignalBlocker muet(&arbre);
        arbre.setCurrentItem(n);
    }
}

void Apres_Reconstruction(TALLEMO_FRM& f)
{
    const NoeudCopie& c = ElementCopie();
    if (c.Cle.isEmpty())
        return;
    if (!Copie_Valide(c)) {
        // No change of the library by itself: no mark.
        vider(f);
        return;
    }
    if (c.Operation < 2)
        Couleur_Attente(f, c.Cle);
}

void Connecter(TALLEMO_FRM& f)
{
    QPointer<TALLEMO_FRM> fenetre(&f);
    const auto brancher = [&f](const QString& nom, auto commande, bool actif) {
        QAction* a = f.action(nom);
        if (!a)
            return;
        a->setEnabled(actif);
        QObject::connect(a, &QAction::triggered, &f, [&f, commande] { commande(f); });
    };
    brancher(QStringLiteral("mnuEditionElement(2)"), [](TALLEMO_FRM& w) { Valid_CopierColler(w, 0); }, true);
    brancher(QStringLiteral("mnuEditionElement(3)"), [](TALLEMO_FRM& w) { Valid_CopierColler(w, 1); }, true);
    brancher(QStringLiteral("mnuEditionElement(4)"), Valid_CopierColler_Detail, true);
    brancher(QStringLiteral("mnuCouperFolder"), mnuCouperFolder_Click, true);
    brancher(QStringLiteral("mnuCopierFolder"), mnuCopierFolder_Click, true);
    // Enabled by a cut or copy.
    brancher(QStringLiteral("mnuCollerFolder"), mnuCollerFolder_Click, false);
    brancher(QStringLiteral("mnuCollerRacine"), mnuCollerFolder_Click, false);

    DocumentBibliotheque::services().annulerCopierColler = [fenetre] {
        if (fenetre)
            Annul_CopierColler(*fenetre);
        else
            ElementCopie() = NoeudCopie{};
    };
    QObject::connect(f.TreeViewTOOL, &ArbreCles::reconstruit, &f, [fenetre] {
        if (fenetre)
            Apres_Reconstruction(*fenetre);
    });
    // A clipboard of an earlier window means nothing to this one.
    ElementCopie() = NoeudCopie{};
}

} // namespace CopierColler
