// tltool read gxml FILE: reads a gamme file and prints a stable dump of the
// gamme and the reader's code.
// tltool copy gxml IN OUT: reads a gamme file, draws it into the editor's
// grid and header as the gamme window does, and writes it from there.

#include "tltool.h"

#include "core/vb.h"
#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/gestgammes.h"
#include "gammes/grillegamme.h"

namespace {

using namespace GestGammes;

// An invalid date, such as a null one, prints as "-", so the dates line keeps both its places.
QString date(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}

// Line breaks and tabs shown as escapes, so one field stays on one line.
QString t(const QString& s)
{
    QString r = s;
    // Backslashes are doubled first: done last, this would also double those the other
    // replacements add. A line feed becomes the two characters \n, while a backslash followed by n
    // in the text becomes \\n, so the two stay distinct.
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    r.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    r.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return r;
}

QString n(float v)
{
    return Texte_Decimal(v);
}

// Prints the header fields, then each phase followed by its operations. Text goes through t and
// measures through n, while identifiers, counts, status and color are written as they are.
void dump(const Gamme& g)
{
    auto& o = tltool::out();
    o << "version " << t(g.Version) << "\n";
    o << "part " << t(g.Part) << "\n";
    o << "customer " << t(g.Customer) << "\n";
    o << "job " << t(g.JobId) << "\n";
    o << "typology " << t(g.Typologie) << "\n";
    o << "material " << t(g.Material) << " / " << t(g.MaterialState) << " / " << t(g.Hardness) << "\n";
    o << "block " << n(g.BlockX) << " " << n(g.BlockY) << " " << n(g.BlockZ) << " depth " << n(g.MaxiDepth)
      << " radius " << n(g.MinimalRadius) << "\n";
    o << "dates " << date(g.CreationDate) << " " << date(g.ModificationDate) << "\n";
    o << "programmer " << t(g.Programmer) << "\n";
    o << "comment " << t(g.Comment) << "\n";
    o << "image " << t(g.Image) << "\n";
    o << "cad " << t(g.CADPart) << "\n";
    o << "stock " << t(g.BlockPart) << "\n";
    o << "project " << t(g.CAMProject) << "\n";
    o << "template " << t(g.Template) << "\n";
    o << "phases " << g.NbPhase << "\n";
    // Phases and operations are numbered from 1, and the stored counts set the bounds, not the
    // array sizes. With NbPhase 0 the dump ends at "phases 0".
    for (int p = 1; p <= g.NbPhase; ++p) {
        const Phase& ph = g.Phases[p];
        o << "phase " << p << " id=" << ph.Id << " name=" << t(ph.Name) << " machine=" << t(ph.Machine)
          << " operations=" << ph.NbOperation << "\n";
        for (int i = 1; i <= ph.NbOperation; ++i) {
            const OperationGamme& op = ph.Operations[i];
            o << "  op " << op.Id << " name=" << t(op.Name) << " strategy=" << t(op.Strategy)
              << " cam=" << t(op.CamFunction) << " sub=" << t(op.SubFunctionCAM) << "/" << op.IdSubFunctionCAM << "/"
              << op.IDSubStratFunctionCAM << " status=" << op.Status << "\n";
            o << "     tool=" << t(op.Tool) << " path=" << t(op.FullPathTool) << " geometry=" << t(op.Geometry)
              << " D=" << n(op.Diameter) << " R=" << n(op.CornerRadius) << " z=" << n(op.Teeth)
              << " serial=" << t(op.Serial) << "\n";
            o << "     tol=" << n(op.Tol) << " thickness=" << n(op.Thickness) << " ap=" << n(op.Ap)
              << " ae=" << n(op.Ae) << " Vc=" << n(op.Vc) << " fz=" << n(op.fz) << " N=" << n(op.N)
              << " Vf=" << n(op.Vf) << " Vp=" << n(op.Vp) << "\n";
            o << "     output=" << n(op.OutputLength) << " cut=" << n(op.CutLength)
              << " times=" << n(op.CuttingTime) << "/" << n(op.TotalTime) << " coolant=" << t(op.Lubrification)
              << " color=" << op.Color << " layer=" << t(op.Layer) << "\n";
            o << "     boundary=" << t(op.Boundary) << " type=" << t(op.BoundaryType)
              << " material=" << t(op.MatiereOp) << " group=" << t(op.GroupeOp) << " comment=" << t(op.Comment)
              << "\n";
        }
    }
}

// Prints the gamme; the library dump and the code follow from "read".
int readGxml(const QString& file)
{
    Charger_Configuration(Fichier_Configuration());
    // This is a reference to the shared current gamme, so the read fills it in place and dump
    // prints that same object.
    Gamme& g = GammeCourante();
    const int code = Lecture_Gamme(file, g, 0, 0);
    // The dump runs whatever the code is, so after a failed read it shows what the gamme then
    // holds.
    dump(g);
    return code;
}

const tltool::Reader reader("gxml", readGxml);

// Returns 2 for wrong arguments, 1 when the read, the drawing or the writing fails, and 0 once OUT
// is written. args[0] is the format word, so IN is args[1] and OUT is args[2].
int copyCommand(const QStringList& args)
{
    if (args.size() != 3 || args[0] != QLatin1String("gxml"))
        return 2;
    Charger_Configuration(Fichier_Configuration());
    Gamme& g = GammeCourante();
    const int code = Lecture_Gamme(args[1], g, 0, 0);
    // Printed before the test, so a failed read still shows its code.
    tltool::out() << "read " << code << "\n";
    if (code != 0)
        return 1;
    // The writer is handed only this grid and header, not the gamme, so both must be filled before
    // Ecriture_Gamme is called.
    GrilleGamme grille;
    EnteteGamme entete;
    // A runtime error in either step prints its description and returns before the writer is
    // called, so a half-filled grid is not written.
    try {
        Dessiner_Grille(grille, g, g.Material);
        Remplir_Entete(entete, g);
    } catch (const vb::RuntimeError& e) {
        tltool::err() << "tltool: " << e.description() << "\n";
        return 1;
    }
    const int ecrit = ECRITURE_XML_TALLEMO::Ecriture_Gamme(args[2], entete, grille);
    tltool::out() << "result " << ecrit << "\n";
    return ecrit == 0 ? 0 : 1;
}

const tltool::Command copy("copy", "copy gxml IN OUT      read a gamme file, draw it into the editor's grid, write it",
                           copyCommand);

} // namespace
