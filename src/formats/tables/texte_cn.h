#pragma once
// What the controllers' NC program writers share. Texts placed in an NC
// program (tool names in calls and comments): a double quote would end a
// quoted name early and a control character (a line end above all) would
// start a new block, so neither may reach the program.

#include <QString>
#include <QStringList>

struct ToolListe;
struct Tset;

namespace TexteCN {

// The text without double quotes and control characters; *change (when
// given) tells whether anything was taken out.
QString Nettoie_Texte_CN(const QString& texte, bool* change = nullptr);

// Whether a measuring program measures a pocket of this property: "F" never,
// "S", "M" and "SM"/"MS" as the measuring settings allow, any other always.
bool Poche_A_Mesurer(const QString& propriete);

// Why a measuring program left a linked pocket out: the call it would need
// (by number, by name or by ident, after the magazine's address mode) has
// nothing to name the tool with. Without a call the cycle would measure, and
// correct, whatever tool the spindle holds; called by its position instead of
// a number, whatever tool holds that number.
enum class SansAppel { Numero, Nom, Ident };

// The name a pocket is told by: its name, else its ident, else the Ident of
// the element it is linked to.
QString Nom_Poche(const ToolListe& lib, const Tset& poche);

// The pockets the last measuring program left out for that reason, each
// "pocket N (name)"; emptied when a measuring program starts.
QStringList& Poches_Sans_Appel(SansAppel raison);
// Notes pocket `index` (told by `nom`) as left out.
void Noter_Poche_Sans_Appel(SansAppel raison, int index, const QString& nom);
// Every list emptied.
void Effacer_Poches_Sans_Appel();
// The lines the program's box adds for them, reason by reason ("" when none).
QString Texte_Poches_Sans_Appel();

// The pockets left out for want of a tool number (called by number).
QStringList& Poches_Sans_Numero();
void Noter_Poche_Sans_Numero(int index, const QString& nom);
QString Texte_Poches_Sans_Numero();

} // namespace TexteCN
