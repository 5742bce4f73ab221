/*
 * Gathers the cutting conditions of the library's cutters and assemblies, computes averages from
 * them and updates them in place. For the statistics, Collecter_Conditions() flattens the sets
 * into StatConditions() and adds unknown names to DataBaseMat(), Construire_Arbre_Statistiques()
 * arranges those records in the dictionary's tree, and Calculer_Moyennes() fills in the means;
 * they must run in that order. Traduire_Conditions() and Valider_Conditions() rewrite the names
 * held in the sets through the same walk, visiterJeux(), while Basculer_Conditions_Outil() has its
 * own loop and copies sets from cutters to assemblies.
 */
#include "cutting/module_gestion_parametres_stats.h"

#include <algorithm>
#include <exception>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/module_gestion_parametres.h"
#include "model/library.h"

// One list for the whole program, created at the first call. It keeps the last collection until
// the next one or until resetStatConditions().
VBArray<StatCondition>& StatConditions()
{
    static VBArray<StatCondition> records;
    return records;
}

void resetStatConditions()
{
    StatConditions().clear();
}

namespace Module_Gestion_Parametres {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Names are compared without their leading and trailing blanks (spaces only,
// as the names were typed; a tab stays part of the name).
QString sansBlancs(const QString& s)
{
    qsizetype debut = 0;
    qsizetype fin = s.size();
    while (debut < fin && s.at(debut) == QLatin1Char(' '))
        ++debut;
    while (fin > debut && s.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return s.mid(debut, fin - debut);
}

// The sets of an element: positions 1 .. NbCutPara that the array really holds.
int nombreJeux(int nbCutPara, const VBArray<CutParam>& param)
{
    // A count of 5 over an array of 3 gives 3, and a negative count gives 0, so loops from 1 to
    // the result stay inside the array.
    return std::max(0, std::min(nbCutPara, param.count()));
}

// Calls visite(set, cutter) for every visited set, in the order the reports
// count them: cutters first, then assemblies (with the assembly's cutter).
template <class Visite>
void visiterJeux(ToolListe& lib, bool outils, bool assemblages, bool sansPrives, Visite visite)
{
    if (outils) {
        const int nbOutils = std::min(lib.NB_Tool, lib.Cutters.count());
        for (int i = 1; i <= nbOutils; ++i) {
            Cutter& c = lib.Cutters[i];
            // The statistics leave out cutters marked AssemblyOnly, while translation and
            // validation pass false here and change their sets too.
            if (sansPrives && c.AssemblyOnly != 0)
                continue;
            const int n = nombreJeux(c.NbCutPara, c.Param);
            for (int k = 1; k <= n; ++k)
                visite(c.Param[k], c);
        }
    }
    if (assemblages) {
        const int nbAssm = std::min(lib.NB_Assm, lib.Tools.count());
        for (int i = 1; i <= nbAssm; ++i) {
            Tool& t = lib.Tools[i];
            const Cutter& c = lib.Cutters.get(t.CutterIndex);
            const int n = nombreJeux(t.NbCutPara, t.Param);
            for (int k = 1; k <= n; ++k)
                visite(t.Param[k], c);
        }
    }
}

// The children lists of the operation level start without their empty slot 0
// (the record cannot hold an instance of itself by value); give it one.
NoeudStat& ajouterFils(NoeudStat& parent, int id)
{
    if (parent.Fils.isEmpty())
        parent.Fils.append(NoeudStat{});
    // Cutting the list to Nb + 1 first makes the new node land at position Nb + 1: with Nb = 2,
    // slots 0 to 2 stay and the node gets 3. The reference returned points into the list and holds
    // only until the next child is added to the same parent.
    parent.Fils.resize(parent.Nb + 1);
    NoeudStat n;
    n.Id = id;
    parent.Fils.append(n);
    ++parent.Nb;
    return parent.Fils[parent.Nb];
}

// Sums and counts, not averages, go up the tree, so each condition weighs the same at every level.
// A child with Vc 100 and 200 and another with 300 give 600 / 3 = 200; averaging their means 150
// and 300 would give 225.
struct Somme {
    double vc = 0;
    int nbVc = 0;
    double fz = 0;
    int nbFz = 0;
    void ajouter(const Somme& s)
    {
        vc += s.vc;
        nbVc += s.nbVc;
        fz += s.fz;
        nbFz += s.nbFz;
    }
    float vcMoyen() const { return nbVc > 0 ? float(vc / nbVc) : 0.0f; }
    float fzMoyen() const { return nbFz > 0 ? float(fz / nbFz) : 0.0f; }
};

Somme moyennesDents(NoeudDents& d)
{
    Somme s;
    for (int k = 1; k <= d.Nb && k < d.Vc.size() && k < d.Fz.size(); ++k) {
        // Zero and negative values stay out of both sum and count: Vc 0, 100, 200 averages 150. Fz
        // has its own count, so a condition may enter one mean and not the other.
        if (d.Vc[k] > 0) {
            s.vc += d.Vc[k];
            ++s.nbVc;
        }
        if (d.Fz[k] > 0) {
            s.fz += d.Fz[k];
            ++s.nbFz;
        }
    }
    d.VcMoyen = s.vcMoyen();
    d.FzMoyen = s.fzMoyen();
    return s;
}

Somme moyennesDiametre(NoeudDiametre& d)
{
    Somme s;
    for (int k = 1; k <= d.Nb && k < d.Fils.size(); ++k)
        s.ajouter(moyennesDents(d.Fils[k]));
    d.VcMoyen = s.vcMoyen();
    return s;
}

Somme moyennesOutil(NoeudStat& o)
{
    Somme s;
    // A NoeudStat serves at two levels: as a tool material its children are in FilsDiametre, as an
    // operation they are in Fils, and Nb counts whichever list is in use.
    for (int k = 1; k <= o.Nb && k < o.FilsDiametre.size(); ++k)
        s.ajouter(moyennesDiametre(o.FilsDiametre[k]));
    o.VcMoyen = s.vcMoyen();
    o.FzMoyen = s.fzMoyen();
    return s;
}

Somme moyennesOperation(NoeudStat& op)
{
    Somme s;
    for (int k = 1; k <= op.Nb && k < op.Fils.size(); ++k)
        s.ajouter(moyennesOutil(op.Fils[k]));
    op.VcMoyen = s.vcMoyen();
    op.FzMoyen = s.fzMoyen();
    return s;
}

QString ligneCompte(int n, int texte)
{
    return QStringLiteral("- ") + QString::number(n) + Ressource::Lire_Texte(texte);
}

} // namespace

void Collecter_Conditions(bool outils, bool assemblages, RapportScan& rapport)
{
    VBArray<StatCondition>& stats = StatConditions();
    stats.clear();
    BaseMatiere& base = DataBaseMat();
    visiterJeux(Librairie(), outils, assemblages, true, [&](const CutParam& p, const Cutter& c) {
        StatCondition s;

        const QString groupe = sansBlancs(p.WorkGroup);
        // A new name enters the dictionary at once, so the next set that bears it, in whatever
        // case, finds it and the report counts it once. An empty name is handled like another. The
        // usage gets no position in the record, since the tree has no level for it.
        if (Index_Utilisation(groupe) == 0) {
            base.Utilisations.add(EntreeBase{groupe, groupe, QString()});
            ++rapport.NouvellesUtilisations;
        }

        const QString operation = sansBlancs(p.TypeOfApplication);
        if (Index_Operation(operation) == 0) {
            OperationMatiere op;
            op.Nom = operation;
            op.Traduction = operation;
            op.Ebauche = 0;
            op.TypeOperation = 0;
            base.Operations.add(op);
            ++rapport.NouvellesOperations;
        }
        s.IdOperation = Index_Operation(operation);

        const QString outil = sansBlancs(p.ToolMat);
        s.IdMatiereOutil = Index_Matiere_Outil(outil);
        if (s.IdMatiereOutil == 0) {
            MatiereOutil m;
            m.Nom = outil;
            s.IdMatiereOutil = base.addMatiereOutil(m);
            ++rapport.NouvellesMatieresOutil;
        }

        const QString matiere = sansBlancs(p.WorkMat);
        s.IdMatiere = Index_Matiere_Usinee(matiere);
        if (s.IdMatiere == 0) {
            MatiereUsinee m;
            m.Nom = matiere;
            m.addTraduction(matiere);
            s.IdMatiere = base.addMatiereUsinee(m);
            ++rapport.NouvellesMatieresUsinees;
        }

        s.Diametre = c.Diameter;
        s.NbDents = c.EdgeNr;
        s.Fz = p.Fz;
        s.Vc = p.Vc;
        stats.append(s);
    });
    rapport.Analyses = stats.count();
}

void Construire_Arbre_Statistiques()
{
    BaseMatiere& base = DataBaseMat();
    base.NbArbre = 0;
    base.Arbre = QList<NoeudMatiere>{NoeudMatiere{}};
    // One node per machined material, used or not, behind an empty slot 0: a node's index in Arbre
    // equals the material's position, which is why IdMatiere can index the tree directly below.
    for (int i = 1; i <= base.NbMatiereUsinee; ++i) {
        NoeudMatiere n;
        n.IdMatiere = i;
        base.Arbre.append(n);
    }
    base.NbArbre = base.NbMatiereUsinee;

    for (const StatCondition& s : StatConditions()) {
        // Positions were taken at collection time; if the dictionary has shrunk since, this throws
        // and the tree stays partly filled.
        if (s.IdMatiere < 1 || s.IdMatiere > base.NbArbre)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        NoeudMatiere& mat = base.Arbre[s.IdMatiere];

        // Each level is searched and, failing a match, given a new node, in order of first
        // appearance. Two conditions alike but for 2 and 4 teeth share the nodes down to the
        // diameter and end in two NoeudDents. The pointers stay usable because each later append
        // touches a list inside the node pointed to, not the one that holds it.
        NoeudStat* op = nullptr;
        for (int k = 1; k <= mat.Nb; ++k)
            if (mat.Fils[k].Id == s.IdOperation) {
                op = &mat.Fils[k];
                break;
            }
        if (!op) {
            mat.Fils.resize(mat.Nb + 1);
            NoeudStat n;
            n.Id = s.IdOperation;
            mat.Fils.append(n);
            op = &mat.Fils[++mat.Nb];
        }

        NoeudStat* outil = nullptr;
        for (int k = 1; k <= op->Nb && k < op->Fils.size(); ++k)
            if (op->Fils[k].Id == s.IdMatiereOutil) {
                outil = &op->Fils[k];
                break;
            }
        if (!outil)
            outil = &ajouterFils(*op, s.IdMatiereOutil);

        NoeudDiametre* diam = nullptr;
        for (int k = 1; k <= outil->Nb; ++k)
            if (outil->FilsDiametre[k].Diametre == s.Diametre) {
                diam = &outil->FilsDiametre[k];
                break;
            }
        if (!diam) {
            outil->FilsDiametre.resize(outil->Nb + 1);
            NoeudDiametre n;
            n.Diametre = s.Diametre;
            outil->FilsDiametre.append(n);
            diam = &outil->FilsDiametre[++outil->Nb];
        }

        NoeudDents* dents = nullptr;
        for (int k = 1; k <= diam->Nb; ++k)
            if (diam->Fils[k].NbDents == s.NbDents) {
                dents = &diam->Fils[k];
                break;
            }
        if (!dents) {
            diam->Fils.resize(diam->Nb + 1);
            NoeudDents n;
            n.NbDents = s.NbDents;
            diam->Fils.append(n);
            dents = &diam->Fils[++diam->Nb];
        }

        // Both lists grow in step with slot 0 unused, so Fz[k] and Vc[k] belong to the same
        // condition.
        dents->Fz.resize(dents->Nb + 1);
        dents->Vc.resize(dents->Nb + 1);
        dents->Fz.append(s.Fz);
        dents->Vc.append(s.Vc);
        ++dents->Nb;
    }
}

void Calculer_Moyennes()
{
    BaseMatiere& base = DataBaseMat();
    for (int m = 1; m <= base.NbArbre && m < base.Arbre.size(); ++m) {
        NoeudMatiere& mat = base.Arbre[m];
        // The sums returned for each operation are dropped here: the material node itself gets no
        // mean.
        for (int k = 1; k <= mat.Nb && k < mat.Fils.size(); ++k)
            moyennesOperation(mat.Fils[k]);
    }
}

QString Texte_Rapport_Scan(const RapportScan& r)
{
    return Ressource::Lire_Texte(12203) + kCrLf + ligneCompte(r.NouvellesMatieresUsinees, 12204) + kCrLf +
           ligneCompte(r.NouvellesMatieresOutil, 12205) + kCrLf + ligneCompte(r.NouvellesUtilisations, 12213) +
           kCrLf + ligneCompte(r.NouvellesOperations, 12214) + kCrLf + ligneCompte(r.Analyses, 12206);
}

QString Texte_Rapport_Modification(const RapportModification& r)
{
    return Ressource::Lire_Texte(12200) + kCrLf + ligneCompte(r.MatiereOutil, 12201) + kCrLf +
           ligneCompte(r.MatiereUsinee, 12202) + kCrLf + ligneCompte(r.Utilisation, 12211) + kCrLf +
           ligneCompte(r.Operation, 12212);
}

QString Texte_Rapport_Basculer(int nombre)
{
    return Ressource::Lire_Texte(12222) + QLatin1Char(' ') + QString::number(nombre) + Ressource::Lire_Texte(12223);
}

RapportScan Scanner_Conditions()
{
    // Has to come first: a load clears the dictionary and would take away the names that the
    // collection adds.
    Charger_Base_Matiere_Si_Besoin();
    RapportScan rapport;
    Collecter_Conditions(true, true, rapport);
    try {
        Construire_Arbre_Statistiques();
        Calculer_Moyennes();
    } catch (const std::exception&) {
        // The report shows the counts collected so far; the averages may be
        // incomplete.
    }
    ui::msgBox(Texte_Rapport_Scan(rapport), ui::Buttons::Ok);
    return rapport;
}

RapportScan Indexer_Conditions(int outils, int assemblages)
{
    Charger_Base_Matiere_Si_Besoin();
    RapportScan rapport;
    // Any non-zero value switches a source on. Unlike Scanner_Conditions(), this computes no
    // averages and shows nothing; a failure in the tree below still returns the counts.
    Collecter_Conditions(outils != 0, assemblages != 0, rapport);
    try {
        Construire_Arbre_Statistiques();
    } catch (const std::exception&) {
    }
    return rapport;
}

RapportModification Traduire_Conditions()
{
    Charger_Base_Matiere_Si_Besoin();
    RapportModification r;
    visiterJeux(Librairie(), true, true, false, [&](CutParam& p, const Cutter&) {
        // Blanks are removed for the search only; without a match the set keeps its text. The two
        // material counters rise on each match, even when the name was already there, whereas the
        // operation and usage look-ups return "" in that case.
        QString nom = Matiere_Outil_Depuis_Traduction(sansBlancs(p.ToolMat));
        if (!nom.isEmpty()) {
            p.ToolMat = nom;
            ++r.MatiereOutil;
        }
        nom = Matiere_Usinee_Depuis_Traduction(sansBlancs(p.WorkMat));
        if (!nom.isEmpty()) {
            p.WorkMat = nom;
            ++r.MatiereUsinee;
        }
        nom = Operation_Depuis_Traduction(sansBlancs(p.TypeOfApplication));
        if (!nom.isEmpty()) {
            p.TypeOfApplication = nom;
            ++r.Operation;
        }
        nom = Utilisation_Depuis_Traduction(sansBlancs(p.WorkGroup));
        if (!nom.isEmpty()) {
            p.WorkGroup = nom;
            ++r.Utilisation;
        }
    });
    ui::msgBox(Texte_Rapport_Modification(r), ui::Buttons::Ok);
    return r;
}

RapportModification Valider_Conditions()
{
    Charger_Base_Matiere_Si_Besoin();
    const Settings& reglages = settings();
    RapportModification r;
    visiterJeux(Librairie(), true, true, false, [&](CutParam& p, const Cutter&) {
        // The operation is filled in first because TypeOfUse is derived from it in the next step.
        if (p.TypeOfApplication.isEmpty()) {
            p.TypeOfApplication = reglages.Methode_Utilisation_Defaut;
            ++r.MatiereOutil;
        }
        // An operation the dictionary does not know gives -1, which replaces whatever TypeOfUse
        // held.
        const int usage = Usage_Operation(sansBlancs(p.TypeOfApplication));
        if (p.TypeOfUse != usage) {
            p.TypeOfUse = usage;
            ++r.Operation;
        }
        // Only a truly empty text takes the default; one made of blanks stays.
        if (p.ToolMat.isEmpty()) {
            p.ToolMat = reglages.Matiere_Outil_Defaut;
            ++r.MatiereOutil;
        }
        if (p.WorkMat.isEmpty()) {
            p.WorkMat = reglages.Matiere_Coupe_Defaut;
            ++r.MatiereUsinee;
        }
        if (p.WorkGroup.isEmpty()) {
            p.WorkGroup = reglages.Groupe_Utilisation_Defaut;
            ++r.Utilisation;
        }
    });
    ui::msgBox(Texte_Rapport_Modification(r), ui::Buttons::Ok);
    return r;
}

int Basculer_Conditions_Outil()
{
    ToolListe& lib = Librairie();
    int nombre = 0;
    const int nbAssm = std::min(lib.NB_Assm, lib.Tools.count());
    for (int i = 1; i <= nbAssm; ++i) {
        Tool& t = lib.Tools[i];
        if (!lib.Cutters.valid(t.CutterIndex))
            continue;
        // A copy: the assembly's list grows while the cutter's is read.
        const Cutter& c = lib.Cutters[t.CutterIndex];
        const int n = nombreJeux(c.NbCutPara, c.Param);
        for (int k = 1; k <= n; ++k) {
            const CutParam jeu = c.Param[k];
            bool present = false;
            // Counted again for each set, so those just appended are included and a set that the
            // cutter holds twice is copied once.
            const int na = nombreJeux(t.NbCutPara, t.Param);
            for (int j = 1; j <= na && !present; ++j) {
                const CutParam& a = t.Param[j];
                // Four names identify a set, with case and blanks counting. A set that differs
                // only in Vc or Fz is present already, and the assembly keeps its own values.
                present = a.WorkMat == jeu.WorkMat && a.WorkGroup == jeu.WorkGroup && a.ToolMat == jeu.ToolMat &&
                          a.TypeOfApplication == jeu.TypeOfApplication;
            }
            if (present)
                continue;
            t.Param.append(jeu);
            t.NbCutPara = t.Param.count();
            ++nombre;
        }
    }
    ui::msgBox(Texte_Rapport_Basculer(nombre), ui::Buttons::Ok, ui::Icon::Information);
    return nombre;
}

} // namespace Module_Gestion_Parametres
