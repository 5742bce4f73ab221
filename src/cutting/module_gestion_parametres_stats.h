#pragma once
// Library-wide work on the cutting-parameter sets against the material
// dictionary: the scan (names the dictionary lacks are added, every set is
// reduced to a statistics record, the statistics tree of average Vc and fz is
// built), the search index (the same without averages or report), the
// translation of aliases into dictionary names, the validation (default names
// and each set's use from its operation) and the copy of cutter sets to the
// assemblies that carry the cutter.
//
// Sets are visited in this order: the sets of each cutter 1 .. NB_Tool, then
// the sets of each assembly 1 .. NB_Assm (an assembly's set takes its
// diameter and teeth from the assembly's cutter). The scan and the index
// leave out cutters that exist only inside an assembly: those contribute
// through the assembly's own sets.

#include <QString>

#include "cutting/basematiere.h"
#include "model/vbarray.h"

// One set reduced to what the statistics need. Positions are 1-based
// positions in the dictionary as it was when the record was made.
struct StatCondition {
    int IdMatiere = 0;
    int IdMatiereOutil = 0;
    int IdOperation = 0;
    float Diametre = 0;
    int NbDents = 0;
    float Fz = 0;
    float Vc = 0;
};

// The statistics records of the last scan or search index.
VBArray<StatCondition>& StatConditions();
inline int NbStatCondition() { return StatConditions().count(); }
void resetStatConditions();

namespace Module_Gestion_Parametres {

// What the scan counted.
struct RapportScan {
    int NouvellesMatieresUsinees = 0;
    int NouvellesMatieresOutil = 0;
    int NouvellesUtilisations = 0;
    int NouvellesOperations = 0;
    int Analyses = 0; // statistics records made
};

// The four counts of the translation and of the validation, in the order the
// report shows them.
struct RapportModification {
    int MatiereOutil = 0;
    int MatiereUsinee = 0;
    int Utilisation = 0;
    int Operation = 0;
};

// Scan of the whole library: collection, tree, averages; shows the six-line
// report (OK only) and returns its counts. A failure while building the tree
// or the averages stops that work; the report still shows what was counted.
RapportScan Scanner_Conditions();
// The search index: collection and tree without averages, restricted to the
// listed cutters (outils non-zero) and/or the assemblies (assemblages
// non-zero). No report; the counts are returned for callers that want them.
RapportScan Indexer_Conditions(int outils, int assemblages);
// Aliases in the sets replaced by the dictionary's names; shows the report.
RapportModification Traduire_Conditions();
// Default names for empty ones and TypeOfUse from the operation; shows the report.
RapportModification Valider_Conditions();
// Each cutter set that the assembly lacks (same four key names, exact) is
// appended to the assembly; shows the count and returns it.
int Basculer_Conditions_Outil();

// The texts of the reports (lines separated by CR LF).
QString Texte_Rapport_Scan(const RapportScan& r);
QString Texte_Rapport_Modification(const RapportModification& r);
QString Texte_Rapport_Basculer(int nombre);

// The steps of the scan, for callers that need one of them alone.
// Collection: StatConditions rebuilt from the visited sets, unknown names
// added to the dictionary and counted in `rapport`.
void Collecter_Conditions(bool outils, bool assemblages, RapportScan& rapport);
// The statistics tree rebuilt from StatConditions (one material node per
// machined material, in dictionary order). Throws vb::RuntimeError on a
// record that names no material node.
void Construire_Arbre_Statistiques();
// The averages of every node of the tree (positive samples only).
void Calculer_Moyennes();

} // namespace Module_Gestion_Parametres
