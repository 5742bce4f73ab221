/*
 * Builds a Tool record from a single component or cutter, marks that element AssemblyOnly and adds
 * the record to the library, handing back the new index and the former flag.
 */
#include "model/assemblage_autour_element.h"

#include "core/ressource.h"
#include "model/library.h"

namespace Assemblage {

AssemblageAutourElement Assemblage_Autour_Element(int genre, int index)
{
    ToolListe& lib = model::library();
    AssemblageAutourElement r;
    Tool t;
    if (genre == 1 && lib.Holders.valid(index)) {
        Holder& h = lib.Holders[index];
        t.Ident = Ressource::MyLoadResString(1642);
        t.NbHolder = 1;
        t.HolderList.append(index);
        t.Length = h.Length;
        t.LengthToolHolder = h.Length;
        t.OrigineFolder = h.OrigineFolder;
        // The old flag is read before it is overwritten, because the caller needs it to undo the
        // creation.
        r.ancienAssemblyOnly = h.AssemblyOnly;
        h.AssemblyOnly = 1;
    } else if (genre == 2 && lib.Cutters.valid(index)) {
        Cutter& c = lib.Cutters[index];
        t.CutterIndex = index;
        t.NumType = c.NumType;
        t.Ident = c.Ident;
        t.Length = c.Length;
        t.LengthOutPut = c.Length;
        t.OrigineFolder = c.OrigineFolder;
        r.ancienAssemblyOnly = c.AssemblyOnly;
        c.AssemblyOnly = 1;
    } else {
        // Nothing has been touched yet, so both fields stay 0.
        return r;
    }
    r.assemblage = lib.addTool(t);
    return r;
}

} // namespace Assemblage
