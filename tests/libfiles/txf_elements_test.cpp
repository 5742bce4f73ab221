/*
 * Reads TXF tool library text, from fixture files or from short strings, and checks the cutters,
 * assemblies and holders that end up in the shared library. Each test starts from the state
 * TxfFixture resets, reads, then finds its records in Librairie() by name or by reading order,
 * with indices starting at 1. Messages are looked up in the scripted ui_, as status texts or as
 * boxes. Reading adds to what the library holds, so a test that reads twice and counts from 1
 * again has to call model::reset() between the two. The last test passes golden files through
 * reader and writer and compares bytes.
 */
#include <gtest/gtest.h>

#include "../../tools/tltool/txf_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/txf_fixture.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_TEBIS;


namespace {

// The name lookups walk lists that start at index 1, which leaves 0 free to mean "not found". That
// is why the cutter checks assert a result above 0 before they index with it.
class TxfElements : public TxfFixture {
public:
    // Passing 0 for vider adds to the library instead of emptying it first: two calls in one test
    // number their records one after the other unless the model is reset between them.
    static int lire(const QString& texte) { return lireTxf(texte, 0, QStringLiteral("src")); }

    // The first match wins. A cutter inside an assembly gets a record of its own even when its
    // name repeats a file-level one, so a search by name is conclusive only where the names
    // differ, as with the "A " prefix used below.
    static int cutterNamed(const QString& ident)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.NB_Tool; ++i)
            if (lib.Cutters[i].Ident == ident)
                return i;
        return 0;
    }
    static int toolNamed(const QString& ident)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.NB_Assm; ++i)
            if (lib.Tools[i].Ident == ident)
                return i;
        return 0;
    }
    // Tool_Ind holds the indices of cutters that stand on their own at the file level. A cutter
    // read inside an assembly is counted in NB_Tool and stored in Cutters, but it must not appear
    // here.
    static bool listed(int cutter)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
            if (lib.Tool_Ind[i] == cutter)
                return true;
        return false;
    }
};

// ---- Every head of the file level and of an assembly -------------------------------------

