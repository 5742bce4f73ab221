// Turning tools: the ISO designation letters and codes both ways.

#include <gtest/gtest.h>

#include "model/aa_module_conversion.h"

#include <cmath>

using namespace AA_Module_Conversion;

namespace {

Cutter AvecPlaquettes(std::initializer_list<const char*> formes, float d = 12.7f, float arete = 7.5f)
{
    Cutter c;
    for (const char* f : formes) {
        Insert p;
        p.Type = QString::fromLatin1(f);
        p.ICDiameter = d;
        p.EdgeLength = arete;
        p.Angle = -1;
        c.Insert.append(p);
    }
    c.NbInsert = c.Insert.count();
    return c;
}

} // namespace

TEST(turningCodes, InsertGeometryByShape)
{
    struct Cas {
        const char* forme;
        float angle;
        double arete; // < 0: kept (7.5)
    };
    const double d = 12.7;
    auto t = [](double a) { return std::tan(a * 3.14159265358979323846 / 180.0); };
    const Cas cas[] = {
        {"O", 135, d * t(22.5)},
        {"P", 108, d * t(36)},
        {"S", 90, 12.7},
        {"T", 60, 21.997},
        {"C", 80, d / std::sin(80 * 3.14159265358979323846 / 180)},
        {"D", 55, d / 2 * (t(27.5) + t(62.5))},
        {"E", 75, d / 2 * (t(37.5) + t(52.5))},
        {"M", 86, d / 2 * (t(43) + t(47))},
        {"V", 35, d / 2 * (t(17.5) + t(72.5))},
        {"W", 80, d / 2 * (t(50) + t(10))},
        {"H", 120, d * t(30)},
        {"L", 90, -1},
        {"A", 85, -1},
        {"B", 82, -1},
        {"K", 55, -1},
        {"R", 0, -1},
    };
    for (const Cas& k : cas) {
        Cutter c = AvecPlaquettes({k.forme});
        EXPECT_TRUE(Calcul_Geometrie_Plaquette(c)) << k.forme;
        EXPECT_EQ(c.EdgeType, 1) << k.forme;
        EXPECT_EQ(c.Insert[1].Angle, k.angle) << k.forme;
        if (k.arete < 0)
            EXPECT_EQ(c.Insert[1].EdgeLength, 7.5f) << k.forme;
        else
            EXPECT_NEAR(c.Insert[1].EdgeLength, k.arete, 1e-3) << k.forme;
    }
}

TEST(turningCodes, UnknownLastShapeAndNoInsert)
{
    // Every known insert is completed; the last one decides the result.
    Cutter c = AvecPlaquettes({"C", "X"});
    EXPECT_FALSE(Calcul_Geometrie_Plaquette(c));
    EXPECT_EQ(c.EdgeType, 0);
    EXPECT_EQ(c.Insert[1].Angle, 80.0f);
    EXPECT_EQ(c.Insert[2].Angle, -1.0f);
    EXPECT_EQ(c.Insert[2].EdgeLength, 7.5f);

    Cutter h = AvecPlaquettes({"X", "S"});
    EXPECT_TRUE(Calcul_Geometrie_Plaquette(h));
    EXPECT_EQ(h.EdgeType, 1);

    Cutter vide;
    vide.EdgeType = 3;
    EXPECT_FALSE(Calcul_Geometrie_Plaquette(vide));
    EXPECT_EQ(vide.EdgeType, 3);

    // Letters are compared as stored.
    Cutter minuscule = AvecPlaquettes({"s"});
    EXPECT_FALSE(Calcul_Geometrie_Plaquette(minuscule));
}

