#pragma once
// The cutting conditions of a VERICUT tool library. The library keeps them
// apart from the tools: an OptiPath element holds Record elements, each with
// a Description, and a tool names the record it uses in its
// OptipathReference element.
//
//   <OptiPath>
//     <Record Units="Inch">
//       <Description>ALU-D10</Description>
//       <Machine>HSM</Machine>                 ToolMat and TypeOfApplication
//       <StockMaterial>AL6061</StockMaterial>  WorkMat and CutMaterial
//       <FeedPerTooth>0.004</FeedPerTooth>     Fz (length)
//       <SurfaceSpeed>300</SurfaceSpeed>       S
//       <DepthTable Option="FeedPerMinute">
//       <Feedrate>1000 500 250 0</Feedrate>    F1 .. F4 (lengths) and the ratios
//       ...
//     </Record>
//   </OptiPath>
//
// Each record becomes one cutting-parameter set, in file order; its lengths
// are multiplied by 25.4 when its unit is inch. Once the whole file is read
// (and the assemblies rebuilt), every set whose Description equals a tool's
// reference is given to that tool, or to the cutter the tool became.

#include "model/cutparam.h"

#include <QString>
#include <vector>

namespace ModuleGeneral {
class NombresLecture;
}

namespace LECTURE_VERICUT {

struct Outil_Vericut;

// The records of one file, read line by line.
class Lecture_OptiPath {
public:
    // One line inside the OptiPath element: its tag text (between "<" and
    // ">") and its value (the text after the ">", hex entities decoded).
    // Returns true when the line closes the OptiPath element.
    bool Ligne(const QString& balise, const QString& valeur);
    const std::vector<CutParam>& Jeux() const { return jeux_; }
    // The read's number report and the line it is at: each number is then
    // read whole, a text that is none (or too large for its field) left out
    // (0) and noted; without one, numbers read as vb::Val reads them.
    void Rapport(ModuleGeneral::NombresLecture* nombres, const int* ligne)
    {
        nombres_ = nombres;
        ligne_ = ligne;
    }

private:
    // `texte` read whole, times `facteur`; `limite` 0: a Single, else a whole
    // number up to it.
    double nombre(QStringView texte, const QString& champ, double facteur, double limite) const;
    ModuleGeneral::NombresLecture* nombres_ = nullptr;
    const int* ligne_ = nullptr;
    std::vector<CutParam> jeux_;
    bool record_ = false;      // inside a Record element
    double facteur_ = 1;       // the record's unit factor
    bool tableAvances_ = false; // the next Feedrate is a feed table
};

// Gives every set whose Description equals the reference of a tool read to
// that tool's assembly (or to the stand-alone cutter it became), in the
// order of the sets, and completes each set given with the speed-and-feed
// calculator and the element's cutter. Nothing else of the library is
// touched: the elements read before keep their sets as they were.
void Attacher_Conditions(const std::vector<CutParam>& jeux, const std::vector<Outil_Vericut>& outils);

} // namespace LECTURE_VERICUT
