// Reading STL files, the STL component import, the mesh shift and the block mesh.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/userinterface.h"
#include "geometry/export_stl.h"
#include "geometry/import_stl.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QtEndian>
#include <cstring>

using namespace Import_STL;

namespace {

// The float's bits go through a quint32 because the byte order helper takes an integer. The file
// comes out little-endian on whatever host the test runs on.
void PutFloat(QByteArray& b, float f)
{
    quint32 u;
    std::memcpy(&u, &f, 4);
    char o[4];
    qToLittleEndian(u, o);
    b.append(o, 4);
}

// A binary STL of n facets; facet i has the normal (0, 0, 2) and vertices
// (i, 0, 0), (i, 1, 0), (i, 0, 1) (i counted from 1). The header is given.
QByteArray Binaire(quint32 n, const QByteArray& entete = QByteArray(80, ' '))
{
    // Cutting first and padding after keeps the header at exactly 80 bytes for a short, long or
    // default argument. The count then starts at byte 80 and the whole buffer holds 84 + 50 n
    // bytes.
    QByteArray b = entete.left(80);
    b.append(QByteArray(80 - b.size(), ' '));
    char o[4];
    qToLittleEndian(n, o);
    b.append(o, 4);
    for (quint32 i = 1; i <= n; ++i) {
        // Twelve floats of 4 bytes give 48 bytes, and the two bytes appended below bring the facet
        // to 50.
        for (float f : {0.f, 0.f, 2.f, float(i), 0.f, 0.f, float(i), 1.f, 0.f, float(i), 0.f, 1.f})
            PutFloat(b, f);
        // The length must be given: read as a C string, the literal ends at its first zero byte
        // and would add nothing.
        b.append("\0\0", 2);
    }
    return b;
}

// Writes the bytes to a file of that name in its own test folder and returns the path. A failed
// write is reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
QString Ecrire(const QString& name, const QByteArray& bytes)
{
    const QString p = testenv::freshDir("stl_import_" + name) + "/" + name;
    EXPECT_TRUE(testenv::writeAll(p, bytes));
    return p;
}

// Presses Esc at the n-th time events run.
class EscUi : public ScriptedUi {
public:
    // Number of the event run that presses Esc, counted from 1. With -1 the count never matches
    // and Esc is not pressed.
    int escA = 1;
    void letEventsRun() override
    {
        // The count is compared after the base class has handled the run, so escA = 1 means the
        // first run.
        ScriptedUi::letEventsRun();
        if (eventRuns == escA)
            ui::requestAbort();
    }
};

} // namespace

// A file is binary when its length equals 84 + 50 times the count stored at byte 80; a header that
// starts with "solid" changes nothing. Each case is tried on the bytes, on the path and through
// the full reader, which must agree.
TEST(stlReader, BinaryTestIsTheLengthAlone)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        int binaire;
        int facettes;
    };
    const QByteArray b12 = Binaire(12, "solid looks like text");
    // 80 header bytes + 4 count bytes + 12 * 50 = 684.
    ASSERT_EQ(b12.size(), 684);
    const Cas cas[] = {
        {"684 bytes, count 12, header solid", b12, 1, 12},
        {"one byte more", b12 + " ", 0, 0},
        {"empty binary", Binaire(0), 1, 0},
        {"shorter than a header", QByteArray("solid x\n"), 0, 0},
        // A count beyond a signed 32-bit number is never binary.
        {"huge count", QByteArray(80, ' ') + QByteArray("\xff\xff\xff\xff", 4), 0, 0},
    };
    for (const Cas& k : cas) {
        ScriptedUi u;
        EXPECT_EQ(Est_STL_Binaire(k.octets), k.binaire) << k.nom;
        const QString p = Ecrire("t.stl", k.octets);
        EXPECT_EQ(Est_STL_Binaire(p), k.binaire) << k.nom;
        Solid s;
        const QString r = LireFichierSTL(p, s);
        EXPECT_EQ(s.NbFacet, k.facettes) << k.nom;
        // This holds for the rejected files too: they read as an empty mesh, 0 facets and 0
        // vertices.
        EXPECT_EQ(s.NbVertex, 3 * s.NbFacet) << k.nom;
        // A binary file gives its own path back as the name. The name from the text reader is not
        // compared here.
        if (k.binaire) {
            EXPECT_EQ(r, p) << k.nom;
        }
        // Content that cannot be used is read as nothing, without a message box; only a file that
        // is missing brings one.
        EXPECT_TRUE(u.boxes.isEmpty()) << k.nom;
    }
    EXPECT_EQ(Est_STL_Binaire(QStringLiteral("/no/such/file.stl")), 0);
}

