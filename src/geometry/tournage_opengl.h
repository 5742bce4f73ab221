#pragma once
// The meshes of a turning tool: the holder (Cutter.SolidShank) from its
// LatheHolder (bar type, ISO style, hand, angles and dimensions) and the
// insert (Cutter.SolidCut) from its first Insert's shape.

#include "model/records.h"

#include <QString>

namespace Tournage_OpenGL {

// Rebuilds the holder mesh (bar type 1 square shank by style, 2 round bar;
// any other type leaves it as it was) and, when the cutter has an insert with
// a shape letter, the insert mesh. A style it does not build leaves the holder
// mesh empty and is reported on the status line. Every coordinate of a holder
// outline is kept within +/-(L + A) (a non-finite one becomes 0), noted once
// on the status line, so the meshes never hold a non-finite value.
void Creer_Maillage_Outil_Tournage(Cutter& cutter);

// The status message for a style the builder does not handle (followed by
// the style letter).
inline const char* const MessageStyleNonTraite =
    "Creation format STL holder tournage non traité dans cette version Tallemo : ";

} // namespace Tournage_OpenGL