TEST_F(TxfElements, EveryHeadKeywordGivesItsKindAtBothLevels)
{
    ASSERT_EQ(Lecture_Librairie_TXF(testenv::fixture(QStringLiteral("txf/heads.txf")), 0, QStringLiteral("src")), 0);
    const ToolListe& lib = Librairie();
    constexpr int N = -99;
    // One row serves two lookups, the head at the file level and the same head inside an assembly.
    // Apart from the feed of laser beams, the listing and the assembly flag, both levels must give
    // the same record.
    struct Row {
        const char* head;
        const char* type;
        int code;
        int technology;
        bool perRevolution; // file level; inside an assembly only laser beams change
        int usage;
        int pilote;
        const char* insert; // shape of insert 1, "" none
    };
    // Several heads share a type, and the other columns then tell them apart: InsertMill is a
    // FACEMILL like FaceMill but has usage 1, RadiusMill differs from FacingDrill by technology 0
    // and pilote 1, and the three Rev heads all have code 28 with usages -3, -6 and -2. DeepDrill
    // keeps GunDrill's type and code but has technology -1.
    const Row rows[] = {
        {"SphereMill", "SPHERECUTTER", 1, 0, false, 0, 0, ""},
        {"EndMill", "FLATMILL", 23, 0, false, 0, 0, ""},
        {"FaceMill", "FACEMILL", 22, 0, false, 0, 0, ""},
        {"ThreadMill", "THREADCUTTER", 4, 0, false, 0, 0, ""},
        {"TorusMill", "ENDCUTTER", 2, 0, false, 0, 0, ""},
        {"FacingDrill", "COUNTERBORECUTTER", 21, 1, false, 0, 0, ""},
        {"ConeMill", "CONECUTTER", 3, 0, false, 0, 0, ""},
        {"SideMill", "SIDECUTTER", 14, 0, false, 0, 0, ""},
        {"InsertMill", "FACEMILL", 22, 0, false, 1, 0, ""},
        {"RadiusMill", "COUNTERBORECUTTER", 21, 0, false, 0, 1, ""},
        {"BarrelMill", "BARRELCUTTER", 30, 0, false, 0, 0, ""},
        {"BallProbe", "TOUCHPROBE", 16, 0, false, 0, 0, ""},
        {"ContourMill", "FREEFORMCUTTER", 19, 0, false, 0, 0, ""},
        {"CenterDrill", "CENTERCUTTER", 5, 1, false, 0, 0, ""},
        {"BoringDrill", "BORINGCUTTER", 11, 1, false, 0, 0, ""},
        {"SinkDrill", "BURRCUTTER", 8, 1, false, 0, 0, ""},
        {"GunDrill", "GUNDRILL", 25, 1, false, 0, 0, ""},
        {"InsertDrill", "INSERTDRILL", 24, 1, false, 0, 0, ""},
        {"ReamerDrill", "REAMERCUTTER", 10, 1, false, 0, 0, ""},
        {"TwistDrill", "TWISTCUTTER", 7, 1, false, 0, 0, ""},
        {"StepDrill", "STEPCUTTER", 13, 1, false, 0, 0, ""},
        {"TapDrill", "TAPCUTTER", 9, 1, false, 0, 0, ""},
        {"SpotDrill", "SPOTCUTTER", 6, 1, false, 0, 0, ""},
        {"RevBoringDrill", "REVDRILLCUTTER", 28, 1, false, -3, 0, ""},
        {"RevSinkDrill", "REVDRILLCUTTER", 28, 1, false, -6, 0, ""},
        {"RevTwistDrill", "REVDRILLCUTTER", 28, 1, false, -2, 0, ""},
        {"DeepDrill", "GUNDRILL", 25, -1, false, 0, 0, ""},
        {"EndCutter", "ENDCUTTER", 2, 0, false, 0, 0, ""},
        {"SphereCutter", "SPHERECUTTER", 1, 0, false, 0, 0, ""},
        {"ThreadCutter", "THREADCUTTER", 4, 0, false, 0, 0, ""},
        {"ConeCutter", "CONECUTTER", 3, 0, false, 0, 0, ""},
        {"SideCutter", "SIDECUTTER", 14, 0, false, 0, 0, ""},
        {"SpecialCutter", "SPECIALCUTTER", 12, 0, false, 0, 0, ""},
        {"TwistCutter", "TWISTCUTTER", 7, 1, true, 0, 0, ""},
        {"TapCutter", "TAPCUTTER", 9, 1, true, 0, 0, ""},
        {"BoringCutter", "BORINGCUTTER", 11, 1, true, 0, 0, ""},
        {"SpotCutter", "SPOTCUTTER", 6, 1, true, 0, 0, ""},
        {"ReamCutter", "REAMCUTTER", 12, 1, true, 0, 0, ""},
        {"ReamerCutter", "REAMERCUTTER", 10, 1, true, 0, 0, ""},
        {"CenterCutter", "CENTERCUTTER", 5, 1, true, 0, 0, ""},
        {"BurrCutter", "BURRCUTTER", 8, 1, true, 0, 0, ""},
        {"StepCutter", "STEPCUTTER", 13, 1, true, 0, 0, ""},
        {"ThreadInsert", "THREADING", 35, 2, false, 0, 0, "THREADING"},
        {"ProfileInsert", "PROFILEINSERT", 36, 2, false, 0, 0, "PROFILEINSERT"},
        {"CInsert", "ISOTURNING", 32, 2, false, 0, 0, "C"},
        {"DInsert", "ISOTURNING", 32, 2, false, 0, 0, "D"},
        {"EInsert", "ISOTURNING", 32, 2, false, 0, 0, "E"},
        {"RInsert", "ISOTURNING", 32, 2, false, 0, 0, "R"},
        {"SInsert", "ISOTURNING", 32, 2, false, 0, 0, "S"},
        {"TInsert", "ISOTURNING", 32, 2, false, 0, 0, "T"},
        {"VInsert", "ISOTURNING", 32, 2, false, 0, 0, "V"},
        {"WInsert", "ISOTURNING", 32, 2, false, 0, 0, "W"},
        {"GroInsert", "GROOVING", 33, 2, false, 0, 0, "GROOVING"},
        {"LaserBeam", "LASERBEAM", 37, 4, false, 9, 0, ""},
        {"LaserBeam3D", "LASERBEAM3D", 38, 4, false, 9, 0, ""},
    };
    (void)N;
    // An ASSERT that fails here leaves the whole test, not just the row, so the rows after it go
    // unchecked. The trace gives the head and the level of the failure.
    for (const Row& r : rows) {
        const QString head = QString::fromLatin1(r.head);
        for (bool inAssembly : {false, true}) {
            SCOPED_TRACE(std::string(r.head) + (inAssembly ? " in an assembly" : " at the file level"));
            // These two heads are left out of the assembly half of the loop; what is expected of
            // them inside an assembly is checked near the end of the test.
            const bool notAHead = inAssembly && (head == QLatin1String("BarrelMill") || head == QLatin1String("SpecialCutter"));
            if (notAHead)
                continue;
            // The name carries the level: "EndMill" is looked up for the file level and "A
            // EndMill" for the assembly. The assembly itself has that second name too, which lets
            // toolNamed use it below.
            const QString name = inAssembly ? QStringLiteral("A ") + head : head;
            const int i = cutterNamed(name);
            ASSERT_GT(i, 0);
            const Cutter& c = lib.Cutters[i];
            EXPECT_EQ(c.Type, QString::fromLatin1(r.type));
            EXPECT_EQ(c.NumType, r.code);
            EXPECT_EQ(c.TypeTool, r.technology);
            EXPECT_EQ(c.Usage, r.usage);
            EXPECT_EQ(c.Pilote, r.pilote);
            EXPECT_EQ(c.Remark, QStringLiteral("c ") + head);
            EXPECT_EQ(c.OriginalFile, QStringLiteral("src"));
            EXPECT_EQ(c.EdgeNr, 3) << "read at the cutter level";
            EXPECT_EQ(c.FzPerTooth, 0) << "cleared once the sets are completed";
            // A feed given per tooth is multiplied by the number of edges: with the EdgeNr of 3
            // checked above, 0.01 becomes 0.03. The older drill heads behave so at both levels,
            // laser beams (technology 4) only inside an assembly.
            const bool perRevolution = r.perRevolution || (inAssembly && r.technology == 4);
            ASSERT_EQ(c.NbCutPara, 1);
            // Insert rows expect a diameter of 0 and so skip the feed check; for them only the
            // number of sets is verified.
            if (c.Diameter > 0) {
                EXPECT_FLOAT_EQ(c.Param[1].Fz, perRevolution ? 0.03f : 0.01f);
            }
            // An empty text in the insert column has the end of string as its first character, so
            // this test is false for a head that creates no insert.
            if (*r.insert) {
                ASSERT_EQ(c.NbInsert, 1);
                EXPECT_EQ(c.Insert[1].Type, QString::fromLatin1(r.insert));
                EXPECT_EQ(c.Insert[1].ID, name);
                EXPECT_FLOAT_EQ(c.Insert[1].ICDiameter, 10) << "the insert's circle, not the cutter's diameter";
                EXPECT_EQ(c.Diameter, 0);
            } else {
                EXPECT_FLOAT_EQ(c.Diameter, 10);
            }
            // Being listed and being flagged AssemblyOnly are opposites: a file-level cutter is
            // listed with flag 0, an assembly's cutter is unlisted with flag 1.
            EXPECT_EQ(listed(i), !inAssembly);
            EXPECT_EQ(c.AssemblyOnly, inAssembly ? 1 : 0);
            if (inAssembly) {
                // CutterIndex points into the same Cutters array, so the assembly must lead to the
                // very record found by name, not to a twin with equal fields.
                const int t = toolNamed(name);
                ASSERT_GT(t, 0);
                EXPECT_EQ(lib.Tools[t].CutterIndex, i);
            }
        }
    }

    // Turning tools given by their lathe holder at the file level (level 7);
    // inside an assembly the head only names the lathe holder of its cutter.
    const struct {
        // Only type and code are tabled, as external and internal holders of one kind give the
        // same pair and the technology is 2 in each case.
        const char* head;
        const char* type;
        int code;
    } lathe[] = {{"LatheExtIsoHolder", "ISOTURNING", 32},     {"LatheIntIsoHolder", "ISOTURNING", 32},
                 {"LatheExtThreadHolder", "THREADING", 35},  {"LatheIntThreadHolder", "THREADING", 35},
                 {"LatheIntGroHolder", "GROOVING", 33},      {"LatheExtGroHolder", "GROOVING", 33}};
    for (const auto& r : lathe) {
        const QString head = QString::fromLatin1(r.head);
        SCOPED_TRACE(r.head);
        const int i = cutterNamed(head);
        ASSERT_GT(i, 0);
        const Cutter& c = lib.Cutters[i];
        EXPECT_EQ(c.Type, QString::fromLatin1(r.type));
        EXPECT_EQ(c.NumType, r.code);
        EXPECT_EQ(c.TypeTool, 2);
        EXPECT_TRUE(listed(i));
        EXPECT_FLOAT_EQ(c.Length, 9) << "read at the turning-holder level";
        EXPECT_EQ(c.EdgeNr, 0) << "not a keyword of that level";
        // The second lookup shows the other role of the head. The assembly "A LatheExtIsoHolder"
        // owns a cutter named "A m", and the holder's name ends up in that cutter's LatheHolder
        // instead of making a cutter of its own.
        const int t = toolNamed(QStringLiteral("A ") + head);
        ASSERT_GT(t, 0);
        const Cutter& m = lib.Cutters[lib.Tools[t].CutterIndex];
        EXPECT_EQ(m.Ident, QStringLiteral("A m"));
        EXPECT_EQ(m.TypeTool, 2);
        EXPECT_EQ(m.LatheHolder.ID, QStringLiteral("H ") + head);
        EXPECT_FLOAT_EQ(m.Length, 9) << "the holder's lines go to the assembly's cutter";
    }
    // LatheFreeHolder stands outside the table because it has no file-level case: there the head
    // ends the reading with code -11, as the reader tests check.
    EXPECT_EQ(lib.Cutters[lib.Tools[toolNamed(QStringLiteral("A LatheFreeHolder"))].CutterIndex].LatheHolder.ID,
              QStringLiteral("H LatheFreeHolder"));

    // Components.
    const struct {
        const char* head;
        const char* type;
        int code;
    } comps[] = {{"ToolHolder", "TOOLHOLDER", 3},
                 {"BasicHolder", "BASICHOLDER", 1},
                 {"InterHolder", "INTERHOLDER", 2},
                 {"LatheBasicHolder", "LATHEHOLDER", 5}};
    for (const auto& r : comps) {
        const QString head = QString::fromLatin1(r.head);
        SCOPED_TRACE(r.head);
        // The search goes through Comp_Ind, the components that stand on their own, and keeps the
        // index into Holders rather than the position in the list. Finding the name in Holders
        // alone would not show that the component is listed.
        int listedIndex = 0;
        for (int k = 1; k <= lib.NB_Comp_Ind; ++k)
            if (lib.Holders[lib.Comp_Ind[k]].Ident == head)
                listedIndex = lib.Comp_Ind[k];
        ASSERT_GT(listedIndex, 0);
        EXPECT_EQ(lib.Holders[listedIndex].Type, QString::fromLatin1(r.type));
        EXPECT_EQ(lib.Holders[listedIndex].NumTyp, r.code);
        EXPECT_FLOAT_EQ(lib.Holders[listedIndex].Length, 7);
        EXPECT_EQ(lib.Holders[listedIndex].AssemblyOnly, 0);
        // HolderList stores indices into Holders, starting at slot 1. With a single holder of
        // length 7, the total LengthToolHolder must also be 7.
        const Tool& a = lib.Tools[toolNamed(QStringLiteral("A ") + head)];
        ASSERT_EQ(a.NbHolder, 1);
        const Holder& h = lib.Holders[a.HolderList[1]];
        EXPECT_EQ(h.Ident, QStringLiteral("A ") + head);
        EXPECT_EQ(h.NumTyp, r.code);
        EXPECT_EQ(h.AssemblyOnly, 1);
        EXPECT_FLOAT_EQ(a.LengthToolHolder, 7);
    }
    // Four heads are read at two levels, which makes 8 components stored and 4 listed. A component
    // stored twice or listed from inside an assembly would change one of the two counts.
    EXPECT_EQ(lib.NB_Comp_Ind, 4);
    EXPECT_EQ(lib.NB_Comp, 8);

    // The writer puts these heads inside assemblies too: they read back there.
    EXPECT_GT(lib.Tools[toolNamed(QStringLiteral("A BarrelMill"))].CutterIndex, 0);
    EXPECT_FALSE(ui_.status2.contains(QStringLiteral("Mot clé Fichier outil TXF Asssemblage inconnu BARRELMILL")));
    EXPECT_FALSE(ui_.status2.contains(QStringLiteral("Mot clé Fichier outil TXF Asssemblage inconnu SPECIALCUTTER")));
    // An unknown type does not lose the cutter: the ReamCutter row above expects its type text to
    // be kept with code 12, the code SPECIALCUTTER has, while this message reports it.
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Valid Type Tebis inconnu REAMCUTTER")));
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Mot clé lecture fichier outil TXF HolderLathe inconnu : EDGENR")));
    // The lines left out (a lathe holder's unknown EdgeNr) are told once at
    // the end, with the file and where.
    ASSERT_EQ(ui_.boxes.size(), 1);
    EXPECT_TRUE(ui_.boxes[0].text.contains(QStringLiteral("heads.txf"))) << ui_.boxes[0].text.toStdString();
    // The six line numbers are as many as the rows of the lathe table, and the closing bracket
    // makes sure that no further line was left out after them. Adding or removing lines in
    // heads.txf above these places shifts the numbers.
    EXPECT_TRUE(ui_.boxes[0].text.contains(QStringLiteral("284, 288, 292, 296, 300, 304)"))) << ui_.boxes[0].text.toStdString();
}

