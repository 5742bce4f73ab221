/*
 * Fills the process-wide library with fixed values, so the writer gets the same input on each run.
 * Small helpers make profile points and couplings, while build() fills each record and then hands
 * it to the library. The assembly's cutter and holders are added before the assembly, because the
 * indexes returned for them are what the tool stores. The magazine comes last, since its first
 * pocket takes its name from the tool. Many lists have a separate count field that must be kept in
 * step with them.
 */
#pragma once
// A small library that exercises the native library file writer: a listed
// component with an ENUM coupling and an arc in its profile, a listed inch
// cutter with a cutting-parameter set, a cutting profile and a mesh, an
// assembly with its own cutter and two components, and a magazine of two
// pockets. The writer tests compare its file with a golden file written by
// hand; "tltool write-sample native OUT.xml" writes the same file.

#include "model/library.h"
#include "model/records.h"

namespace nativesample {

// The texts are read as Latin-1. Mark and direction are empty by default, so a point with a
// direction but no mark passes "" for the mark.
inline ProfilPoint point(float x, float y, const char* kind, const char* mark = "", const char* dir = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    p.Mark = QString::fromLatin1(mark);
    p.ArcDir = QString::fromLatin1(dir);
    return p;
}

// Reads the count back from the array after the append, so nb equals the array's count even if it
// was wrong before. nb must be the count field that belongs to pts.
inline void addPoint(VBArray<ProfilPoint>& pts, int& nb, const ProfilPoint& p)
{
    pts.append(p);
    nb = pts.count();
}

inline Coupling coupling(const char* type, const QString& name, float diam)
{
    Coupling c;
    c.Type = QString::fromLatin1(type);
    c.Name = name;
    c.Diam = diam;
    return c;
}

// Replaces the process-wide library with the sample.
inline void build()
{
    // Without this the records below would be added to whatever an earlier read or build left.
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Atelier <Nord> \u00D8&B");

    // A listed tool holder.
    Holder h;
    h.NumTyp = 3;
    h.Type = QStringLiteral("TOOLHOLDER");
    h.Ident = QStringLiteral("Pince ER32 \u00D820");
    h.IDN = QStringLiteral("H-001");
    // An XML parser turns a literal CR LF into a single LF, so this text shows how the writer
    // deals with line breaks.
    h.Remark = QStringLiteral("Serrage\r\nmax 20");
    h.Fabricant = QStringLiteral("A&B <x>");
    h.Price = QStringLiteral("12.50");
    h.Weight = 1.25f;
    h.MaxSpindleSpeed = 24000;
    h.CutFactor = {1.2, 0.8};
    h.OrigineFolder = QStringLiteral("Mandrins/ER");
    h.Unit = QStringLiteral("MM");
    h.Length = 80;
    h.TotalLen = 80;
    addPoint(h.Profil, h.NbProfil, point(0, 0, "C"));
    addPoint(h.Profil, h.NbProfil, point(10, 0, "NC"));
    // This point lies 5 from both (10, 0) and (15, 5), so it is the centre of a quarter arc of
    // radius 5 between its neighbours.
    addPoint(h.Profil, h.NbProfil, point(10, 5, "M", "", "CW"));
    addPoint(h.Profil, h.NbProfil, point(15, 5, "C"));
    addPoint(h.Profil, h.NbProfil, point(15, 80, "C", "C"));
    addPoint(h.Profil, h.NbProfil, point(0, 80, "M"));
    h.ConsiderClampDown = 1;
    h.MinClampDown = 20;
    h.MaxClampDown = 50;
    h.CpUp = coupling("FORM", QStringLiteral("HSK63"), 63);
    h.CpUp.Group = QStringLiteral("HSK");
    h.CpDn = coupling("ENUM", QStringLiteral("ER32"), 32);
    h.CpDn.MaxLen = 60;
    // Must equal the number of diameters appended below: 6, 8 and 10.
    h.CpDn.NbDiam = 3;
    h.CpDn.ListDiam.append(6);
    h.CpDn.ListDiam.append(8);
    h.CpDn.ListDiam.append(10);
    lib.addListedHolder(h);

    // A listed inch end mill.
    Cutter c;
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Ident = QStringLiteral("Fraise 1 pouce");
    c.IDN = QStringLiteral("C-001");
    c.Unit = QStringLiteral("IN");
    // The dimensions are in millimetres although Unit is IN: 76.2 is 3 inches, 25.4 is 1 inch and
    // 3.175 is an eighth.
    c.Length = 76.2f;
    c.Diameter = 25.4f;
    c.ShankDiam = 25.4f;
    c.CutEdgeLen = 38.1f;
    c.UseableLen = 50.8f;
    c.TotalLen = 101.6f;
    c.EdgeNr = 4;
    c.RotDir = QStringLiteral("R");
    c.CornerRad = 3.175f;
    c.PlungeAng = 90;
    c.CutRef[1] = 12.5f;
    c.CpUp = coupling("CLAMP", QStringLiteral("Cyl 1\""), 25.4f);
    CutParam p;
    // The outer blanks belong to the value, so the output shows what the writer does with them.
    p.ToolMat = QStringLiteral(" HSS ");
    p.WorkMat = QStringLiteral("ACIER");
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfUse = 1;
    p.Vc = 254;
    p.Fz = 0.254f;
    p.S = 5000;
    p.F1 = 1000;
    p.Lub = 1;
    p.UpDate = 46369.5; // 13/12/2026 12:00:00
    p.Comment = QStringLiteral("ligne1\r\nligne2");
    c.Param.append(p);
    c.NbCutPara = 1;
    addPoint(c.ProfilFF, c.NbProfilFF, point(0, 0, "C"));
    // The flat end stops at the radius less the corner radius, 12.7 - 3.175 = 9.525. The next
    // point is the corner's centre, 3.175 from both ends of the arc.
    addPoint(c.ProfilFF, c.NbProfilFF, point(9.525f, 0, "C"));
    addPoint(c.ProfilFF, c.NbProfilFF, point(9.525f, 3.175f, "M"));
    addPoint(c.ProfilFF, c.NbProfilFF, point(12.7f, 3.175f, "C"));
    addPoint(c.ProfilFF, c.NbProfilFF, point(12.7f, 50.8f, "C"));
    // Each facet has one normal and three vertices of its own, shared corners being repeated, so 2
    // facets need 6 vertices.
    c.Solid.NbFacet = 2;
    c.Solid.NbVertex = 6;
    c.Solid.Normal = {{0, 0, 1}, {0, 0, -1}};
    c.Solid.Vertex = {{0, 0, 0}, {25.4, 0, 0}, {0, 12.7, 0}, {0, 0, 0}, {0, 12.7, 0}, {-25.4, 1.2345678, 0}};
    lib.addListedCutter(c);

    // An assembly: its own ball mill in a collet holder on a basic holder.
    Cutter bille;
    bille.AssemblyOnly = 1;
    bille.NumType = 1;
    bille.Type = QStringLiteral("SPHERECUTTER");
    bille.Ident = QStringLiteral("Bille D6");
    bille.Unit = QStringLiteral("MM");
    bille.Length = 30;
    bille.Diameter = 6;
    bille.ShankDiam = 6;
    bille.CutEdgeLen = 12;
    bille.UseableLen = 20;
    bille.TotalLen = 60;
    bille.SettingLen = 35;
    bille.EdgeNr = 2;
    bille.RotDir = QStringLiteral("R");
    // The index is kept because the tool below refers to its cutter by it.
    const int indexBille = lib.addCutter(bille);

    Holder pince;
    pince.AssemblyOnly = 1;
    pince.NumTyp = 3;
    pince.Type = QStringLiteral("TOOLHOLDER");
    pince.Ident = QStringLiteral("ER32 court");
    pince.Unit = QStringLiteral("MM");
    pince.Length = 60;
    pince.CpUp = coupling("FORM", QStringLiteral("HSK63"), 63);
    pince.CpDn = coupling("CLAMP", QStringLiteral("\u00D801-\u00D820"), 40);
    // The range takes in the ball mill's 6 mm shank.
    pince.CpDn.MinDiam = 1;
    pince.CpDn.MaxDiam = 20;
    const int indexPince = lib.addHolder(pince);

    Holder base;
    base.AssemblyOnly = 1;
    base.NumTyp = 1;
    base.Type = QStringLiteral("BASICHOLDER");
    base.Ident = QStringLiteral("HSK63 A");
    base.Unit = QStringLiteral("MM");
    base.Length = 0;
    base.CpUp = coupling("FORM", QStringLiteral("SPDL Base"), 0);
    // Same type, name and diameter as the upper coupling of pince, so the two holders fit
    // together.
    base.CpDn = coupling("FORM", QStringLiteral("HSK63"), 63);
    const int indexBase = lib.addHolder(base);

    Tool t;
    t.Ident = QStringLiteral("Assemblage \u00D820 <test>");
    t.NumType = 1;
    t.Remark = QStringLiteral("a\r\nb");
    t.Cooling = 2;
    t.Weight = 2.5f;
    t.IDN = QStringLiteral("A-001");
    t.Number = 12;
    t.Length = 150;
    t.LengthToolHolder = 80;
    t.Origin = {0, 0, 10.5};
    t.ColChk_Type = 1;
    t.ColChk_Spindle = 2;
    t.ColChk_Holder = 1;
    t.ColChk_Extension = 1.5f;
    t.ColChk_Overlap = 0.5f;
    t.SettingLen = 150.5;
    CutParam pa;
    pa.ToolMat = QStringLiteral("HM");
    pa.WorkMat = QStringLiteral("ALU");
    pa.TypeOfUse = -1;
    pa.Vc = 300;
    pa.S = 12000;
    t.Param.append(pa);
    t.NbCutPara = 1;
    t.CutterIndex = indexBille;
    // The holders are listed from the cutter towards the spindle, and NbHolder must match their
    // number.
    t.HolderList.append(indexPince);
    t.HolderList.append(indexBase);
    t.NbHolder = 2;
    lib.addTool(t);

    // The magazine: the assembly in pocket 12, pocket 13 empty.
    lib.Tset_Name = QStringLiteral("Magasin 1");
    Tset p12;
    p12.Number = 12;
    // The pocket refers to the assembly by its text, so it follows a change of t.Ident. Its other
    // values agree with the tool too: number 12, length 150.5 and radius 3, half the cutter's
    // diameter of 6.
    p12.Name = t.Ident;
    p12.Ident = t.Ident;
    p12.NumTyp = 1;
    p12.Correspondance = 2;
    p12.TypeAssembly = 1;
    p12.Adresse = 1;
    p12.Remark = QStringLiteral("x\r\ny");
    p12.L = 150.5f;
    p12.R = 3;
    lib.addTset(p12);
    // Just the number is set; the record's defaults make up the rest of the empty pocket.
    Tset p13;
    p13.Number = 13;
    lib.addTset(p13);
}

} // namespace nativesample
