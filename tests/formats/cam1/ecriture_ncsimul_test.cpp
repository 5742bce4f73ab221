// NCSIMUL tool libraries written: golden files written by hand (an empty
// library, an end mill in millimetres and in inches, an assembly without
// stack, an extension), the types and assemblies left out, the IGES files
// beside the library and their names, failures, and libraries written then
// read back through the tool library reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/vericut_essai.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "model/mesures_poche.h"
#include "profile_editor/ecriture_iges.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace ECRITURE_NCSIMUL_LIB;

namespace {

class NcsimulEcriture : public ::testing::Test {
protected:
    void SetUp() override { dir = vericut_essai::preparer(); }
    void TearDown() override { model::reset(); }

    static ProfilPoint pt(float x, float y, const char* genre = "C")
    {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = genre;
        return p;
    }
    static VBArray<ProfilPoint> profil(std::initializer_list<ProfilPoint> points)
    {
        VBArray<ProfilPoint> p;
        for (const ProfilPoint& q : points)
            p.append(q);
        return p;
    }
    // The end mill of the golden files: D10 R1, shank 12, Length 75, number 7.
    static Cutter fraise(const char* unite = "MM")
    {
        Cutter c;
        c.Ident = "FR_D10";
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Diameter = 10;
        c.CornerRad = 1;
        c.ShankDiam = 12;
        c.Length = 75;
        c.TotalLen = 75;
        c.Number = 7;
        c.PlungeAng = 3;
        c.Unit = unite;
        return c;
    }
    static Holder rallonge(const char* ident, float bas, float haut, float longueur)
    {
        Holder h;
        h.Ident = ident;
        h.Type = "TOOLHOLDER";
        h.NumTyp = 3;
        h.AssemblyOnly = 1;
        h.CpDn.Diam = bas;
        h.CpUp.Diam = haut;
        h.Length = longueur;
        h.Unit = "MM";
        return h;
    }
    // An assembly of the cutter and the components (indexes in Holders).
    static int assemblage(const char* ident, int fraise, std::initializer_list<int> pile, float longueur)
    {
        Tool t;
        t.Ident = ident;
        t.CutterIndex = fraise;
        for (int i : pile)
            t.HolderList.append(i);
        t.NbHolder = t.HolderList.count();
        t.Length = longueur;
        return Librairie().addTool(t);
    }
    static int fraiseDAssemblage(Cutter c)
    {
        c.AssemblyOnly = 1;
        return Librairie().addCutter(c);
    }
    QByteArray ecrire(int mode, const QString& nom = "sortie.lib")
    {
        const QString chemin = dir + "/" + nom;
        EXPECT_EQ(Export_NCSimul(chemin, mode), 0);
        return testenv::readAll(chemin);
    }
    // Unknown keys the tool library reader reported, as "level:key".
    QSet<QString> inconnus() const
    {
        static const QString debut = "Mot clé inconnu lecture fichier LIB NCSimul Niveau ";
        QSet<QString> r;
        for (const QString& m : ui.status2)
            if (m.startsWith(debut))
                r.insert(m.mid(debut.size()).replace(" :", ":"));
        return r;
    }