// ---- Edge cases of the blocks ------------------------------------------------------------

TEST_F(TxfElements, HeadCommentsAndTheSecondCutterOfAnAssembly)
{
    lire(QStringLiteral("EndMill : 'D10', 'carbide'\nEnd : 'D10'\n"
                        "SphereMill : 'S', 'a\\n b'\nComment : 'ligne 2'\nEnd : 'S'\n"
                        "Tool : 'A', ''\nEndMill : 'D10', 'carbide'\nEnd : 'D10'\nTorusMill : 'T', ''\nEnd : 'T'\nEnd : 'A'\n"));
    const ToolListe& lib = Librairie();
    // Four cutters are stored, but only D10 and S stand at the file level.
    EXPECT_EQ(lib.NB_Tool_Ind, 2);
    EXPECT_EQ(lib.Cutters[1].Remark, QStringLiteral("carbide"));
    // The head line's "\n " is the line break the writer wrote there.
    EXPECT_EQ(lib.Cutters[2].Remark, QStringLiteral("a\r\nb\r\nligne 2"));
    // Cutter 4 is T. The replaced D10 stays stored as cutter 3, as the next checks show, but the
    // assembly no longer refers to it.
    EXPECT_EQ(lib.Tools[1].CutterIndex, 4) << "a second cutter replaces the first";
    EXPECT_EQ(lib.Cutters[3].Ident, QStringLiteral("D10"));
    EXPECT_EQ(lib.Cutters[3].Type, QStringLiteral("FLATMILL"));
    EXPECT_EQ(lib.Cutters[3].AssemblyOnly, 1);
    EXPECT_EQ(lib.Sel_Assm, 1);
}

