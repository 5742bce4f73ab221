#pragma once
// The library record: every cutter, component and assembly, the lists of the
// elements that are library elements of their own, the selection and the
// library's magazine (its pockets). An assembly refers to its cutter and its
// components by index in Cutters and Holders; copying a Tool copies that index
// list, not the records it points to.

#include "model/cutter.h"
#include "model/holder.h"

#include <QString>
#include <array>

// An assembly: one cutter mounted in an ordered stack of components.
struct Tool {
    int Hidden = 0;
    QString Error_Msg;
    QString Ident;
    QString IDN;
    QString UID;
    int NumType = 0;           // tool type code of its cutter
    int CutterIndex = 0;       // index in Cutters, 0 = none
    QString Cutter_Ref;        // IDN of the referenced cutter when a file gives a reference
    int Color = 0;
    QString Unit;              // "MM" or "IN"
    double MTime = 0;
    int Cooling = 0;
    QString Remark;
    float Weight = 0;
    float MaxSpindleSpeed = 0;
    std::array<double, 2> CutFactor{};
    int ColChk_Type = 0;
    float ColChk_Holder = 0;
    float ColChk_Spindle = 0;
    float ColChk_Extension = 0;
    float ColChk_Overlap = 0;
    int Number = 0;
    QString ToolMagazine;
    double SettingLen = 0;
    float LengthTset = 0;      // the pocket's L while shown from a pocket; 0 = use Length
    float Length = 0;          // gauge length of the whole assembly
    float UseableLen = 0;
    float LengthToolHolder = 0;
    float LengthOutPut = 0;
    QString OriginalFile;
    QString OrigineFolder;
    Point3D GagePoint{};
    Point3D CutterOrigin{};
    QString CutMat;
    int ToolLife = 0;
    int NoticeLife = 0;
    int NbCutPara = 0;
    VBArray<CutParam> Param;   // 1 .. NbCutPara
    int NbHolder = 0;
    VBArray<int> HolderList;   // indexes in Holders, cutter side first, 1 .. NbHolder
    VBArray<QString> HolderNames; // names a source file gives for the stack positions
    ::Solid Solid;
    Point3D Origin{};
    Point3D Vector{};
    Point3D Rotation{};
};

// One magazine pocket (also one row of a machine magazine). Values are held as
// the controller table gives them and are never converted by a unit factor.
struct Tset {
    QString Property;          // "", "F", "S", "M", "SM"/"MS"; "E" = element not found
    QString Name;              // occupant's name; empty = empty pocket
    QString Ident;
    QString Remark;
    int NumTyp = 0;
    int TypeAssembly = 0;      // 1 = matched as an assembly
    int Number = 0;            // pocket (T) number
    QString Folder;
    QString FullPath;
    int Adresse = 0;           // index in Cutters (Correspondance 1) or Tools (2)
    int Correspondance = 0;    // 0 none, 1 cutter, 2 assembly
    int TwinNumber = 0;
    float SettingLen = 0;
    float SpeedMeas = 0;
    int RadiusMeas = 0;
    int LengthMeas = 0;
    float PLC_VAL = 0;
    int PTYP = 0;
    float L = 0;
    float R = 0;
    float R_TIP = 0;
    float CH_ANGLE = 0;
    float R2 = 0;
    float DL = 0;
    float DR = 0;
    float DR2 = 0;
    QString TL;
    QString RT;
    int TIME1 = 0;
    int TIME2 = 0;
    int CURTIME = 0;
    QString DOC;
    float CUT = 0;
    float LTOL = 0;
    float RTOL = 0;
    QString DIRECT;
    float L_OFFS = 0;
    float R_OFFS = 0;
    float LBREAK = 0;
    float RBREAK = 0;
    float LCUTS = 0;
    float Angle = 0;
    int TYP = 0;
    QString TMAT;
    QString CDT;
    QString AFC;
    float CAL_OF1 = 0;
    float CAL_OF2 = 0;
    float CAL_ANG = 0;
    int NMAX = 0;
    QString LIFTOFF;
    float P1 = 0;
    float P2 = 0;
    float P3 = 0;
    QString KINEMATIC;
    float T_ANGLE = 0;
    int PITCH = 0;
};

struct ToolListe {
    QString Ident;
    QString Language;
    QString Author;
    float Version = 0;
    QString Date;
    QString Time;
    QString Description;
    int Sel_Comp = 0;
    int Sel_Tool = 0;
    int Sel_Assm = 0;
    int Sel_Tset = 0;
    int NB_Tool_Ind = 0;
    VBArray<int> Tool_Ind;     // indexes in Cutters of the listed cutters, tree order
    int NB_Comp_Ind = 0;
    VBArray<int> Comp_Ind;     // indexes in Holders of the listed components
    int NB_Assm = 0;
    VBArray<Tool> Tools;
    int NB_Comp = 0;
    VBArray<Holder> Holders;
    int NB_Tool = 0;
    VBArray<Cutter> Cutters;
    VBArray<QString> Import_Folders;
    int NB_Tset = 0;
    int Tset_AddressMode = 0;  // 0 number, 1 name, 2 ident, 3 full path (texts 3760 + mode)
    QString Tset_Name;
    VBArray<Tset> Tsets;

    // Other parts of the program call the author "Auteur".
    QString& Auteur() { return Author; }

    // Appending keeps the counts equal to the arrays. Each returns the new
    // element's index (for the listed forms, the index in Cutters/Holders).
    int addCutter(const Cutter& c);          // private: not listed
    int addListedCutter(const Cutter& c);    // appended and listed at the end of Tool_Ind
    int addHolder(const Holder& h);
    int addListedHolder(const Holder& h);
    int addTool(const Tool& t);
    // The same taking the record over (a reader's new record: no copy).
    int addCutter(Cutter&& c);
    int addListedCutter(Cutter&& c);
    int addHolder(Holder&& h);
    int addListedHolder(Holder&& h);
    int addTool(Tool&& t);
    int addTset(const Tset& t);
    // Index in Cutters of the cutter whose tree key is "Outil_" + n (n a
    // position in Tool_Ind), 0 when n is not a position; likewise components.
    int cutterAtPosition(int n) const;
    int holderAtPosition(int n) const;
    // Counts brought back to the arrays' sizes (after direct array edits).
    void syncCounts();
    // Every cutter, component, assembly and pocket and the two lists of
    // stand-alone elements removed, their counts 0. The rest stays.
    void viderElements();
};
