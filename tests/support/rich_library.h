#pragma once
// A small library that holds every kind of element a shop keeps, each with the
// values an exchange file might lose: stand-alone cutters of several types
// (a corner-radius end mill with a body profile, a ball nose, a flat end
// mill with a cutting profile and a mesh, a drill, a tap, two turning tools
// with their insert and lathe holder, one in inches), stand-alone components
// of three classes (one with its maker's data and clamping limits) with both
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

// An ISO turning tool: its sizes are its insert's and its lathe holder's.
inline Cutter tournage(const QString& ident, const char* unite)
{
    Cutter c;
    c.NumType = 32;
    c.Type = QStringLiteral("ISOTURNING");
    c.TypeTool = 2;
    c.Ident = ident;
    c.Unit = QString::fromLatin1(unite);
    c.EdgeType = 1;
    c.Length = 150;
    c.SettingLen = 150;
    c.TotalLen = 150;
    c.NbInsert = 1;
    c.Insert.resize(1);
    return c;
}

// An external turning tool with its insert and lathe holder, in millimetres.
inline Cutter tournageExterieur()
{
    Cutter c = tournage(QStringLiteral("PCLNR 2525M12"), "MM");
    c.IDN = QStringLiteral("TE-2525");
    Insert& p = c.Insert[1];
    p.ID = QStringLiteral("CNMG 120408");
    p.Type = QStringLiteral("C");
    p.Thickness = 4.76f;
    p.Angle = 80;
    p.EdgeLength = 12.9f;
    p.ICDiameter = 12.7f;
    p.CornerRadius = 0.8f;
    c.CutEdgeLen = 12.5f;
    LatheHolder& h = c.LatheHolder;
    h.Type = 1;
    h.Style = QStringLiteral("L");
    h.LeadAngle = 95;
    h.Hand = QStringLiteral("R");
    h.A = 25;
    h.B = 25;
    h.L = 150;
    h.E = 32;
    h.F = 32;
    c.OrigineFolder = QStringLiteral("Tournage");
    return c;
}

// A boring bar with its insert, in inches (the library holds millimetres:
// each value here is a round number of inches).
inline Cutter barreAleser()
{
    Cutter c = tournage(QStringLiteral("S25T-SCLCR12"), "IN");
    c.IDN = QStringLiteral("TI-25");
    Insert& p = c.Insert[1];
    p.ID = QStringLiteral("TCMT 16T304");
    p.Type = QStringLiteral("T");
    p.Thickness = 3.96875f;
    p.Angle = 60;
    p.EdgeLength = 16.51f;
    p.ICDiameter = 9.525f;
    c.CutEdgeLen = 12.7f;
    LatheHolder& h = c.LatheHolder;
    h.Type = 2;
    h.Style = QStringLiteral("L");
    h.Hand = QStringLiteral("R");
    h.D = 25.4f;
    h.L = 304.8f;
    h.E = 38.1f;
    h.F = 31.75f;
    c.Length = 304.8f;
    c.SettingLen = 304.8f;
    c.TotalLen = 304.8f;
    c.OrigineFolder = QStringLiteral("Tournage");
    return c;
}

// Builds the library as the process-wide one.
inline void build()
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Bibliothèque riche");
    // The flat end mill holds a cutting profile and a mesh; the ball nose a
    // shank named in inches; the first set of the torus mill an update date.
    Cutter plate = deuxTailles();
    for (const ProfilPoint& p : {point(0, 0, "C"), point(3, 0, "C"), point(3, 1, "M"), point(4, 1, "C"),
                                 point(4, 16, "C")})
        plate.ProfilFF.append(p);
    plate.NbProfilFF = plate.ProfilFF.count();
    plate.Solid.NbFacet = 2;
    plate.Solid.NbVertex = 6;
    plate.Solid.Normal = {{0, 0, 1}, {0, 0, -1}};
    plate.Solid.Vertex = {{0, 0, 0}, {8, 0, 0}, {0, 4, 0}, {0, 0, 0}, {0, 4, 0}, {-8, 1.5, 0}};
    Cutter boule = hemispherique();
    boule.CpUp.Type = QStringLiteral("CLAMP");
    boule.CpUp.Name = QStringLiteral("Queue 1/2\"");
    boule.CpUp.Diam = 12.7f;
    Cutter tore = torique();
    tore.Param[1].UpDate = 46369.5; // 13/12/2026 12:00:00
    for (const Cutter& c : {tore, boule, plate, foret(), taraud(), tournageExterieur(), barreAleser()})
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
    // What a maker's catalogue gives of a holder.
    mandrin.Fabricant = QStringLiteral("Outils & Cie");
    mandrin.Price = QStringLiteral("42.50");
    mandrin.Weight = 1.8f;
    mandrin.MaxSpindleSpeed = 20000;
    mandrin.CutFactor = {1.2, 0.8};
    mandrin.CpUp.Group = QStringLiteral("HSK");
    mandrin.CpDn.MaxLen = 60;
    mandrin.ConsiderClampDown = 1;
    mandrin.MinClampDown = 2;
    mandrin.MaxClampDown = 20;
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
        // Its collision check, weight, cut factor and origin.
        t.ColChk_Type = 1;
        t.ColChk_Spindle = 2;
        t.ColChk_Holder = 1;
        t.ColChk_Extension = 1.5f;
        t.ColChk_Overlap = 0.5f;
        t.Weight = 2.5f;
        t.CutFactor = {1.1, 0.9};
        t.Origin = {0, 0, 10.5};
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