TEST_F(TxfElements, ContourPointsOfCuttersAndComponents)
{
    // Five elements cover the contour rules: cutter a has a point beyond the axis, b mixes two
    // contours and an edge, c has a cutting length that shifts the points, h has a length, and h3
    // already starts on the axis.
    lire(QStringLiteral("TorusMill : 'a', ''\nContour : C,5.000,0.000\nContour : C,5,30\nContour : C,-1,30\n"
                        "Contour : NC,4,40\nEnd : 'a'\n"
                        "TorusMill : 'b', ''\nContour : C,0.4,0\nCutterContour : M,-1,2\nCutterContour : C,-1,2\n"
                        "Edge : '1'\nContour : C,-2,3\nEnd : 1\nEnd : 'b'\n"
                        "SpecialCutter : 'c', ''\nCutEdgeLen : 20\nContour : C,5,0\nContour : C,5,50\nEnd : 'c'\n"
                        "ToolHolder : 'h', ''\nLength : 40\nContour : C,10,0\nContour : C,10,45\nContour : C,15,50\nEnd : 'h'\n"
                        "BasicHolder : 'h3', ''\nContour : C,0,0\nContour : C,10,0\nContour : C,10,20\nEnd : 'h3'\n"));
    const ToolListe& lib = Librairie();
    const Cutter& a = lib.Cutters[1];
    // Traced for a: the first point (5,0) is off the axis, so a point at X 0 goes before it;
    // (5,30) is kept, (-1,30) dropped, (4,40) kept, and the End line adds (0,40). That makes five
    // points.
    ASSERT_EQ(a.NbProfil, 5);
    EXPECT_EQ(a.Profil[1].X, 0) << "axis point first";
    EXPECT_EQ(a.Profil[1].Kind, QStringLiteral("C"));
    EXPECT_EQ(a.Profil[2].X, 5);
    EXPECT_EQ(a.Profil[4].Kind, QStringLiteral("NC")) << "the negative radius was dropped";
    EXPECT_EQ(a.Profil[5].X, 0);
    EXPECT_EQ(a.Profil[5].Y, 40) << "closed on the axis at the End line";
    const Cutter& b = lib.Cutters[2];
    EXPECT_EQ(b.NbProfil, 1) << "radius 0.4 rounds to 0: no axis point";
    // Of the CutterContour lines, the arc centre (-1,2) is kept and the plain point (-1,2) is
    // dropped. The Contour line inside the edge block adds (-2,3) to this second contour, not to
    // the first. With the axis copy in front that makes three.
    ASSERT_EQ(b.NbProfilFF, 3);
    EXPECT_EQ(b.ProfilFF[1].X, 0) << "axis copy of a first point off the axis";
    EXPECT_EQ(b.ProfilFF[2].Kind, QStringLiteral("M")) << "an arc centre may lie beyond the axis";
    EXPECT_EQ(b.ProfilFF[2].X, -1);
    EXPECT_EQ(b.ProfilFF[3].X, -2) << "an edge point is never dropped";
    const Cutter& c = lib.Cutters[3];
    // The CutEdgeLen of 20 is taken off each Y: (5,0) becomes (5,-20) and (5,50) becomes (5,30).
    // With one axis point at each end the contour has four points.
    ASSERT_EQ(c.NbProfil, 4);
    EXPECT_EQ(c.Profil[1].Y, -20) << "the automatic axis point is lowered too";
    EXPECT_EQ(c.Profil[3].Y, 30);
    const Holder& h = lib.Holders[1];
    ASSERT_EQ(h.NbProfil, 5) << "axis point, three points, a fourth on the axis";
    EXPECT_EQ(h.Profil[2].Mark, QString());
    // Profil[2] is (10,0) and has no mark; Profil[3] is (10,45), a height above the holder's
    // Length of 40, and carries the mark C.
    EXPECT_EQ(h.Profil[3].Mark, QStringLiteral("C"));
    EXPECT_EQ(h.Profil[5].X, 0);
    EXPECT_EQ(h.Profil[5].Y, 50);
    const Holder& h3 = lib.Holders[2];
    // The first point of h3 is already on the axis, so none is put before it and only the closing
    // point (0,20) is added.
    ASSERT_EQ(h3.NbProfil, 4) << "three points get a fourth on the axis";
    EXPECT_EQ(h3.Profil[4].X, 0);
    EXPECT_EQ(h3.Profil[4].Y, 20);
}

