// NCSIMUL tool libraries: the fixture library (tool, attachment and two
// extensions stacked, a stand-alone drill, skipped sections), the dimension
// and naming rules, STL attachments, profile files, a reading that fails,
// and sections that come before any tool.

#include <gtest/gtest.h>

#include <QFile>

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/vericut_essai.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_NCSIMUL_LIB;

namespace {

// Checks the NCSIMUL library reader by writing small files to a folder, reading them and looking
// at what the shared library then holds. SetUp gets the folder from the preparation helper and
// makes it the import folder, and TearDown resets the model so that nothing passes from one test
// to the next. Most bodies go through bibliotheque(), which puts the writer's header before them;
// raw files go through fichier(). The reader answers 1 when there is no file, 4 when the first
// line is refused and 5 when the reading was done. Elements are indexed from 1 in reading order,
// so the expected indexes follow the order of the sections. Profile files are read through a
// library or directly onto a cutter already added.
class NcsimulLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = vericut_essai::preparer();
        model::DossierImport() = dir;
    }
    void TearDown() override { model::reset(); }

    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        // The name is taken inside the test's folder, so writing the same name again replaces the
        // earlier file. A failed write is reported but does not stop the test, since the path must
        // still be returned.
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // A library of the header its writer gives, then `corps` (lines ended CR LF).
    QString bibliotheque(const QString& corps, const QString& nom = "essai.lib")
    {
        // Bodies must use plain \n: a \r\n already there would become \r\r\n. The text is stored
        // as Latin-1, so a body can hold only characters of that set.
        QString t = corps;
        t.replace("\n", "\r\n");
        return fichier(nom, testenv::readAll(testenv::fixture("ncsimul/entete.lib")) + t.toLatin1());
    }
    static QStringList profil(const VBArray<ProfilPoint>& p)
    {
        // One text per point, kind then X then Y, so that a whole outline is compared at once and
        // a difference shows every point. Kinds seen in the tests are C for a cutting point and NC
        // for a non-cutting one.
        QStringList l;
        for (const ProfilPoint& q : p)
            l << QString("%1 %2 %3").arg(q.Kind).arg(double(q.X)).arg(double(q.Y));
        return l;
    }
    bool journal(const QString& t) const { return ui.status2.contains(t); }

    QString dir;
    // Built with the fixture, so it exists before SetUp runs. It keeps the status messages and
    // boxes that the tests look through afterwards.
    ScriptedUi ui;
};

