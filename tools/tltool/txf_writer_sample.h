#pragma once
// A small library that exercises the TXF writer: three listed components
// (FORM, ENUM and empty couplings), six listed cutters (end mill, sphere
// mill, drill with two cutting-data sets, thread cutter, step drill, special
// cutter) and an assembly of a private end mill in two private components
// with two sets. Profiles start and end on the axis, names need no cleaning
// and cutting values are round (no ratio left at 0, which the calculator
// completes), so that a TXF file written from it reads back to the same file.
// The writer tests compare its files with golden files written by hand;
// "tltool write-sample txf-2.3 OUT" writes the same file.

#include "model/library.h"
#include "model/records.h"

namespace txfsample {

inline ProfilPoint point(float x, float y, const char* kind = "C")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    return p;
}

template <typename... P>
inline void profil(VBArray<ProfilPoint>& pts, int& nb, P... p)
{
    (pts.append(p), ...);
    nb = pts.count();
}

inline Coupling coupling(const char* type, const QString& name, float diam, float mini = 0, float maxi = 0)
{
    Coupling c;
    c.Type = QString::fromLatin1(type);
    c.Name = name;
    c.Diam = diam;
    c.MinDiam = mini;
    c.MaxDiam = maxi;
    return c;
}

inline CutParam set(const char* toolMat, const char* group, const char* application, const char* workMat, float fz,
                    float vc, int lub)
{
    CutParam p;
    p.ToolMat = QString::fromLatin1(toolMat);
    p.WorkGroup = QString::fromLatin1(group);
    p.TypeOfApplication = QString::fromLatin1(application);
    p.WorkMat = QString::fromLatin1(workMat);
    p.Fz = fz;
    p.Vc = vc;
    p.Lub = lub;
    return p;
}

inline void addSet(Cutter& c, const CutParam& p)
{
    c.Param.append(p);
    c.NbCutPara = c.Param.count();
}

inline Holder holder(int code, const char* type, const char* ident, const char* idn, float length)
{
    Holder h;
    h.NumTyp = code;
    h.Type = QString::fromLatin1(type);
    h.Ident = QString::fromLatin1(ident);
    h.IDN = QString::fromLatin1(idn);
    h.Length = length;
    h.Unit = QStringLiteral("MM");
    return h;
}

inline Cutter cutter(int code, const char* type, int technology, const char* ident, float d, float length,
                     float cutLen, float total, int edges)
{
    Cutter c;
    c.NumType = code;
    c.Type = QString::fromLatin1(type);
    c.TypeTool = technology;
    c.Ident = QString::fromLatin1(ident);
    c.Diameter = d;
    c.ShankDiam = d;
    c.Length = length;
    c.CutEdgeLen = cutLen;
    c.TotalLen = total;
    c.EdgeNr = edges;
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    return c;
}

inline Cutter endMill()
{
    Cutter c = cutter(23, "FLATMILL", 0, "Fraise D10", 10, 40, 22, 72, 4);
    c.IDN = QStringLiteral("F-10");
    c.Remark = QStringLiteral("carbure");
    c.UseableLen = 30;
    c.CutMat = QStringLiteral("HM");
    c.CoreDiam = 6;
    c.CutRef[1] = 1;
    c.CutRef[2] = 0.5f;
    c.CpUp = coupling("CLAMP", QStringLiteral("D10"), 10, 10, 10);
    profil(c.Profil, c.NbProfil, point(0, 0), point(5, 0), point(5, 72), point(0, 72));
    CutParam p = set("HM", "", "", "Acier", 0.05f, 200, 1);
    p.Pc_F2 = 1;
    p.Pc_F3 = 0.5f;
    p.Pc_F4 = 0.5f;
    p.Pc_F5 = 1;
    p.Pc_F6 = 1;
    p.AE_P = 0.5f;
    p.AP_P = 1;
    addSet(c, p);
    return c;
}

