// DXF reader: sections, layers, entities, colours, line types, texts, and
// the path parts.

#include <gtest/gtest.h>

#include "core/vb.h"
#include "profile_editor/modimportdxf.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace modDrafting;

namespace {

struct Loaded {
    Drawings_t d;
    std::vector<DraftLayer> layers;
    QStringList captions;
    bool ok = false;
};

Loaded Load(const QString& fixture)
{
    Loaded r;
    reset();
    r.ok = ReadDXF([&r](const QString& c) { r.captions << c; }, r.d, r.layers, testenv::fixture("dxf/" + fixture));
    return r;
}

} // namespace

TEST(DxfReader, WholeDrawingDump)
{
    const Loaded r = Load("drawing.dxf");
    ASSERT_TRUE(r.ok);
    const QString dump = DumpModel(r.d, r.layers);
    const QString want = QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/drawing.dump")));
    EXPECT_EQ(dump, want) << dump.toStdString();
    EXPECT_EQ(r.captions, (QStringList{"Importing Block*D1", "Importing BlockRING", "Importing PV"}));
    reset();
}

TEST(DxfReader, LayersAndEntities)
{
    const Loaded r = Load("drawing.dxf");
    // "0", "CUT", "AXIS": the mixed-case and lower-case "cut" entries are one
    // layer; "NOWHERE", named by an entity only, comes after the table's.
    ASSERT_EQ(r.layers.size(), 4u);
    EXPECT_EQ(r.layers[3].Name, "NOWHERE");
    EXPECT_EQ(r.layers[3].Color, 0);
    EXPECT_EQ(r.layers[3].Width, 1);
    EXPECT_EQ(r.layers[1].Name, "CUT");
    EXPECT_EQ(r.layers[1].Color, 255);
    EXPECT_EQ(r.layers[1].Style, 0); // HIDDEN draws solid
    EXPECT_TRUE(r.layers[2].Off);
    EXPECT_EQ(r.layers[2].Color, 16711680);
    EXPECT_EQ(r.layers[2].Style, 3); // CENTER
    EXPECT_TRUE(r.layers[2].Locked);
    EXPECT_EQ(r.layers[0].Color, 0);

    const Drawing& m = r.d[0];
    EXPECT_EQ(m.Name, "ENTITIES");
    ASSERT_EQ(m.Lines.size(), 4u); // the last one closes the bulged POLYLINE
    EXPECT_FLOAT_EQ(m.Lines[3].P1.Y, 5);
    EXPECT_FLOAT_EQ(m.Lines[3].P2.X, 0);
    EXPECT_EQ(m.Lines[0].Props.Name, "CUT"); // written "cut"
    EXPECT_EQ(m.Lines[0].Props.Color, 255);
    EXPECT_EQ(m.Lines[1].Props.Name, "0"); // no code 8
    EXPECT_EQ(m.Lines[2].Props.Name, "NOWHERE"); // a layer not in the table
    EXPECT_FLOAT_EQ(m.Lines[2].P2.Y, 0);            // a value that is no number

    ASSERT_EQ(m.Arcs.size(), 5u); // the POLYLINE's two bulges
    EXPECT_NEAR(m.Arcs[3].Center.X, 2.5, 1e-5);
    EXPECT_NEAR(m.Arcs[3].Center.Y, 0, 1e-5);
    EXPECT_FLOAT_EQ(m.Arcs[3].Radius, 2.5);
    EXPECT_NEAR(m.Arcs[3].StartAngle, 180, 1e-3);
    EXPECT_FLOAT_EQ(m.Arcs[4].Radius, 3.125);
    EXPECT_EQ(m.Arcs[4].Props.Name, "CUT");
    EXPECT_FLOAT_EQ(m.Arcs[0].Center.X, -10);
    EXPECT_FLOAT_EQ(m.Arcs[0].StartAngle, 90);
    EXPECT_FLOAT_EQ(m.Arcs[0].EndAngle, 150);
    EXPECT_EQ(m.Arcs[0].Props.Color, 65280);
    EXPECT_FLOAT_EQ(m.Arcs[2].EndAngle, 360);
    EXPECT_NEAR(editor().DTol, 0.04, 1e-7);

    ASSERT_EQ(m.Ellipses.size(), 1u);
    EXPECT_NEAR(m.Ellipses[0].Focus1.X, -8, 1e-5);
    EXPECT_NEAR(m.Ellipses[0].Focus2.X, 8, 1e-5);
    EXPECT_NEAR(m.Ellipses[0].OnCurve.Y, 6, 1e-5);
    EXPECT_FLOAT_EQ(m.Ellipses[0].EndAngle, 360);

    // The closed POLYLINE with bulges becomes two arcs and its closing line;
    // the straight LWPOLYLINE stays a polyline.
    ASSERT_EQ(m.PolyLines.size(), 1u);
    EXPECT_EQ(m.PolyLines[0].Vertices.size(), 2u);
    EXPECT_FLOAT_EQ(m.PolyLines[0].Vertices[1].X, 9);

    ASSERT_EQ(m.Splines.size(), 1u);
    EXPECT_EQ(m.Splines[0].Knots, (std::vector<double>{0, 0, 0, 0, 0.5, 1.5, 1.5, 1.5}));
    ASSERT_EQ(m.Splines[0].Points.size(), 4u);
    EXPECT_FLOAT_EQ(m.Splines[0].Points[3].Z, 1);

    ASSERT_EQ(m.Texts.size(), 3u);
    EXPECT_EQ(m.Texts[0].Text, QString::fromUtf8("Ø12 H7"));
    EXPECT_EQ(m.Texts[1].Text, "WORD");
    EXPECT_EQ(m.Texts[2].Text, "INNER");

    ASSERT_EQ(m.Inserts.size(), 2u);
    EXPECT_EQ(m.Inserts[0].BlockName, "*D1");
    EXPECT_FLOAT_EQ(m.Inserts[0].Position.X, 0); // a dimension keeps only its block
    EXPECT_EQ(r.d.size(), 3u);
    EXPECT_EQ(r.d[2].Name, "RING");
    // The dimension's block shows its line.
    Drawings_t placed;
    DraftInsert dim = m.Inserts[0];
    TransformBlock(r.d, dim, placed);
    EXPECT_EQ(placed[0].Lines.size(), 1u);
    reset();
}

