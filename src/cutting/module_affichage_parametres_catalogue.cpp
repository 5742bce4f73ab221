/*
 * Reads and edits the cutting-data dictionary and its statistics tree for the frames of an editor,
 * working on plain field structures instead of widgets. A tree key goes first to Afficher_Noeud or
 * Afficher_Statistiques, which store it as the selection in Etat(); the Lire_, Enregistrer_ and
 * Changer_ functions then act on that stored selection, so it must be set before they run.
 * Supprimer_Entree, Popup_Noeud and Valider_Noeud_Outil parse the key they are given and leave the
 * selection as it was. Lists are numbered from 1 with slot 0 as filler, and their counts are
 * separate fields that must change together with the list.
 */
#include "cutting/module_affichage_parametres_catalogue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace Module_Affichage_Parametres {

using Fonction::Pi;

namespace {

const QString kUnderscore = QStringLiteral("_");

// Statistics nodes of the selection path; nullptr where the path is empty or
// points past the tree.
NoeudMatiere* noeudMatiere()
{
    // Both limits are tested because NbArbre is a field apart from the list. With NbArbre 3 and
    // four slots, positions 1 to 3 pass; 0, the value of an empty path, gives nullptr.
    BaseMatiere& b = DataBaseMat();
    const int m = Etat().SelectionNoeudMatiere;
    if (m < 1 || m > b.NbArbre || m >= b.Arbre.size())
        return nullptr;
    return &b.Arbre[m];
}

// Child i (from 1) of a node that holds nb of them, nullptr past them.
template <class Liste>
auto fils(Liste& liste, int nb, int i) -> decltype(&liste[i])
{
    // The pointer goes straight into the list, so it must not be kept across an addition or a
    // removal there; callers look the node up again for each command.
    if (i < 1 || i > nb || i >= liste.size())
        return nullptr;
    return &liste[i];
}

// A null parent passes straight through, here and in the three lookups below, so they can be
// chained without a test in between.
NoeudStat* noeudOperation(NoeudMatiere* mat, int o) { return mat ? fils(mat->Fils, mat->Nb, o) : nullptr; }

NoeudStat* noeudOutil(NoeudStat* op, int t) { return op ? fils(op->Fils, op->Nb, t) : nullptr; }

NoeudDiametre* noeudDiametre(NoeudStat* outil, int d)
{
    return outil ? fils(outil->FilsDiametre, outil->Nb, d) : nullptr;
}

NoeudDents* noeudDents(NoeudDiametre* diam, int z) { return diam ? fils(diam->Fils, diam->Nb, z) : nullptr; }

// The statistics path resolved to nodes, from the machined material down to the teeth. Where one
// member is null, those after it are null too.
struct Chemin {
    NoeudMatiere* mat = nullptr;
    NoeudStat* op = nullptr;
    NoeudStat* outil = nullptr;
    NoeudDiametre* diam = nullptr;
    NoeudDents* dents = nullptr;
};

Chemin cheminSelection()
{
    const auto& e = Etat();
    Chemin c;
    // The order matters: each lookup needs the node found just before it. The operation comes from
    // SelectionIndex2, which holds the operation node of a PU key. For material 1, operation 2 and
    // tool material 0, mat and op are set and the last three stay null.
    c.mat = noeudMatiere();
    c.op = noeudOperation(c.mat, e.SelectionIndex2);
    c.outil = noeudOutil(c.op, e.SelectionNoeudOutil);
    c.diam = noeudDiametre(c.outil, e.SelectionNoeudDiametre);
    c.dents = noeudDents(c.diam, e.SelectionNoeudDents);
    return c;
}

// The machined material at SelectionIndex. The material frame, its aliases and its recommended
// points all start from this one lookup.
MatiereUsinee* matiereSelectionnee()
{
    BaseMatiere& b = DataBaseMat();
    const int i = Etat().SelectionIndex;
    if (i < 1 || i > b.NbMatiereUsinee || i >= b.MatieresUsinees.size())
        return nullptr;
    return &b.MatieresUsinees[i];
}

// Same bounds as fils, for the lists that carry their own count in Nb.
template <class T>
T* entree(ListeBase<T>& liste, int i)
{
    return fils(liste.Liste, liste.Nb, i);
}

// A classification needs two numbers: SelectionIndex2 is its group, SelectionIndex its place in
// that group. A key ending in _2_3 means group 2, entry 3, as Index2 follows the first underscore
// and Index the last.
EntreeBase* classificationSelectionnee()
{
    GroupeMatiere* g = entree(DataBaseMat().Groupes, Etat().SelectionIndex2);
    const int c = Etat().SelectionIndex;
    if (!g || c < 1 || c > g->Nb || c >= g->Classification.size())
        return nullptr;
    return &g->Classification[c];
}

MatiereOutil* matiereOutilSelectionnee()
{
    BaseMatiere& b = DataBaseMat();
    const int i = Etat().SelectionIndex;
    if (i < 1 || i > b.NbMatiereOutil || i >= b.MatieresOutil.size())
        return nullptr;
    return &b.MatieresOutil[i];
}

// Here SelectionIndex2 is a point number, set by Clic_Point, and not an operation node; the
// material is still the one at SelectionIndex.
PointVcFz* pointSelectionne()
{
    MatiereUsinee* m = matiereSelectionnee();
    const int p = Etat().SelectionIndex2;
    if (!m || p < 1 || p > m->NbPoint || p >= m->Point.size())
        return nullptr;
    return &m->Point[p];
}

QString texteNombre(float v)
{
    return vb::CStr(v);
}

// The whole number not above a value; an empty text where the value is not finite.
QString entierInferieur(double v)
{
    // A zero diameter makes the quotients of Afficher_Statistiques infinite or NaN, and they end
    // here as an empty field. The 2e9 limit keeps the integer cast in range.
    if (!std::isfinite(v) || std::abs(v) > 2e9)
        return QString();
    return QString::number(static_cast<long long>(std::floor(v)));
}

// Renumbering after a deletion: an id equal to the deleted position is gone,
// the later ones move down one place.
bool renumeroter(int& id, int supprime)
{
    // With position 3 deleted, id 2 stays 2, id 3 returns false and id 5 becomes 4. The id is
    // changed in place, so this must run once per id and deletion.
    if (id == supprime)
        return false;
    if (id > supprime)
        --id;
    return true;
}

// Keeps the children that garder accepts, in their order. garder receives the stored node itself
// and may alter it; the copy is taken afterwards and so carries the change.
template <class Noeud>
void garderFils(QList<Noeud>& fils, int& nombre, const std::function<bool(Noeud&)>& garder)
{
    // Slot 0 is carried over, or created for an empty list, so that the kept children start at 1
    // again and the count is the size less one.
    QList<Noeud> gardes{fils.isEmpty() ? Noeud{} : fils.first()};
    for (int k = 1; k <= nombre && k < fils.size(); ++k)
        if (garder(fils[k]))
            gardes.append(fils[k]);
    nombre = int(gardes.size()) - 1;
    fils = gardes;
}

// Which dictionary list lost an entry, and so which id of the statistics has to follow.
enum class Liste { MatiereUsinee, Operation, MatiereOutil };

// Brings the statistics tree and the records into line after an entry has left a dictionary list;
// supprime is the position it had. Without this, ids above that position would designate the entry
// after the right one. Nodes and records of the deleted entry itself are dropped.
void renumeroterStatistiques(Liste liste, int supprime)
{
    BaseMatiere& b = DataBaseMat();
    if (liste == Liste::MatiereUsinee) {
        // A node of the deleted material goes with its whole subtree; the ids below the others
        // belong to lists that did not move.
        garderFils<NoeudMatiere>(b.Arbre, b.NbArbre,
                                 [&](NoeudMatiere& m) { return renumeroter(m.IdMatiere, supprime); });
    } else {
        for (int m = 1; m <= b.NbArbre && m < b.Arbre.size(); ++m) {
            NoeudMatiere& mat = b.Arbre[m];
            garderFils<NoeudStat>(mat.Fils, mat.Nb, [&](NoeudStat& op) {
                if (liste == Liste::Operation)
                    return renumeroter(op.Id, supprime);
                // Tool-material ids sit one level below the operations, so the children are
                // filtered first and the operation is then judged on what is left.
                garderFils<NoeudStat>(op.Fils, op.Nb,
                                      [&](NoeudStat& outil) { return renumeroter(outil.Id, supprime); });
                return op.Nb > 0; // an operation left without tool materials has nothing to show
            });
        }
    }
    VBArray<StatCondition> gardees;
    // The record is taken by value: id refers to this copy, which is appended already renumbered.
    // The collected list then replaces the old one.
    for (StatCondition s : StatConditions()) {
        int& id = liste == Liste::MatiereUsinee ? s.IdMatiere
                  : liste == Liste::Operation   ? s.IdOperation
                                                : s.IdMatiereOutil;
        if (renumeroter(id, supprime))
            gardees.append(s);
    }
    StatConditions() = gardees;
}

// The title is given as a resource number. An answer other than Yes counts as a refusal.
bool confirmer(const QString& question, int titre)
{
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, Ressource::Lire_Texte(titre)) ==
           ui::Answer::Yes;
}