// The file gives an arc by start, centre and end: it is the arc of less
// than half a turn, and the centre carries its direction as the other
// readers set it, so that a writer with directed arcs keeps the shape.
TEST_F(TxfElements, ArcCentresTakeTheDirectionOfTheShortArc)
{
    // The holder's first point (12,0) is off the axis, so an axis point is added and each line
    // moves up by one: the arc centres NM,20,30 then M,20,60 and M,30,75 become points 4, 7 and
    // 10.
    lire(QStringLiteral("ToolHolder : 'h', ''\nLength : 80\nContour : NC,12,0\nContour : NC,12,30\n"
                        "Contour : NM,20,30\nContour : NC,20,38\nContour : NC,20,50\nContour : M,20,60\n"
                        "Contour : NC,30,60\nContour : NC,30,70\nContour : M,30,75\nContour : NC,30,80\n"
                        "Contour : NC,0,80\nEnd : 'h'\n"
                        "SphereMill : 'b', ''\nContour : C,0,0\nContour : M,0,5\nContour : C,5,5\n"
                        "Contour : C,5,40\nContour : C,0,40\nCutterContour : C,0,0\nCutterContour : MC,0,5\n"
                        "CutterContour : C,5,5\nEnd : 'b'\n"));
    const ToolListe& lib = Librairie();
    const Holder& h = lib.Holders[1];
    ASSERT_EQ(h.NbProfil, 12);
    struct Cas {
        int point;
        const char* sens;
    };
    // A clockwise quarter, a counter-clockwise quarter, a half circle
    // (which the three points leave open) and the straight points.
    for (const Cas& c : {Cas{4, "CW"}, Cas{7, ""}, Cas{10, ""}, Cas{3, ""}, Cas{5, ""}}) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(h.Profil[c.point].ArcDir, QLatin1String(c.sens));
    }
    const Cutter& b = lib.Cutters[1];
    // Both contours of the ball start on the axis, so no point is added and the centre keeps index
    // 2. From (0,5) the arc runs from (0,-5) to (5,0); kind M and kind MC must give the same
    // answer.
    EXPECT_EQ(b.Profil[2].ArcDir, QString()) << "a ball's tip turns counter-clockwise";
    EXPECT_EQ(b.ProfilFF[2].ArcDir, QString());
}

