// The drawing file .geo: records, round trips, damaged counts, and the
// library contour writers.

#include <gtest/gtest.h>

#include <QFile>

#include "core/places.h"
#include "core/ressource.h"
#include "model/library.h"
#include "profile_editor/ecriture_geo.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace modDrafting;

namespace {

// A failed comparison of two std::string values prints readable record text, which a QByteArray
// would not.
std::string Text(const QByteArray& b)
{
    return b.toStdString();
}

ProfilPoint PP(float x, float y, const char* kind, const char* dir = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = kind;
    p.ArcDir = dir;
    return p;
}

// Appends without clearing, so the array must start empty; otherwise n, set to the number of
// points passed, would no longer match what the array holds.
void SetContour(VBArray<ProfilPoint>& a, int& n, const std::vector<ProfilPoint>& pts)
{
    for (const auto& p : pts)
        a.append(p);
    n = static_cast<int>(pts.size());
}

// The goldens are compared byte for byte and have CRLF line ends, so a checkout or editor that
// converts them makes the tests fail.
QByteArray Golden(const char* name)
{
    return testenv::readAll(testenv::fixture(QStringLiteral("geo/") + name));
}

} // namespace

TEST(GeoFile, RecordsAndNumbers)
{
    // The layer list is shared between tests, so each one empties it first; the size checks below
    // count on that.
    reset();
    Drawings_t d(1);
    d[0].Name = "0";
    DraftLine l = LineFromCoords(0, 0, 10, 5);
    l.Props.Name = "1";
    l.Props.Width = 2;
    l.Props.Number = 7; // not carried
    d[0].Lines.push_back(l);
    DraftSpline s;
    for (int i = 0; i < 4; ++i) {
        DraftPoint p;
        p.X = float(i) / 3;
        // The values test number formatting: for i = 1 the point must be written as
        // 0.3333333,0.00001, with seven digits and without an exponent.
        p.Y = 1e-5f * i;
        s.Points.push_back(p);
    }
    s.FitCount = 4;
    d[0].Splines.push_back(s);
    std::vector<DraftLayer> layers(2);
    // Entry 0 of a layer list is not written, so this name must be missing from the bytes, and
    // entry 0 is blank after the read.
    layers[0].Name = "DROPPED";
    layers[1].Number = 1;
    layers[1].Name = "1";
    DraftLine box = LineFromCoords(-1.5f, -2, 100, 50);
    const QByteArray bytes = GeoBytes(box, d, layers);
    const QString text = QString::fromLatin1(bytes);
    EXPECT_EQ(Text(bytes), Text(Golden("records.geo")));
    EXPECT_TRUE(text.contains("\"Line\"\r\n0,0,10,5,0,0,2,\"1\"\r\n"));
    // The leading 3 is the highest point index, not the count: four points are numbered 0 to 3.
    EXPECT_TRUE(text.contains("\"Spline\"\r\n3,0,0,0,\"\"\r\n0,0\r\n0.3333333,0.00001\r\n"));
    EXPECT_FALSE(text.contains("DROPPED"));

    DraftLine back;
    Drawings_t r;
    ASSERT_TRUE(ReadGeoData(back, r, text.toLatin1()));
    EXPECT_FLOAT_EQ(back.P1.X, -1.5f);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].Splines.size(), 1u);
    EXPECT_EQ(r[0].Splines[0].Points.size(), 4u);
    // FitCount was 4 and Number was 7 before writing; the records have no field for either, so
    // both come back as 0.
    EXPECT_EQ(r[0].Splines[0].FitCount, 0);
    EXPECT_EQ(r[0].Lines[0].Props.Number, 0);
    ASSERT_EQ(DraftLayers().size(), 2u);
    EXPECT_TRUE(DraftLayers()[0].Name.isEmpty());
    EXPECT_EQ(DraftLayers()[1].Name, "1");
    // Order gets one entry per element across the kinds, here the line followed by the spline.
    ASSERT_EQ(r[0].Order.size(), 2u);
    EXPECT_EQ(r[0].Order[1].Kind, "Spline");
    reset();
}

