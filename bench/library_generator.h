#pragma once
// A generated library for the benchmarks of the native library file: a given
// number of top-level elements, in turn a listed cutter (with a cutting and a
// body profile and two cutting-parameter sets), a listed component (with both
// couplings, an ENUM list and a profile) and an assembly (with its own cutter,
// two components and a set). Every value follows from the element's number, so
// two runs give the same library. One cutter in ten is in inches.

#include "model/library.h"
#include "model/records.h"

namespace libgen {

inline ProfilPoint point(float x, float y, const char* kind)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    return p;
}

inline CutParam cuttingSet(int n, int k)
{
    CutParam p;
    p.ToolMat = k == 0 ? QStringLiteral("HM") : QStringLiteral("HSS");
    p.WorkMat = (n % 2) ? QStringLiteral("ACIER") : QStringLiteral("ALU");
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QStringLiteral("RAINURAGE");
    p.TypeOfUse = k % 3;
    p.Vc = 120.0f + float(n % 200);
    p.Fz = 0.02f + 0.001f * float(n % 50);
    p.AP = 1.5f;
    p.AE = 0.5f + float(k);
    p.S = 3000 + n % 9000;
    p.F1 = 400 + n % 1200;
    p.F2 = 200;
    p.Pc_F2 = 0.5f;
    p.Lub = 1;
    p.UpDate = 46000.0 + double(n % 365);
    p.Comment = QStringLiteral("jeu %1").arg(k + 1);
    return p;
}

inline Cutter cutter(int n)
{
    Cutter c;
    const bool inch = n % 10 == 0;
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Ident = QStringLiteral("Fraise \u00D8%1 n%2").arg(4 + n % 20).arg(n);
    c.IDN = QStringLiteral("C-%1").arg(n);
    c.Fabricant = QStringLiteral("Outils & Co");
    c.Remark = QStringLiteral("Fraise carbure\r\nrevêtue");
    c.OrigineFolder = QStringLiteral("Fraises/%1").arg(n % 17);
    c.Unit = inch ? QStringLiteral("IN") : QStringLiteral("MM");
    const float d = 4.0f + float(n % 20);
    c.Diameter = d;
    c.ShankDiam = d;
    c.CornerRad = 0.5f;
    c.Length = 3 * d + 20;
    c.SettingLen = c.Length + 5;
    c.CutEdgeLen = 2 * d;
    c.UseableLen = 2.5f * d;
    c.TotalLen = 4 * d + 30;
    c.EdgeNr = 2 + n % 4;
    c.RotDir = QStringLiteral("R");
    c.CutRef[1] = d;
    c.CpUp.Type = QStringLiteral("CLAMP");
    c.CpUp.Name = QStringLiteral("Cyl %1").arg(d);
    c.CpUp.Diam = d;
    for (int k = 0; k < 2; ++k)
        c.Param.append(cuttingSet(n, k));
    c.NbCutPara = c.Param.count();
    const float r = d / 2;
    for (const ProfilPoint& p : {point(0, 0, "C"), point(r - 0.5f, 0, "C"), point(r - 0.5f, 0.5f, "M"),
                                 point(r, 0.5f, "C"), point(r, c.CutEdgeLen, "C")})
        c.ProfilFF.append(p);
    c.NbProfilFF = c.ProfilFF.count();
    for (const ProfilPoint& p : {point(r, c.CutEdgeLen, "NC"), point(r, c.TotalLen, "NC"), point(0, c.TotalLen, "NC")})
        c.Profil.append(p);
    c.NbProfil = c.Profil.count();
    return c;
}

inline Holder component(int n)
{
    Holder h;
    h.NumTyp = 3;
    h.Type = QStringLiteral("TOOLHOLDER");
    h.Ident = QStringLiteral("Mandrin ER32 n%1").arg(n);
    h.IDN = QStringLiteral("H-%1").arg(n);
    h.Fabricant = QStringLiteral("Porte-outils <Sud>");
    h.OrigineFolder = QStringLiteral("Mandrins/%1").arg(n % 11);
    h.Unit = QStringLiteral("MM");
    h.Length = 60.0f + float(n % 40);
    h.TotalLen = h.Length;
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Name = QStringLiteral("HSK63");
    h.CpUp.Diam = 63;
    h.CpUp.Group = QStringLiteral("HSK");
    h.CpDn.Type = QStringLiteral("ENUM");
    h.CpDn.Name = QStringLiteral("ER32");
    h.CpDn.Diam = 32;
    h.CpDn.MaxLen = 60;
    for (float v : {6.0f, 8.0f, 10.0f, 12.0f})
        h.CpDn.ListDiam.append(v);
    h.CpDn.NbDiam = float(h.CpDn.ListDiam.count());
    for (const ProfilPoint& p : {point(0, 0, "NC"), point(16, 0, "NC"), point(20, h.Length - 20, "NC"),
                                 point(31.5f, h.Length, "NC"), point(0, h.Length, "NC")})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

// Pocket `numero` holding assembly `i` of the library, as a magazine file
// gives it (the assembly's name, folder, lengths and radius).
inline void pocheAssemblage(ToolListe& lib, int numero, int i)
{
    const Tool& t = lib.Tools[i];
    Tset& p = lib.Tsets[numero];
    p.Name = t.Ident;
    p.Ident = t.Ident;
    p.Folder = t.OrigineFolder;
    p.FullPath = t.OrigineFolder + QLatin1Char('/') + t.Ident;
    p.Number = numero;
    p.NumTyp = t.NumType;
    p.TypeAssembly = 1;
    p.Correspondance = 2;
    p.Adresse = i;
    p.SettingLen = t.SettingLen;
    p.L = t.Length;
    p.R = lib.Cutters[t.CutterIndex].Diameter / 2;
}

// Replaces the process-wide library with `elements` generated top-level elements.
inline void generate(int elements)
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Bibliothèque générée");
    for (int n = 1; n <= elements; ++n) {
        switch (n % 3) {
        case 1:
            lib.addListedCutter(cutter(n));
            break;
        case 2:
            lib.addListedHolder(component(n));
            break;
        default: {
            Cutter c = cutter(n);
            c.AssemblyOnly = 1;
            Holder collet = component(n);
            collet.AssemblyOnly = 1;
            Holder base = component(n + 1);
            base.AssemblyOnly = 1;
            base.NumTyp = 1;
            base.Type = QStringLiteral("BASICHOLDER");
            Tool t;
            t.Ident = QStringLiteral("Assemblage n%1").arg(n);
            t.NumType = c.NumType;
            t.Unit = c.Unit;
            t.OrigineFolder = QStringLiteral("Assemblages");
            t.Length = c.Length + collet.Length + base.Length;
            t.LengthToolHolder = collet.Length + base.Length;
            t.SettingLen = t.Length;
            t.Param.append(cuttingSet(n, 0));
            t.NbCutPara = 1;
            t.CutterIndex = lib.addCutter(c);
            t.HolderList.append(lib.addHolder(collet));
            t.HolderList.append(lib.addHolder(base));
            t.NbHolder = 2;
            lib.addTool(t);
        }
        }
    }
}

} // namespace libgen