    QString dir;
    ScriptedUi ui;
};

TEST_F(NcsimulEcriture, GoldenFiles)
{
    struct Cas {
        const char* golden;
        int mode;
        void (*preparer)();
    };
    const Cas cas[] = {
        {"vide.lib", -1, [] {}},
        // Mode 0 with nothing selected: the header and the closing line only,
        // whatever the library holds.
        {"vide.lib", 0, [] { Librairie().addListedCutter(fraise()); }},
        {"fraise_mm.lib", -1, [] { Librairie().addListedCutter(fraise()); }},
        {"fraise_pouce.lib", -1, [] { Librairie().addListedCutter(fraise("IN")); }},
        {"assemblage_sans_pile.lib", -1, [] { assemblage("ASM1", fraiseDAssemblage(fraise()), {}, 120); }},
        {"rallonge.lib", -1,
         [] {
             const int h = Librairie().addHolder(rallonge("EXT", 20, 32, 60));
             const int a = assemblage("ASM2", fraiseDAssemblage(fraise()), {h}, 135);
             Librairie().Tools[a].Remark = "Rallonge 60";
         }},
        // Mode 0: the selected assembly; the stand-alone cutter is not selected.
        {"rallonge.lib", 0,
         [] {
             Librairie().addListedCutter(fraise());
             const int h = Librairie().addHolder(rallonge("EXT", 20, 32, 60));
             Librairie().Sel_Assm = assemblage("ASM2", fraiseDAssemblage(fraise()), {h}, 135);
             Librairie().Tools[Librairie().Sel_Assm].Remark = "Rallonge\r\n60";
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.golden) + " mode " + std::to_string(c.mode));
        model::reset();
        c.preparer();
        EXPECT_EQ(ecrire(c.mode), testenv::readAll(testenv::fixture(QString("ncsimul/ecriture/") + c.golden)));
        EXPECT_EQ(QDir(dir).entryList({"*.igs"}, QDir::Files), QStringList());
    }
}

TEST_F(NcsimulEcriture, TypesWithoutToolSectionAndAssembliesWithoutCutterAreLeftOut)
{
    ToolListe& lib = Librairie();
    Cutter palpeur = fraise();
    palpeur.Type = "TOUCHPROBE";
    Cutter modele = fraise();
    modele.Ident = "MODELE";
    modele.Type = "3DCUTTER";
    lib.addListedCutter(modele);
    lib.addListedCutter(fraise());
    const int h = lib.addHolder(rallonge("EXT", 20, 32, 60));
    assemblage("PALPEUR", fraiseDAssemblage(palpeur), {h}, 100);
    assemblage("SANS_FRAISE", 0, {h}, 100);
    EXPECT_EQ(ecrire(-1), testenv::readAll(testenv::fixture("ncsimul/ecriture/fraise_mm.lib")));
    // Each element left out is named on the status line; what the cutter
    // written loses (its unit) is only counted for the box.
    EXPECT_EQ(ui.status2, (QStringList{"NCSIMUL : Type outil non traité en ecriture :3DCUTTER : MODELE",
                                       "NCSIMUL : Type outil non traité en ecriture :TOUCHPROBE : PALPEUR",
                                       "NCSIMUL : Assemblage sans fraise, non écrit :SANS_FRAISE"}));

    // Section lines by type.
    const std::pair<const char*, const char*> sections[] = {
        {"TWISTCUTTER", "[element outil FRAISE_FORET]"},     {"GUNDRILL", "[element outil FRAISE_FORET]"},
        {"BURRCUTTER", "[element outil FRAISE_CHANFREIN]"},  {"THREADCUTTER", "[element outil FRAISE_TARAUD]"},
        {"7PARAMETERCUTTER", "[element outil FRAISE_APT5]"}, {"FREEFORMCUTTER", "[element outil FRAISE_CAO_2D]"},
        {"DOVETAILCUTTER", "[element outil FRAISE_3T]"},     {"SPHERECUTTER", "[element outil FRAISE_STANDARD]"},
        {"TSLOTCUTTER", "[element outil FRAISE_STANDARD]"},  {"LASERBEAM3D", ""},
    };
    for (const auto& s : sections)
        EXPECT_EQ(Section_Outil(s.first), QString(s.second)) << s.first;
}

TEST_F(NcsimulEcriture, ProfilesGoToIgesFilesBesideTheLibraryUnderSafeNames)
{
    ECRITURE_IGES::HorlogeFixe horloge(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    ToolListe& lib = Librairie();
    const VBArray<ProfilPoint> corps = profil({pt(0, 0), pt(6, 0), pt(6, 40), pt(0, 40)});
    Cutter sansNom = fraise();
    sansNom.Ident = "";
    sansNom.Profil = corps;
    sansNom.NbProfil = corps.count();
    lib.addListedCutter(sansNom);
    Holder h = rallonge("../dehors", 20, 32, 60);
    h.Profil = profil({pt(0, 0), pt(16, 0), pt(16, 60), pt(0, 60)});
    h.NbProfil = h.Profil.count();
    const int a = lib.addHolder(h);
    h.Ident = "..";
    const int b = lib.addHolder(h);
    assemblage("ASM", fraiseDAssemblage(fraise()), {a, b}, 150);

    const QString texte = QString::fromLatin1(ecrire(-1));
    const QStringList igs = QDir(dir).entryList({"*.igs"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(QSet<QString>(igs.begin(), igs.end()), (QSet<QString>{"__.igs", "Outil_1.igs", "_dehors.igs"}));
    EXPECT_FALSE(QFile::exists(dir + "/../dehors.igs"));
    // Each attachment section names its file; the cutter's body is a 2D
    // contour, a component a surface of revolution (entity 120).
    for (const char* nom : {"Outil_1.igs", "_dehors.igs", "__.igs"})
        EXPECT_TRUE(texte.contains("\r\nNom = " + dir + "/" + nom + "\r\n")) << nom;
    EXPECT_EQ(texte.count("[element attachement ATTACHEMENT_CAO_3D]"), 3);
    EXPECT_FALSE(testenv::readAll(dir + "/Outil_1.igs").contains("\n     120"));
    EXPECT_TRUE(testenv::readAll(dir + "/__.igs").contains("\n     120"));
    // The cutter's attachment follows its tool section, its export keys
    // before the placement; a component's after it.
    EXPECT_TRUE(texte.contains("rayon_non_coupant = 5.000\r\n\r\n\r\n\r\n\r\n"
                               "[element attachement ATTACHEMENT_CAO_3D]\r\n\r\npot = 0\r\nNum = 0\r\n"
                               "avance = 20000.000000\r\ntype_tol = 5\r\nreference =\r\nm_UserExport = Tallemo\r\n"
                               "m_PathExport =\r\nm_origine_cao = 3\r\nmep type = 0\r\n"));
    // A component's sizes close its section, the cutter's body giving none.
    EXPECT_TRUE(texte.contains("Symetrie = 3\r\nEchelle = 0\r\nm_UserExport = Tallemo\r\nm_PathExport =\r\n"
                               "longueur totale = "));
    EXPECT_TRUE(texte.contains("Symetrie = 3\r\nEchelle = 0\r\nrayon1 = 0.000000\r\nrayon2 = 0.000000\r\n"
                               "long1 = 0.000000\r\nlong2 = 0.000000\r\n\r\n"));
}

TEST_F(NcsimulEcriture, FailuresReturn4AndLeaveTheLibraryFileAsItWas)
{
    Librairie().addListedCutter(fraise());
    EXPECT_EQ(Export_NCSimul(dir + "/absent/sortie.lib", -1), 4);

    // An IGES file that cannot be written (a folder stands in its place).
    ASSERT_TRUE(testenv::writeAll(dir + "/sortie.lib", "ancien\r\n"));
    ASSERT_TRUE(QDir(dir).mkdir("FR_D10.igs"));
    Cutter c = fraise();
    c.Profil = profil({pt(0, 0), pt(6, 0), pt(6, 40)});
    c.NbProfil = c.Profil.count();
    Librairie().addListedCutter(c);
    EXPECT_EQ(Export_NCSimul(dir + "/sortie.lib", -1), 4);
    EXPECT_EQ(testenv::readAll(dir + "/sortie.lib"), QByteArray("ancien\r\n"));
}

TEST_F(NcsimulEcriture, WrittenThenReadBackGivesDimensionsAndStacks)
{
    ECRITURE_IGES::HorlogeFixe horloge(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    ToolListe& lib = Librairie();
    lib.addListedCutter(fraise());
    Cutter foret = fraise();
    foret.Ident = "FORET_8";
    foret.Type = "TWISTCUTTER";
    foret.NumType = 5;
    foret.Diameter = 8;
    foret.ShankDiam = 8;
    foret.CornerRad = 0;
    foret.PointAng = 118;
    foret.Number = 3;
    lib.addListedCutter(foret);
    // A stack of three extensions, and one of an attachment with a profile.
    const int e1 = lib.addHolder(rallonge("E1", 20, 32, 60));
    const int e2 = lib.addHolder(rallonge("E2", 32, 40, 50));
    const int e3 = lib.addHolder(rallonge("E3", 40, 63, 30));
    Holder porte = rallonge("PORTE", 10, 63, 80);
    porte.Profil = profil({pt(0, 0), pt(5, 0), pt(5, 80), pt(0, 80)});
    porte.NbProfil = porte.Profil.count();
    const int p = lib.addHolder(porte);
    Cutter f2 = fraise();
    f2.Ident = "FR_D6";
    f2.Diameter = 6;
    f2.Length = 40;
    assemblage("PILE", fraiseDAssemblage(fraise()), {e1, e2, e3}, 215);
    Librairie().Tools[assemblage("PORTE_ASM", fraiseDAssemblage(f2), {p}, 120)].Number = 9;
    const QString chemin = dir + "/aller.lib";
    ASSERT_EQ(Export_NCSimul(chemin, -1), 0);
    // A tool's pot is its assembly's number: the numbers of both assemblies'
    // cutters (7) have no place.
    EXPECT_EQ(Pertes_Ecriture().numeros, 2);

    model::reset();
    model::DossierImport() = dir;
    ASSERT_EQ(LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(chemin, 1, 0), 5);
    // The keys NCSIMUL writes in a case its reader does not take.
    EXPECT_EQ(inconnus(),
              (QSet<QString>{"999:correcteur Rayon", "999:correcteur Longueur", "4:Indice OUTIL", "4:Rotation OUTIL",
                             "4:corr Longueur", "4:corr Rayon", "1:Num", "1:AP Max", "1:AE Max", "2:Num",
                             "2:mep RotX", "2:mep RotY", "2:Numero MaChine", "3:Num", "3:AP Max", "3:AE Max",
                             "3:Ad Max", "3:N Max", "3:Fa Max", "3:Fr Max", "3:Ft Max", "3:Longueur totale"}));

    ASSERT_EQ(lib.Tool_Ind.count(), 2);
    const Cutter& a = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(a.Ident, "FR_D10");
    EXPECT_EQ(a.Type, "ENDCUTTER");
    EXPECT_EQ(a.Number, 7);
    EXPECT_FLOAT_EQ(a.Diameter, 10);
    EXPECT_FLOAT_EQ(a.CornerRad, 1);
    EXPECT_FLOAT_EQ(a.ShankDiam, 12);
    EXPECT_FLOAT_EQ(a.Length, 75);
    const Cutter& b = lib.Cutters[lib.Tool_Ind[2]];
    EXPECT_EQ(b.Ident, "FORET_8");
    EXPECT_EQ(b.Type, "TWISTCUTTER");
    EXPECT_EQ(b.Number, 3);
    EXPECT_FLOAT_EQ(b.PointAng, 118);
    EXPECT_FLOAT_EQ(b.Diameter, 8);

    ASSERT_EQ(lib.Tools.count(), 2);
    const Tool& pile = lib.Tools[1];
    EXPECT_EQ(pile.Ident, "FR_D10");      // an extension's assembly takes its cutter's name
    EXPECT_FLOAT_EQ(pile.Length, 215);
    EXPECT_FLOAT_EQ(pile.LengthOutPut, 75);
    EXPECT_EQ(lib.Cutters[pile.CutterIndex].Ident, "FR_D10");
    ASSERT_EQ(pile.HolderList.count(), 3);
    const float attendus[3][3] = {{60, 20, 32}, {50, 32, 40}, {30, 40, 63}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Holder& h = lib.Holders[pile.HolderList[k]];
        EXPECT_FLOAT_EQ(h.Length, attendus[k - 1][0]);
        EXPECT_FLOAT_EQ(h.CpDn.Diam, attendus[k - 1][1]);
        EXPECT_FLOAT_EQ(h.CpUp.Diam, attendus[k - 1][2]);
    }
    EXPECT_EQ(pile.Number, 0);
    const Tool& avecPorte = lib.Tools[2];
    EXPECT_EQ(avecPorte.Ident, "PORTE_ASM");
    EXPECT_EQ(avecPorte.Number, 9);
    EXPECT_EQ(lib.Cutters[avecPorte.CutterIndex].Ident, "FR_D6");
    ASSERT_EQ(avecPorte.HolderList.count(), 1);
    EXPECT_EQ(lib.Holders[avecPorte.HolderList[1]].Ident, "PORTE");
    // Its outline is not read back from the IGES file: it keeps its length
    // and stands as a cylinder of its foot's radius, as the box says.
    const Holder& porteLu = lib.Holders[avecPorte.HolderList[1]];
    EXPECT_FLOAT_EQ(porteLu.Length, 80);
    EXPECT_FLOAT_EQ(avecPorte.Length, 120);
    float rayonMax = 0, haut = 0;
    for (const ProfilPoint& q : porteLu.Profil) {
        rayonMax = std::max(rayonMax, q.X);
        haut = std::max(haut, q.Y);
    }
    EXPECT_FLOAT_EQ(rayonMax, 5);
    EXPECT_FLOAT_EQ(haut, 80);
    EXPECT_EQ(lib.Holders[avecPorte.HolderList[1]].OriginalFile, dir + "/PORTE.igs");
    EXPECT_TRUE(QFile::exists(dir + "/PORTE.igs"));
}

TEST_F(NcsimulEcriture, StackOrderTheReaderRebuilds)
{
    ToolListe& lib = Librairie();
    Holder avecProfil = rallonge("A", 20, 32, 60);
    avecProfil.Profil = profil({pt(0, 0), pt(5, 0)});
    avecProfil.NbProfil = 2;
    const int a1 = lib.addHolder(avecProfil), a2 = lib.addHolder(avecProfil);
    const int e1 = lib.addHolder(rallonge("E1", 1, 1, 1)), e2 = lib.addHolder(rallonge("E2", 1, 1, 1));
    auto ordre = [](std::initializer_list<int> pile, bool attachementFraise) {
        Tool t;
        for (int i : pile)
            t.HolderList.append(i);
        return Ordre_Composants(t, attachementFraise);
    };
    EXPECT_EQ(ordre({e1, e2}, false), (QList<int>{e2, e1}));
    EXPECT_EQ(ordre({e1, a1, e2}, false), (QList<int>{e1, a1, e2}));
    EXPECT_EQ(ordre({a1, a2, e1}, false), (QList<int>{a1, a2, e1}));
    EXPECT_EQ(ordre({a1, e1}, false), (QList<int>{a1, e1})); // no order rebuilds it: as the stack
    EXPECT_EQ(ordre({e1}, false), (QList<int>{e1}));
    EXPECT_EQ(ordre({a1, e1}, true), (QList<int>{a1, e1}));
}

} // namespace

namespace {

// A ball nose is a standard cutter whose corner radius is half its
// diameter: written so, it reads back a ball nose. What the file has no
// place for is counted for the result box, the name of an assembly whose
// last section is an extension too (it comes back under its cutter's).
TEST_F(NcsimulEcriture, BallNoseAssemblyNameAndWhatIsLeftOut)
{
    ToolListe& lib = Librairie();
    Cutter boule = fraise();
    boule.Ident = "Boule D10";
    boule.Type = "SPHERECUTTER";
    boule.NumType = 1;
    boule.CornerRad = 0;
    boule.IDN = "BO-10";
    boule.Remark = "finition";
    boule.OrigineFolder = "Boules";
    lib.addListedCutter(boule);
    Holder seul = rallonge("Rallonge seule", 20, 32, 60);
    seul.AssemblyOnly = 0;
    lib.addListedHolder(seul);
    const int f = fraiseDAssemblage(fraise());
    const int r = lib.addHolder(rallonge("Rallonge R1", 20, 32, 60));
    const int a = assemblage("Montage A", f, {r}, 135);
    lib.Tools[a].Number = 3;

    const QByteArray texte = ecrire(-1);
    EXPECT_TRUE(texte.contains("reference = Boule D10\r\n"));
    EXPECT_TRUE(texte.contains("rb = 5.000\r\n"));
    const Pertes p = Pertes_Ecriture();
    EXPECT_EQ(p.composants, 1);
    EXPECT_EQ(p.remarques, 1);
    EXPECT_EQ(p.dossiers, 1);
    EXPECT_EQ(p.idn, 1);
    EXPECT_EQ(p.numeros, 1);
    EXPECT_EQ(p.assemblages, 1);
    EXPECT_EQ(p.nonEcrits, 0);
    // Millimetres come back (the reader's unit); an extension keeps its
    // class and its coupling diameters, and nothing has an outline.
    EXPECT_EQ(p.unites, 0);
    EXPECT_EQ(p.couplages, 0);
    EXPECT_EQ(p.classes, 0);
    EXPECT_EQ(p.corps + p.contours + p.fraises + p.filetages, 0);

    model::reset();
    model::DossierImport() = dir;
    LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/sortie.lib", 1, 0);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    const Cutter& c = l.Cutters[l.Tool_Ind[1]];
    EXPECT_EQ(c.Ident, "Boule D10");
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_EQ(c.NumType, 1);
    EXPECT_FLOAT_EQ(c.CornerRad, 5);
    ASSERT_EQ(l.NB_Assm, 1);
    EXPECT_EQ(l.Tools[1].Ident, "FR_D10");
}

} // namespace

namespace {

// A body outline, an attachment's outline and couplings, teeth and a tap's
// thread: each is counted once for the result box, only where it was given.
TEST_F(NcsimulEcriture, WhatTheSectionsHaveNoPlaceForIsCountedWhereGiven)
{
    ToolListe& lib = Librairie();
    Cutter taraud = fraise("");
    taraud.Ident = "Taraud M10";
    taraud.Type = "TAPCUTTER";
    taraud.NumType = 9;
    taraud.Pitch = 1.5f;
    taraud.ThreadType = "M";
    taraud.EdgeNr = 3;
    taraud.RotDir = "R";
    const float points[][2] = {{6, 0}, {6, 40}, {0, 40}};
    for (const auto& xy : points) {
        ProfilPoint p;
        p.X = xy[0];
        p.Y = xy[1];
        taraud.Profil.append(p);
    }
    taraud.NbProfil = taraud.Profil.count();
    Holder attache = rallonge("Attache", 20, 32, 60);
    attache.Unit.clear();
    attache.NumTyp = 2;
    attache.CpDn.Name = "ER32";
    attache.Profil = taraud.Profil;
    attache.NbProfil = attache.Profil.count();
    assemblage("Montage", fraiseDAssemblage(taraud), {lib.addHolder(attache)}, 120);
    lib.addListedCutter(fraise(""));
    // An inch cutter's lengths are written in millimetres, the reader's
    // unit: only its unit is left out.
    Cutter pouce = fraise("IN");
    pouce.Ident = "FR_D10_IN";
    lib.addListedCutter(pouce);

    ecrire(-1);
    const Pertes q = Pertes_Ecriture();
    EXPECT_EQ(q.corps, 1);
    EXPECT_EQ(q.fraises, 1);
    EXPECT_EQ(q.filetages, 1);
    EXPECT_EQ(q.contours, 1);
    EXPECT_EQ(q.couplages, 1);
    EXPECT_EQ(q.classes, 1);
    EXPECT_EQ(q.unites, 1);
}

} // namespace

namespace {

// Each assembly of a written library: the gauge length of its general
// element, then its cutter's length and its extensions' lengths.
QList<QList<double>> longueursEcrites(const QByteArray& texte)
{
    QList<QList<double>> r;
    auto valeur = [](const QString& l) { return l.section(QLatin1Char('='), 1).trimmed().section(QLatin1Char(' '), -1).toDouble(); };
    for (const QString& l : QString::fromLatin1(texte).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1String("longueur sous broche = ")))
            r.append(QList<double>{valeur(l)});
        else if (!r.isEmpty() && (l.startsWith(QLatin1String("longueur totale = ")) ||
                                  l.startsWith(QLatin1String("Longueur totale = "))))
            r.last().append(valeur(l));
    }
    return r;
}

} // namespace

// An assembly's cutter stands out of its stack by the out length every stack
// writer gives it, so that cutter and stack add up to the gauge length
// written beside them, whatever the assembly stores.
TEST_F(NcsimulEcriture, CutterAndStackAddUpToTheGaugeLength)
{
    struct Cas {
        const char* quoi;
        float longueur, sortie, fraise; // assembly length, stored out length, cutter length
        QList<double> attendu;          // gauge, cutter, extensions as written (the second first)
    };
    const Cas cas[] = {
        {"out length stored, agreeing", 125, 40, 40, {125, 40, 25, 60}},
        // "Longueur 125, Oui" in the window: the out length is worked out
        // again, the cutter keeps its own length.
        {"length typed again, out length worked out", 125, 40, 35, {125, 40, 25, 60}},
        {"a stored out length that disagrees", 150, 35, 35, {150, 65, 25, 60}},
        {"no out length stored", 150, 0, 90, {150, 65, 25, 60}},
        {"no length: the stored out length above the stack", 0, 35, 30, {120, 35, 25, 60}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        ToolListe& lib = Librairie();
        Cutter f = fraise();
        f.Length = c.fraise;
        const int a = assemblage("A", fraiseDAssemblage(f),
                                 {lib.addHolder(rallonge("E1", 20, 32, 60)), lib.addHolder(rallonge("E2", 32, 63, 25))},
                                 c.longueur);
        lib.Tools[a].LengthOutPut = c.sortie;
        const QList<QList<double>> l = longueursEcrites(ecrire(-1));
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0], c.attendu);
    }
}

namespace {

// The outline of a component as read back: the radius of its foot and of
// its top (its first and last points off the axis).
std::pair<float, float> rayonsContour(const Holder& h)
{
    float pied = -1, sommet = -1;
    for (int i = 1; i <= std::min(h.NbProfil, h.Profil.count()); ++i) {
        if (h.Profil[i].X <= 0)
            continue;
        if (pied < 0)
            pied = h.Profil[i].X;
        sommet = h.Profil[i].X;
    }
    return {pied, sommet};
}

// Every component of every assembly, in order: its two couplings' diameters
// and its outline's foot and top radii.
QList<QList<float>> rayonsPiles()
{
    const ToolListe& lib = Librairie();
    QList<QList<float>> r;
    for (const Tool& t : lib.Tools) {
        for (int k = 1; k <= t.HolderList.count(); ++k) {
            const Holder& h = lib.Holders[t.HolderList[k]];
            const auto [pied, sommet] = rayonsContour(h);
            r.append({h.CpDn.Diam, h.CpUp.Diam, pied, sommet});
        }
    }
    return r;
}

bool lireLibrairie(const QString& chemin)
{
    model::reset();
    return LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString()) > 0;
}

} // namespace

