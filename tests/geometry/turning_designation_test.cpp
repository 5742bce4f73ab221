// Turning tools: the ISO letter lists, the defaults of a shown tool, the
// designation code boxes and the two designations.

#include <gtest/gtest.h>

#include "geometry/tournage_designation.h"
#include "model/aa_module_conversion_tournage.h"

using namespace Tournage_Designation;

namespace {

// A turning tool with one blank insert. NbInsert and the size of Insert are separate and have to
// be set together; the list counts from 1, so the tests fill Insert[1].
Cutter outilAvecPlaquette()
{
    Cutter c;
    c.TypeTool = 2;
    c.NbInsert = 1;
    c.Insert.resize(1);
    return c;
}

// Joins into one string the keys of a list in their order, so a single comparison catches a
// missing, extra or moved letter.
QStringList cles(const QVector<ElementListe>& l)
{
    QStringList r;
    for (const auto& e : l) r << e.cle;
    return r;
}

} // namespace

// These lists count from 0, unlike Insert: index 11 of the tolerances is the twelfth letter, U.
// Position_Cle gives the same kind of index, or -1 for a key that is not in the list.
TEST(TurningDesignation, ListsInTheOrderShown)
{
    EXPECT_EQ(cles(Liste_Type_Plaquette()).join(""), "ABCDEHKLMOPRSTVW");
    EXPECT_EQ(cles(Liste_Depouille()).join(""), "ABCDEFGNPZ");
    EXPECT_EQ(cles(Liste_Section_Plaquette()).join(""), "XJCHBUQTWGMAFRN");
    EXPECT_EQ(cles(Liste_Arete_Coupe()).join(""), "EFKPST");
    EXPECT_EQ(cles(Liste_Tolerance()).join(""), "AFCHEGJKLMNU");
    EXPECT_EQ(cles(Liste_Sens_Coupe()).join(""), "RLN");
    EXPECT_EQ(cles(Liste_Type_Barre()).join(""), "CR");
    EXPECT_EQ(cles(Liste_Fixation_Plaquette()).join(""), "CDMKPSW");
    EXPECT_EQ(cles(Liste_Type_Support()).join(""), "ABCDEFGHJKLMNPQRSTUVWXYZ");
    // Texts the user reads: accents, the bar and the trailing blank kept.
    EXPECT_EQ(Liste_Tolerance()[11].texte, QStringLiteral("Tolérance U"));
    EXPECT_EQ(Liste_Section_Plaquette()[11].texte, QStringLiteral("A Avec trou de fixation cylindrique| Sans brise-copeaux "));
    EXPECT_EQ(Liste_Depouille().back().texte, QStringLiteral("Z - Autre dépouille"));
    EXPECT_TRUE(Liste_Depouille()[0].image.isEmpty());
    EXPECT_EQ(Liste_Type_Plaquette()[0].image, "A");
    EXPECT_EQ(Position_Cle(Liste_Type_Plaquette(), "Q"), -1);
    EXPECT_EQ(Position_Cle(Liste_Type_Barre(), "R"), 1);
}

// The key is the style letter followed by the holder type, for types 1 and 2. An empty key means
// there is no picture.
TEST(TurningDesignation, HolderPictureKeys)
{
    EXPECT_EQ(Cle_Image_Support("L", 1), "L1");
    EXPECT_EQ(Cle_Image_Support("L", 2), "L2");
    for (const char* s : {"C", "I", "O", "V", "W", "Y"}) EXPECT_EQ(Cle_Image_Support(s, 1), "") << s;
    EXPECT_EQ(Cle_Image_Support("L", 3), "");
    EXPECT_EQ(Cle_Image_Support("", 1), "");
}

