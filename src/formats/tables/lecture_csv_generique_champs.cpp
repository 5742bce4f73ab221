#include "formats/tables/lecture_csv_generique_champs.h"

namespace LECTURE_CSV_GENERIQUE::Champs {

Table<QString Cutter::*> TextesOutil()
{
    static const std::pair<const char*, QString Cutter::*> t[] = {
        {"TOOL_DEFINITION_IDENT", &Cutter::Ident},
        {"TOOL_DEFINITION_IDN", &Cutter::IDN},
        {"TOOL_DEFINITION_REMARK", &Cutter::Remark},
        {"TOOL_DEFINITION_FABRICANT", &Cutter::Fabricant},
        {"TOOL_DEFINITION_PRICE", &Cutter::Price},
        {"TOOL_DEFINITION_REF_FABRICANT", &Cutter::REF_Fabricant},
        {"TOOL_DEFINITION_ORIGINEFOLDER", &Cutter::OrigineFolder},
        {"TOOL_DEFINITION_ORIGINALFILE", &Cutter::OriginalFile},
        {"TOOL_DEFINITION_UNIT", &Cutter::Unit},
        {"TOOL_DEFINITION_REAMERTOL", &Cutter::ReamerTol},
        {"TOOL_DEFINITION_THREADTYPE", &Cutter::ThreadType},
    };
    return t;
}

Table<float Cutter::*> SansFacteurOutil()
{
    static const std::pair<const char*, float Cutter::*> t[] = {
        {"TOOL_DEFINITION_WEIGHT", &Cutter::Weight},
        {"TOOL_DEFINITION_MAXSPINDLESPEED", &Cutter::MaxSpindleSpeed},
    };
    return t;
}

Table<int Cutter::*> EntiersOutil()
{
    static const std::pair<const char*, int Cutter::*> t[] = {
        {"TOOL_DEFINITION_EDGENR", &Cutter::EdgeNr},
        {"TOOL_DEFINITION_NR_PITCH", &Cutter::PitchNr},
        {"TOOL_DEFINITION_USAGE", &Cutter::Usage},
    };
    return t;
}

Table<float Cutter::*> ReelsOutil()
{
    static const std::pair<const char*, float Cutter::*> t[] = {
        {"TOOL_DEFINITION_SETTINGLEN", &Cutter::SettingLen},
        {"TOOL_DEFINITION_LENGTH", &Cutter::Length},
        {"TOOL_DEFINITION_DIAMETER", &Cutter::Diameter},
        {"TOOL_DEFINITION_SHANKDIAM", &Cutter::ShankDiam},
        {"TOOL_DEFINITION_CUTEDGELEN", &Cutter::CutEdgeLen},
        {"TOOL_DEFINITION_USEABLELEN", &Cutter::UseableLen},
        {"TOOL_DEFINITION_TOTALLEN", &Cutter::TotalLen},
        {"TOOL_DEFINITION_RADIUS", &Cutter::Radius},
        {"TOOL_DEFINITION_CORNERRAD", &Cutter::CornerRad},
        {"TOOL_DEFINITION_UPPERRAD", &Cutter::UpperRad},
        {"TOOL_DEFINITION_RADEQUIV", &Cutter::RadEquiv},
        {"TOOL_DEFINITION_APT_E", &Cutter::APT_E},
        {"TOOL_DEFINITION_APT_F", &Cutter::APT_F},
        {"TOOL_DEFINITION_POINTANG", &Cutter::PointAng},
        {"TOOL_DEFINITION_APT_B", &Cutter::APT_B},
        {"TOOL_DEFINITION_APT_R2", &Cutter::APT_R2},
        {"TOOL_DEFINITION_APT_F2", &Cutter::APT_F2},
        {"TOOL_DEFINITION_APT_E2", &Cutter::APT_E2},
        {"TOOL_DEFINITION_COREDIAM", &Cutter::CoreDiam},
        {"TOOL_DEFINITION_DRILLDIAM", &Cutter::DrillDiam},
        {"TOOL_DEFINITION_DRILLLEN", &Cutter::DrillLen},
        {"TOOL_DEFINITION_CHAMFERANG", &Cutter::ChamferAng},
        {"TOOL_DEFINITION_LARGEDIAM", &Cutter::LargeDiam},
        {"TOOL_DEFINITION_STEPLEN", &Cutter::StepLen},
        {"TOOL_DEFINITION_STEPANG", &Cutter::StepAng},
        {"TOOL_DEFINITION_COREDEPTH", &Cutter::CoreDepth},
        {"TOOL_DEFINITION_PLUNGEANG", &Cutter::PlungeAng},
        {"TOOL_DEFINITION_POINTDIAM", &Cutter::PointDiam},
        {"TOOL_DEFINITION_PITCH", &Cutter::Pitch},
        {"TOOL_DEFINITION_CHAMFERLEN", &Cutter::ChamferLen},
        {"TOOL_DEFINITION_DIAML", &Cutter::DiamL},
        {"TOOL_DEFINITION_DIAMH", &Cutter::DiamH},
    };
    return t;
}

Table<float Coupling::*> CouplageHautOutil()
{
    static const std::pair<const char*, float Coupling::*> t[] = {
        {"TOOL_DEFINITION_COUPLINGUP_DIAMETER", &Coupling::Diam},
        {"TOOL_DEFINITION_COUPLINGUP_MINDIAM", &Coupling::MinDiam},
        {"TOOL_DEFINITION_COUPLINGUP_MAXDIAM", &Coupling::MaxDiam},
    };
    return t;
}

Table<QString CutParam::*> TextesCoupe()
{
    static const std::pair<const char*, QString CutParam::*> t[] = {
        {"TOOL_DEFINITION_CUTPARA_WORKMAT", &CutParam::WorkMat},
        {"TOOL_DEFINITION_CUTPARA_WORKMETHOD", &CutParam::ToolMat},
        {"TOOL_DEFINITION_CUTPARA_WORKGROUP", &CutParam::WorkGroup},
        {"TOOL_DEFINITION_CUTPARA_CUTMATERIAL", &CutParam::CutMaterial},
        {"TOOL_DEFINITION_CUTPARA_CUTSUBMATERIAL", &CutParam::CutSubMaterial},
        {"TOOL_DEFINITION_CUTPARA_TYPEOFAPPLICATION", &CutParam::TypeOfApplication},
    };
    return t;
}

Table<float CutParam::*> ReelsCoupe()
{
    static const std::pair<const char*, float CutParam::*> t[] = {
        {"TOOL_DEFINITION_CUTPARA_FZ", &CutParam::Fz},
        {"TOOL_DEFINITION_CUTPARA_VC", &CutParam::Vc},
        {"TOOL_DEFINITION_CUTPARA_PC_F2", &CutParam::Pc_F2},
        {"TOOL_DEFINITION_CUTPARA_PC_F3", &CutParam::Pc_F3},
        {"TOOL_DEFINITION_CUTPARA_PC_F4", &CutParam::Pc_F4},
        {"TOOL_DEFINITION_CUTPARA_AP", &CutParam::AP},
        {"TOOL_DEFINITION_CUTPARA_AE", &CutParam::AE},
        {"TOOL_DEFINITION_CUTPARA_AE_MAX", &CutParam::AE_Max},
        {"TOOL_DEFINITION_CUTPARA_TOL", &CutParam::Tol},
        {"TOOL_DEFINITION_CUTPARA_SUREP", &CutParam::Surep},
    };
    return t;
}

Table<int CutParam::*> LongsCoupe()
{
    static const std::pair<const char*, int CutParam::*> t[] = {
        {"TOOL_DEFINITION_CUTPARA_FEED1", &CutParam::F1},
        {"TOOL_DEFINITION_CUTPARA_FEED2", &CutParam::F2},
        {"TOOL_DEFINITION_CUTPARA_FEED3", &CutParam::F3},
        {"TOOL_DEFINITION_CUTPARA_FEED4", &CutParam::F4},
        {"TOOL_DEFINITION_CUTPARA_FEED5", &CutParam::F5},
        {"TOOL_DEFINITION_CUTPARA_FEED6", &CutParam::F6},
        {"TOOL_DEFINITION_CUTPARA_SPEED", &CutParam::S},
        {"TOOL_DEFINITION_CUTPARA_CUTTING_TIME", &CutParam::CuttingTime},
    };
    return t;
}

} // namespace LECTURE_CSV_GENERIQUE::Champs