// Replaces the process-wide library with the sample.
inline void build()
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Atelier TXF");
    lib.Date = QStringLiteral("13/12/2026");
    lib.Time = QStringLiteral("09:30:00");

    Holder base = holder(1, "BASICHOLDER", "Base HSK63", "B-1", 50);
    base.CpUp = coupling("FORM", QStringLiteral("SPDL HSK63"), 63);
    base.CpDn = coupling("FORM", QStringLiteral("HSK63"), 63);
    profil(base.Profil, base.NbProfil, point(0, 0), point(31.5f, 0), point(31.5f, 50), point(0, 50));

    Holder pince = holder(3, "TOOLHOLDER", "Pince ER32", "T-1", 80);
    pince.Remark = QStringLiteral("serrage\r\nmax 20");
    pince.TotalLen = 100;
    pince.Cooling = 1;
    pince.ConsiderClampDown = 1;
    pince.MinClampDown = 2;
    pince.MaxClampDown = 20;
    pince.CpUp = coupling("FORM", QStringLiteral("HSK63"), 63);
    pince.CpDn = coupling("ENUM", QStringLiteral("ER32"), 33, 2, 20);
    profil(pince.Profil, pince.NbProfil, point(0, 0), point(25, 0), point(25, 80), point(0, 80));

    Holder rallonge = holder(2, "INTERHOLDER", "Rallonge", "", 60);
    rallonge.CpUp = coupling("FORM", QStringLiteral("HSK63"), 63);
    profil(rallonge.Profil, rallonge.NbProfil, point(0, 0), point(20, 0), point(20, 60), point(0, 60));

    const int iBase = lib.addListedHolder(base);
    const int iPince = lib.addListedHolder(pince);
    lib.addListedHolder(rallonge);

    lib.addListedCutter(endMill());

    Cutter boule = cutter(1, "SPHERECUTTER", 0, "Boule R5", 10, 45, 20, 60, 2);
    boule.CpUp = coupling("CLAMP", QStringLiteral("D10"), 10, 10, 10);
    // The second point has no kind: the file writes it "C".
    profil(boule.Profil, boule.NbProfil, point(0, 0), point(0, 5, "M"), point(5, 5, ""), point(5, 60), point(0, 60));
    lib.addListedCutter(boule);

    Cutter foret = cutter(7, "TWISTCUTTER", 1, "Foret D8.5", 8.5f, 50, 40, 90, 2);
    foret.PointAng = 118;
    foret.CutMat = QStringLiteral("HSS");
    CutParam alu = set("HSS", "G1", "Percage", "Alu", 0.2f, 60, 2);
    alu.Pc_F2 = 1;
    alu.Pc_F3 = 1;
    alu.Pc_F4 = 1;
    addSet(foret, alu);
    CutParam acier = set("HSS", "G1", "Percage", "Acier", 0.1f, 25, 1);
    acier.Pc_F2 = 1;
    acier.Pc_F3 = 0.5f;
    acier.Pc_F4 = 1;
    addSet(foret, acier);
    lib.addListedCutter(foret);

    Cutter filet = cutter(4, "THREADCUTTER", 0, "Filet M8", 6, 30, 15, 60, 3);
    filet.ThreadType = QStringLiteral("Metrisch");
    filet.Pitch = 1.25f;
    filet.PitchNr = 12;
    lib.addListedCutter(filet);

    Cutter etage = cutter(13, "STEPCUTTER", 1, "Etage 6.6-11", 6.6f, 60, 20, 100, 2);
    etage.StepNR = 2;
    StepDescr s1;
    s1.StepDiam = 6.6f;
    s1.StepLen = 10;
    s1.StepAng = 118;
    StepDescr s2;
    s2.StepDiam = 11;
    s2.StepLen = 5;
    s2.StepAng = 90;
    etage.StepDescr.append(s1);
    etage.StepDescr.append(s2);
    lib.addListedCutter(etage);

    Cutter forme = cutter(12, "SPECIALCUTTER", 1, "Forme R3", 12, 50, 0, 70, 3);
    profil(forme.ProfilFF, forme.NbProfilFF, point(0, 0), point(6, 0), point(6, 8), point(0, 8));
    lib.addListedCutter(forme);

    // The assembly: private copies of the end mill, the collet holder and the base.
    Tool a;
    a.Ident = QStringLiteral("ASM D10");
    a.IDN = QStringLiteral("A-1");
    a.Length = 150;
    a.UseableLen = 30;
    a.Cooling = 1;
    a.CutMat = QStringLiteral("HM");
    a.MTime = 46000.5;
    Cutter prive = endMill();
    prive.AssemblyOnly = 1;
    prive.Param.clear();
    prive.NbCutPara = 0;
    a.CutterIndex = lib.addCutter(prive);
    Holder pincePrivee = lib.Holders[iPince];
    pincePrivee.AssemblyOnly = 1;
    Holder basePrivee = lib.Holders[iBase];
    basePrivee.AssemblyOnly = 1;
    a.HolderList.append(lib.addHolder(pincePrivee));
    a.HolderList.append(lib.addHolder(basePrivee));
    a.NbHolder = 2;
    CutParam r = set("HM", "G1", "Ebauche", "Acier", 0.04f, 180, 1);
    r.Pc_F2 = r.Pc_F3 = r.Pc_F4 = r.Pc_F5 = r.Pc_F6 = 1;
    r.AE_P = 0.5f;
    r.AP_P = 1;
    a.Param.append(r);
    CutParam fi = set("HM", "G1", "Finition", "Alu", 0.03f, 400, 0);
    fi.Pc_F2 = 0.5f;
    fi.Pc_F3 = fi.Pc_F4 = fi.Pc_F5 = fi.Pc_F6 = 1;
    a.Param.append(fi);
    a.NbCutPara = 2;
    lib.addTool(a);
}

} // namespace txfsample