TEST_F(NcsimulLib, FixtureLibraryGivesOneStackAndOneStandAloneDrill)
{
    const QString chemin = fichier("bibliotheque.lib", testenv::readAll(testenv::fixture("ncsimul/bibliotheque.lib")));
    ASSERT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const ToolListe& l = Librairie();
    // These counts are asserted, not just expected, because the checks below index straight into
    // the arrays.
    ASSERT_EQ(l.NB_Tool, 2);
    ASSERT_EQ(l.NB_Comp, 3);
    ASSERT_EQ(l.NB_Assm, 1);
    EXPECT_EQ(ModuleGeneral::FichierEnCours(), chemin);

    const Cutter& f = l.Cutters[1];
    EXPECT_EQ(f.Ident, "FR_D10");
    EXPECT_EQ(f.Type, "ENDCUTTER");
    EXPECT_EQ(f.NumType, 2);
    EXPECT_EQ(f.Number, 3);
    EXPECT_EQ(f.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(f.Diameter, 10);  // "rayon" 5
    EXPECT_FLOAT_EQ(f.ShankDiam, 8);  // then "rayon queue" 4
    EXPECT_FLOAT_EQ(f.PointAng, 118); // "angle" 20 after "angle pointe" 59 changes nothing
    EXPECT_FLOAT_EQ(f.TotalLen, 75);
    EXPECT_FLOAT_EQ(f.Length, 75);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 22);

    // The first extension goes next to the cutter, the second after the attachment.
    const Tool& t = l.Tools[1];
    EXPECT_EQ(t.CutterIndex, 1);
    ASSERT_EQ(t.NbHolder, 3);
    // Holders are numbered as they are read: the attachment is 1, the extensions 2 and 3. From the
    // cutter upwards the stack is therefore 2, 1, 3.
    EXPECT_EQ(t.HolderList[1], 2);
    EXPECT_EQ(t.HolderList[2], 1);
    EXPECT_EQ(t.HolderList[3], 3);
    // An extension names the assembly after its cutter again.
    EXPECT_EQ(t.Ident, "FR_D10");
    // The length comes from the file and is not summed over the stack: the cutter's 75 with
    // holders of 80, 40 and 20 would make 215.
    EXPECT_FLOAT_EQ(t.Length, 120); // "longueur sous broche"
    EXPECT_EQ(t.SettingLen, 120);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 75);

    const Holder& a = l.Holders[1];
    EXPECT_EQ(a.Ident, "PINCE_ER32");
    EXPECT_EQ(a.Type, "BASICHOLDER");
    EXPECT_EQ(a.NumTyp, 1);
    // The two cylinders of the outline add up to this: 50 at radius 20, then 30 at radius 16. The
    // coupling diameters checked below are twice those radii, 40 at the lower end and 32 at the
    // spindle.
    EXPECT_FLOAT_EQ(a.Length, 80);
    // The first cylinder (the collet's radius, its lower coupling) at the
    // foot, the spindle's above it: outline and couplings agree.
    EXPECT_EQ(profil(a.Profil), QStringList({"C 0 0", "C 20 0", "C 20 50", "C 16 50", "C 16 80", "C 0 80"}));
    EXPECT_EQ(a.CpUp.Type, "FORM");
    EXPECT_EQ(a.CpUp.Name, "SPDL Base");
    EXPECT_EQ(a.CpUp.Group, "SPINDLE");
    EXPECT_FLOAT_EQ(a.CpUp.Diam, 32);
    EXPECT_EQ(a.CpDn.Type, "CLAMP");
    EXPECT_EQ(a.CpDn.Name, "GENERIC D0-40");
    EXPECT_EQ(a.CpDn.Group, "COLLET_CHUCK");
    EXPECT_FLOAT_EQ(a.CpDn.Diam, 40);
    EXPECT_FLOAT_EQ(a.CpDn.MaxDiam, 40);
    EXPECT_FLOAT_EQ(a.CpDn.MinDiam, 0.1f);

    const Holder& r1 = l.Holders[2];
    // The number in a default extension name is the holder's index, not a count of extensions: the
    // attachment already took 1.
    EXPECT_EQ(r1.Ident, "Rallonge_2");
    EXPECT_EQ(r1.Type, "TOOLHOLDER");
    EXPECT_EQ(r1.NumTyp, 3);
    EXPECT_FLOAT_EQ(r1.Length, 40); // long1 + long2 replaces "longueur totale"
    EXPECT_EQ(l.Holders[3].Ident, "Rallonge_3");
    EXPECT_FLOAT_EQ(l.Holders[3].Length, 20);

    // The drill stands alone, named by the general element.
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    // Tool_Ind lists cutters outside any assembly by their index in Cutters, so the drill is entry
    // 1 with value 2.
    EXPECT_EQ(l.Tool_Ind[1], 2);
    const Cutter& d = l.Cutters[2];
    EXPECT_EQ(d.Ident, "T_FORET");
    EXPECT_EQ(d.Type, "TWISTCUTTER");
    EXPECT_EQ(d.AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(d.Diameter, 8);
    EXPECT_FLOAT_EQ(d.ShankDiam, 8);
    EXPECT_EQ(l.NB_Comp_Ind, 0);

    // Keys whose spelling the lists do not hold are reported, the others not.
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier LIB NCSimul Niveau 999 :correcteur Rayon"));
    EXPECT_FALSE(journal("Mot clé inconnu lecture fichier LIB NCSimul Niveau 999 :Dimension colonne 0"));
    EXPECT_FALSE(journal("Mot clé inconnu lecture fichier LIB NCSimul Niveau 1 :Ap max"));
    EXPECT_FALSE(journal("Mot clé inconnu lecture fichier LIB NCSimul Niveau 800 :rayon"));
}

