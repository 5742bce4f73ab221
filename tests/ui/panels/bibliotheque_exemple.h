#pragma once
// A small library for the panel tests: components, cutters (millimetre and
// inch, a turning tool, a step drill) and an assembly, built in code.

#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

namespace exemple {

inline Cutter fraise(int type, const QString& ident, const QString& unite = "MM")
{
    Cutter c;
    c.NumType = type;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(type);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(type);
    c.Ident = ident;
    c.IDN = ident + "-IDN";
    c.Unit = unite;
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.CutEdgeLen = 22;
    c.UseableLen = 30;
    c.TotalLen = 72;
    c.Length = 72;
    c.EdgeNr = 4;
    c.Number = 7;
    c.RotDir = "R";
    c.CpUp.Name = "Cyl D10";
    return c;
}

inline Holder composant(int classe, const QString& ident, const QString& haut, const QString& bas)
{
    Holder h;
    h.NumTyp = classe;
    h.Type = AA_Module_Conversion::Nom_Type_Composant(classe);
    h.Ident = ident;
    h.IDN = ident + "-IDN";
    h.Unit = "MM";
    h.Length = 65.5f;
    h.TotalLen = 100;
    h.Cooling = 1;
    h.CpUp.Name = haut;
    h.CpDn.Name = bas;
    h.OrigineFolder = "Mandrins";
    h.Remark = "Serrage hydraulique";
    return h;
}

// Positions in the tree: Comp_1 = mandrin, Comp_2 = cône; Outil_1 = fraise
// 2 tailles mm, Outil_2 = fraise en pouce, Outil_3 = outil de tournage,
// Outil_4 = foret étagé; Assm_1 = fraise + mandrin + cône.
struct Indexes {
    int mandrin, cone, fraiseMm, fraisePouce, tournage, etage, prive;
};

inline Indexes remplir()
{
    model::reset();
    ToolListe& lib = model::library();
    Indexes i{};
    i.mandrin = lib.addListedHolder(composant(3, "Mandrin HSK63 D10", "HSK63", "D10"));
    i.cone = lib.addListedHolder(composant(1, "Cone SK40", "SK40", "HSK63"));
    Cutter mm = fraise(2, "Fraise 2T D10");
    mm.CornerRad = 2;
    mm.CoreDiam = 6.5f;
    mm.CoreDepth = 12;
    mm.Rough = 1;
    mm.Cooling = 2;
    mm.Series = 3;
    mm.Error_Msg = "Longueur coupante > longueur utile";
    i.fraiseMm = lib.addListedCutter(mm);
    Cutter pouce = fraise(2, "End mill 1in", "IN");
    pouce.Diameter = 25.4f;
    pouce.CornerRad = 25.4f;
    pouce.Length = 76.2f;
    i.fraisePouce = lib.addListedCutter(pouce);
    Cutter tour = fraise(32, "CNMG 120408");
    i.tournage = lib.addListedCutter(tour);
    Cutter etage = fraise(13, "Foret etage D8/D12");
    etage.Diameter = 12;
    etage.PointDiam = 8;
    etage.PointAng = 140;
    etage.StepNR = 3;
    etage.StepDescr.resize(3);
    for (int s = 1; s <= 3; ++s) {
        etage.StepDescr[s].StepDiam = 8 + 2 * s;
        etage.StepDescr[s].StepLen = 10 * s;
        etage.StepDescr[s].StepAng = 90;
        etage.StepDescr[s].StepRad = 0.5f;
    }
    i.etage = lib.addListedCutter(etage);
    Cutter prive = fraise(2, "Fraise assemblage D12");
    prive.Diameter = 12;
    prive.AssemblyOnly = 1;
    i.prive = lib.addCutter(prive);

    Tool t;
    t.Ident = "Assemblage fraise D12";
    t.IDN = "A-001";
    t.NumType = 2;
    t.CutterIndex = i.prive;
    t.Number = 12;
    t.Length = 140;
    t.UseableLen = 40;
    t.LengthOutPut = 55;
    t.LengthTset = 99;
    t.NbHolder = 2;
    t.HolderList.resize(2);
    t.HolderList[1] = i.mandrin;
    t.HolderList[2] = i.cone;
    t.Error_Msg = "";
    lib.addTool(t);
    return i;
}

} // namespace exemple