// The two formats treat normals differently: the binary (0, 0, 2) becomes (0, 0, 1), while the
// text (0, 0, 5) stays at length 5.
TEST(stlReader, BinaryNormalsAreNormalisedAsciiKept)
{
    Solid b;
    EXPECT_EQ(LireSTL(Binaire(2), QStringLiteral("p"), b), QStringLiteral("p"));
    ASSERT_EQ(b.NbFacet, 2);
    EXPECT_EQ(b.Normal[1], (Point3D{0, 0, 1}));
    // Corner k of facet f, both from 0, is Vertex[3 * f + k]. Index 3 is the first corner of the
    // second facet, whose X is 2 because Binaire counts facets from 1.
    EXPECT_EQ(b.Vertex[3], (Point3D{2, 0, 0}));
    EXPECT_EQ(b.Vertex[5], (Point3D{2, 0, 1}));

    Solid a;
    EXPECT_EQ(LireFichierSTL(testenv::fixture("stl/spaces_part2.stl"), a), QStringLiteral("part2"));
    ASSERT_EQ(a.NbFacet, 2);
    EXPECT_EQ(a.Normal[0], (Point3D{0, 0, 5}));
    EXPECT_EQ(a.Normal[1], (Point3D{0, -3, 0}));
    EXPECT_EQ(a.Vertex[1], (Point3D{-4.5, 50, 6}));
    EXPECT_EQ(a.Vertex[2], (Point3D{7, 8, -9}));
}

// The values of the blank-separated file are checked in the test above, so comparing the complete
// vectors is enough to prove the tabbed one.
TEST(stlReader, TabsReadAsSpaces)
{
    Solid a, b;
    EXPECT_EQ(LireFichierSTL(testenv::fixture("stl/tabs_part2.stl"), a), QStringLiteral("part2"));
    EXPECT_EQ(LireFichierSTL(testenv::fixture("stl/spaces_part2.stl"), b), QStringLiteral("part2"));
    EXPECT_EQ(a.NbFacet, 2);
    EXPECT_EQ(a.Normal, b.Normal);
    EXPECT_EQ(a.Vertex, b.Vertex);
}

// The counts and the vector must agree, three vertices to a facet, because code that walks the
// mesh takes its indexes from the counts.
TEST(stlReader, FileCutInsideAFacetKeepsTheCountsTogether)
{
    Solid s;
    EXPECT_EQ(LireFichierSTL(testenv::fixture("stl/cut_in_facet.stl"), s), QStringLiteral("cut"));
    EXPECT_EQ(s.NbFacet, 1);
    EXPECT_EQ(s.NbVertex, 3);
    EXPECT_EQ(s.Vertex.size(), 3u);
}