TEST_F(TxfElements, CouplingEdgeAndStepLines)
{
    struct Case {
        const char* line;
        const char* name;
        const char* kind;
        float diam, mini, maxi;
    };
    // A line carries a name, a kind and a diameter, with or without a smallest and largest
    // diameter after them. Six parts fit neither form: name and kind are kept and the three
    // diameters stay 0. That case comes last so that its message is still the latest status after
    // the loop.
    const Case cases[] = {{"CouplingUp : 'HSK63',FORM,63.0", "HSK63", "FORM", 63, 0, 0},
                          {"CouplingUp : 'ER32',CLAMP,32.0,2.0,20.0", "ER32", "CLAMP", 32, 2, 20},
                          {"CouplingDn : '',,0.0", "", "", 0, 0, 0},
                          {"CouplingUp : 'X',FORM,1,2,3,4", "X", "FORM", 0, 0, 0}};
    for (const Case& c : cases) {
        const Coupling k = Coupling_Ligne(QString::fromLatin1(c.line));
        EXPECT_EQ(k.Name, QString::fromLatin1(c.name));
        EXPECT_EQ(k.Type, QString::fromLatin1(c.kind));
        EXPECT_EQ(k.Diam, c.diam);
        EXPECT_EQ(k.MinDiam, c.mini);
        EXPECT_EQ(k.MaxDiam, c.maxi);
    }
    EXPECT_TRUE(ui_.lastStatus().startsWith(QStringLiteral("11003 : Erreur : Format Coupling TebisCouplingUp")));
    // With nothing after the colon the result is an empty coupling and another error number, not
    // an exception.
    EXPECT_TRUE(Coupling_Ligne(QStringLiteral("CouplingUp :")).Type.isEmpty());
    EXPECT_EQ(ui_.lastStatus(), QStringLiteral("11004 : Erreur : Format Coupling Tebis Empty"));

    // The cutter's own RotDir comes before the edges, so the L of edge 2 finds the field filled
    // and is ignored, while CutMat and TeethNr find theirs empty and fill them. Edge 2 comes
    // before edge 1 in the text to show that the edge's name counts, not its rank.
    lire(QStringLiteral("SpecialCutter : 'e', ''\nRotDir : R\nEdge : '2'\nUseage : 3\nRotDir : L\nCutMat : 'HM'\n"
                        "TeethNr : 5\nEnd : 2\nEdge : '1'\nUseage : 3\nEdgeNr : 4\nEnd : 1\n"
                        "Step : '3'\nStepDiam : 11\nEnd : 3\nStepNr : 2\nEnd : 'e'\n"));
    const Cutter& e = Librairie().Cutters[1];
    EXPECT_EQ(e.Usage, 5) << "Useage 3 on edge 1 only";
    EXPECT_EQ(e.RotDir, QStringLiteral("R")) << "an edge fills only empty fields";
    EXPECT_EQ(e.CutMat, QStringLiteral("HM"));
    EXPECT_EQ(e.PitchNr, 5);
    EXPECT_EQ(e.EdgeNr, 4);
    // The StepNr line follows the block of step 3 and has the last word: the count is 2, and the
    // list of descriptions has the same size.
    EXPECT_EQ(e.StepNR, 2);
    EXPECT_EQ(e.StepDescr.count(), 2);

    model::reset();
    lire(QStringLiteral("StepDrill : 's', ''\nStepNr : 1\nStep : '3'\nStepDiam : 11\nStepLen : 4\nStepAng : 90\nEnd : 3\nEnd : 's'\n"));
    const Cutter& s = Librairie().Cutters[1];
    // Here the order is reversed. StepNr says 1, then the block of step 3 raises the count to 3,
    // so that StepDescr[3] exists for its values.
    ASSERT_EQ(s.StepNR, 3);
    EXPECT_EQ(s.StepDescr[3].StepDiam, 11);
    EXPECT_EQ(s.StepDescr[3].StepAng, 90);
}

