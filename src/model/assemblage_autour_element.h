#pragma once
// A new assembly built around one library element, for the user to complete
// in the assembly pane: a component alone in its stack, or a cutter without
// components. The assembly goes into the element's own folder. The library is
// not marked modified: the pane keeps such an assembly provisional until the
// user changes it, and removes it when closed before that.

namespace Assemblage {

struct AssemblageAutourElement {
    int assemblage = 0;         // index in Tools, 0 when nothing was made
    int ancienAssemblyOnly = 0; // the element's AssemblyOnly before
};

// Kind 1: the component at `index` in Holders; kind 2: the cutter at `index`
// in Cutters. The element's AssemblyOnly becomes 1. An index that names no
// element, or another kind, makes nothing.
AssemblageAutourElement Assemblage_Autour_Element(int genre, int index);

} // namespace Assemblage