TEST_F(NcsimulLib, ResultsForMissingRefusedAndEmptyFiles)
{
    EXPECT_EQ(Lecture_NCSimul_Lib(QString(), 0, 0), 1);
    EXPECT_EQ(Lecture_NCSimul_Lib(dir + "/absent.lib", 0, 0), 1);

    // A cutter already in the library serves as witness: the dump taken after adding it must come
    // back identical from each reading that should change nothing.
    Cutter ancien;
    ancien.Ident = "ANCIEN";
    Librairie().addListedCutter(ancien);
    const QString avant = model::dumpLibrary();
    // A wrong first line changes nothing, even with the clear flag.
    EXPECT_EQ(Lecture_NCSimul_Lib(fichier("autre.lib", "[[Profil Outil]]\r\n[element outil FRAISE_STANDARD]\r\n"), 1, 0), 4);
    EXPECT_EQ(model::dumpLibrary(), avant);
    // An empty file is told as empty, not as a file of another format.
    CompteRendu::Effacer();
    EXPECT_EQ(Lecture_NCSimul_Lib(fichier("rien.lib", ""), 1, 0), 4);
    EXPECT_TRUE(CompteRendu::Signale());
    // The cause is fetched by its resource number, so the check does not depend on the wording of
    // the message.
    EXPECT_EQ(CompteRendu::Cause(), Ressource::MyLoadResString(21301));
    EXPECT_EQ(model::dumpLibrary(), avant);
    // The account of a reading is shared state. It is cleared here so that the cause set for the
    // empty file does not stay for the readings that follow.
    CompteRendu::Effacer();
    // The first line alone: a reading, nothing added.
    EXPECT_EQ(Lecture_NCSimul_Lib(fichier("vide.lib", "[[Librairie Outil]]\r\n"), 0, 0), 5);
    EXPECT_EQ(model::dumpLibrary(), avant);
    // The clear flag empties the library first.
    EXPECT_EQ(Lecture_NCSimul_Lib(fichier("vide.lib", "[[Librairie Outil]]\n"), 1, 0), 5);
    // The older cutter is gone and the file has no section to put another in its place. Its only
    // line ends with LF alone, which is read as well as the CR LF of the copy before.
    EXPECT_EQ(Librairie().NB_Tool, 0);
}

TEST_F(NcsimulLib, ToolDimensionRules)
{
    struct Cas {
        const char* cles;
        float diametre, queue, pointe;
    };
    // Radii and half angles are doubled: 5 gives 10, 59 gives 118. "rayon" also fills the shank,
    // but only while the shank is unset, so 10 and 8 come out in either order of the keys. In the
    // same way "angle" gives the point angle only when "angle pointe" has not. A value that is not
    // a number leaves 0.
    const Cas cas[] = {
        {"rayon = 5\nrayon queue = 4\n", 10, 8, 0},
        {"rayon = 5\n", 10, 10, 0},
        {"rayon queue = 4\nrayon = 5\n", 10, 8, 0},
        {"angle pointe = 59\nangle = 20\n", 0, 0, 118},
        {"angle = 20\n", 0, 0, 40},
        {"rayon = abc\n", 0, 0, 0},
    };
    for (const Cas& c : cas) {
        // The library is shared, so without a reset the second case would find the first case's
        // cutter at index 1. The import folder is then set again to restore what SetUp prepared.
        model::reset();
        model::DossierImport() = dir;
        ASSERT_EQ(Lecture_NCSimul_Lib(bibliotheque(QString("[element outil FRAISE_STANDARD]\n") + c.cles + "\n\n"), 0, 0),
                  5);
        ASSERT_EQ(Librairie().NB_Tool, 1) << c.cles;
        const Cutter& f = Librairie().Cutters[1];
        EXPECT_FLOAT_EQ(f.Diameter, c.diametre) << c.cles;
        EXPECT_FLOAT_EQ(f.ShankDiam, c.queue) << c.cles;
        EXPECT_FLOAT_EQ(f.PointAng, c.pointe) << c.cles;
    }
}

TEST_F(NcsimulLib, TypeWordsGiveCutterTypes)
{
    EXPECT_EQ(Type_Outil_NCSimul("FRAISE_FORET"), "TWISTCUTTER");
    EXPECT_EQ(Type_Outil_NCSimul("FRAISE_3T"), "DOVETAILCUTTER");
    EXPECT_EQ(Type_Outil_NCSimul("APT 5"), "7PARAMETERCUTTER");
    EXPECT_EQ(Type_Outil_NCSimul("PALPEUR_N_BILLES"), "TOUCHPROBE");
    // The free-form type is also what an unrecognised word gets, as the lower-case word below
    // shows. This answer alone does not tell a known profile tool from an unknown word.
    EXPECT_EQ(Type_Outil_NCSimul("FRAISE_PROFIL"), "FREEFORMCUTTER");
    EXPECT_EQ(Type_Outil_NCSimul("fraise_foret"), "FREEFORMCUTTER"); // exact case
}