// Points appended when the averages of node (m, o, t) become the material's
// recommended point: 0 nothing done, 1 overwritten, 2 appended.
int validerNoeud(int m, int o, int t)
{
    BaseMatiere& b = DataBaseMat();
    if (m < 1 || m > b.NbArbre || m >= b.Arbre.size())
        return 0;
    NoeudMatiere& mat = b.Arbre[m];
    NoeudStat* outil = noeudOutil(noeudOperation(&mat, o), t);
    if (!outil)
        return 0;
    try {
        // Both dictionary lookups are inside the try so that an id without an entry ends as 0,
        // nothing done. The name is fetched because a point stores its tool material by name, not
        // by id.
        MatiereUsinee& mu = b.matiereUsinee(mat.IdMatiere);
        const QString nom = b.matiereOutil(outil->Id).Nom;
        // A tool material keeps one point: if its name is already there, the averages overwrite
        // the point and 1 is returned; a new name is appended and gives 2.
        for (int i = 1; i <= mu.NbPoint && i < mu.Point.size(); ++i)
            if (mu.Point[i].MatiereOutil == nom) {
                mu.Point[i].Fz = outil->FzMoyen;
                mu.Point[i].Vc = outil->VcMoyen;
                return 1;
            }
        mu.addPoint(PointVcFz{nom, outil->FzMoyen, outil->VcMoyen});
        return 2;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// ---- Frames ---------------------------------------------------------------

Cadre Afficher_Noeud(const QString& cle)
{
    // Stored before the type is read: type is a reference into this selection, and the frame's
    // reading function will work from it next.
    Etat().selectionner(cle);
    const QString& type = Etat().SelectionType;
    if (type == QLatin1String("GS"))
        return Cadre::Classification;
    if (type == QLatin1String("MO"))
        return Cadre::MatiereOutil;
    if (type == QLatin1String("TO"))
        return Cadre::Operation;
    if (type == QLatin1String("UT"))
        return Cadre::Utilisation;
    if (type == QLatin1String("MU"))
        return Cadre::MatiereUsinee;
    // This test searches the whole key instead of comparing its type, so it comes after the exact
    // matches.
    if (cle.contains(QLatin1String("PU")))
        return Cadre::Parametre;
    return Cadre::Aucun;
}

namespace {

// The name, translation and description of an entry of any of the lists,
// copied out to the frame (false when nothing is selected).
template <class T>
bool Lire_Entree(const T* e, ChampsEntree& c)
{
    // With nothing selected, c keeps what it held.
    if (!e)
        return false;
    c = ChampsEntree{e->Nom, e->Traduction, e->Description};
    return true;
}

// And back from the frame.
template <class T>
bool Enregistrer_Entree(T* e, const ChampsEntree& c)
{
    if (!e)
        return false;
    e->Nom = c.Nom;
    e->Traduction = c.Traduction;
    e->Description = c.Description;
    return true;
}

// The names of a group's sub-groups, in their order.
QStringList Noms_Sous_Groupes(const GroupeMatiere& g)
{
    QStringList noms;
    for (int k = 1; k <= g.Nb && k < g.Classification.size(); ++k)
        noms.append(g.Classification.at(k).Nom);
    return noms;
}

} // namespace

bool Lire_Classification(ChampsEntree& c) { return Lire_Entree(classificationSelectionnee(), c); }

bool Lire_Operation(ChampsOperation& c)
{
    // The type names are filled in even when no operation is selected. Text 3705 is type 0 and
    // text 3711 type 6.
    c.Types.clear();
    for (int t = 3705; t <= 3711; ++t)
        c.Types.append(Ressource::Lire_Texte(t));
    const OperationMatiere* op = entree(DataBaseMat().Operations, Etat().SelectionIndex);
    if (!op)
        return false;
    c.Nom = op->Nom;
    c.Traduction = op->Traduction;
    c.Description = op->Description;
    c.Ebauche = op->Ebauche != 0;
    // A stored type outside 0 to 6 is shown as -1 with an empty text, and Enregistrer_Operation
    // turns that empty text back into -1.
    c.TypeOperation = op->TypeOperation >= 0 && op->TypeOperation < c.Types.size() ? op->TypeOperation : -1;
    c.TexteType = c.TypeOperation >= 0 ? c.Types.at(c.TypeOperation) : QString();
    return true;
}

bool Lire_Utilisation(ChampsEntree& c)
{
    return Lire_Entree(entree(DataBaseMat().Utilisations, Etat().SelectionIndex), c);
}

bool Lire_Matiere_Outil(ChampsEntree& c) { return Lire_Entree(matiereOutilSelectionnee(), c); }

bool Lire_Matiere_Usinee(ChampsMatiereUsinee& c)
{
    const MatiereUsinee* m = matiereSelectionnee();
    if (!m)
        return false;
    c.Nom = m->Nom;
    c.Description = m->Description;
    c.Etat = m->Etat;
    c.Durete = m->Durete;
    c.MatiereFAO = m->MatiereFAO != 0;
    c.FKc1 = texteNombre(m->FKc1);
    c.FKc2 = texteNombre(m->FKc2);
    c.FKc3 = texteNombre(m->FKc3);
    c.DIN = m->DIN;
    c.AFNOR = m->AFNOR;
    c.Europeenne = m->Europeenne;
    c.Traductions.clear();
    for (int i = 1; i <= m->NbTraduction && i < m->Traduction.size(); ++i)
        c.Traductions.append(m->Traduction.at(i));
    const BaseMatiere& b = DataBaseMat();
    c.Groupes.clear();
    for (int g = 1; g <= b.Groupes.Nb && g < b.Groupes.Liste.size(); ++g)
        c.Groupes.append(b.Groupes.Liste.at(g).Nom);
    // Dictionary ids count from 1 and the frame's lists from 0: with five groups, IdGroupe 3 gives
    // position 2, while 0 or 7 gives -1, no choice.
    c.Groupe = m->IdGroupe >= 1 && m->IdGroupe <= c.Groupes.size() ? m->IdGroupe - 1 : -1;
    c.SousGroupes.clear();
    c.SousGroupe = -1;
    if (c.Groupe >= 0) {
        // at() stays in range here because the id has just been checked against c.Groupes, which
        // was built from this same list.
        c.SousGroupes = Noms_Sous_Groupes(b.Groupes.Liste.at(m->IdGroupe));
        if (m->IdSousGroupe >= 1 && m->IdSousGroupe <= c.SousGroupes.size())
            c.SousGroupe = m->IdSousGroupe - 1;
    }
    return true;
}

bool Enregistrer_Classification(const ChampsEntree& c)
{
    return Enregistrer_Entree(classificationSelectionnee(), c);
}

bool Enregistrer_Operation(const ChampsOperation& c)
{
    OperationMatiere* op = entree(DataBaseMat().Operations, Etat().SelectionIndex);
    if (!op)
        return false;
    op->Nom = c.Nom;
    op->Traduction = c.Traduction;
    op->Description = c.Description;
    op->Ebauche = c.Ebauche ? 1 : 0;
    // An empty type text means no type, whatever position the frame reports.
    op->TypeOperation = c.TexteType.isEmpty() ? -1 : c.TypeOperation;
    return true;
}

bool Enregistrer_Utilisation(const ChampsEntree& c)
{
    return Enregistrer_Entree(entree(DataBaseMat().Utilisations, Etat().SelectionIndex), c);
}

bool Enregistrer_Matiere_Outil(const ChampsEntree& c) { return Enregistrer_Entree(matiereOutilSelectionnee(), c); }

// Group, sub-group and aliases are not written here: Changer_Groupe, Changer_Sous_Groupe and the
// alias functions store them as soon as they change.
bool Enregistrer_Matiere_Usinee(const ChampsMatiereUsinee& c)
{
    MatiereUsinee* m = matiereSelectionnee();
    if (!m)
        return false;
    m->Nom = c.Nom;
    m->Description = c.Description;
    m->DIN = c.DIN;
    m->AFNOR = c.AFNOR;
    m->Europeenne = c.Europeenne;
    m->Etat = c.Etat;
    m->Durete = c.Durete;
    m->MatiereFAO = c.MatiereFAO ? 1 : 0;
    m->FKc1 = float(vb::Val(c.FKc1));
    m->FKc2 = float(vb::Val(c.FKc2));
    m->FKc3 = float(vb::Val(c.FKc3));
    return true;
}

QStringList Changer_Groupe(int position, int& selection)
{
    // Set first so that the early return also leaves the sub-group list without a choice.
    selection = -1;
    MatiereUsinee* m = matiereSelectionnee();
    if (!m || position < 0)
        return {};
    // Written to the material at once, before the new group's sub-groups are looked up through it.
    m->IdGroupe = position + 1;
    QStringList noms;
    if (const GroupeMatiere* g = entree(DataBaseMat().Groupes, m->IdGroupe))
        noms = Noms_Sous_Groupes(*g);
    // The sub-group id is not reset when the group changes; it is offered again if the new group
    // is long enough. In a group of three, id 2 gives selection 1 and id 4 gives -1, the stored 4
    // remaining until Changer_Sous_Groupe runs.
    if (m->IdSousGroupe >= 1 && m->IdSousGroupe <= noms.size())
        selection = m->IdSousGroupe - 1;
    return noms;
}

void Changer_Sous_Groupe(int position)
{
    // A negative position, meaning no choice, leaves the stored id alone.
    if (MatiereUsinee* m = matiereSelectionnee(); m && position >= 0)
        m->IdSousGroupe = position + 1;
}

// ---- Aliases --------------------------------------------------------------

QList<NoeudAffiche> Arbre_Traductions()
{
    QList<NoeudAffiche> noeuds;
    const MatiereUsinee* m = matiereSelectionnee();
    if (!m)
        return noeuds;
    for (int i = 1; i <= m->NbTraduction && i < m->Traduction.size(); ++i) {
        NoeudAffiche n;
        // The number in the key is the alias position, which Supprimer_Traduction reads back after
        // the last underscore.
        n.Cle = QStringLiteral("Trad_") + QString::number(i);
        n.Texte = m->Traduction.at(i);
        n.Deplie = true;
        noeuds.append(n);
    }
    return noeuds;
}

NoeudAffiche Ajouter_Traduction()
{
    NoeudAffiche n;
    MatiereUsinee* m = matiereSelectionnee();
    if (!m)
        return n;
    // The alias is stored empty. The text put in the node is for display and does not enter the
    // dictionary here; Renommer_Traduction stores the typed one.
    const int nombre = m->addTraduction(QString());
    n.Cle = QStringLiteral("Trad_ ") + QString::number(nombre);
    n.Texte = Ressource::Lire_Texte(12210);
    return n;
}

bool Renommer_Traduction(int position, const QString& texte)
{
    MatiereUsinee* m = matiereSelectionnee();
    if (!m || position < 1 || position > m->NbTraduction || position >= m->Traduction.size())
        return false;
    m->Traduction[position] = texte;
    return true;
}

bool Supprimer_Traduction(const QString& cle)
{
    MatiereUsinee* m = matiereSelectionnee();
    const int i = int(vb::Val(Fonction::Texte_Apres_Dernier(cle, kUnderscore)));
    if (!m || i < 1 || i > m->NbTraduction || i >= m->Traduction.size())
        return false;
    // Later aliases move down one place, so a tree built before this has stale keys: once alias 2
    // is removed, the node keyed Trad_3 stands for alias 2.
    m->Traduction.removeAt(i);
    --m->NbTraduction;
    return true;
}

// ---- Entries --------------------------------------------------------------

bool Ajouter_Entree(const QString& cle)
{
    BaseMatiere& b = DataBaseMat();
    // The node of a list and the nodes of its entries have different types but lead to the same
    // addition, so both are tested. Other types, the groups among them, add nothing and return
    // false.
    const QString type = Analyser_Cle(cle).Type;
    if (type == QLatin1String("MO") || type == QLatin1String("MATIERE-OUTIL")) {
        b.addMatiereOutil(MatiereOutil{});
    } else if (type == QLatin1String("TO") || type == QLatin1String("OPERATION")) {
        b.Operations.add(OperationMatiere{});
    } else if (type == QLatin1String("UT") || type == QLatin1String("UTILISATION")) {
        b.Utilisations.add(EntreeBase{});
    } else if (type == QLatin1String("MU") || type == QLatin1String("MATIERE-USINE")) {
        MatiereUsinee m;
        // The material is completed before it is added: a default name to show in the tree and one
        // empty alias ready to be renamed.
        m.Nom = Ressource::Lire_Texte(12210);
        m.addTraduction(QString());
        b.addMatiereUsinee(m);
    } else {
        return false;
    }
    return true;
}

bool Supprimer_Entree(const QString& cle)
{
    BaseMatiere& b = DataBaseMat();
    const Selection s = Analyser_Cle(cle);
    const int i = s.Index;
    if (s.Type == QLatin1String("MO")) {
        if (i < 1 || i > b.NbMatiereOutil || i >= b.MatieresOutil.size())
            return false;
        // The removal, the count and the statistics must go together, since statistics refer to
        // entries by position. Recommended points hold the tool material's name, so they need no
        // renumbering.
        b.MatieresOutil.removeAt(i);
        --b.NbMatiereOutil;
        renumeroterStatistiques(Liste::MatiereOutil, i);
    } else if (s.Type == QLatin1String("TO")) {
        if (!entree(b.Operations, i))
            return false;
        b.Operations.Liste.removeAt(i);
        --b.Operations.Nb;
        renumeroterStatistiques(Liste::Operation, i);
    } else if (s.Type == QLatin1String("UT")) {
        if (!entree(b.Utilisations, i))
            return false;
        b.Utilisations.Liste.removeAt(i);
        --b.Utilisations.Nb;
    } else if (s.Type == QLatin1String("MU")) {
        if (i < 1 || i > b.NbMatiereUsinee || i >= b.MatieresUsinees.size())
            return false;
        b.MatieresUsinees.removeAt(i);
        --b.NbMatiereUsinee;
        renumeroterStatistiques(Liste::MatiereUsinee, i);
    } else {
        return false;
    }
    return true;
}

Popup Popup_Noeud(const QString& cle)
{
    const Selection s = Analyser_Cle(cle);
    // Validation is offered at depth 3, a tool-material node, which is the depth
    // Valider_Noeud_Outil accepts.
    if (s.Type == QLatin1String("PU"))
        return s.Profondeur == 3 && s.NoeudOutil != 0 ? Popup::Validation : Popup::Aucun;
    static const QStringList kModifiables{QStringLiteral("TO"),           QStringLiteral("MO"),
                                          QStringLiteral("MU"),           QStringLiteral("UT"),
                                          QStringLiteral("OPERATION"),    QStringLiteral("MATIERE-OUTIL"),
                                          QStringLiteral("MATIERE-USINE"), QStringLiteral("UTILISATION")};
    return kModifiables.contains(s.Type) ? Popup::Modification : Popup::Aucun;
}

// ---- Statistics frame -----------------------------------------------------

namespace {

enum class Critere { Operation, MatiereOutil };

using Histogramme = void (*)(int, int, float& min, float& max, float& zero, float& maxNombre);

// The histogram of the sets of material m and of one operation or tool
// material; Fz from zero, Vc around its range.
Graphe graphe(Histogramme parOperation, Histogramme parMatiereOutil, bool depuisZero, Critere c, int m, int autre)
{
    float min = 0, max = 0, zero = 0, maxNombre = 0;
    (c == Critere::Operation ? parOperation : parMatiereOutil)(m, autre, min, max, zero, maxNombre);
    Graphe g;
    g.Visible = true;
    // Vc values from 120 to 180 with a largest count of 7 give x from 119 to 181 and y from 0 to
    // 8; Fz values up to 0.25 give x from 0 to 0.35. The margins keep the axes from being empty
    // when there is a single value.
    g.XMin = depuisZero ? 0 : min - 1;
    g.XMax = depuisZero ? max + 0.1f : max + 1;
    g.YMin = 0;
    g.YMax = maxNombre + 1;
    // Must follow the histogram call, which rebuilds the shared points, and come before the next
    // chart's call, which rebuilds them again.
    g.Points = PointsHistogramme();
    return g;
}

Graphe grapheFz(Critere c, int m, int autre)
{
    return graphe(Histogramme_Fz_Operation, Histogramme_Fz_Matiere_Outil, true, c, m, autre);
}

Graphe grapheVc(Critere c, int m, int autre)
{
    return graphe(Histogramme_Vc_Operation, Histogramme_Vc_Matiere_Outil, false, c, m, autre);
}

} // namespace

VueStatistiques Afficher_Statistiques(const QString& cle)
{
    Etat().selectionner(cle);
    VueStatistiques v;
    const Selection s = Analyser_Cle(cle);
    // Resolved after selectionner, because it reads the path stored there.
    const Chemin c = cheminSelection();
    if (s.Profondeur < 2 || !c.mat)
        return v; // a material node: the frame keeps its content
    // The histograms expect dictionary positions, so the ids held by the nodes are passed, not the
    // node numbers of the path.
    const int M = c.mat->IdMatiere;
    if (s.Profondeur == 2) {
        if (!c.op)
            return v;
        v.Change = true;
        v.Vc = texteNombre(c.op->VcMoyen);
        v.Fz = texteNombre(c.op->FzMoyen);
        v.VoirVc = v.VoirFz = true;
        v.ChangeGraphes = true;
        v.GrapheFz = grapheFz(Critere::Operation, M, c.op->Id);
        v.GrapheVc = grapheVc(Critere::Operation, M, c.op->Id);
        return v;
    }
    if (!c.outil)
        return v;
    const int T = c.outil->Id;
    if (s.Profondeur == 3) {
        v.Change = true;
        v.Vc = texteNombre(c.outil->VcMoyen);
        v.Fz = texteNombre(c.outil->FzMoyen);
        v.VoirVc = v.VoirFz = true;
        v.ChangeGraphes = true;
        v.GrapheFz = grapheFz(Critere::MatiereOutil, M, T);
        v.GrapheVc = grapheVc(Critere::MatiereOutil, M, T);
        return v;
    }
    if (!c.diam)
        return v;
    const double D = c.diam->Diametre;
    // From this depth the charts remain those of the tool material; they are not narrowed to the
    // diameter or the number of teeth.
    if (s.Profondeur == 4) {
        v.Change = true;
        v.Vc = texteNombre(c.diam->VcMoyen);
        // With Vc 100 and diameter 10, 1000 x 100 / (Pi x 10) is 3183.1, shown as 3183.
        v.N = entierInferieur(1000.0 * c.diam->VcMoyen / (Pi * D));
        v.VoirVc = v.VoirN = true;
        v.ChangeGraphes = true;
        v.GrapheVc = grapheVc(Critere::MatiereOutil, M, T);
        return v;
    }
    if (!c.dents)
        return v;
    v.Change = true;
    v.Fz = texteNombre(c.dents->FzMoyen);
    v.F = entierInferieur(double(c.dents->FzMoyen) * c.dents->NbDents * 1000.0 * c.diam->VcMoyen / (Pi * D));
    v.Vc = texteNombre(c.dents->VcMoyen);
    v.N = entierInferieur(1000.0 * c.dents->VcMoyen / (Pi * D));
    v.VoirVc = v.VoirFz = v.VoirN = v.VoirF = true;
    v.ChangeGraphes = true;
    v.GrapheFz = grapheFz(Critere::MatiereOutil, M, T);
    v.GrapheVc = grapheVc(Critere::MatiereOutil, M, T);
    return v;
}

bool Enregistrer_Moyennes(const QString& texteVc, const QString& texteFz, bool ecrireVc, bool ecrireFz)
{
    const Chemin c = cheminSelection();
    // Once the path has a tool material, that node is the target, even when the selected key goes
    // deeper. If its node cannot be found, the result is false and the operation is not used in
    // its place.
    NoeudStat* cible = Etat().SelectionNoeudOutil != 0 ? c.outil : Etat().SelectionIndex2 != 0 ? c.op : nullptr;
    if (!cible)
        return false;
    if (ecrireFz)
        cible->FzMoyen = float(vb::Val(texteFz));
    if (ecrireVc)
        cible->VcMoyen = float(vb::Val(texteVc));
    return true;
}

bool Vc_Depuis_N(const QString& texteN, QString& texteVc)
{
    NoeudDiametre* d = cheminSelection().diam;
    if (!d || Etat().SelectionNoeudDiametre == 0)
        return false;
    if (d->Diametre == 0) {
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(1639));
        return false;
    }
    // Inverse of the formula for N in Afficher_Statistiques, stored in the diameter node as well
    // as returned as text. N 3183 at diameter 10 gives 99.997, so a Vc of 100 does not come back
    // exactly once N has been cut to a whole number.
    d->VcMoyen = float(vb::Val(texteN) * Pi * d->Diametre / 1000.0);
    texteVc = texteNombre(d->VcMoyen);
    return true;
}

bool Fz_Depuis_F(const QString& texteF, const QString& texteN, QString& texteFz)
{
    NoeudDents* z = cheminSelection().dents;
    if (!z || Etat().SelectionNoeudDents == 0)
        return false;
    const double n = vb::Val(texteN);
    // Both are divisors below. If either is zero, the status line reports it and the stored
    // average is left unchanged.
    if (n == 0 || z->NbDents == 0) {
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(12224));
        return false;
    }
    // F 1200 with N 3000 and 4 teeth gives 0.1.
    z->FzMoyen = float(vb::Val(texteF) / (n * z->NbDents));
    texteFz = texteNombre(z->FzMoyen);
    return true;
}