TEST(GeoFile, TwoDrawingsAndRoundTrip)
{
    reset();
    // A DXF model with blocks saved, read back and saved again gives the same bytes.
    Drawings_t d;
    std::vector<DraftLayer> layers;
    ASSERT_TRUE(ReadDXF({}, d, layers, testenv::fixture("dxf/drawing.dxf")));
    // WriteGeo takes no layer argument, so the layers from the DXF have to be in the shared list
    // before the save.
    DraftLayers() = layers;
    const QString path = testenv::freshDir("geo") + "/model.geo";
    ASSERT_TRUE(WriteGeo(GetDrawingExtents(d, 0), d, path));
    DraftLine box;
    Drawings_t r;
    ASSERT_TRUE(ReadGeo(box, r, path));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].Name, "RING");
    EXPECT_EQ(r[0].Order.front().Index, 0);
    EXPECT_EQ(r[1].Order.size(), 1u); // each drawing its own order list
    EXPECT_EQ(r[1].Order[0].Index, 0);
    EXPECT_EQ(r[0].Texts[0].Text, QString::fromUtf8("Ø12 H7"));
    EXPECT_EQ(r[0].Texts[0].Props.Font, "Arial Black");
    EXPECT_EQ(DraftLayers().size(), 4u); // entry 0 ("0") is not written; "NOWHERE" is
    EXPECT_TRUE(DraftLayers()[0].Name.isEmpty());
    const QString again = testenv::freshDir("geo2") + "/model.geo";
    // Saving with the box that was read, not with newly computed extents, makes the byte
    // comparison cover the box record too. ReadGeo has also replaced the shared layers, so they
    // make the round trip as well.
    ASSERT_TRUE(WriteGeo(box, r, again));
    EXPECT_EQ(testenv::readAll(path), testenv::readAll(again));
    reset();
}

// A file that holds its layer list twice (two saves joined) keeps the second
// list in the entries 1.., as the list of a file read alone.
TEST(GeoFile, ANewLayerBlockReplacesTheList)
{
    reset();
    const QByteArray data = "\"LAYERS\"\r\n\"Layer\"\r\n1,\"A\"\r\n\"Layer\"\r\n2,\"B\"\r\n"
                            "\"LAYERS\"\r\n\"Layer\"\r\n5,\"C\"\r\n";
    DraftLine box;
    Drawings_t r;
    ASSERT_TRUE(ReadGeoData(box, r, data));
    // Appending the second block would give four entries, the blank one plus A, B and C; replacing
    // gives two.
    ASSERT_EQ(DraftLayers().size(), 2u);
    EXPECT_TRUE(DraftLayers()[0].Name.isEmpty());
    EXPECT_EQ(DraftLayers()[1].Number, 5);
    EXPECT_EQ(DraftLayers()[1].Name, "C");
    reset();
}

TEST(GeoFile, DamagedCountsStopTheRead)
{
    ScriptedUi ui;
    // In the accepted case the count field 1 is again a highest index, so two points follow. The
    // refused ones promise far more than the data holds (999999999 points, 2000000000 on the third
    // line) or go negative (-2, -1).
    const struct {
        const char* data;
        bool ok;
    } cases[] = {
        {"\"GEO\"\r\n\"0\"\r\n0\r\n\"PolyLine\"\r\n1,0,0,1,\"1\"\r\n0,0\r\n5,5\r\n", true},
        {"\"GEO\"\r\n\"0\"\r\n0\r\n\"PolyLine\"\r\n999999999,0,0,1,\"1\"\r\n0,0\r\n", false},
        {"\"GEO\"\r\n\"0\"\r\n0\r\n\"Spline\"\r\n-2,0,0,1,\"1\"\r\n", false},
        {"\"GEO\"\r\n\"0\"\r\n-1\r\n", false},
        {"\"GEO\"\r\n\"0\"\r\n2000000000\r\n", false},
    };
    for (const auto& c : cases) {
        reset();
        DraftLine box;
        Drawings_t r;
        EXPECT_EQ(ReadGeoData(box, r, c.data), c.ok) << c.data;
        if (!c.ok) {
            EXPECT_TRUE(ui.lastStatus().contains("GEO")) << c.data;
        }
    }
    DraftLine box;
    // Starts with two drawings so that the empty check proves a failed open clears the caller's
    // list.
    Drawings_t r(2);
    EXPECT_FALSE(ReadGeo(box, r, testenv::home() + "/missing.geo"));
    EXPECT_TRUE(r.empty());
    reset();
}

