#pragma once
// Opening an assembly in the assembly pane: the pane takes the detail tree's
// place and the library tree shows what can extend the assembly. Used by the
// new-assembly command, the double click on an assembly and the pane itself.

class TALLEMO_FRM;

namespace VoletAssemblage {

// The detail tree is hidden, the assembly tree and its close button shown;
// assembly a becomes the edited one (IdAssemblageEdite, no insertion
// position marked), fills the assembly tree, and the library tree is filtered
// to the elements that fit it.
void Ouvrir_Volet_Assemblage(TALLEMO_FRM& f, int a);

} // namespace VoletAssemblage
