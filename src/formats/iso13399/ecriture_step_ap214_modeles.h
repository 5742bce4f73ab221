#pragma once
// The fixed lines of the AP214 model file, as data. Each line is written as
// it stands with its slots filled: "{n+k}" is the identifier n + k of the
// operation writing it, any other "{name}" a value the operation gives
// (numbers already formatted). Lines of a variant replace the line of the
// same identifier in the base list.

#include <span>

namespace ECRITURE_STEP_AP214::Modeles {

using Lignes = std::span<const char* const>;

extern const Lignes Entete;      // {description}, {fichier}, {date}, {version}, {schema}
extern const Lignes Contexte;    // {nom}
extern const Lignes Solide;      // {nom}, {faces}, identifiers from n

extern const Lignes Couronne;         // sens 1
extern const Lignes CouronneInterieur; // sens 0: replaces n+4, n+5
extern const Lignes Disque;           // sens 1
extern const Lignes DisqueHaut;       // sens 0: replaces n+15, n+16
extern const Lignes Cylindre;
extern const Lignes Cone;             // A <= 90: replaces lines of Cylindre
extern const Lignes ConeDescendant;   // A > 90: replaces n+47, n+48, n+51
extern const Lignes ConePointe;
extern const Lignes Tore;             // normal faces
extern const Lignes ToreInverse;      // replaces 18 lines of Tore

} // namespace ECRITURE_STEP_AP214::Modeles
