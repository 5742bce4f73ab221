#pragma once
// The cone (coupling part) of a component's profile: rebuilt from the
// connection outlines, or marked again from the component's gauge length.
// Used by the element pop-up menu, the assembly commands and the VERICUT
// reader.

struct Holder;

namespace Fonction_Gestion_Bibliotheque {

// Replaces the cone part of the component's profile by the cone points of the
// connection outline named by its upper coupling: the profile is cut after its
// first point marked "C" (kept), a last point on the axis is dropped, and the
// outline's points marked "C" are appended raised by the height of the new
// last point. A connection the outline table does not hold leaves the profile
// as it was and, unless flag is -1, says so in a message box (text 1440 and
// the name). A profile without points is reported in the error box and left
// as it was.
void Add_Replace_Cone(Holder& composant, int flag);

// Marks "C" every profile point higher than the gauge length + 0.05 (single
// precision); the others lose their mark.
void Marque_Points_Cone(Holder& composant);

// Installs Add_Replace_Cone as the assembly commands' cone hook.
void Installer_Crochet_Cone();

} // namespace Fonction_Gestion_Bibliotheque