TEST(DxfReader, EntitiesOnlyAndRefusals)
{
    const Loaded r = Load("entities_only.dxf");
    ASSERT_EQ(r.d.size(), 1u);
    EXPECT_EQ(r.d[0].Name, "ENTITIES");
    // No table: the layer the entities name (or "0" without a name) is listed.
    ASSERT_EQ(r.layers.size(), 1u);
    EXPECT_EQ(r.layers[0].Name, "0");
    EXPECT_EQ(r.d[0].Points[0].Props.Name, "0");
    ASSERT_EQ(r.d[0].Lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.d[0].Lines[0].P2.X, 10.5);
    EXPECT_EQ(r.d[0].Lines[0].Props.Color, 0);
    EXPECT_EQ(r.d[0].Points.size(), 1u);

    ScriptedUi ui;
    const Loaded b = Load("binary.dxf");
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(ui.lastStatus().contains("binaire"));
    EXPECT_EQ(b.d.size(), 1u);
    EXPECT_TRUE(b.d[0].Lines.empty());

    Drawings_t d;
    std::vector<DraftLayer> l;
    EXPECT_FALSE(ReadDXF({}, d, l, QString()));
    EXPECT_EQ(d.size(), 1u);
    reset();
}

// Each part is read from its own section: a header without a layer table
// (as many exporters write) or without blocks does not hide the model space.
TEST(DxfReader, SectionsThatAreThereAreRead)
{
    const Loaded r = Load("header_no_tables.dxf");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.d.size(), 1u);
    ASSERT_EQ(r.layers.size(), 1u); // no layer table: the layer the entities name
    EXPECT_EQ(r.layers[0].Name, "CONTOUR");
    ASSERT_EQ(r.d[0].Lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.d[0].Lines[0].P2.Y, 30);
    EXPECT_EQ(r.d[0].Lines[0].Props.Name, "CONTOUR");
    ASSERT_EQ(r.d[0].Arcs.size(), 1u);
    EXPECT_FLOAT_EQ(r.d[0].Arcs[0].Radius, 5);

    // A header and blocks, no tables: the block and the model space both.
    const QStringList lignes = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC",
                                "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "RING", "0", "CIRCLE", "8", "0",
                                "10", "0", "20", "0", "40", "3", "0", "ENDBLK", "0", "ENDSEC",
                                "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "RING", "10", "1", "20", "2",
                                "0", "LINE", "10", "0", "20", "0", "11", "4", "21", "0", "0", "ENDSEC", "0", "EOF"};
    reset();
    Drawings_t d;
    std::vector<DraftLayer> l;
    ASSERT_TRUE(ReadDXFData({}, d, l, lignes.join("\r\n").toLatin1()));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].Name, "RING");
    EXPECT_EQ(d[1].Arcs.size(), 1u);
    EXPECT_EQ(d[0].Inserts.size(), 1u);
    EXPECT_EQ(d[0].Lines.size(), 1u);
    reset();
}