// A section's first cylinder is the tool side's: its radius is the
// collet's (the lower coupling) and stands at the outline's foot, the
// spindle side's above it. A holder written then read back keeps both
// radii, round after round (a Ø13.46 cylinder under a Ø50.04 spindle side
// came back Ø50.04 at its foot, and flipped again on the next round).
TEST_F(NcsimulEcriture, HolderRadiiComeBackRoundAfterRound)
{
    ECRITURE_IGES::HorlogeFixe horloge(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    ToolListe& lib = Librairie();
    Holder ext = rallonge("EXT", 13.46f, 50.04f, 60);
    Holder cyl = rallonge("CYL", 13.46f, 50.04f, 45);
    cyl.Profil = profil({pt(0, 0), pt(6.73f, 0), pt(6.73f, 45), pt(0, 45)});
    cyl.NbProfil = cyl.Profil.count();
    // A flange at the gauge plane: the spindle side reaches 25 there.
    Holder bride = rallonge("BRIDE", 20, 50, 70);
    bride.Profil = profil({pt(0, 0), pt(10, 0), pt(10, 70), pt(25, 70), pt(25, 80), pt(0, 80)});
    bride.NbProfil = bride.Profil.count();
    assemblage("A1", fraiseDAssemblage(fraise()), {lib.addHolder(ext)}, 150);
    assemblage("A2", fraiseDAssemblage(fraise()), {lib.addHolder(cyl)}, 150);
    assemblage("A3", fraiseDAssemblage(fraise()), {lib.addHolder(bride)}, 150);

    // Written from the couplings of an extension, from the outline of an
    // attachment (whose couplings have no place).
    const QString texte = QString::fromLatin1(ecrire(-1, "r1.lib"));
    EXPECT_TRUE(texte.contains("rayon1 = 6.730\r\nrayon2 = 25.020\r\n"));
    EXPECT_TRUE(texte.contains("rayon1 = 6.730\r\nrayon2 = 6.730\r\n"));
    EXPECT_TRUE(texte.contains("rayon1 = 10.000\r\nrayon2 = 25.000\r\n"));

    // The collet's coupling is named by its whole diameter.
    const QList<QList<float>> attendus = {{13, 50.04f, 6.73f, 25.02f}, {13, 13.46f, 6.73f, 6.73f}, {20, 50, 10, 25}};
    QList<QList<float>> tours[2];
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour + 1);
        const QString chemin = dir + (tour == 0 ? "/r1.lib" : "/r2.lib");
        if (tour == 1) {
            ASSERT_EQ(Export_NCSimul(chemin, -1), 0);
        }
        model::reset();
        model::DossierImport() = dir;
        ASSERT_EQ(LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(chemin, 1, 0), 5);
        tours[tour] = rayonsPiles();
        ASSERT_EQ(tours[tour].size(), 3);
        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < 4; ++v)
                EXPECT_FLOAT_EQ(tours[tour][k][v], attendus[k][v]) << "component " << k << " value " << v;
    }
}

