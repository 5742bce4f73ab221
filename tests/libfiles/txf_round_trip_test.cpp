// A TXF file the program writes reads back whole: every cutter type and
// component class of the vocabulary, alone and inside assemblies, written in
// each dialect and read again gives the same library, and writing that
// library again gives the same file.

#include "txf_fixture.h"

#include "libfiles/ecriture_tebis_txf.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library_dump.h"
#include "support/test_env.h"

#include <QRegularExpression>

namespace {

class TxfRoundTrip : public TxfFixture, public ::testing::WithParamInterface<float> {};

Cutter fraise(int code, const QString& ident)
{
    Cutter c;
    c.NumType = code;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(code);
    c.Ident = ident;
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.Length = 60;
    c.CutEdgeLen = 20;
    c.EdgeNr = 2;
    if (code == 16) // a probe's ball: a longer cutting length is read back cut to the diameter
        c.CutEdgeLen = c.Diameter;
    return c;
}

Holder composant(int classe, const QString& ident)
{
    Holder h;
    h.NumTyp = classe;
    h.Type = QString::fromLatin1(AA_Module_Conversion::componentClassTable()[size_t(classe - 1)].keyword);
    h.Ident = ident;
    h.Unit = QStringLiteral("MM");
    h.Length = 40;
    return h;
}

// One listed cutter of each type, one listed component of each class the
// format carries (a spindle has no place in it), and one assembly of each
// cutter type on a component.
void bibliothequeComplete()
{
    ToolListe& lib = Librairie();
    const int classes = int(AA_Module_Conversion::componentClassTable().size()) - 1; // spindle left out
    for (int classe = 1; classe <= classes; ++classe)
        lib.addListedHolder(composant(classe, QStringLiteral("H%1").arg(classe)));
    for (const auto& r : AA_Module_Conversion::toolTypeTable()) {
        if (r.code == 0)
            continue;
        lib.addListedCutter(fraise(r.code, QStringLiteral("C%1").arg(r.code)));
        Tool t;
        t.Ident = QStringLiteral("A%1").arg(r.code);
        t.Unit = QStringLiteral("MM");
        t.Length = 100;
        Cutter c = fraise(r.code, QStringLiteral("AC%1").arg(r.code));
        c.AssemblyOnly = 1;
        t.CutterIndex = lib.addCutter(c);
        Holder h = composant(1 + r.code % classes, QStringLiteral("AH%1").arg(r.code));
        h.AssemblyOnly = 1;
        t.HolderList.append(lib.addHolder(h));
        t.NbHolder = 1;
        lib.addTool(t);
    }
}

// The names of what the library lists, and of each assembly with its cutter
// and components: what must come back from the file.
QStringList contenu()
{
    const ToolListe& lib = Librairie();
    QStringList l;
    for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
        l << lib.Cutters[lib.Tool_Ind[i]].Ident;
    for (int i = 1; i <= lib.NB_Comp_Ind; ++i)
        l << lib.Holders[lib.Comp_Ind[i]].Ident;
    for (int i = 1; i <= lib.NB_Assm; ++i) {
        const Tool& t = lib.Tools[i];
        QString a = t.Ident + QLatin1Char(':') + lib.Cutters.get(t.CutterIndex).Ident;
        for (int j = 1; j <= t.NbHolder; ++j)
            a += QLatin1Char(',') + lib.Holders.get(t.HolderList.get(j)).Ident;
        l << a;
    }
    l.sort();
    return l;
}

TEST_P(TxfRoundTrip, EveryElementKindReadsBackWhole)
{
    settings().Version_Tebis = GetParam();
    bibliothequeComplete();
    QStringList attendu = contenu();
    if (GetParam() < 2.3f) { // below 2.3 the format has no laser head: the writer leaves them out
        attendu.removeAll(QStringLiteral("C37"));
        attendu.removeAll(QStringLiteral("C38"));
        attendu.replaceInStrings(QRegularExpression(QStringLiteral("^(A3[78]):AC3[78]")), QStringLiteral("\\1:"));
        attendu.sort();
    }
    const QString dir = testenv::freshDir(QStringLiteral("txf_round_trip"));
    const QString premier = dir + QStringLiteral("/a.txf"), second = dir + QStringLiteral("/b.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(premier), 0);

    model::reset();
    ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(premier, 1, QStringLiteral("src")), 0);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text.toStdString();
    EXPECT_EQ(contenu().join(QLatin1Char('\n')).toStdString(), attendu.join(QLatin1Char('\n')).toStdString());
    const QString lu = model::dumpLibrary();

    // Written again from what was read: the same file, read as the same library.
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(second), 0);
    model::reset();
    ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(second, 1, QStringLiteral("src")), 0);
    QString relu = model::dumpLibrary();
    relu.replace(second, premier); // the library is named after the file it was read from
    EXPECT_EQ(relu.toStdString(), lu.toStdString());
    EXPECT_EQ(testenv::readAll(second).toStdString(), testenv::readAll(premier).toStdString());
}