int Valider_Noeud_Outil(const QString& cle)
{
    // The path is read from the key and not from the selection, so a node can be validated without
    // being the selected one.
    const Selection s = Analyser_Cle(cle);
    if (s.Type != QLatin1String("PU") || s.Profondeur != 3 || s.NoeudMatiere == 0 || s.Index2 == 0 ||
        s.NoeudOutil == 0)
        return 0;
    return validerNoeud(s.NoeudMatiere, s.Index2, s.NoeudOutil);
}

int Valider_Tous()
{
    BaseMatiere& b = DataBaseMat();
    int ajoutes = 0;
    for (int m = 1; m <= b.NbArbre && m < b.Arbre.size(); ++m) {
        const NoeudMatiere& mat = b.Arbre[m];
        // One tool material may appear under several operations of a material. The first appends
        // the point and is counted; the later ones overwrite it and are not. The averages of the
        // last operation remain, and ajoutes goes up by one.
        for (int o = 1; o <= mat.Nb && o < mat.Fils.size(); ++o)
            for (int t = 1; t <= mat.Fils[o].Nb && t < mat.Fils[o].Fils.size(); ++t)
                if (validerNoeud(m, o, t) == 2)
                    ++ajoutes;
    }
    ui::msgBox(Ressource::Lire_Texte(12207) + QString::number(ajoutes) + Ressource::Lire_Texte(12208),
               ui::Buttons::Ok);
    return ajoutes;
}