// Cutting length, total length and plunge angle come back from every
// library the program saved and from the test library; the radii of every
// holder come back the same on a second round.
TEST_F(NcsimulEcriture, SavedLibrariesKeepLengthsPlungeAngleAndHolderRadii)
{
    ECRITURE_IGES::HorlogeFixe horloge(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    const QStringList librairies = {testenv::sourcePath("../shared/corpus/saved/din.xml"),
                                    testenv::sourcePath("../shared/corpus/saved/vcore.xml"),
                                    testenv::sourcePath("../shared/corpus/saved/v4_m.xml"),
                                    testenv::sourcePath("../shared/corpus/saved/timm.xml"),
                                    testenv::fixture("native/crafted.xml")};
    for (const QString& source : librairies) {
        SCOPED_TRACE(source.toStdString());
        ASSERT_TRUE(lireLibrairie(source));
        // The cutters in the order the file holds their tool sections:
        // the stand-alone ones, then those of the assemblies.
        struct Attendu {
            QString ident;
            float coupe, longueur, totale, plongee;
            bool seule;
        };
        QList<Attendu> attendus;
        {
            const ToolListe& lib = Librairie();
            for (int k = 1; k <= lib.Tool_Ind.count(); ++k) {
                const Cutter& c = lib.Cutters[lib.Tool_Ind[k]];
                if (!Section_Outil(c.Type).isEmpty())
                    attendus.append({c.Ident, c.CutEdgeLen, model::Longueur_Fraise(c),
                                     c.TotalLen != 0 && c.Length == 0 ? c.TotalLen : model::Longueur_Fraise(c),
                                     c.PlungeAng, true});
            }
            for (const Tool& t : lib.Tools) {
                if (!lib.Cutters.valid(t.CutterIndex) || Section_Outil(lib.Cutters[t.CutterIndex].Type).isEmpty())
                    continue;
                const Cutter& c = lib.Cutters[t.CutterIndex];
                attendus.append({c.Ident, c.CutEdgeLen, 0, 0, c.PlungeAng, false});
            }
        }
        ASSERT_FALSE(attendus.isEmpty());
        ASSERT_EQ(Export_NCSimul(dir + "/r1.lib", -1), 0);
        model::reset();
        model::DossierImport() = dir;
        ASSERT_EQ(LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/r1.lib", 1, 0), 5);
        {
            const ToolListe& lib = Librairie();
            ASSERT_EQ(lib.Cutters.count(), attendus.size());
            for (int k = 0; k < attendus.size(); ++k) {
                const Attendu& a = attendus[k];
                const Cutter& c = lib.Cutters[k + 1];
                SCOPED_TRACE(a.ident.toStdString());
                EXPECT_EQ(c.Ident, a.ident);
                EXPECT_NEAR(c.CutEdgeLen, a.coupe, 5e-4);
                EXPECT_NEAR(c.PlungeAng, a.plongee, 5e-4);
                // A cutter with a total length and no length stands out its
                // total length (written 0 before).
                if (a.seule) {
                    EXPECT_NEAR(c.Length, a.longueur, 5e-4);
                    EXPECT_NEAR(c.TotalLen, a.totale, 5e-4);
                }
            }
        }
        const QList<QList<float>> premier = rayonsPiles();
        ASSERT_EQ(Export_NCSimul(dir + "/r2.lib", -1), 0);
        model::reset();
        model::DossierImport() = dir;
        ASSERT_EQ(LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/r2.lib", 1, 0), 5);
        EXPECT_EQ(rayonsPiles(), premier);
    }
}

// The plunge angle is written as the tool's ramping angle and read back as
// it, in millimetres and in inches alike; a tool that gives none has none.
TEST_F(NcsimulEcriture, PlungeAngleComesBackAsTheRampingAngle)
{
    Cutter mm = fraise();
    mm.PlungeAng = 15;
    Cutter pouce = fraise("IN");
    pouce.Ident = "FR_IN";
    pouce.PlungeAng = 2.5f;
    Cutter sans = fraise();
    sans.Ident = "FR_SANS";
    sans.PlungeAng = 0;
    Librairie().addListedCutter(mm);
    Librairie().addListedCutter(pouce);
    Librairie().addListedCutter(sans);
    const QByteArray texte = ecrire(-1);
    EXPECT_TRUE(texte.contains("m_AngleRamping = 15.000\r\n"));
    EXPECT_TRUE(texte.contains("m_AngleRamping = 2.500000\r\n"));
    model::reset();
    ASSERT_EQ(LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/sortie.lib", 1, 0), 5);
    ASSERT_EQ(Librairie().Cutters.count(), 3);
    EXPECT_FLOAT_EQ(Librairie().Cutters[1].PlungeAng, 15);
    EXPECT_FLOAT_EQ(Librairie().Cutters[2].PlungeAng, 2.5f);
    EXPECT_FLOAT_EQ(Librairie().Cutters[3].PlungeAng, 0);
    EXPECT_FALSE(inconnus().contains("1:m_AngleRamping"));
}

namespace {

// The file has no key for a cutter's teeth nor for a unit, and its lengths
// are millimetres: a millimetre element comes back in millimetres, any other
// unit comes back as millimetres at the same size, and the box names each
// element that loses its teeth or its unit, once, by the name it is compared
// under (an assembly's cutter by its assembly).
TEST_F(NcsimulEcriture, TeethAndUnitsTheFileCannotCarryAreNamedByElement)
{
    ToolListe& lib = Librairie();
    Cutter mm = fraise("MM");
    mm.Ident = "FR_MM";
    mm.EdgeNr = 4;
    lib.addListedCutter(mm);
    Cutter pouce = fraise("IN");
    pouce.Ident = "FR_IN";
    lib.addListedCutter(pouce);
    Cutter sens = fraise("mm");
    sens.Ident = "FR_SENS";
    sens.RotDir = "L";
    lib.addListedCutter(sens);
    // The assembly and its cutter in inches: one line for the assembly.
    Cutter dansPile = fraise("IN");
    dansPile.Ident = "Montage IN";
    dansPile.EdgeNr = 3;
    const int a = assemblage("Montage IN", fraiseDAssemblage(dansPile), {lib.addHolder(rallonge("R1", 20, 32, 60))}, 135);
    lib.Tools[a].Unit = "IN";
    Cutter autre = fraise("MM");
    autre.Ident = "Fraise F2";
    autre.EdgeNr = 2;
    assemblage("Montage 2", fraiseDAssemblage(autre), {}, 90);

    ecrire(-1);
    const Pertes p = Pertes_Ecriture();
    EXPECT_EQ(p.nomsFraises, QStringList({"FR_MM", "FR_SENS", "Montage IN", "Montage 2 (Fraise F2)"}));
    EXPECT_EQ(p.fraises, 4);
    EXPECT_EQ(p.nomsUnites, QStringList({"FR_IN : IN -> MM", "Montage IN : IN -> MM"}));
    EXPECT_EQ(p.unites, 2);

    model::reset();
    model::DossierImport() = dir;
    LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/sortie.lib", 1, 0);
    const ToolListe& l = Librairie();
    // The assembly without a stack has no component section: its cutter
    // comes back alone.
    ASSERT_EQ(l.NB_Tool_Ind, 4);
    for (int i = 1; i <= 4; ++i) {
        const Cutter& c = l.Cutters[l.Tool_Ind[i]];
        SCOPED_TRACE(c.Ident.toStdString());
        EXPECT_EQ(c.Unit, "MM");
        EXPECT_EQ(c.EdgeNr, 0);
        EXPECT_NEAR(c.Diameter, 10, 1e-4);
    }
    EXPECT_NEAR(l.Cutters[l.Tool_Ind[2]].Length, 75, 1e-4);
    ASSERT_EQ(l.NB_Assm, 1);
    EXPECT_EQ(l.Tools[1].Unit, "MM");
    EXPECT_EQ(l.Cutters[l.Tools[1].CutterIndex].Unit, "MM");
    ASSERT_EQ(l.Tools[1].HolderList.count(), 1);
    EXPECT_EQ(l.Holders[l.Tools[1].HolderList[1]].Unit, "MM");

    // Read back and written again, nothing is lost twice.
    ecrire(-1, "encore.lib");
    EXPECT_TRUE(Pertes_Ecriture().nomsUnites.isEmpty());
    EXPECT_EQ(Pertes_Ecriture().unites, 0);
}

} // namespace

namespace {

// The tool section is all the reader has of the type, and its one length
// comes back as the total length too: a cutter that comes back as another
// type or with another total length is named with what it had and what the
// file gives back (an assembly's cutter stands out by its out length).
TEST_F(NcsimulEcriture, TypesAndTotalLengthsReadBackOtherwiseAreNamedWithBothValues)
{
    ToolListe& lib = Librairie();
    Cutter pointe = fraise();
    pointe.Ident = "Pointer";
    pointe.Type = "SPOTCUTTER";
    pointe.NumType = 5;
    lib.addListedCutter(pointe);
    Cutter longue = fraise();
    longue.Ident = "Longue";
    longue.TotalLen = 100;
    lib.addListedCutter(longue);
    lib.addListedCutter(fraise()); // total length = length: nothing to say
    Cutter montee = fraise();
    montee.Ident = "Fraise montée";
    montee.TotalLen = 75;
    const int a = assemblage("Montage", fraiseDAssemblage(montee), {lib.addHolder(rallonge("R1", 20, 32, 60))}, 100);
    const double sortie = model::Longueur_Sortie(lib, lib.Tools[a]);
    ASSERT_GT(std::abs(sortie - 75), 0.01);

    ecrire(-1);
    const Pertes p = Pertes_Ecriture();
    EXPECT_EQ(p.nomsTypes, QStringList({"Pointer : SPOTCUTTER -> TWISTCUTTER"}));
    EXPECT_EQ(p.types, 1);
    EXPECT_EQ(p.nomsTotales, QStringList({"Longue : 100 -> 75", "Montage (Fraise montée) : 75 -> " +
                                                                     QString::number(sortie, 'g', 7)}));
    EXPECT_EQ(p.longueursTotales, 2);

    model::reset();
    model::DossierImport() = dir;
    LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dir + "/sortie.lib", 1, 0);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tool_Ind, 3);
    EXPECT_EQ(l.Cutters[l.Tool_Ind[1]].Type, "TWISTCUTTER");
    EXPECT_NEAR(l.Cutters[l.Tool_Ind[2]].TotalLen, 75, 1e-3);
    ASSERT_EQ(l.NB_Assm, 1);
    EXPECT_NEAR(l.Cutters[l.Tools[1].CutterIndex].TotalLen, sortie, 1e-3);
}

} // namespace
