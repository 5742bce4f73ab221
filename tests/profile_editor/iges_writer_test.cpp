// IGES writer: sections, Directory Entry and Parameter Data lines, library
// profiles in 2D and 3D, and editor drawings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ressource.h"
#include "profile_editor/ecriture_iges.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include "draft_builders.h"

using namespace ECRITURE_IGES;

namespace {

// Tests that write a file pin the clock to this moment, so a date stamp in the output cannot vary
// between runs and spoil the byte-for-byte golden comparison.
const QDateTime Moment(QDate(2026, 3, 4), QTime(5, 6, 7));

// Splits on LF and cuts one character from each line without checking that it is a CR. A file
// written with bare LF would therefore show up as 79-character lines and fail the length checks.
QList<QByteArray> Lines(const QString& path)
{
    QByteArray b = testenv::readAll(path);
    QList<QByteArray> l = b.split('\n');
    // The final newline leaves an empty piece after the split. If it stayed, last() would return
    // it instead of the terminate line.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (auto& x : l)
        x.chop(1); // CR
    return l;
}

QList<QByteArray> Section(const QList<QByteArray>& lines, char s)
{
    QList<QByteArray> r;
    // Column 73 carries the section letter. The size test comes first because it keeps l[72] in
    // range; it also means that lines of another length are skipped silently.
    for (const auto& l : lines)
        if (l.size() == 80 && l[72] == s)
            r << l;
    return r;
}

// The parameter records of the file, joined from their P lines, in order.
QStringList Records(const QList<QByteArray>& lines)
{
    QStringList r;
    QString cur;
    for (const auto& l : Section(lines, 'P')) {
        // Only columns 1 to 64 hold parameters; the rest is the back pointer, section letter and
        // sequence number. A record grows over several lines until one ends in ";", and an
        // unterminated tail is dropped.
        cur += QString::fromLatin1(l.left(64)).trimmed();
        if (cur.endsWith(';')) {
            r << cur;
            cur.clear();
        }
    }
    return r;
}

} // namespace

TEST(IgesWriter, TwoPointProfileGolden)
{
    HorlogeFixe clock(Moment);
    // The editor state is global, so it is reset before the file name is set and again at the end,
    // to keep that name out of other tests.
    modDrafting::reset();
    modDrafting::editor().FichierDXF = "/tmp/tool.dxf";
    const QString path = testenv::freshDir("iges") + "/two.igs";
    EXPECT_EQ(SaveIgesTXF::SaveIgesContour(Pts({PP(0, 0, "C"), PP(10, 0, "C")}), 2, path, 1, false, "", "", ""), 1);
    EXPECT_EQ(testenv::readAll(path).toStdString(), testenv::readAll(testenv::fixture("iges/two_points.igs")).toStdString());
    const auto lines = Lines(path);
    for (const auto& l : lines)
        EXPECT_EQ(l.size(), 80) << l.toStdString();
    // The terminate line counts the lines of each section. Four D lines mean two entities, since a
    // directory entry takes two lines: here the segment and the composite curve.
    EXPECT_EQ(lines.last().left(32), "S0000004G0000002D0000004P0000002");
    QDir dir(QFileInfo(path).absolutePath());
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{"two.igs"}); // no ~D or ~P left beside it
    modDrafting::reset();
}

TEST(IgesWriter, ArcsConeAnd3D)
{
    HorlogeFixe clock(Moment);
    const QString dir = testenv::freshDir("iges3");
    // A ball end written either way round is the same counter-clockwise arc.
    const QString a = dir + "/a.igs", b = dir + "/b.igs";
    SaveIgesTXF::SaveIgesContour(Pts({PP(0, 0, "C"), PP(0, 5, "M"), PP(5, 5, "C")}), 3, a, 1, false, "", "", "");
    SaveIgesTXF::SaveIgesContour(Pts({PP(5, 5, "C"), PP(0, 5, "M"), PP(0, 0, "C")}), 3, b, 1, false, "", "", "");
    // Fields after the type are Z, centre, start and end. The arc runs counter-clockwise from
    // (0,0) to (5,5) about the "M" point (0,5), so the second point order needs its ends swapped.
    const QString arc = "100,0.000000,0.000000,5.000000,0.000000,0.000000,5.000000,5.000000;";
    EXPECT_EQ(Records(Lines(a)).first(), arc);
    EXPECT_EQ(Records(Lines(b)).first(), arc);

    // With the cone flag the curve stops before the first point marked "C".
    const auto cone = Pts({PP(0, 0, "C"), PP(5, 0, "C"), PP(5, 10, "C"), PP(8, 12, "C"), PP(8, 20, "C", "C"),
                               PP(0, 20, "C", "C")});
    const QString c = dir + "/cone.igs";
    SaveIgesTXF::SaveIgesContour(cone, 6, c, 1, true, "", "", "");
    QStringList recs = Records(Lines(c));
    ASSERT_EQ(recs.size(), 4);
    // Four points remain, giving three segments. Pointers name the first D line of each entry,
    // hence the odd numbers: record index i sits at 2i + 1.
    EXPECT_EQ(recs.last(), "102,3,1,3,5,;");
    SaveIgesTXF::SaveIgesContour(cone, 6, c, 1, false, "", "", "");
    EXPECT_EQ(Records(Lines(c)).last(), "102,5,1,3,5,7,9,;");

    // 3D: after the composite curve, the matrix, the axis line and the surface.
    const QString t = dir + "/3d.igs";
    SaveIgesTXF::SaveIgesContour(cone, 6, t, 2, false, "", "", "");
    const auto lines = Lines(t);
    recs = Records(lines);
    ASSERT_EQ(recs.size(), 9);
    // Row by row, three rotation terms and a shift: (x, y, z) becomes (x, -z, y), so profile point
    // (8, 20, 0) lands at (8, 0, 20).
    EXPECT_EQ(recs[6], "124,1.000000,0.000000,0.000000,0.000000,0.000000,0.000000,-1.000000,0.000000,0.000000,"
                       "1.000000,0.000000,0.000000;");
    EXPECT_EQ(recs[7], "110,0.000000,0.000000,0.000000,0.000000,20.000000,0.000000;");
    // Pointer 15 is the axis line, record index 7, and 11 is the composite curve, index 5. The
    // angles span a full turn.
    EXPECT_EQ(recs[8], "120,15,11,0.000000,6.283185;");
    const auto d = Section(lines, 'D');
    ASSERT_EQ(d.size(), 18);
    EXPECT_EQ(d[16].left(8).trimmed(), "120");
    EXPECT_EQ(d[16].mid(48, 8).trimmed(), "13"); // the matrix
    // Entry i occupies d[2i] and d[2i + 1], so d[13] is the second line of record 6, the matrix.
    EXPECT_EQ(d[13].mid(16, 8).trimmed(), "2");  // a matrix is coloured 2
    EXPECT_EQ(d[13].mid(56, 8), "AXIS    ");

    ScriptedUi ui;
    // An empty profile returns 0, shows a message box and leaves no file behind.
    EXPECT_EQ(SaveIgesTXF::SaveIgesContour(Pts({}), 0, dir + "/none.igs", 1, false, "", "", ""), 0);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, Ressource::Lire_Texte(1109));
    EXPECT_FALSE(QFile::exists(dir + "/none.igs"));
    // A path that cannot be written is a failure, not a success.
    EXPECT_EQ(SaveIgesTXF::SaveIgesContour(cone, 6, dir + "/missing/x.igs", 1, false, "", "", ""), 0);
}