TEST_F(NcsimulLib, LineSplitting)
{
    QString v;
    // The split is at the first equals sign and both sides are trimmed. Blanks inside the key and
    // a second equals sign in the value stay.
    EXPECT_EQ(Cle_Valeur("  Ap max  =  5 = 6 ", v), "Ap max");
    EXPECT_EQ(v, "5 = 6");
    // Without an equals sign the whole trimmed text is both key and value.
    EXPECT_EQ(Cle_Valeur("  END,,, ", v), "END,,,");
    EXPECT_EQ(v, "END,,,");
    EXPECT_EQ(Cle_Valeur("   ", v), "");
    EXPECT_EQ(Nom_Section("  [element outil FRAISE_3T]  "), "element outil FRAISE_3T");
    // One bracket is taken off at each end, so the doubled brackets of a file's first line leave a
    // name that still has one pair. A missing closing bracket gives no name, while a missing
    // opening one is accepted.
    EXPECT_EQ(Nom_Section("[[Librairie Outil]]"), "[Librairie Outil]");
    EXPECT_EQ(Nom_Section("[Version"), "");
    EXPECT_EQ(Nom_Section("General]"), "General");
    const Point3D p = Lire_Point3D("1.5 -2 3");
    EXPECT_EQ(p, (Point3D{1.5, -2, 3}));
    EXPECT_EQ(Lire_Point3D("1  2 3"), Point3D());  // two blanks: four parts
    EXPECT_EQ(Lire_Point3D("1 2"), Point3D());
    // A two-number point takes Z as 0.
    EXPECT_EQ(Lire_Point2D("4 40"), (Point3D{4, 40, 0}));
}

TEST_F(NcsimulLib, DefaultNames)
{
    struct Cas {
        const char* corps;
        const char* outil;
        const char* composant;
    };
    const char* general = "[element general]\nRefTool = GENERAL\n\n\n";
    // An empty reference and an absent one give different names: "Attachement_1" with an
    // underscore, "Attachement1" without. For the tool, the general element's GENERAL wins over a
    // filled reference such as R1, and only an empty reference sets it aside. The third and fourth
    // cases also end the attachment by another section and by an END line instead of blank lines;
    // both must still store it.
    const Cas cas[] = {
        // A tool whose "reference" is empty: "Tool_" and the cutter count, whatever the general element said.
        {"[element outil FRAISE_STANDARD]\nreference =\n\n\n[element attachement ATTACHEMENT_CYLINDRIQUE]\nreference = \n\n\n",
         "Tool_1", "Attachement_1"},
        {"[element outil FRAISE_STANDARD]\nreference = R1\n\n\n[element attachement ATTACHEMENT_CYLINDRIQUE]\nrayon1 = 4\n\n\n",
         "GENERAL", "Attachement1"},
        {"[element outil FRAISE_STANDARD]\n\n\n[element attachement ATTACHEMENT_CYLINDRIQUE]\nrayon1 = 4\n[element general]\n",
         "GENERAL", "Attachement1"},
        {"[element outil FRAISE_STANDARD]\n\n\n[element attachement ATTACHEMENT_CYLINDRIQUE]\n"
         "END,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n",
         "GENERAL", "Attachement1"},
        {"[element outil FRAISE_STANDARD]\n\n\n[element attachement ATTACHEMENT_CYLINDRIQUE]\nNom = porte.igs\n\n\n",
         "GENERAL", "porte.igs"},
    };
    for (const Cas& c : cas) {
        model::reset();
        model::DossierImport() = dir;
        ASSERT_EQ(Lecture_NCSimul_Lib(bibliotheque(QString(general) + c.corps), 0, 0), 5);
        ASSERT_EQ(Librairie().NB_Tool, 1) << c.corps;
        ASSERT_EQ(Librairie().NB_Comp, 1) << c.corps;
        EXPECT_EQ(Librairie().Cutters[1].Ident, c.outil) << c.corps;
        EXPECT_EQ(Librairie().Holders[1].Ident, c.composant) << c.corps;
        EXPECT_EQ(Librairie().NB_Assm, 1) << c.corps;
    }
    // An attachment still open at the end of the file: the file is cut, and
    // the tool it stops in goes whole with its attachment.
    model::reset();
    // Clears what the readings of the loop may have left, so that the cut reported below belongs
    // to this file.
    CompteRendu::Effacer();
    ASSERT_EQ(Lecture_NCSimul_Lib(bibliotheque(QString(general) + "[element outil FRAISE_STANDARD]\n\n\n"
                                                                  "[element attachement ATTACHEMENT_CYLINDRIQUE]\n"
                                                                  "rayon1 = 4\n"),
                                  0, 0),
              5);
    EXPECT_TRUE(CompteRendu::Coupe());
    // The tool's own section was closed by blank lines, yet its cutter goes too: a stack is kept
    // whole or not at all. The reading still answers 5.
    EXPECT_EQ(Librairie().Cutters.count() + Librairie().Holders.count() + Librairie().Tools.count(), 0);
}