TEST(DxfReader, TinyArcKeepsToleranceAboveZero)
{
    Drawings_t d;
    std::vector<DraftLayer> l;
    reset();
    ReadDXFData({}, d, l, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nARC\r\n10\r\n0\r\n20\r\n0\r\n40\r\n0.005\r\n"
                          "50\r\n0\r\n51\r\n90\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    ASSERT_EQ(d[0].Arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(editor().DTol, 0.001);
    reset();
}

TEST(DxfReader, TextCodesLineTypesColours)
{
    const struct {
        const char* in;
        const char* out;
    } texts[] = {{"%%C25", "Ø25"}, {"A1;10", "Ø10"}, {"%%P0.1", "±0.1"}, {"45%%D", "45°"},
                 {"\\U+22055", "Ø5"}, {"X;MID}END", "MID"}, {"A}B", "A"}, {"%%c5", "%%c5"}};
    for (const auto& t : texts)
        EXPECT_EQ(modImportDXF::DecodeDXFText(QString::fromUtf8(t.in)), QString::fromUtf8(t.out)) << t.in;

    EXPECT_EQ(modImportDXF::LineTypeStyle("dashdot"), 3);
    EXPECT_EQ(modImportDXF::LineTypeStyle("DOT"), 2);
    EXPECT_EQ(modImportDXF::LineTypeStyle("BORDER"), 0);
    EXPECT_EQ(DXFColor(7), 0);
    EXPECT_EQ(DXFColor(55), 8388736);
    EXPECT_EQ(DXFColor(300), 0);
}

TEST(DxfReader, PathParts)
{
    const struct {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\draw\\tool.dxf", "C:", "\\draw\\", "tool", ".dxf"},
        {"/home/u/tool.v2.dxf", "", "/home/u/", "tool", ".v2"},
        {"tool.dxf", "", "", "tool", ".dxf"},
        {"/home/u.x/tool", "", "/home/u.x/", "tool", ""},
        {"D:/a\\b/c.", "D:", "/a\\b/", "c", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modImportDXF::GetPathPart(c.path, 0), c.drive) << c.path;
        EXPECT_EQ(modImportDXF::GetPathPart(c.path, 1), c.folder) << c.path;
        EXPECT_EQ(modImportDXF::GetPathPart(c.path, 2), c.name) << c.path;
        EXPECT_EQ(modImportDXF::GetPathPart(c.path, 3), c.ext) << c.path;
    }
    EXPECT_THROW(modImportDXF::GetPathPart("a.b", 4), vb::RuntimeError);
}

namespace {

QByteArray Entites(const char* corps)
{
    return QByteArray("0\r\nSECTION\r\n2\r\nENTITIES\r\n") + corps + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

} // namespace

// The polyline of current DXF files: its vertices, its closing segment, and
// its bulges as arcs (counter-clockwise for a positive bulge); the entities
// of kinds that are not read are counted by kind, whatever their values.
TEST(DxfReader, LightPolylinesAndEntitiesNotRead)
{
    reset();
    Drawings_t d;
    std::vector<DraftLayer> l;
    QMap<QString, int> nonLus;
    // A square of side 10 whose right side is a half circle bulging outward
    // (bulge 1 from (10, 0) to (10, 10)), closed by flag 70.
    ReadDXFData({}, d, l,
                Entites("0\r\nLWPOLYLINE\r\n8\r\nP\r\n90\r\n4\r\n70\r\n1\r\n"
                        "10\r\n0\r\n20\r\n0\r\n10\r\n10\r\n20\r\n0\r\n42\r\n1\r\n"
                        "10\r\n10\r\n20\r\n10\r\n10\r\n0\r\n20\r\n10\r\n"
                        "0\r\nHATCH\r\n8\r\nLINE\r\n2\r\nARC\r\n"
                        "0\r\nSOLID\r\n10\r\n0\r\n0\r\nHATCH\r\n2\r\nX\r\n"
                        "0\r\nLWPOLYLINE\r\n90\r\n2\r\n10\r\n1\r\n20\r\n2\r\n10\r\n3\r\n20\r\n4\r\n"),
                &nonLus);
    const Drawing& m = d[0];
    ASSERT_EQ(m.Lines.size(), 3u);
    EXPECT_FLOAT_EQ(m.Lines[2].P2.X, 0); // the closing side back to the first vertex
    EXPECT_FLOAT_EQ(m.Lines[2].P2.Y, 0);
    ASSERT_EQ(m.Arcs.size(), 1u);
    EXPECT_NEAR(m.Arcs[0].Center.X, 10, 1e-5);
    EXPECT_NEAR(m.Arcs[0].Center.Y, 5, 1e-5);
    EXPECT_FLOAT_EQ(m.Arcs[0].Radius, 5);
    EXPECT_NEAR(m.Arcs[0].StartAngle, 270, 1e-3); // counter-clockwise through X = 15
    EXPECT_NEAR(m.Arcs[0].EndAngle, 90, 1e-3);
    EXPECT_EQ(m.Arcs[0].Props.Name, "P"); // named by the entity, no table
    ASSERT_EQ(m.PolyLines.size(), 1u);
    ASSERT_EQ(m.PolyLines[0].Vertices.size(), 2u);
    EXPECT_FLOAT_EQ(m.PolyLines[0].Vertices[1].Y, 4);
    EXPECT_EQ(nonLus, (QMap<QString, int>{{"HATCH", 2}, {"SOLID", 1}}));

    // Seen from below, a polyline is mirrored as an ARC is: the same half
    // circle, light or of vertices, bulges the other way round.
    for (const char* poly :
         {"0\r\nLWPOLYLINE\r\n90\r\n2\r\n70\r\n0\r\n10\r\n10\r\n20\r\n0\r\n42\r\n1\r\n10\r\n10\r\n20\r\n10\r\n"
          "210\r\n0\r\n220\r\n0\r\n230\r\n-1\r\n",
          "0\r\nPOLYLINE\r\n66\r\n1\r\n10\r\n0\r\n20\r\n0\r\n230\r\n-1\r\n0\r\nVERTEX\r\n10\r\n10\r\n20\r\n0\r\n42\r\n1\r\n"
          "0\r\nVERTEX\r\n10\r\n10\r\n20\r\n10\r\n0\r\nSEQEND\r\n"}) {
        SCOPED_TRACE(poly);
        Drawings_t e;
        ReadDXFData({}, e, l, Entites(poly));
        ASSERT_EQ(e[0].Arcs.size(), 1u);
        const DraftArc& a = e[0].Arcs[0];
        EXPECT_NEAR(a.Center.X, -10, 1e-5);
        EXPECT_NEAR(a.Center.Y, 5, 1e-5);
        EXPECT_NEAR(a.StartAngle, 90, 1e-3); // counter-clockwise through X = -15
        EXPECT_NEAR(a.EndAngle, 270, 1e-3);
    }
    reset();
}

// What a block holds that is not read is named only when the drawing places
// the block: an arrow block no dimension uses, and a dimension's own block
// (its arrows), are no part of what the user drew.
TEST(DxfReader, EntitiesNotReadInBlocksCountWhenPlaced)
{
    reset();
    const QByteArray dxf = "0\r\nSECTION\r\n2\r\nBLOCKS\r\n"
                           "0\r\nBLOCK\r\n2\r\n_ARCHTICK\r\n70\r\n0\r\n0\r\nSOLID\r\n10\r\n0\r\n0\r\nENDBLK\r\n"
                           "0\r\nBLOCK\r\n2\r\n*D1\r\n70\r\n1\r\n0\r\nSOLID\r\n10\r\n0\r\n0\r\nENDBLK\r\n"
                           "0\r\nBLOCK\r\n2\r\nREPERE\r\n70\r\n0\r\n0\r\nHATCH\r\n2\r\nX\r\n0\r\nENDBLK\r\n"
                           "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n"
                           "0\r\nDIMENSION\r\n8\r\n0\r\n2\r\n*D1\r\n70\r\n32\r\n42\r\n10\r\n"
                           "0\r\nINSERT\r\n8\r\n0\r\n2\r\nREPERE\r\n10\r\n0\r\n20\r\n0\r\n"
                           "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    Drawings_t d;
    std::vector<DraftLayer> l;
    QMap<QString, int> nonLus;
    ReadDXFData({}, d, l, dxf, &nonLus);
    EXPECT_EQ(nonLus, (QMap<QString, int>{{"HATCH", 1}}));
}

// A drawing is whole when it ends "0" / "EOF", whatever a writer put after
// it (one NUL byte of a padded buffer, NULs and blanks); one that stops
// before, or whose last word only looks like the end, is cut.
TEST(DxfReader, WhatComesAfterEofIsNoCut)
{
    const QByteArray corps = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n11\r\n4\r\n21\r\n0\r\n"
                             "0\r\nENDSEC\r\n";
    const struct {
        QByteArray fin;
        bool coupe;
    } cas[] = {
        {"0\r\nEOF\r\n", false},
        {"0\nEOF\n" + QByteArray(1, '\0'), false},
        {"0\r\nEOF" + QByteArray(1, '\0'), false},
        {"0\r\nEOF\r\n" + QByteArray(3, '\0') + "\r\n  \r\n", false},
        {"0\r\nEO", true},
        {"0\r\nEOFX\r\n", true},
        {"", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fin.toStdString());
        Drawings_t d;
        std::vector<DraftLayer> l;
        DxfHeader h;
        ASSERT_TRUE(ReadDXFData({}, d, l, corps + c.fin, nullptr, &h));
        EXPECT_EQ(h.Truncated, c.coupe);
    }
}