bool Renommer_Noeud_Outil(const QString& cle, const QString& texte)
{
    const Selection s = Analyser_Cle(cle);
    if (s.Type != QLatin1String("PU") || s.Profondeur != 3 || s.NoeudMatiere == 0 || s.Index2 == 0 ||
        s.NoeudOutil == 0)
        return false;
    BaseMatiere& b = DataBaseMat();
    if (s.NoeudMatiere > b.NbArbre || s.NoeudMatiere >= b.Arbre.size())
        return false;
    NoeudStat* outil = noeudOutil(noeudOperation(&b.Arbre[s.NoeudMatiere], s.Index2), s.NoeudOutil);
    if (!outil)
        return false;
    try {
        // The name changes in the dictionary entry, so other nodes holding this id read the new
        // name too. An id without an entry ends in the catch, and nothing is renamed.
        b.matiereOutil(outil->Id).Nom = texte;
    } catch (const std::exception&) {
        return false;
    }
    // The node takes the id that the new name gives when looked up, instead of keeping the one it
    // had.
    outil->Id = Module_Gestion_Parametres::Index_Matiere_Outil_Exact(texte);
    return true;
}

// ---- Points ---------------------------------------------------------------

QList<NoeudAffiche> Arbre_Points()
{
    QList<NoeudAffiche> noeuds;
    const MatiereUsinee* m = matiereSelectionnee();
    if (!m)
        return noeuds;
    NoeudAffiche racine;
    racine.Cle = QStringLiteral("MATIERE");
    racine.Texte = m->Nom;
    racine.Deplie = true;
    noeuds.append(racine);
    for (int i = 1; i <= m->NbPoint && i < m->Point.size(); ++i) {
        const PointVcFz& p = m->Point.at(i);
        NoeudAffiche n;
        n.Parent = racine.Cle;
        // A point's key starts with Mat, the prefix Clic_Point accepts. Its value nodes are keyed
        // Vc_Mat_2 and Fz_Mat_2, so a click on one of them is not taken for a click on the point.
        n.Cle = QStringLiteral("Mat_") + QString::number(i);
        n.Texte = p.MatiereOutil;
        n.Deplie = true;
        noeuds.append(n);
        NoeudAffiche vc;
        vc.Parent = n.Cle;
        vc.Cle = QStringLiteral("Vc_") + n.Cle;
        vc.Texte = QStringLiteral("Vc=") + texteNombre(p.Vc);
        noeuds.append(vc);
        NoeudAffiche fz;
        fz.Parent = n.Cle;
        fz.Cle = QStringLiteral("Fz_") + n.Cle;
        fz.Texte = QStringLiteral("Fz=") + texteNombre(p.Fz);
        noeuds.append(fz);
    }
    return noeuds;
}

