#pragma once
// Esprit tool files (".etl"): semicolon-separated text in blocks opened by
// BEGIN_ lines and closed by END_ lines. Each operation block describes one
// tool by numbered parameters and becomes one assembly of the loaded library,
// made of one cutter and one component that belong to it alone.
//
//   BEGIN_PROCESS
//   BEGIN_OPERATION
//   Tool Diameter;103;10;;mm;;2;;
//   BEGIN_STRING;498
//   Tool ID:T12
//   END_STRING
//   BEGIN_CUSTOM_GEO;2546
//   BEGIN_CUSTOM_GEO_ITEM
//   Type;;11
//   Element;6;4
//   END_CUSTOM_GEO_ITEM
//   END_CUSTOM_GEO
//   END_OPERATION
//   END_PROCESS
//
// The parameters of an operation are applied in increasing order of their
// numbers once the operation ends; the tool type (110) chooses the cutter's
// type and fills its dimensions, inserts and lathe holder from the others.

#include <QString>

#include <vector>

struct Cutter;

namespace ModuleGeneral {
class NombresFichier;
}

namespace LECTURE_Esprit {

// 1 empty path or no such file (nothing changed); 4 a fault ended the
// reading (noted with its line; the operations read before it stay); 0 read.
// A non-zero flag empties the library first and names it "Import Esprit".
int Lecture_Esprit_ETL(const QString& chemin, int nouvelle);

// ---- Parameters of one operation -----------------------------------------------

inline constexpr int ParametreMax = 3500;

// One parameter line as the file gives it.
struct Parametre {
    int numero = 0;       // 0 = empty entry
    QString nom;
    QString valeur;
    QString unite;
    QString type;
    QString autre;        // the further number of the longer lines
    bool verrouille = false;
    int ligne = 0;        // its line in the file
    // A value that is not wholly a number is named once, not at each use.
    mutable bool refusNote = false;
};

// The parameters of the operation being read, by number.
class Operation {
public:
    Operation();
    Parametre& entree(int n) { return table_[std::size_t(n)]; }
    const Parametre& entree(int n) const { return table_[std::size_t(n)]; }
    bool present(int n) const { return table_[std::size_t(n)].numero != 0; }
    // The value as a number, read whole: 0 when absent, empty or refused. A
    // value that is not wholly a number ("12mm", "1.#INF"), or that a Single
    // cannot hold, is named once (file, line, parameter, text) through
    // `nombres` when set. A text parameter (type 4) reads its leading
    // number, as it always did.
    double P(int n) const;
    ModuleGeneral::NombresFichier* nombres = nullptr;
    // The value text.
    QString texte(int n) const;
    // The value as a 16-bit integer: 0 when the parameter is absent; a value
    // that is not a number (an empty one included) or too large throws
    // vb::RuntimeError; a fraction is rounded (halves to even) and named
    // once through `nombres` when set.
    int entier(int n) const;
    void vider();

private:
    std::vector<Parametre> table_;
};

// A single from a computed value: a value that is not finite or lies beyond a
// single's range reads 0.
float Reel(double v);

// The tool type of parameter 110 applied to the operation's cutter (the
// integer conversions of the turning parameters may throw vb::RuntimeError).
// `maillage` tells whether the turning meshes were built.
void Type_Outil(const Operation& op, Cutter& c, bool& maillage);
// The insert shape of parameter 2535 (the parameter's own action).
void Forme_Plaquette(const Operation& op, Cutter& c);
// The shank contour of parameter 2520.
void Contour_Queue(const Operation& op, Cutter& c);

} // namespace LECTURE_Esprit
