// tltool read dxf FILE
//   loads a DXF drawing into the profile editor's model and prints its
//   layers, drawings and entities (then the library dump, empty).
// tltool read geo FILE
//   the same for a .geo drawing file, with its zoom box.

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

namespace {

// tltool read geo FILE: the same dump for a .geo drawing file.
int ReadGeoFile(const QString& file)
{
    modDrafting::reset();
    DraftLine box;
    const bool ok = modDrafting::ReadGeo(box, modDrafting::Drawings(), file);
    tltool::out() << modDrafting::DumpModel(modDrafting::Drawings(), modDrafting::DraftLayers());
    tltool::out() << "zoom " << modDrafting::GeoNumber(box.P1.X) << " " << modDrafting::GeoNumber(box.P1.Y) << " "
                  << modDrafting::GeoNumber(box.P2.X) << " " << modDrafting::GeoNumber(box.P2.Y) << "\n";
    return ok ? 0 : -1;
}

tltool::Reader geoReader("geo", ReadGeoFile);

} // namespace
