#pragma once
// A small library that holds every kind of element a shop keeps, each with the
// values an exchange file might lose: stand-alone cutters of several types
// (a corner-radius end mill with a body profile, a ball nose, a flat end
// mill, a drill, a tap), stand-alone components of three classes with both
// couplings and an outline, two assemblies (one component; two components),
// library folders, cutting-parameter sets, remarks with a line break, IDN,
// numbers and a magazine of two pockets. Every value is complete as a reader would
// complete it (setting length, plunge angle, shank), so that what differs
// after a round trip is what the file lost.

#include "library_generator.h"
#include "model/library.h"
#include "model/records.h"

#include <QString>

namespace richlib {

inline ProfilPoint point(float x, float y, const char* kind)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    return p;
}

inline CutParam cuttingSet(const char* matiere, float d, float vc, float fz, int s, int f1)
{
    CutParam p;
    p.ToolMat = QStringLiteral("HM");
    p.WorkMat = QString::fromLatin1(matiere);
    p.CutMaterial = p.WorkMat;
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QStringLiteral("RAINURAGE");
    p.Vc = vc;
    p.Fz = fz;
    p.AP = 2;
    p.AE = 6;
    // The ratios as a library file holds them (seven digits).
    p.AP_P = QString::number(p.AP / d, 'g', 7).toFloat();
    p.AE_P = QString::number(p.AE / d, 'g', 7).toFloat();
    p.S = s;
    p.F1 = f1;
    p.F2 = f1 / 2;
    p.F3 = f1 / 2;
    p.F4 = f1 / 2;
    p.F5 = f1;
    p.F6 = f1;
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 0.5f;
    p.Pc_F4 = 0.5f;
    p.Pc_F5 = 1;
    p.Pc_F6 = 1;
    p.Lub = 1;
    p.Comment = QStringLiteral("essai");
    return p;
}

// A milling cutter with the values every type shares.
inline Cutter cutter(int numType, const char* type, const QString& ident, float d, float longueur)
{
    Cutter c;
    c.NumType = numType;
    c.Type = QString::fromLatin1(type);
    c.Ident = ident;
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    c.Diameter = d;
    c.ShankDiam = d;
    c.Length = longueur;
    c.SettingLen = longueur;
    c.CutEdgeLen = 2 * d;
    c.UseableLen = 2.5f * d;
    c.TotalLen = longueur + 20;
    c.EdgeNr = 4;
    c.PlungeAng = 90;
    return c;
}

