#pragma once
// The length and radii a magazine pocket hands to a machine. A pocket read
// from a TSet file names its tool and holds no value of its own; a control
// loaded with L 0 and R 0 would run without length or radius compensation.
// The PowerMill magazine macro, the Heidenhain TOOL.T and the Siemens set-up
// program all take them from here, so that the three files agree.

#include "model/toolliste.h"

#include <QStringList>

namespace model {

// The length a cutter stands out when it stands alone: its out length, else
// (a catalogue cutter that gives none) its overall length; 0 when it has
// neither.
float Longueur_Fraise(const Cutter& c);

// The pocket's length: its setting length, else the length it was given
// (a controller table's L), else its occupant's: a linked assembly's length
// (its stack and out length when it stores none), a linked cutter's setting
// length or out length. 0 when none of them is known.
float Longueur_Poche(const ToolListe& lib, const Tset& poche);

// The cutter a pocket holds (its own, or that of its assembly); nullptr when
// the pocket is linked to nothing valid.
const Cutter* Fraise_Poche(const ToolListe& lib, const Tset& poche);

// The pocket's radius and corner radius: its own when it has a radius,
// else its occupant cutter's half diameter and corner radius (the corner
// radius no larger than the radius). Both 0 when neither is known.
struct RayonsPoche {
    float R = 0;
    float R2 = 0;
};
RayonsPoche Rayons_Poche(const ToolListe& lib, const Tset& poche);

// The pocket as a controller table writes it: its own L, else the length
// above; R and R2 as above (the library's pocket is not changed).
Tset Poche_Mesuree(const ToolListe& lib, const Tset& poche);

// The pockets the last magazine file written had no length for (each
// writer empties the list when it starts): "name (T n)", for its box. The
// control would run such a tool without length compensation.
QStringList& Poches_Sans_Longueur();
// Notes the pocket at `index` when Longueur_Poche knows no length for it.
void Noter_Longueur_Poche(const ToolListe& lib, const Tset& poche, int index);

// Those pockets for a result box: empty when there is none, else two line
// breaks, their count's text and one name a line.
QString Texte_Poches_Sans_Longueur();

} // namespace model