TEST(TurningDesignation, DefaultsFillMissingLetters)
{
    Cutter c = outilAvecPlaquette();
    // A blank, "0" and "0.000" all count as missing and are replaced.
    c.Insert[1].Tolerance = " ";
    c.Insert[1].SectionType = "0";
    // The angle letter is taken from the angle and not from a fixed default: 7 gives C for the
    // insert, and 5 gives B for the holder.
    c.Insert[1].SideAngle = 7;
    c.Insert[1].SideAngleSymbole = "0.000";
    c.LatheHolder.SideAngle = 5;
    Appliquer_Defauts(c);
    const Insert& p = c.Insert[1];
    EXPECT_EQ(p.Type, "C");
    EXPECT_EQ(p.SideAngleSymbole, "C");
    EXPECT_EQ(QStringList({p.Tolerance, p.SectionType, p.EdgeType, p.CuttingDirection}).join(","), "U,N,F,N");
    EXPECT_EQ(c.LatheHolder.Type, 1);
    EXPECT_EQ(c.LatheHolder.Style, "L");
    EXPECT_EQ(c.LatheHolder.Hand, "N");
    EXPECT_EQ(c.LatheHolder.SideAngleSymbole, "B");
    EXPECT_EQ(c.LatheHolder.ClampStyle, "C");
    // The default style and type together must form a key that has a picture.
    EXPECT_EQ(Cle_Image_Support(c.LatheHolder.Style, c.LatheHolder.Type), "L1");

    // Present values are kept (leading blanks stripped); bar type 2 stays.
    Cutter d = outilAvecPlaquette();
    d.Insert[1].Type = " Q";
    d.Insert[1].Tolerance = "M";
    d.LatheHolder.Type = 2;
    d.LatheHolder.Style = "F";
    Appliquer_Defauts(d);
    EXPECT_EQ(d.Insert[1].Type, "Q");
    EXPECT_EQ(d.Insert[1].Tolerance, "M");
    EXPECT_EQ(d.LatheHolder.Type, 2);
    EXPECT_EQ(Cle_Image_Support(d.LatheHolder.Style, d.LatheHolder.Type), "F2");

    // Without an insert only the holder is completed.
    Cutter e;
    Appliquer_Defauts(e);
    // Completing the tool must not create an insert.
    EXPECT_EQ(e.NbInsert, 0);
    EXPECT_EQ(e.LatheHolder.Style, "L");
}

// The codes drop decimals instead of rounding: 12.7 gives 12 and 4.76 gives 04. The corner radius
// and the chamfer length are written in tenths of a millimetre, so 0.8 gives 08 and 0.1 gives 01.
// The second box, N, comes from the side angle of 0.
TEST(TurningDesignation, InsertCodeBoxes)
{
    Cutter c = outilAvecPlaquette();
    Insert& p = c.Insert[1];
    p.Type = "C";
    p.SideAngle = 0;
    p.Tolerance = "M";
    p.SectionType = "G";
    p.ICDiameter = 12.7f;
    p.Thickness = 4.76f;
    p.CornerRadius = 0.8f;
    p.EdgeType = "F";
    p.CuttingDirection = "N";
    p.ChamferLength = 0.1f;
    p.ChamferAngle = 20;
    Codes k;
    Codes_ISO_Plaquette(c, k);
    EXPECT_EQ(QStringList(k.begin(), k.end()).join(","), "C,N,M,G,12,04,08,F,N,01,20");

    // A cutter without an insert leaves the boxes as they were.
    Codes avant;
    // The mark shows whether a box was written: a cutter without an insert must return before
    // touching one.
    avant.fill("x");
    Codes_ISO_Plaquette(Cutter{}, avant);
    EXPECT_EQ(avant[4], "x");
}