TEST(GeoFile, ContourWriters)
{
    model::reset();
    ToolListe& lib = Librairie();
    Holder axis, offset, single;
    // One contour starts on the axis and one at X = 5, each with its own golden; the third has a
    // single point and so no segment to draw.
    SetContour(axis.Profil, axis.NbProfil, {PP(0, 0, "C"), PP(10, 0, "C"), PP(10, 20, "C")});
    SetContour(offset.Profil, offset.NbProfil, {PP(5, 0, "C"), PP(10, 0, "C"), PP(10, 20, "C")});
    SetContour(single.Profil, single.NbProfil, {PP(5, 0, "C")});
    lib.Holders.append(axis);
    lib.Holders.append(offset);
    lib.Holders.append(single);
    lib.NB_Comp = 3;
    Cutter c;
    // The "M" point is the arc's centre, not a corner: the arc runs from (0,0) to (5,5) around
    // (0,5) with radius 5.
    SetContour(c.Profil, c.NbProfil, {PP(0, 0, "C"), PP(0, 5, "M", "CW"), PP(5, 5, "C")});
    SetContour(c.ProfilFF, c.NbProfilFF,
                       {PP(0, 0, "C"), PP(3, 0, "C"), PP(3, 2, "MC"), PP(5, 2, "C"), PP(5, 10, "NC")});
    lib.Cutters.append(c);
    lib.NB_Tool = 1;
    const QString tempo = places::programPath("Tempo.geo");

    // Kind 1 selects a holder's contour, 2 a cutter's Profil and 3 its ProfilFF; indexes start at
    // 1.
    const struct {
        int index, kind;
        const char* golden;
    } cases[] = {{1, 1, "component_axis.geo"},
                 {2, 1, "component_offset.geo"},
                 {1, 2, "cutter_cw_arc.geo"},
                 {1, 3, "cutting_contour.geo"}};
    for (const auto& k : cases) {
        // Every call writes to the same Tempo.geo, so a leftover from the previous case could
        // otherwise pass for new output.
        QFile::remove(tempo);
        EXPECT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(k.index, k.kind), 1) << k.golden;
        EXPECT_EQ(Text(testenv::readAll(tempo)), Text(Golden(k.golden))) << k.golden;
    }
    const QString cw = QString::fromLatin1(Golden("cutter_cw_arc.geo"));
    // Seen from the centre, the start (0,0) lies at 270 degrees and the end (5,5) at 0. Going
    // clockwise between them covers 270 degrees, recorded with the ends swapped as 0 to 270.
    EXPECT_TRUE(cw.contains("\"Arc\"\r\n0,5,5,0,270,0,0,2,\"1\"\r\n"));
    EXPECT_FALSE(cw.contains("\"Line\""));

    ScriptedUi ui;
    QFile::remove(tempo);
    // A contour of one point returns 0, shows message 1614 and leaves no file behind.
    EXPECT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(3, 1), 0);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, Ressource::Lire_Texte(1614));
    EXPECT_FALSE(QFile::exists(tempo));
    // Index 0 and kind 7 match no contour set up here and still return 1, so 1 alone does not
    // prove that one was written. Index 9, past the three holders, returns 9.
    EXPECT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(0, 1), 1);
    EXPECT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(1, 7), 1);
    EXPECT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(9, 1), 9);
    model::reset();
}

// The points that do not cut are drawn like those that do: a component's or a
// cutter body's "NC" and "NM" points give the lines and arcs of "C" and "M".
TEST(GeoFile, PointsThatDoNotCutAreDrawn)
{
    model::reset();
    ToolListe& lib = Librairie();
    Holder marque, simple;
    SetContour(marque.Profil, marque.NbProfil,
               {PP(0, 0, "C"), PP(10, 0, "NC"), PP(10, 20, "C"), PP(10, 25, "NM", "CW"), PP(12, 27, "C")});
    // Same coordinates as marque with the plain kinds, so any difference in the output can come
    // only from "NC" and "NM".
    SetContour(simple.Profil, simple.NbProfil,
               {PP(0, 0, "C"), PP(10, 0, "C"), PP(10, 20, "C"), PP(10, 25, "M", "CW"), PP(12, 27, "C")});
    lib.Holders.append(marque);
    lib.Holders.append(simple);
    lib.NB_Comp = 2;
    Cutter corps;
    corps.Profil = marque.Profil;
    corps.NbProfil = marque.NbProfil;
    lib.Cutters.append(corps);
    lib.NB_Tool = 1;
    const QString tempo = places::programPath("Tempo.geo");
    ASSERT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(2, 1), 1);
    // Keeps the reference bytes in memory, because the next calls overwrite the file.
    const QByteArray attendu = testenv::readAll(tempo);
    // Five points, one of them a centre, leave four corners and three segments: two lines and an
    // arc. Without these counts, two equally empty drawings would also compare as equal.
    EXPECT_EQ(attendu.count("\"Line\""), 2);
    EXPECT_EQ(attendu.count("\"Arc\""), 1);
    ASSERT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(1, 1), 1);
    EXPECT_EQ(Text(testenv::readAll(tempo)), Text(attendu));
    ASSERT_EQ(ECRITURE_GEO::Ecriture_Geo_Element(1, 2), 1);
    EXPECT_EQ(Text(testenv::readAll(tempo)), Text(attendu));
    model::reset();
}
