#pragma once
// What the controllers' NC program writers share. Texts placed in an NC
// program (tool names in calls and comments): a double quote would end a
// quoted name early and a control character (a line end above all) would
// start a new block, so neither may reach the program.

#include <QString>
#include <QStringList>

namespace TexteCN {

// The text without double quotes and control characters; *change (when
// given) tells whether anything was taken out.
QString Nettoie_Texte_CN(const QString& texte, bool* change = nullptr);

// Whether a measuring program measures a pocket of this property: "F" never,
// "S", "M" and "SM"/"MS" as the measuring settings allow, any other always.
bool Poche_A_Mesurer(const QString& propriete);

// The pockets the last measuring program left out because, called by
// number, they have none: called by their position they would call
// whatever tool holds that number. Each "pocket N (name)"; emptied when a
// measuring program starts.
QStringList& Poches_Sans_Numero();
// Notes pocket `index` as left out for want of a number.
void Noter_Poche_Sans_Numero(int index, const QString& nom);
// The lines the program's box adds for them ("" when none).
QString Texte_Poches_Sans_Numero();

} // namespace TexteCN
