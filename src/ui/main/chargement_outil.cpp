#include "ui/main/chargement_outil.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/modulefolder.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"

#include <QHash>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <vector>

namespace Chargement_outil {

using Ressource::MyLoadResString;

namespace {

// OLE colours of the nodes (&HBBGGRR).
const QColor Bleu(0, 0, 255);          // &HFF0000: sets of its own
const QColor Vert(0, 255, 0);          // &HFF00: the assembly's cutter has sets
const QColor FondNegatif(192, 192, 255); // &HFFC0C0
const QColor FondPositif(224, 224, 224); // &HE0E0E0

void appliquer(QTreeWidgetItem* item, const Couleurs& c)
{
    if (c.texte.isValid())
        item->setForeground(0, c.texte);
    if (c.fond.isValid())
        item->setBackground(0, c.fond);
}

// Steps shared by both views: the elements under their parents, then the magazine.
void ajouterElements(ArbreCles& arbre, const ToolListe& lib, bool parDossier)
{
    // The group and folder keys are made once per distinct folder, not once per element.
    QHash<QString, QString> clesDossiers;
    auto parent = [&](const QString& groupe, const QString& dossier) -> QString {
        if (!parDossier)
            return groupe;
        auto it = clesDossiers.constFind(dossier);
        if (it == clesDossiers.cend()) {
            const QString relatif = ModuleFolder::relatif(dossier);
            it = clesDossiers.insert(dossier, relatif.isEmpty() ? QStringLiteral("LIB")
                                                                : QStringLiteral("LIB/") + relatif);
        }
        return *it;
    };
    const QString groupeComposants = QStringLiteral("LIB_CMP");
    const QString groupeOutils = QStringLiteral("LIB_TOOL");
    const QString groupeAssemblages = QStringLiteral("LIB_ASSEMBLY_TOOL");
    for (int n = 1; n <= lib.NB_Comp_Ind; ++n) {
        const Holder& h = lib.Holders.get(lib.Comp_Ind.get(n));
        if (h.Hidden == 1)
            continue;
        arbre.ajouter(parent(groupeComposants, h.OrigineFolder), QStringLiteral("Comp_") + QString::number(n),
                      h.Ident, imageComposant(h));
    }
    for (int n = 1; n <= lib.NB_Tool_Ind; ++n) {
        const Cutter& c = lib.Cutters.get(lib.Tool_Ind.get(n));
        if (c.Hidden == 1)
            continue;
        auto* it = arbre.ajouter(parent(groupeOutils, c.OrigineFolder), QStringLiteral("Outil_") + QString::number(n),
                                 c.Ident, imageOutil(c));
        appliquer(it, couleursOutil(c));
    }
    for (int n = 1; n <= lib.NB_Assm; ++n) {
        const Tool& t = lib.Tools.get(n);
        if (t.Hidden == 1)
            continue;
        auto* it = arbre.ajouter(parent(groupeAssemblages, t.OrigineFolder),
                                 QStringLiteral("Assm_") + QString::number(n), t.Ident, imageAssemblage(lib, t));
        appliquer(it, couleursAssemblage(lib, t));
    }
}

void ajouterMagasin(ArbreCles& arbre, const ToolListe& lib, bool parDossier)
{
    if (lib.NB_Tset <= 0)
        return;
    arbre.ajouter("LIB", "LIB_TSET", texteGroupeMagasin(lib), "LIB_TSET");
    for (int n = 1; n <= lib.NB_Tset; ++n)
        arbre.ajouter("LIB_TSET", "Tset_" + QString::number(n),
                      parDossier ? textePocheParDossier(lib, n) : textePocheParType(lib, n),
                      imagePoche(lib.Tsets.get(n)));
}

ArbreCles* arbreLibrairie()
{
    TALLEMO_FRM* f = TALLEMO_FRM::instance();
    return f ? f->TreeViewTOOL : nullptr;
}

QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

// ---- Texts, images, colours ----

QString texteRacine(const ToolListe& lib)
{
    return MyLoadResString(2010) + lib.Ident;
}

QString texteGroupeComposants(const ToolListe& lib, bool sansCompte)
{
    return MyLoadResString(2011) + (sansCompte ? QString() : QString::number(lib.NB_Comp_Ind));
}

QString texteGroupeOutils(const ToolListe& lib, bool sansCompte)
{
    return MyLoadResString(2012) + (sansCompte ? QString() : QString::number(lib.NB_Tool_Ind));
}

QString texteGroupeAssemblages(const ToolListe& lib, bool sansCompte)
{
    return MyLoadResString(2013) + (sansCompte ? QString() : QString::number(lib.NB_Assm));
}

QString texteGroupeMagasin(const ToolListe& lib)
{
    if (!lib.Tset_Name.isEmpty())
        return lib.Tset_Name + " : " + QString::number(lib.NB_Tset);
    return MyLoadResString(2021) + QString::number(lib.NB_Tset);
}

QString textePocheParType(const ToolListe& lib, int n)
{
    const Tset& t = lib.Tsets.get(n);
    return "T" + QString::number(n) + " " + (t.Ident.isEmpty() ? t.Name : t.Ident);
}

QString textePocheParDossier(const ToolListe& lib, int n)
{
    return rtrim("T" + QString::number(n) + " " + lib.Tsets.get(n).Name);
}

QString imageComposant(const Holder& h)
{
    return "Comp_" + h.Type;
}

QString imageOutil(const Cutter& c)
{
    return c.Type.isEmpty() ? QStringLiteral("Tool") : "Tool_" + c.Type;
}

QString imageAssemblage(const ToolListe& lib, const Tool& t)
{
    const Cutter& c = lib.Cutters.get(t.CutterIndex);
    return c.Type.isEmpty() ? QStringLiteral("Assm_ONLYHOLDER") : "Assm_" + c.Type;
}

QString imagePoche(const Tset& t)
{
    const QString p = t.Property;
    if (t.Name.isEmpty())
        return p == "F" ? QStringLiteral("F") : QStringLiteral("L");
    if (p == "F" || p == "M" || p == "S" || p == "SM" || p == "E")
        return p;
    return QStringLiteral("O");
}

static QColor fondTechnologie(int typeTool)
{
    if (typeTool < 0)
        return FondNegatif;
    if (typeTool > 0)
        return FondPositif;
    return QColor();
}

Couleurs couleursOutil(const Cutter& c)
{
    return {c.NbCutPara > 0 ? Bleu : QColor(), fondTechnologie(c.TypeTool)};
}

Couleurs couleursAssemblage(const ToolListe& lib, const Tool& t)
{
    const Cutter& c = lib.Cutters.get(t.CutterIndex);
    QColor texte;
    if (t.NbCutPara > 0)
        texte = Bleu;
    else if (c.NbCutPara > 0)
        texte = Vert;
    return {texte, fondTechnologie(c.TypeTool)};
}

// ---- Builders on a given tree ----

void construireArbrePlat(ArbreCles& arbre, int flag)
{
    const ToolListe& lib = Librairie();
    const bool ouvert = flag != 0;
    // A library too large for the memory left is told before the view is
    // held back: the tree stays empty and usable.
    arbre.vider();
    arbre.reserver(8 + lib.NB_Comp_Ind + lib.NB_Tool_Ind + lib.NB_Assm + std::max(0, lib.NB_Tset));
    arbre.setUpdatesEnabled(false);
    QTreeWidgetItem* racine = nullptr;
    QTreeWidgetItem* groupes[3] = {};
    {
        const ArbreCles::Construction horsVue(arbre);
        racine = arbre.ajouter(QString(), "LIB", texteRacine(lib), "Racine");
        groupes[0] = arbre.ajouter("LIB", "LIB_CMP", texteGroupeComposants(lib, ouvert), "Comp");
        groupes[1] = arbre.ajouter("LIB", "LIB_TOOL", texteGroupeOutils(lib, ouvert), "Tool");
        groupes[2] = arbre.ajouter("LIB", "LIB_ASSEMBLY_TOOL", texteGroupeAssemblages(lib, ouvert), "Assm");
        ajouterElements(arbre, lib, false);
        ajouterMagasin(arbre, lib, false);
    }
    for (QTreeWidgetItem* g : groupes)
        g->setExpanded(ouvert);
    racine->setExpanded(true);
    arbre.setUpdatesEnabled(true);
}

void construireArbreRepertoires(ArbreCles& arbre)
{
    const ToolListe& lib = Librairie();
    // A library too large for the memory left is told before the view is
    // held back: the tree stays empty and usable.
    arbre.vider();
    arbre.reserver(8 + model::NbDossier() + lib.NB_Comp_Ind + lib.NB_Tool_Ind + lib.NB_Assm + std::max(0, lib.NB_Tset));
    arbre.setUpdatesEnabled(false);
    QTreeWidgetItem* racine = nullptr;
    {
        const ArbreCles::Construction horsVue(arbre);
        racine = arbre.ajouter(QString(), "LIB", texteRacine(lib), "Racine");
        const auto& dossiers = model::Dossiers();
        const int nb = model::NbDossier();
        for (int i = 1; i <= nb && i <= dossiers.count(); ++i) {
            const Dossier& d = dossiers[i];
            arbre.ajouter(d.Parent, d.Chemin, d.Nom, "Folder");
        }
        ajouterElements(arbre, lib, true);
        ajouterMagasin(arbre, lib, true);
    }
    racine->setExpanded(true);
    arbre.setUpdatesEnabled(true);
}

bool construireArbreRepertoiresAvecRepli(ArbreCles& arbre)
{
    try {
        construireArbreRepertoires(arbre);
        return true;
    } catch (const ArbreCles::ErreurCle&) {
        arbre.setUpdatesEnabled(true);
    }
    ModuleFolder::Reconstruire_Folders();
    try {
        construireArbreRepertoires(arbre);
        return true;
    } catch (const ArbreCles::ErreurCle& e) {
        arbre.setUpdatesEnabled(true);
        ModuleGeneral::Message_Statut("ERROR SubRoutine Remplir_Arbre_Repertoires in Module Chargement_outil  " +
                                      QString::fromStdString(e.what()));
        return false;
    }
}

void actualiseNoeudTset(ArbreCles& arbre, int n)
{
    const ToolListe& lib = Librairie();
    if (lib.NB_Tset <= 0 || n < 1 || n > lib.NB_Tset)
        return;
    QTreeWidgetItem* it = arbre.noeud("Tset_" + QString::number(n));
    if (!it)
        return;
    it->setText(0, textePocheParType(lib, n));
    ArbreCles::definirImage(it, imagePoche(lib.Tsets.get(n)));
}

void construireCorrespondanceTset(ArbreCles& arbre, const QString& nom, int nbPoche, const VBArray<Tset>& poches)
{
    arbre.vider();
    auto* racine = arbre.ajouter(QString(), "LIB",
                                 nom + " (" + QString::number(nbPoche) + ")" + MyLoadResString(2016), "Racine");
    racine->setExpanded(true);
    for (int i = 1; i <= nbPoche; ++i) {
        const Tset& t = poches.get(i);
        const int p = t.Number != 0 ? t.Number : i;
        // Two pockets with one number would share a key: both are shown, the
        // key finds the first.
        arbre.ajouterDouble("LIB", "Assm_" + QString::number(p), "T" + vb::Format(p, "000") + "<->" + t.Name,
                            t.Correspondance != 0 ? "Equivalence" : "NonEquivalence");
    }
}

// ---- The procedures on the main window ----

namespace {

std::vector<std::function<void()>>& suivisReconstruction()
{
    static std::vector<std::function<void()>> v;
    return v;
}

// The group and folder nodes open in the tree: their keys name the same
// node after a rebuild (element keys are list positions and have no children).
QStringList groupesOuverts(const ArbreCles& arbre)
{
    QStringList ouverts;
    for (QTreeWidgetItemIterator it(const_cast<ArbreCles*>(&arbre)); *it; ++it) {
        const QString cle = ArbreCles::cle(*it);
        if ((*it)->isExpanded() && cle.startsWith(QLatin1String("LIB")))
            ouverts << cle;
    }
    return ouverts;
}

// What was open before a filtered view (which opens every group): the view
// of the whole library opens that again, not what the filter opened.
struct Ouverture {
    const ArbreCles* arbre = nullptr; // the tree the state belongs to
    bool filtre = false;
    QStringList avantFiltre;
};
Ouverture& ouverture()
{
    static Ouverture o;
    return o;
}

// The nodes to open again after a rebuild: flag non-zero is a filtered view.
QStringList aRouvrir(const ArbreCles& arbre, int flag)
{
    Ouverture& o = ouverture();
    if (o.arbre != &arbre) {
        o = Ouverture{};
        o.arbre = &arbre;
    }
    const QStringList ouverts = groupesOuverts(arbre);
    if (flag != 0) {
        if (!o.filtre)
            o.avantFiltre = ouverts;
        o.filtre = true;
        return ouverts;
    }
    if (o.filtre) {
        o.filtre = false;
        return o.avantFiltre;
    }
    return ouverts;
}

void rouvrir(ArbreCles& arbre, const QStringList& ouverts)
{
    for (const QString& cle : ouverts)
        if (QTreeWidgetItem* n = arbre.noeud(cle))
            n->setExpanded(true);
}

void apresReconstruction()
{
    for (const auto& f : suivisReconstruction())
        if (f) f();
}

} // namespace

void Remplir_Arbre_Librairie()
{
    if (settings().Affiche_Repertoire)
        Remplir_Arbre_Repertoires();
    else
        Remplir_Arbre_Plat(0);
}

void Remplir_Arbre_Librairie_Sans_Fermer()
{
    ArbreCles* arbre = arbreLibrairie();
    QStringList ouverts;
    QString courant;
    if (arbre) {
        for (QTreeWidgetItemIterator it(arbre); *it; ++it)
            if ((*it)->isExpanded()) ouverts << ArbreCles::cle(*it);
        courant = ArbreCles::cle(arbre->currentItem());
    }
    Remplir_Arbre_Librairie();
    if (!arbre || arbreLibrairie() != arbre) return;
    for (const QString& cle : ouverts)
        if (QTreeWidgetItem* n = arbre->noeud(cle)) n->setExpanded(true);
    if (QTreeWidgetItem* n = arbre->noeud(courant)) {
        // Only the tree's mark moves: the selection is the same element.
        const QSignalBlocker muet(arbre);
        arbre->setCurrentItem(n);
        arbre->scrollToItem(n);
    }
}

// Rebuilding shows the library as it is: it is no change, so the modified
// mark is left as it stands (the commands that change the library set it).
// The groups and folders the user opened stay open: a deletion, a search or
// any other change of the library does not close what was being looked at;
// after a filtered view, what was open before it opens again.
void Remplir_Arbre_Plat(int flag)
{
    if (ArbreCles* a = arbreLibrairie()) {
        const QStringList ouverts = aRouvrir(*a, flag);
        construireArbrePlat(*a, flag);
        rouvrir(*a, ouverts);
        a->signalerReconstruction();
    }
    apresReconstruction();
}

void Remplir_Arbre_Repertoires()
{
    if (ArbreCles* a = arbreLibrairie()) {
        const QStringList ouverts = aRouvrir(*a, 0);
        construireArbreRepertoiresAvecRepli(*a);
        rouvrir(*a, ouverts);
        a->signalerReconstruction();
    }
    apresReconstruction();
}

void Ajouter_Suivi_Reconstruction(std::function<void()> suivi)
{
    suivisReconstruction().push_back(std::move(suivi));
}

void Actualise_Noeud_Tset(int n)
{
    if (ArbreCles* a = arbreLibrairie())
        actualiseNoeudTset(*a, n);
}

void Affiche_Correspondance_Tset(const QString& nom, int nbPoche, const VBArray<Tset>& poches)
{
    TALLEMO_FRM* f = TALLEMO_FRM::instance();
    if (f)
        construireCorrespondanceTset(*f->TreeViewDetail, nom, nbPoche, poches);
}

void Remplir_Arbre_Assemblage(ArbreCles& arbre, int a)
{
    const ToolListe& lib = Librairie();
    const Tool& t = lib.Tools.get(a);
    const Cutter& c = lib.Cutters.get(t.CutterIndex);
    const QString k = c.Type.isEmpty() ? QStringLiteral("SPECIALCUTTER") : c.Type;
    arbre.vider();
    arbre.ajouter(QString(), "Racine", t.Ident, "Assm_" + k)->setExpanded(true);
    arbre.ajouter("Racine", "Cutter", c.Ident, "Tool_" + k);
    for (int i = 1; i <= t.NbHolder; ++i) {
        const Holder& h = lib.Holders.get(t.HolderList.get(i));
        if (h.NumTyp >= 1 && h.NumTyp <= 6)
            arbre.ajouter("Racine", "Assm_" + QString::number(i), h.Ident, "Comp_" + h.Type);
    }
}

} // namespace Chargement_outil
