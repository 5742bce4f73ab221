#pragma once
// The component record and the records that cutters and components share:
// a coupling (connection), a point of a revolved profile and a triangle mesh.
// Records are values: copying one copies every nested array.

#include "core/point3d.h"
#include "model/vbarray.h"

#include <QString>
#include <array>
#include <vector>

// A connection of a cutter or a component. Type "FORM", "CLAMP", "COMBI",
// "ENUM" (readers may bring others); empty = no coupling.
struct Coupling {
    QString Type;
    QString Name;              // connection name ("HSK63", "SPDL Base" ...)
    float Diam = 0;            // nominal diameter, mm
    float MinDiam = 0;         // smallest clampable diameter (CLAMP), mm
    float MaxDiam = 0;         // largest clampable diameter, mm
    float NbDiam = 0;          // number of values of ListDiam, held as a single
    VBArray<float> ListDiam;   // admissible diameters of an ENUM coupling, mm, 1 .. NbDiam
    float MinLen = 0;          // minimum clamping length, mm
    float MaxLen = 0;          // maximum clamping length, mm
    QString Remark;
    QString Group;             // connection family ("HSK", "SPINDLE", "GENERIC" ...)
    float GagePointOffset = 0;

    bool isAbsent() const { return Type.isEmpty(); }
};

// One point of a revolved half-profile in the plane of the tool's axis.
struct ProfilPoint {
    float X = 0;               // radial coordinate, mm
    float Y = 0;               // axial coordinate, mm
    QString Kind;              // "C" cutting, "NC" non-cutting, "M"/"NM" centre of an arc ending at the next point
    QString Mark;              // "C" marks the cone (coupling) part of a component's profile
    QString ArcDir;            // "CW" clockwise, anything else counter-clockwise
};

// A triangle mesh in millimetres. Unlike the other arrays its arrays start
// at index 0: facet i has normal Normal[i] and vertices Vertex[3i .. 3i+2].
struct Solid {
    int NbVertex = 0;          // three per facet
    int NbFacet = 0;
    std::vector<Point3D> Normal;
    std::vector<Point3D> Vertex;
};

// One component of an assembly (basic holder, extension, tool holder or
// collet, 3D component, lathe holder, spindle).
struct Holder {
    int Hidden = 0;            // 1 = hidden by the current element filter
    QString Error_Msg;         // diagnostic of the library check
    int AssemblyOnly = 0;      // 1 = belongs to one assembly only (not in Comp_Ind)
    QString OrigineFolder;     // library folder path ("a/b"), empty = root
    int NumTyp = 0;            // class: 1 BASICHOLDER .. 6 SPINDLE, 99 unrecognised
    QString Type;              // class keyword, upper case
    QString Ident;
    QString UID;               // lower-case GUID, 36 characters
    QString ParentID;
    double MTime = 0;          // modification time (days)
    QString Remark;            // line breaks CR LF
    QString Fabricant;
    QString REF_Fabricant;
    float Weight = 0;
    float MinSpindleSpeed = 0;
    float MaxSpindleSpeed = 0;
    std::array<double, 2> CutFactor{};
    QString Price;
    float Length = 0;          // gauge length between the coupling references, mm
    float TotalLen = 0;
    int Cooling = 0;           // coolant code
    QString Unit;              // "MM" or "IN"
    QString OriginalFile;
    int Color = 0;             // Windows RGB, 0 = default component colour
    Point3D Origin{};
    Point3D Rotation{};
    QString IDN;
    int ConsiderClampUp = 0;
    float MinClampUp = 0;
    float MaxClampUp = 0;
    int ConsiderClampDown = 0;
    float MinClampDown = 0;
    float MaxClampDown = 0;
    int NbProfil = 0;
    VBArray<ProfilPoint> Profil; // 1 .. NbProfil
    Coupling CpUp;             // upper coupling, spindle side
    Coupling CpDn;             // lower coupling, tool side
    ::Solid Solid;
};
