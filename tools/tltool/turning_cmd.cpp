// tltool turning LIB.xml IDENT [--stl OUT]
//   reads a native library (turning tools get their meshes as they are read)
//   and prints, for the cutter named IDENT, the facet counts and extents of
//   its insert mesh (SolidCut) and holder mesh (SolidShank); with --stl, both
//   meshes are written as one ASCII STL file.
// The turning mesh builder is installed into the native reader here, as the
// program does at start-up, so "tltool read native" shows the meshes too.

#include "tltool.h"

#include "core/vb.h"
#include "geometry/export_stl.h"
#include "geometry/tournage_opengl.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

#include <algorithm>
#include <limits>

namespace {

const bool installed = [] {
    LECTURE_XML::Services().Creer_Maillage_Outil_Tournage = Tournage_OpenGL::Creer_Maillage_Outil_Tournage;
    return true;
}();

void printMesh(const char* name, const Solid& s)
{
    QTextStream& o = tltool::out();
    o << name << " facets " << s.NbFacet << " vertices " << s.NbVertex;
    const size_t n = std::min(size_t(std::max(0, s.NbVertex)), s.Vertex.size());
    if (n > 0) {
        Point3D lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max()};
        Point3D hi{-lo.X, -lo.Y, -lo.Z};
        for (size_t i = 0; i < n; ++i) {
            const Point3D& p = s.Vertex[i];
            lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
            hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
        }
        auto f = [](double v) { return vb::Format(v, QStringLiteral("0.000")); };
        o << " x " << f(lo.X) << " " << f(hi.X) << " y " << f(lo.Y) << " " << f(hi.Y) << " z " << f(lo.Z) << " "
          << f(hi.Z);
    }
    o << "\n";
}

int turning(const QStringList& a)
{
    (void)installed;
    QString stl;
    QStringList args = a;
    const qsizetype k = args.indexOf(QStringLiteral("--stl"));
    if (k >= 0) {
        if (k + 1 >= args.size())
            return 2;
        stl = args[k + 1];
        args.remove(k, 2);
    }
    if (args.size() != 2) {
        tltool::err() << "usage: tltool turning LIB.xml IDENT [--stl OUT]\n";
        return 2;
    }
    const tltool::ReaderFn* native = tltool::reader(QStringLiteral("native"));
    if (!native)
        return 2;
    const int code = (*native)(args[0]);
    if (code < 0) {
        tltool::err() << "tltool: " << args[0] << " was not read (result " << code << ")\n";
        return 1;
    }
    ToolListe& lib = model::library();
    int index = 0;
    for (int i = 1; i <= lib.Cutters.count() && !index; ++i)
        if (lib.Cutters[i].Ident == args[1])
            index = i;
    if (!index) {
        tltool::err() << "tltool: no cutter named '" << args[1] << "'\n";
        return 1;
    }
    const Cutter& c = lib.Cutters[index];
    tltool::out() << "TypeTool " << c.TypeTool << " holder type " << c.LatheHolder.Type << " style "
                  << c.LatheHolder.Style << " insert " << c.Insert.get(1).Type << "\n";
    printMesh("insert", c.SolidCut);
    printMesh("holder", c.SolidShank);
    if (!stl.isEmpty()) {
        Solid both;
        Export_STL::Ajouter_Maillage_Solide(both, c.SolidCut);
        Export_STL::Ajouter_Maillage_Solide(both, c.SolidShank);
        const bool ok = Export_STL::SauverSTL(stl, both);
        tltool::out() << "stl " << (ok ? 0 : 1) << "\n";
        if (!ok)
            return 1;
    }
    return 0;
}

const tltool::Command turningCmd("turning", "turning LIB.xml IDENT [--stl OUT]  turning tool meshes of a cutter",
                                 turning);

} // namespace