TEST_F(NcsimulLib, StlAttachmentReadsItsMeshOtherFilesDoNot)
{
    // Written as Broche.STL but named broche.stl in the library: the mesh must be found whatever
    // the case of its name.
    fichier("Broche.STL", testenv::readAll(testenv::fixture("ncsimul/broche.stl")));
    const QString chemin = bibliotheque("[element outil FRAISE_STANDARD]\nrayon = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CAO_3D]\nNom = broche.stl\n\n\n"
                                        "[element outil FRAISE_STANDARD]\nrayon = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CAO_3D]\nNom = porte.igs\n\n\n"
                                        "[element outil FRAISE_STANDARD]\nrayon = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CAO_3D]\nNom = ..\\ailleurs\\broche.stl\n\n\n");
    ASSERT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Comp, 3);
    const Holder& m = l.Holders[1];
    EXPECT_EQ(m.Type, "3DCOMP");
    EXPECT_EQ(m.NumTyp, 4);
    EXPECT_EQ(m.Ident, "broche.stl");
    EXPECT_EQ(m.OriginalFile, "broche.stl");
    EXPECT_EQ(m.Solid.NbFacet, 2);
    EXPECT_EQ(m.Remark, "two_facets.stl");
    const Holder& i = l.Holders[2];
    // Only an .stl name makes a mesh component. Another file name is kept as the original file,
    // but the holder stays a basic one without facets.
    EXPECT_EQ(i.Type, "BASICHOLDER");
    EXPECT_EQ(i.OriginalFile, "porte.igs");
    EXPECT_EQ(i.Solid.NbFacet, 0);
    // A name that leaves the library's folder is not followed.
    EXPECT_EQ(l.Holders[3].Type, "3DCOMP");
    // The type follows the .stl ending even when no mesh is loaded. A broche.stl does exist in the
    // library's folder, so 0 facets also shows that the reader does not drop the path and fall
    // back on the bare name.
    EXPECT_EQ(l.Holders[3].Solid.NbFacet, 0);
}

TEST_F(NcsimulLib, ProfileFileSplitsCuttingPartAndBody)
{
    fichier("Profil.NCP", testenv::readAll(testenv::fixture("ncsimul/profil.ncp")));
    const QString chemin = bibliotheque("[element outil FRAISE_PROFIL]\nfichier externe = profil.ncp\n\n\n");
    ASSERT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const Cutter& f = Librairie().Cutters[1];
    EXPECT_EQ(f.Type, "FREEFORMCUTTER");
    EXPECT_EQ(f.OriginalFile, "profil.ncp");
    // Rotated to the lowest point, cut after the last cutting point.
    EXPECT_EQ(profil(f.ProfilFF), QStringList({"C 0 0", "C 5 2", "C 5 20", "C 5 25", "NC 6 30"}));
    EXPECT_EQ(f.NbProfilFF, 5);
    // Heights of the body start again from the cut at 25: the last cutting point 5 25 becomes 5 0,
    // and 6 30 becomes 6 5.
    EXPECT_EQ(profil(f.Profil), QStringList({"C 5 0", "C 6 5", "C 6 35", "C 0 35"}));
    EXPECT_EQ(f.NbProfil, 4);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 25);
    // Twice the largest cutting radius, 5; the shank is twice the body's radius, 6.
    EXPECT_FLOAT_EQ(f.Diameter, 10);
    EXPECT_FLOAT_EQ(f.ShankDiam, 12);
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier NCP Niveau 1 :inconnue"));
    // The profile file is opened in the middle of the library reading, so the current file must be
    // set back to the library afterwards.
    EXPECT_EQ(ModuleGeneral::FichierEnCours(), chemin);
}

