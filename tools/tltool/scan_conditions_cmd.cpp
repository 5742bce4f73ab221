// tltool scan-conditions LIB.xml [DATABASE.mat]: loads a native library, scans
// its cutting-parameter sets against the material dictionary (the program
// folder's, or the one given), prints the scan report, then the statistics
// tree with its averages, one node a line, indented by level.

#include "tltool.h"

#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

namespace {

QString num(float v)
{
    return vb::CStr(v);
}

// An empty name prints as a pair of double quotes, so the label before it is still followed by a
// visible name field.
QString nomOu(const QString& nom)
{
    return nom.isEmpty() ? QStringLiteral("\"\"") : nom;
}

// Returns 2 for a wrong argument count, 1 when the library cannot be read and 0 once the tree is
// printed.
int scanCommand(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2)
        return 2;
    // Both resets must precede the reads: the scan takes no arguments and works on this shared
    // state.
    model::reset();
    resetDataBaseMat();
    const int lu = LECTURE_XML::Lecture_Librairie_XML(args[0], 1, QString());
    auto& o = tltool::out();
    // A result of 1 is refused like the negative ones; 0 or 2 and above go on to the scan.
    if (lu < 0 || lu == 1) {
        tltool::err() << "scan-conditions: cannot read " << args[0] << " (" << lu << ")\n";
        return 1;
    }
    // The given dictionary has to be loaded before the scan that matches against it.
    if (args.size() == 2)
        Module_Gestion_Parametres::Lecture_Base_Matiere(args[1]);

    const Module_Gestion_Parametres::RapportScan r = Module_Gestion_Parametres::Scanner_Conditions();
    o << Module_Gestion_Parametres::Texte_Rapport_Scan(r).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      << "\n";

    BaseMatiere& b = DataBaseMat();
    o << "tree " << b.NbArbre << " materials\n";
    // The tree's levels are numbered from 1, so each loop includes its upper bound.
    for (int m = 1; m <= b.NbArbre; ++m) {
        const NoeudMatiere& mat = b.Arbre[m];
        // Skipped materials leave gaps in the numbering and still count in the header: with three
        // materials and the second empty, it says "tree 3 materials" and only PU_1 and PU_3
        // follow.
        if (mat.Nb == 0)
            continue;
        o << "PU_" << m << " " << nomOu(b.matiereUsinee(mat.IdMatiere).Nom) << "\n";
        for (int i = 1; i <= mat.Nb; ++i) {
            const NoeudStat& op = mat.Fils[i];
            // The label carries the position in the tree, while the name is looked up by the
            // node's Id.
            o << "  PU_" << m << "_" << i << " " << nomOu(b.Operations.at(op.Id).Nom) << " Vc=" << num(op.VcMoyen)
              << " fz=" << num(op.FzMoyen) << "\n";
            for (int t = 1; t <= op.Nb; ++t) {
                const NoeudStat& outil = op.Fils[t];
                o << "    PU_" << m << "_" << i << "_" << t << " " << nomOu(b.matiereOutil(outil.Id).Nom)
                  << " Vc=" << num(outil.VcMoyen) << " fz=" << num(outil.FzMoyen) << "\n";
                for (int d = 1; d <= outil.Nb; ++d) {
                    const NoeudDiametre& diam = outil.FilsDiametre[d];
                    o << "      D=" << num(diam.Diametre) << " Vc=" << num(diam.VcMoyen) << "\n";
                    for (int z = 1; z <= diam.Nb; ++z) {
                        const NoeudDents& dents = diam.Fils[z];
                        // Here Nb is the sample count; on the levels above it bounds the loop over
                        // the children. Z prints the stored NbDents, not the loop index z.
                        o << "        Z=" << dents.NbDents << " samples=" << dents.Nb << " Vc=" << num(dents.VcMoyen)
                          << " fz=" << num(dents.FzMoyen) << "\n";
                    }
                }
            }
        }
    }
    o.flush();
    return 0;
}

const tltool::Command scan("scan-conditions",
                           "scan-conditions LIB.xml [DATABASE.mat]  scan the library's cutting data and print the "
                           "report and the statistics tree",
                           scanCommand);

} // namespace
