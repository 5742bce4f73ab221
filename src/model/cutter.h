#pragma once
// The cutter record (the part that cuts) and its nested records: inserts,
// the turning holder of a turning tool and the steps of a step drill.

#include "model/cutparam.h"
#include "model/holder.h"

#include <QString>
#include <array>

// One insert of a cutter. Lengths mm, angles degrees.
struct Insert {
    QString ID;
    QString IsoCode;
    QString Guid;
    int Color = 0;
    QString Type;              // ISO shape letter
    float Thickness = 0;
    float SideAngle = 0;
    QString SideAngleSymbole;
    float Angle = 0;
    QString Tolerance;
    QString SectionType;
    float EdgeLength = 0;
    float Height = 0;
    float Width = 0;
    float ICDiameter = 0;
    float CornerRadius = 0;
    QString EdgeType;
    float ChamferAngle = 0;
    float ChamferLength = 0;
    QString CuttingDirection;
    int NbBit = 0;
    QString ThreadProfil;
    QString Usage;
    Point3D Origin{};
    Point3D Rotation{};
    QString Comment;
};

// The turning holder of a turning tool.
struct LatheHolder {
    QString ID;
    int Type = 0;              // holder kind code
    QString Style;             // ISO style letter
    float LeadAngle = 0;
    float ReliefAngle = 0;
    QString Hand;              // "L", "N" or "R"
    float A = 0, B = 0, L = 0, D = 0, E = 0, F = 0;
    float SideAngle = 0;
    QString SideAngleSymbole;
    QString ClampStyle;
    float ShankDiameter = 0;
    int BarType = 0;
    QString Comment;
};

// One step of a step drill.
struct StepDescr {
    float StepDiam = 0;        // mm
    float StepRad = 0;         // mm
    float StepLen = 0;         // axial length, mm
    float StepAng = 0;         // degrees
};

struct Cutter {
    int Hidden = 0;
    QString Error_Msg;
    int AssemblyOnly = 0;      // 1 = private cutter of one assembly (not in Tool_Ind)
    int FzPerTooth = 0;
    int NumType = 0;           // tool type code 0 .. 38, 0 = no type
    int SubType = 0;
    QString Type;              // tool type keyword, upper case
    QString Ident;
    QString IDN;
    QString UID;
    double MTime = 0;
    QString ParentID;
    int TypeTool = 0;          // technology: -1 deep drilling, 0 mill, 1 drill, 2 turning, 3 .. 6
    QString Remark;
    QString Fabricant;
    QString REF_Fabricant;
    float Weight = 0;
    float MinSpindleSpeed = 0;
    float MaxSpindleSpeed = 0;
    QString Price;
    int TaperedShank = 0;
    int Series = 0;
    int EdgeType = 0;          // 1 = indexable inserts
    int Rough = 0;
    int CenterCut = 0;
    int NbInsert = 0;
    VBArray<::Insert> Insert;    // 1 .. NbInsert
    ::LatheHolder LatheHolder;
    Point3D PtDec{};
    int Cooling = 0;
    int Usage = 0;
    int Pilote = 0;
    QString OrigineFolder;
    QString OriginalFile;
    QString Unit;              // "MM" or "IN"
    int Color = 0;             // Windows RGB, 0 = setting Couleur_Outil
    int ColorShank = 0;
    int Number = 0;
    QString ToolMagazine;
    float Length = 0;
    float SettingLen = 0;
    float Diameter = 0;
    float ShankDiam = 0;
    float CutEdgeLen = 0;
    float UseableLen = 0;
    float TotalLen = 0;
    int EdgeNr = 0;
    int PitchNr = 0;
    QString RotDir;            // "R" or "L"
    QString ReamerTol;
    float HelixAngle = 0;
    float RadialRakeAngle = 0;
    Coupling CpUp;
    std::array<float, 21> CutRef{}; // positions 1 .. 20 used; 0 neither written nor read
    float Radius = 0;
    float CornerRad = 0;
    float UpperRad = 0;
    float RadEquiv = 0;
    float APT_E = 0;
    float APT_F = 0;
    float PointAng = 0;
    float APT_B = 0;
    float APT_R2 = 0;
    float APT_F2 = 0;
    float APT_E2 = 0;
    Point3D UsageBarrelAngle{}; // three barrel tilt angles (bottom, fixed, top)
    float DrillDiam = 0;
    float DrillLen = 0;
    float ChamferAng = 0;
    float UpperChamferLen = 0;
    float UpperChamferAng = 0;
    float LargeDiam = 0;
    int StepNR = 0;
    VBArray<::StepDescr> StepDescr; // 1 .. StepNR
    float StepLen = 0;
    float StepAng = 0;
    float CoreDiam = 0;
    float CoreDepth = 0;
    float PlungeAng = 0;
    float PointDiam = 0;
    QString ThreadType;
    float Pitch = 0;
    float ChamferLen = 0;
    float DiamL = 0;
    float DiamH = 0;
    float MandrelLen = 0;
    float MandrelDiam = 0;
    float PointLen = 0;
    float ExcentDiam = 0;
    int ExcentMode = 0;
    float ExcentWidth = 0;
    float ExcentOffs = 0;
    float ExcentDir = 0;
    int ConsiderClampUp = 0;
    float MinClampUp = 0;
    float MaxClampUp = 0;
    int ConsiderClampDown = 0;
    float MinClampDown = 0;
    float MaxClampDown = 0;
    int DiamMode = 0;
    int TheorPoint = 0;
    int NbProfil = 0;
    VBArray<ProfilPoint> Profil;   // body contour, 1 .. NbProfil
    int NbProfilFF = 0;
    VBArray<ProfilPoint> ProfilFF; // cutting contour, 1 .. NbProfilFF
    QString CutMat;
    int ToolLife = 0;
    int NoticeLife = 0;
    int NbCutPara = 0;
    VBArray<CutParam> Param;   // 1 .. NbCutPara
    ::Solid Solid;
    ::Solid SolidCut;
    ::Solid SolidShank;
    Point3D Rotation{};
};
