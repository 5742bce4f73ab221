#pragma once
// The dictionary of machined materials, tool materials, operations and work
// groups that every cutting-parameter set refers to by name, and the
// statistics tree built from the library's sets. One dictionary per process:
// DataBaseMat().
//
// Lists are 1-based: slot 0 of every list is an empty entry that is never a
// real one, and each list has its count beside it. Positions are the identity
// of entries (a machined material names its group by position), so nothing
// here reorders a list. Use the add() helpers to append: they keep the count
// and the list in step.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/vb.h"

// A work group, or a classification of a material group.
struct EntreeBase {
    QString Nom;
    QString Traduction;   // the alias under which other systems' files name it
    QString Description;  // free text, may hold line breaks (CR LF)

    bool operator==(const EntreeBase&) const = default;
};

template <class T>
struct ListeBase {
    int Nb = 0;
    QList<T> Liste{T{}};

    // Appends an entry and returns its 1-based position.
    int add(const T& entry);
    // Entry at a 1-based position; vb::RuntimeError(9) out of 1..Nb.
    T& at(int position);
    const T& at(int position) const;
    void clear()
    {
        Nb = 0;
        Liste = QList<T>{T{}};
    }

    bool operator==(const ListeBase&) const = default;
};

struct GroupeMatiere {
    QString Nom;
    int Nb = 0;                                    // classifications
    QList<EntreeBase> Classification{EntreeBase{}}; // 1-based

    int add(const EntreeBase& classification);

    bool operator==(const GroupeMatiere&) const = default;
};

// Operation types (OperationMatiere::TypeOperation): -1 none, 0 general,
// 1 contouring, 2 slotting, 3 facing, 4 drilling, 5 plunging, 6 3D copying;
// their texts are 3705 + type.
struct OperationMatiere {
    QString Nom;          // the value CutParam::TypeOfApplication holds
    int Ebauche = 0;      // 1 roughing, 0 otherwise
    int TypeOperation = 0;
    QString Traduction;
    QString Description;  // may hold line breaks

    bool operator==(const OperationMatiere&) const = default;
};

struct MatiereOutil {
    QString Nom;          // the value CutParam::ToolMat holds
    QString Description;
    QString Traduction;

    bool operator==(const MatiereOutil&) const = default;
};

// Recommended cutting data of a machined material for one tool material.
struct PointVcFz {
    QString MatiereOutil; // "?" when the file gives none
    float Fz = 0;         // mm per tooth
    float Vc = 0;         // m/min

    bool operator==(const PointVcFz&) const = default;
};

struct MatiereUsinee {
    QString Nom;          // the value CutParam::WorkMat holds
    QString Description;  // may hold line breaks
    int IdGroupe = 0;     // 1-based position in BaseMatiere::Groupes, 0 none
    int IdSousGroupe = 0; // 1-based position of the classification in that group, 0 none
    float FKc1 = 0;       // specific cutting force Kc, N/mm², chip h < 0.2 mm
    float FKc2 = 0;       // 0.2 to 0.3 mm
    float FKc3 = 0;       // above 0.3 mm
    QString Durete;
    int MatiereFAO = 0;   // non-zero: offered in the gamme material lists
    QString Etat;
    int NbPoint = 0;
    QList<PointVcFz> Point{PointVcFz{}}; // 1-based
    QString AFNOR;
    QString DIN;
    QString Europeenne;
    int NbTraduction = 0;
    QStringList Traduction{QString()};   // 1-based alias names

    int addPoint(const PointVcFz& point);
    int addTraduction(const QString& alias);

    bool operator==(const MatiereUsinee&) const = default;
};

// The statistics tree of the library's cutting conditions (never stored in
// the file): material -> operation -> tool material -> diameter -> teeth.
struct NoeudDents {
    int NbDents = 0;
    float VcMoyen = 0;
    float FzMoyen = 0;
    int Nb = 0;                   // samples
    QList<float> Fz{0.0f};        // 1-based samples
    QList<float> Vc{0.0f};
};

struct NoeudDiametre {
    float Diametre = 0;
    float VcMoyen = 0;
    int Nb = 0;
    QList<NoeudDents> Fils{NoeudDents{}};
};

// An operation node (Id = operation position, children are tool-material
// nodes) or a tool-material node (Id = tool material position, children in
// FilsDiametre).
struct NoeudStat {
    int Nb = 0;
    float VcMoyen = 0;
    float FzMoyen = 0;
    int Id = 0;
    QList<NoeudStat> Fils{};                          // 1-based once filled (operation level)
    QList<NoeudDiametre> FilsDiametre{NoeudDiametre{}}; // 1-based (tool-material level)
};

struct NoeudMatiere {
    int Nb = 0;
    int IdMatiere = 0;
    QList<NoeudStat> Fils{NoeudStat{}};
};

struct BaseMatiere {
    ListeBase<GroupeMatiere> Groupes;
    ListeBase<OperationMatiere> Operations;
    ListeBase<EntreeBase> Utilisations;
    int NbMatiereOutil = 0;
    QList<MatiereOutil> MatieresOutil{MatiereOutil{}};
    int NbMatiereUsinee = 0;
    QList<MatiereUsinee> MatieresUsinees{MatiereUsinee{}};
    int NbArbre = 0;
    QList<NoeudMatiere> Arbre{NoeudMatiere{}};

    int addMatiereOutil(const MatiereOutil& m);
    int addMatiereUsinee(const MatiereUsinee& m);
    // Checked access by 1-based position (vb::RuntimeError(9) out of range).
    MatiereOutil& matiereOutil(int position);
    MatiereUsinee& matiereUsinee(int position);
    // Everything emptied, the statistics tree too.
    void clear();
};

// The process-wide dictionary.
BaseMatiere& DataBaseMat();
// 0 until a user of the dictionary has loaded it, -1 after.
int& BaseMatiereChargee();
// Back to an empty, unloaded dictionary (tests).
void resetDataBaseMat();
// Whether two dictionaries hold the same entries (what the file stores; the
// statistics tree is not compared).
bool Meme_Dictionnaire(const BaseMatiere& a, const BaseMatiere& b);

template <class T>
int ListeBase<T>::add(const T& entry)
{
    Liste.resize(Nb + 1);
    Liste.append(entry);
    return ++Nb;
}

template <class T>
T& ListeBase<T>::at(int position)
{
    if (position < 1 || position > Nb || position >= Liste.size())
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return Liste[position];
}

template <class T>
const T& ListeBase<T>::at(int position) const
{
    if (position < 1 || position > Nb || position >= Liste.size())
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return Liste[position];
}
