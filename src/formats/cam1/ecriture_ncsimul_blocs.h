#pragma once
// The lines of an NCSIMUL tool library that the writer gives, as data. Each
// section is a template: a "{name}" in a line (one at most) is a text the
// writer puts there (a whole line for "{section}"), and a line "@name"
// stands for the fixed block of that name (general, optimisation,
// correction, placement). ecriture_ncsimul.cpp fills them.

#include <span>

namespace ECRITURE_NCSIMUL_LIB::Blocs {

using Lignes = std::span<const char* const>;

// The file's opening: title, version and general settings.
Lignes Entete();
// General elements: {L} the gauge length; for an assembly {assemblage}
// {outil} {porte} {remarque} its names, first component and remark.
Lignes General_Outil();
Lignes General_Assemblage();
// A tool section: {section} {numero} {ident} {rampe} {longueur} {rayon}
// {rb} {queue} {pointe}.
Lignes Outil();
// Attachment sections, of a cutter's body and of a component: {nom} the
// IGES file of their geometry.
Lignes Attachement_Outil();
Lignes Attachement_Composant();
// An extension section: {longueur} {rayon1} {rayon2} {long1}.
Lignes Rallonge();

// The fixed blocks a template names by "@name"; empty for another name.
Lignes Bloc(const char* nom);

} // namespace ECRITURE_NCSIMUL_LIB::Blocs