TEST_F(NcsimulLib, ProfileFileWithoutCuttingPointIsAllCuttingProfile)
{
    Cutter c;
    // An arbitrary diameter that no point of the profile would give: it must survive, because only
    // cutting points set the diameter.
    c.Diameter = 7;
    const int i = Librairie().addListedCutter(c);
    const QString ncp = fichier("ouvert.ncp", "[[Profil Outil]]\r\n[element vecteur]\r\ncoupant = 0\r\n"
                                              "point = 4 40\r\npoint = 0 0\r\npoint = 4 2\r\n");
    Lecture_Profil_NCP(i, ncp);
    const Cutter& f = Librairie().Cutters[i];
    // The file starts at 4 40, but the outline is turned to start from its lowest point, 0 0,
    // keeping the order of the points.
    EXPECT_EQ(profil(f.ProfilFF), QStringList({"NC 0 0", "NC 4 2", "NC 4 40"}));
    EXPECT_EQ(f.NbProfil, 0);
    // With no cutting point there is nowhere to cut the outline, so it has no body and the cutting
    // length is its full height.
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 40);
    EXPECT_FLOAT_EQ(f.Diameter, 7);
    EXPECT_EQ(ModuleGeneral::FichierEnCours(), ncp);

    // A file that is not a profile file, or one without points, changes nothing.
    const QString avant = model::dumpLibrary();
    Lecture_Profil_NCP(i, fichier("faux.ncp", "[[Librairie Outil]]\r\n[element vecteur]\r\npoint = 1 1\r\n"));
    Lecture_Profil_NCP(i, fichier("vide.ncp", "[[Profil Outil]]\r\n[Version]\r\nVersion = 1\r\n"));
    Lecture_Profil_NCP(i, dir + "/absent.ncp");
    EXPECT_EQ(model::dumpLibrary(), avant);
}

TEST_F(NcsimulLib, ProfilePointNotReadWholeIsLeftOutAndTheProfileNamedInItsOwnBox)
{
    Cutter c;
    const int i = Librairie().addListedCutter(c);
    // 1e39 is beyond what a Single holds, "4mm" is not a number, and "6 11 0" has one number too
    // many. They stand on the fifth, sixth and ninth lines, which the messages below must name.
    // "3,5" is accepted, with the comma as decimal sign.
    const QString ncp = fichier("points.ncp", "[[Profil Outil]]\n[element vecteur]\ncoupant = 1\n"
                                              "point = 0 0\npoint = 4 1e39\npoint = 4mm 2\npoint = 4 10\n"
                                              "point = 3,5 12\npoint = 6 11 0\ncoupant = 0\npoint = 0 12\n");
    Lecture_Profil_NCP(i, ncp);
    // No point at a made-up 0: the three refused points, one of three
    // numbers, are not in the profile.
    const Cutter& f = Librairie().Cutters[i];
    EXPECT_EQ(profil(f.ProfilFF), QStringList({"C 0 0", "C 4 10", "C 3.5 12", "NC 0 12"}));
    // Twice the largest radius kept, 4. Had the refused point 6 11 0 been used, this would be 12.
    EXPECT_FLOAT_EQ(f.Diameter, 8);
    // Read alone, the profile file shows its own box.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.contains(Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Hors_Limites, 0}, ncp, 5,
                                                                "point", "4 1e39")))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(
        Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Pas_Nombre, 0}, ncp, 6, "point", "4mm 2")))
        << boite.toStdString();
    // Each of the three parts is a number, but a point takes exactly two, so the whole text is
    // refused as not a number.
    EXPECT_TRUE(boite.contains(
        Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Pas_Nombre, 0}, ncp, 9, "point", "6 11 0")))
        << boite.toStdString();
}

