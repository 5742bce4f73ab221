#pragma once
// The gamme (machining sequence of one part): a header describing the part,
// its stock and its CAM project, then phases (set-ups on a machine), each
// holding its machining operations in order. Records are values: a copy
// copies every text and array.
//
// Arrays are 1-based (slot 0 is an empty record, never a real one) and keep
// their count beside them as the file format and the editor count them:
// NbPhase == Phases.count() and NbOperation == Operations.count() after
// every routine of this library.

#include "model/vbarray.h"

#include <QDate>
#include <QString>
#include <cstdint>

struct OperationGamme {
    qint16 Id = 0;              // number in the whole gamme, 1..N in phase order
    QString Name;
    QString Strategy;           // machining operation of the material dictionary
    QString CamFunction;        // CAM reference carrying the strategy out
    QString SubFunctionCAM;
    qint16 IdSubFunctionCAM = 0;
    qint16 IDSubStratFunctionCAM = 0;
    qint16 Status = 0;
    QString Tool;               // Ident of the assembly or tool
    QString FullPathTool;
    QString Geometry;           // tool type text
    float Diameter = 0;
    float CornerRadius = 0;
    float Teeth = 0;
    QString Serial;
    float fz = 0;
    float Vc = 0;
    float N = 0;
    float Vf = 0;
    float Vp = 0;
    float Ap = 0;
    float Ae = 0;
    float CuttingTime = 0;
    float TotalTime = 0;
    float CutLength = 0;
    float OutputLength = 0;
    float Thickness = 0;
    float Tol = 0;
    QString Lubrification;
    QString Comment;
    qint32 Color = 0;           // 0x00BBGGRR
    QString Layer;
    QString Boundary;
    QString BoundaryType;
    QString MatiereOp;          // material of the cutting data chosen
    QString GroupeOp;           // work group of the cutting data chosen

    bool operator==(const OperationGamme&) const = default;
};

struct Phase {
    qint16 Id = 0;
    QString Machine;
    QString Name;
    qint16 NbOperation = 0;
    VBArray<OperationGamme> Operations;

    bool operator==(const Phase&) const = default;
};

struct Gamme {
    QString Version;
    QString Part;
    QString Customer;
    QString JobId;
    QString Typologie;
    QString Material;
    QString MaterialState;
    QString Hardness;
    float BlockX = 0;
    float BlockY = 0;
    float BlockZ = 0;
    float MaxiDepth = 0;
    float MinimalRadius = 0;
    QDate CreationDate;         // invalid: no date
    QDate ModificationDate;
    QString Programmer;
    QString CAMProject;
    QString CADPart;
    QString BlockPart;
    QString Template;
    QString Comment;            // may hold line breaks
    QString Image;              // path of the part's picture
    qint16 NbPhase = 0;
    VBArray<Phase> Phases;

    bool operator==(const Gamme&) const = default;
};

namespace GestGammes {

// The process-wide state of the gamme editor: the document and its clipboard,
// file and lock, and the editor's counters. One thread owns it.
struct EtatGammes {
    Gamme GammeCourante;
    OperationGamme OperationCopiee;
    QString FichierGammeCourant;   // "" for a new gamme
    qint16 ProjetVerrouille = 0;   // -1 while the header is locked
    qint16 InsertionEnCours = 0;   // -1 while an inserted row waits to be filled
    qint16 PhaseCourante = 0;      // number of the grid's last phase
    qint16 OperationCourante = 0;  // number of operations of the grid
    QString MachineCourante;       // machine of the phase new operations join
    qint16 LigneMachine = 0;       // row of the phase whose machine is changed

    // Everything back to its starting value (a new run; tests).
    void reset() { *this = EtatGammes(); }
};

EtatGammes& etat();

} // namespace GestGammes

// The names the rest of the program uses for the same state.
inline Gamme& GammeCourante() { return GestGammes::etat().GammeCourante; }
inline OperationGamme& OperationCopiee() { return GestGammes::etat().OperationCopiee; }