TEST(stlReader, PointOfALine)
{
    struct Cas {
        const char* ligne;
        Point3D p;
    };
    // A missing coordinate is 0. A word that is no number also gives 0 but keeps its place, so
    // "abc 2 3" is (0, 2, 3). A number with a bad tail keeps its good start: "1e" is 1 and "2.5.5"
    // is 2.5.
    const Cas cas[] = {
        {" facet normal   .6 -.8  0 ", {0.6, -0.8, 0}},
        {"vertex 1.5e2 -2E-1 +3", {150, -0.2, 3}},
        {"\t\tvertex\t1\t\t2\t3\r", {1, 2, 3}},
        {"vertex 1 2", {1, 2, 0}},
        {"vertex abc 2 3", {0, 2, 3}},
        // The numbers follow the last "x" of the line.
        {"vertex 1 2x 3", {3, 0, 0}},
        {"vertex 1e 2.5.5 -", {1, 2.5, 0}},
        {"vertex nan inf 4", {0, 0, 4}},
        {"outer loop", {0, 0, 0}},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(Lire_Point_Ligne(QByteArray(k.ligne)), k.p) << k.ligne;
}

TEST(stlReader, MissingFileGivesOneMessageAndLeavesTheMesh)
{
    const QString absent = testenv::freshDir("stl_reader_absent") + "/none.stl";
    using Lecteur = QString (*)(const QString&, Solid&);
    // The casts choose the overload that takes a path; the bare names of the first two readers
    // would be ambiguous.
    const std::pair<const char*, Lecteur> lecteurs[] = {
        {"binary", static_cast<Lecteur>(Lire_STL_Binaire)},
        {"ascii", static_cast<Lecteur>(Lire_STL_Ascii)},
        {"either", LireFichierSTL},
    };
    for (const auto& [quoi, lire] : lecteurs) {
        // A new scripted interface for each reader, so that the box count belongs to that reader
        // alone.
        ScriptedUi u;
        Solid s;
        // A mark: a reader that emptied the mesh before opening the file would leave 0 here.
        s.NbFacet = 7;
        EXPECT_EQ(lire(absent, s), QString()) << quoi;
        ASSERT_EQ(u.boxes.size(), 1) << quoi;
        EXPECT_EQ(u.boxes[0].text, Ressource::Lire_Texte(2019) + absent) << quoi;
        EXPECT_EQ(s.NbFacet, 7) << quoi;
    }
}

TEST(stlImport, ComponentFromFile)
{
    // The library is shared between tests. It is emptied at the start as well as at the end,
    // because a failed ASSERT returns before the last line.
    model::reset();
    ScriptedUi u;
    Import_Composant_STL(testenv::fixture("stl/tabs_part2.stl"));
    ToolListe& lib = model::library();
    ASSERT_EQ(lib.NB_Comp, 1);
    ASSERT_EQ(lib.NB_Comp_Ind, 1);
    // Comp_Ind leads from the place in the list to the index in Holders, and both count from 1.
    const Holder& h = lib.Holders[lib.Comp_Ind[1]];
    // Ident is the file name without its extension, while Remark below is the name written inside
    // the file.
    EXPECT_EQ(h.Ident, QStringLiteral("tabs_part2"));
    EXPECT_EQ(h.Type, QStringLiteral("3DCOMP"));
    EXPECT_EQ(h.NumTyp, 4);
    EXPECT_EQ(h.AssemblyOnly, 0);
    EXPECT_EQ(h.Remark, QStringLiteral("part2"));
    EXPECT_EQ(h.OriginalFile, testenv::fixture("stl/tabs_part2.stl"));
    EXPECT_EQ(h.Solid.NbFacet, 2);
    EXPECT_EQ(h.NbProfil, 0);

    // A missing file: the message with the path, and no empty component.
    const QString absent = testenv::freshDir("stl_absent") + "/none.stl";
    Import_Composant_STL(absent);
    // One box in total also proves that the successful import above showed none.
    ASSERT_EQ(u.boxes.size(), 1);
    EXPECT_EQ(u.boxes[0].text, Ressource::Lire_Texte(2019) + absent);
    EXPECT_EQ(lib.NB_Comp, 1);
    model::reset();
}

TEST(stlImport, EscStopsTheBinaryReadOnlyOfTheImportItWasPressedIn)
{
    model::reset();
    const QString p = Ecrire("big.stl", Binaire(5000));
    {
        // An Esc left over from an earlier operation does not stop this one.
        EscUi u;
        u.escA = -1;
        // The request is made before the import starts, so the import has to clear it or it would
        // stop at its first check.
        ui::requestAbort();
        Import_Composant_STL(p);
        const Solid& s = model::library().Holders[1].Solid;
        EXPECT_EQ(s.Vertex[3 * 4999], (Point3D{5000, 0, 0}));
        // Events run once per 1000 facets: 5000 / 1000 = 5.
        EXPECT_EQ(u.eventRuns, 5);
    }
    {
        // Esc during the read: it stops after the first 1000 facets.
        EscUi u;
        u.escA = 1;
        Import_Composant_STL(p);
        // The library was not reset between the blocks, so the interrupted component is the second
        // one. It is kept, not dropped.
        const Solid& s = model::library().Holders[2].Solid;
        // The counts stay at the full size announced by the file; the facets that were not read
        // are zero points, as the checks below show at facet index 1000.
        EXPECT_EQ(s.NbFacet, 5000);
        EXPECT_EQ(s.NbVertex, 15000);
        EXPECT_EQ(s.Vertex[3 * 999], (Point3D{1000, 0, 0}));
        EXPECT_EQ(s.Vertex[3 * 1000], (Point3D{}));
        EXPECT_EQ(s.Normal[1000], (Point3D{}));
        EXPECT_TRUE(u.lastStatus().contains(QStringLiteral("interrompue"))) << u.lastStatus().toStdString();
        EXPECT_TRUE(u.lastStatus().contains(QStringLiteral("1000"))) << u.lastStatus().toStdString();
    }
    // The abort request outlives the EscUi object and would otherwise reach the next test.
    ui::clearAbort();
    model::reset();
}

TEST(stlMesh, ShiftOntoZeroAndLowestZ)
{
    // An empty mesh has no lowest point and answers 0.
    EXPECT_EQ(Z_Min_Maillage(Solid{}), 0.0);
    model::reset();
    ToolListe& lib = model::library();
    Holder h;
    // The second and fourth numbers are the heights of the two ends, here -5 and 20. After the
    // shift by 5 the top is at 25.
    Export_STL::Maillage_Tronc_Cone(h.Solid, 5, -5, 5, 20);
    lib.Sel_Comp = lib.addListedHolder(h);
    Cutter c;
    Export_STL::Maillage_Tronc_Cone(c.Solid, 5, 10, 5, 50);
    Export_STL::Maillage_Tronc_Cone(c.SolidCut, 5, -3, 5, 1);
    lib.Sel_Tool = lib.addListedCutter(c);

    // Works on the selected component and the selected tool, so both selections must be set first.
    Decaler_Maillage();
    const Solid& sh = lib.Holders[lib.Sel_Comp].Solid;
    EXPECT_EQ(Z_Min_Maillage(sh), 0.0);
    double zMax = 0;
    for (const Point3D& v : sh.Vertex)
        zMax = std::max(zMax, v.Z);
    EXPECT_EQ(zMax, 25.0);
    const Cutter& cc = lib.Cutters[lib.Sel_Tool];
    EXPECT_EQ(Z_Min_Maillage(cc.Solid), 0.0);
    EXPECT_EQ(cc.Solid.Vertex[0].Z, 40.0); // 50 - 10
    EXPECT_EQ(cc.SolidCut.Vertex[0].Z, 4.0); // 1 + 3, by its own lowest Z
    // The shank mesh was never filled and must stay empty.
    EXPECT_EQ(cc.SolidShank.NbVertex, 0);
    model::reset();
}

TEST(stlMesh, BlockIsAClosedBoxTopFirst)
{
    Solid s;
    Maillage_Bloc(30, 20, 10, s);
    // Six faces of two triangles each.
    ASSERT_EQ(s.NbFacet, 12);
    EXPECT_EQ(s.NbVertex, 36);
    EXPECT_EQ(s.Normal[0], (Point3D{0, 0, 1}));
    EXPECT_EQ(s.Normal[1], (Point3D{0, 0, 1}));
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(s.Vertex[size_t(v)].Z, 10.0);
    // zMin starts above the expected 0, so the check passes only if a vertex really lowers it.
    double xMax = 0, yMax = 0, zMin = 1;
    for (const Point3D& v : s.Vertex) {
        xMax = std::max(xMax, v.X);
        yMax = std::max(yMax, v.Y);
        zMin = std::min(zMin, v.Z);
    }
    EXPECT_EQ(xMax, 30.0);
    EXPECT_EQ(yMax, 20.0);
    EXPECT_EQ(zMin, 0.0);
    // Every facet's winding agrees with its normal (outward, closed box).
    for (int f = 0; f < 12; ++f) {
        const Point3D& a = s.Vertex[size_t(3 * f)];
        const Point3D& b = s.Vertex[size_t(3 * f + 1)];
        const Point3D& c = s.Vertex[size_t(3 * f + 2)];
        const Point3D u{b.X - a.X, b.Y - a.Y, b.Z - a.Z}, w{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
        // The cross product of two edges from a gives the direction of the winding. It is not of
        // unit length (30 * 20 = 600 on the top face), so only the sign of the dot product below
        // counts.
        const Point3D n{u.Y * w.Z - u.Z * w.Y, u.Z * w.X - u.X * w.Z, u.X * w.Y - u.Y * w.X};
        EXPECT_GT(n.X * s.Normal[size_t(f)].X + n.Y * s.Normal[size_t(f)].Y + n.Z * s.Normal[size_t(f)].Z, 0.0)
            << "facet " << f;
    }
}
