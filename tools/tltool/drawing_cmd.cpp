// tltool read dxf FILE
//   loads a DXF drawing into the profile editor's model and prints its
//   layers, drawings and entities (then the library dump, empty).

#include "tltool.h"

#include "profile_editor/moddrafting.h"

namespace {

int ReadDxf(const QString& file)
{
    modDrafting::reset();
    auto& e = modDrafting::editor();
    e.DTol = 0.1;
    const bool ok = modDrafting::ReadDXF({}, modDrafting::Drawings(), modDrafting::DraftLayers(), file);
    tltool::out() << modDrafting::DumpModel(modDrafting::Drawings(), modDrafting::DraftLayers());
    return ok ? 0 : -1;
}

tltool::Reader dxfReader("dxf", ReadDxf);

} // namespace
