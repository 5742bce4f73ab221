#pragma once
// Finding an element of the process-wide library by its name (and folder).
// Every comparison is exact and case-sensitive.

#include <QString>

namespace Fonction_Recherche {

// Index in Cutters of the first cutter (private copies included) whose Ident
// equals the name and, when the folder is not empty, whose OrigineFolder
// equals it; an empty folder receives the found cutter's folder. When none is
// found and the setting RechercheTset is on, a second pass compares only the
// last levels of the folders (text after the last "/") and writes the found
// cutter's folder into the argument. 0 when none.
int Trouve_Outil(const QString& name, QString& folder);
// The same over the assemblies by Ident; 0 at once for an empty name.
int Trouve_Assemblage(const QString& name, QString& folder);
// The first assembly whose IDN equals the ident (folder as above); on success
// the name receives its Ident. 0 at once when the name is empty.
int Trouve_Assemblage_IDN(const QString& idn, QString& name, QString& folder);
// Index in Holders of the first component whose Ident equals the name and,
// when the folder is not empty, whose OrigineFolder equals it. No second pass.
int Trouve_Composant(const QString& name, const QString& folder);
// The same with the second pass switched explicitly instead of by the setting.
int Trouve_Outil(const QString& name, QString& folder, bool rechercheTset);
int Trouve_Assemblage(const QString& name, QString& folder, bool rechercheTset);
int Trouve_Assemblage_IDN(const QString& idn, QString& name, QString& folder, bool rechercheTset);
// 1 when a magazine pocket of the library has this Ident, else 0.
int Existe_Tset_Ident(const QString& ident);

} // namespace Fonction_Recherche
