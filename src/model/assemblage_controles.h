#pragma once
// Checks and listings of the whole library: each shows in the tree only the
// elements that answer its question, some write a diagnostic into the
// elements they show (Error_Msg), and each ends with its counts.

#include <QList>
#include <QString>

namespace Assemblage {

// The search dialog. typeFlags is indexed by tool type code (1..38) and
// classFlags by component class (1..6); a short list reads as unset flags.
int RechercheComposant(const QString& nom, const QString& reference, float diamMin, float diamMax,
                       int modeDiametre, const QList<bool>& typeFlags, int filtreType,
                       const QList<bool>& classFlags, int filtreClasse, bool nomComplet, bool assemblages,
                       const QString& nomHaut, const QString& nomBas, float serrageMin, float serrageMax);

// Mode 0 lists everything; 1 the components (and their assemblies) named and
// typed like component n; 2 the same for cutter n.
int ListerComposant(int n, int mode);
// Mode 1 components, 2 cutters, 3 assemblies equivalent to element n.
int ListerComposantEquivalent(int n, int mode);
int FiltreAssmName(const QString& nom);

void ListerElementInvalide();
void ListerConnexionInvalide();
void RemplacerConnexionInvalide();
void ListerElementDouble();
void ListerAseemblageAvecComposantSpecific();
void ListerElementMessageErreur();

} // namespace Assemblage
