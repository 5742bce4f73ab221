// Turning tools: ISO designation letters and codes.

#include "model/aa_module_conversion_tournage.h"

#include "core/vb.h"

#include <cmath>
#include <numbers>

namespace AA_Module_Conversion {

namespace {

double TanD(double a) { return std::tan(a * std::numbers::pi / 180.0); }

struct Forme {
    char lettre;
    float angle;
    // Edge length per unit of inscribed diameter; 0: the edge length is kept.
    double longueurParD;
};

// Every edge of these shapes touches the inscribed circle, so an edge between
// corners of angles a and b is r (cot a/2 + cot b/2). Regular shapes: d
// tan(pi/n); rhombic ones: d/2 (tan of half the corner angle + tan of half
// its supplement); the trigon W, whose edges join an 80 degree corner to a
// 160 degree one: d/2 (cot 40 + cot 80) = d/2 (tan 50 + tan 10), so that
// IC 9.525 gives the 6.5 mm edge of a WNMG 06.
const Forme Formes[] = {
    {'O', 135, TanD(22.5)},
    {'H', 120, TanD(30)},
    {'P', 108, TanD(36)},
    {'S', 90, TanD(45)},
    {'T', 60, TanD(60)},
    {'C', 80, (TanD(40) + TanD(50)) / 2},
    {'D', 55, (TanD(27.5) + TanD(62.5)) / 2},
    {'E', 75, (TanD(37.5) + TanD(52.5)) / 2},
    {'M', 86, (TanD(43) + TanD(47)) / 2},
    {'V', 35, (TanD(17.5) + TanD(72.5)) / 2},
    {'W', 80, (TanD(50) + TanD(10)) / 2},
    {'L', 90, 0},
    {'A', 85, 0},
    {'B', 82, 0},
    {'K', 55, 0},
    {'R', 0, 0},
};

struct LettreAngle {
    const char* lettre;
    float angle;
};

const LettreAngle Styles[] = {
    {"A", 90},  {"B", 75},    {"C", 90},  {"D", 45},  {"E", 60},    {"F", -1},  {"G", 91},
    {"H", 107.5f}, {"I", 90}, {"J", 93},  {"K", 15},  {"L", 95},    {"M", 50},  {"N", 62.5f},
    {"O", 90},  {"P", 62.5f}, {"Q", 107.5f}, {"R", 75}, {"S", 45},  {"T", 60},  {"U", -3},
    {"V", 72.5f}, {"W", 90},  {"X", 85},  {"Y", 0},   {"Z", 5},
};

const LettreAngle Depouilles[] = {
    {"N", 0}, {"A", 3}, {"B", 5}, {"C", 7}, {"P", 11}, {"D", 15}, {"E", 20}, {"F", 25}, {"G", 30},
};

struct Epaisseur {
    float epaisseur;
    const char* code;
};

const Epaisseur Epaisseurs[] = {
    {1.59f, "01"}, {1.98f, "T1"}, {2.38f, "02"}, {3.18f, "03"}, {3.97f, "T3"}, {4.76f, "04"},
    {5.56f, "05"}, {6.35f, "06"}, {7.94f, "07"}, {9.52f, "09"}, {12.7f, "12"},
};

// F stands for 90 and G for 80; no length has the letter N.
const LettreAngle Longueurs[] = {
    {"A", 32},  {"B", 40},  {"C", 50},  {"D", 60},  {"E", 70},  {"F", 90},  {"G", 80},
    {"H", 100}, {"I", 105}, {"J", 110}, {"K", 125}, {"L", 140}, {"M", 150}, {"O", 160},
    {"P", 170}, {"Q", 180}, {"R", 200}, {"S", 250}, {"T", 300}, {"U", 350}, {"V", 400},
    {"W", 450}, {"X", 500}, {"Y", 550}, {"Z", 600},
};

const Forme* ChercherForme(const QString& lettre)
{
    if (lettre.size() != 1)
        return nullptr;
    for (const Forme& f : Formes)
        if (lettre.at(0) == QLatin1Char(f.lettre))
            return &f;
    return nullptr;
}

} // namespace

bool Calcul_Geometrie_Plaquette(Cutter& cutter)
{
    bool connue = false;
    const int n = std::min(cutter.NbInsert, cutter.Insert.count());
    for (int i = 1; i <= n; ++i) {
        Insert& p = cutter.Insert[i];
        const Forme* f = ChercherForme(p.Type);
        connue = f != nullptr;
        if (!f)
            continue;
        p.Angle = f->angle;
        if (f->longueurParD != 0)
            p.EdgeLength = float(double(p.ICDiameter) * f->longueurParD);
    }
    if (connue)
        cutter.EdgeType = 1;
    return connue;
}

float Angle_Style_Porte_Plaquette(const QString& style)
{
    for (const LettreAngle& s : Styles)
        if (style == QLatin1String(s.lettre))
            return s.angle;
    return 45;
}

QString Code_Epaisseur_Plaquette(float thickness, const QString& unit)
{
    if (unit == QLatin1String("MM")) {
        for (const Epaisseur& e : Epaisseurs)
            if (thickness == e.epaisseur)
                return QString::fromLatin1(e.code);
        return vb::Format(vb::Round(double(thickness)), QStringLiteral("00"));
    }
    return vb::Format(thickness, QStringLiteral("00"));
}

QString Lettre_Depouille(float angle)
{
    for (const LettreAngle& d : Depouilles)
        if (angle == d.angle)
            return QString::fromLatin1(d.lettre);
    return QStringLiteral("Z");
}

float Angle_Depouille(const QString& letter)
{
    for (const LettreAngle& d : Depouilles)
        if (letter == QLatin1String(d.lettre))
            return d.angle;
    return 0;
}

QString Lettre_Longueur_Porte_Plaquette(float length)
{
    for (const LettreAngle& l : Longueurs)
        if (length == l.angle)
            return QString::fromLatin1(l.lettre);
    return QStringLiteral("X") + vb::Format(length, QStringLiteral("00"));
}

} // namespace AA_Module_Conversion