bool Renommer_Outil_Point(const QString& texte)
{
    PointVcFz* p = pointSelectionne();
    if (!p)
        return false;
    // A point refers to its tool material by name, so a name the dictionary lacks is added there
    // first.
    if (Module_Gestion_Parametres::Index_Matiere_Outil_Exact(texte) == 0) {
        MatiereOutil mo;
        mo.Nom = texte;
        DataBaseMat().addMatiereOutil(mo);
    }
    p->MatiereOutil = texte;
    return true;
}

bool Supprimer_Point()
{
    MatiereUsinee* m = matiereSelectionnee();
    // A point is found through its material, so m cannot be null past this test.
    if (!pointSelectionne())
        return false;
    // Later points move down one place, so SelectionIndex2 now designates the point that followed,
    // or none if the last was removed.
    m->Point.removeAt(Etat().SelectionIndex2);
    --m->NbPoint;
    return true;
}

bool Clic_Point(const QString& cle, bool boutonGauche, bool* estPoint)
{
    // There are two answers: estPoint tells whether the key names an existing point, the return
    // value whether the statistics tree was rebuilt. Another button on a point therefore gives
    // true in estPoint but returns false.
    if (estPoint)
        *estPoint = false;
    if (Fonction::Texte_Avant_Premier(cle, kUnderscore) != QLatin1String("Mat"))
        return false;
    auto& etat = Etat();
    // Must be set before pointSelectionne is called, since that reads it.
    etat.SelectionIndex2 = int(vb::Val(Fonction::Texte_Apres_Dernier(cle, kUnderscore)));
    const MatiereUsinee* m = matiereSelectionnee();
    const PointVcFz* p = pointSelectionne();
    if (!m || !p)
        return false;
    if (estPoint)
        *estPoint = true;
    const PointVcFz point = *p;
    // The edited set takes the point's values for either button, which is what
    // Ajouter_Point_Comme_Jeu later computes from.
    etat.ParamCoupeEdite.WorkMat = m->Nom;
    etat.ParamCoupeEdite.ToolMat = point.MatiereOutil;
    etat.ParamCoupeEdite.Vc = point.Vc;
    etat.ParamCoupeEdite.Fz = point.Fz;
    if (!boutonGauche)
        return false;

    BaseMatiere& b = DataBaseMat();
    // The rebuild below replaces the tree, so it is limited to a tree of at most one material; a
    // larger one is left intact.
    if (b.NbArbre > 1)
        return false;
    // The one-material tree: this material, one operation node, this point's
    // tool material with the point's values as its averages.
    NoeudMatiere mat = b.NbArbre >= 1 && b.Arbre.size() > 1 ? b.Arbre[1] : NoeudMatiere{};
    mat.IdMatiere = etat.SelectionIndex;
    NoeudStat op = mat.Nb >= 1 && mat.Fils.size() > 1 ? mat.Fils[1] : NoeudStat{};
    NoeudStat outil = op.Nb >= 1 && op.Fils.size() > 1 ? op.Fils[1] : NoeudStat{};
    // The node needs a dictionary position while the point has a name; a name not yet known is
    // added to obtain one.
    int idOutil = Module_Gestion_Parametres::Index_Matiere_Outil_Exact(point.MatiereOutil);
    if (idOutil == 0) {
        MatiereOutil mo;
        mo.Nom = point.MatiereOutil;
        idOutil = b.addMatiereOutil(mo);
    }
    outil.Id = idOutil;
    outil.VcMoyen = point.Vc;
    outil.FzMoyen = point.Fz;
    // Built from the inside out, as each node is copied into its parent's list. The empty first
    // element is slot 0, which puts the one child at position 1; other children the node had are
    // dropped.
    op.Fils = QList<NoeudStat>{NoeudStat{}, outil};
    op.Nb = 1;
    mat.Fils = QList<NoeudStat>{NoeudStat{}, op};
    mat.Nb = 1;
    b.Arbre = QList<NoeudMatiere>{NoeudMatiere{}, mat};
    b.NbArbre = 1;
    return true;
}