TEST_F(TxfElements, InsertLinesAndSavedSets)
{
    // Thickness is accepted for an insert but refused for a mill. The refused lines are the ninth
    // and tenth of this text, the numbers expected in the messages below, so a line added above
    // them changes those checks.
    lire(QStringLiteral("CInsert : 'CNMG 120408', ''\nDiameter : 12.7\nCornerRad : 0.8\nCutDir : 1\nThickness : 4.76\nEnd : 'CNMG 120408'\n"
                        "TorusMill : 'm', ''\nDiameter : 10\nThickness : 3\nCutRef : 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n"
                        "CutRef : 1,2\nLength : 33\nEnd : 'm'\n"));
    const ToolListe& lib = Librairie();
    const Cutter& i = lib.Cutters[1];
    EXPECT_EQ(i.Type, QStringLiteral("ISOTURNING"));
    EXPECT_FLOAT_EQ(i.Insert[1].ICDiameter, 12.7f);
    EXPECT_FLOAT_EQ(i.Insert[1].CornerRadius, 0.8f);
    EXPECT_EQ(i.Insert[1].CuttingDirection, QStringLiteral("R"));
    const Cutter& m = lib.Cutters[2];
    // The second CutRef line fills only slots 1 and 2. Slot 3 would still hold 3 if the long list
    // had been stored in part before it was refused.
    EXPECT_EQ(m.CutRef[1], 1);
    EXPECT_EQ(m.CutRef[3], 0) << "the list of 21 values was refused whole";
    EXPECT_EQ(m.Length, 33) << "reading went on after the refused lines";
    EXPECT_EQ(ui_.status2.filter(QStringLiteral("t.txf ligne 9 (THICKNESS)")).size(), 1);
    EXPECT_EQ(ui_.status2.filter(QStringLiteral("t.txf ligne 10 (CUTREF)")).size(), 1);

    // "<CDN>" copies the sets of the cutter read before; in the first cutter it does nothing.
    model::reset();
    // The Version line selects the layout with fourteen values used by the MillCutPara lines.
    // Cutter b first reads its own Alu set, and the marker after it swaps that set for the Acier
    // set of cutter a.
    lire(QStringLiteral("Version : 2.0\nTorusMill : 'a', ''\n<CDN>\nMillCutPara : 'HM','','','Acier',0.1,100,1,1,1,1,1,0,0,1\nEnd : 'a'\n"
                        "TorusMill : 'b', ''\nMillCutPara : 'HM','','','Alu',0.1,100,1,1,1,1,1,0,0,1\n<CDN>\nEnd : 'b'\n"
                        "Tool : 't', ''\nDrillCutPara : 'HSS','','','Acier',0.1,30,1,1,1,1\nTorusMill : 'c', ''\nEnd : 'c'\n"
                        "DrillCutPara : 'HSS','','','Alu',0.1,30,1,1,1,1\nEnd : 't'\n"));
    const ToolListe& l2 = Librairie();
    EXPECT_EQ(l2.Cutters[1].NbCutPara, 1);
    ASSERT_EQ(l2.Cutters[2].NbCutPara, 1);
    EXPECT_EQ(l2.Cutters[2].Param[1].WorkMat, QStringLiteral("Acier")) << "replaced by the first cutter's sets";
    // A set line given before the assembly's cutter and one given after it both belong to the
    // assembly, hence two sets.
    EXPECT_EQ(l2.Tools[1].NbCutPara, 2);
    EXPECT_EQ(l2.Cutters[3].TypeTool, 1) << "a DrillCutPara after the cutter makes it a drill";
}

