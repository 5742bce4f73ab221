// tltool write iges IN OUT [--element IDENT] [--3d] [--cone]
//   IN a native library: writes the body contour of the cutter (its cutting
//   contour when it has no body contour; else the contour of the component)
//   named IDENT, or of the first element, as an
//   IGES profile, in 3D with --3d, stopping at the coupling cone with --cone.
//   IN a .dxf or .geo drawing: writes its model space as an IGES drawing.

#include "tltool.h"

#include "model/library.h"
#include "profile_editor/ecriture_iges.h"
#include "profile_editor/moddrafting.h"

namespace {

// A drawing with no entity in its model space nor in any block.
bool dessinVide(const Drawings_t& dessins)
{
    for (const Drawing& d : dessins)
        if (!d.Points.empty() || !d.Lines.empty() || !d.Arcs.empty() || !d.Ellipses.empty() || !d.Splines.empty() ||
            !d.PolyLines.empty() || !d.Texts.empty() || !d.Inserts.empty() || !d.Faces.empty())
            return false;
    return true;
}

int WriteIges(const QStringList& a)
{
    if (a.size() < 2) {
        tltool::err() << "usage: tltool write iges IN OUT [--element IDENT] [--3d] [--cone]\n";
        return 2;
    }
    const QString in = a[0], out = a[1];
    QString ident;
    bool threeD = false, cone = false;
    for (int i = 2; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--element") && i + 1 < a.size())
            ident = a[++i];
        else if (a[i] == QLatin1String("--3d"))
            threeD = true;
        else if (a[i] == QLatin1String("--cone"))
            cone = true;
        else {
            tltool::err() << "tltool: unknown option " << a[i] << "\n";
            return 2;
        }
    }
    if (!tltool::inputReadable(in))
        return 1;
    const QString lower = in.toLower();
    if (lower.endsWith(QLatin1String(".dxf")) || lower.endsWith(QLatin1String(".geo"))) {
        modDrafting::reset();
        modDrafting::editor().FichierDXF = in;
        bool read;
        if (lower.endsWith(QLatin1String(".dxf"))) {
            read = modDrafting::ReadDXF({}, modDrafting::Drawings(), modDrafting::DraftLayers(), in);
        } else {
            DraftLine box;
            read = modDrafting::ReadGeo(box, modDrafting::Drawings(), in);
        }
        if (!read)
            return tltool::notRead(in);
        if (dessinVide(modDrafting::Drawings()))
            return tltool::notRead(in, QStringLiteral("no drawing in it"));
        const bool ok = SaveIgesGeo::SaveIgesDrawing(modDrafting::Drawings(), out, true);
        tltool::out() << "result " << (ok ? 1 : 0) << "\n";
        return ok ? 0 : 1;
    }
    const tltool::ReaderFn* native = tltool::reader("native");
    if (!native || (*native)(in) < 0) {
        tltool::err() << "tltool: " << in << " was not read\n";
        return 1;
    }
    const ToolListe& lib = Librairie();
    const VBArray<ProfilPoint>* profile = nullptr;
    int count = 0;
    for (int i = 1; i <= lib.Cutters.count() && !profile; ++i)
        if (ident.isEmpty() || lib.Cutters[i].Ident == ident) {
            // The body contour, else the cutting contour.
            const Cutter& c = lib.Cutters[i];
            const bool body = c.NbProfil > 0 || c.NbProfilFF == 0;
            profile = body ? &c.Profil : &c.ProfilFF;
            count = body ? c.NbProfil : c.NbProfilFF;
        }
    for (int i = 1; i <= lib.Holders.count() && !profile; ++i)
        if (ident.isEmpty() || lib.Holders[i].Ident == ident) {
            profile = &lib.Holders[i].Profil;
            count = lib.Holders[i].NbProfil;
        }
    if (!profile) {
        tltool::err() << "tltool: no element " << ident << "\n";
        return 1;
    }
    const int code = SaveIgesTXF::SaveIgesContour(*profile, count, out, threeD ? 2 : 1, cone, {}, {}, {});
    tltool::out() << "result " << code << "\n";
    return code == 1 ? 0 : 1;
}

tltool::Command writeIges("write-iges", "write iges IN OUT [--element IDENT] [--3d] [--cone]", WriteIges);

} // namespace
