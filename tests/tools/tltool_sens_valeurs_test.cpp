// Peer files whose values must land in the field that means the same, read
// by tltool as the Import entries read them: an NX row with a Z offset of 0,
// DIN 4000 shank and corner radius properties and the classes the tables do
// not size, a TOOL.T direction written as a number, a VERICUT model of the
// older binary layout.

#include <gtest/gtest.h>

#include <QStringList>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

// The value of field `cle` of the dump's element named `nom` (its own
// fields only, those indented by two blanks); "(absent)" when no element has
// that name.
QString champ(const QString& dump, const QString& nom, const QString& cle)
{
    QStringList bloc;
    bool trouve = false;
    for (const QString& l : dump.split(QLatin1Char('\n'))) {
        if (!l.startsWith(QLatin1Char(' '))) {
            if (trouve)
                break;
            bloc.clear();
        }
        bloc << l;
        trouve = trouve || l == QStringLiteral("  Ident=") + nom;
    }
    if (!trouve)
        return QStringLiteral("(absent)");
    for (const QString& l : bloc)
        if (l.startsWith(QStringLiteral("  ") + cle + QLatin1Char('=')))
            return l.mid(cle.size() + 3);
    return QStringLiteral("(no field)");
}

struct Attendu {
    const char* nom;
    const char* cle;
    double valeur;
};

void verifier(const QString& dump, std::initializer_list<Attendu> attendus)
{
    for (const Attendu& a : attendus) {
        const QString v = champ(dump, QString::fromUtf8(a.nom), QString::fromLatin1(a.cle));
        bool ok = false;
        const double d = v.toDouble(&ok);
        EXPECT_TRUE(ok && qAbs(d - a.valeur) < 1e-4) << a.nom << " " << a.cle << " = " << v.toStdString();
    }
}

TEST(TltoolSensValeurs, NxDin4000ToolTAndOlderVericutModels)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    {
        SCOPED_TRACE("nx/zoff.dat");
        const auto r = testenv::runTltoolText({"read", "nx", testenv::fixture("nx/zoff.dat")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The Z offset is no length of the cutter: the height is its whole length.
        verifier(r.out, {{"EM12_ZOFF0", "TotalLen", 75},
                         {"EM12_ZOFF90", "TotalLen", 75},
                         {"EM8_ZOFF0_AVANT", "TotalLen", 60}});
    }
    {
        SCOPED_TRACE("din4000/classes_et_rayons.xml");
        const auto r = testenv::runTltoolText({"read", "din4000", testenv::fixture("din4000/classes_et_rayons.xml")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        verifier(r.out, {{"Fraise torique D20 R3,5", "CornerRad", 3.5},
                         {"Fraise torique D20 R3,5", "ShankDiam", 20},
                         {"Fraise D3 queue 6", "Diameter", 3},
                         {"Fraise D3 queue 6", "ShankDiam", 6},
                         {"Fraise boule D10", "CornerRad", 5},
                         {"Taraud M8", "ShankDiam", 6.2}});
        // The cutters left unsized are named in the read's box.
        EXPECT_TRUE(r.out.contains("\n  Fraise a fileter M6 (DIN4000-82) : pas de diamètre (A1, A2 absent)"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\n  Taraud M8 (DIN4000-80) : classe que le programme ne lit pas"))
            << r.out.toStdString();
    }
    {
        SCOPED_TRACE("toolt/direct_numerique.T");
        const auto r = testenv::runTltoolText({"read", "toolt-create", testenv::fixture("toolt/direct_numerique.T")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(champ(r.out, "FRAISE_D10", "RotDir"), "R");
        EXPECT_EQ(champ(r.out, "FRAISE_D12_M4", "RotDir"), "L");
        EXPECT_EQ(champ(r.out, "FORET_D8", "RotDir"), "R");
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(
            "lu : 3 ligne(s) d'outil lue(s), 3 poche(s) dans le magasin, 0 ligne(s) laissée(s) de côté.\n"
            "  3 assemblage(s) créé(s)")))
            << r.out.toStdString();
    }
    {
        SCOPED_TRACE("ply/deux_triangles_v2.ply");
        const auto r = testenv::runTltoolText({"read", "ply", testenv::fixture("ply/deux_triangles_v2.ply")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        verifier(r.out, {{"deux_triangles_v2", "Length", 35.5}});
        EXPECT_TRUE(r.out.contains("    NbFacet=2\n")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("result 1\n")) << r.out.toStdString();
    }
}

} // namespace