TEST(IgesWriter, DrawingEntities)
{
    HorlogeFixe clock(Moment);
    Drawings_t d(1);
    DraftPolyLine pl;
    for (int i = 0; i < 4; ++i) {
        DraftPoint p;
        p.X = float(i);
        p.Y = float(i * i);
        pl.Vertices.push_back(p);
    }
    pl.Props.Color = 255;
    d[0].PolyLines.push_back(pl);
    DraftLine l = modDrafting::LineFromCoords(0, 0, 1, 1);
    l.Props.Off = true;
    l.Props.Style = 2;
    l.Props.Number = 3;
    d[0].Lines.push_back(l);
    DraftText t;
    t.Text = QString(70, 'A');
    t.Rotation = 90;
    d[0].Texts.push_back(t);
    DraftSpline s;
    s.Degree = 3;
    s.Flags = 8;
    s.KnotCount = 8;
    // Four points of degree 3 need 4 + 3 + 1 = 8 knots.
    s.Knots = {0, 0, 0, 0, 1.5, 3, 3, 3};
    s.Points.resize(4);
    d[0].Splines.push_back(s);
    d[0].Ellipses.resize(1);
    d[0].Faces.resize(1);
    d[0].Inserts.resize(1);
    Drawings_t block(2);
    block[1].Lines.push_back(l);

    const QString path = testenv::freshDir("igesd") + "/d.igs";
    ASSERT_TRUE(SaveIgesGeo::SaveIgesDrawing(d, path, true));
    const auto lines = Lines(path);
    for (const auto& x : lines)
        EXPECT_EQ(x.size(), 80);
    const QStringList recs = Records(lines);
    // The default ellipse, face and insert add no record. The assertion also guards the indexing
    // below.
    ASSERT_EQ(recs.size(), 7); // line, spline, 3 segments, composite, note
    EXPECT_TRUE(recs[1].startsWith("126,3,3,1,0,1,0,0.,0.,0.,0.,1.500000,3.,3.,3.,1.,1.,1.,1.,"));
    EXPECT_TRUE(recs[1].endsWith("0.,2.;"));
    // The line and spline take entries 1 and 3, so the polyline's three segments start at 5.
    EXPECT_EQ(recs[5], "102,3,5,7,9,;");
    EXPECT_TRUE(recs[6].startsWith("212,1,70,1.0,8.0,1,0.000,90.000,0,0,"));
    const auto d1 = Section(lines, 'D');
    EXPECT_EQ(d1[0].mid(64, 8), "01000001"); // the line's layer is off
    EXPECT_EQ(d1[0].mid(24, 8).trimmed(), "2");
    EXPECT_EQ(d1[0].mid(32, 8).trimmed(), "3");
    EXPECT_EQ(d1[5].mid(16, 8).trimmed(), "2");  // a red polyline segment
    // The 70-character note: cut after its last "," and then at 64 characters.
    EXPECT_EQ(d1[13].mid(24, 8).trimmed(), "3");
    const auto p = Section(lines, 'P');
    for (const auto& x : p)
        EXPECT_LE(x.left(64).trimmed().size(), 64);

    ScriptedUi ui;
    EXPECT_FALSE(SaveIgesGeo::SaveIgesDrawing(d, testenv::home() + "/no/such/d.igs", true));
    EXPECT_FALSE(ui.lastStatus().isEmpty());
}

TEST(IgesWriter, Colours)
{
    // Inputs are packed with red in the low byte, so 255 is red and gives 2. A small number such
    // as 5 passes through, while mid grey 8421504 gives 0.
    const struct {
        int32_t in;
        int out;
    } cases[] = {{0, 0},        {5, 5},        {16777215, 8}, {16776960, 7}, {16711935, 6}, {65535, 5},
                 {16711680, 4}, {65280, 3},    {255, 2},      {257, 1},      {8421504, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SaveIgesGeo::Couleur_IGES(c.in), c.out) << c.in;
}
