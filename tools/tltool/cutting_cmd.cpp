// tltool matdb IN [OUT]: loads a material dictionary (database.mat), prints it
// and, with OUT, writes it back there.
// tltool cutcalc D Z [NAME=VALUE ...] [--drill] [--per-tooth] [--correction]
//   [--feeds-from-feeds] [--no-final]: completes one cutting-parameter set
//   and prints its values.

#include "tltool.h"

#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_gestion_parametres.h"
#include "model/cutter.h"

namespace {

QString num(float v)
{
    return vb::CStr(v);
}

int matdbCommand(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2)
        return 2;
    if (!tltool::inputReadable(args[0]))
        return 1;
    Module_Gestion_Parametres::Lecture_Base_Matiere(args[0]);
    const BaseMatiere& b = DataBaseMat();
    if (b.Groupes.Nb == 0 && b.Operations.Nb == 0 && b.Utilisations.Nb == 0 && b.NbMatiereOutil == 0 &&
        b.NbMatiereUsinee == 0)
        return tltool::notRead(args[0], QStringLiteral("no material dictionary in it"));
    auto& o = tltool::out();
    o << "groups " << b.Groupes.Nb << "\n";
    for (int g = 1; g <= b.Groupes.Nb; ++g) {
        const GroupeMatiere& gr = b.Groupes.at(g);
        for (int c = 1; c <= gr.Nb; ++c)
            o << "  " << g << "." << c << " " << gr.Nom << " / " << gr.Classification[c].Nom << "\n";
    }
    o << "operations " << b.Operations.Nb << "\n";
    for (int i = 1; i <= b.Operations.Nb; ++i) {
        const OperationMatiere& op = b.Operations.at(i);
        o << "  " << i << " " << op.Nom << " roughing=" << op.Ebauche << " type=" << op.TypeOperation << "\n";
    }
    o << "work groups " << b.Utilisations.Nb << "\n";
    for (int i = 1; i <= b.Utilisations.Nb; ++i)
        o << "  " << i << " " << b.Utilisations.at(i).Nom << "\n";
    o << "tool materials " << b.NbMatiereOutil << "\n";
    for (int i = 1; i <= b.NbMatiereOutil; ++i)
        o << "  " << i << " " << b.MatieresOutil[i].Nom << "\n";
    o << "machined materials " << b.NbMatiereUsinee << "\n";
    for (int i = 1; i <= b.NbMatiereUsinee; ++i) {
        const MatiereUsinee& m = b.MatieresUsinees[i];
        o << "  " << i << " " << m.Nom << " group=" << m.IdGroupe << "." << m.IdSousGroupe << " kc=" << num(m.FKc1)
          << "/" << num(m.FKc2) << "/" << num(m.FKc3) << " aliases=" << m.Traduction.mid(1).join(QLatin1Char('|'))
          << "\n";
        for (int p = 1; p <= m.NbPoint; ++p)
            o << "    " << m.Point[p].MatiereOutil << " Vc=" << num(m.Point[p].Vc) << " fz=" << num(m.Point[p].Fz)
              << "\n";
    }
    o.flush();
    if (args.size() == 2)
        return Module_Gestion_Parametres::Ecriture_Base_Matiere(args[1]) ? 0 : 1;
    return 0;
}

const tltool::Command matdb("matdb", "matdb IN [OUT]  load a database.mat, print it, optionally write it to OUT",
                            matdbCommand);

int cutcalcCommand(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    Cutter c;
    c.Diameter = float(vb::Val(args[0]));
    c.EdgeNr = int(vb::Val(args[1]));
    int rapports = -1;
    int finaliser = -1;
    CutParam p;
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--drill")) {
            c.TypeTool = 1;
        } else if (a == QLatin1String("--per-tooth")) {
            c.FzPerTooth = 1;
        } else if (a == QLatin1String("--correction")) {
            settings().CorrectionVcFz = true;
        } else if (a == QLatin1String("--feeds-from-feeds")) {
            rapports = 0;
        } else if (a == QLatin1String("--no-final")) {
            finaliser = 0;
        } else {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return 2;
            const CutParamFile::Field* f = CutParamFile::find(a.left(eq));
            if (!f)
                return 2;
            const QString v = a.mid(eq + 1);
            if (f->text)
                p.*(f->text) = v;
            else if (f->integer)
                p.*(f->integer) = int(vb::Val(v));
            else if (f->single)
                p.*(f->single) = float(vb::Val(v));
            else
                return 2;
        }
    }
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, rapports, finaliser);
    auto& o = tltool::out();
    for (const CutParamFile::Field& f : CutParamFile::declaredOrder()) {
        if (f.text) {
            if (!(p.*(f.text)).isEmpty())
                o << f.name << " " << p.*(f.text) << "\n";
        } else if (f.integer) {
            if (p.*(f.integer) != 0)
                o << f.name << " " << p.*(f.integer) << "\n";
        } else if (f.single) {
            if (p.*(f.single) != 0)
                o << f.name << " " << num(p.*(f.single)) << "\n";
        }
    }
    o.flush();
    return 0;
}

const tltool::Command cutcalc("cutcalc",
                              "cutcalc D Z [FIELD=VALUE ...] [--drill] [--per-tooth] [--correction] "
                              "[--feeds-from-feeds] [--no-final]  complete one cutting-parameter set",
                              cutcalcCommand);

} // namespace