// ---- Round trip with the writer -------------------------------------------------------------

TEST_F(TxfElements, GoldenFilesReadBackAndWriteTheSameBytes)
{
    // Where a dialect puts several kinds under one head (below 2.0 a flat mill
    // and a special cutter are both written "EndCutter" without type lines,
    // up to 2.2 a special cutter is "EndCutter" with its edge sub-block) and
    // where it writes a step drill's steps as a large diameter, step length
    // and angles, the reader takes this program's files back to a kind and a
    // form that write the same block again.
    for (const char* d : {"1.1", "2.0", "2.3", "4.1"}) {
        SCOPED_TRACE(d);
        model::reset();
        const QString golden = testenv::fixture(QStringLiteral("txf/library_%1.txf").arg(QString::fromLatin1(d)));
        // The value -1 empties the library before the read, so nothing of the previous dialect can
        // reach the output.
        ASSERT_EQ(Lecture_Librairie_TXF(golden, -1, QString()), 0);
        // The writer has to use the dialect of the golden file, and the forced version applies
        // while this object lives, up to the end of the loop's turn.
        ECRITURE_TEBIS_TXF::VersionForcee v(float(vb::Val(QString::fromLatin1(d))));
        const QString out = testenv::freshDir(QStringLiteral("roundtrip")) + QStringLiteral("/r.txf");
        ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(out), 0);
        // Splitting at the line feed leaves the carriage return at the end of each piece, so line
        // ends are compared along with the text.
        const QList<QByteArray> written = testenv::readAll(out).split('\n');
        const QList<QByteArray> expected = testenv::readAll(golden).split('\n');
        // Equal counts are required before the loop, which indexes both lists with the same
        // number.
        ASSERT_EQ(written.size(), expected.size());
        for (qsizetype i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
        EXPECT_TRUE(ui_.boxes.isEmpty());
    }
}

} // namespace