bool Ajout_Parametres_Possible()
{
    // A new set needs an owner, so a cutter or an assembly has to be selected.
    const ToolListe& lib = Librairie();
    return lib.Sel_Tool != 0 || lib.Sel_Assm != 0;
}

int Ajouter_Point_Comme_Jeu()
{
    namespace ME = Module_Edition_Parametres;
    const ME::Element e = ME::Element_Selectionne();
    int* nombre = nullptr;
    // Besides the array, this returns through nombre the place where the element keeps its count,
    // so both can be brought up to date below.
    VBArray<CutParam>* jeux = ME::Jeux_Element(e, &nombre);
    const Cutter* outil = ME::Outil_Element(e);
    if (!jeux || !outil)
        return 0;
    const double D = outil->Diameter;
    const int Z = outil->EdgeNr;
    // Checked before the question is asked, because D is a divisor below. -1 reports an error, 0
    // that nothing was done.
    if (D == 0) {
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(1639));
        return -1;
    }
    if (!confirmer(Ressource::Lire_Texte(9019), 9022))
        return 0;
    // p is the shared edited set, so the computed values stay in it as well as going into the
    // list.
    CutParam& p = Etat().ParamCoupeEdite;
    try {
        // F1 uses the rounded S, so the order matters. Vc 100, D 10, Fz 0.05 and Z 4 give S 3183,
        // then 636.6 rounded to F1 637; with the factors at 1, Fn 2 to 6 are 637 too. A failed
        // conversion leaves the element's list untouched.
        p.S = vb::CLng(1000.0 * p.Vc / (Pi * D));
        p.F1 = vb::CLng(double(p.S) * p.Fz * Z);
        for (int k = 2; k <= 6; ++k) {
            p.Pc_Fn(k) = 1;
            p.Fn(k) = vb::CLng(double(p.F1) * p.Pc_Fn(k));
        }
    } catch (const std::exception& ex) {
        ModuleGeneral::Message_Statut(QString::fromUtf8(ex.what()));
        return -1;
    }
    // The stored count may differ from the array's size. With a count of 2 and four slots, the
    // surplus two are cut and the new set becomes the third; appended without this, it would land
    // behind slots the count does not cover.
    const int n = std::max(0, std::min(*nombre, jeux->count()));
    jeux->resize(n);
    jeux->append(p);
    *nombre = jeux->count();
    Assemblage::Signale_Modification();
    auto& etat = Etat();
    // The owner of the new set is recorded because commands that write the edited set back check
    // these three fields first.
    etat.TypeElementEdite = e.Type;
    etat.IndexElementEdite = e.Index;
    etat.IdentElementEdite = e.Ident;
    return e.Type;
}

} // namespace Module_Affichage_Parametres