TEST_F(NcsimulLib, RadiusWhoseDiameterNoSingleHoldsIsNamedAndTheReadGoesOn)
{
    // A radius a Single holds, but not twice over, once ended the read with
    // an overflow and took everything back: it is now left out and named.
    settings().CreateLogFile = true;
    Cutter ancien;
    ancien.Ident = "ANCIEN";
    Librairie().addListedCutter(ancien);
    // 3e38 fits in a Single, whose limit is about 3.4e38, but the diameter of 6e38 does not. The
    // good tool placed before it shows that what was already read is kept.
    const QString chemin = bibliotheque("[element outil FRAISE_STANDARD]\nrayon = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CYLINDRIQUE]\nrayon1 = 4\n\n\n"
                                        "[element outil FRAISE_STANDARD]\nrayon = 3e38\n\n\n");
    EXPECT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.Cutters.count(), 3);
    EXPECT_EQ(l.Cutters[1].Ident, "ANCIEN");
    EXPECT_FLOAT_EQ(l.Cutters[2].Diameter, 10);
    EXPECT_FLOAT_EQ(l.Cutters[3].Diameter, 0);
    // The shank normally takes the diameter when it has none of its own; here the refused radius
    // must not reach it either.
    EXPECT_FLOAT_EQ(l.Cutters[3].ShankDiam, 0);
    // The refused key is the tenth line of the body and the header fixture takes the first 43,
    // hence 53. Changing the length of that header changes this number and the one looked for in
    // the log.
    const QString refus = Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Hors_Limites, 0}, chemin, 53,
                                                          "rayon", "3e38");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(refus)) << ui.boxes[0].text.toStdString();
    QFile log(places::programPath("error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // This local hides the fixture's journal() until the end of the test; it holds the log file,
    // not the status messages.
    const QByteArray journal = log.readAll();
    EXPECT_TRUE(journal.contains("ligne 53") && journal.contains("3e38")) << journal.toStdString();
}

TEST_F(NcsimulLib, SectionsBeforeAnyToolLeaveOlderCuttersListed)
{
    Cutter ancien;
    ancien.Ident = "ANCIEN";
    Librairie().addListedCutter(ancien);
    // No tool section at all, so there is no current cutter while the holders are read. The stray
    // "rayon" keys would show on the older cutter if the reader fell back on the last one in the
    // library.
    const QString chemin = bibliotheque("[element general]\nRefHolder = PORTE\n\n\n"
                                        "[element attachement ATTACHEMENT_CYLINDRIQUE]\nrayon1 = 10\nrayon2 = 10\n"
                                        "long1 = 20\nlong2 = 20\nrayon = 3\n\n\n"
                                        "[element rallonge ATTACHEMENT_CYLINDRIQUE]\nlong1 = 5\n\n\n"
                                        "[Mep]\nrayon = 9\n\n\n");
    ASSERT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    EXPECT_EQ(l.Tool_Ind[1], 1);
    const Cutter& a = l.Cutters[1];
    EXPECT_EQ(a.AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(a.Diameter, 0); // a skipped section's radius is not an older cutter's
    EXPECT_EQ(l.NB_Assm, 0);
    // With no cutter to carry them, both holders are listed on their own instead of forming an
    // assembly.
    ASSERT_EQ(l.NB_Comp_Ind, 2);
    EXPECT_EQ(l.Holders[1].Ident, "PORTE");
    EXPECT_EQ(l.Holders[1].AssemblyOnly, 0);
    // long1 and long2 together, 20 + 20.
    EXPECT_FLOAT_EQ(l.Holders[1].Length, 40);
    EXPECT_EQ(l.Holders[2].Ident, "Rallonge_2");
    EXPECT_EQ(l.Holders[2].Type, "TOOLHOLDER");
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier LIB NCSimul Niveau 2 :rayon"));
}

TEST_F(NcsimulLib, SecondAttachmentOfOneToolJoinsItsStack)
{
    const QString chemin = bibliotheque("[element outil FRAISE_STANDARD]\nrayon = 5\n\n\n"
                                        "[element outil FRAISE_STANDARD]\nrayon = 6\n\n\n"
                                        "[element rallonge ATTACHEMENT_CYLINDRIQUE]\nlong1 = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CYLINDRIQUE]\nlong1 = 5\n\n\n"
                                        "[element attachement ATTACHEMENT_CYLINDRIQUE]\nlong1 = 5\n\n\n");
    ASSERT_EQ(Lecture_NCSimul_Lib(chemin, 0, 0), 5);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 1);
    // Holders go to the tool read last. The first cutter had none before the next tool section
    // began, so it gets no assembly and stays listed on its own.
    EXPECT_EQ(l.Tools[1].CutterIndex, 2);
    ASSERT_EQ(l.Tools[1].NbHolder, 3);
    // The extension was read before either attachment and sits next to the cutter; the second
    // attachment extends the same stack instead of opening another assembly.
    EXPECT_EQ(l.Holders[l.Tools[1].HolderList[1]].Type, "TOOLHOLDER");
    // The first cutter keeps its place in the list.
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    EXPECT_EQ(l.Tool_Ind[1], 1);
}

} // namespace
