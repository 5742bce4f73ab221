#pragma once
// Turning tools: what the turning dialog's fields write into the edited
// tool, without widgets. The dialog keeps the edited cutter's index and its
// UID (or Ident when it has no UID): once a deletion or a paste renumbers the
// cutters so that the index names another tool, nothing is edited.

#include "model/toolliste.h"

#include <QString>

namespace Tournage_Edition {

// The edited cutter: index in Cutters plus the identity it had when chosen.
struct OutilEdite {
    int index = 0;
    QString identite;
};
// The identity kept for a cutter: its UID, else its Ident.
QString Identite(const Cutter& outil);
OutilEdite Choisir(const ToolListe& lib, int index);
// The cutter to edit, or nullptr when the index is 0, out of range or now
// names another tool.
Cutter* Outil(ToolListe& lib, const OutilEdite& e);

// True for an inch tool ("in" in any case).
bool EnPouces(const Cutter& outil);
// A typed length: the leading number of the text, in millimetres (× 25.4 for
// an inch tool).
float Lire_Longueur(const Cutter& outil, const QString& texte);
// A stored length as the dialog shows it (÷ 25.4 for an inch tool).
QString Afficher_Longueur(const Cutter& outil, double mm);
// The first insert, created blank (NbInsert = 1) when the tool has none.
Insert& Premiere_Plaquette(Cutter& outil);
// 90 − (lead angle + relief angle).
float Angle_Resultant(const LatheHolder& h);
// The style letter and the lead angle it implies.
void Choisir_Style(Cutter& outil, const QString& style);
// Dimension L is also the tool's overall length.
void Choisir_Longueur_L(Cutter& outil, float mm);
// The upper coupling takes the plug of that name (an empty or unknown name
// empties its name and kind).
void Choisir_Connexion(Cutter& outil, const QString& nom);

} // namespace Tournage_Edition