inline Holder component(int classe, const char* type, const QString& ident, float longueur, float dBas, float dHaut)
{
    Holder h;
    h.NumTyp = classe;
    h.Type = QString::fromLatin1(type);
    h.Ident = ident;
    h.Unit = QStringLiteral("MM");
    h.Length = longueur;
    h.TotalLen = longueur;
    h.CpDn.Type = QStringLiteral("CLAMP");
    h.CpDn.Name = QStringLiteral("ER32");
    h.CpDn.Diam = dBas;
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Name = QStringLiteral("HSK63");
    h.CpUp.Diam = dHaut;
    for (const ProfilPoint& p : {point(0, 0, "NC"), point(dBas / 2, 0, "NC"), point(dHaut / 2, longueur, "NC"),
                                 point(0, longueur, "NC")})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

// The stand-alone cutters, in library order.
inline Cutter torique()
{
    Cutter c = cutter(2, "ENDCUTTER", QStringLiteral("Fraise torique D12 R1"), 12, 60);
    c.CornerRad = 1;
    c.IDN = QStringLiteral("FT-12-1");
    c.Number = 12;
    c.Remark = QStringLiteral("Torique carbure\r\nrevêtue");
    c.OrigineFolder = QStringLiteral("Fraises/Toriques");
    c.Param.append(cuttingSet("ACIER", 12, 180, 0.06f, 4775, 1146));
    c.Param.append(cuttingSet("ALU", 12, 400, 0.08f, 10610, 3396));
    c.NbCutPara = c.Param.count();
    // The body outline stands on the cutting part: its heights are counted
    // from the top of the cutting edge (24) up to the overall length (80).
    for (const ProfilPoint& p : {point(6, 0, "NC"), point(6, 54, "NC"), point(5, 56, "NC"), point(0, 56, "NC")})
        c.Profil.append(p);
    c.NbProfil = c.Profil.count();
    return c;
}

inline Cutter hemispherique()
{
    // The ball's radius is its diameter's half: the library keeps no corner radius.
    Cutter c = cutter(1, "SPHERECUTTER", QStringLiteral("Fraise hémisphérique D10"), 10, 50);
    c.IDN = QStringLiteral("FB-10");
    c.Number = 10;
    c.Remark = QStringLiteral("Finition");
    c.OrigineFolder = QStringLiteral("Fraises/Boules");
    c.Param.append(cuttingSet("ACIER", 10, 200, 0.05f, 6366, 1274));
    c.NbCutPara = 1;
    return c;
}

inline Cutter deuxTailles()
{
    Cutter c = cutter(2, "ENDCUTTER", QStringLiteral("Fraise 2 tailles D8"), 8, 45);
    c.IDN = QStringLiteral("F2T-8");
    c.Number = 8;
    c.OrigineFolder = QStringLiteral("Fraises");
    return c;
}

inline Cutter foret()
{
    Cutter c = cutter(7, "TWISTCUTTER", QStringLiteral("Foret D8.5"), 8.5f, 70);
    c.PointAng = 118;
    c.PlungeAng = 0;
    c.TypeTool = 1;
    c.EdgeNr = 2;
    c.IDN = QStringLiteral("FO-8.5");
    c.Number = 20;
    c.OrigineFolder = QStringLiteral("Forets");
    return c;
}

inline Cutter taraud()
{
    Cutter c = cutter(9, "TAPCUTTER", QStringLiteral("Taraud M10"), 10, 80);
    c.Pitch = 1.5f;
    c.ThreadType = QStringLiteral("M");
    c.PlungeAng = 0;
    c.TypeTool = 1;
    c.EdgeNr = 3;
    c.IDN = QStringLiteral("TA-M10");
    c.Number = 21;
    c.OrigineFolder = QStringLiteral("Tarauds");
    return c;
}

// Builds the library as the process-wide one.
inline void build()
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Bibliothèque riche");
    for (const Cutter& c : {torique(), hemispherique(), deuxTailles(), foret(), taraud()})
        lib.addListedCutter(c);

    Holder base = component(1, "BASICHOLDER", QStringLiteral("Attachement HSK63"), 40, 50, 63);
    base.IDN = QStringLiteral("AT-63");
    base.OrigineFolder = QStringLiteral("Porte-outils");
    lib.addListedHolder(base);
    Holder rallonge = component(2, "INTERHOLDER", QStringLiteral("Rallonge D32"), 80, 32, 32);
    rallonge.IDN = QStringLiteral("RA-32");
    rallonge.Remark = QStringLiteral("Longue");
    rallonge.OrigineFolder = QStringLiteral("Porte-outils/Rallonges");
    lib.addListedHolder(rallonge);
    Holder mandrin = component(3, "TOOLHOLDER", QStringLiteral("Mandrin ER32"), 60, 40, 63);
    mandrin.IDN = QStringLiteral("MA-ER32");
    mandrin.OrigineFolder = QStringLiteral("Porte-outils");
    lib.addListedHolder(mandrin);

    // An assembly of a cutter in one component.
    {
        Cutter c = torique();
        c.AssemblyOnly = 1;
        Holder h = component(3, "TOOLHOLDER", QStringLiteral("Mandrin T12"), 60, 40, 63);
        h.AssemblyOnly = 1;
        Tool t;
        t.Ident = QStringLiteral("Ensemble T12");
        t.IDN = QStringLiteral("EN-12");
        t.Number = 12;
        t.NumType = c.NumType;
        t.Unit = QStringLiteral("MM");
        t.Remark = QStringLiteral("Ebauche");
        t.OrigineFolder = QStringLiteral("Assemblages");
        t.LengthOutPut = c.Length;
        t.LengthToolHolder = h.Length;
        t.Length = c.Length + h.Length;
        t.SettingLen = t.Length;
        t.Param.append(cuttingSet("ACIER", 12, 180, 0.06f, 4775, 1146));
        t.NbCutPara = 1;
        t.CutterIndex = lib.addCutter(c);
        t.HolderList.append(lib.addHolder(h));
        t.NbHolder = 1;
        lib.addTool(t);
    }
    // A drill in a collet chuck on a base.
    {
        Cutter c = foret();
        c.AssemblyOnly = 1;
        Holder pince = component(3, "TOOLHOLDER", QStringLiteral("Pince ER25"), 50, 30, 40);
        pince.AssemblyOnly = 1;
        Holder socle = component(1, "BASICHOLDER", QStringLiteral("Base HSK63"), 30, 40, 63);
        socle.AssemblyOnly = 1;
        Tool t;
        t.Ident = QStringLiteral("Ensemble T20");
        t.IDN = QStringLiteral("EN-20");
        t.Number = 20;
        t.NumType = c.NumType;
        t.Unit = QStringLiteral("MM");
        t.OrigineFolder = QStringLiteral("Assemblages");
        t.LengthOutPut = c.Length;
        t.LengthToolHolder = pince.Length + socle.Length;
        t.Length = t.LengthOutPut + t.LengthToolHolder;
        t.SettingLen = t.Length;
        t.CutterIndex = lib.addCutter(c);
        t.HolderList.append(lib.addHolder(pince));
        t.HolderList.append(lib.addHolder(socle));
        t.NbHolder = 2;
        lib.addTool(t);
    }
    // The magazine: the two assemblies in the pockets of their numbers.
    lib.Tset_Name = QStringLiteral("MAG1");
    lib.Tset_AddressMode = 0;
    lib.Tsets.resize(20);
    lib.NB_Tset = 20;
    for (int i = 1; i <= lib.Tools.count(); ++i)
        libgen::pocheAssemblage(lib, lib.Tools[i].Number, i);
}

} // namespace richlib
