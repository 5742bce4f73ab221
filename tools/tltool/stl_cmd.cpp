// tltool read stl FILE: imports an STL file as a 3D component into the emptied
//   library and dumps it.
// tltool write stl IN.xml OUT: writes the first stand-alone cutter of a native
//   library (else its first stand-alone component, else its first assembly)
//   as an ASCII STL file, its mesh built when it has none.
// tltool export-stl IN.xml IDENT OUT: the same for the element named IDENT
//   (a cutter, else a component, else an assembly).

#include "tltool.h"

#include "geometry/export_stl.h"
#include "geometry/import_stl.h"
#include "model/library.h"

namespace {

int readStl(const QString& file)
{
    tltool::startLibrary();
    const int avant = model::library().NB_Comp;
    Import_STL::Import_Composant_STL(file);
    return model::library().NB_Comp > avant ? 0 : 1;
}

void selectNothing(ToolListe& lib)
{
    lib.Sel_Tool = lib.Sel_Comp = lib.Sel_Assm = lib.Sel_Tset = 0;
}

int exportSelection(const QString& out)
{
    const bool ok = Export_STL::Export_Selection_STL(out);
    return ok ? 0 : 1;
}

int writeStl(const QString& out)
{
    ToolListe& lib = model::library();
    selectNothing(lib);
    if (lib.NB_Tool_Ind > 0 && lib.Cutters.valid(lib.Tool_Ind.get(1)))
        lib.Sel_Tool = lib.Tool_Ind[1];
    else if (lib.NB_Comp_Ind > 0 && lib.Holders.valid(lib.Comp_Ind.get(1)))
        lib.Sel_Comp = lib.Comp_Ind[1];
    else if (lib.Tools.valid(1))
        lib.Sel_Assm = 1;
    else {
        tltool::err() << "tltool: the library has no cutter, component or assembly\n";
        return 1;
    }
    return exportSelection(out);
}

int exportStl(const QStringList& a)
{
    if (a.size() != 3) {
        tltool::err() << "usage: tltool export-stl IN.xml IDENT OUT\n";
        return 2;
    }
    const tltool::ReaderFn* native = tltool::reader(QStringLiteral("native"));
    if (!native)
        return 2;
    const int code = (*native)(a[0]);
    if (code < 0) {
        tltool::err() << "tltool: " << a[0] << " was not read (result " << code << ")\n";
        return 1;
    }
    ToolListe& lib = model::library();
    selectNothing(lib);
    const QString& ident = a[1];
    for (int i = 1; i <= lib.Cutters.count() && !lib.Sel_Tool; ++i)
        if (lib.Cutters[i].Ident == ident)
            lib.Sel_Tool = i;
    for (int i = 1; i <= lib.Holders.count() && !lib.Sel_Tool && !lib.Sel_Comp; ++i)
        if (lib.Holders[i].Ident == ident)
            lib.Sel_Comp = i;
    for (int i = 1; i <= lib.Tools.count() && !lib.Sel_Tool && !lib.Sel_Comp && !lib.Sel_Assm; ++i)
        if (lib.Tools[i].Ident == ident)
            lib.Sel_Assm = i;
    if (!lib.Sel_Tool && !lib.Sel_Comp && !lib.Sel_Assm) {
        tltool::err() << "tltool: no element named '" << ident << "'\n";
        return 1;
    }
    const int r = exportSelection(a[2]);
    tltool::out() << "result " << r << "\n";
    return r;
}

const tltool::Reader reader("stl", readStl);
const tltool::Writer writer("stl", writeStl);
const tltool::Command exportCmd("export-stl", "export-stl IN.xml IDENT OUT  write one element's mesh as ASCII STL",
                                exportStl);

} // namespace
