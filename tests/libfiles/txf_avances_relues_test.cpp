// The cutting data a TXF file gives back. The file carries Fz, Vc and the
// feed ratios; the reader works the spindle speed and the feeds out again
// and rounds Vc. Every value that comes back otherwise than the library
// holds it is named by the export, with both values, and only those; a
// drill's feed comes back as it was in every dialect, also an assembly's.

#include "txf_fixture.h"

#include "libfiles/ecriture_tebis_txf.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "support/test_env.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

class TxfAvancesRelues : public TxfFixture, public ::testing::WithParamInterface<float> {};

CutParam jeu(float vc, float fz, int s, int f1)
{
    CutParam p;
    p.ToolMat = QStringLiteral("hss");
    p.WorkMat = QStringLiteral("generic");
    p.Vc = vc;
    p.Fz = fz;
    p.S = s;
    p.F1 = f1;
    p.F3 = f1;
    p.Pc_F3 = 1;
    return p;
}

Cutter outil(int code, const QString& nom, float diametre, int dents, const CutParam& p)
{
    Cutter c;
    c.NumType = code;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(code);
    c.Ident = nom;
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    c.Diameter = diametre;
    c.ShankDiam = diametre;
    c.Length = 50;
    c.CutEdgeLen = 12;
    c.EdgeNr = dents;
    c.NbCutPara = 1;
    c.Param.resize(1);
    c.Param[1] = p;
    return c;
}

// Each set of the library by the name the export gives it: a cutter's, an
// assembly's own, and its cutter's as "assembly (cutter)".
QMap<QString, QList<CutParam>> jeux()
{
    const ToolListe& l = Librairie();
    QMap<QString, QList<CutParam>> r;
    for (int i = 1; i <= l.NB_Tool_Ind; ++i) {
        const Cutter& c = l.Cutters[l.Tool_Ind[i]];
        for (int k = 1; k <= c.NbCutPara; ++k)
            r[c.Ident] << c.Param[k];
    }
    for (const Tool& t : l.Tools) {
        for (int k = 1; k <= t.NbCutPara; ++k)
            r[t.Ident] << t.Param[k];
        const Cutter& c = l.Cutters.get(t.CutterIndex);
        for (int k = 1; k <= c.NbCutPara; ++k)
            r[t.Ident + QStringLiteral(" (") + c.Ident + QLatin1Char(')')] << c.Param[k];
    }
    return r;
}

// "Vc 94.24778 -> 94.2, S 5000 -> 4997": what came back otherwise.
QStringList ecarts(const CutParam& a, const CutParam& b)
{
    QStringList d;
    if (a.Vc != 0 && std::fabs(double(a.Vc) - b.Vc) > 1e-6 * std::max(1.0, std::fabs(double(a.Vc))))
        d << QStringLiteral("Vc %1 -> %2").arg(double(a.Vc), 0, 'g', 7).arg(double(b.Vc), 0, 'g', 7);
    if (a.Fz != 0 && std::fabs(double(a.Fz) - b.Fz) > 1e-6 * std::max(1.0, std::fabs(double(a.Fz))))
        d << QStringLiteral("fz %1 -> %2").arg(double(a.Fz), 0, 'g', 7).arg(double(b.Fz), 0, 'g', 7);
    if (a.S != 0 && a.S != b.S)
        d << QStringLiteral("S %1 -> %2").arg(a.S).arg(b.S);
    for (int n = 1; n <= 6; ++n)
        if (a.Fn(n) != 0 && a.Fn(n) != b.Fn(n))
            d << QStringLiteral("F%1 %2 -> %3").arg(n).arg(a.Fn(n)).arg(b.Fn(n));
    return d;
}

// Two rounds through the file: each time, what the export named is exactly
// what came back otherwise, and a drill's feed per revolution (its F1) is
// never multiplied by its teeth.
TEST_P(TxfAvancesRelues, WhatComesBackOtherwiseIsNamedWithBothValues)
{
    settings().Version_Tebis = GetParam();
    ToolListe& l = Librairie();
    // A counterbore as a saved library holds it: Vc and S agree to the
    // float, its feed per revolution F1 = fz x S.
    l.addListedCutter(outil(21, QStringLiteral("Ø6 counterbore"), 6, 4, jeu(94.24778f, 0.2f, 5000, 1000)));
    l.addListedCutter(outil(2, QStringLiteral("T1"), 10, 2, jeu(157.0796f, 0.1f, 5000, 1000)));
    // A drill of two teeth in an assembly that holds its own set: per
    // revolution, F1 = fz x S.
    const int foret = l.addCutter(outil(7, QStringLiteral("Foret"), 8, 2, jeu(100.531f, 0.2f, 4000, 800)));
    Tool a;
    a.Ident = QStringLiteral("T10");
    a.CutterIndex = foret;
    a.NbCutPara = 1;
    a.Param.resize(1);
    a.Param[1] = jeu(75.39822f, 0.1f, 3000, 300);
    l.Tools.append(a);
    l.NB_Assm = l.Tools.count();

    const QString dir = testenv::freshDir(QStringLiteral("txf_avances_relues"));
    for (int tour = 1; tour <= 2; ++tour) {
        SCOPED_TRACE(tour);
        const QMap<QString, QList<CutParam>> avant = jeux();
        const QString fichier = dir + QStringLiteral("/%1.txf").arg(tour);
        ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
        ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(fichier), 0);
        const QStringList nommes = ECRITURE_TEBIS_TXF::Pertes_Ecriture().relectures;
        model::reset();
        ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(fichier, -1, QString()), 0);
        const QMap<QString, QList<CutParam>> apres = jeux();
        ASSERT_EQ(apres.keys(), avant.keys());
        QStringList attendus;
        for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
            // Held here: a const QMap's [] gives a copy, gone at the end of
            // the statement.
            const QList<CutParam> relus = apres.value(it.key());
            ASSERT_EQ(relus.size(), it.value().size()) << it.key().toStdString();
            for (qsizetype k = 0; k < it.value().size(); ++k) {
                const CutParam& x = it.value()[k];
                const CutParam& y = relus[k];
                const QStringList d = ecarts(x, y);
                if (!d.isEmpty())
                    attendus << it.key() + QStringLiteral(" : ") + d.join(QStringLiteral(", "));
                // The machine's feed: never the teeth's multiple of it.
                EXPECT_LE(std::abs(y.F1 - x.F1), std::max(2, x.F1 / 100)) << it.key().toStdString() << " "
                                                                              << d.join(QStringLiteral(", ")).toStdString();
            }
        }
        std::sort(attendus.begin(), attendus.end());
        QStringList dits = nommes;
        std::sort(dits.begin(), dits.end());
        EXPECT_EQ(dits.join(QLatin1Char('\n')).toStdString(), attendus.join(QLatin1Char('\n')).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialectes, TxfAvancesRelues, ::testing::Values(1.1f, 2.3f));

} // namespace
