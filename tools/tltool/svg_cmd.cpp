// tltool read svg FILE
//   reads an SVG outline into the library as a new element (the cutting
//   outlines kept as the setting Lecture_Profil_SVG says) and dumps it.
// tltool read gdml FILE
//   reads the revolved contours of a GDML file into the library as new
//   elements and dumps it.
// tltool read svg-drawing FILE, tltool read hld-drawing FILE
//   reads an SVG outline or a .hld point chain into the editor's drawing
//   and prints the drawing and its box.

#include "tltool.h"

#include "core/settings.h"
#include "profile_editor/lecture_svg.h"
#include "profile_editor/moddrafting.h"

namespace {

int ReadSvg(const QString& file)
{
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_SVG::Lecture_SVG(file, settings().Lecture_Profil_SVG, 0, 0);
    tltool::Boites_Lecture().fin();
    return r;
}

int PrintDrawing(bool ok, const DraftLine& box)
{
    tltool::out() << modDrafting::DumpModel(modDrafting::Drawings(), modDrafting::DraftLayers());
    tltool::out() << "box " << modDrafting::GeoNumber(box.P1.X) << " " << modDrafting::GeoNumber(box.P1.Y) << " "
                  << modDrafting::GeoNumber(box.P2.X) << " " << modDrafting::GeoNumber(box.P2.Y) << "\n";
    return ok ? 0 : -1;
}

int ReadSvgDrawing(const QString& file)
{
    modDrafting::reset();
    DraftLine box;
    const bool ok = LECTURE_SVG::Lecture_SVG_Dessin(file, modDrafting::Drawings(), box);
    return PrintDrawing(ok, box);
}

int ReadHldDrawing(const QString& file)
{
    modDrafting::reset();
    DraftLine box;
    tltool::Boites_Lecture().debut();
    const bool ok = ModuleHLD::Lecture_HLD_Dessin(file, modDrafting::Drawings(), box);
    tltool::Boites_Lecture().fin();
    const int r = PrintDrawing(ok, box);
    tltool::out() << tltool::Boites_Lecture().texte();
    return r;
}

int ReadGdml(const QString& file)
{
    return LECTURE_GDML::Lecture_GDML(file, false, 0);
}

tltool::Reader svgReader("svg", ReadSvg, [] { return tltool::Boites_Lecture().texte(); });
tltool::Reader gdmlReader("gdml", ReadGdml);
tltool::Reader svgDrawingReader("svg-drawing", ReadSvgDrawing);
tltool::Reader hldDrawingReader("hld-drawing", ReadHldDrawing);

} // namespace