TEST(TurningDesignation, SizeCodeIsTheCuttingEdgeOfEveryShape)
{
    // ISO 1832 names an insert by its cutting edge in whole millimetres; a
    // round insert by its diameter. Catalogue sizes of the standard circles.
    struct Cas {
        const char* forme;
        // An arete of 0 means that no edge is stored and the code must be worked out from the
        // circle.
        float ic, arete;
        const char* code;
    } cas[] = {
        {"C", 12.7f, 0, "12"},    {"C", 9.525f, 0, "09"},  {"C", 19.05f, 0, "19"},  {"S", 12.7f, 0, "12"},
        {"T", 6.35f, 0, "11"},    {"T", 9.525f, 0, "16"},  {"T", 12.7f, 0, "22"},   {"D", 12.7f, 0, "15"},
        {"D", 9.525f, 0, "11"},   {"V", 9.525f, 0, "16"},  {"V", 12.7f, 0, "22"},   {"W", 9.525f, 0, "06"},
        {"W", 12.7f, 0, "08"},    {"R", 12.7f, 0, "12"},   {"R", 25.4f, 0, "25"},   {"E", 12.7f, 0, "13"},
        {"M", 12.7f, 0, "12"},    {"P", 15.875f, 0, "11"}, {"O", 12.7f, 0, "05"},   {"H", 12.7f, 0, "07"},
        // The stored edge wins; a parallelogram's or a rectangle's circle does not give it.
        {"K", 9.525f, 16.f, "16"}, {"L", 9.525f, 0, "09"}, {"C", 12.7f, 12.9f, "12"},
    };
    // For a triangle the edge is the circle times the square root of 3: 9.525 gives 16.498, so 16.
    // A square's edge equals its circle, 12.7, so 12. The stored 12.9 also gives 12, as the code
    // is cut and not rounded. L without a stored edge falls back on its circle, 9.525, so 09.
    for (const Cas& k : cas) {
        Insert p;
        p.Type = QString::fromLatin1(k.forme);
        p.ICDiameter = k.ic;
        p.EdgeLength = k.arete;
        EXPECT_EQ(Code_Taille_Plaquette(p), QString::fromLatin1(k.code)) << k.forme << " " << k.ic;
        // The same once the shape has written its edge length.
        Cutter c;
        // Append puts the insert at index 1, and NbInsert has to be raised by hand.
        c.Insert.append(p);
        c.NbInsert = 1;
        // Once the geometry is calculated, the code may be read from the stored edge instead of
        // the circle. Both ways must agree, or a tool would change its designation just by being
        // calculated.
        AA_Module_Conversion::Calcul_Geometrie_Plaquette(c);
        EXPECT_EQ(Code_Taille_Plaquette(c.Insert[1]), QString::fromLatin1(k.code)) << k.forme << " " << k.ic;
    }
}

TEST(TurningDesignation, HolderCodeBoxes)
{
    Cutter c = outilAvecPlaquette();
    c.Insert[1].Type = "C";
    c.Insert[1].EdgeLength = 12.5f; // the seat takes the insert's size code: 12
    c.CpUp.Name = "";
    LatheHolder& h = c.LatheHolder;
    h.ClampStyle = "C";
    h.Style = "L";
    h.SideAngleSymbole = "N";
    h.Hand = "R";
    h.A = 25;
    h.B = 25;
    h.F = 32;
    h.L = 125;
    Codes k;
    Codes_ISO_Porte_Plaquette(c, k);
    // In order: the connection name (empty here), clamp, insert shape, style, angle letter, hand,
    // the two shank sizes, F, the letter for the length and the seat size. L = 125 gives K.
    EXPECT_EQ(QStringList(k.begin(), k.end()).join(","), ",C,C,L,N,R,25,25,32,K,12");

    Codes avant;
    avant.fill("x");
    // Without an insert only the two boxes that depend on it, shape (2) and seat size (10), keep
    // their old content; the others are still written, as box 9 shows.
    Cutter sans;
    sans.LatheHolder = h;
    Codes_ISO_Porte_Plaquette(sans, avant);
    EXPECT_EQ(avant[2], "x");
    EXPECT_EQ(avant[10], "x");
    EXPECT_EQ(avant[9], "K");
}

// An insert's letters are joined, then come the size, then thickness with radius, then the edge.
// The first two hyphens are there even when nothing stands between them, so an empty list gives
// "--"; the third appears only with an edge letter. A holder has one hyphen, after a connection
// name that is not empty. Letters are raised to capitals, short lists are accepted, and the boxes
// after the edge or the seat size are left out.
TEST(TurningDesignation, Designations)
{
    struct Cas {
        QStringList boites;
        bool plaquette;
        const char* attendu;
    } cas[] = {
        {{"C", "N", "M", "G", "13", "04", "08", "F", "N", "01"}, true, "CNMG-13-0408-F"},
        {{"c", "n", "m", "g", "", "", "08", ""}, true, "CNMG--08"},
        {{}, true, "--"},
        {{"", "C", "C", "L", "N", "R", "25", "25", "32", "K", "12", "opt"}, false, "CCLNR252532K12"},
        {{"PSC4", "c", "", "l"}, false, "PSC4-CL"},
    };
    for (const auto& c : cas) {
        const QString r = c.plaquette ? Designation_Plaquette(c.boites) : Designation_Porte_Plaquette(c.boites);
        EXPECT_EQ(r, QString::fromLatin1(c.attendu)) << c.boites.join("|").toStdString();
    }
}