// Values the fresh library leaves at 0 and that the reading used to change:
// a special cutter's body contour (lowered by its cutting length when read
// under its own head, so written raised by as much), a step drill's diameter beside its steps or its large
// diameter (a second Diameter line), a dovetail's flank angle (only in its
// cutting contour) and a turning tool's diameter (also its insert's circle).
TEST_P(TxfRoundTrip, ValuesBesideTheKindReadBackAndWriteTheSameFile)
{
    settings().Version_Tebis = GetParam();
    ToolListe& lib = Librairie();
    Cutter special = fraise(12, QStringLiteral("special"));
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {5.0f, 20.0f}, {5.0f, 60.0f}, {0.0f, 60.0f}}) {
        ProfilPoint p;
        p.Kind = QStringLiteral("C");
        p.X = x;
        p.Y = y;
        special.NbProfil = special.Profil.append(p);
    }
    lib.addListedCutter(special);
    Cutter etages = fraise(13, QStringLiteral("etages"));
    etages.StepNR = 2;
    etages.StepDescr.resize(2);
    etages.StepDescr[1].StepDiam = 6.6f;
    etages.StepDescr[1].StepAng = 118;
    etages.StepDescr[2].StepDiam = 11;
    etages.StepDescr[2].StepLen = 5;
    etages.StepDescr[2].StepAng = 90;
    lib.addListedCutter(etages);
    Cutter simple = fraise(13, QStringLiteral("simple"));
    simple.LargeDiam = 14;
    simple.StepLen = 12;
    simple.StepAng = 90;
    simple.PointAng = 118;
    lib.addListedCutter(simple);
    Cutter queue = fraise(29, QStringLiteral("queue"));
    queue.ChamferAng = 15;
    lib.addListedCutter(queue);
    lib.addListedCutter(fraise(32, QStringLiteral("tour")));

    const QString dir = testenv::freshDir(QStringLiteral("txf_round_trip_valeurs"));
    const QString premier = dir + QStringLiteral("/a.txf"), second = dir + QStringLiteral("/b.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(premier), 0);
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Pertes_Ecriture().formes.total(), GetParam() < 2.0f ? 1 : 0);
    model::reset();
    ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(premier, 1, QStringLiteral("src")), 0);
    ASSERT_EQ(lib.NB_Tool_Ind, 5);
    auto lu = [&lib](int i) -> const Cutter& { return lib.Cutters[lib.Tool_Ind[i]]; };
    // Below 2.0 the dialect has no block for a special cutter: it is written,
    // and named, as its nearest shape, not read back as a flat mill.
    EXPECT_EQ(lu(1).Type, GetParam() < 2.0f ? QStringLiteral("ENDCUTTER") : QStringLiteral("SPECIALCUTTER"));
    ASSERT_EQ(lu(1).NbProfil, 5);
    EXPECT_FLOAT_EQ(lu(1).Profil[2].X, 4);
    EXPECT_FLOAT_EQ(lu(1).Profil[2].Y, 0) << "as held, whatever the head";
    EXPECT_FLOAT_EQ(lu(1).Profil[4].Y, 60);
    for (int i : {2, 3})
        EXPECT_FLOAT_EQ(lu(i).Diameter, 10) << lu(i).Ident.toStdString();
    if (GetParam() < 2.0f) {
        ASSERT_EQ(lu(2).StepNR, 2);
        EXPECT_FLOAT_EQ(lu(2).StepDescr[1].StepDiam, 6.6f);
        EXPECT_FLOAT_EQ(lu(2).StepDescr[2].StepLen, 5);
    }
    EXPECT_FLOAT_EQ(lu(3).LargeDiam, 14);
    EXPECT_FLOAT_EQ(lu(3).StepLen, 12);
    EXPECT_EQ(lu(4).Type, QStringLiteral("DOVETAILCUTTER"));
    EXPECT_NEAR(lu(4).ChamferAng, 15, 0.01);
    EXPECT_FLOAT_EQ(lu(5).Diameter, 10);
    EXPECT_FLOAT_EQ(lu(5).Insert.get(1).ICDiameter, 10);

    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(second), 0);
    EXPECT_EQ(testenv::readAll(second).toStdString(), testenv::readAll(premier).toStdString());
}

// A remark over several lines is written on its head line with each break as
// "\n " and comes back with its breaks: a second round trip changes nothing.
TEST_P(TxfRoundTrip, RemarksOverSeveralLinesComeBackAsWritten)
{
    settings().Version_Tebis = GetParam();
    ToolListe& lib = Librairie();
    const QString remarque = QStringLiteral("ligne 1\r\nligne 2\r\n\\chemin\\n2");
    Cutter c = fraise(2, QStringLiteral("F10"));
    c.Remark = remarque;
    lib.addListedCutter(c);
    Holder h = composant(1, QStringLiteral("H1"));
    h.Remark = remarque;
    lib.addListedHolder(h);
    Tool t;
    t.Ident = QStringLiteral("A1");
    t.Unit = QStringLiteral("MM");
    t.Remark = remarque;
    Cutter ac = fraise(2, QStringLiteral("AC1"));
    ac.AssemblyOnly = 1;
    t.CutterIndex = lib.addCutter(ac);
    lib.addTool(t);

    const QString dir = testenv::freshDir(QStringLiteral("txf_round_trip_remarques"));
    const QString premier = dir + QStringLiteral("/a.txf"), second = dir + QStringLiteral("/b.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(premier), 0);
    EXPECT_TRUE(testenv::readAll(premier).contains("'ligne 1\\n ligne 2\\n \\chemin\\n2'"));
    model::reset();
    ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(premier, 1, QStringLiteral("src")), 0);
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    ASSERT_EQ(lib.NB_Comp_Ind, 1);
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Remark.toStdString(), remarque.toStdString());
    EXPECT_EQ(lib.Holders[lib.Comp_Ind[1]].Remark.toStdString(), remarque.toStdString());
    EXPECT_EQ(lib.Tools[1].Remark.toStdString(), remarque.toStdString());
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(second), 0);
    EXPECT_EQ(testenv::readAll(second).toStdString(), testenv::readAll(premier).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Dialects, TxfRoundTrip, ::testing::Values(1.1f, 2.0f, 2.3f, 4.1f));

} // namespace