TEST(turningCodes, StyleLeadAngles)
{
    const std::pair<const char*, float> cas[] = {
        {"A", 90},  {"B", 75},  {"C", 90},     {"D", 45},   {"E", 60},  {"F", -1},     {"G", 91},
        {"H", 107.5f}, {"I", 90}, {"J", 93},   {"K", 15},   {"L", 95},  {"M", 50},     {"N", 62.5f},
        {"O", 90},  {"P", 62.5f}, {"Q", 107.5f}, {"R", 75}, {"S", 45},  {"T", 60},     {"U", -3},
        {"V", 72.5f}, {"W", 90}, {"X", 85},    {"Y", 0},    {"Z", 5},   {"", 45},      {"l", 45},
        {"LL", 45},
    };
    for (const auto& [style, angle] : cas)
        EXPECT_EQ(Angle_Style_Porte_Plaquette(QString::fromLatin1(style)), angle) << style;
}

TEST(turningCodes, ThicknessCodes)
{
    struct Cas {
        float epaisseur;
        const char* unite;
        const char* code;
    };
    const Cas cas[] = {
        {1.59f, "MM", "01"}, {1.98f, "MM", "T1"}, {2.38f, "MM", "02"}, {3.18f, "MM", "03"},
        {3.97f, "MM", "T3"}, {4.76f, "MM", "04"}, {5.56f, "MM", "05"}, {6.35f, "MM", "06"},
        {7.94f, "MM", "07"}, {9.52f, "MM", "09"}, {12.7f, "MM", "12"},
        // Off the table: rounded, halves to even, two digits at least.
        {4.8f, "MM", "05"},   {15, "MM", "15"},    {2.5f, "MM", "02"},   {3.5f, "MM", "04"},
        {1.6f, "MM", "02"},   {125, "MM", "125"},
        // Any other unit: the table is not used.
        {4.76f, "IN", "05"},  {1.59f, "IN", "02"}, {3.97f, "mm", "04"},  {1.98f, "", "02"},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(Code_Epaisseur_Plaquette(k.epaisseur, QString::fromLatin1(k.unite)), QString::fromLatin1(k.code))
            << k.epaisseur << " " << k.unite;
}

TEST(turningCodes, ClearanceLettersBothWays)
{
    const std::pair<float, const char*> paires[] = {
        {0, "N"}, {3, "A"}, {5, "B"}, {7, "C"}, {11, "P"}, {15, "D"}, {20, "E"}, {25, "F"}, {30, "G"},
    };
    for (const auto& [angle, lettre] : paires) {
        EXPECT_EQ(Lettre_Depouille(angle), QString::fromLatin1(lettre)) << angle;
        EXPECT_EQ(Angle_Depouille(QString::fromLatin1(lettre)), angle) << lettre;
    }
    for (float autre : {6.0f, 11.0001f, -3.0f, 45.0f})
        EXPECT_EQ(Lettre_Depouille(autre), QStringLiteral("Z")) << autre;
    for (const char* autre : {"Z", "", "p", "O"})
        EXPECT_EQ(Angle_Depouille(QString::fromLatin1(autre)), 0.0f) << autre;
}

TEST(turningCodes, HolderLengthLetters)
{
    const std::pair<float, const char*> paires[] = {
        {32, "A"},  {40, "B"},  {50, "C"},  {60, "D"},  {70, "E"},  {90, "F"},  {80, "G"},
        {100, "H"}, {105, "I"}, {110, "J"}, {125, "K"}, {140, "L"}, {150, "M"}, {160, "O"},
        {170, "P"}, {180, "Q"}, {200, "R"}, {250, "S"}, {300, "T"}, {350, "U"}, {400, "V"},
        {450, "W"}, {500, "X"}, {550, "Y"}, {600, "Z"},
    };
    for (const auto& [longueur, lettre] : paires)
        EXPECT_EQ(Lettre_Longueur_Porte_Plaquette(longueur), QString::fromLatin1(lettre)) << longueur;
    const std::pair<float, const char*> autres[] = {{85, "X85"}, {1000, "X1000"}, {5, "X05"}, {120.5f, "X121"}};
    for (const auto& [longueur, texte] : autres)
        EXPECT_EQ(Lettre_Longueur_Porte_Plaquette(longueur), QString::fromLatin1(texte)) << longueur;
}
